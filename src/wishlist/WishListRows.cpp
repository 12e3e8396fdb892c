/*
 * Turns the author and wish list tables into the flat row list of a view, and those rows into cell
 * texts. BuildWishListRows groups the visible authors by key, files the wish records into buckets
 * by group and status in one pass, and puts out each author followed by its books. A release date
 * becomes a flag in two steps: WishReleaseState compares it with today, then WishFlagFor applies
 * the options. Later, WishRecordRow finds a row's record again and WishGridCellText reads it.
 */
#include "wishlist/WishListRows.h"

#include "settings/MainWindowSettings.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>

namespace {

// The caption and title are source texts for translation; the name is a fixed identifier that
// WishListViewForName turns back into a view.
struct ViewTexts
{
    WishListView view;
    const char *caption;
    const char *title;
    const char *name;
};

// textsOf uses the enum value as an index, so the entries must stand in the order of the enum,
// counted from 0. QT_TRANSLATE_NOOP merely marks the texts; they are translated when asked for.
constexpr std::array kViews = {
    ViewTexts{WishListView::AllBooks, QT_TRANSLATE_NOOP("WishList", "  All Books"),
              QT_TRANSLATE_NOOP("WishList", "Wish List By All Books"), "all"},
    ViewTexts{WishListView::CurrentBooks, QT_TRANSLATE_NOOP("WishList", "  Current Books"),
              QT_TRANSLATE_NOOP("WishList", "Wish List By Current Books"), "current"},
    ViewTexts{WishListView::PendingBooks, QT_TRANSLATE_NOOP("WishList", "  Pending Books"),
              QT_TRANSLATE_NOOP("WishList", "Wish List By Pending Books"), "pending"},
    ViewTexts{WishListView::OrderedBooks, QT_TRANSLATE_NOOP("WishList", "  Ordered Books"),
              QT_TRANSLATE_NOOP("WishList", "Wish List By Ordered Books"), "ordered"},
    ViewTexts{WishListView::InactiveAuthors, QT_TRANSLATE_NOOP("WishList", "  Inactive Authors"),
              QT_TRANSLATE_NOOP("WishList", "Wish List By Inactive Authors"), "inactive"},
};

const ViewTexts &textsOf(WishListView view)
{
    // There is no range check: a view added to the enum needs its entry in kViews.
    return kViews[size_t(view)];
}

// These names are compared with the month cells of the table, so they are not translated.
constexpr std::array<const char *, 12> kMonths = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// A whole number written in decimal digits, blanks around it allowed; none otherwise.
std::optional<int> wholeNumber(QByteArrayView text)
{
    text = text.trimmed();
    // Nine digits at most keep the value within an int: 999999999 fits, while ten digits might
    // not. A sign or a decimal point makes the text no number.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The entry statuses a view shows, in the order an author's books appear.
std::vector<WishRowType> statusesShown(WishListView view)
{
    switch (view) {
    case WishListView::AllBooks:
        return {WishRowType::Ordered, WishRowType::Current, WishRowType::Pending};
    case WishListView::CurrentBooks:
        return {WishRowType::Current};
    case WishListView::PendingBooks:
        return {WishRowType::Pending};
    case WishListView::OrderedBooks:
        return {WishRowType::Ordered};
    case WishListView::InactiveAuthors:
        break;
    }
    // With no status shown, the inactive view collects no books, yet the pass over the wish list
    // still notes which authors have records.
    return {};
}

// An entry status cell as a row type; none for anything but "1", "2" and "3".
std::optional<WishRowType> statusOf(QByteArrayView cell)
{
    // The cell is not trimmed, so " 1" is no status.
    if (cell.size() != 1 || cell[0] < '1' || cell[0] > '3')
        return std::nullopt;
    return WishRowType(cell[0]);
}

int statusIndex(WishRowType type)
{
    // Maps '1' to '3' onto 0 to 2 for the bucket numbers. It must be given a book type, as the
    // author's '0' would yield -1.
    return int(type) - '1';
}

QString prefixed(const char *prefix, const QString &text)
{
    // An empty cell stays empty instead of showing a bare "Ordered " or "Book ".
    return text.isEmpty() ? QString() : QLatin1String(prefix) + text;
}

// Author keys to the numbers of their groups. Plain record keys (decimal numbers
// without leading zeros) are kept as numbers, which hash and compare without reading
// the key's bytes again; any other key as its text.
class GroupsByKey
{
public:
    int find(QByteArrayView key) const
    {
        if (const std::optional<int> number = plainKey(key))
            return m_numbers.value(*number, -1);
        // fromRawData borrows the bytes without copying, which is enough for a lookup that ends
        // before the view does.
        return m_texts.value(QByteArray::fromRawData(key.data(), key.size()), -1);
    }

    // Numbers are given in order of first appearance: the keys "12", "7", "12" yield 0, 1, 0. They
    // can therefore index vectors of count() elements.
    int findOrAdd(QByteArrayView key)
    {
        const int found = find(key);
        if (found >= 0)
            return found;
        if (const std::optional<int> number = plainKey(key))
            m_numbers.insert(*number, m_count);
        else
            m_texts.insert(key.toByteArray(), m_count);
        return m_count++;
    }

    int count() const { return m_count; }

private:
    static std::optional<int> plainKey(QByteArrayView key)
    {
        // A leading zero keeps a key out of the number map, or "07" and "7" would fall into the
        // same group; "0" alone is plain. The limit of nine digits avoids int overflow.
        if (key.isEmpty() || key.size() > 9 || (key.size() > 1 && key[0] == '0'))
            return std::nullopt;
        int value = 0;
        for (const char c : key) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    QHash<int, int> m_numbers;
    QHash<QByteArray, int> m_texts;
    // Shared by both maps, so a group number is unique whichever map holds its key.
    int m_count = 0;
};

} // namespace

const QList<WishListView> &AllWishListViews()
{
    static const QList<WishListView> views = {WishListView::AllBooks, WishListView::CurrentBooks,
                                              WishListView::PendingBooks, WishListView::OrderedBooks,
                                              WishListView::InactiveAuthors};
    return views;
}

QString WishListViewCaption(WishListView view)
{
    return QCoreApplication::translate("WishList", textsOf(view).caption);
}

QString WishListViewTitle(WishListView view)
{
    return QCoreApplication::translate("WishList", textsOf(view).title);
}

QString WishListViewName(WishListView view)
{
    return QLatin1String(textsOf(view).name);
}

std::optional<WishListView> WishListViewForName(const QString &name)
{
    for (const ViewTexts &texts : kViews) {
        if (name == QLatin1String(texts.name))
            return texts.view;
    }
    return std::nullopt;
}

QString WishListModuleTitle()
{
    return QCoreApplication::translate("Module", "Wish List");
}

const QStringList &WishMonthNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *month : kMonths)
            list.append(QLatin1String(month));
        return list;
    }();
    return names;
}

