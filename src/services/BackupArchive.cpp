/*
 * Packs a catalogue's data folder into a zip archive and restores one from it. Writing streams
 * table files into a temporary archive, hands pictures to a store beside it, adds a manifest
 * naming them, and renames the result into place once it is complete. Restoring first checks the
 * names, the pictures and the disk room, then unpacks into an incoming folder, comparing sizes and
 * checksums, and only the final switch touches the data in use. The preparing step must therefore
 * succeed before the finishing one, or be followed by a cancel.
 */
#include "services/BackupArchive.h"

#include "catalog/CatalogueSwitch.h"
#include "core/FileChecks.h"
#include "core/Parallel.h"
#include "services/PictureStore.h"
#include "services/PieceDeflater.h"

#include <QCoreApplication>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QStorageInfo>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <utility>

namespace BackupArchive {

namespace {

// The trailing slash matters: callers append a file name directly to what this returns.
QString folderPath(const DataDirectory &data, const QString &folder)
{
    return data.path + folder + u'/';
}

QString zipError(int code)
{
    return QCoreApplication::translate("BackupArchive", "zip error %1").arg(code);
}

// The CRC-32 of a file's bytes and their count, read from its start.
std::optional<std::pair<quint32, qint64>> fileCrc(QFile &source)
{
    if (!source.seek(0))
        return std::nullopt;
    // With a null buffer zlib's crc32 gives the starting value, so an empty file yields that value
    // and a count of 0 rather than a failure.
    uLong crc = crc32(0, nullptr, 0);
    qint64 total = 0;
    QByteArray buffer(4 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(got));
        total += got;
    }
    return std::pair{quint32(crc), total};
}

// Copies one file into the open archive as an entry of that name, deflated at the
// normal level; copied is told the bytes read so far. A large file is deflated in
// pieces on every processor: the entry is written raw, so its CRC and size are read
// first, and the bytes read again must give them back.
Result addEntry(QuaZip &zip, const QString &sourcePath, const QString &entryName,
                const std::function<void(qint64)> &copied)
{
    const auto unreadable = [&](const QString &reason) {
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to read %1: %2").arg(sourcePath, reason));
    };
    const auto unwritable = [&] {
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to write %1 into the backup file.").arg(entryName));
    };
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return unreadable(source.errorString());
    const std::optional<std::pair<quint32, qint64>> expected = fileCrc(source);
    // fileCrc leaves the position at the end of the file, so the second reading needs the seek
    // back to the start.
    if (!expected || !source.seek(0))
        return unreadable(source.errorString());
    const auto [crc, size] = *expected;

    QuaZipNewInfo info(entryName, sourcePath);
    // A raw entry takes its uncompressed size from here and its CRC from the open call below,
    // because QuaZip sees only deflated bytes and cannot work out either one.
    info.uncompressedSize = ulong(size);
    QuaZipFile entry(&zip);
    // The last argument opens the entry raw: what is written goes into the archive as it is, while
    // the method given here tells readers that it is a deflate stream.
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, crc, Z_DEFLATED, Z_DEFAULT_COMPRESSION, true))
        return Result::failure(QCoreApplication::translate("BackupArchive", "Unable to add %1 to the backup file (%2).")
                                   .arg(entryName, zipError(entry.getZipError())));

    // Pieces of a megabyte; smaller in a small file, so that its bytes still move the bar.
    const qint64 piece = std::clamp<qint64>(size / 16, 64 << 10, 1 << 20);
    // A batch holds four pieces for each thread. With 8 threads, a 100 MiB file gets 1 MiB pieces
    // and 32 MiB batches; a 320 KiB file gets the 64 KiB minimum, so its five pieces fit in one 2
    // MiB batch.
    const qint64 batchBytes = piece * 4 * ParallelThreads();
    PieceDeflater deflater(Z_DEFAULT_COMPRESSION);
    QByteArray batch(batchBytes, Qt::Uninitialized);
    // Taken over the very bytes handed to the deflater, so that comparing it with the first CRC
    // shows whether the entry's header still describes its contents.
    uLong readCrc = crc32(0, nullptr, 0);
    qint64 done = 0;
    bool last = false;
    while (!last) {
        // Only the bytes the first reading counted: a file that grew meanwhile is told
        // by the read after them.
        const qint64 wanted = std::min(batchBytes, size - done);
        qint64 got = 0;
        // One read may give fewer bytes than asked for, so the batch is filled until it is
        // complete or the file ends.
        while (got < wanted) {
            const qint64 n = source.read(batch.data() + got, wanted - got);
            if (n < 0)
                return unreadable(source.errorString());
            if (n == 0)
                break;
            got += n;
        }
        readCrc = crc32(readCrc, reinterpret_cast<const Bytef *>(batch.constData()), uInt(got));
        done += got;
        // Also true when the file ended early: the loop then stops instead of waiting for bytes
        // that will not come, and the check after it refuses the entry. An empty file gets here
        // with 0 of 0 bytes, so it makes exactly one pass.
        last = done >= size || got < wanted;
        std::vector<QByteArrayView> pieces;
        for (qint64 at = 0; at < got; at += piece)
            pieces.push_back(QByteArrayView(batch.constData() + at, std::min(piece, got - at)));
        if (pieces.empty())
            pieces.push_back(QByteArrayView("", 0)); // the stream must still be ended
        const std::optional<std::vector<QByteArray>> deflated = deflater.deflate(pieces, last);
        if (!deflated)
            return unwritable();
        // The pieces must be written in order, since together they form one stream. Progress
        // counts the bytes before compression, to match the file sizes that the caller adds up.
        for (size_t i = 0; i < deflated->size(); ++i) {
            if (entry.write((*deflated)[i]) != (*deflated)[i].size())
                return unwritable();
            copied(pieces[i].size());
        }
    }
    char more;
    // The three tests catch a file that shrank, one whose bytes changed at the same length, and
    // one that grew. The extra read must give exactly 0, so a read error is refused as well.
    if (done != size || quint32(readCrc) != crc || source.read(&more, 1) != 0)
        return unreadable(QCoreApplication::translate("BackupArchive", "the file changed while it was backed up"));
    // Closing finishes the entry in the archive, so its error code is complete only afterwards.
    entry.close();
    if (entry.getZipError() != ZIP_OK)
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to write %1 into the backup file (%2).")
                .arg(entryName, zipError(entry.getZipError())));
    return Result::success();
}

