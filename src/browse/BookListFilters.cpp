/*
 * Finds the books rows each reading list shows, by one pass over a table of the catalogue. Most
 * lists test the books rows directly through rowsWhere; the recently read list instead walks the
 * history table and leads each fitting entry back to its book. Results are row numbers, so they
 * hold only while the books table keeps its rows in place.
 */
#include "browse/BookListFilters.h"

#include "browse/BookListItem.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"

#include <QHash>
#include <QSet>

namespace BookListFilters {

namespace {

// Record rows begin at 1, so row 0 is skipped and a table with nothing beyond it gives an empty
// result. The order of the table is kept.
std::vector<int> rowsWhere(const CatalogTable &table, const auto &listed)
{
    std::vector<int> rows;
    for (int row = 1; row < table.RowCount(); ++row) {
        if (listed(row))
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> rowsWithRead(const Catalogue &catalogue, QByteArrayView flag)
{
    const CatalogTable &books = catalogue.Database_Books;
    return rowsWhere(books, [&](int row) { return books.CellUtf8(BookCol::Read, row) == flag; });
}

} // namespace

std::vector<int> allBooks(const Catalogue &catalogue)
{
    return rowsWhere(catalogue.Database_Books, [](int) { return true; });
}

std::vector<int> currentlyReading(const Catalogue &catalogue, const QString &readingLocation)
{
    const CatalogTable &books = catalogue.Database_Books;
    // Many books share few locations: decide each location key once.
    QHash<QByteArray, bool> matches;
    const QString header = QStringLiteral("Location Name");
    // The name is looked up once per distinct key: 5000 books in 12 locations need 12 lookups. The
    // name is compared, not the key, so two locations of the same name both match.
    return rowsWhere(books, [&](int row) {
        const QByteArrayView key = books.CellUtf8(BookCol::Location, row);
        auto it = matches.constFind(key.toByteArray());
        if (it == matches.constEnd()) {
            const bool match =
                NameForKey(catalogue.Database_Locations, QString::fromUtf8(key), header) == readingLocation;
            it = matches.insert(key.toByteArray(), match);
        }
        return *it;
    });
}

std::vector<int> allUnread(const Catalogue &catalogue)
{
    return rowsWithRead(catalogue, "N");
}

std::vector<int> allRead(const Catalogue &catalogue)
{
    return rowsWithRead(catalogue, "Y");
}

bool isRecentHistoryDate(const QString &dateText, const QDateTime &now, int days, const RegionalFormats &formats)
{
    const QDate date = formats.parseDate(dateText);
    if (!date.isValid())
        return false;
    // Wall-clock arithmetic, as a day is one unit of the date and time: no daylight
    // saving shift may move the limit.
    const QDateTime when(date, QTime(0, 0), Qt::UTC);
    // With now at 20 March 15:00 and 14 days, the limit is 6 March 15:00. A date of 6 March stands
    // for midnight and fails, 7 March passes.
    const QDateTime limit(now.date().addDays(-qint64(days)), now.time(), Qt::UTC);
    return when > limit;
}

std::vector<int> recentlyRead(const Catalogue &catalogue, const QDateTime &now, int days,
                              const RegionalFormats &formats)
{
    const CatalogTable &history = catalogue.Database_History;
    const CatalogTable &books = catalogue.Database_Books;
    QHash<QString, bool> recentByDate;
    QSet<int> listed;
    std::vector<int> rows;
    // A book marked as read twice takes the place of its first recent entry. Dates repeat in the
    // history, so each distinct date text is parsed once.
    for (int row = 1; row < history.RowCount(); ++row) {
        if (history.CellUtf8(HistoryCol::Type, row) != QByteArrayView("Mark as Read") ||
            history.CellUtf8(HistoryCol::NewValue, row) != QByteArrayView("Yes"))
            continue;
        const QString dateText = history.GetCell(HistoryCol::Date, row);
        auto it = recentByDate.constFind(dateText);
        if (it == recentByDate.constEnd())
            it = recentByDate.insert(dateText, isRecentHistoryDate(dateText, now, days, formats));
        if (!*it)
            continue;
        // A result of 0 or less is no record row, which drops entries whose book is gone.
        const int bookRow = books.FirstRowWithValue(BookCol::RecordKey, history.GetCell(HistoryCol::BookKey, row));
        // The same key always leads to the same row, so one row per book is one item per book.
        if (bookRow > 0 && !listed.contains(bookRow)) {
            listed.insert(bookRow);
            rows.push_back(bookRow);
        }
    }
    return rows;
}

} // namespace BookListFilters
