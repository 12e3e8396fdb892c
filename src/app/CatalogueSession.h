#pragma once

#include "Catalogue.h"
#include "DataDirectory.h"
#include "ReadingLocations.h"
#include "Result.h"
#include "SettingsFile.h"

// The catalogue of one run and the data folder it lives in: the data steps of the
// start-up sequence, and saving.
class CatalogueSession
{
public:
    explicit CatalogueSession(const DataDirectory &dataDirectory);

    Catalogue &catalogue() { return m_catalogue; }
    const Catalogue &catalogue() const { return m_catalogue; }
    const DataDirectory &dataDirectory() const { return m_dataDirectory; }
    SettingsFile settingsFile() const { return SettingsFile(m_dataDirectory.settingsPath()); }

    // Creates the data folder and its images, authors, databases, settings and amazon
    // folders where missing; failures show up later as failing files.
    void createFolders() const;
    // Loads every table that has a file, then brings old layouts up to date and
    // sweeps blank records. A table that cannot be read stops here with its message.
    Result loadTables();
    // Removes thousands commas from page counts once per data folder.
    Result migratePages();
    // Makes sure the started- and finished-reading locations exist, as named by the
    // settings "Reading Location" and "Read Location".
    void ensureReadingLocations(const QString &readingSetting, const QString &readSetting);
    const ReadingLocationChoice &readingChoice() const { return m_reading; }
    const ReadingLocationChoice &readChoice() const { return m_read; }

    // Writes every table. A table that could not be read is never written over.
    Result save() const;

    bool loaded() const { return m_loaded; }

private:
    DataDirectory m_dataDirectory;
    Catalogue m_catalogue;
    ReadingLocationChoice m_reading;
    ReadingLocationChoice m_read;
    bool m_loaded = false;
};