// Writes bytes made here (the list of pictures) into the open archive as a deflated entry.
Result addBytes(QuaZip &zip, const QByteArray &bytes, const QString &entryName)
{
    QuaZipNewInfo info(entryName);
    // There is no source file to take permissions from, so they are set here: the owner may read
    // and write, the group and others may read.
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    QuaZipFile entry(&zip);
    // Not opened raw, unlike in addEntry: QuaZip deflates the bytes and works out the CRC itself,
    // so the 0 given here is not what gets recorded.
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION) ||
        entry.write(bytes) != bytes.size())
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to write %1 into the backup file.").arg(entryName));
    entry.close();
    if (entry.getZipError() != ZIP_OK)
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to write %1 into the backup file (%2).")
                .arg(entryName, zipError(entry.getZipError())));
    return Result::success();
}

// The message promises that nothing was changed, so it may be used only for failures before the
// switch to the restored data.
QString damagedMessage(const QString &archivePath)
{
    return QCoreApplication::translate("BackupArchive",
                                       "The backup file %1 is damaged and cannot be restored. Nothing was changed.")
        .arg(QDir::toNativeSeparators(archivePath));
}

// The longest file name the file systems of a data folder take, in bytes.
constexpr qsizetype kLongestFileName = 255;

// An entry name as a message shows it: control characters as '?', and a long one cut.
QString shownName(const QString &name)
{
    QString shown = name.left(80);
    for (QChar &c : shown) {
        // Format characters include those that reverse the direction of text, which could make a
        // name read differently in the message. Each is replaced one for one, so the size
        // comparison below still tells only whether the name was cut.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    }
    return shown.size() < name.size() ? shown + QStringLiteral("...") : shown;
}

// The entries of an archive from its central directory: names, sizes and checksums.
struct Entry
{
    QString name;
    quint64 size = 0;
    quint32 crc = 0;
};

// Reads the central directory; an archive cut short or otherwise unreadable is damaged.
Result readEntries(const QString &archivePath, QList<Entry> &entries)
{
    QuaZip zip(archivePath);
    if (!FileChecks::isRegularFile(archivePath) || !zip.open(QuaZip::mdUnzip))
        return Result::failure(damagedMessage(archivePath));
    const int count = zip.getEntriesCount();
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return Result::failure(damagedMessage(archivePath));
        entries.append({info.name, info.uncompressedSize, info.crc});
    }
    // The walk stops in the same way at the last entry and at an error. The error code and the
    // count the archive gives for itself tell the two apart.
    if (zip.getZipError() != UNZ_OK || entries.size() != count)
        return Result::failure(damagedMessage(archivePath));
    zip.close();
    return Result::success();
}