int WishMonthNumber(QByteArrayView name)
{
    for (size_t i = 0; i < kMonths.size(); ++i) {
        // The match is exact: "january", "Jan" or an empty cell gives 0.
        if (name == QByteArrayView(kMonths[i]))
            return int(i) + 1;
    }
    return 0;
}

int WishMonthNumber(const QString &name)
{
    return WishMonthNumber(QByteArrayView(name.toUtf8()));
}

WishListOptions WishListOptionsFrom(const MainWindowOptions &options)
{
    // The braces fill the struct by position, so this order must follow its declaration.
    return {options.hideEmptyGroups, options.showFlags, options.showFlagsNow, options.showHeader};
}

// With today in May 2024, any month of 2023 is overdue and any of 2025 is not due. Within 2024,
// April is overdue, May is this month, and June or an unknown month is not due. A year that is no
// whole number is not due either.
WishRelease WishReleaseState(QByteArrayView year, QByteArrayView month, QDate today)
{
    const std::optional<int> releaseYear = wholeNumber(year);
    if (!releaseYear || !today.isValid())
        return WishRelease::NotDue;
    if (*releaseYear != today.year())
        return *releaseYear < today.year() ? WishRelease::Overdue : WishRelease::NotDue;
    const int releaseMonth = WishMonthNumber(month);
    // The unknown month 0 has to be caught here; the comparison below would take it for a month
    // before the current one and report it as overdue.
    if (releaseMonth == 0 || releaseMonth > today.month())
        return WishRelease::NotDue;
    return releaseMonth < today.month() ? WishRelease::Overdue : WishRelease::ThisMonth;
}

WishFlag WishFlagFor(WishRelease release, const WishListOptions &options)
{
    // showFlags switches both flags; showFlagsNow affects just the one for the current month.
    if (!options.showFlags)
        return WishFlag::None;
    if (release == WishRelease::Overdue)
        return WishFlag::Overdue;
    if (release == WishRelease::ThisMonth && options.showFlagsNow)
        return WishFlag::CurrentMonth;
    return WishFlag::None;
}

QString WishReleaseText(const QString &year, const QString &month)
{
    // A month without a year is dropped, while a year without a month keeps the blank behind it.
    return year.isEmpty() ? QString() : year + u' ' + month;
}

