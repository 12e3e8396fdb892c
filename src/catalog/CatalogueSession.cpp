/*
 * Carries the tables from the data folder into memory and back. Loading has two halves: a static
 * one fills a separate Catalogue without touching the session, and adoptTables() moves that into
 * m_catalogue. migratePages() and ensureReadingLocations() work on m_catalogue, so they belong
 * after adoption, which would otherwise replace what they worked on. m_pagesMigrationToRecord
 * carries a flag still to be written from migratePages() to save().
 */
#include "catalog/CatalogueSession.h"

#include "catalog/CatalogueSwitch.h"
#include "settings/SettingsPagesMigrationFlag.h"
#include "store/BlankRecordSweep.h"
#include "store/Journal.h"
#include "store/SchemaUpgrade.h"

#include <QDir>

CatalogueSession::CatalogueSession(const DataDirectory &dataDirectory) : m_dataDirectory(dataDirectory) {}

void CatalogueSession::createFolders() const
{
    QDir().mkpath(m_dataDirectory.path.isEmpty() ? QStringLiteral(".") : m_dataDirectory.path);
    // mkdir() makes one level only, so the data folder above must exist first.
    for (const QString &folder :
         {m_dataDirectory.imagesPath(), m_dataDirectory.authorsPath(), m_dataDirectory.databasesPath(),
          m_dataDirectory.settingsFolderPath(), m_dataDirectory.amazonPath()})
        QDir().mkdir(folder);
}

Result CatalogueSession::finishInterruptedRestore() const
{
    return CatalogueSwitch::finishInterrupted(m_dataDirectory);
}

void CatalogueSession::removeStaleTemporaryFiles() const
{
    m_dataDirectory.removeStaleTemporaryFiles(m_clock());
}

Result CatalogueSession::loadTables()
{
    return adoptTables(loadTablesApart(m_dataDirectory));
}

CatalogueSession::LoadedTables CatalogueSession::loadTablesApart(const DataDirectory &dataDirectory,
                                                                 const LoadProgress &progress)
{
    LoadedTables loaded{std::make_unique<Catalogue>(), Result::success()};
    loaded.result = loaded.catalogue->load(dataDirectory.path, nullptr, progress);
    if (loaded.result) {
        // Replay comes first so that the upgrade and the sweep also cover the records it brings
        // back.
        loaded.recoveredChanges = Journal::replay(*loaded.catalogue, dataDirectory.path).changes;
        UpgradeSchema(*loaded.catalogue);
        SweepBlankRecords(*loaded.catalogue);
    }
    return loaded;
}

Result CatalogueSession::adoptTables(LoadedTables loaded)
{
    // Moving into the member keeps references handed out by catalogue() valid. A failed load
    // replaces the contents too; m_loaded then stays false.
    if (loaded.catalogue)
        m_catalogue = std::move(*loaded.catalogue);
    m_loaded = loaded.result.ok;
    m_recovered = loaded.recoveredChanges;
    return loaded.result;
}

void CatalogueSession::migratePages()
{
    SettingsPagesMigrationFlag flag(settingsFile());
    switch (RunPagesMigration(m_catalogue.Database_Books, flag)) {
    case PagesMigration::AlreadyDone:
        break;
    case PagesMigration::NothingChanged:
        // Nothing waits for the books to be saved, so the settings file is written now,
        // before the day's backup (on a new installation the only file it can hold). A
        // flag that cannot be written now is tried again by the next save.
        m_pagesMigrationToRecord = !flag.setPagesMigrated().ok;
        break;
    case PagesMigration::PagesChanged:
        m_pagesMigrationToRecord = true;
        break;
    }
}

void CatalogueSession::ensureReadingLocations(const QString &readingSetting, const QString &readSetting)
{
    m_reading = EnsureReadingLocation(m_catalogue, readingSetting, QStringLiteral("Reading"));
    m_read = EnsureReadingLocation(m_catalogue, readSetting, QStringLiteral("Shelf"));
}

Result CatalogueSession::save()
{
    Result result = m_catalogue.save(m_dataDirectory.path, nullptr, m_clock());
    // The flag follows the tables: written before a save that failed, it would make the next run
    // skip books whose page counts were never stored. If only the flag fails, save() reports
    // failure although the tables were written, and the next save tries again.
    if (result && m_pagesMigrationToRecord) {
        SettingsPagesMigrationFlag flag(settingsFile());
        result = flag.setPagesMigrated();
        m_pagesMigrationToRecord = !result.ok;
    }
    return result;
}