// Without a slash lastIndexOf gives -1, so the whole name is returned; a name ending in a slash
// gives an empty string.
QString fileNamePart(const QString &name)
{
    return name.mid(name.lastIndexOf(u'/') + 1);
}

// What a restore needs on the data folder's disk: every entry unpacked beside the data,
// each file taking whole blocks. The files in place are moved, not copied.
qint64 roomNeeded(const QList<Entry> &entries)
{
    // Each size is rounded up to whole blocks and one more block is added per file. An entry of
    // 5000 bytes counts as 8192 + 4096 = 12288, and an empty one still counts as 4096.
    constexpr quint64 block = 4096;
    quint64 total = block; // the step file
    for (const Entry &entry : entries)
        total += (entry.size + block - 1) / block * block + block;
    // Capped before the conversion, because a total above the signed range would turn negative and
    // pass the comparison with the free space.
    return qint64(std::min<quint64>(total, quint64(std::numeric_limits<qint64>::max())));
}

// The bytes of one entry as they come out of the archive: its stored bytes, or its
// deflate stream inflated here, so that a stream that is damaged, ends early or goes on
// after its end is told. An inflater that stops at the size the archive gives would let a
// damaged stream pass.
class EntryReader
{
public:
    explicit EntryReader(QuaZipFile &entry, int method) : m_entry(entry), m_deflated(method == Z_DEFLATED)
    {
        // Zip entries hold a bare deflate stream without the zlib header, which the negative
        // window size tells zlib. Method 0 is stored data; any other method leaves m_ok false, so
        // the first read reports damage.
        m_ok = method == 0 || (m_deflated && inflateInit2(&m_stream, -MAX_WBITS) == Z_OK);
        // Kept apart from m_ok, which a later failure clears: the destructor must still release an
        // inflater that was started.
        m_started = m_ok && m_deflated;
        m_input.resize(1 << 16);
    }
    ~EntryReader()
    {
        if (m_started)
            inflateEnd(&m_stream);
    }
    // A copy would share the inflater's state and release it a second time.
    EntryReader(const EntryReader &) = delete;
    EntryReader &operator=(const EntryReader &) = delete;

