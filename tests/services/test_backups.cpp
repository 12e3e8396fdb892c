/*
 * Checks backups and restores on real files: the archives, the picture store beside them, the
 * rules of the backup folder and the manager that joins them. Archives are also read with QuaZip
 * directly or altered byte by byte, so that writer and reader are not judged only by each other.
 * Tests of a refused restore take a snapshot of the data folder, run the restore, and compare
 * afterwards, also looking for leftover working folders. Many manager tests use ManagerFixture,
 * which fixes the clock and records what is trashed or opened; they lay out the files first, then
 * call open(), select a row and set the answer before the call that asks.
 */
#include "core/SafeFileWriter.h"
#include "services/BackupArchive.h"
#include "services/BackupFolder.h"
#include "services/BackupManager.h"
#include "services/PictureStore.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

namespace {

using Written = BackupArchive::Written;

// Entry name -> bytes of every entry of an archive.
QMap<QString, QByteArray> archiveContent(const QString &path)
{
    // An archive that cannot be opened gives an empty map, so the caller's comparison with the
    // expected bytes is what fails.
    QMap<QString, QByteArray> content;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return content;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // The entry reads whichever file the zip stands on, so each turn makes a new one. It
        // closes at the end of the turn, before the zip moves on.
        QuaZipFile entry(&zip);
        entry.open(QIODevice::ReadOnly);
        // Should an archive hold one name twice, only the bytes of the later entry stay in the
        // map.
        content.insert(zip.getCurrentFileName(), entry.readAll());
    }
    return content;
}

// Names come in the order in which the archive lists them, which the tests compare too. An
// unreadable archive gives an empty list.
QStringList entriesOf(const QString &path)
{
    QuaZip zip(path);
    return zip.open(QuaZip::mdUnzip) ? zip.getFileNameList() : QStringList();
}

// An archive holding exactly these entries, written as any zip tool would.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    // A failing QVERIFY returns from this helper only. The test is marked as failed but goes on
    // with whatever was written so far.
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto &[name, bytes] : entries) {
        QuaZipFile file(&zip);
        // The name is stored as it is given, with no check, which is what lets the tests build
        // entries such as "../x".
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        file.close();
    }
    // Closing writes the central directory, without which the file cannot be opened as a zip.
    zip.close();
}

// Creates missing parent folders and replaces a file that is already there. The default content is
// no real zip, which is enough where only names are looked at.
void touch(const QString &path, const QByteArray &bytes = "zip")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The usual catalogue files, and files a backup leaves out.
void fillData(const TestDataDir &dir)
{
    // Large enough to move the progress bar between two milestones, and, being one repeated byte,
    // small once deflated. Several restores are compared with exactly these 300000 bytes.
    dir.write(QStringLiteral("databases/books.db"), QByteArray(300000, 'b'));
    dir.write(QStringLiteral("databases/authors.db"), "authors");
    dir.write(QStringLiteral("databases/damaged/books.db"), "old");
    // A hidden file such as a save leaves when it is interrupted; its place directly in databases
    // must not get it into the archive.
    dir.write(QStringLiteral("databases/.books.db.AbC123"), "half a save");
    dir.write(QStringLiteral("images/101.jpg"), "cover");
    dir.write(QStringLiteral("authors/7.jpg"), "photo");
    dir.write(QStringLiteral("settings/settings.ini"), "[Backups]\r\n");
    dir.write(QStringLiteral("amazon/cache.txt"), "not archived");
    // This lies in the folder the manager lists, so manager tests that fill the data this way
    // remove it before they open the folder.
    dir.write(QStringLiteral("backups/20010101.zip"), "older archive");
    dir.write(QStringLiteral("loose.txt"), "not archived");
}

// A manager on a data folder whose archives go to folder, trash and backups recorded.
struct ManagerFixture
{
    // Members are destroyed in reverse order, so the manager goes first, while the folder, the
    // dialogs and the lists its functions refer to still exist.
    TestDataDir dir;
    ScriptedDialogs dialogs;
    QStringList trashed;
    QList<QUrl> opened;
    // Set to false to make opening fail; the address is recorded all the same.
    bool openWorks = true;
    // Gives 20261216.zip as the daily name and 20261216-210509.zip as the name with the time.
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(21, 5, 9));
    std::unique_ptr<BackupManager> manager;

    // The functions refer to the fixture itself, so a test may change openWorks or now later and
    // the manager sees it. The fixture therefore has to stay where it was made.
    ManagerFixture()
    {
        BackupManager::Seams seams;
        seams.now = [this] { return now; };
        seams.trash = [this](const QString &path) {
            trashed.append(QFileInfo(path).fileName());
            return QFile::remove(path);
        };
        seams.open = [this](const QUrl &url) {
            opened.append(url);
            return openWorks;
        };
        manager = std::make_unique<BackupManager>(dir.dataDirectory(), dialogs, seams);
    }

    QString backups() const { return dir.path() + QStringLiteral("backups"); }
    // Lays out files of three bytes that have only the name of an archive. Call it before open(),
    // which reads the folder.
    void archives(const QStringList &names) const
    {
        for (const QString &name : names)
            touch(backups() + u'/' + name);
    }
};

// The folders a restore works in, which it removes when done.
QStringList restoreLeftovers(const TestDataDir &dir)
{
    // The names start with a dot, so without the Hidden filter the list would be empty even when a
    // folder was left.
    return QDir(dir.path()).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden);
}

// The list runs from the oldest day, so what a clean removes is dailyNames(n) and what it keeps is
// the rest: of nine, mid(4) holds days 5 to 9.
QStringList dailyNames(int count)
{
    QStringList names;
    for (int day = 1; day <= count; ++day)
        names.append(BackupArchive::dailyName(QDate(2026, 11, day)));
    return names;
}

// Text that deflates into a real stream of codes, not one long run.
QByteArray tableText(int rows)
{
    QByteArray text;
    // The multiplier makes the titles jump instead of counting up: rows 1, 2 and 3 get 919, 838
    // and 757. The product fits an int up to about 271000 rows, far above the 3000 used here.
    for (int row = 1; row <= rows; ++row)
        text += "\"" + QByteArray::number(row) + "\",\"The title of book " + QByteArray::number(row * 7919 % 1000) +
                "\",\"" + QByteArray::number(row % 97) + "\"\r\n";
    return text;
}

// The low byte comes first: 0x80 followed by 0x01 gives 0x0180, which is 384. The casts to quint8
// keep bytes above 0x7f from being extended with their sign. The caller makes sure that two bytes
// are there.
quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Where the deflated bytes of one entry lie in an archive's bytes: after its local header.
QPair<qsizetype, qsizetype> deflatedBytesOf(const QString &archive, const QString &name)
{
    QuaZip zip(archive);
    // An offset of -1 tells that the entry was not found, so callers check the offset before they
    // change a byte.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {-1, 0};
    QuaZipFileInfo64 info;
    // The size is taken from the archive's directory; the position has to be searched for, because
    // the local header can have an extra field of its own length.
    zip.getCurrentFileInfo(&info);
    zip.close();
    QFile file(archive);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (qsizetype header = bytes.indexOf("PK\x03\x04"); header >= 0;
         header = bytes.indexOf("PK\x03\x04", header + 1)) {
        // A local header has 30 fixed bytes, then the name, then the extra field, with the two
        // lengths at 26 and 28. For databases/books.db, 18 bytes long and without an extra field,
        // the data starts 48 bytes after the signature. The comparison counts characters, so it
        // suits ASCII names. It also passes over a signature that turns up by chance inside
        // compressed data.
        if (bytes.mid(header + 30, name.size()) == name.toUtf8())
            return {header + 30 + le16(bytes, header + 26) + le16(bytes, header + 28), qsizetype(info.compressedSize)};
    }
    return {-1, 0};
}

// Changes one bit and leaves the length as it was, so only a check of the content can notice it.
void flipByte(const QString &path, qsizetype at)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(at));
    char byte = 0;
    QVERIFY(file.getChar(&byte));
    // Reading the byte moved the position past it, so the file has to go back before the write.
    QVERIFY(file.seek(at));
    QVERIFY(file.putChar(char(byte ^ 0x01)));
}

