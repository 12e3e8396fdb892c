#include "catalog/CatalogueSession.h"

#include "settings/SettingsPagesMigrationFlag.h"
#include "store/BlankRecordSweep.h"
#include "store/SchemaUpgrade.h"

#include <QDir>

CatalogueSession::CatalogueSession(const DataDirectory &dataDirectory) : m_dataDirectory(dataDirectory) {}

void CatalogueSession::createFolders() const
{
    QDir().mkpath(m_dataDirectory.path.isEmpty() ? QStringLiteral(".") : m_dataDirectory.path);
    for (const QString &folder :
         {m_dataDirectory.imagesPath(), m_dataDirectory.authorsPath(), m_dataDirectory.databasesPath(),
          m_dataDirectory.settingsFolderPath(), m_dataDirectory.amazonPath()})
        QDir().mkdir(folder);
}

void CatalogueSession::removeStaleTemporaryFiles() const
{
    m_dataDirectory.removeStaleTemporaryFiles(m_clock());
}

Result CatalogueSession::loadTables()
{
    const Result result = m_catalogue.load(m_dataDirectory.path);
    if (!result)
        return result;
    UpgradeSchema(m_catalogue);
    SweepBlankRecords(m_catalogue);
    m_loaded = true;
    return result;
}

void CatalogueSession::migratePages()
{
    const SettingsPagesMigrationFlag flag(settingsFile());
    if (RunPagesMigration(m_catalogue.Database_Books, flag))
        m_pagesMigrationToRecord = true;
}

void CatalogueSession::ensureReadingLocations(const QString &readingSetting, const QString &readSetting)
{
    m_reading = EnsureReadingLocation(m_catalogue, readingSetting, QStringLiteral("Reading"));
    m_read = EnsureReadingLocation(m_catalogue, readSetting, QStringLiteral("Shelf"));
}

Result CatalogueSession::save()
{
    Result result = m_catalogue.save(m_dataDirectory.path, nullptr, m_clock());
    if (result && m_pagesMigrationToRecord) {
        SettingsPagesMigrationFlag flag(settingsFile());
        result = flag.setPagesMigrated();
        m_pagesMigrationToRecord = !result.ok;
    }
    return result;
}
