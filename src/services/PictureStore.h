#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The pictures of the backups, each kept once. Covers and author pictures make up nearly
// all of a catalogue's bytes and rarely change, so a daily archive does not copy them:
// they go into the folder "pictures" beside the archives, one file per distinct content,
// named by the SHA-256 of its bytes ("pictures/3f/3f2a...9c"), and the archive holds a
// plain text entry "pictures.txt" that names, for every picture file of the data folder,
// the stored file that holds its bytes. A picture already stored by an earlier backup
// costs the archive one line. A stored file is written under a temporary name and renamed,
// and is never changed afterwards; a restore reads each one back through its hash.
namespace PictureStore {

// The folders of the data folder whose files go into the store instead of the archive.
QStringList storedFolders();
bool isStoredFolder(const QString &folder);

// The archive entry that lists the pictures.
QString manifestName();

// The store that belongs to the archives of a folder, and the one beside an archive.
QString storeOfFolder(const QString &backupFolder);
QString storeBeside(const QString &archivePath);

// One picture of an archive: its entry name in the data folder ("images/101-large.jpg"),
// the SHA-256 of its bytes (64 hex digits), its size, and when it was last changed (so the
// next backup can tell an unchanged file without reading it).
struct Picture
{
    QString name;
    QByteArray hash;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
};

// Where a picture of that hash lies in the store.
QString storedPath(const QString &store, const QByteArray &hash);

// The manifest's text, and reading it back; a text that is not a manifest, or a line that
// is damaged, gives false.
QByteArray manifestText(const QList<Picture> &pictures);
bool parseManifest(const QByteArray &text, QList<Picture> &pictures);

// Reads the manifest of an archive. false when the archive cannot be read or its manifest
// is damaged; an archive without a manifest gives true and no pictures (hasManifest false).
bool readManifest(const QString &archivePath, QList<Picture> &pictures, bool *hasManifest = nullptr);

struct Stored
{
    Result result;
    QList<Picture> pictures; // in entry order
    qint64 bytesAdded = 0;   // bytes of files written into the store
};

// Puts every file lying directly in one stored folder of the data folder ("images") into
// the store.
// A file whose name, size and time of change match a picture of `previous` whose stored
// file is there is taken as unchanged without being read; every other file is read on all
// processors, hashed, and copied into the store unless its content is there already.
// copied is told each file's bytes as it is done (from any thread).
Stored store(const DataDirectory &data, const QString &folder, const QString &store, const QList<Picture> &previous,
             const std::function<void(qint64 bytes)> &copied = {});

// The pictures of the newest archive of the folder that has a manifest, for store's
// quick check; none when there is no such archive.
QList<Picture> newestPictures(const QString &backupFolder);

// Checks that every picture's stored file is there with its size.
Result checkPresent(const QString &archivePath, const QString &store, const QList<Picture> &pictures);

// Copies every picture from the store into target (target + name), on all processors,
// each read to its end and compared with its hash and size; a missing or damaged stored
// file fails, naming it.
Result copyOut(const QString &archivePath, const QString &store, const QList<Picture> &pictures, const QString &target);

// Removes the stored files that no archive of the folder names. Nothing is removed while
// a backup is being written into the folder (a "*.zip.part" changed less than a minute
// before now) or when an archive's manifest cannot be read, since its pictures are then
// unknown. Returns how many files were removed.
int removeUnused(const QString &backupFolder, const QDateTime &now);

// Moves the store of one backup folder to another, merging with a store already there.
// A stored file that cannot be moved stays where it was. While archives are left in the
// first folder (one that could not be moved), the store is copied instead, since they
// still need it.
Result move(const QString &fromFolder, const QString &toFolder);

// The bytes of every file in the folder's store.
qint64 bytesUsed(const QString &backupFolder);

} // namespace PictureStore
