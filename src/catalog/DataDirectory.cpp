/*
 * Settles which folder holds an installation's data and clears leftovers of interrupted saves in
 * it. Paths get their closing '/' here because the header's getters append folder names directly;
 * locate() also makes them absolute, while at() keeps the text as given.
 */
#include "catalog/DataDirectory.h"

#include "core/SafeFileWriter.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(const QString &path)
{
    // A relative folder is fixed against the working folder now, so a later change of that folder
    // does not move the data.
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Only a root still ends with '/' after cleaning: "/data/" regains its slash, "/" must not
    // become "//".
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

} // namespace

DataDirectory DataDirectory::locate(const QString &executableDir, const QString &overrideDir)
{
    // portable stays false here even when portable.bin exists, as that file is not looked for.
    if (!overrideDir.isEmpty())
        return {withSlash(overrideDir), false};
    if (QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("portable.bin"))))
        return {withSlash(executableDir), true};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {withSlash(base + QStringLiteral("/Orvelcraft/Shelvana")), false};
}

QStringList DataDirectory::catalogueFolders()
{
    return {QStringLiteral("databases"), QStringLiteral("images"), QStringLiteral("authors"),
            QStringLiteral("settings")};
}

DataDirectory DataDirectory::at(const QString &folder)
{
    // Adding '/' to an empty text would turn the working folder into the file system's root.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return {folder, false};
    return {folder + u'/', false};
}

int DataDirectory::removeStaleTemporaryFiles(const QDateTime &now) const
{
    QStringList tableFiles;
    for (const TableId id : Schema::allTables()) {
        tableFiles.append(QLatin1String(Schema::table(id).fileName));
        // The new files of a save are written the same way.
        tableFiles.append(QLatin1String(Schema::table(id).fileName) + QLatin1String(".new"));
    }
    tableFiles.append(QStringLiteral("save-commit"));
    const QFileInfo settings(settingsPath());
    return SafeFileWriter::removeStaleTemporaryFiles(databasesPath(), tableFiles, now) +
           SafeFileWriter::removeStaleTemporaryFiles(settings.absolutePath(), {settings.fileName()}, now);
}