// Pictures that do not compress, as JPEG files do not.
QByteArray picture(int seed, int size = 40000)
{
    // The same seed and size give the same bytes each time, so a test can compute a picture again
    // instead of keeping it: picture(9) is the content of images/9-large.jpg after fillPictures.
    QByteArray bytes(size, Qt::Uninitialized);
    // The arithmetic is unsigned, so overflow wraps in a defined way and the bytes are the same on
    // each platform.
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (char &c : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a few steps
        // and would compress.
        c = char(state >> 24);
    }
    return bytes;
}

// A catalogue with its tables, settings and twenty covers and author pictures.
void fillPictures(const TestDataDir &dir)
{
    dir.write(QStringLiteral("databases/books.db"), tableText(200));
    dir.write(QStringLiteral("settings/settings.ini"), "[Backups]\r\n");
    // Covers use the seeds 1 to 15 and author pictures 101 to 105, so no two share their content.
    // The store has to keep all twenty, 20 times 40000 or 800000 bytes.
    for (int key = 1; key <= 15; ++key)
        dir.write(QStringLiteral("images/%1-large.jpg").arg(key), picture(key));
    for (int key = 1; key <= 5; ++key)
        dir.write(QStringLiteral("authors/%1.jpg").arg(key), picture(100 + key));
}

// The files a restore puts back: those directly in the four folders.
QMap<QString, QByteArray> catalogueFiles(const TestDataDir &dir)
{
    // The names are read from the folders as they are now, so comparing two of these maps also
    // shows files that were added or lost, not just changed ones.
    QMap<QString, QByteArray> files;
    for (const QString &name : BackupArchive::entryNames(dir.dataDirectory()))
        files.insert(name, dir.read(name));
    return files;
}

// The bytes of every file in a folder and its subfolders.
qint64 treeBytes(const QString &folder)
{
    qint64 total = 0;
    // Hidden files count as well, so nothing left over under a dotted name escapes the sum. A
    // folder that does not exist gives 0.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

qint64 pictureBytes(const TestDataDir &dir)
{
    // The measure for the size tests: the store has to hold exactly this much, and an archive only
    // a small part of it.
    return treeBytes(dir.filePath(QStringLiteral("images"))) + treeBytes(dir.filePath(QStringLiteral("authors")));
}

} // namespace

// Qt Test runs the slots in this order. A slot ending in _data fills a table, and the slot named
// like it without the ending then runs once for each row.
class TestBackups : public QObject
{
    Q_OBJECT

private slots:
    void archiveNames_data();
    void archiveNames();
    void archiveHoldsTheFilesOfTheFourFolders();
    void archiveIsWrittenUnderATemporaryNameFirst();
    void largeFilesAreDeflatedWhole();
    void emptyDataMakesNoArchive();
    void existingArchiveIsNeverReplaced();
    void unwritableFolderIsReported();
    void dailyBackupOncePerDay();
    void driveRule_data();
    void driveRule();
    void cleanCount_data();
    void cleanCount();
    void megabytes_data();
    void megabytes();
    void managerListsTheFolder();
    void fileCountText_data();
    void fileCountText();
    void cleanRemovesTheOldest();
    void cleanAsksFirst();
    void cleanAtStartKeepsFiveAndWritesSettings();
    void cleanUsesTheTrash();
    void deleteSelected();
    void viewAndBrowse();
    void manualBackupOnlyOncePerDay();
    void changeFolder_data();
    void changeFolder();
    void catalogueEntries_data();
    void catalogueEntries();
    void restoreReplacesTheFourFolders();
    void refusedArchivesChangeNothing_data();
    void refusedArchivesChangeNothing();
    void flippedByteInADeflatedEntryIsRefused_data();
    void flippedByteInADeflatedEntryIsRefused();
    void noFlippedByteOfAnEntryIsRestored();
    void cutShortArchiveIsDamaged_data();
    void cutShortArchiveIsDamaged();
    void overLongEntryNames_data();
    void overLongEntryNames();
    void stalePartFilesAreRemoved();
    void managerRestoreKeepsTodayFirst();
    void managerRestoreRefusalMakesNoBackup_data();
    void managerRestoreRefusalMakesNoBackup();
    void picturesRestoreFromTheStore();
    void secondDayAddsNoPictureBytes();
    void damagedStoredPictureRefusesTheRestore_data();
    void damagedStoredPictureRefusesTheRestore();
    void archiveWithPicturesInsideStillRestores();
    void cleanRemovesOnlyPicturesNoArchiveNames();
    void cleanKeepsEveryPictureWhileAnArchiveIsUnreadable();
    void movedFolderTakesItsPictures();
};

void TestBackups::archiveNames_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("christmas") << QDate(2008, 12, 25) << QStringLiteral("20081225.zip");
    // Month and day have two digits each, so sorting by name is sorting by date. The list, and the
    // choice of what a clean removes, depend on that.
    QTest::newRow("padded") << QDate(2026, 1, 5) << QStringLiteral("20260105.zip");
}

void TestBackups::archiveNames()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(BackupArchive::dailyName(date), name);
    // Dropping the four characters of .zip and adding the time turns 20081225.zip into
    // 20081225-143005.zip, which sorts beside the daily archives of its time.
    QCOMPARE(BackupArchive::timedName(QDateTime(date, QTime(14, 30, 5))),
             name.chopped(4) + QStringLiteral("-143005.zip"));
}

void TestBackups::archiveHoldsTheFilesOfTheFourFolders()
{
    const TestDataDir dir;
    fillData(dir);
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    const Written written = BackupArchive::write(dir.dataDirectory(), archive);
    QVERIFY2(written.result, qPrintable(written.result.error));
    QVERIFY(written.kept);
    // Two tables, two pictures and the settings. Pictures count even though their bytes are not in
    // the zip.
    QCOMPARE(written.entries, 5);
    const QStringList expected = {"databases/authors.db", "databases/books.db", "images/101.jpg", "authors/7.jpg",
                                  "settings/settings.ini"};
    // The folders come in a fixed order, databases, images, authors, settings, with the files
    // sorted by name inside each.
    QCOMPARE(BackupArchive::entryNames(dir.dataDirectory()), expected);
    QStringList restored;
    // checkEntries gives back what a restore would bring, so the listed pictures appear among the
    // names and pictures.txt does not.
    QVERIFY(BackupArchive::checkEntries(archive, &restored));
    QCOMPARE(restored, expected);
    // The tables and settings are entries; the pictures are listed, and kept beside.
    QCOMPARE(entriesOf(archive),
             QStringList({"databases/authors.db", "databases/books.db", "settings/settings.ini", "pictures.txt"}));
    const QMap<QString, QByteArray> content = archiveContent(archive);
    QCOMPARE(content.value(QStringLiteral("databases/books.db")), QByteArray(300000, 'b'));
    QCOMPARE(content.value(QStringLiteral("settings/settings.ini")), QByteArray("[Backups]\r\n"));
    QList<PictureStore::Picture> pictures;
    QVERIFY(PictureStore::parseManifest(content.value(QStringLiteral("pictures.txt")), pictures));
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures[0].name, QStringLiteral("images/101.jpg"));
    // The manifest holds the SHA-256 of the content as hexadecimal text, the same form that
    // storedPath takes.
    QCOMPARE(pictures[0].hash, QCryptographicHash::hash("cover", QCryptographicHash::Sha256).toHex());
    // A stored picture is found by its hash and not by its name, so only the manifest links
    // images/101.jpg to its file.
    QFile stored(PictureStore::storedPath(dir.path() + QStringLiteral("backups/pictures"), pictures[0].hash));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("cover"));
    // Deflated: equal bytes take far less room.
    QVERIFY(QFileInfo(archive).size() < 5000);
}

