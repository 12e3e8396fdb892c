#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the data of one installation lives, and every folder in it. Code that needs a
// file of the data folder is handed this value and asks it for the folder.
struct DataDirectory
{
    bool operator==(const DataDirectory &) const = default;

    QString path;          // ends with '/', or is empty for the working folder
    bool portable = false; // "portable.bin" beside the executable

    // A folder given on the command line wins; else "portable.bin" beside the
    // executable makes the executable's folder the data folder; else the per-user
    // data folder followed by "Orvelcraft/Shelvana/".
    static DataDirectory locate(const QString &executableDir, const QString &overrideDir = QString());
    // The data folder handed over as text: '/' is added unless the text is empty or
    // already ends with one.
    static DataDirectory at(const QString &folder);

    // The folders whose files make up the catalogue, in this order: what a backup holds
    // and what a restore replaces, as one set. Only the files directly in them count.
    static QStringList catalogueFolders();

    QString databasesPath() const { return path + QStringLiteral("databases/"); }
    QString settingsFolderPath() const { return path + QStringLiteral("settings/"); }
    QString settingsPath() const { return settingsFolderPath() + QStringLiteral("settings.ini"); }
    QString imagesPath() const { return path + QStringLiteral("images/"); }
    QString authorsPath() const { return path + QStringLiteral("authors/"); }
    QString amazonPath() const { return path + QStringLiteral("amazon/"); }
    QString backupsPath() const { return path + QStringLiteral("backups/"); }

    // Removes the temporary files that saves killed part-way left behind: those of the
    // table files in databases/ and of the settings file in settings/, when they have
    // not changed for a while before now. Returns how many were removed.
    int removeStaleTemporaryFiles(const QDateTime &now) const;
};
