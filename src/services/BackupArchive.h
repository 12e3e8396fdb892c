#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Zip archives of the data folder: what goes into one, how it is named and written, and
// how one is put back.
namespace BackupArchive {

// The folders of the data folder an archive holds, in the order they are added. Only the
// files lying directly in them are archived; subfolders are not entered.
QStringList archivedFolders();

// The daily archive's name: the date as yyyymmdd followed by ".zip" ("20081225.zip").
QString dailyName(const QDate &date);
// The name of an archive made before a restore: date and time, so that it never takes
// the daily archive's name ("20081225-143005.zip").
QString timedName(const QDateTime &time);

// The files an archive of the data folder holds, as entry names relative to the data
// folder with forward slashes ("databases/books.db"), in archive order: the regular,
// visible files directly in each archived folder, sorted by name within it.
QStringList entryNames(const DataDirectory &data);

// Called with the progress of a backup in percent.
using Progress = std::function<void(int percent)>;

struct Written
{
    Result result;
    int entries = 0;
    bool kept = false;            // false when the archive held nothing and was removed
    qint64 pictureBytesAdded = 0; // bytes written into the picture store
};

// Writes the archive of the data folder to archivePath (deflate, normal level),
// with the pictures of images/ and authors/ kept in the picture store beside the archive
// and listed in the archive's manifest (PictureStore); a picture kept by an earlier backup
// is not copied again. The tables and settings are entries of the archive. Creates the
// archive's folder when missing. The archive is written under a temporary
// name beside it and renamed once complete, so that a crash never leaves a damaged file
// under the archive's name; an archive already at archivePath is never replaced. An
// archive without entries is not kept. Reports 15 % once the folder exists, 30 % once
// the archive is open, 50, 65, 75 and 85 % after each folder, 95 % once it is closed and
// 100 % at the end; between the folders' steps it moves with the bytes copied.
Written write(const DataDirectory &data, const QString &archivePath, const Progress &progress = {});
// The same, with the tables and settings read from tablesFolder (a copy made by
// copyTables) instead of the data folder; the pictures still come from the data folder.
Written write(const DataDirectory &data, const QString &archivePath, const Progress &progress,
              const QString &tablesFolder);

// Copies the files of the archived folders that are not pictures (the tables and the
// settings) into folder (folder + "databases/books.db"), so that a backup written in the
// background holds them as they were when it began, whatever the window saves meanwhile.
// The copy takes a moment, since pictures make up nearly all of a catalogue's bytes.
Result copyTables(const DataDirectory &data, const QString &folder);

// Whether an entry name is one an archive of the data folder may hold: a file directly
// in one of the archived folders, with forward slashes, no "." or ".." part.
bool isCatalogueEntry(const QString &name);

// Reads the names of the catalogue files an archive restores, in archive order: its
// entries, and the pictures its manifest lists in place of the manifest; refuses an archive that
// cannot be read or is cut short, one that holds an entry outside the archived folders or
// with a name too long for a file, and one without entries.
Result checkEntries(const QString &archivePath, QStringList *names = nullptr);

// A restore in the order that leaves no trace of a refused archive: prepareRestore checks
// the entries, that the data folder's disk has room for them (from the sizes the archive
// gives) and unpacks every entry beside the data, each read to its end and compared with
// the size and CRC-32 the archive records; a damaged, hostile or too large archive is
// refused there and nothing is left behind. Then the caller keeps today's data in a
// backup, and finishRestore puts the unpacked catalogue in place of the files lying
// directly in the archived folders, as one set (CatalogueSwitch): killed at any moment,
// the next start finds it wholly the old or wholly the restored one. cancelRestore drops
// what prepareRestore unpacked.
// An archive that lists its pictures takes them from pictureStore (by default the store
// beside the archive), each checked against its hash; one missing or damaged refuses the
// restore before anything is replaced. An archive that holds its pictures as entries, as
// older archives do, restores from its entries alone.
Result prepareRestore(const DataDirectory &data, const QString &archivePath, const QString &pictureStore = {});
Result finishRestore(const DataDirectory &data);
void cancelRestore(const DataDirectory &data);

// prepareRestore and finishRestore in one, with no backup in between.
Result restore(const DataDirectory &data, const QString &archivePath, const QString &pictureStore = {});

} // namespace BackupArchive
