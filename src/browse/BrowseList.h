#pragma once

#include "browse/BookListController.h"

#include <QString>
#include <QStringList>

#include <vector>

class Catalogue;
class Dialogs;

// What the browse list of the "Browse Books" section lists.
enum class BrowseWhat
{
    Authors = 0,
    Series = 1,
    Categories = 2
};

// The choice's text as the choice box shows it: " Author", " Series", " Category".
QString BrowseWhatText(BrowseWhat what);
// The three texts in choice order.
QStringList BrowseWhatTexts();

// The icon an entry shows: the choice's, or the one of the empty series / category entry.
enum class BrowseIcon
{
    Author,
    Series,
    NoSeries,
    Category,
    NoCategory
};

struct BrowseEntry
{
    QString text;
    BrowseIcon icon = BrowseIcon::Author;

    bool operator==(const BrowseEntry &) const = default;
};

// The entries of the browse list: one per record of the source table with a non-empty
// name (the "Display Name" of authors, the name of series and categories), equal names
// giving equal entries; for series and categories one empty entry more. Sorted without
// regard to case, the empty entry first.
std::vector<BrowseEntry> FillBrowseList(const Catalogue &catalogue, BrowseWhat what);

// The books rows a pick of the entry lists, in table order: those whose author, series
// or category key names a record whose "Author Name", "Series Name" or "Category Name"
// is exactly the text. The empty text lists the books without one, and those whose key
// names no record.
std::vector<int> BrowsePickRows(const Catalogue &catalogue, BrowseWhat what, const QString &text);
// The header title of a pick: the entry's text ("No Series" / "No Category" for the
// empty entry); the header shows it literally, "&" included.
QString BrowsePickTitle(BrowseWhat what, const QString &text);
// The filling of the book list for a pick of the entry at `index`. The rows are read
// when the list is filled; the catalogue must outlive the request.
BookListFill BrowsePickFill(const Catalogue &catalogue, BrowseWhat what, const QString &text, int index);

// Selection rules over the entries (indexes into them, -1 for none).
// Refresh: the last entry whose text equals the text that was selected.
int BrowseReselect(const std::vector<BrowseEntry> &entries, const QString &text);
// Typing in the filter: the first entry containing the filter text, letter case ignored;
// none for an empty filter.
int BrowseFilterFirst(const std::vector<BrowseEntry> &entries, const QString &filter);
// Enter or " Search": the next entry after `current` containing the filter text,
// wrapping around to the top, the current entry checked last.
int BrowseSearchNext(const std::vector<BrowseEntry> &entries, const QString &filter, int current);

// The first record of the source table whose name ("Author Name", "Series Name",
// "Category Name") is exactly the text; -1 when none.
int BrowseSourceRow(const Catalogue &catalogue, BrowseWhat what, const QString &text);
// Whether the entry may be deleted: its text is not empty, a record has that name and
// no book refers to the first such record.
bool BrowseCanDelete(const Catalogue &catalogue, BrowseWhat what, const QString &text);
// The key of the author an "Edit Author" opens: the last author named so, case ignored.
QString BrowseAuthorKey(const Catalogue &catalogue, const QString &text);

// The context menu as it opens.
struct BrowseMenuState
{
    QString viewCaption;
    QString editCaption;
    QString deleteCaption;
    bool viewEnabled = false;
    bool editEnabled = false;
    bool editVisible = false;
    bool deleteEnabled = false;
    bool wishListEnabled = false;
    bool wishListVisible = false;
};
// `selected` tells whether an entry is selected, `text` its text; `wishListShown` whether
// the "Wish List" module is shown in the navigation bar.
BrowseMenuState BrowseMenuFor(const Catalogue &catalogue, BrowseWhat what, bool selected, const QString &text,
                              bool wishListShown);

// Deletes the first record named exactly as the entry after asking (caption and question
// as in the database editor); the last record of a table is emptied instead of removed.
// A name still used by a book is not deleted. Returns whether the record went.
bool DeleteBrowseEntry(Catalogue &catalogue, Dialogs &dialogs, BrowseWhat what, const QString &text);
