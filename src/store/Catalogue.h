#pragma once

#include "CatalogTable.h"
#include "Result.h"
#include "Schema.h"

#include <QString>

// The eleven tables of one installation. Each starts with its built-in layout and
// one empty record row until its file is loaded.
class Catalogue
{
public:
    Catalogue();

    CatalogTable Database_Books;
    CatalogTable Database_History;
    CatalogTable Database_Series;
    CatalogTable Database_Authors;
    CatalogTable Database_Publishers;
    CatalogTable Database_Stores;
    CatalogTable Database_Bindings;
    CatalogTable Database_Locations;
    CatalogTable Database_Categories;
    CatalogTable Database_WishList;
    CatalogTable Database_Tags;

    CatalogTable &table(TableId id);
    const CatalogTable &table(TableId id) const;

    // The file of a table inside a data folder: databases/<file>.
    static QString tablePath(const QString &dataDir, TableId id);

    // Loads every table whose file exists, in load order; a missing file leaves its
    // table empty. Stops at the first file that cannot be read and names it in the
    // error; failedTable then tells which one (the tables before it are loaded).
    Result load(const QString &dataDir, TableId *failedTable = nullptr, const LoadProgress &progress = {});
};
