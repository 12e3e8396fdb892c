#pragma once

#include "catalog/CatalogueChanges.h"
#include "catalog/DataDirectory.h"
#include "core/Result.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"
#include "store/ReadingLocations.h"

#include <QDateTime>

#include <functional>
#include <memory>

// The catalogue of one run and the data folder it lives in: the data steps of the
// start-up sequence, and saving.
class CatalogueSession
{
public:
    explicit CatalogueSession(const DataDirectory &dataDirectory);

    // The time that names the copies of damaged table files and tells stale temporary
    // files; the system clock unless a test sets another.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    Catalogue &catalogue() { return m_catalogue; }
    const Catalogue &catalogue() const { return m_catalogue; }
    // Where commands announce what they changed and views hear of it.
    CatalogueChanges &changes() { return m_changes; }
    const DataDirectory &dataDirectory() const { return m_dataDirectory; }
    SettingsFile settingsFile() const { return SettingsFile(m_dataDirectory.settingsPath()); }

    // Creates the data folder and its images, authors, databases, settings and amazon
    // folders where missing; failures show up later as failing files.
    void createFolders() const;
    // Finishes or undoes a restore of an archive that was interrupted, before anything of
    // the catalogue is read (CatalogueSwitch::finishInterrupted); the program must hold the
    // data folder's lock. A failure means the catalogue must not be opened.
    Result finishInterruptedRestore() const;
    // Removes temporary files that saves killed part-way left in the databases and
    // settings folders.
    void removeStaleTemporaryFiles() const;
    // Completes or undoes a save that a kill interrupted (Catalogue::finishInterruptedSave);
    // for a program that writes, holding the catalogue lock, before it loads.
    void finishInterruptedSave() const { Catalogue::finishInterruptedSave(m_dataDirectory.path); }
    // Loads every table that has a file, makes again the changes a journal holds of a run
    // that did not end (recoveredChanges()), then brings old layouts up to date and
    // sweeps blank records. A table that cannot be read stops here with its message;
    // damaged tables that could be read are named in the result's warnings.
    Result loadTables();

    // The tables of a data folder as loadTables() leaves them, made apart from any
    // session, so that a window can load on another thread and go on answering. progress
    // is called on the loading threads (Catalogue::load).
    struct LoadedTables
    {
        std::unique_ptr<Catalogue> catalogue;
        Result result;
        int recoveredChanges = 0;
    };
    static LoadedTables loadTablesApart(const DataDirectory &dataDirectory, const LoadProgress &progress = {});
    // Takes tables loaded apart as the session's own, on the session's thread, and returns
    // the load's outcome as loadTables() would.
    Result adoptTables(LoadedTables loaded);
    // Whether a save would write anything.
    bool hasUnsavedChanges() const { return m_catalogue.hasUnsavedChanges(m_dataDirectory.path); }
    // Removes thousands commas from page counts once per data folder. That it has run
    // is recorded in the settings at once when no page count changed, and otherwise by
    // the first save that writes the books table.
    void migratePages();
    // Makes sure the started- and finished-reading locations exist, as named by the
    // settings "Reading Location" and "Read Location".
    void ensureReadingLocations(const QString &readingSetting, const QString &readSetting);
    const ReadingLocationChoice &readingChoice() const { return m_reading; }
    const ReadingLocationChoice &readChoice() const { return m_read; }

    // Writes every table. A table that could not be read is never written over; the
    // file of a table that was read damaged is kept in databases/damaged/ first.
    // Then records a pages migration that waited for this save.
    Result save();

    bool loaded() const { return m_loaded; }
    // How many journalled changes the load made again: changes a run that ended
    // unexpectedly made after its last save. A program that writes saves them at once.
    int recoveredChanges() const { return m_recovered; }

private:
    DataDirectory m_dataDirectory;
    Catalogue m_catalogue;
    CatalogueChanges m_changes;
    ReadingLocationChoice m_reading;
    ReadingLocationChoice m_read;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    bool m_loaded = false;
    int m_recovered = 0;
    bool m_pagesMigrationToRecord = false;
};