    // The next bytes into output; 0 at the entry's end, -1 when it is damaged.
    qint64 read(QByteArray &output)
    {
        if (!m_ok)
            return -1;
        if (!m_deflated)
            return m_entry.read(output.data(), output.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(output.data());
        m_stream.avail_out = uInt(output.size());
        // Inflating can use up input without giving any output yet, so this goes on until at least
        // one byte comes out or the stream ends. Returning 0 too early would look like the end of
        // the entry to the caller.
        while (m_stream.avail_out == uInt(output.size())) {
            if (m_stream.avail_in == 0) {
                const qint64 got = m_entry.read(m_input.data(), m_input.size());
                if (got < 0)
                    return fail();
                if (got == 0)
                    return m_ended ? 0 : fail(); // the stream stops before its end
                if (m_ended)
                    return fail(); // bytes after the stream's end
                m_stream.next_in = reinterpret_cast<Bytef *>(m_input.data());
                m_stream.avail_in = uInt(got);
            }
            if (m_ended)
                return fail();
            // Z_BUF_ERROR only means that no progress was possible with the present input, so the
            // loop goes round and fetches more. The other errors are final.
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                m_ended = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
                return fail();
            // Input left over in this block after the stream's end does not belong to the entry's
            // data.
            if (m_ended && m_stream.avail_in > 0)
                return fail();
            if (m_ended)
                break;
        }
        return qint64(output.size()) - qint64(m_stream.avail_out);
    }

private:
    qint64 fail()
    {
        // The failure is lasting: every later read returns -1 without touching the inflater again.
        m_ok = false;
        return -1;
    }

    // Not owned: the entry must stay open for as long as the reader is used.
    QuaZipFile &m_entry;
    bool m_deflated;
    bool m_ok = false;
    bool m_started = false;
    bool m_ended = false;
    z_stream m_stream{};
    QByteArray m_input;
};

// Unpacks every entry into the staging folder, reading each to its end: what it gives
// must be exactly the size and CRC-32 the archive records.
Result unpack(const QString &archivePath, const QList<Entry> &entries, const QString &staging)
{
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return Result::failure(damagedMessage(archivePath));
    qsizetype index = 0;
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    // The second walk is matched to the earlier list by position, so the index must advance for
    // skipped entries too; being part of the loop's step, it does so even after a continue.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        if (index >= entries.size())
            return Result::failure(damagedMessage(archivePath));
        const Entry &expected = entries[index];
        if (expected.name == PictureStore::manifestName())
            continue; // its pictures come from the store
        QuaZipFile entry(&zip);
        int method = -1;
        // Opened raw, so QuaZip passes on the stored bytes and reports the method, and the reader
        // above does the inflating.
        if (!entry.open(QIODevice::ReadOnly, &method, nullptr, true))
            return Result::failure(damagedMessage(archivePath));
        EntryReader reader(entry, method);
        // The name is taken from the list that readCatalogue checked, not from this second walk.
        // The staging path must end in a slash and already hold the catalogue folders, as opening
        // a file does not create them.
        QFile target(staging + expected.name);
        const auto unwritable = [&] {
            return Result::failure(
                QCoreApplication::translate("BackupArchive", "Unable to unpack %1 into %2: %3. Nothing was changed.")
                    .arg(expected.name, QDir::toNativeSeparators(staging), target.errorString()));
        };
        if (!target.open(QIODevice::WriteOnly))
            return unwritable();
        uLong crc = crc32(0, nullptr, 0);
        quint64 total = 0;
        while (true) {
            const qint64 got = reader.read(buffer);
            if (got < 0)
                return Result::failure(damagedMessage(archivePath));
            if (got == 0)
                break;
            total += quint64(got);
            // More than the archive says: refused before it can fill the disk.
            if (total > expected.size)
                return Result::failure(damagedMessage(archivePath));
            crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(got));
            if (target.write(buffer.constData(), got) != got)
                return unwritable();
        }
        entry.close();
        // Too few bytes show up only here, at the end of the entry; too many are already refused
        // inside the loop.
        if (total != expected.size || quint32(crc) != expected.crc || entry.getZipError() != UNZ_OK)
            return Result::failure(damagedMessage(archivePath));
        // Buffered bytes can still fail to reach the disk, and closing a QFile returns no result,
        // so the flush is where such an error can be reported.
        if (!target.flush())
            return unwritable();
        target.close();
    }
    // An archive with fewer entries than the list means that it changed between the two walks.
    if (zip.getZipError() != UNZ_OK || index != entries.size())
        return Result::failure(damagedMessage(archivePath));
    return Result::success();
}

} // namespace

// The order matters: write matches each folder by position to one of four progress steps, so a
// fifth folder needs a further step there, and checkEntries sorts its names by it.
QStringList archivedFolders()
{
    return DataDirectory::catalogueFolders();
}

// The fifth of March 2024 gives 20240305.zip, so names sort by date. A second archive of the same
// day gets the same name, which write refuses while the first is in place.
QString dailyName(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip");
}

QString timedName(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".zip");
}

// Lists what the data folder holds now, in the "folder/file" form that the archive uses for its
// entries.
QStringList entryNames(const DataDirectory &data)
{
    QStringList names;
    for (const QString &folder : archivedFolders()) {
        for (const QString &file : FileChecks::regularFilesIn(folderPath(data, folder)))
            names.append(folder + u'/' + file);
    }
    return names;
}

// Deletes whatever the target folder held, since QFile::copy does not replace existing files. The
// path must end in a slash. Picture folders are left out because write reads those from the data
// folder even when it is given a copy of the tables. A failure removes the partial copy.
Result copyTables(const DataDirectory &data, const QString &folder)
{
    QDir(folder).removeRecursively();
    for (const QString &archived : archivedFolders()) {
        if (PictureStore::isStoredFolder(archived))
            continue;
        const QString from = folderPath(data, archived);
        const QString to = folder + archived + u'/';
        if (!QDir().mkpath(to)) {
            QDir(folder).removeRecursively();
            return Result::failure(QCoreApplication::translate("BackupArchive", "Unable to create the folder %1.")
                                       .arg(QDir::toNativeSeparators(to)));
        }
        for (const QString &file : FileChecks::regularFilesIn(from)) {
            if (!QFile::copy(from + file, to + file)) {
                QDir(folder).removeRecursively();
                return Result::failure(QCoreApplication::translate("BackupArchive", "Unable to copy %1 to %2.")
                                           .arg(QDir::toNativeSeparators(from + file), QDir::toNativeSeparators(to)));
            }
        }
    }
    return Result::success();
}

