/*
 * Runs the wish list without widgets: it turns a choice of view into model rows, tells what a
 * selected row permits, and carries out moves, deletions and duplications on the wish list table.
 * showView is the common path: it stores the view, has BuildWishListRows make the rows and hands
 * them to the model, which reports the book count. Deleting and duplicating ask first, change the
 * table and then rebuild the view, because the model's rows no longer match the table. A move
 * patches the model's rows instead.
 */
#include "wishlist/WishListController.h"

#include "core/Dialogs.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"
#include "store/RecordKeys.h"

#include <QCoreApplication>
#include <algorithm>

// The catalogue is held by reference and must outlive the controller; the model is a child object
// and is deleted with it.
WishListController::WishListController(Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_model(new WishListModel(catalogue, this)),
      m_clock([] { return QDate::currentDate(); })
{
    connect(m_model, &WishListModel::bookCountChanged, this, &WishListController::bookCountChanged);
}

// An empty function is replaced by the system clock, since today() calls m_clock without testing
// it.
void WishListController::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDate::currentDate(); });
}

QString WishListController::title() const
{
    return m_view ? WishListViewTitle(*m_view) : WishListModuleTitle();
}

// Clearing goes through setRows, so a book count of 0 is reported before viewChanged. With no view
// set, rebuildActiveView does nothing until showView runs again.
void WishListController::activateModule()
{
    m_view.reset();
    m_model->clear();
    emit viewChanged();
}

// m_view is set and the rows are in place before viewChanged goes out, so its listeners read the
// new title and content. The book count signal comes earlier, from within setRows.
void WishListController::showView(WishListView view)
{
    emit workingChanged(true);
    m_view = view;
    m_model->setRows(BuildWishListRows(m_catalogue, view, m_options, today()));
    emit workingChanged(false);
    emit viewChanged();
}

int WishListController::rebuildActiveView(int selectedRow)
{
    if (!m_view)
        return -1;
    // Kind and key must be read before showView replaces the rows. Both are needed: author and
    // book keys come from separate tables, so the same key can occur in each.
    const bool author = m_model->isAuthorRow(selectedRow);
    const QString key = m_model->key(selectedRow);
    showView(*m_view);
    return key.isEmpty() ? -1 : m_model->findRow(author, key);
}

// isBookRow also checks the range, so row(), which indexes unchecked, is reached with valid rows
// only. Callers pass adjacent rows; as each author's books follow an author row, two adjacent book
// rows belong to the same author group.
bool WishListController::canMove(int row, int neighbour) const
{
    return m_model->isBookRow(row) && m_model->isBookRow(neighbour) &&
           m_model->row(row).type == m_model->row(neighbour).type;
}

bool WishListController::canMoveUp(int row) const
{
    return canMove(row, row - 1);
}

bool WishListController::canMoveDown(int row) const
{
    return canMove(row, row + 1);
}

WishListCommandState WishListController::commandState(int row) const
{
    WishListCommandState state;
    const bool book = m_model->isBookRow(row);
    state.editBook = book;
    state.deleteBook = book;
    state.duplicateBook = book;
    state.moveUp = canMoveUp(row);
    state.moveDown = canMoveDown(row);
    state.copy = !m_model->text(row, WishGridCol::Title).isEmpty();
    state.editAuthor = m_model->isAuthorRow(row);
    return state;
}

std::optional<WishListCommand> WishListController::activationCommand(int row) const
{
    if (m_model->isBookRow(row))
        return WishListCommand::EditBook;
    if (m_model->isAuthorRow(row))
        return WishListCommand::EditAuthor;
    return std::nullopt;
}

// Author entries are hidden on other rows, and the series entry is hidden unless the row is a
// book; the remaining entries stay visible and are merely disabled.
QList<WishListMenuEntry> WishListController::contextMenu(int row,
                                                         const std::function<bool(const QString &)> &seriesListed) const
{
    const WishListCommandState state = commandState(row);
    const bool author = m_model->isAuthorRow(row);
    const bool book = m_model->isBookRow(row);
    const auto entry = [](WishListCommand command, const char *caption, const char *name, bool separatorBefore,
                          bool visible, bool enabled) {
        return WishListMenuEntry{command,
                                 QString::fromUtf8(caption),
                                 QStringLiteral("Menu_WishList_") + QLatin1String(name),
                                 separatorBefore,
                                 visible,
                                 enabled};
    };
    // Empty unless the row is a book. The seriesListed function may itself be empty, so it is
    // tested before the call.
    const QString series = seriesAt(row);
    return {
        entry(WishListCommand::AddBook, "&Add Book...", "AddBook", false, true, state.addBook),
        entry(WishListCommand::EditBook, "&Edit Book...", "EditBook", false, true, state.editBook),
        entry(WishListCommand::DeleteBook, "&Delete Book...", "DeleteBook", false, true, state.deleteBook),
        entry(WishListCommand::DuplicateBook, "D&uplicate Book...", "DuplicateBook", false, true, state.duplicateBook),
        entry(WishListCommand::MoveUp, "&Move Up", "MoveUp", true, true, state.moveUp),
        entry(WishListCommand::MoveDown, "&Move Down", "MoveDown", false, true, state.moveDown),
        entry(WishListCommand::CopyToClipboard, "&Copy to Clipboard", "CopyToClipboard", true, true, state.copy),
        entry(WishListCommand::EditAuthor, "&Edit Author...", "EditAuthor", true, author, author),
        entry(WishListCommand::ViewAuthor, "&View Author...", "ViewAuthor", false, author, author),
        entry(WishListCommand::VisitWebsite, "Visit &Website...", "VisitWebsite", false, author,
              author && !authorUrlAt(row).isEmpty()),
        entry(WishListCommand::ViewSeries, "&View Series...", "ViewSeries", true, book,
              book && seriesListed && seriesListed(series)),
    };
}