// A table of many megabytes is deflated in pieces at once: its entry reads back
// whole, deflated, with the CRC and size a zip tool checks.
void TestBackups::largeFilesAreDeflatedWhole()
{
    const TestDataDir dir;
    QByteArray table;
    // The row number differs in each line, so a piece that was lost, doubled or put in the wrong
    // order would change the bytes read back.
    for (int row = 0; table.size() < 21'000'000; ++row)
        table += "1," + QByteArray::number(row) + ",Letters from Edinburgh " + QByteArray::number(row % 977) + "\r\n";
    dir.write(QStringLiteral("databases/books.db"), table);
    // A table without a byte is the edge case: it must still become a proper entry, with the same
    // method and a matching CRC.
    dir.write(QStringLiteral("databases/empty.db"), QByteArray());
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    const Written written = BackupArchive::write(dir.dataDirectory(), archive);
    QVERIFY2(written.result, qPrintable(written.result.error));

    QuaZip zip(archive);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QStringList read;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        QVERIFY(zip.getCurrentFileInfo(&info));
        QCOMPARE(info.method, quint16(Z_DEFLATED));
        QuaZipFile entry(&zip);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray bytes = entry.readAll();
        // The CRC is compared when an entry that was read to its end is closed, so the error code
        // means something only after this call.
        entry.close();
        QCOMPARE(entry.getZipError(), UNZ_OK); // the CRC agrees
        QCOMPARE(info.uncompressedSize, quint64(bytes.size()));
        // Computed here over the whole content in one run, so it also shows whether the value
        // stored for a table deflated in pieces was put together correctly.
        QCOMPARE(info.crc, quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()))));
        QVERIFY(bytes == (info.name == QStringLiteral("databases/books.db") ? table : QByteArray()));
        read.append(info.name);
    }
    QCOMPARE(read, QStringList({"databases/books.db", "databases/empty.db"}));
    QVERIFY(QFileInfo(archive).size() < table.size() / 3);
}

void TestBackups::archiveIsWrittenUnderATemporaryNameFirst()
{
    const TestDataDir dir;
    fillData(dir);
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    QList<int> steps;
    QList<bool> finalNameSeen;
    // The function runs in the middle of the write, so each step also records whether the archive
    // can already be seen under its final name.
    const Written written = BackupArchive::write(dir.dataDirectory(), archive, [&](int percent) {
        steps.append(percent);
        finalNameSeen.append(QFileInfo::exists(archive));
    });
    QVERIFY(written.result);
    // Every step is reached in order; between them the bar only moves forward.
    const QList<int> milestones = {15, 30, 50, 65, 75, 85, 95, 100};
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    // Sorted alone would allow a value twice. With no duplicates as well, each step is greater
    // than the one before.
    QCOMPARE(QSet<int>(steps.cbegin(), steps.cend()).size(), steps.size());
    for (const int milestone : milestones)
        QVERIFY2(steps.contains(milestone), qPrintable(QString::number(milestone)));
    // The large table moves the bar between 30 and 50.
    QVERIFY(std::any_of(steps.cbegin(), steps.cend(), [](int p) { return p > 30 && p < 50; }));
    // Until the archive is complete it is not under its name.
    QVERIFY(!finalNameSeen.mid(0, finalNameSeen.size() - 1).contains(true));
    // The last step is reported only after the archive has got its final name, so whoever reacts
    // to it finds the file.
    QVERIFY(finalNameSeen.last());
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
}

void TestBackups::emptyDataMakesNoArchive()
{
    const TestDataDir dir;
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    const Written written = BackupArchive::write(dir.dataDirectory(), archive);
    // Nothing to back up is no error: the result is a success with no entries, and kept tells the
    // caller that no file was made.
    QVERIFY(written.result);
    QCOMPARE(written.entries, 0);
    QVERIFY(!written.kept);
    // Neither an archive nor a .part file may be left. The listing is also empty when the folder
    // was never created.
    QCOMPARE(QDir(dir.path() + QStringLiteral("backups")).entryList(QDir::Files), QStringList());
}

void TestBackups::existingArchiveIsNeverReplaced()
{
    const TestDataDir dir;
    fillData(dir);
    // The content is no zip on purpose: that the name is taken is enough for a refusal, whatever
    // the file holds.
    dir.write(QStringLiteral("backups/20261216.zip"), "today's");
    const Written written =
        BackupArchive::write(dir.dataDirectory(), dir.path() + QStringLiteral("backups/20261216.zip"));
    QVERIFY(!written.result);
    QCOMPARE(dir.read(QStringLiteral("backups/20261216.zip")), QByteArray("today's"));
}

void TestBackups::unwritableFolderIsReported()
{
    const TestDataDir dir;
    fillData(dir);
    // A plain file named like a parent folder makes it impossible to create blocked/x.
    dir.write(QStringLiteral("blocked"), "a file where the folder should be");
    const Written written = BackupArchive::write(dir.dataDirectory(), dir.path() + QStringLiteral("blocked/x/1.zip"));
    QVERIFY(!written.result);
    QVERIFY(written.result.error.contains(QStringLiteral("backup folder")));
}

void TestBackups::dailyBackupOncePerDay()
{
    const TestDataDir dir;
    fillData(dir);
    const QString folder = dir.path() + QStringLiteral("backups");
    const QDate today(2026, 12, 16);
    // With the option off a backup is never due, although today's archive does not exist yet.
    QVERIFY(!BackupFolder::dailyBackupDue(false, folder, today));
    // The folder already holds an archive from 2001, which does not matter: only one with today's
    // name counts.
    QVERIFY(BackupFolder::dailyBackupDue(true, folder, today));
    QVERIFY(BackupArchive::write(dir.dataDirectory(), BackupFolder::filePath(folder, BackupArchive::dailyName(today)))
                .kept);
    // A second start the same day makes none; the next day does.
    QVERIFY(!BackupFolder::dailyBackupDue(true, folder, today));
    QVERIFY(BackupFolder::dailyBackupDue(true, folder, today.addDays(1)));
}

void TestBackups::driveRule_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ignoreDrive");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("result");
    // The program runs from F:, so the drive letter of the folder is exchanged and the rest of the
    // path stays: E:\Shelvana\backups becomes F:\Shelvana\backups.
    QTest::newRow("drive follows the program") << "E:\\Shelvana\\backups" << true << "F:\\Apps"
                                               << "F:\\Shelvana\\backups";
    QTest::newRow("rule off") << "E:\\Shelvana\\backups" << false << "F:\\Apps"
                              << "E:\\Shelvana\\backups";
    QTest::newRow("unix paths") << "/home/u/backups" << true << "/usr/bin"
                                << "/home/u/backups";
    // A program path without a drive letter gives nothing to exchange, so the folder stays as it
    // was.
    QTest::newRow("program without drive") << "E:/backups" << true << "/usr/bin"
                                           << "E:/backups";
}

void TestBackups::driveRule()
{
    QFETCH(QString, folder);
    QFETCH(bool, ignoreDrive);
    QFETCH(QString, program);
    QFETCH(QString, result);
    QCOMPARE(BackupFolder::applyDriveRule(folder, ignoreDrive, program), result);
}

void TestBackups::cleanCount_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("result");
    // Five archives are always kept, so the maximum is the number of files less five: 6 gives 1.
    QTest::newRow("six files: only the oldest") << 6 << 1 << true << true << 1 << 1;
    // With nothing above the five the control is disabled, and its maximum stays at 1 and does not
    // fall to 0.
    QTest::newRow("five files: disabled") << 5 << 1 << true << false << 1 << 1;
    QTest::newRow("none: disabled") << 0 << 1 << true << false << 1 << 1;
    // 12 less 5 is 7, and the first time the count is worked out it jumps to that maximum.
    QTest::newRow("first change takes the maximum") << 12 << 1 << true << true << 7 << 7;
    QTest::newRow("later changes keep the count") << 12 << 3 << false << true << 7 << 3;
    // 8 less 5 is 3, so an earlier choice of 6 no longer fits and becomes 3.
    QTest::newRow("a count above the maximum is lowered") << 8 << 6 << false << true << 3 << 3;
}

void TestBackups::cleanCount()
{
    QFETCH(int, files);
    QFETCH(int, value);
    QFETCH(bool, first);
    // The values in braces are the state before: disabled, a maximum of 1 and the count from the
    // row. The result depends only on what is passed in, so no folder is needed.
    const BackupManager::CleanCount count = BackupManager::cleanCountFor(files, {false, 1, value}, first);
    QTEST(count.enabled, "enabled");
    QTEST(count.maximum, "maximum");
    QTEST(count.value, "result");
}

void TestBackups::megabytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("megabytes");
    const qint64 mb = 1024 * 1024;
    // A half goes to the even neighbour: 0.5 MB shows as 0, 1.5 as 2 and 2.5 as 2 again. Other
    // values go to the nearest number, so one byte under 1 MB shows as 1.
    QTest::newRow("none") << qint64(0) << qint64(0);
    QTest::newRow("half rounds to even 0") << mb / 2 << qint64(0);
    QTest::newRow("one and a half rounds to 2") << mb + mb / 2 << qint64(2);
    QTest::newRow("two and a half rounds to 2") << 2 * mb + mb / 2 << qint64(2);
    QTest::newRow("just under one") << mb - 1 << qint64(1);
}