Written write(const DataDirectory &data, const QString &archivePath, const Progress &progress)
{
    return write(data, archivePath, progress, QString());
}

Written write(const DataDirectory &data, const QString &archivePath, const Progress &progress,
              const QString &tablesFolder)
{
    const DataDirectory tables = tablesFolder.isEmpty() ? data : DataDirectory::at(tablesFolder);
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    Written written;
    const QFileInfo target(archivePath);
    if (!QDir().mkpath(target.absolutePath())) {
        written.result =
            Result::failure(QCoreApplication::translate("BackupArchive", "Unable to create the backup folder %1.")
                                .arg(QDir::toNativeSeparators(target.absolutePath())));
        return written;
    }
    report(15);
    // Refused here before any long work; the rename at the end guards the name once more.
    if (target.exists()) {
        written.result =
            Result::failure(QCoreApplication::translate("BackupArchive", "The backup file %1 already exists.")
                                .arg(QDir::toNativeSeparators(archivePath)));
        return written;
    }

    const QString temporary = archivePath + QStringLiteral(".part");
    // An interrupted earlier run may have left this file behind. Working under another name means
    // that the archive's own name appears only once everything in it has been written.
    QFile::remove(temporary);
    QuaZip zip(temporary);
    if (!zip.open(QuaZip::mdCreate)) {
        written.result =
            Result::failure(QCoreApplication::translate("BackupArchive", "Unable to create the backup file %1 (%2).")
                                .arg(QDir::toNativeSeparators(archivePath), zipError(zip.getZipError())));
        return written;
    }
    report(30);
    // Between the steps after each folder the bar moves with the bytes of that folder, so
    // that a large table shows progress too. Reports come from the picture threads too.
    const QList<int> afterFolder = {50, 65, 75, 85};
    const QStringList folders = archivedFolders();
    QMutex reportLock;
    int shown = 30;
    // The bar only moves forward: a thread arriving late with a lower percentage is ignored. The
    // progress function runs while the lock is held, so its calls from here come one at a time.
    const auto advance = [&](int percent) {
        const QMutexLocker locker(&reportLock);
        if (percent > shown)
            report(shown = percent);
    };
    QList<PictureStore::Picture> pictures;
    const QString store = PictureStore::storeBeside(archivePath);
    std::optional<QList<PictureStore::Picture>> previous;
    for (qsizetype i = 0; i < folders.size() && written.result; ++i) {
        const QString folder = folderPath(PictureStore::isStoredFolder(folders[i]) ? data : tables, folders[i]);
        const QStringList files = FileChecks::regularFilesIn(folder);
        qint64 total = 0;
        for (const QString &file : files)
            total += QFileInfo(folder + file).size();
        const int from = i == 0 ? 30 : afterFolder[i - 1];
        std::atomic<qint64> done{0};
        const auto copied = [&](qint64 bytes) {
            // The atomic addition returns the new sum, so each thread works with a total that
            // includes its own bytes.
            const qint64 now = done += bytes;
            // For the second folder, which runs from 50 to 65, 40 of 100 bytes give 50 + 15 * 40 /
            // 100 = 56. The lower limit of 1 avoids dividing by zero when a folder has no bytes.
            const int percent = from + int((afterFolder[i] - from) * now / qMax<qint64>(total, 1));
            // The folder's closing step is left to the line after its files, which is reached only
            // if all of them succeeded.
            if (percent < afterFolder[i])
                advance(percent);
        };
        if (PictureStore::isStoredFolder(folders[i])) {
            // Pictures go into the store beside the archive, which lists them.
            if (!previous)
                previous = PictureStore::newestPictures(target.absolutePath());
            const PictureStore::Stored stored = PictureStore::store(data, folders[i], store, *previous, copied);
            written.result = stored.result;
            written.pictureBytesAdded += stored.bytesAdded;
            pictures += stored.pictures;
            // Pictures count as entries although their bytes lie in the store, so a catalogue with
            // pictures but no tables still gets an archive.
            written.entries += int(stored.pictures.size());
        } else {
            for (const QString &file : files) {
                written.result = addEntry(zip, folder + file, folders[i] + u'/' + file, copied);
                if (!written.result)
                    break;
                ++written.entries;
            }
        }
        if (written.result)
            advance(afterFolder[i]);
    }
    if (written.result && !pictures.isEmpty())
        written.result = addBytes(zip, PictureStore::manifestText(pictures), PictureStore::manifestName());
    // Closing writes the central directory, without which the archive cannot be read, so the error
    // code is checked again after it. It also runs after a failure, to let go of the file before
    // it is removed.
    zip.close();
    if (written.result && zip.getZipError() != ZIP_OK)
        written.result =
            Result::failure(QCoreApplication::translate("BackupArchive", "Unable to write the backup file %1 (%2).")
                                .arg(QDir::toNativeSeparators(archivePath), zipError(zip.getZipError())));
    // With nothing to back up, the result stays a success but kept is not set, so callers must
    // look at both to know whether an archive exists.
    if (!written.result || written.entries == 0) {
        QFile::remove(temporary);
        report(100);
        return written;
    }
    report(95);
    // A plain rename refuses to replace a file, so an archive that appeared meanwhile
    // under the same name is kept.
    if (!QFile::rename(temporary, archivePath)) {
        QFile::remove(temporary);
        written.result =
            Result::failure(QCoreApplication::translate("BackupArchive", "Unable to write the backup file %1.")
                                .arg(QDir::toNativeSeparators(archivePath)));
        return written;
    }
    written.kept = true;
    report(100);
    return written;
}

