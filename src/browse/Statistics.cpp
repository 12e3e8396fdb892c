#include "browse/Statistics.h"

#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "store/Schema.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

struct CountLine
{
    const char *caption;
    TableId table;
};

// The lines of the "Database" tab in page order, matching StatLine.
constexpr CountLine kCountLines[] = {
    {"Books In Database: ", TableId::Books},
    {"Series In Database: ", TableId::Series},
    {"Authors In Database: ", TableId::Authors},
    {"Publishers In Database: ", TableId::Publishers},
    {"Stores In Database: ", TableId::Stores},
    {"Bindings In Database: ", TableId::Bindings},
    {"Locations In Database: ", TableId::Locations},
    {"Wish Lists In Database: ", TableId::WishList},
    {"History Records In Database: ", TableId::History},
    {"Categories In Database: ", TableId::Categories},
    {"Tags In Database: ", TableId::Tags},
};
static_assert(std::size(kCountLines) == StatLine::Count);

// The name column of the authors table and of the category table.
constexpr int kNameColumn = 1;

double RoundTo4(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

// Adds the cell to the sum when it reads as a stored price; empty and other cells are left out.
void AddPrice(const CatalogTable &books, int col, int row, const RegionalFormats &formats, double &sum)
{
    bool ok = false;
    const double value = formats.parsePriceUtf8(books.CellUtf8(col, row), &ok);
    if (ok)
        sum += value;
}

// Reads a whole number of pages; false when the cell is empty or not a whole number.
bool ReadPages(QByteArrayView cell, int &pages)
{
    if (cell.isEmpty())
        return false;
    bool ok = false;
    pages = cell.toInt(&ok, 10);
    return ok;
}

// Counts books by the text of a key cell. Keys written the usual way (decimal digits
// without leading zeros) are counted by their number, which hashes faster than text;
// any other text is counted by its bytes. Equal texts always land in the same count.
class KeyCounter
{
public:
    void add(QByteArrayView key)
    {
        quint32 number = 0;
        if (AsNumber(key, number))
            ++m_byNumber[number];
        else
            ++m_byText[key];
    }
    int value(QByteArrayView key) const
    {
        quint32 number = 0;
        return AsNumber(key, number) ? m_byNumber.value(number, 0) : m_byText.value(key, 0);
    }

private:
    static bool AsNumber(QByteArrayView key, quint32 &number)
    {
        if (key.isEmpty() || key.size() > 9 || (key[0] == '0' && key.size() > 1))
            return false;
        number = 0;
        for (const char ch : key) {
            if (ch < '0' || ch > '9')
                return false;
            number = number * 10 + quint32(ch - '0');
        }
        return true;
    }

    QHash<quint32, int> m_byNumber;
    QHash<QByteArrayView, int> m_byText;
};

// One row per record of the table (none when the table is empty), each with its name
// and the number of books counted under its key.
QList<StatRow> RowsOf(const CatalogTable &table, const KeyCounter &booksByKey)
{
    QList<StatRow> rows;
    if (table.IsEmpty())
        return rows;
    rows.reserve(table.RowCount() - 1);
    for (int row = 1; row < table.RowCount(); ++row)
        rows.append({table.GetCell(kNameColumn, row), booksByKey.value(table.CellUtf8(0, row)), true});
    return rows;
}

} // namespace