void TestBackups::megabytes()
{
    QFETCH(qint64, bytes);
    QTEST(BackupFolder::megabytes(bytes), "megabytes");
}

void TestBackups::managerListsTheFolder()
{
    ManagerFixture f;
    f.archives({"20261103.zip", "20261101.zip", "notes.zip", "20261102.zip"});
    // A file that is no archive is left out of the list but counts in the used space. Its 3 MB and
    // four archives of three bytes round to 3 MB.
    touch(f.backups() + QStringLiteral("/readme.txt"), QByteArray(3 * 1024 * 1024, 'r'));
    // Archives in a subfolder are not listed; with this one the count would be five.
    touch(f.backups() + QStringLiteral("/sub/20000101.zip"));
    f.manager->open();
    // Sorted by name: a name that is no date sorts among the dated ones.
    QCOMPARE(f.manager->files(), (QStringList{"20261101.zip", "20261102.zip", "20261103.zip", "notes.zip"}));
    QCOMPARE(f.manager->folder(), f.dir.path() + QStringLiteral("backups"));
    QVERIFY(f.manager->ignoreDrive());
    QCOMPARE(f.manager->fileCountText(), QStringLiteral("4 Backup Files"));
    QCOMPARE(f.manager->sizeText(), QStringLiteral("3 MB Used Disk Space"));
    QVERIFY(!f.manager->fileButtonsEnabled());
    QVERIFY(!f.manager->cleanCount().enabled);
    // The index refers to the sorted list, so 1 is the second oldest, not the second file created.
    f.manager->select(1);
    QVERIFY(f.manager->fileButtonsEnabled());
    QCOMPARE(f.manager->selectedPath(), f.backups() + QStringLiteral("/20261102.zip"));
}

void TestBackups::fileCountText_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("text");
    // Only exactly one takes the singular; zero uses the plural form.
    QTest::newRow("none") << 0 << "0 Backup Files";
    QTest::newRow("one") << 1 << "1 Backup File";
    QTest::newRow("two") << 2 << "2 Backup Files";
}

void TestBackups::fileCountText()
{
    QFETCH(int, files);
    ManagerFixture f;
    f.archives(dailyNames(files));
    f.manager->open();
    QTEST(f.manager->fileCountText(), "text");
}

void TestBackups::cleanRemovesTheOldest()
{
    ManagerFixture f;
    // The digit 1 sorts before 2, so this name comes ahead of the dated ones. The oldest archive
    // is the first by name, and the time of the file plays no part.
    f.archives(dailyNames(6) << QStringLiteral("1999 copy.zip"));
    f.manager->open();
    // Seven archives less five kept give 2, which the next line lowers to 1.
    QCOMPARE(f.manager->cleanCount().value, 2);
    f.manager->setCleanCount(1);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->clean(false);
    QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you wish to delete the 1 oldest backup files?"));
    QCOMPARE(f.dialogs.last().caption, QStringLiteral("Manage Backup Files"));
    // The name that is no date sorts first, so it goes first.
    QCOMPARE(f.trashed, QStringList{"1999 copy.zip"});
    QCOMPARE(f.manager->files(), dailyNames(6));
    // Six archives are left, so the maximum is 1 again and the count follows it.
    QCOMPARE(f.manager->cleanCount().value, 1);
}

void TestBackups::cleanAsksFirst()
{
    ManagerFixture f;
    f.archives(dailyNames(8));
    f.manager->open();
    f.dialogs.answer(Dialogs::Answer::No);
    f.manager->clean(false);
    // A No leaves both the files and the list alone. With eight archives three could have gone, so
    // the answer is what stopped it.
    QVERIFY(f.trashed.isEmpty());
    QCOMPARE(f.manager->files().size(), 8);
}

void TestBackups::cleanAtStartKeepsFiveAndWritesSettings()
{
    ManagerFixture f;
    f.archives(dailyNames(9));
    // Works without open(): it reads the folder itself and asks nothing, unlike clean(false).
    f.manager->cleanAtStart();
    QVERIFY(f.dialogs.shown().isEmpty());
    QCOMPARE(f.trashed, dailyNames(4));
    QCOMPARE(BackupFolder::archives(f.backups()), dailyNames(9).mid(4));
    const SettingsFile settings(f.dir.dataDirectory().settingsPath());
    // The folder and the drive option are written even though nobody changed them, so the defaults
    // in use are on record after the first clean.
    QCOMPARE(settings.readString(QStringLiteral("Backups"), QStringLiteral("Directory")), f.backups());
    QCOMPARE(settings.readString(QStringLiteral("Backups"), QStringLiteral("Ignore Drive")), QStringLiteral("1"));

    // Five or fewer: nothing goes.
    f.trashed.clear();
    f.manager->cleanAtStart();
    QVERIFY(f.trashed.isEmpty());
}

void TestBackups::cleanUsesTheTrash()
{
    const TestDataDir home;
    // On Linux Qt looks here for the user's trash, so the removed archive lands in a test folder
    // and not in the real one.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    TestDataDir dir;
    ScriptedDialogs dialogs;
    for (const QString &name : dailyNames(6))
        touch(dir.path() + QStringLiteral("backups/") + name);
    // With empty seams the manager uses its own functions, so this test covers the real move to
    // the trash.
    BackupManager manager(dir.dataDirectory(), dialogs, {});
    manager.cleanAtStart();
    // The variable belongs to the whole process and would reach later tests. It is taken back
    // before the checks, because a failing check returns at once.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(BackupFolder::archives(dir.path() + QStringLiteral("backups")), dailyNames(6).mid(1));
    // The trash keeps the name of the file, so the oldest of the six is found under Trash/files.
    QVERIFY(QFileInfo::exists(home.path() + QStringLiteral("Trash/files/") + dailyNames(1).constFirst()));
}

void TestBackups::deleteSelected()
{
    ManagerFixture f;
    f.archives(dailyNames(3));
    f.manager->open();
    f.manager->select(1);
    f.dialogs.answer(Dialogs::Answer::No);
    // A No also leaves the selection in place, which is why the second call can act on the same
    // file without another select().
    f.manager->deleteSelected();
    QVERIFY(f.trashed.isEmpty());
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->deleteSelected();
    QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you wish to delete the selected backup file?"));
    QCOMPARE(f.trashed, QStringList{dailyNames(3)[1]});
    QCOMPARE(f.manager->files(), (QStringList{dailyNames(3)[0], dailyNames(3)[2]}));
    // The deleted row was the selected one. Afterwards nothing is selected, so a second delete
    // cannot hit the neighbour that moved up.
    QVERIFY(!f.manager->fileButtonsEnabled());
}

void TestBackups::viewAndBrowse()
{
    ManagerFixture f;
    f.archives(dailyNames(2));
    f.manager->open();
    f.manager->select(0);
    f.manager->viewSelected();
    // value(0) gives an empty address when nothing was opened, so the test fails in the comparison
    // and does not read past the list.
    QCOMPARE(f.opened.value(0), QUrl::fromLocalFile(f.backups() + u'/' + dailyNames(1)[0]));
    QVERIFY(f.dialogs.shown().isEmpty());
    // From here on the opener reports failure, which the manager has to turn into a warning.
    f.openWorks = false;
    f.manager->viewSelected();
    QCOMPARE(f.dialogs.last().kind, QStringLiteral("warning"));
    QCOMPARE(f.dialogs.last().caption, QStringLiteral("View Selected Backup File"));
    // Opens the folder itself; the address ends in a slash.
    f.manager->browse();
    QCOMPARE(f.opened.last(), QUrl::fromLocalFile(f.backups() + u'/'));
}

void TestBackups::manualBackupOnlyOncePerDay()
{
    ManagerFixture f;
    fillData(f.dir);
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    f.manager->open();
    // The list shows the new archive without another open(), so the manager reads the folder again
    // after writing.
    f.manager->manualBackup();
    QCOMPARE(f.manager->files(), QStringList{"20261216.zip"});
    QVERIFY(f.dialogs.shown().isEmpty());
    // The clock stands still, so this asks for the same name, 20261216.zip, a second time. The
    // manager explains the refusal and keeps the file.
    f.manager->manualBackup();
    QCOMPARE(f.dialogs.last().caption, QStringLiteral("Perform Manual Backup"));
    QCOMPARE(f.dialogs.last().text, QStringLiteral("A backup file has already been created for today. If you want to "
                                                   "recreate the backup file, please delete the existing one first."));
    // Deleting today's archive lets a manual backup write a new one.
    f.manager->select(0);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->deleteSelected();
    QVERIFY(f.manager->files().isEmpty());
    f.manager->manualBackup();
    QCOMPARE(f.manager->files(), QStringList{"20261216.zip"});
}

