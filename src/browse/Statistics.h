#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Catalogue;
class RegionalFormats;

// One line of the "Database" tab: the caption before the number and the number of
// records of one table (0 for an empty table).
struct StatTableCount
{
    QString caption; // "Books In Database: "
    int count = 0;
};

// One row of the author or category grid.
struct StatRow
{
    QString name;
    int books = 0;
    // False for a row whose count cell is blank (the grid's placeholder row); such a
    // row gets no bar in the chart.
    bool hasCount = true;
};

// Every figure of the statistics page, computed from the tables at one moment.
struct Statistics
{
    // In page order: books, series, authors, publishers, stores, bindings,
    // locations, wish list, history, categories, tags.
    QList<StatTableCount> tableCounts;

    // Sums of the prices that read as numbers, rounded to 4 decimals.
    double purchaseTotal = 0.0;
    double listTotal = 0.0;
    // The sums in the locale's currency format with 2 decimals.
    QString purchaseTotalText;
    QString listTotalText;

    int readBooks = 0;
    int unreadBooks = 0;
    qint64 pagesRead = 0;
    qint64 pagesUnread = 0;

    // Sorted by name without regard to case. Empty when there is no author: the grid
    // then shows one blank row and no chart.
    QList<StatRow> authorRows;
    bool authorChartVisible = false;
    // The first row (after sorting by name) has an empty name and counts the books
    // without a category. Empty when there is no category or no book.
    QList<StatRow> categoryRows;
    bool categoryChartVisible = false;
};

// Which optional lines of the "Database" tab are shown.
struct StatisticsLineOptions
{
    bool showWishList = true;
    bool showHistory = true;
    bool showTags = true;
};

enum class StatSortOrder
{
    ByName,  // ascending, without regard to case
    ByCount, // descending; a blank count reads as 0
};

// Computes every figure from the tables in one pass over the books.
Statistics ComputeStatistics(const Catalogue &catalogue, const RegionalFormats &formats);

// Sorts grid rows as the sort buttons do. Rows that compare equal keep their order.
void SortStatRows(QList<StatRow> &rows, StatSortOrder order);

// The text of a row's "# of Books" cell; empty for a blank row.
QString StatCountText(const StatRow &row);

// The "caption: value" lines of the "Database" and "Books" tabs, in page order.
QStringList StatisticsLines(const Statistics &stats, const StatisticsLineOptions &options = {});

// Captions of the "Database" tab, as indexes into Statistics::tableCounts.
namespace StatLine {
enum : int
{
    Books,
    Series,
    Authors,
    Publishers,
    Stores,
    Bindings,
    Locations,
    WishList,
    History,
    Categories,
    Tags,
    Count
};
}
