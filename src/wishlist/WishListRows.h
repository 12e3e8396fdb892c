#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Catalogue;
struct MainWindowOptions;

// The five views of the "Wish List" module, in the order of their buttons.
enum class WishListView
{
    AllBooks,
    CurrentBooks,
    PendingBooks,
    OrderedBooks,
    InactiveAuthors
};

const QList<WishListView> &AllWishListViews();
// The view's button: "  All Books", "  Current Books", ...
QString WishListViewCaption(WishListView view);
// The header line while the view shows: "Wish List By All Books", ...
QString WishListViewTitle(WishListView view);
// The view's name on the command line: "all", "current", "pending", "ordered", "inactive".
QString WishListViewName(WishListView view);
std::optional<WishListView> WishListViewForName(const QString &name);
// The header line while no view is chosen.
QString WishListModuleTitle();

// The "Entry Status" of a wish list book, which is its group in the views.
namespace WishStatus {
inline const QString Pending = QStringLiteral("1");
inline const QString Current = QStringLiteral("2");
inline const QString Ordered = QStringLiteral("3");
} // namespace WishStatus

// The English month names the "Release Year" column holds, January first.
const QStringList &WishMonthNames();
// 1 for "January" to 12 for "December", exactly as written; 0 for anything else.
int WishMonthNumber(QByteArrayView name);
int WishMonthNumber(const QString &name);

// The options of the "Wish List View" group that shape the views.
struct WishListOptions
{
    bool hideEmptyGroups = true; // "Hide Empty Authors In View All Mode"
    bool showFlags = true;       // "Show Overdue Flags"
    bool showFlagsNow = true;    // "Show Current Month As Overdue"
    bool showHeader = false;     // "Show Column Headers"

    bool operator==(const WishListOptions &) const = default;
};
WishListOptions WishListOptionsFrom(const MainWindowOptions &options);

// Where a book's release stands against today's month.
enum class WishRelease
{
    NotDue,    // later, no year, or the current year without a month
    Overdue,   // an earlier year, or an earlier month of the current year
    ThisMonth, // the current month of the current year
};
// The release year (the "Release Month" column) and month name (the "Release Year"
// column) against today. A year that is no whole number is never due.
WishRelease WishReleaseState(QByteArrayView year, QByteArrayView month, QDate today);

// The flag a book row shows in its "Release Date" cell.
enum class WishFlag
{
    None,
    Overdue,
    CurrentMonth
};
// Overdue books are flagged while "Show Overdue Flags" is on; books of this month
// while "Show Current Month As Overdue" is on too.
WishFlag WishFlagFor(WishRelease release, const WishListOptions &options);
// "2009 March": the year, one space and the month name; empty without a year.
QString WishReleaseText(const QString &year, const QString &month);

// The type of a view row, its column 0: an author or a book of one entry status.
enum class WishRowType : char
{
    Author = '0',
    Pending = '1',
    Current = '2',
    Ordered = '3'
};

// One row of a view. It keeps the table row it shows (an authors row for an author
// row, a wish list row for a book row) and that record's key, by which the row is
// found again when the table has changed since; its texts are read from the tables
// when asked for, so a view of 100,000 books costs a few bytes per row.
struct WishListRow
{
    WishRowType type = WishRowType::Author;
    WishFlag flag = WishFlag::None;
    int tableRow = -1;
    QByteArray key;

    bool isAuthor() const { return type == WishRowType::Author; }
    bool isBook() const { return type != WishRowType::Author; }
};

// The rows of a view, in grid order. Every author of the authors table with a key
// whose "Hidden" is not "True" is a candidate, sorted by "Author Name" without regard
// to letter case (equal names in table order). Below each author come its books with
// entry status "3", then "2", then "1", each status in reverse table order. The book
// views keep the books of their status; they and "All Books" (with hideEmptyGroups)
// leave out authors without a book row; "Inactive Authors" lists the authors that no
// wish list record names, without book rows. `today` decides the flags.
std::vector<WishListRow> BuildWishListRows(const Catalogue &catalogue, WishListView view,
                                           const WishListOptions &options, QDate today);

// Columns of the view grid.
namespace WishGridCol {
enum : int
{
    Type,        // hidden: "0" or the entry status
    Key,         // hidden: the author's or the book's key
    Title,       // " " + author name, or " " + title
    Series,      //
    BookNumber,  // "Book " + number
    ReleaseDate, // release text, with a space before it when flagged
    Store,       // "Ordered From"
    OrderedDate, // "Ordered " + date
    ShippedDate, // "Shipped " + date
    Category,    //
    Isbn,        // author rows: "Wish List Status" + " "
    Spare,       // hidden, empty
    Available,   // hidden: "Y" or "N"
    Count
};
}

// The header text of a grid column; empty for the hidden columns.
QString WishGridHeader(int column);
// Whether the column is one of the hidden ones (0, 1, 11, 12), whose width is 0; the
// others (2 to 10) the user may resize.
bool WishGridColumnHidden(int column);
// The width a column is shown with: 0 for the hidden ones, else its remembered width
// from "Wishlist Columns Width" (`widths` holds those of columns 2 to 11 in turn, as
// MainWindowOptions::wishlistColumnWidths does); 0 when it holds none for the column.
int WishGridColumnWidth(int column, const QList<int> &widths);

// The text of one cell of a row whose record lies in `tableRow` of its table.
QString WishGridCellText(const Catalogue &catalogue, const WishListRow &row, int tableRow, int column);

// The record row a view row shows now: its own row while that still holds its key,
// else the first record with the key; -1 when the record is gone.
int WishRecordRow(const Catalogue &catalogue, const WishListRow &row);