void TestBackups::changeFolder_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("moved") << true;
    QTest::newRow("left where they were") << false;
}

void TestBackups::changeFolder()
{
    QFETCH(bool, move);
    ManagerFixture f;
    f.archives(dailyNames(3));
    f.manager->open();
    const QString elsewhere = f.dir.path() + QStringLiteral("elsewhere");
    // The folder is chosen first and the question about moving comes second, so both replies are
    // prepared before the call.
    f.dialogs.choosePath(elsewhere);
    f.dialogs.answer(move ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    f.manager->changeFolder();
    QCOMPARE(f.dialogs.last().caption, QStringLiteral("Backup File Location"));
    QCOMPARE(f.dialogs.last().text,
             QStringLiteral("Do you want to move all of the existing backups to the new location?"));
    QCOMPARE(f.manager->folder(), elsewhere);
    // The list follows the new folder in both cases: after a No it is empty there, while the
    // archives remain in the old place.
    QCOMPARE(f.manager->files(), move ? dailyNames(3) : QStringList());
    QCOMPARE(BackupFolder::archives(f.backups()), move ? QStringList() : dailyNames(3));
    // The new folder must be on record once the manager has closed, so the settings are read from
    // disk afterwards.
    QVERIFY(f.manager->close());
    QCOMPARE(BackupFolder::read(SettingsFile(f.dir.dataDirectory().settingsPath()), f.dir.dataDirectory()).directory,
             elsewhere);
}

void TestBackups::catalogueEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    // Allowed is exactly one of the four catalogue folders, one slash and a plain file name. Each
    // refused row breaks this rule in one way.
    QTest::newRow("table") << "databases/books.db" << true;
    QTest::newRow("settings") << "settings/settings.ini" << true;
    QTest::newRow("parent") << "../x" << false;
    // Starts with a catalogue folder but leads out of it, so looking only at the beginning of a
    // name is not enough.
    QTest::newRow("parent inside") << "databases/../../x" << false;
    QTest::newRow("dot dot file") << "images/.." << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    // Lies inside a catalogue folder and is refused all the same, because a backup takes no
    // subfolders and a restore leaves them alone.
    QTest::newRow("subfolder") << "databases/damaged/books.db" << false;
    QTest::newRow("other folder") << "amazon/cache.txt" << false;
    QTest::newRow("top level") << "books.db" << false;
    // A backslash separates folders on Windows, whereas a zip name uses the slash, so this is not
    // taken for a file in databases.
    QTest::newRow("backslash") << "databases\\books.db" << false;
    QTest::newRow("folder entry") << "databases/" << false;
}

void TestBackups::catalogueEntries()
{
    QFETCH(QString, name);
    QTEST(BackupArchive::isCatalogueEntry(name), "allowed");
}

void TestBackups::restoreReplacesTheFourFolders()
{
    const TestDataDir dir;
    fillData(dir);
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    QVERIFY(BackupArchive::write(dir.dataDirectory(), archive).kept);
    // Three kinds of change follow the backup, a file altered, one added and one removed, and the
    // restore has to undo each.
    dir.write(QStringLiteral("databases/books.db"), "changed later");
    dir.write(QStringLiteral("images/202.jpg"), "added later");
    QFile::remove(dir.filePath(QStringLiteral("authors/7.jpg")));

    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY2(restored, qPrintable(restored.error));
    QCOMPARE(dir.read(QStringLiteral("databases/books.db")), QByteArray(300000, 'b'));
    // A restore replaces the files of a folder and does not merge them: what the archive does not
    // name is gone afterwards.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("images/202.jpg"))));
    QCOMPARE(dir.read(QStringLiteral("authors/7.jpg")), QByteArray("photo"));
    // What the archive never held stays: subfolders, other folders, the backups.
    QCOMPARE(dir.read(QStringLiteral("databases/damaged/books.db")), QByteArray("old"));
    QCOMPARE(dir.read(QStringLiteral("amazon/cache.txt")), QByteArray("not archived"));
    QVERIFY(QFileInfo::exists(archive));
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::refusedArchivesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("entry outside") << "hostile"
                                   << "\"../x\", which lies outside";
    QTest::newRow("entry in a subfolder") << "subfolder"
                                          << "\"databases/sub/x\", which lies outside";
    QTest::newRow("checksum broken") << "corrupt"
                                     << "is damaged";
    QTest::newRow("cut short") << "truncated"
                               << "is damaged";
    QTest::newRow("not a zip") << "text"
                               << "is damaged";
    QTest::newRow("empty archive") << "empty"
                                   << "is damaged";
}

void TestBackups::refusedArchivesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const TestDataDir dir;
    fillData(dir);
    // The archive is kept out of the data folder, so the snapshots compare the catalogue alone.
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("in.zip"));
    // 19 characters 400 times make 7600 bytes, which deflate to a short stream with repeats.
    const QByteArray big = QByteArray("databases/books.db ").repeated(400);
    // The good entry comes first, so the test would notice a restore that writes entries while it
    // is still checking names.
    if (kind == QLatin1String("hostile"))
        writeZip(archive, {{"databases/books.db", "x"}, {"../x", "escaped"}});
    else if (kind == QLatin1String("subfolder"))
        writeZip(archive, {{"databases/sub/x", "x"}});
    else if (kind == QLatin1String("empty"))
        writeZip(archive, {});
    else if (kind == QLatin1String("text"))
        touch(archive, "just some text");
    else {
        writeZip(archive, {{"databases/books.db", big}, {"settings/settings.ini", "s"}});
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        if (kind == QLatin1String("truncated")) {
            // Half the file has lost the end record and the directory that follows the data, so
            // there is nothing to open it by.
            bytes.truncate(bytes.size() / 2);
        } else {
            // A byte in the middle of the first entry's compressed data.
            const qsizetype data = bytes.indexOf("databases/books.db") + 18 + 8;
            // The first place where the name occurs is the local header. Past its 18 characters
            // the compressed data begins, and eight bytes into that one byte changes. The length
            // stays the same, so only the content shows the damage.
            bytes[data] = char(bytes[data] ^ 0x5a);
        }
        // The file is emptied first because the truncated kind writes fewer bytes, and the old end
        // would remain behind them.
        file.resize(0);
        file.write(bytes);
    }
    const QMap<QString, QByteArray> before = dir.snapshot();
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY(!restored);
    QVERIFY2(restored.error.contains(message), qPrintable(restored.error));
    QVERIFY(restored.error.contains(QStringLiteral("Nothing was changed.")));
    // The whole data folder is compared, so an entry that had been unpacked into it before the
    // refusal would show here.
    QCOMPARE(dir.snapshot(), before);
    // The snapshot does not reach the folder of the archive, so an entry that escaped to there is
    // looked for separately.
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("x"))));
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::flippedByteInADeflatedEntryIsRefused_data()
{
    // Where in the deflated bytes of databases/books.db one bit is flipped, as a share of them.
    QTest::addColumn<int>("permille");
    // Start, middle and end are all covered, because damage shows in different ways: early bytes
    // can break the codes themselves, while a late one may change just a few letters.
    for (const int at : {0, 100, 250, 500, 750, 900, 999})
        QTest::addRow("at %d per mille", at) << at;
}

