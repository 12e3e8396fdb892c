/*
 * Keeps backed-up pictures once per content, in files named by their SHA-256 hash, and ties them
 * to archives through a text manifest. A backup calls store, which fills in the hashes and copies
 * what is new, and manifestText turns the result into the archive's entry. A restore goes the
 * other way: readManifest, checkPresent, then copyOut. Stored files are shared between archives,
 * so removeUnused and move consult the zip files in the folder before a picture is deleted. store
 * and copyOut work on several threads and report the first failure.
 */
#include "services/PictureStore.h"

#include "core/FileChecks.h"
#include "core/Parallel.h"
#include "core/SafeFileWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QUrl>
#include <quazip.h>
#include <quazipfile.h>

#include <atomic>
#include <optional>

namespace PictureStore {

namespace {

// parseManifest compares this line byte for byte, so a changed text would make existing manifests
// unreadable.
const QByteArray kManifestHeader = QByteArrayLiteral("Shelvana pictures 1");
// SHA-256 gives 32 bytes, written as two hexadecimal digits each.
constexpr qsizetype kHashDigits = 64;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Accepts lower case only, the form toHex writes. A text that passes holds no slash or dot, so
// storedPath can turn it into a file name as it is.
bool isHash(const QByteArray &text)
{
    if (text.size() != kHashDigits)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Reads a file to its end, hashing its bytes and, when `to` is given, writing them there.
// Gives the hash and the count of bytes read, or nothing when a read or write failed.
std::optional<std::pair<QByteArray, qint64>> hashFile(const QString &path, QIODevice *to = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // One buffer of 256 KiB serves the whole file, so memory use does not grow with the picture.
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    qint64 total = 0;
    while (true) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), got));
        // A short write counts as a failure, so a full disk cannot yield a hash for a file that
        // was not wholly written.
        if (to && to->write(buffer.constData(), got) != got)
            return std::nullopt;
        total += got;
    }
    return std::pair{hash.result().toHex(), total};
}

QString missingMessage(const QString &archivePath, const QString &store, const QString &name)
{
    return QCoreApplication::translate("PictureStore",
                                       "The backup file %1 needs the picture %2 from %3, which is missing or "
                                       "damaged. Nothing was changed.")
        .arg(native(archivePath), name, native(store));
}

} // namespace

QStringList storedFolders()
{
    return {QStringLiteral("images"), QStringLiteral("authors")};
}

bool isStoredFolder(const QString &folder)
{
    return storedFolders().contains(folder);
}

QString manifestName()
{
    return QStringLiteral("pictures.txt");
}

QString storeOfFolder(const QString &backupFolder)
{
    return withSlash(backupFolder) + QStringLiteral("pictures/");
}

QString storeBeside(const QString &archivePath)
{
    return storeOfFolder(QFileInfo(archivePath).absolutePath());
}

// The first two digits name a subfolder, so a hash starting "ab12" lies in "ab/ab12...". This
// spreads the pictures over at most 256 folders.
QString storedPath(const QString &store, const QByteArray &hash)
{
    return withSlash(store) + QString::fromLatin1(hash.left(2)) + u'/' + QString::fromLatin1(hash);
}

QByteArray manifestText(const QList<Picture> &pictures)
{
    // One line per picture: hash, size, time of change, and the entry name percent-encoded
    // so that no name can break a line.
    QByteArray text = kManifestHeader + '\n';
    for (const Picture &picture : pictures) {
        // "images/my cat.jpg" is written as "images/my%20cat.jpg". With its spaces encoded, a name
        // cannot add a fifth part to the line; the slash is left readable.
        text += picture.hash + ' ' + QByteArray::number(picture.size) + ' ' + QByteArray::number(picture.modified) +
                ' ' + QUrl::toPercentEncoding(picture.name, "/") + '\n';
    }
    return text;
}

bool parseManifest(const QByteArray &text, QList<Picture> &pictures)
{
    pictures.clear();
    // Each line ends with a newline, so a text without one at its end was cut short.
    if (!text.endsWith('\n'))
        return false;
    // The last newline is dropped first, since split would otherwise give an empty line at the end
    // that fails as a picture. A text of the header alone is valid and lists no pictures.
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.isEmpty() || lines.first() != kManifestHeader)
        return false;
    pictures.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines[i].split(' ');
        if (parts.size() != 4 || !isHash(parts[0]))
            return false;
        Picture picture;
        bool sizeOk = false;
        bool timeOk = false;
        picture.hash = parts[0];
        picture.size = parts[1].toLongLong(&sizeOk);
        picture.modified = parts[2].toLongLong(&timeOk);
        picture.name = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[3]));
        // A false return can leave the pictures parsed so far in the list, so callers must not use
        // it then.
        if (!sizeOk || !timeOk || picture.size < 0 || picture.name.isEmpty())
            return false;
        pictures.append(picture);
    }
    return true;
}

