#pragma once

#include "wishlist/WishListModel.h"
#include "wishlist/WishListRows.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Catalogue;
class Dialogs;

// The commands of the "Wish List" module: its buttons, keys and the grid's context menu.
enum class WishListCommand
{
    AddBook,
    EditBook,
    DeleteBook,
    DuplicateBook,
    MoveUp,
    MoveDown,
    CopyToClipboard,
    EditAuthor,
    ViewAuthor,
    VisitWebsite,
    ViewSeries
};

// What the selected row allows ("  Add New Book" always).
struct WishListCommandState
{
    bool addBook = true;
    bool editBook = false;      // book rows
    bool deleteBook = false;    // book rows
    bool duplicateBook = false; // book rows
    bool moveUp = false;
    bool moveDown = false;
    bool copy = false;       // the title cell is not empty
    bool editAuthor = false; // author rows
};

// One entry of the grid's context menu as it opens.
struct WishListMenuEntry
{
    WishListCommand command;
    QString caption;
    QString objectName;
    bool separatorBefore = false;
    bool visible = true;
    bool enabled = false;
};

// What a command did to the tables, and the row to select afterwards (-1: none).
struct WishListChange
{
    bool changed = false;
    int selectRow = -1;
};

// The wish list module without its widgets: which view is active, building it into the
// model, and the commands on the selected row. A row is a row of the model, counted
// from 0 (the grid's header row is not one of them); -1 stands for no selection.
//
// After an editor or a command has changed the tables, rebuildActiveView builds the
// active view again and finds the row that was selected. Moving a book swaps the rows
// in place without a rebuild.
class WishListController : public QObject
{
    Q_OBJECT

public:
    // Today's date, for the overdue flags; the system clock unless a test sets another.
    using Clock = std::function<QDate()>;

    explicit WishListController(Catalogue &catalogue, QObject *parent = nullptr);

    WishListModel *model() const { return m_model; }
    const Catalogue &catalogue() const { return m_catalogue; }
    // The questions of delete and duplicate; without dialogs they are answered No.
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setClock(Clock clock);
    QDate today() const { return m_clock(); }
    // The options take effect from the next building of a view.
    void setOptions(const WishListOptions &options) { m_options = options; }
    const WishListOptions &options() const { return m_options; }

    // The view whose button is bold; none after the module was activated.
    std::optional<WishListView> activeView() const { return m_view; }
    // The header line: the active view's title, or "Wish List".
    QString title() const;
    // Printing and the grid's search work only while the view shows rows.
    bool printEnabled() const { return m_model->hasContent(); }
    bool searchEnabled() const { return m_model->hasContent(); }
    int bookCount() const { return m_model->bookCount(); }

    // Activating the module: the grid is emptied and no view is active.
    void activateModule();
    // Builds the view into the model and makes it the active one.
    void showView(WishListView view);
    // Builds the active view again, if there is one, and returns the row of the same
    // kind (author or book) with the key of the row selected before; -1 when gone.
    int rebuildActiveView(int selectedRow);

    WishListCommandState commandState(int row) const;
    // Moving up needs the row and the one above to be books of the same entry status,
    // and down the one below: only then does the order the grid shows hold at the
    // next rebuild, which lists each status of an author apart.
    bool canMoveUp(int row) const;
    bool canMoveDown(int row) const;
    // Enter and a double click: the book editor on book rows, the author editor on
    // author rows.
    std::optional<WishListCommand> activationCommand(int row) const;
    // The context menu for the row. `seriesListed` tells whether a series name is an
    // entry of the browse list in its series mode ("&View Series..." is enabled then).
    QList<WishListMenuEntry> contextMenu(int row, const std::function<bool(const QString &)> &seriesListed) const;

    // Moves the book one place up (down) within its group: in the wish list table the
    // record takes the place of the neighbour's record, and the two grid rows swap.
    WishListChange moveUp(int row);
    WishListChange moveDown(int row);
    // Asks, then removes the book's record (the only record is emptied instead),
    // rebuilds the view and selects the row above the deleted one, or the first row.
    WishListChange deleteBook(int row);
    // Asks, then appends a copy of the book's record under a new key, rebuilds the
    // view and selects the book that was copied.
    WishListChange duplicateBook(int row);
    // The title cell without its leading and trailing blanks: a title or an author name.
    QString copyText(int row) const;

    // The key of the row's record: the author's on author rows, the book's on book rows.
    QString keyAt(int row) const { return m_model->key(row); }
    // The author of an author row: its "Author Name", "URL"; empty on other rows.
    QString authorNameAt(int row) const;
    QString authorUrlAt(int row) const;
    // The series name of a book row without its leading and trailing blanks.
    QString seriesAt(int row) const;

    // The jump from a book or a browse entry: "All Books" runs and the author row
    // named so is returned; when there is none, "Inactive Authors" runs and its row is
    // returned, or -1 when the author is in neither (a hidden author).
    int jumpToAuthor(const QString &authorName);
    // The same jump from the book with this key, to its author (WishListAuthorOfBook).
    int jumpToAuthorOfBook(const QString &bookKey);

signals:
    // The busy indicator: on before a view is built, off after.
    void workingChanged(bool working);
    // The active view or its rows changed: the bold button, the header line, printing
    // and searching follow.
    void viewChanged();
    // The number of book rows, for "N Books In View".
    void bookCountChanged(int count);

private:
    bool canMove(int row, int neighbour) const;
    WishListChange move(int row, int neighbour);
    bool ask(const QString &caption, const QString &question) const;

    Catalogue &m_catalogue;
    WishListModel *m_model;
    Dialogs *m_dialogs = nullptr;
    Clock m_clock;
    WishListOptions m_options;
    std::optional<WishListView> m_view;
};

// The author name the jump from a book looks for: the "Author Name" of the book's
// author, as the details panel shows it; empty when no book has the key.
QString WishListAuthorOfBook(const Catalogue &catalogue, const QString &bookKey);