void TestBackups::flippedByteInADeflatedEntryIsRefused()
{
    QFETCH(int, permille);
    const TestDataDir dir;
    fillData(dir);
    // Varied text gives a long stream of codes. The check for more than 1000 bytes below makes
    // sure that each share hits a different byte.
    dir.write(QStringLiteral("databases/books.db"), tableText(3000));
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("20261216.zip"));
    QVERIFY(BackupArchive::write(dir.dataDirectory(), archive).kept);
    const auto [offset, size] = deflatedBytesOf(archive, QStringLiteral("databases/books.db"));
    QVERIFY(offset > 0 && size > 1000);
    // In a stream of 20000 bytes 500 per mille is byte 10000 and 999 is byte 19980. The minimum
    // keeps the position inside the entry.
    flipByte(archive, offset + qMin<qsizetype>(size - 1, size * permille / 1000));
    // The present data must differ from the archive; otherwise a restore that went ahead by
    // mistake would leave the same bytes and go unnoticed.
    dir.write(QStringLiteral("databases/books.db"), "today's books");

    const QMap<QString, QByteArray> before = dir.snapshot();
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY2(!restored, "a damaged archive was restored");
    QVERIFY2(restored.error.contains(QStringLiteral("is damaged")), qPrintable(restored.error));
    QCOMPARE(dir.snapshot(), before);
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::noFlippedByteOfAnEntryIsRestored()
{
    // Every byte of a deflated entry in turn: not one damaged archive may be restored.
    const TestDataDir source;
    // One small table keeps the loop short, as each of its deflated bytes costs a copy of the
    // archive and a restore.
    source.write(QStringLiteral("databases/authors.db"), tableText(300));
    const QTemporaryDir elsewhere;
    const QString good = elsewhere.filePath(QStringLiteral("good.zip"));
    QVERIFY(BackupArchive::write(source.dataDirectory(), good).kept);
    const auto [offset, size] = deflatedBytesOf(good, QStringLiteral("databases/authors.db"));
    QVERIFY(offset > 0 && size > 100);
    const TestDataDir dir;
    QStringList restored;
    const QString archive = elsewhere.filePath(QStringLiteral("flipped.zip"));
    for (qsizetype at = offset; at < offset + size; ++at) {
        // QFile::copy does not replace an existing file, so the copy from the turn before has to
        // go first. In the first turn there is none, and the failed removal does not matter.
        QFile::remove(archive);
        QVERIFY(QFile::copy(good, archive));
        flipByte(archive, at);
        // Positions are collected and the loop goes on, so a failure names each byte whose damage
        // went unnoticed and not just the first.
        if (BackupArchive::restore(dir.dataDirectory(), archive))
            restored.append(QString::number(at - offset));
    }
    QVERIFY2(
        restored.isEmpty(),
        qPrintable(
            QStringLiteral("restored with byte %1 of %2 flipped").arg(restored.join(QStringLiteral(", "))).arg(size)));
}

void TestBackups::cutShortArchiveIsDamaged_data()
{
    // How many bytes of a good backup are left: a share of them, or all but the last ones.
    QTest::addColumn<int>("permille");
    QTest::addColumn<int>("lessBytes");
    QTest::newRow("a tenth") << 100 << 0;
    QTest::newRow("half") << 500 << 0;
    QTest::newRow("nine tenths") << 900 << 0;
    // The end record of a zip without a comment is 22 bytes long. Taking 22 removes it exactly,
    // while taking 10 leaves its first 12 bytes.
    QTest::newRow("without the end record") << 1000 << 22;
    QTest::newRow("end record cut inside") << 1000 << 10;
    // -1 is no share but a mark: the test then cuts at the signature where the central directory
    // begins.
    QTest::newRow("without the central directory") << -1 << 0;
}

void TestBackups::cutShortArchiveIsDamaged()
{
    QFETCH(int, permille);
    QFETCH(int, lessBytes);
    const TestDataDir dir;
    fillData(dir);
    dir.write(QStringLiteral("databases/books.db"), tableText(3000));
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("20261216.zip"));
    QVERIFY(BackupArchive::write(dir.dataDirectory(), archive).kept);
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // A negative share cuts where the central directory starts.
    const qsizetype kept = permille < 0 ? bytes.indexOf("PK\x01\x02") : bytes.size() * permille / 1000 - lessBytes;
    // Of an archive of 10000 bytes the row for a half keeps 5000, and the row cut inside the end
    // record keeps 9990. The check also catches a signature that was not found, which would give
    // -1.
    QVERIFY(kept > 0);
    QVERIFY(file.resize(kept));
    dir.write(QStringLiteral("databases/books.db"), "today's books");

    const QMap<QString, QByteArray> before = dir.snapshot();
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY(!restored);
    QVERIFY2(restored.error.contains(QStringLiteral("is damaged")), qPrintable(restored.error));
    // The check alone finds the damage too, so a caller can ask before it starts a restore.
    QVERIFY(!BackupArchive::checkEntries(archive));
    QCOMPARE(dir.snapshot(), before);
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::overLongEntryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // 10 characters of folder, 300 of name and 3 of ending make 313, more than common file systems
    // accept for one file.
    QTest::newRow("catalogue folder") << QStringLiteral("databases/") + QString(300, u'a') + QStringLiteral(".db")
                                      << QStringLiteral("\"databases/aaaa");
    QTest::newRow("no folder") << QString(300, u'b') << QStringLiteral("\"bbbb");
    // Each of the 200 letters takes two bytes in UTF-8, so the name has 207 characters but 407
    // bytes. A limit counted in characters and one counted in bytes judge it differently.
    QTest::newRow("two-byte letters") << QStringLiteral("images/") + QString(200, QChar(0xe9))
                                      << QStringLiteral("\"images/") + QString(10, QChar(0xe9));
    // Leads out of the folder and is 304 characters long, so both reasons for a refusal meet in
    // one name.
    QTest::newRow("long path outside") << QStringLiteral("../") + QString(200, u'c') + QStringLiteral("/") +
                                              QString(100, u'd')
                                       << QStringLiteral("\"../cccc");
}

void TestBackups::overLongEntryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const TestDataDir dir;
    fillData(dir);
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("in.zip"));
    writeZip(archive, {{"databases/books.db", "x"}, {name, "long"}});
    // Makes sure that the long name really got into the archive, so the refusal below is about the
    // name and not about a failed write.
    QCOMPARE(entriesOf(archive).size(), 2);

    const QMap<QString, QByteArray> before = dir.snapshot();
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY(!restored);
    // A name read into a buffer of fixed size could bring zero characters into the message; none
    // may appear there.
    QVERIFY2(!restored.error.contains(QChar(0)), qPrintable(restored.error));
    QVERIFY2(restored.error.contains(message), qPrintable(restored.error));
    // The message quotes the name but has to stay short enough for a dialog, however long the name
    // is.
    QVERIFY2(restored.error.size() < 400, qPrintable(restored.error));
    QCOMPARE(dir.snapshot(), before);
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::stalePartFilesAreRemoved()
{
    const TestDataDir dir;
    const QString folder = dir.path() + QStringLiteral("backups");
    const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(21, 5, 9));
    // Writes the file first and sets its time afterwards, since writing would make it new again.
    // ReadWrite keeps the content, and Qt can set the time only on an open file.
    const auto aged = [&](const QString &name, qint64 seconds) {
        touch(folder + u'/' + name);
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(now.addSecs(-seconds), QFileDevice::FileModificationTime));
    };
    // An hour without a change counts as abandoned, whereas the file from five seconds ago is
    // taken for a backup in progress. The two others are older still but stay, since only names
    // ending in .zip.part are concerned.
    aged(QStringLiteral("20261215.zip.part"), 3600);
    aged(QStringLiteral("20261216.zip.part"), 5); // a backup writing now
    aged(QStringLiteral("20261214.zip"), 7200);
    aged(QStringLiteral("notes.part"), 7200);
    QCOMPARE(BackupFolder::removeStalePartFiles(folder, now), 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"20261214.zip", "20261216.zip.part", "notes.part"}));
    // An empty folder name does nothing and does not fall back to the current folder.
    QCOMPARE(BackupFolder::removeStalePartFiles(QString(), now), 0);

    // The copy of the tables a killed background backup was writing from goes too, once
    // it has not changed for a while.
    const QString other = dir.path() + QStringLiteral("other");
    touch(other + QStringLiteral("/20261216.zip.tables/databases/books.db"));
    // The folder was created just now by the real clock, so this part measures from the real time
    // and not from the fixed moment above.
    const QDateTime later = QDateTime::currentDateTime();
    QCOMPARE(BackupFolder::removeStalePartFiles(other, later), 0);
    // Five seconds past the limit leave room for the time that went by since the folder was made.
    QCOMPARE(BackupFolder::removeStalePartFiles(other, later.addSecs(SafeFileWriter::kStaleSeconds + 5)), 1);
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/20261216.zip.tables")));
}