// Accepts exactly one known folder, one slash and a plain file name. "a/b/c" splits into three
// parts and is refused.
bool isCatalogueEntry(const QString &name)
{
    const QStringList parts = name.split(u'/');
    if (parts.size() != 2 || !archivedFolders().contains(parts[0]))
        return false;
    const QString &file = parts[1];
    // A backslash separates folders on Windows, and a null character would end the name early in
    // system calls, so either could lead to a different file than the one checked.
    return !file.isEmpty() && file != QLatin1String(".") && file != QLatin1String("..") && !file.contains(u'\\') &&
           !file.contains(QChar(0));
}

namespace {

// The entries of an archive and the pictures its manifest names, checked as checkEntries
// says.
Result readCatalogue(const QString &archivePath, QList<Entry> &entries, QList<PictureStore::Picture> &pictures,
                     QStringList *names)
{
    if (const Result read = readEntries(archivePath, entries); !read)
        return read;
    // An archive without a manifest is accepted too: its files are then just the entries it holds.
    const bool hasManifest = std::any_of(entries.cbegin(), entries.cend(),
                                         [](const Entry &entry) { return entry.name == PictureStore::manifestName(); });
    if (hasManifest && !PictureStore::readManifest(archivePath, pictures))
        return Result::failure(damagedMessage(archivePath));
    QStringList found;
    for (const Entry &entry : std::as_const(entries)) {
        if (entry.name != PictureStore::manifestName())
            found.append(entry.name);
    }
    for (const PictureStore::Picture &picture : std::as_const(pictures)) {
        // The manifest may name files in picture folders only; otherwise it could put a picture
        // where a table belongs.
        if (!PictureStore::isStoredFolder(picture.name.section(u'/', 0, 0)))
            return Result::failure(damagedMessage(archivePath));
        found.append(picture.name);
    }
    if (found.isEmpty())
        return Result::failure(QCoreApplication::translate(
                                   "BackupArchive", "The backup file %1 holds no catalogue files. Nothing was changed.")
                                   .arg(QDir::toNativeSeparators(archivePath)));
    for (const QString &name : std::as_const(found)) {
        // Measured in UTF-8 bytes, not characters: 200 letters "é" take 400 bytes and are refused.
        if (fileNamePart(name).toUtf8().size() > kLongestFileName)
            return Result::failure(
                QCoreApplication::translate("BackupArchive",
                                            "The backup file %1 holds \"%2\", whose name is too long for a file (%3 "
                                            "bytes). Nothing was changed.")
                    .arg(QDir::toNativeSeparators(archivePath), shownName(name))
                    .arg(name.toUtf8().size()));
        if (!isCatalogueEntry(name))
            return Result::failure(
                QCoreApplication::translate("BackupArchive",
                                            "The backup file %1 holds \"%2\", which lies outside the catalogue's "
                                            "folders. Nothing was changed.")
                    .arg(QDir::toNativeSeparators(archivePath), shownName(name)));
    }
    // The same name twice, whether among the entries or once as an entry and once as a picture,
    // would have two files unpacked to one path.
    if (found.size() != QSet<QString>(found.cbegin(), found.cend()).size())
        return Result::failure(damagedMessage(archivePath));
    if (names) {
        // In the order of the archived folders, as the data folder lists them.
        const QStringList folders = archivedFolders();
        // A stable sort keeps the archive's order within each folder. Every name has passed
        // isCatalogueEntry by now, so its folder is found in the list.
        std::stable_sort(found.begin(), found.end(), [&](const QString &a, const QString &b) {
            return folders.indexOf(a.section(u'/', 0, 0)) < folders.indexOf(b.section(u'/', 0, 0));
        });
        *names = found;
    }
    return Result::success();
}

} // namespace

