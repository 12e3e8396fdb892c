/*
 * Ties the wish list page to the shell, the mount and the session's change announcements. mount()
 * creates the page and its buttons, then connects them; the other methods use the page without
 * checking it, so mounting comes first. Title, view count and busy state flow from the page to the
 * mount, changed data is announced through the session, and requests to browse books leave as a
 * signal.
 */
#include "app/ui/WishListModule.h"

#include "app/ShellController.h"
#include "browse/BrowseList.h"
#include "catalog/CatalogueSession.h"
#include "core/ui/QuickSearch.h"
#include "editing/ui/TbookForm.h"
#include "settings/MainWindowOptionsModel.h"
#include "settings/OptionsRules.h"
#include "store/BlankRecordSweep.h"
#include "wishlist/ui/WishListButtons.h"
#include "wishlist/ui/WishListPage.h"

#include <QCoreApplication>
#include <QVBoxLayout>

WishListModule::WishListModule(CatalogueSession &session, Dialogs &dialogs, const MainWindowOptionsModel &options,
                               ShellController &shell, QObject *parent)
    : WindowModule(parent), m_session(session), m_dialogs(dialogs), m_options(options), m_shell(shell)
{
}

void WishListModule::mount(Mount &mount)
{
    // Has to be set before connectPage(), which already reaches for the quick search through it.
    m_mount = &mount;
    m_page = new WishListPage(m_session.catalogue(), m_dialogs, m_session.dataDirectory());
    mount.setPage(OptionsRules::kWishList, m_page);
    QVBoxLayout *common =
        mount.section(OptionsRules::kWishList, QCoreApplication::translate("Section", "Common Actions"));
    QVBoxLayout *views = mount.section(OptionsRules::kWishList, QCoreApplication::translate("Section", "Wish List"));
    m_buttons = new WishListButtons(*m_page, common->parentWidget());
    m_buttons->placeInto(common, views);
    connectPage();
}

void WishListModule::connectPage()
{
    // With m_page as the context object, Qt drops the connection when the page is destroyed, so
    // the lambda cannot run on a page that is gone.
    connect(&m_shell, &ShellController::moduleActivated, m_page, [this](Module module) {
        if (module == Module::WishList)
            m_page->activateModule();
    });
    connect(&m_shell, &ShellController::stateChanged, m_page,
            [this] { m_page->setWishListModuleShown(m_shell.state().wishListShown); });
    // The header's quick search button opens and closes the grid's own search footer.
    connect(&m_mount->quickSearch(), &QuickSearch::searchRequested, m_page, [this] {
        // The button belongs to the header and not to this module, so a click made while another
        // module is active must not toggle this footer.
        if (m_shell.state().active == Module::WishList)
            m_page->toggleSearchFooter();
    });
    // The way back: the button takes its state from the footer's own report, not from the click
    // that asked for it.
    connect(m_page, &WishListPage::searchFooterToggled, this,
            [this](bool open) { m_mount->quickSearch().setButtonDown(open); });

    connect(m_page, &WishListPage::titleChanged, this, [this](const QString &title) { m_mount->setTitle(title); });
    connect(m_page, &WishListPage::viewCountChanged, this,
            [this](const QString &text) { m_mount->showViewCount(text); });
    connect(m_page, &WishListPage::printEnabledChanged, &m_shell, &ShellController::setWishListPrintEnabled);
    connect(m_page, &WishListPage::searchEnabledChanged, &m_shell, &ShellController::setWishListSearchEnabled);
    connect(m_page, &WishListPage::workingChanged, this, [this](bool on) { m_mount->setWorking(on); });
    connect(m_page, &WishListPage::wishListChanged, this,
            [this] { m_session.changes().announceTable(TableId::WishList); });
    connect(m_page, &WishListPage::viewAuthorRequested, this,
            [this](const QString &name) { emit browseRequested(BrowseWhatText(BrowseWhat::Authors), name); });
    connect(m_page, &WishListPage::viewSeriesRequested, this,
            [this](const QString &series) { emit browseRequested(BrowseWhatText(BrowseWhat::Series), series); });
    // "Complete Order" added a book to the collection: the book lists and counts follow.
    connect(m_page, &WishListPage::bookAdded, this, [this](const QString &key) {
        // The sweep comes before the announcement, so listeners that read the catalogue on it find
        // it already swept.
        SweepBlankRecords(m_session.catalogue());
        m_session.changes().announceBook(key);
    });
    // The wish list rebuilds its own view; a book module is activated again, which
    // rebuilds its lists without the author.
    connect(m_page, &WishListPage::authorDeleted, this, [this] {
        m_session.changes().announceTable(TableId::Authors);
        if (m_shell.state().active != Module::WishList)
            m_shell.activate(m_shell.state().active);
    });
}

void WishListModule::applyOptions(const MainWindowOptions &options)
{
    m_page->setColumnWidths(options.wishlistColumnWidths);
}

void WishListModule::followOptions(const MainWindowOptions &previous, bool all)
{
    const MainWindowOptions &o = m_options.values();
    // The comparison is made on the derived wish list options, so a change to an option that does
    // not enter them leaves the page's setOptions() uncalled. The book editor's options are handed
    // over on each call, changed or not.
    const WishListOptions wish = WishListOptionsFrom(o);
    if (all || WishListOptionsFrom(previous) != wish)
        m_page->setOptions(wish);
    m_page->setBookEditorOptions(BookEditorOptionsFrom(o));
}

// Counterpart of applyOptions(): fills in the column widths and leaves the other fields as the
// caller set them.
void WishListModule::collectOptions(MainWindowOptions &options) const
{
    options.wishlistColumnWidths = m_page->columnWidths();
}

// Returns false for an empty key, without asking the page, and when the page reports no change.
// The authors table is announced only after a real change.
bool WishListModule::editAuthor(const QString &authorKey)
{
    if (authorKey.isEmpty())
        return false;
    const bool changed = m_page->editAuthor(authorKey);
    if (changed)
        m_session.changes().announceTable(TableId::Authors);
    return changed;
}

void WishListModule::showAuthor(const QString &authorName)
{
    m_shell.activate(Module::WishList);
    // The state is read back because the request to activate does not prove that the module became
    // active; if it did not, the jump is left out.
    if (m_shell.state().active == Module::WishList)
        m_page->jumpToAuthor(authorName);
}