void TestBackups::managerRestoreKeepsTodayFirst()
{
    ManagerFixture f;
    fillData(f.dir);
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    QVERIFY(BackupArchive::write(f.dir.dataDirectory(), f.backups() + QStringLiteral("/20261201.zip")).kept);
    // The present data now differs from the archive, so the restored table and the one saved
    // beforehand can be told apart.
    f.dir.write(QStringLiteral("databases/books.db"), "today's books");
    f.manager->open();
    f.manager->select(0);
    f.dialogs.answer(Dialogs::Answer::Yes);
    QVERIFY(f.manager->restoreSelected());
    // The question is the only dialog; a restore that succeeds shows no further message.
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dir.read(QStringLiteral("databases/books.db")), QByteArray(300000, 'b'));
    // Today's data went into an archive named with the time, beside the daily ones.
    QCOMPARE(f.manager->files(), (QStringList{"20261201.zip", "20261216-210509.zip"}));
    // This archive holds what the restore replaced, so the user can go back to it.
    QCOMPARE(archiveContent(f.backups() + QStringLiteral("/20261216-210509.zip")).value("databases/books.db"),
             QByteArray("today's books"));
}

void TestBackups::managerRestoreRefusalMakesNoBackup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("entry outside") << "hostile";
    QTest::newRow("byte flipped in a table") << "flipped";
}

void TestBackups::managerRestoreRefusalMakesNoBackup()
{
    QFETCH(QString, kind);
    ManagerFixture f;
    fillData(f.dir);
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    const QString archive = f.backups() + QStringLiteral("/20261201.zip");
    if (kind == QLatin1String("hostile")) {
        writeZip(archive, {{"../x", "escaped"}});
    } else {
        f.dir.write(QStringLiteral("databases/books.db"), tableText(3000));
        QVERIFY(BackupArchive::write(f.dir.dataDirectory(), archive).kept);
        const auto [offset, size] = deflatedBytesOf(archive, QStringLiteral("databases/books.db"));
        QVERIFY(offset > 0);
        flipByte(archive, offset + size / 2);
    }
    // The backup folder lies in the data folder, so a further archive would change the snapshot.
    const QMap<QString, QByteArray> before = f.dir.snapshot();
    f.manager->open();
    f.manager->select(0);
    f.dialogs.answer(Dialogs::Answer::Yes);
    QVERIFY(!f.manager->restoreSelected());
    QCOMPARE(f.dialogs.last().kind, QStringLiteral("warning"));
    QCOMPARE(f.dialogs.last().caption, QStringLiteral("Restore Backup"));
    // The two sides have to agree: the flipped byte is reported as damage, and the entry outside
    // the folders must be refused with other words.
    QVERIFY2(f.dialogs.last().text.contains(QStringLiteral("is damaged")) == (kind == QLatin1String("flipped")),
             qPrintable(f.dialogs.last().text));
    // No backup of today's data either: the archive was refused before it.
    QCOMPARE(f.dir.snapshot(), before);
    QCOMPARE(restoreLeftovers(f.dir), QStringList());
}

void TestBackups::picturesRestoreFromTheStore()
{
    const TestDataDir dir;
    fillPictures(dir);
    // Kept in memory before anything changes; the restore is compared with it at the end.
    const QMap<QString, QByteArray> saved = catalogueFiles(dir);
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    const Written written = BackupArchive::write(dir.dataDirectory(), archive);
    QVERIFY2(written.result, qPrintable(written.result.error));
    // One table, the settings and twenty pictures make 22, although the zip itself holds only the
    // first two and the list of pictures.
    QCOMPARE(written.entries, saved.size());
    // The pictures are not copied into the archive.
    QVERIFY(QFileInfo(archive).size() < pictureBytes(dir) / 10);

    dir.write(QStringLiteral("databases/books.db"), "changed later");
    // The four changes cover a table, an altered picture, an added one and a removed one, so the
    // restore has to write, replace and delete.
    dir.write(QStringLiteral("images/3-large.jpg"), picture(999));
    dir.write(QStringLiteral("images/77-large.jpg"), picture(77));
    QFile::remove(dir.filePath(QStringLiteral("authors/2.jpg")));
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY2(restored, qPrintable(restored.error));
    QCOMPARE(catalogueFiles(dir), saved);
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::secondDayAddsNoPictureBytes()
{
    const TestDataDir dir;
    fillPictures(dir);
    const QString folder = dir.path() + QStringLiteral("backups");
    // 800000 bytes for the twenty pictures, the base for the limits below.
    const qint64 pictures = pictureBytes(dir);
    QVERIFY(BackupArchive::write(dir.dataDirectory(), folder + QStringLiteral("/20261216.zip")).kept);
    const qint64 firstDay = treeBytes(folder);
    // Every picture once: the store holds what the pictures hold, not a byte more.
    QCOMPARE(PictureStore::bytesUsed(folder), pictures);

    const Written second = BackupArchive::write(dir.dataDirectory(), folder + QStringLiteral("/20261217.zip"));
    QVERIFY(second.kept);
    // Nothing changed since the first day, so each picture is already in the store under its hash
    // and nothing is written there again.
    QCOMPARE(second.pictureBytesAdded, 0);
    const qint64 added = treeBytes(folder) - firstDay;
    // A day without new pictures costs only its archive, here less than 8000 bytes.
    QVERIFY2(added < pictures / 100, qPrintable(QStringLiteral("%1 bytes added").arg(added)));

    // A changed picture adds its own bytes only; the same content under two names is
    // kept once.
    dir.write(QStringLiteral("images/4-large.jpg"), picture(444));
    dir.write(QStringLiteral("images/4-small.jpg"), picture(444));
    const Written third = BackupArchive::write(dir.dataDirectory(), folder + QStringLiteral("/20261218.zip"));
    QVERIFY(third.kept);
    // Two names with the same content add 40000 bytes and not 80000.
    QCOMPARE(third.pictureBytesAdded, qint64(picture(444).size()));
    // The store grows to 840000 bytes: the former cover 4 stays in it, because the archives of the
    // first two days still name it.
    QCOMPARE(PictureStore::bytesUsed(folder), pictures + picture(444).size());
}

void TestBackups::damagedStoredPictureRefusesTheRestore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("byte flipped") << "flipped";
    QTest::newRow("cut short") << "truncated";
    QTest::newRow("replaced by a folder") << "folder";
}

void TestBackups::damagedStoredPictureRefusesTheRestore()
{
    QFETCH(QString, kind);
    const TestDataDir dir;
    fillPictures(dir);
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("20261216.zip"));
    QVERIFY(BackupArchive::write(dir.dataDirectory(), archive).kept);
    // Cover 9 was made from seed 9, so its place in the store can be worked out from the content
    // without reading the manifest.
    const QByteArray hash = QCryptographicHash::hash(picture(9), QCryptographicHash::Sha256).toHex();
    const QString stored = PictureStore::storedPath(PictureStore::storeBeside(archive), hash);
    QVERIFY(QFileInfo::exists(stored));
    if (kind == QLatin1String("flipped")) {
        // Halfway into the 40000 bytes, with the length unchanged, so looking at presence and size
        // would not find it; the content has to be hashed again.
        flipByte(stored, 20000);
    } else if (kind == QLatin1String("truncated")) {
        QVERIFY(QFile::resize(stored, 100));
    } else {
        QVERIFY(QFile::remove(stored));
        // A folder in that place makes a simple test for existence succeed, although there is no
        // picture to read.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(stored));
    }
    // The catalogue is changed so that a restore that went ahead in part would show in the
    // snapshot.
    dir.write(QStringLiteral("databases/books.db"), "today's books");
    dir.write(QStringLiteral("images/9-large.jpg"), "today's cover");

    const QMap<QString, QByteArray> before = dir.snapshot();
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY2(!restored, "a restore went ahead without its picture");
    // The message names the picture as the catalogue does and not by its hash, which would tell
    // the user nothing.
    QVERIFY2(restored.error.contains(QStringLiteral("images/9-large.jpg")), qPrintable(restored.error));
    QVERIFY(restored.error.contains(QStringLiteral("Nothing was changed.")));
    QCOMPARE(dir.snapshot(), before);
    QCOMPARE(restoreLeftovers(dir), QStringList());
}

