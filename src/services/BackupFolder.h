#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class SettingsFile;

// Where the backup archives go, and what the backup manager shows of that folder.
namespace BackupFolder {

// The folder's two settings, section "Backups".
struct Setting
{
    QString directory;       // "Directory", as stored
    bool ignoreDrive = true; // "Ignore Drive"
};

// Read with their defaults: the data folder followed by "backups", and true.
Setting read(const SettingsFile &settings, const DataDirectory &data);
Result write(SettingsFile &settings, const Setting &setting);

// The drive rule: when ignoreDrive is true and both the folder and the program's folder
// start with a drive letter ("E:"), the folder's drive becomes the program's. Any other
// path is used as stored.
QString applyDriveRule(const QString &folder, bool ignoreDrive, const QString &programFolder);

// A file in the folder, whether or not the folder's text ends with '/'.
QString filePath(const QString &folder, const QString &name);

// The archive names of the folder: its "*.zip" files, sorted by name so that the oldest
// daily archive comes first.
QStringList archives(const QString &folder);

// The sizes of all files directly in the folder added up (archives or not), and of the
// pictures the archives keep in the store beside them.
qint64 bytesUsed(const QString &folder);
// Bytes as whole megabytes (1024 x 1024), a half rounded to the even neighbour.
qint64 megabytes(qint64 bytes);

// Whether the daily backup runs at start: backups are asked for and the folder holds no
// archive of today's name.
bool dailyBackupDue(bool createBackups, const QString &folder, const QDate &today);

// Removes the part-written archives ("NAME.zip.part") that a backup killed part-way left in
// the folder, once they have not changed for a while before now (a backup in progress
// keeps writing to its file), and the copies of the tables ("NAME.zip.tables") such a
// backup was written from. Returns how many were removed.
int removeStalePartFiles(const QString &folder, const QDateTime &now);

} // namespace BackupFolder
