#pragma once

#include "store/CatalogTable.h"

#include <QList>
#include <QString>

#include <array>

// The eleven tables of the catalogue.
enum class TableId
{
    Books,
    History,
    Series,
    Authors,
    Publishers,
    Stores,
    Bindings,
    Locations,
    Categories,
    WishList,
    Tags
};

struct ColumnDef
{
    const char *header;
    int width;
};

struct TableDef
{
    TableId id;
    const char *objectName;   // "Database_Books"
    const char *fileName;     // "books.db"
    QList<ColumnDef> columns; // the layout a table without a file starts with
    const char *nameHeader;   // the name column of a lookup table, or nullptr
};

namespace Schema {

constexpr int kTableCount = 11;

const TableDef &table(TableId id);
// The tables in the order of their definitions.
const std::array<TableId, kTableCount> &allTables();
// The order in which tables are loaded at start and swept for blank records.
const std::array<TableId, kTableCount> &loadOrder();
// The order in which they are saved.
const std::array<TableId, kTableCount> &saveOrder();

// A table with its built-in header row and widths and one empty record row.
CatalogTable builtInTable(TableId id);

// The file's base name without ".db" ("books", "wishlist"), as scripts name tables.
QString shortName(TableId id);
// A table named by its short name, file name or object name, without regard to case.
bool tableForName(const QString &name, TableId &id);

// Current column counts.
constexpr int kBookColumns = 24;
constexpr int kHistoryColumns = 8;
constexpr int kAuthorColumns = 7;
constexpr int kWishListColumns = 14;
constexpr int kNameColumns = 2;

} // namespace Schema

// Columns of the books table.
namespace BookCol {
enum : int
{
    RecordKey,
    Title,
    Series,
    BookNumber,
    Author,
    Publisher,
    Isbn,
    Year,
    Pages,
    Store,
    ListPrice,
    PurchasePrice,
    PurchaseDate,
    Binding,
    Location,
    Category,
    Read,
    Description,
    LargeImage,
    SmallImage,
    AmazonImage,
    Tags,
    Rating,
    EbookFile
};
}

// Columns of the history table.
namespace HistoryCol {
enum : int
{
    RecordKey,
    BookKey,
    Date,
    Time,
    Type,
    Field,
    OldValue,
    NewValue
};
}

// Columns of the authors table.
namespace AuthorCol {
enum : int
{
    RecordKey,
    Name,
    DisplayName,
    WishListStatus,
    Url,
    Hidden,
    Country
};
}

// Columns of the wish list. Column 5 holds the release month and column 10 the year.
namespace WishCol {
enum : int
{
    RecordKey,
    Author,
    Title,
    Series,
    BookNumber,
    ReleaseMonth,
    OrderedFrom,
    OrderedDate,
    ShippedDate,
    Available,
    ReleaseYear,
    EntryStatus,
    Isbn,
    Category
};
}
