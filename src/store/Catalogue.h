#pragma once

#include "core/Result.h"
#include "store/CatalogTable.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QSet>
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
    // Where the first save after loading a damaged table keeps the file it replaces:
    // databases/damaged/<file>.yyyyMMdd-hhmmss.
    static QString damagedFolder(const QString &dataDir);
    static QString damagedCopyPath(const QString &dataDir, TableId id, const QDateTime &when);

    // Loads every table whose file exists, in load order; a missing file leaves its
    // table empty. Stops at the first file that cannot be read (a folder, a pipe or a
    // device, a link to nothing included) and names it in the error; failedTable then
    // tells which one (the tables before it are loaded). A file that held lines the
    // reading rules ignored is read all the same and named in a warning.
    Result load(const QString &dataDir, TableId *failedTable = nullptr, const LoadProgress &progress = {});

    // Writes every table in save order. Stops at the first table that cannot be
    // written ("Cannot Create " + path); the tables after it are not written. A table
    // whose file exists but was not read (its load failed, or loading stopped before
    // it) is never written, so that a save cannot replace it with an empty table. The
    // file of a table that was loaded damaged is first copied to damagedCopyPath (with
    // the time now), once.
    Result save(const QString &dataDir, TableId *failedTable = nullptr,
                const QDateTime &now = QDateTime::currentDateTime());

    bool wasLeftUnread(TableId id) const { return m_unread.contains(id); }
    // The table was loaded from a damaged file that the next save keeps a copy of.
    bool isDamaged(TableId id) const { return m_damaged.contains(id); }

private:
    QSet<TableId> m_unread;
    QSet<TableId> m_damaged;
};
