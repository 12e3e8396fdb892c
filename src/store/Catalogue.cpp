#include "store/Catalogue.h"

#include "core/FileChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies a damaged table file to the copy path, or to that path with "-2", "-3", ...
// when it is taken. A file that is gone by now needs no copy.
Result keepDamagedFile(const QString &path, const QString &copyPath)
{
    if (FileChecks::kindOf(path) == FileChecks::Kind::Missing)
        return Result::success();
    QString target = copyPath;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = copyPath + u'-' + QString::number(n);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target))
        return Result::failure(QStringLiteral("Cannot Create ") + target + QStringLiteral(": the damaged table file ") +
                               path + QStringLiteral(" is left as it is and not saved over."));
    return Result::success();
}

} // namespace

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

QString Catalogue::damagedFolder(const QString &dataDir)
{
    QString dir = dataDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("databases/damaged/");
}

QString Catalogue::damagedCopyPath(const QString &dataDir, TableId id, const QDateTime &when)
{
    return damagedFolder(dataDir) + QLatin1String(Schema::table(id).fileName) + u'.' +
           when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

Result Catalogue::load(const QString &dataDir, TableId *failedTable, const LoadProgress &progress)
{
    m_unread.clear();
    m_damaged.clear();
    Result result;
    QStringList warnings;
    for (const TableId id : Schema::loadOrder()) {
        const QString path = tablePath(dataDir, id);
        // A link to nothing counts as present: it is refused, never replaced.
        if (FileChecks::kindOf(path) == FileChecks::Kind::Missing)
            continue;
        if (result.ok) {
            result = table(id).LoadFromFile(path, progress);
            for (const QString &warning : std::as_const(result.warnings)) {
                warnings.append(warning + QStringLiteral(" The file will be kept in ") + damagedFolder(dataDir) +
                                QStringLiteral(" when the catalogue is next saved."));
            }
            if (!result.warnings.isEmpty())
                m_damaged.insert(id);
            if (result.ok)
                continue;
            if (failedTable)
                *failedTable = id;
        }
        m_unread.insert(id);
    }
    result.warnings = warnings;
    return result;
}

Result Catalogue::save(const QString &dataDir, TableId *failedTable, const QDateTime &now)
{
    for (const TableId id : Schema::saveOrder()) {
        if (m_unread.contains(id))
            continue;
        const QString path = tablePath(dataDir, id);
        Result result = Result::success();
        if (m_damaged.contains(id)) {
            result = keepDamagedFile(path, damagedCopyPath(dataDir, id, now));
            if (result)
                m_damaged.remove(id);
        }
        if (result)
            result = table(id).SaveToFile(path);
        if (!result) {
            if (failedTable)
                *failedTable = id;
            return result;
        }
    }
    return Result::success();
}
