#pragma once

#include "catalog/DataDirectory.h"
#include "editing/ui/TbookForm.h"
#include "wishlist/WishListController.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class Catalogue;
class Dialogs;
class GridFindBar;
class QMenu;
class TwishAuthorForm;
class TwishForm;
class WishListGrid;
struct MainWindowOptions;

// The page `TabSheet_WishList` of the "Wish List" module: the grid `WishList` with its
// search footer, the commands of the module's buttons, keys and context menu, and the
// two wish list editors. The rules live in WishListController; the page runs them and
// tells the window what to show through its signals (header line, view count, print
// and search enabling, the busy indicator) and what it must do elsewhere (browse jumps,
// counts after changes).
//
// The editors are modal. How each runs can be replaced, so that tests drive them
// instead of waiting on them.
class WishListPage : public QWidget
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;
    using WishFormRunner = std::function<int(TwishForm &)>;
    using AuthorFormRunner = std::function<int(TwishAuthorForm &)>;
    using BookFormRunner = std::function<int(TbookForm &)>;

    WishListPage(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent = nullptr);
    ~WishListPage() override;

    WishListController *controller() const { return m_controller; }
    WishListGrid *grid() const { return m_grid; }
    GridFindBar *searchFooter() const { return m_footer; }
    QMenu *contextMenu() const { return m_menu; }

    // The "Wish List View" options; the header row follows at once, the rest from the
    // next view built.
    void setOptions(const WishListOptions &options);
    // Both the options and the remembered column widths of the main window's options.
    void applyOptions(const MainWindowOptions &options);
    // The widths of grid columns 2 to 11 ("Wishlist Columns Width"), as the user left them.
    void setColumnWidths(const QList<int> &widths);
    QList<int> columnWidths() const;
    // Whether the "Wish List" module is shown in the navigation bar: the author editor's
    // "Hide Author in Wish List" is enabled only then.
    void setWishListModuleShown(bool shown) { m_moduleShown = shown; }
    // The book editor of "Complete Order" takes these options.
    void setBookEditorOptions(const BookEditorOptions &options) { m_bookOptions = options; }
    // Today's date for the flags and the editors; the system clock unless a test sets one.
    void setClock(WishListController::Clock clock);

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    void setWishFormRunner(WishFormRunner runner) { m_runWishForm = std::move(runner); }
    void setAuthorFormRunner(AuthorFormRunner runner) { m_runAuthorForm = std::move(runner); }
    void setBookFormRunner(BookFormRunner runner) { m_runBookForm = std::move(runner); }

    // What the window shows for the page.
    QString title() const { return m_controller->title(); }
    QString viewCountText() const;
    bool printEnabled() const { return m_controller->printEnabled(); }
    bool searchEnabled() const { return m_controller->searchEnabled(); }
    int selectedRow() const;
    WishListCommandState commandState() const { return m_controller->commandState(selectedRow()); }

    // Selects the row and fills the context menu for it (as a right click does); returns
    // the menu.
    QMenu *prepareContextMenu(int row);

public slots:
    // Activating the module: the grid is emptied, no view is active, the footer closes.
    void activateModule();
    // A view button: builds the view and selects its first row.
    void showView(WishListView view);
    // A command of the buttons, keys or menu on the selected row; a command the row
    // does not allow does nothing.
    void runCommand(WishListCommand command);
    // The quick search button of the module: opens the footer (its text field takes
    // the focus) or closes it.
    void toggleSearchFooter();
    // "Find Next" (forward) or "Find Previous" in the grid's cells; false when no cell
    // matches.
    bool find(bool forward);
    // The jump from a book or a browse entry to its author, run after the window has
    // activated the module: "All Books", or "Inactive Authors" when the author is not
    // there, with the author's row selected. Returns the row, -1 when the author is in
    // neither view (a hidden author).
    int jumpToAuthor(const QString &authorName);
    int jumpToAuthorOfBook(const QString &bookKey);
    // The author editor for the author with the key, modally, as every opener runs it
    // (the details panel, the browse list, the book editors and the grid). Returns
    // whether the author was saved or deleted.
    bool editAuthor(const QString &authorKey);

signals:
    // The header line: the active view's title, or "Wish List".
    void titleChanged(const QString &title);
    // "N Books In View" for the status bar.
    void viewCountChanged(const QString &text);
    void printEnabledChanged(bool enabled);
    // After a view was built: whether it has rows to search.
    void searchEnabledChanged(bool enabled);
    // The busy indicator while a view is built.
    void workingChanged(bool working);
    // The active view or the selected row changed: the module's buttons follow.
    void viewChanged();
    void commandStateChanged(const WishListCommandState &state);
    // The wish list table changed: "N Books In Wish List" follows.
    void wishListChanged();
    // The search footer opened or closed: the quick search button stays down while open.
    void searchFooterToggled(bool open);
    // "&View Author..." and "&View Series...": the browse jumps of the window.
    void viewAuthorRequested(const QString &authorName);
    void viewSeriesRequested(const QString &series);
    // "Complete Order" added this book to the collection: the window sweeps, rebuilds
    // its list and counts.
    void bookAdded(const QString &bookKey);
    // "Delete Author" removed the author; the page has rebuilt its own view.
    void authorDeleted(const QString &authorKey);
    void columnWidthsChanged(const QList<int> &widths);

private:
    void openWishForm(const QString &key);
    void afterChange(const WishListChange &change);
    void rebuildAndReselect();
    void updateHighlight();
    bool seriesListed(const QString &series) const;

    Catalogue &m_catalogue;
    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    WishListController *m_controller;
    WishListGrid *m_grid;
    GridFindBar *m_footer;
    QMenu *m_menu;
    BookEditorOptions m_bookOptions;
    bool m_moduleShown = true;
    UrlOpener m_openUrl;
    WishFormRunner m_runWishForm;
    AuthorFormRunner m_runAuthorForm;
    BookFormRunner m_runBookForm;
};