void TestBackups::archiveWithPicturesInsideStillRestores()
{
    // The daily archive as it was made before the store: every file an entry.
    const TestDataDir dir;
    fillData(dir);
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("20250101.zip"));
    // There is no pictures.txt in it, so the pictures have to be taken from the entries themselves
    // and no store is needed.
    writeZip(archive, {{"databases/books.db", "old books"},
                       {"images/101.jpg", "old cover"},
                       {"images/102-large.jpg", picture(5)},
                       {"authors/7.jpg", "old photo"},
                       {"settings/settings.ini", "[Backups]\r\n"}});
    QStringList names;
    QVERIFY(BackupArchive::checkEntries(archive, &names));
    QCOMPARE(names.size(), 5);
    const Result restored = BackupArchive::restore(dir.dataDirectory(), archive);
    QVERIFY2(restored, qPrintable(restored.error));
    QCOMPARE(dir.read(QStringLiteral("databases/books.db")), QByteArray("old books"));
    QCOMPARE(dir.read(QStringLiteral("images/101.jpg")), QByteArray("old cover"));
    QCOMPARE(dir.read(QStringLiteral("images/102-large.jpg")), picture(5));
    QCOMPARE(dir.read(QStringLiteral("authors/7.jpg")), QByteArray("old photo"));
    // fillData had made this table, but the archive does not hold it, so the restore took it away.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("databases/authors.db"))));
}

void TestBackups::cleanRemovesOnlyPicturesNoArchiveNames()
{
    ManagerFixture f;
    fillPictures(f.dir);
    const QString store = PictureStore::storeOfFolder(f.backups());
    // Finds the place of a picture from its content, so the test can ask for one that is no longer
    // in the catalogue.
    const auto storedOf = [&](const QByteArray &bytes) {
        return PictureStore::storedPath(store, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    };
    // The cover of key 1 changes on day 2 and that of key 2 on day 3, so their first
    // pictures are named by the archives of day 1 (and 2) only.
    for (int day = 1; day <= 8; ++day) {
        // Day 1 names pictures 1 and 2, day 2 names 1001 and 2, and days 3 to 8 name 1001 and
        // 1002. Cleaning the first two days therefore leaves both first pictures unnamed.
        if (day == 2)
            f.dir.write(QStringLiteral("images/1-large.jpg"), picture(1001));
        if (day == 3)
            f.dir.write(QStringLiteral("images/2-large.jpg"), picture(1002));
        QVERIFY(BackupArchive::write(f.dir.dataDirectory(),
                                     f.backups() + u'/' + BackupArchive::dailyName(QDate(2026, 11, day)))
                    .kept);
    }
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    f.manager->open();
    QCOMPARE(f.manager->files().size(), 8);
    // Eight archives would allow three to go; with two, day 3 becomes the oldest one left.
    f.manager->setCleanCount(2);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->clean(false);
    QCOMPARE(f.trashed, dailyNames(2));
    // The two first pictures are named by no archive left; their successors are kept.
    QVERIFY(!QFileInfo::exists(storedOf(picture(1))));
    QVERIFY(!QFileInfo::exists(storedOf(picture(2))));
    QVERIFY(QFileInfo::exists(storedOf(picture(1001))));
    QVERIFY(QFileInfo::exists(storedOf(picture(1002))));
    // Every archive left restores whole.
    for (const QString &name : f.manager->files()) {
        QList<PictureStore::Picture> pictures;
        QVERIFY(PictureStore::readManifest(f.backups() + u'/' + name, pictures));
        // Reads the manifest of each archive and looks for its pictures in the store, so a single
        // picture removed too many would show with the name of the archive.
        QVERIFY2(PictureStore::checkPresent(name, store, pictures), qPrintable(name));
    }
    // The catalogue has not changed since day 3, so restoring the archive of that day has to give
    // exactly this state again.
    const QMap<QString, QByteArray> now = catalogueFiles(f.dir);
    f.dir.write(QStringLiteral("images/1-large.jpg"), "changed");
    QVERIFY(BackupArchive::restore(f.dir.dataDirectory(), f.backups() + QStringLiteral("/20261103.zip")));
    QCOMPARE(catalogueFiles(f.dir), now);

    // Deleting one archive removes what only it named.
    f.manager->select(0);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->deleteSelected();
    // 20261103.zip is gone now, but the archives of days 4 to 8 name this cover too, so it has to
    // stay.
    QVERIFY(QFileInfo::exists(storedOf(picture(1001))));
}

void TestBackups::cleanKeepsEveryPictureWhileAnArchiveIsUnreadable()
{
    ManagerFixture f;
    fillPictures(f.dir);
    for (int day = 1; day <= 7; ++day) {
        // Each day has a cover of its own, so removing the first archive leaves exactly one
        // picture that no readable archive names.
        f.dir.write(QStringLiteral("images/1-large.jpg"), picture(2000 + day));
        QVERIFY(BackupArchive::write(f.dir.dataDirectory(),
                                     f.backups() + u'/' + BackupArchive::dailyName(QDate(2026, 11, day)))
                    .kept);
    }
    // An archive that is no zip: which pictures it names is unknown.
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    touch(f.backups() + QStringLiteral("/20261115.zip"), "not a zip");
    // Measured with all seven covers in the store, to show that the clean takes none of them.
    const qint64 before = PictureStore::bytesUsed(f.backups());
    f.manager->open();
    f.manager->setCleanCount(1);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->clean(false);
    QCOMPARE(f.trashed, QStringList{QStringLiteral("20261101.zip")});
    // The oldest archive went but its cover stayed: the unreadable file might name it, so nothing
    // is removed from the store at all.
    QCOMPARE(PictureStore::bytesUsed(f.backups()), before);
    // A backup being written may name any stored file: nothing is removed meanwhile.
    QVERIFY(QFile::remove(f.backups() + QStringLiteral("/20261115.zip")));
    // Created at this moment, so by the real clock passed below it counts as a backup in progress.
    touch(f.backups() + QStringLiteral("/20261216.zip.part"));
    QCOMPARE(PictureStore::removeUnused(f.backups(), QDateTime::currentDateTime()), 0);
    QVERIFY(QFile::remove(f.backups() + QStringLiteral("/20261216.zip.part")));
    // With both obstacles gone the same call removes one picture, the cover of day 1, and reports
    // the number removed.
    QCOMPARE(PictureStore::removeUnused(f.backups(), QDateTime::currentDateTime()), 1);
}

void TestBackups::movedFolderTakesItsPictures()
{
    ManagerFixture f;
    fillPictures(f.dir);
    const QMap<QString, QByteArray> saved = catalogueFiles(f.dir);
    QFile::remove(f.backups() + QStringLiteral("/20010101.zip"));
    QVERIFY(BackupArchive::write(f.dir.dataDirectory(), f.backups() + QStringLiteral("/20261201.zip")).kept);
    // Compared after the move with the store in the new place: all the pictures have to arrive,
    // each still kept once.
    const qint64 stored = PictureStore::bytesUsed(f.backups());
    const QString moved = f.dir.path() + QStringLiteral("elsewhere/backups");
    f.manager->open();
    f.dialogs.choosePath(moved);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.manager->changeFolder();
    QCOMPARE(f.manager->folder(), moved);
    QCOMPARE(PictureStore::bytesUsed(moved), stored);
    // No archive stayed in the old folder, so its store goes as well.
    QVERIFY(!QFileInfo::exists(PictureStore::storeOfFolder(f.backups())));
    f.dir.write(QStringLiteral("images/1-large.jpg"), "changed");
    // The store is looked for beside the archive, so a moved archive restores only if its pictures
    // moved along.
    const Result restored = BackupArchive::restore(f.dir.dataDirectory(), moved + QStringLiteral("/20261201.zip"));
    QVERIFY2(restored, qPrintable(restored.error));
    QCOMPARE(catalogueFiles(f.dir), saved);

    // An archive that stayed behind keeps its pictures: the store is copied then.
    const QString third = f.dir.path() + QStringLiteral("third");
    // Only the store is moved here while 20261201.zip stays in its folder, so both places must
    // hold the pictures afterwards.
    QVERIFY(PictureStore::move(moved, third));
    QCOMPARE(PictureStore::bytesUsed(moved), stored);
    QCOMPARE(PictureStore::bytesUsed(third), stored);
    f.dir.write(QStringLiteral("images/1-large.jpg"), "changed");
    // Restores from the folder that was copied from, which shows that the archive there has kept
    // its pictures.
    QVERIFY(BackupArchive::restore(f.dir.dataDirectory(), moved + QStringLiteral("/20261201.zip")));
    QCOMPARE(catalogueFiles(f.dir), saved);
}

// Runs with a QCoreApplication only: the manager and the archives need no window, so no display is
// required. The moc file is included because the test class is declared in this source file.
QTEST_GUILESS_MAIN(TestBackups)
#include "test_backups.moc"