// The grid lists a group in reverse table order, so the upper of two books has the higher record
// row. Moving the upper book at record 7 below its neighbour at record 4 puts it at 4 and shifts
// 4, 5 and 6 to 5, 6 and 7, which is the order the swapped grid rows show.
WishListChange WishListController::move(int row, int neighbour)
{
    if (!canMove(row, neighbour))
        return {false, row};
    const int from = m_model->recordRow(row);
    const int to = m_model->recordRow(neighbour);
    if (from < 0 || to < 0)
        return {false, row};
    m_catalogue.Database_WishList.MoveRow(from, to);
    // Must follow MoveRow with the same numbers, so that the cached table rows point at their
    // records again before the swap makes the grid read them.
    m_model->wishRecordMoved(from, to);
    m_model->swapWithNext(std::min(row, neighbour));
    return {true, neighbour};
}

WishListChange WishListController::moveUp(int row)
{
    return move(row, row - 1);
}

WishListChange WishListController::moveDown(int row)
{
    return move(row, row + 1);
}

bool WishListController::ask(const QString &caption, const QString &question) const
{
    return m_dialogs && m_dialogs->question(caption, question) == Dialogs::Answer::Yes;
}

WishListChange WishListController::deleteBook(int row)
{
    if (!m_model->isBookRow(row))
        return {false, row};
    if (!ask(QCoreApplication::translate("WishList", "Delete Book From Wish List"),
             QCoreApplication::translate("WishList",
                                         "Are you sure you wish to delete the selected book from the wish list?")))
        return {false, row};
    // Looked up after the question has been answered; -1 means the record is gone and the table is
    // left alone.
    const int record = m_model->recordRow(row);
    if (record < 0)
        return {false, row};
    CatalogTable &wishes = m_catalogue.Database_WishList;
    // Row 0 is the header, so fewer than 3 rows means a single record. It is emptied rather than
    // removed, which keeps one record row in the table.
    if (wishes.RowCount() < 3)
        wishes.ClearRow(record);
    else
        wishes.RemoveRow(record);
    rebuildActiveView(-1);
    const int count = m_model->count();
    // The upper bound matters when the author row vanishes along with its last book: with 9 rows,
    // deleting row 8 may leave 7, and the selection becomes row 6 instead of 7.
    return {true, count == 0 ? -1 : std::min(std::max(row - 1, 0), count - 1)};
}

WishListChange WishListController::duplicateBook(int row)
{
    if (!m_model->isBookRow(row))
        return {false, row};
    if (!ask(QCoreApplication::translate("WishList", "Duplicate Book In Wish List"),
             QCoreApplication::translate("WishList",
                                         "Are you sure you wish to duplicate the selected book in the wish list?")))
        return {false, row};
    const int source = m_model->recordRow(row);
    if (source < 0)
        return {false, row};
    CatalogTable &wishes = m_catalogue.Database_WishList;
    const QString key = m_model->key(row);
    const int copy = wishes.AppendRow();
    wishes.SetCell(WishCol::RecordKey, copy, NewRecordKey(wishes));
    // Column 0 is the record key and has just been given a new value, so copying starts at 1. The
    // source row is still valid because the copy was appended behind it.
    for (int col = 1; col < wishes.ColCount(); ++col)
        wishes.SetCellUtf8(col, copy, wishes.CellUtf8(col, source));
    rebuildActiveView(-1);
    // The copy has the highest table row and therefore appears first in its status group, which
    // can push the original down. The original is found again by its key.
    return {true, m_model->findRow(false, key)};
}

QString WishListController::copyText(int row) const
{
    return m_model->text(row, WishGridCol::Title).trimmed();
}

QString WishListController::authorNameAt(int row) const
{
    return m_model->isAuthorRow(row) ? m_catalogue.Database_Authors.GetCell(AuthorCol::Name, m_model->recordRow(row))
                                     : QString();
}

QString WishListController::authorUrlAt(int row) const
{
    return m_model->isAuthorRow(row) ? m_catalogue.Database_Authors.GetCell(AuthorCol::Url, m_model->recordRow(row))
                                     : QString();
}

QString WishListController::seriesAt(int row) const
{
    return m_model->isBookRow(row) ? m_model->text(row, WishGridCol::Series).trimmed() : QString();
}

// Each attempt really switches the view, so after a result of -1 the Inactive Authors view stays
// active.
int WishListController::jumpToAuthor(const QString &authorName)
{
    showView(WishListView::AllBooks);
    const int row = m_model->findAuthorRow(authorName);
    if (row >= 0)
        return row;
    showView(WishListView::InactiveAuthors);
    return m_model->findAuthorRow(authorName);
}

int WishListController::jumpToAuthorOfBook(const QString &bookKey)
{
    return jumpToAuthor(WishListAuthorOfBook(m_catalogue, bookKey));
}

// The key is one from the books table, not from the wish list, so keyAt of a wish list row is no
// substitute for it.
QString WishListAuthorOfBook(const Catalogue &catalogue, const QString &bookKey)
{
    const CatalogTable &books = catalogue.Database_Books;
    const int row = books.FirstRowWithValue(BookCol::RecordKey, bookKey);
    if (row < 0)
        return QString();
    return NameForKey(catalogue.Database_Authors, books.GetCell(BookCol::Author, row), QStringLiteral("Author Name"));
}
