/*
 * Keeps the backup folder's two settings and works out what that folder holds, with no state of
 * its own: the functions look at the settings or the disk afresh on each call. A caller reads the
 * setting, passes it through applyDriveRule, and hands the resulting folder to the other
 * functions, since read gives the path as stored. Archives, part files and table copies are told
 * apart by the ends of their names alone.
 */
#include "services/BackupFolder.h"

#include "core/SafeFileWriter.h"
#include "services/BackupArchive.h"
#include "services/PictureStore.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace BackupFolder {

namespace {

const QString kSection = QStringLiteral("Backups");

bool startsWithDrive(const QString &path)
{
    // Restricted to ASCII, because isLetter also accepts letters of other scripts, which name no
    // drive.
    return path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':';
}

} // namespace

Setting read(const SettingsFile &settings, const DataDirectory &data)
{
    Setting setting;
    setting.directory =
        settings.readString(kSection, QStringLiteral("Directory"), data.path + QStringLiteral("backups"));
    setting.ignoreDrive = settings.readBool(kSection, QStringLiteral("Ignore Drive"), true);
    return setting;
}

Result write(SettingsFile &settings, const Setting &setting)
{
    const Result written = settings.writeString(kSection, QStringLiteral("Directory"), setting.directory);
    // A failure here leaves the drive option unwritten, and the first error is the one reported.
    if (!written)
        return written;
    return settings.writeBool(kSection, QStringLiteral("Ignore Drive"), setting.ignoreDrive);
}

QString applyDriveRule(const QString &folder, bool ignoreDrive, const QString &programFolder)
{
    if (!ignoreDrive || !startsWithDrive(folder) || !startsWithDrive(programFolder))
        return folder;
    // "E:/backups" with a program in "F:/Tools" becomes "F:/backups"; just the first two
    // characters change.
    return programFolder.left(2) + folder.mid(2);
}

QString filePath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QStringList archives(const QString &folder)
{
    // QDir takes an empty path for the current directory, whose zip files would otherwise be
    // listed as backups.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
}

qint64 bytesUsed(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    qint64 total = 0;
    // Subfolders are not entered here, so the picture store below the folder is added separately.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files)
        total += file.size();
    return total + PictureStore::bytesUsed(folder);
}

// 2621440 bytes are 2.5 MB and give 2, while 3670016 bytes are 3.5 MB and give 4.
qint64 megabytes(qint64 bytes)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<qint64>(std::nearbyint(static_cast<double>(bytes) / (1024.0 * 1024.0)));
}

bool dailyBackupDue(bool createBackups, const QString &folder, const QDate &today)
{
    return createBackups && !QFileInfo::exists(filePath(folder, BackupArchive::dailyName(today)));
}

int removeStalePartFiles(const QString &folder, const QDateTime &now)
{
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    // Regular files only: a link of that name is not ours to remove.
    const QFileInfoList parts =
        QDir(folder).entryInfoList({QStringLiteral("*.zip.part")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &part : parts) {
        // secsTo is negative for a file dated after now, so such a file stays.
        if (part.lastModified().secsTo(now) >= SafeFileWriter::kStaleSeconds && QFile::remove(part.absoluteFilePath()))
            ++removed;
    }
    // The copies of the tables a backup in the background was written from.
    const QFileInfoList copies =
        QDir(folder).entryInfoList({QStringLiteral("*.zip.tables")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &copy : copies) {
        if (copy.lastModified().secsTo(now) >= SafeFileWriter::kStaleSeconds &&
            QDir(copy.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace BackupFolder