std::vector<WishListRow> BuildWishListRows(const Catalogue &catalogue, WishListView view,
                                           const WishListOptions &options, QDate today)
{
    const CatalogTable &authors = catalogue.Database_Authors;
    const CatalogTable &wishes = catalogue.Database_WishList;

    // The authors shown: each author key is one group of books, which every author
    // record with that key shows. A record without a key is no author (the one empty
    // record of an empty table).
    struct Author
    {
        int row;
        // Index into the groups of books; author records with the same key share it.
        int group;
        // Folded once here, so the sort need not fold names at each comparison.
        QString sortName;
    };
    std::vector<Author> shown;
    GroupsByKey groupOfKey;
    shown.reserve(size_t(authors.RowCount()));
    // Row 0 is the header; records start at 1.
    for (int row = 1; row < authors.RowCount(); ++row) {
        const QByteArrayView key = authors.CellUtf8(AuthorCol::RecordKey, row);
        if (key.isEmpty() || authors.CellUtf8(AuthorCol::Hidden, row) == QByteArrayView("True"))
            continue;
        shown.push_back({row, groupOfKey.findOrAdd(key), authors.GetCell(AuthorCol::Name, row).toCaseFolded()});
    }
    // Stable, so authors whose names differ only in case keep their table order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Author &a, const Author &b) { return a.sortName < b.sortName; });

    // One pass down the wish list, in memory order: which groups have records at all,
    // and the book rows of the statuses shown, each in a bucket of its group and status.
    const size_t groupCount = size_t(groupOfKey.count());
    const std::vector<WishRowType> statuses = statusesShown(view);
    std::vector<bool> named(groupCount, false);
    std::vector<WishListRow> books;
    std::vector<int> bucketOfBook;
    // Three buckets for each group and one extra element. Counts are entered one place further on,
    // so that the running sum turns them into start positions and the last element becomes the
    // total.
    std::vector<int> bucketStart(groupCount * 3 + 1, 0);
    for (int row = 1; row < wishes.RowCount(); ++row) {
        const int group = groupOfKey.find(wishes.CellUtf8(WishCol::Author, row));
        // The record's author is hidden or unknown.
        if (group < 0)
            continue;
        // Set before the status is checked: a record with any status, even an unreadable one,
        // keeps its author out of the inactive view.
        named[size_t(group)] = true;
        const std::optional<WishRowType> status = statusOf(wishes.CellUtf8(WishCol::EntryStatus, row));
        if (!status || std::find(statuses.begin(), statuses.end(), *status) == statuses.end())
            continue;
        const WishRelease release = WishReleaseState(wishes.CellUtf8(WishCol::ReleaseYear, row),
                                                     wishes.CellUtf8(WishCol::ReleaseMonth, row), today);
        books.push_back(
            {*status, WishFlagFor(release, options), row, wishes.CellUtf8(WishCol::RecordKey, row).toByteArray()});
        const int bucket = group * 3 + statusIndex(*status);
        bucketOfBook.push_back(bucket);
        ++bucketStart[size_t(bucket) + 1];
    }
    // The books by bucket, each bucket in table order (a stable counting sort).
    for (size_t bucket = 1; bucket < bucketStart.size(); ++bucket)
        bucketStart[bucket] += bucketStart[bucket - 1];
    // Bucket sizes 0, 2, 1 give the starts 0, 0, 2, 3: bucket 1 fills places 0 and 1, and bucket 2
    // fills place 2.
    std::vector<int> byBucket(books.size());
    {
        // A working copy that advances as places are filled; bucketStart itself must stay intact,
        // since the output below reads its ranges.
        std::vector<int> next(bucketStart.begin(), bucketStart.end() - 1);
        for (size_t book = 0; book < books.size(); ++book)
            byBucket[size_t(next[size_t(bucketOfBook[book])]++)] = int(book);
    }

    // The inactive view consists of authors without books, so it must not hide them. All Books
    // follows the option, and the remaining views drop an author with nothing to show.
    const bool hideEmpty =
        view != WishListView::InactiveAuthors && (view != WishListView::AllBooks || options.hideEmptyGroups);
    std::vector<WishListRow> rows;
    rows.reserve(books.size() + shown.size());
    for (const Author &author : shown) {
        const size_t group = size_t(author.group);
        if (view == WishListView::InactiveAuthors && named[group])
            continue;
        const int first = bucketStart[group * 3];
        // The start of the next group is the end of this one; for the last group it is the extra
        // element. Equal ends mean no book of a shown status.
        const int last = bucketStart[group * 3 + 3];
        if (first == last && hideEmpty)
            continue;
        rows.push_back({WishRowType::Author, WishFlag::None, author.row,
                        authors.CellUtf8(AuthorCol::RecordKey, author.row).toByteArray()});
        // Each status in reverse table order, as inserting every book directly below
        // its author leaves them.
        for (const WishRowType status : statuses) {
            const size_t bucket = group * 3 + size_t(statusIndex(status));
            // Signed on purpose of the countdown: an empty bucket at 0 starts at -1 and the loop
            // does not run. A bucket covering 5 to 7 is put out as 7, 6, 5.
            for (int at = bucketStart[bucket + 1] - 1; at >= bucketStart[bucket]; --at)
                rows.push_back(books[size_t(byBucket[size_t(at)])]);
        }
    }
    return rows;
}