// Tells three cases apart: false for an archive or manifest that cannot be read, true with
// hasManifest false for an archive that has none, and true with hasManifest true once the list is
// parsed. Callers that pass no hasManifest see an archive without a manifest as an empty list.
bool readManifest(const QString &archivePath, QList<Picture> &pictures, bool *hasManifest)
{
    pictures.clear();
    if (hasManifest)
        *hasManifest = false;
    QuaZip zip(archivePath);
    if (!FileChecks::isRegularFile(archivePath) || !zip.open(QuaZip::mdUnzip))
        return false;
    // A name that is not found is no zip error, so UNZ_OK here means the archive is readable and
    // simply has no manifest.
    if (!zip.setCurrentFile(manifestName()))
        return zip.getZipError() == UNZ_OK;
    if (hasManifest)
        *hasManifest = true;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = entry.readAll();
    entry.close();
    // Asked after close, because the CRC of an entry is checked when it is closed; damaged text is
    // refused before it is parsed.
    if (entry.getZipError() != UNZ_OK)
        return false;
    return parseManifest(text, pictures);
}

QList<Picture> newestPictures(const QString &backupFolder)
{
    QStringList archives = QDir(backupFolder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    // Walks from the last name to the first, which for names starting with the date is newest
    // first. Archives that are unreadable or have no manifest are passed over.
    for (qsizetype i = archives.size() - 1; i >= 0; --i) {
        QList<Picture> pictures;
        bool hasManifest = false;
        if (readManifest(withSlash(backupFolder) + archives[i], pictures, &hasManifest) && hasManifest)
            return pictures;
    }
    return {};
}

// Lists the folder's pictures first, then settles each one's hash in parallel: taken over from the
// previous backup when size and time agree, otherwise computed from the file. On failure the
// returned list may hold pictures without a hash, so result must be checked before a manifest is
// made from it.
Stored store(const DataDirectory &data, const QString &folder, const QString &store, const QList<Picture> &previous,
             const std::function<void(qint64 bytes)> &copied)
{
    Stored stored;
    // Finds a picture's earlier record by name without searching the list for each file. The
    // threads only read it.
    QHash<QString, qsizetype> previousByName;
    for (qsizetype i = 0; i < previous.size(); ++i)
        previousByName.insert(previous[i].name, i);

    const QString path = data.path + folder + u'/';
    for (const QString &file : FileChecks::regularFilesIn(path)) {
        const QFileInfo info(path + file);
        // The time is noted before the content is read, so a picture altered later carries a
        // different time at the next backup and is read again.
        stored.pictures.append({folder + u'/' + file, {}, info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    // Returns before mkpath, so a folder without pictures creates no store.
    if (stored.pictures.isEmpty())
        return stored;
    if (!QDir().mkpath(store)) {
        stored.result = Result::failure(
            QCoreApplication::translate("PictureStore", "Unable to create the folder %1.").arg(native(store)));
        return stored;
    }

    std::vector<int> items(size_t(stored.pictures.size()));
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = int(i);
    std::atomic<qint64> added{0};
    QMutex failureLock;
    QString failure;
    QSet<QByteArray> writing;
    // Each thread changes its own pictures only, through the list's one buffer.
    Picture *const pictures = stored.pictures.data();
    // The lambda works on locals by reference, and added and failure are read right after it, so
    // this relies on RunInParallel returning only when all the work is done.
    RunInParallel(items, [&](int index) {
        Picture &picture = pictures[index];
        const auto fail = [&](const QString &message) {
            const QMutexLocker locker(&failureLock);
            if (failure.isEmpty())
                failure = message;
        };
        {
            // After one failure the pictures not yet begun are skipped, while those in progress
            // run to their end.
            const QMutexLocker locker(&failureLock);
            if (!failure.isEmpty())
                return;
        }
        const QString source = data.path + picture.name;
        // Unchanged since the last backup, and its stored file still there: not read.
        if (const auto it = previousByName.constFind(picture.name); it != previousByName.cend()) {
            const Picture &before = previous[*it];
            if (before.size == picture.size && before.modified == picture.modified &&
                QFileInfo(storedPath(store, before.hash)).size() == picture.size) {
                picture.hash = before.hash;
                // Reported although nothing was copied, so that progress still adds up to the size
                // of the whole folder.
                if (copied)
                    copied(picture.size);
                return;
            }
        }
        // The stored file's name is the hash, so the picture is read once before its target is
        // known. Content already in the store costs this one read and no write.
        const auto hashed = hashFile(source);
        if (!hashed) {
            fail(QCoreApplication::translate("BackupArchive", "Unable to read %1.").arg(native(source)));
            return;
        }
        picture.hash = hashed->first;
        // The count of bytes read replaces the listed size, so that size and hash describe the
        // same content.
        picture.size = hashed->second;
        const QString target = storedPath(store, picture.hash);
        // The same content under two names is copied by one thread only.
        bool first = false;
        {
            const QMutexLocker locker(&failureLock);
            // A second thread with the same hash does not wait for the first. Should the first
            // one's copy fail, the whole backup reports failure, so no manifest needs to rely on
            // the missing file.
            if (!writing.contains(picture.hash)) {
                writing.insert(picture.hash);
                first = true;
            }
        }
        // A missing file also has size 0, so an empty picture would pass for stored without the
        // exists test. A stored file of the wrong size is written again.
        if (first && (QFileInfo(target).size() != picture.size || !QFileInfo::exists(target))) {
            const QString shard = QFileInfo(target).absolutePath();
            QSaveFile file(target);
            // QSaveFile writes a temporary file beside the target and renames it in commit. With
            // the fallback off, open fails where that is impossible instead of writing straight
            // into the target, so a broken copy never gets a hash as its name.
            file.setDirectWriteFallback(false);
            const auto copy =
                QDir().mkpath(shard) && file.open(QIODevice::WriteOnly) ? hashFile(source, &file) : std::nullopt;
            if (!copy) {
                file.cancelWriting();
                fail(QCoreApplication::translate("PictureStore", "Unable to copy %1 into %2.")
                         .arg(native(source), native(store)));
                return;
            }
            // The bytes copied must be the ones hashed: a picture changed meanwhile is not
            // stored under another content's name.
            if (copy->first != picture.hash) {
                file.cancelWriting();
                fail(QCoreApplication::translate("BackupArchive", "Unable to read %1: %2")
                         .arg(native(source),
                              QCoreApplication::translate("BackupArchive", "the file changed while it was backed up")));
                return;
            }
            if (!file.commit()) {
                fail(QCoreApplication::translate("PictureStore", "Unable to copy %1 into %2.")
                         .arg(native(source), native(store)));
                return;
            }
            // Counts new content alone: two equal pictures of 3 MB add 3 MB here, but report 6 MB
            // through copied.
            added += picture.size;
        }
        if (copied)
            copied(picture.size);
    });
    stored.bytesAdded = added;
    if (!failure.isEmpty())
        stored.result = Result::failure(failure);
    return stored;
}

// A quick test by presence and size, without reading any content. A damaged file of the right size
// passes here and is found by copyOut, which compares the hash.
Result checkPresent(const QString &archivePath, const QString &store, const QList<Picture> &pictures)
{
    for (const Picture &picture : pictures) {
        const QFileInfo info(storedPath(store, picture.hash));
        if (!info.isFile() || info.size() != picture.size)
            return Result::failure(missingMessage(archivePath, store, picture.name));
    }
    return Result::success();
}

// The target is joined directly to names such as "images/a.jpg", so it must end with a slash and
// already hold those subfolders, which are not created here. After a failure, files written up to
// then remain in the target.
Result copyOut(const QString &archivePath, const QString &store, const QList<Picture> &pictures, const QString &target)
{
    std::vector<int> items(size_t(pictures.size()));
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = int(i);
    QMutex failureLock;
    QString failure;
    RunInParallel(items, [&](int index) {
        const Picture &picture = pictures[index];
        {
            const QMutexLocker locker(&failureLock);
            if (!failure.isEmpty())
                return;
        }
        QFile out(target + picture.name);
        const auto copy =
            out.open(QIODevice::WriteOnly) ? hashFile(storedPath(store, picture.hash), &out) : std::nullopt;
        QString problem;
        // The hash is computed from the bytes as they are copied, so checking needs no second
        // read. flush comes before setFileTime because bytes still in the buffer would be written
        // later and change the time again, and because a full disk may show only there.
        if (!copy || copy->first != picture.hash || copy->second != picture.size)
            problem = missingMessage(archivePath, store, picture.name);
        else if (!out.flush())
            problem = QCoreApplication::translate("PictureStore", "Unable to write %1: %2. Nothing was changed.")
                          .arg(native(out.fileName()), out.errorString());
        else // its time of change as backed up, so that the next backup sees it unchanged
            out.setFileTime(QDateTime::fromMSecsSinceEpoch(picture.modified), QFileDevice::FileModificationTime);
        if (!problem.isEmpty()) {
            const QMutexLocker locker(&failureLock);
            if (failure.isEmpty())
                failure = problem;
        }
    });
    return failure.isEmpty() ? Result::success() : Result::failure(failure);
}

// Collects the hashes named by the archives in the folder, then deletes the stored files outside
// that set. Every doubt ends in 0 before the first deletion, as a picture deleted wrongly would
// make an archive impossible to restore.
int removeUnused(const QString &backupFolder, const QDateTime &now)
{
    const QString store = storeOfFolder(backupFolder);
    if (backupFolder.isEmpty() || !QFileInfo(store).isDir())
        return 0;
    const QDir folder(backupFolder);
    const QFileInfoList parts = folder.entryInfoList({QStringLiteral("*.zip.part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &part : parts) {
        // Pictures are stored before their archive has its final name, so they would look unused
        // here. An older part file belongs to a backup that was killed and holds nothing up.
        if (part.lastModified().secsTo(now) < SafeFileWriter::kStaleSeconds)
            return 0; // a backup is being written and may name any stored file
    }
    QSet<QByteArray> named;
    for (const QString &archive : folder.entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name)) {
        QList<Picture> pictures;
        // An unreadable archive may need any of the pictures, so nothing is removed while it lies
        // in the folder.
        if (!readManifest(folder.filePath(archive), pictures))
            return 0;
        for (const Picture &picture : std::as_const(pictures))
            named.insert(picture.hash);
    }
    int removed = 0;
    QDirIterator it(store, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        // Characters outside Latin-1 become question marks, which isHash refuses, so a foreign
        // name cannot turn into a valid hash.
        const QByteArray name = file.fileName().toLatin1();
        // Only finished stored files; the temporary file of one being written is not ours.
        if (isHash(name) && !named.contains(name) && QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

// Brings the store to the new folder, trying the cheapest way first: one rename of the whole
// store, then file by file. It has to run after the archives were moved, since those still in
// fromFolder decide whether the originals are kept.
Result move(const QString &fromFolder, const QString &toFolder)
{
    const QString from = storeOfFolder(fromFolder);
    const QString to = storeOfFolder(toFolder);
    // Without the comparison, a store moved onto itself would find each file already at its target
    // and delete it as a duplicate.
    if (!QFileInfo(from).isDir() || QDir::cleanPath(from) == QDir::cleanPath(to))
        return Result::success();
    // Archives that stayed behind still need their pictures: those are copied, not moved.
    const bool keep = !QDir(fromFolder).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty();
    // The whole folder in one rename when nothing is there yet and the disk is the same.
    if (!keep && !QFileInfo::exists(to) && QDir().rename(from, to))
        return Result::success();
    QStringList left;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        // The path below the store is kept, so "ab/ab12..." lands where storedPath looks for it.
        const QString relative = QDir(from).relativeFilePath(file.absoluteFilePath());
        const QString target = to + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Names are hashes, so an equal name and size is taken as equal content. The exists test
        // matters for empty files, as a missing target has size 0 too.
        if (QFileInfo(target).size() == file.size() && QFileInfo::exists(target)) {
            if (!keep)
                QFile::remove(file.absoluteFilePath()); // the same content is there already
            continue;
        }
        if (keep) {
            if (!QFile::copy(file.absoluteFilePath(), target))
                left.append(relative);
            // The original stays for the archives left behind, whether or not the copy succeeded.
            continue;
        }
        // Another file system cannot take a rename: copy, then remove the original.
        if (QFile::rename(file.absoluteFilePath(), target))
            continue;
        // Like rename, copy does not overwrite, so a target of another size ends up in left and
        // its original stays.
        if (QFile::copy(file.absoluteFilePath(), target))
            QFile::remove(file.absoluteFilePath());
        else
            left.append(relative);
    }
    if (keep)
        return left.isEmpty() ? Result::success()
                              : Result::failure(QCoreApplication::translate("PictureStore",
                                                                            "Unable to copy %n pictures of %1 to %2.",
                                                                            nullptr, int(left.size()))
                                                    .arg(native(from), native(to)));
    if (left.isEmpty()) {
        // Clears away the emptied subfolders; reached only when no picture was left behind.
        QDir(from).removeRecursively();
        return Result::success();
    }
    // Pictures already moved stay in the new store and the rest remain in the old one, so a
    // further call takes up just those.
    return Result::failure(QCoreApplication::translate("PictureStore", "Unable to move %n pictures of %1 to %2.",
                                                       nullptr, int(left.size()))
                               .arg(native(from), native(to)));
}

qint64 bytesUsed(const QString &backupFolder)
{
    if (backupFolder.isEmpty())
        return 0;
    qint64 total = 0;
    // A store that does not exist gives no files, so a folder without pictures adds 0.
    QDirIterator it(storeOfFolder(backupFolder), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

} // namespace PictureStore
