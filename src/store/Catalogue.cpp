#include "Catalogue.h"

#include <QFileInfo>

Catalogue::Catalogue()
    : Database_Books(Schema::builtInTable(TableId::Books)), Database_History(Schema::builtInTable(TableId::History)),
      Database_Series(Schema::builtInTable(TableId::Series)), Database_Authors(Schema::builtInTable(TableId::Authors)),
      Database_Publishers(Schema::builtInTable(TableId::Publishers)),
      Database_Stores(Schema::builtInTable(TableId::Stores)),
      Database_Bindings(Schema::builtInTable(TableId::Bindings)),
      Database_Locations(Schema::builtInTable(TableId::Locations)),
      Database_Categories(Schema::builtInTable(TableId::Categories)),
      Database_WishList(Schema::builtInTable(TableId::WishList)), Database_Tags(Schema::builtInTable(TableId::Tags))
{
}

CatalogTable &Catalogue::table(TableId id)
{
    return const_cast<CatalogTable &>(std::as_const(*this).table(id));
}

const CatalogTable &Catalogue::table(TableId id) const
{
    switch (id) {
    case TableId::Books:
        return Database_Books;
    case TableId::History:
        return Database_History;
    case TableId::Series:
        return Database_Series;
    case TableId::Authors:
        return Database_Authors;
    case TableId::Publishers:
        return Database_Publishers;
    case TableId::Stores:
        return Database_Stores;
    case TableId::Bindings:
        return Database_Bindings;
    case TableId::Locations:
        return Database_Locations;
    case TableId::Categories:
        return Database_Categories;
    case TableId::WishList:
        return Database_WishList;
    case TableId::Tags:
        break;
    }
    return Database_Tags;
}

QString Catalogue::tablePath(const QString &dataDir, TableId id)
{
    QString dir = dataDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("databases/") + QLatin1String(Schema::table(id).fileName);
}

Result Catalogue::load(const QString &dataDir, TableId *failedTable, const LoadProgress &progress)
{
    m_unread.clear();
    Result result;
    for (const TableId id : Schema::loadOrder()) {
        const QString path = tablePath(dataDir, id);
        if (!QFileInfo::exists(path))
            continue;
        if (result.ok) {
            result = table(id).LoadFromFile(path, progress);
            if (result.ok)
                continue;
            if (failedTable)
                *failedTable = id;
        }
        m_unread.insert(id);
    }
    return result;
}

Result Catalogue::save(const QString &dataDir, TableId *failedTable) const
{
    for (const TableId id : Schema::saveOrder()) {
        if (m_unread.contains(id))
            continue;
        const Result result = table(id).SaveToFile(tablePath(dataDir, id));
        if (!result) {
            if (failedTable)
                *failedTable = id;
            return result;
        }
    }
    return Result::success();
}