QString WishGridHeader(int column)
{
    switch (column) {
    case WishGridCol::Title:
        return QCoreApplication::translate("WishList", "Title");
    case WishGridCol::Series:
        return QCoreApplication::translate("WishList", "Series");
    case WishGridCol::BookNumber:
        return QCoreApplication::translate("WishList", "Book #");
    case WishGridCol::ReleaseDate:
        return QCoreApplication::translate("WishList", "Release Date");
    case WishGridCol::Store:
        return QCoreApplication::translate("WishList", "Store");
    case WishGridCol::OrderedDate:
        return QCoreApplication::translate("WishList", "Ordered Date");
    case WishGridCol::ShippedDate:
        return QCoreApplication::translate("WishList", "Shipped Date");
    case WishGridCol::Category:
        return QCoreApplication::translate("WishList", "Category");
    case WishGridCol::Isbn:
        return QCoreApplication::translate("WishList", "ISBN");
    default:
        return QString();
    }
}

bool WishGridColumnHidden(int column)
{
    return column == WishGridCol::Type || column == WishGridCol::Key || column == WishGridCol::Spare ||
           column == WishGridCol::Available;
}

int WishGridColumnWidth(int column, const QList<int> &widths)
{
    // The widths start at the Title column and are taken by distance from it; a list that is too
    // short gives 0.
    return WishGridColumnHidden(column) ? 0 : widths.value(column - WishGridCol::Title, 0);
}

// tableRow must come from WishRecordRow for the same row, because it counts in the authors or the
// wish list table depending on the row's kind.
QString WishGridCellText(const Catalogue &catalogue, const WishListRow &row, int tableRow, int column)
{
    // Type and key come from the row itself and need no record.
    if (column == WishGridCol::Type)
        return QString(QChar::fromLatin1(char(row.type)));
    if (column == WishGridCol::Key)
        return QString::fromUtf8(row.key);
    if (row.isAuthor()) {
        const CatalogTable &authors = catalogue.Database_Authors;
        switch (column) {
        case WishGridCol::Title:
            return u' ' + authors.GetCell(AuthorCol::Name, tableRow);
        case WishGridCol::Isbn:
            return authors.GetCell(AuthorCol::WishListStatus, tableRow) + u' ';
        default:
            return QString();
        }
    }
    const CatalogTable &wishes = catalogue.Database_WishList;
    switch (column) {
    case WishGridCol::Title:
        return u' ' + wishes.GetCell(WishCol::Title, tableRow);
    case WishGridCol::Series:
        return wishes.GetCell(WishCol::Series, tableRow);
    case WishGridCol::BookNumber:
        return prefixed("Book ", wishes.GetCell(WishCol::BookNumber, tableRow));
    case WishGridCol::ReleaseDate: {
        const QString text = WishReleaseText(wishes.GetCell(WishCol::ReleaseYear, tableRow),
                                             wishes.GetCell(WishCol::ReleaseMonth, tableRow));
        // The added blank sets the date apart on flagged rows, so the text differs from the plain
        // date there.
        return row.flag == WishFlag::None ? text : u' ' + text;
    }
    case WishGridCol::Store:
        return wishes.GetCell(WishCol::OrderedFrom, tableRow);
    case WishGridCol::OrderedDate:
        return prefixed("Ordered ", wishes.GetCell(WishCol::OrderedDate, tableRow));
    case WishGridCol::ShippedDate:
        return prefixed("Shipped ", wishes.GetCell(WishCol::ShippedDate, tableRow));
    case WishGridCol::Category:
        return wishes.GetCell(WishCol::Category, tableRow);
    case WishGridCol::Isbn:
        return wishes.GetCell(WishCol::Isbn, tableRow);
    case WishGridCol::Available:
        return wishes.GetCell(WishCol::Available, tableRow);
    default:
        return QString();
    }
}

// The remembered table row counts only while its key cell, column 0 in both tables, still matches.
// If a record above row 7 was removed, row 7 holds another key and the search finds the record at
// 6.
int WishRecordRow(const Catalogue &catalogue, const WishListRow &row)
{
    const CatalogTable &table = row.isAuthor() ? catalogue.Database_Authors : catalogue.Database_WishList;
    if (row.tableRow >= 1 && table.CellUtf8(0, row.tableRow) == QByteArrayView(row.key))
        return row.tableRow;
    // An empty key identifies no record, and searching for it could hit an unrelated blank one.
    return row.key.isEmpty() ? -1 : table.FirstRowWithValue(0, QString::fromUtf8(row.key));
}
