/*
 * Describes the catalogue's tables in one static list and answers from it by id, by name or as a
 * new table. Lookups by id index that list directly, and the starting tables, short names and name
 * search all go through them. The orders for listing, loading and saving are separate arrays, so a
 * new table has to be entered in the enum, the definitions, the count and all three arrays.
 */
#include "store/Schema.h"

namespace {

const QList<TableDef> &definitions()
{
    // Entries must stand in the order of the TableId enumerators, because table() uses the enum
    // value as the index: TableId::Series is 2 and has to be the third entry. Books start here
    // with 21 columns and the wish list with 12, the counts from which UpgradeSchema widens them
    // to 24 and 14; columns put in here would have to agree with those steps and with the BookCol
    // and WishCol positions.
    static const QList<TableDef> defs = {
        {TableId::Books,
         "Database_Books",
         "books.db",
         {{"Record Key", 84},     {"Title", 45},       {"Series", 58},
          {"Book Number", 95},    {"Author", 59},      {"Publisher", 72},
          {"ISBN", 46},           {"Year", 46},        {"Number of Pages", 115},
          {"Store", 51},          {"List Price", 71},  {"Purchase Price", 103},
          {"Purchase Date", 102}, {"Binding", 61},     {"Location", 68},
          {"Category", 72},       {"Read", 97},        {"Description", 109},
          {"Large Image", 84},    {"Small Image", 64}, {"Amazon Image", 64}},
         nullptr},
        {TableId::History,
         "Database_History",
         "history.db",
         {{"Record Key", 84},
          {"Book Key", 85},
          {"Date", 86},
          {"Time", 79},
          {"Type", 85},
          {"Field", 90},
          {"Old Value", 101},
          {"New Value", 98}},
         nullptr},
        {TableId::Series, "Database_Series", "series.db", {{"Record Key", 84}, {"Series Name", 480}}, "Series Name"},
        {TableId::Authors,
         "Database_Authors",
         "authors.db",
         {{"Record Key", 84},
          {"Author Name", 150},
          {"Display Name", 150},
          {"Wish List Status", 140},
          {"URL", 100},
          {"Hidden", 64},
          {"Country", 64}},
         "Author Name"},
        {TableId::Publishers,
         "Database_Publishers",
         "publishers.db",
         {{"Record Key", 84}, {"Publisher Name", 480}},
         "Publisher Name"},
        {TableId::Stores, "Database_Stores", "stores.db", {{"Record Key", 84}, {"Store Name", 480}}, "Store Name"},
        {TableId::Bindings,
         "Database_Bindings",
         "bindings.db",
         {{"Record Key", 84}, {"Binding Name", 480}},
         "Binding Name"},
        {TableId::Locations,
         "Database_Locations",
         "locations.db",
         {{"Record Key", 84}, {"Location Name", 480}},
         "Location Name"},
        {TableId::Categories,
         "Database_Categories",
         "categories.db",
         {{"Record Key", 84}, {"Category Name", 480}},
         "Category Name"},
        {TableId::WishList,
         "Database_WishList",
         "wishlist.db",
         {{"Record Key", 84},
          {"Author", 110},
          {"Title", 110},
          {"Series", 101},
          {"Book Number", 85},
          {"Release Year", 85},
          {"Ordered From", 88},
          {"Ordered Date", 86},
          {"Shipped Date", 85},
          {"Available", 62},
          {"Release Month", 94},
          {"Entry Status", 80}},
         nullptr},
        {TableId::Tags, "Database_Tags", "tags.db", {{"Record Key", 84}, {"Tag", 190}}, "Tag"},
    };
    return defs;
}

} // namespace

namespace Schema {

// The reference stays valid until the program ends, as the list is static and constant.
const TableDef &table(TableId id)
{
    return definitions().at(int(id));
}

const std::array<TableId, kTableCount> &allTables()
{
    // The array size is fixed by kTableCount. A list with too few names would still compile, and
    // the places left over would be zero, which is TableId::Books; the same holds for the two
    // orders below.
    static const std::array<TableId, kTableCount> order = {TableId::Books,    TableId::History,    TableId::Series,
                                                           TableId::Authors,  TableId::Publishers, TableId::Stores,
                                                           TableId::Bindings, TableId::Locations,  TableId::Categories,
                                                           TableId::WishList, TableId::Tags};
    return order;
}

const std::array<TableId, kTableCount> &loadOrder()
{
    static const std::array<TableId, kTableCount> order = {TableId::Authors,    TableId::Bindings,   TableId::Books,
                                                           TableId::Locations,  TableId::Publishers, TableId::Series,
                                                           TableId::Categories, TableId::Stores,     TableId::History,
                                                           TableId::WishList,   TableId::Tags};
    return order;
}

const std::array<TableId, kTableCount> &saveOrder()
{
    // Same as the load order except that history moves from before the wish list and the tags to
    // the very end.
    static const std::array<TableId, kTableCount> order = {TableId::Authors,    TableId::Bindings,   TableId::Books,
                                                           TableId::Locations,  TableId::Publishers, TableId::Series,
                                                           TableId::Categories, TableId::Stores,     TableId::WishList,
                                                           TableId::Tags,       TableId::History};
    return order;
}

CatalogTable builtInTable(TableId id)
{
    const TableDef &def = table(id);
    // Two rows: row 0 for the headers and row 1 as the empty record.
    CatalogTable t(int(def.columns.size()), 2);
    for (int c = 0; c < def.columns.size(); ++c) {
        t.SetCell(c, 0, QString::fromLatin1(def.columns[c].header));
        t.SetColumnWidth(c, def.columns[c].width);
    }
    return t;
}

QString shortName(TableId id)
{
    QString name = QString::fromLatin1(table(id).fileName);
    name.chop(3);
    // Cuts the three characters of ".db", so "wishlist.db" gives "wishlist"; every file name in
    // the definitions must end that way.
    return name;
}

// Writes id only when a table is found; on false the caller's value is unchanged.
bool tableForName(const QString &name, TableId &id)
{
    for (const TableId t : allTables()) {
        const TableDef &def = table(t);
        // "books", "BOOKS.DB" and "database_books" all give TableId::Books. No name belongs to two
        // tables, so the order of the search does not affect the answer.
        if (name.compare(shortName(t), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(def.fileName), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(def.objectName), Qt::CaseInsensitive) == 0) {
            id = t;
            return true;
        }
    }
    return false;
}

} // namespace Schema