// Does not unpack the table entries, so damage inside their data comes to light only in
// prepareRestore.
Result checkEntries(const QString &archivePath, QStringList *names)
{
    QList<Entry> entries;
    QList<PictureStore::Picture> pictures;
    return readCatalogue(archivePath, entries, pictures, names);
}

// On success the restored files wait in the incoming folder until finishRestore or cancelRestore
// is called; on failure there is nothing left to cancel.
Result prepareRestore(const DataDirectory &data, const QString &archivePath, const QString &pictureStore)
{
    QList<Entry> entries;
    QList<PictureStore::Picture> pictures;
    if (const Result checked = readCatalogue(archivePath, entries, pictures, nullptr); !checked)
        return checked;
    // Every picture the archive names must be in the store before anything is unpacked.
    const QString store = pictureStore.isEmpty() ? PictureStore::storeBeside(archivePath) : pictureStore;
    if (const Result present = PictureStore::checkPresent(archivePath, store, pictures); !present)
        return present;

    // Room for the unpacked files first, from the sizes the archive gives.
    QDir().mkpath(data.path);
    const QStorageInfo disk(data.path);
    QList<Entry> unpacked = entries;
    // Pictures take up room in the incoming folder as well. Their checksum is left at 0 because
    // roomNeeded looks only at sizes.
    for (const PictureStore::Picture &picture : std::as_const(pictures))
        unpacked.append({picture.name, quint64(picture.size), 0});
    const qint64 needed = roomNeeded(unpacked);
    // When the free space cannot be told, the restore goes on, and a full disk then shows up as a
    // write error while unpacking.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed) {
        const QLocale locale;
        return Result::failure(
            QCoreApplication::translate("BackupArchive",
                                        "There is not enough room on the disk of %1 to restore %2: it needs %3 and %4 "
                                        "are free. Nothing was changed.")
                .arg(QDir::toNativeSeparators(data.path), QDir::toNativeSeparators(archivePath),
                     locale.formattedDataSize(needed), locale.formattedDataSize(disk.bytesAvailable())));
    }

    if (const Result prepared = CatalogueSwitch::prepareIncoming(data); !prepared)
        return Result::failure(
            QCoreApplication::translate("BackupArchive", "Unable to prepare the restore in %1. Nothing was changed.")
                .arg(QDir::toNativeSeparators(data.path)));
    Result done = unpack(archivePath, entries, CatalogueSwitch::incomingPath(data));
    if (done)
        done = PictureStore::copyOut(archivePath, store, pictures, CatalogueSwitch::incomingPath(data));
    // Covers a failure in either step, so a half-filled incoming folder is not left for a later
    // switch to pick up.
    if (!done)
        CatalogueSwitch::discardIncoming(data);
    return done;
}

void cancelRestore(const DataDirectory &data)
{
    CatalogueSwitch::discardIncoming(data);
}

// Call only after prepareRestore succeeded: this is the step that replaces the data in use.
Result finishRestore(const DataDirectory &data)
{
    return CatalogueSwitch::switchToIncoming(data);
}

Result restore(const DataDirectory &data, const QString &archivePath, const QString &pictureStore)
{
    if (const Result prepared = prepareRestore(data, archivePath, pictureStore); !prepared)
        return prepared;
    return finishRestore(data);
}

} // namespace BackupArchive
