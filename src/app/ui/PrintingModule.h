#pragma once

#include "core/ui/WindowModule.h"
#include "reports/ui/ReportPreview.h"

class BooksModule;
class CatalogueSession;
class Dialogs;
class ImportExportModule;
class QAction;
class QMenu;
class ShellController;
class WishListModule;

// The printed reports: the print menu (`Menu_Print`) of the status bar's print button,
// whose entries show and enable by the active module each time it opens, and the four
// reports fed from the details panel, the book list and the wish list view.
class PrintingModule : public WindowModule
{
    Q_OBJECT

public:
    PrintingModule(CatalogueSession &session, Dialogs &dialogs, ShellController &shell, BooksModule &books,
                   WishListModule &wishList, ImportExportModule &importExport, QWidget *window);

    void mount(Mount &mount) override;

    // The preview every report opens in (a test sets its runner and clock).
    ReportPreview &preview() { return m_preview; }

    // Shows and enables the menu's entries for the active module and what it shows.
    void updateMenu();

    // The menu's commands.
    void Menu_Print_WishClick();
    void Menu_Print_WishCompactClick();
    void Menu_Print_BookDetailsClick();
    void Menu_Print_BookListClick();

    QAction *Menu_Print_Wish = nullptr;
    QAction *Menu_Print_WishCompact = nullptr;
    QAction *Menu_Print_BookDetails = nullptr;
    QAction *Menu_Print_BookList = nullptr;
    QAction *Menu_Print_ImportExport = nullptr;

private:
    void printWishList(ReportKind kind);

    CatalogueSession &m_session;
    ShellController &m_shell;
    BooksModule &m_books;
    WishListModule &m_wishList;
    ImportExportModule &m_importExport;
    QWidget *m_window;
    ReportPreview m_preview;
    QMenu *m_menu = nullptr;
};