Statistics ComputeStatistics(const Catalogue &catalogue, const RegionalFormats &formats)
{
    Statistics stats;

    stats.tableCounts.reserve(StatLine::Count);
    for (const CountLine &line : kCountLines)
        stats.tableCounts.append({QString::fromLatin1(line.caption), catalogue.table(line.table).RecordCount()});

    // One pass over the books: sums, read figures and the books of every author and
    // category key. The views point into the table, which does not change meanwhile.
    const CatalogTable &books = catalogue.Database_Books;
    KeyCounter booksByAuthor;
    KeyCounter booksByCategory;
    int withoutCategory = 0;
    double purchaseSum = 0.0;
    double listSum = 0.0;
    for (int row = 1; row < books.RowCount(); ++row) {
        AddPrice(books, BookCol::PurchasePrice, row, formats, purchaseSum);
        AddPrice(books, BookCol::ListPrice, row, formats, listSum);

        const bool read = books.CellUtf8(BookCol::Read, row) == QByteArrayView("Y");
        if (read)
            ++stats.readBooks;
        else if (!books.CellIsEmpty(BookCol::RecordKey, row))
            ++stats.unreadBooks;

        int pages = 0;
        if (ReadPages(books.CellUtf8(BookCol::Pages, row), pages))
            (read ? stats.pagesRead : stats.pagesUnread) += pages;

        booksByAuthor.add(books.CellUtf8(BookCol::Author, row));
        const QByteArrayView category = books.CellUtf8(BookCol::Category, row);
        if (category.isEmpty())
            ++withoutCategory;
        else
            booksByCategory.add(category);
    }

    stats.purchaseTotal = RoundTo4(purchaseSum);
    stats.listTotal = RoundTo4(listSum);
    stats.purchaseTotalText = formats.formatCurrency(stats.purchaseTotal);
    stats.listTotalText = formats.formatCurrency(stats.listTotal);

    // Authors: one row per author record. When the first of them has no name the grid
    // counts as having no author: that row is left blank and the chart is hidden.
    stats.authorRows = RowsOf(catalogue.Database_Authors, booksByAuthor);
    if (stats.authorRows.isEmpty()) {
        stats.authorChartVisible = false;
    } else if (stats.authorRows.first().name.isEmpty()) {
        stats.authorRows.first() = {QString(), 0, false};
        stats.authorChartVisible = false;
    } else {
        stats.authorChartVisible = true;
    }
    SortStatRows(stats.authorRows, StatSortOrder::ByName);

    // Categories: the books without a category first, then one row per category record.
    // Without books or without categories the grid has no category row and no chart.
    if (!books.IsEmpty()) {
        const QList<StatRow> categories = RowsOf(catalogue.Database_Categories, booksByCategory);
        if (!categories.isEmpty()) {
            stats.categoryRows.reserve(categories.size() + 1);
            stats.categoryRows.append({QString(), withoutCategory, true});
            stats.categoryRows.append(categories);
            stats.categoryChartVisible = true;
        }
    }
    SortStatRows(stats.categoryRows, StatSortOrder::ByName);

    return stats;
}

void SortStatRows(QList<StatRow> &rows, StatSortOrder order)
{
    if (order == StatSortOrder::ByName) {
        // Fold each name once rather than on every comparison.
        QList<QPair<QString, StatRow>> keyed;
        keyed.reserve(rows.size());
        for (const StatRow &row : std::as_const(rows))
            keyed.append({row.name.toLower(), row});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (qsizetype i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].second;
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const StatRow &a, const StatRow &b) {
        return (a.hasCount ? a.books : 0) > (b.hasCount ? b.books : 0);
    });
}

QStringList StatisticsLines(const Statistics &stats, const StatisticsLineOptions &options)
{
    QStringList lines;
    for (int i = 0; i < stats.tableCounts.size(); ++i) {
        if ((i == StatLine::WishList && !options.showWishList) || (i == StatLine::History && !options.showHistory) ||
            (i == StatLine::Tags && !options.showTags))
            continue;
        lines.append(stats.tableCounts[i].caption + QString::number(stats.tableCounts[i].count));
    }
    lines.append(QStringLiteral("Total Purchase Price: ") + stats.purchaseTotalText);
    lines.append(QStringLiteral("Total List Price: ") + stats.listTotalText);
    lines.append(QStringLiteral("Read Books: ") + QString::number(stats.readBooks));
    lines.append(QStringLiteral("Unread Books: ") + QString::number(stats.unreadBooks));
    lines.append(QStringLiteral("Total Pages Read: ") + QString::number(stats.pagesRead));
    lines.append(QStringLiteral("Total Pages Unread: ") + QString::number(stats.pagesUnread));
    return lines;
}

QString StatCountText(const StatRow &row)
{
    return row.hasCount ? QString::number(row.books) : QString();
}
