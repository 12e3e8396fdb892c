/*
 * Fills the menu of the status bar's print button and turns its four print entries into reports
 * opened in one shared preview. mount() finds the button and builds the entries; updateMenu() then
 * runs before each opening and takes its answers from the shell's active module, the selected book
 * and the book list. Each print command gathers its data afresh at the click, so a report shows
 * what the window holds at that moment.
 */
#include "app/ui/PrintingModule.h"

#include "app/ShellController.h"
#include "app/ui/BooksModule.h"
#include "app/ui/ImportExportModule.h"
#include "app/ui/WishListModule.h"
#include "browse/BookListController.h"
#include "browse/ui/BookListView.h"
#include "browse/ui/DetailsPanel.h"
#include "catalog/CatalogueSession.h"
#include "core/RegionalFormats.h"
#include "reports/ReportData.h"
#include "reports/ReportLayouts.h"
#include "wishlist/WishListController.h"
#include "wishlist/ui/WishListPage.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

PrintingModule::PrintingModule(CatalogueSession &session, Dialogs &dialogs, ShellController &shell, BooksModule &books,
                               WishListModule &wishList, ImportExportModule &importExport, QWidget *window)
    : WindowModule(window), m_session(session), m_shell(shell), m_books(books), m_wishList(wishList),
      m_importExport(importExport), m_window(window), m_preview(dialogs)
{
}

void PrintingModule::mount(Mount &mount)
{
    // The status bar must already hold the button with its menu. Without either, m_menu and the
    // entry pointers stay null and nothing is connected.
    QToolButton *button = mount.statusButton(QStringLiteral("Button_Print"));
    m_menu = button ? button->menu() : nullptr;
    if (!m_menu)
        return;
    // The menu owns each action, and the object name equals the member's name, so an entry can
    // also be found by name.
    const auto entry = [this](const char *name, const QString &caption) {
        QAction *action = m_menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Menu_Print_Wish = entry("Menu_Print_Wish", tr("Print &Standard Report..."));
    Menu_Print_WishCompact = entry("Menu_Print_WishCompact", tr("Print &Compact Report..."));
    Menu_Print_BookDetails = entry("Menu_Print_BookDetails", tr("Print Book &Details..."));
    Menu_Print_BookList = entry("Menu_Print_BookList", tr("Print &List of Books..."));
    m_menu->addSeparator();
    // The doubled ampersand shows as one; a single one marks the shortcut letter.
    Menu_Print_ImportExport = entry("Menu_Print_ImportExport", tr("&Import && Export..."));

    connect(m_menu, &QMenu::aboutToShow, this, &PrintingModule::updateMenu);
    connect(Menu_Print_Wish, &QAction::triggered, this, &PrintingModule::Menu_Print_WishClick);
    connect(Menu_Print_WishCompact, &QAction::triggered, this, &PrintingModule::Menu_Print_WishCompactClick);
    connect(Menu_Print_BookDetails, &QAction::triggered, this, &PrintingModule::Menu_Print_BookDetailsClick);
    connect(Menu_Print_BookList, &QAction::triggered, this, &PrintingModule::Menu_Print_BookListClick);
    // updateMenu() leaves this entry alone, so it shows in every module.
    connect(Menu_Print_ImportExport, &QAction::triggered, this,
            [this] { m_importExport.Button_ImportDataClick(m_window); });
    updateMenu();
}

void PrintingModule::updateMenu()
{
    if (!m_menu)
        return;
    // The two pairs exclude each other: in the wish list the first two entries show, in any other
    // module the last two.
    const bool wishList = m_shell.state().active == Module::WishList;
    Menu_Print_Wish->setVisible(wishList);
    Menu_Print_WishCompact->setVisible(wishList);
    Menu_Print_BookDetails->setVisible(!wishList);
    Menu_Print_BookList->setVisible(!wishList);
    Menu_Print_Wish->setEnabled(true);
    Menu_Print_WishCompact->setEnabled(true);
    // An empty key means no book is selected, so there are no details to print.
    Menu_Print_BookDetails->setEnabled(!m_books.bookListView()->selectedKey().isEmpty());
    Menu_Print_BookList->setEnabled(!m_books.bookList().isEmpty());
}

void PrintingModule::Menu_Print_WishClick()
{
    printWishList(ReportKind::Wish);
}

void PrintingModule::Menu_Print_WishCompactClick()
{
    printWishList(ReportKind::WishCompact);
}

void PrintingModule::printWishList(ReportKind kind)
{
    WishListPage *page = m_wishList.page();
    if (!page)
        return;
    // The wishes are built from the authors, so this order is fixed.
    Data_WishAuthor authors(*page->controller()->model());
    Data_Wish wishes(authors);
    // Any kind but Wish gets the compact layout; the two callers pass only Wish and WishCompact.
    m_preview.show(kind, kind == ReportKind::Wish ? Report_Wish(authors, wishes) : Report_WishCompact(authors, wishes),
                   m_window);
}

void PrintingModule::Menu_Print_BookDetailsClick()
{
    const DetailsPanel *panel = m_books.detailsPanel();
    if (!panel)
        return;
    Data_Book data(panel->details());
    m_preview.show(ReportKind::Book, Report_Book(data, DetailsCoverPicture(panel->largeImagePath())), m_window);
}

void PrintingModule::Menu_Print_BookListClick()
{
    const BookListController &list = m_books.bookList();
    // The regional formats are read at the click, not kept from mounting.
    Data_List data(m_session.catalogue(), *list.model(), RegionalFormats::current());
    m_preview.show(ReportKind::List, Report_List(data), m_window);
}
