// Saving onto a full disk and opening a read-only data folder. The full disk is a small
// tmpfs the test mounts (root only: skipped with a message elsewhere); the read-only folder
// is a tmpfs mounted read-only, or a folder without write permission for other users.
#include "KillTestCatalogue.h"

#include "app/CatalogueLock.h"
#include "catalog/DataDirectory.h"
#include "core/SafeFileWriter.h"
#include "exchange/WebSite.h"
#include "services/BackupArchive.h"
#include "settings/SettingsFile.h"
#include "store/Schema.h"
#include "store/TableFile.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// A tmpfs of the given size mounted on a temporary folder, unmounted at the end.
class SmallDisk
{
public:
    // Mounting can fail, most often for lack of rights, and the constructor only records that. A
    // test must ask mounted() before it relies on the size limit, because path() then still names
    // an ordinary temporary folder.
    explicit SmallDisk(const QByteArray &size)
    {
        const QByteArray options = "size=" + size + ",mode=0755";
        // The folder is checked first, so mount() is not called with the path of a folder that
        // could not be created.
        m_mounted = m_folder.isValid() && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                                                  options.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount out of the tree even while a file on it is still open. This
        // body runs before m_folder is destroyed, so the temporary folder is an ordinary one again
        // when QTemporaryDir removes it.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder.path() + u'/'; }
    bool makeReadOnly() const
    {
        // MS_REMOUNT changes the flags of the existing mount and keeps its files, so whatever a
        // test needs on the disk has to be written before this call.
        return ::mount(nullptr, QFile::encodeName(m_folder.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

    // Fills what is left of the disk with one file.
    void fill() const
    {
        QFile filler(path() + QStringLiteral("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(4096, 'x');
        // QFile buffers small writes, so write() alone can succeed with no room left. The flush()
        // after each block hands the bytes to the system and ends the loop at the first block that
        // does not fit.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

const char kSkipMount[] = "Mounting a small file system needs root (CAP_SYS_ADMIN), which this run does not have: "
                          "the run on a full disk is skipped.";

QByteArray readFile(const QString &path)
{
    // A missing or unreadable file gives the same empty bytes as an empty one, so comparisons that
    // depend on the difference must also look at the file names.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under the folder with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included, so a leftover temporary file also shows up as a difference
    // between two snapshots. Empty folders do not.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the folder given: the same file is "databases/books.db" when the
        // data folder is listed and "books.db" when its databases folder is.
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// Temporary files of a save: hidden names of the form SafeFileWriter gives them.
QStringList temporaryFiles(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        // The lock file is hidden too but is not left by a save, so it is let through. A name that
        // matches both tests is listed twice, which does not matter to callers that compare with
        // an empty list.
        if (name.startsWith(u'.') && name != QLatin1String(".shelvana.lock"))
            found.append(name);
        if (name.endsWith(QLatin1String(".part")))
            found.append(name);
    }
    return found;
}

// The data folder's subfolders, as the program's start makes them.
DataDirectory dataFolderAt(const QString &path)
{
    const DataDirectory data = DataDirectory::at(path);
    // mkpath() also creates missing parents and succeeds on a folder that exists, so this works
    // for a mounted disk and for a path that is not there yet.
    QDir().mkpath(data.databasesPath());
    QDir().mkpath(data.settingsFolderPath());
    return data;
}

} // namespace

// QtTest runs the private slots as tests, in the order declared. Each one sets up its own disk and
// data folder, so none depends on what another left behind.
class TestFullDiskAndReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskSaveKeepsEveryTable();
    void fullDiskKeepsSettingsBackupAndSite();
    void fullDiskImportShowsTheError();
    void fullDiskRestoreSaysThereIsNoRoom();
    void readOnlyFolderReadsAndRefusesChanges();
};

void TestFullDiskAndReadOnly::fullDiskSaveKeepsEveryTable()
{
    SmallDisk disk("1m");
    if (!disk.mounted())
        QSKIP(kSkipMount);
    const DataDirectory data = dataFolderAt(disk.path());
    Catalogue small = KillTestCatalogue::make(200);
    QVERIFY(small.save(data.path).ok);
    const QMap<QString, QByteArray> before = filesUnder(data.path);

    // Grown past what the disk holds: the save fails on the books and says so.
    Catalogue large = KillTestCatalogue::make(8000);
    // Holds the table that save() reports as failed. The message must name the file of that same
    // table, so the two reports are checked against each other.
    TableId failed = TableId::Tags;
    const Result saved = large.save(data.path, &failed);
    QVERIFY(!saved.ok);
    QVERIFY2(saved.error.contains(QLatin1String(Schema::table(failed).fileName)), qPrintable(saved.error));
    QVERIFY2(saved.error.contains(QStringLiteral("No space left on device")), qPrintable(saved.error));

    // Every table is its old or its new version, whole; no temporary file is left.
    for (const TableId id : Schema::allTables()) {
        // Tables are replaced one by one, so a failed save may leave a mix of old and new files.
        // What is ruled out is a file matching neither version, such as one cut short.
        const QByteArray bytes = readFile(Catalogue::tablePath(data.path, id));
        QVERIFY2(bytes == TableFile::serialize(small.table(id)) || bytes == TableFile::serialize(large.table(id)),
                 Schema::table(id).fileName);
    }
    QCOMPARE(readFile(Catalogue::tablePath(data.path, TableId::Books)), before.value("databases/books.db"));
    QCOMPARE(temporaryFiles(data.path), QStringList());
    // Loading into a fresh catalogue shows that such a mix of old and new tables still opens
    // without a warning.
    Catalogue again;
    const Result loaded = again.load(data.path);
    QVERIFY(loaded.ok && loaded.warnings.isEmpty());
}

void TestFullDiskAndReadOnly::fullDiskKeepsSettingsBackupAndSite()
{
    SmallDisk disk("512k");
    if (!disk.mounted())
        QSKIP(kSkipMount);
    const DataDirectory data = dataFolderAt(disk.path());
    Catalogue small = KillTestCatalogue::make(50);
    QVERIFY(small.save(data.path).ok);
    QVERIFY(KillTestCatalogue::writeSettings(data.settingsPath(), 1));
    QDir().mkpath(disk.path() + QStringLiteral("site"));
    // Everything the test needs on the disk has to exist before this point, since nothing more
    // fits afterwards.
    disk.fill();
    const QMap<QString, QByteArray> before = filesUnder(data.path);

    // The window's options at close: one replacement that cannot be written.
    SettingsFile settings(data.settingsPath());
    settings.holdWrites();
    // The value alone is 20000 characters, so the new settings file cannot fit on the filled disk.
    settings.writeString(QStringLiteral("Kill Test"), QStringLiteral("K1"), QString(20000, u'y'));
    const Result written = settings.commitWrites();
    QCOMPARE(written.error, QStringLiteral("Unable to write to ") + data.settingsPath());

    const QString archive = disk.path() + QStringLiteral("backups/20261217.zip");
    const BackupArchive::Written backup = BackupArchive::write(data, archive);
    QVERIFY(!backup.result.ok);
    QVERIFY2(!backup.result.error.isEmpty(), "the backup tells why it failed");
    // A failed backup must not leave a partial archive under its final name, where it could pass
    // for a good one.
    QVERIFY(!QFileInfo::exists(archive));

    WebSiteOptions options;
    options.templates.fill(QStringLiteral(SHELVANA_SOURCE_DIR "/templates/default/book.html"));
    options.outputFolder = disk.path() + QStringLiteral("site");
    options.launch = false;
    const Result site = GenerateWebSite(small, data, options);
    QVERIFY(!site.ok);
    QVERIFY2(site.error.startsWith(QStringLiteral("Cannot write the file ")), qPrintable(site.error));

    QFile::remove(disk.path() + QStringLiteral("filler"));
    QMap<QString, QByteArray> after = filesUnder(data.path);
    // Pages the generator managed to create before failing are left out of the comparison. Only
    // the data folder's other files must be unchanged.
    after.removeIf([](const auto &file) { return file.key().startsWith(QLatin1String("site/")); });
    after.remove(QStringLiteral("filler"));
    QMap<QString, QByteArray> expected = before;
    expected.remove(QStringLiteral("filler"));
    // The names are compared first because QCOMPARE prints the lists when they differ, while the
    // QVERIFY on the full maps only says that they do.
    QCOMPARE(after.keys(), expected.keys());
    QVERIFY(after == expected);
    QCOMPARE(temporaryFiles(data.path), QStringList());
}

void TestFullDiskAndReadOnly::fullDiskImportShowsTheError()
{
    SmallDisk disk("1m");
    if (!disk.mounted())
        QSKIP(kSkipMount);
    // The CSV file lives off the small disk, so it takes none of the room being tested.
    TestDataDir outside;
    QByteArray csv = "AUTHOR,PUBLISHER,PAGES,PURCHDATE,LOCATION,BOOKFORMAT,BOOKNUM,TITLE,SERIES,PUBDATE,ISBN,"
                     "PURCHPRICE,LISTPRICE,COMMENTS,READ,CATEGORY,STORENAME,RATING\r\n";
    // Seven commas after the author lead to TITLE, the 8th column, six more to COMMENTS, the 14th,
    // and the last four to RATING, the 18th. A row is about 116 bytes, so 6000 rows come to
    // roughly 690 KB of text.
    for (int i = 0; i < 6000; ++i)
        csv += "Author " + QByteArray::number(i) + ",,,,,,,A title long enough to fill the small disk soon " +
               QByteArray::number(i) + ",,,,,,A comment that takes some room too,,,,\r\n";
    outside.write(QStringLiteral("import.csv"), csv);
    const DataDirectory data = dataFolderAt(disk.path());
    QVERIFY(KillTestCatalogue::make(100).save(data.path).ok);
    const QMap<QString, QByteArray> before = filesUnder(data.path + QStringLiteral("databases"));

    const CliRun run = runCli({"--data-dir", data.path, "import-csv", outside.filePath(QStringLiteral("import.csv"))});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("No space left on device")), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // The books and their history were not saved; nothing that was there is lost.
    const QMap<QString, QByteArray> after = filesUnder(data.path + QStringLiteral("databases"));
    QCOMPARE(after.value("books.db"), before.value("books.db"));
    QCOMPARE(after.keys(), before.keys());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Old, or saved whole before the disk ran out.
        CatalogTable table;
        // Loading without warnings and serializing back to the same bytes shows that the file is
        // complete, without knowing whether it is the old or the new version.
        const Result loaded = TableFile::loadBytes(table, it.value(), it.key());
        QVERIFY(loaded.ok && loaded.warnings.isEmpty());
        QCOMPARE(TableFile::serialize(table), it.value());
    }
    QCOMPARE(temporaryFiles(data.path), QStringList());
}

void TestFullDiskAndReadOnly::fullDiskRestoreSaysThereIsNoRoom()
{
    SmallDisk disk("1m");
    if (!disk.mounted())
        QSKIP(kSkipMount);
    const DataDirectory data = dataFolderAt(disk.path());
    QVERIFY(KillTestCatalogue::make(200).save(data.path).ok);
    // A good archive of a catalogue that unpacks to more than the whole disk holds.
    const QTemporaryDir outside;
    const DataDirectory large = dataFolderAt(outside.filePath(QStringLiteral("large")));
    QVERIFY(KillTestCatalogue::make(8000).save(large.path).ok);
    const QString archive = outside.filePath(QStringLiteral("large.zip"));
    QVERIFY(BackupArchive::write(large, archive).kept);
    // The archive itself is smaller than the 1 MiB disk, so a refusal has to come from the
    // unpacked size and not from the size of the zip.
    QVERIFY(QFileInfo(archive).size() < 1024 * 1024);
    const QMap<QString, QByteArray> before = filesUnder(data.path);

    const CliRun run = runCli({"--data-dir", data.path, "restore", archive});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("not enough room")), qPrintable(run.err));
    // Lack of room must not be reported as a fault of the archive, which is a good one.
    QVERIFY2(!run.err.contains(QStringLiteral("damaged")), qPrintable(run.err));
    // How much is needed, in the units the message uses.
    qint64 unpacked = 0;
    for (const QString &file : QDir(large.databasesPath()).entryList(QDir::Files))
        unpacked += QFileInfo(large.databasesPath() + file).size();
    // section() keeps what follows the first space, so "1.46 MiB" becomes "MiB". Only the unit is
    // looked for in the message, not the exact number.
    const QString needed = QLocale().formattedDataSize(unpacked).section(u' ', 1);
    QVERIFY2(run.err.contains(QStringLiteral("needs ")) && run.err.contains(needed), qPrintable(run.err));
    // Checked before anything was unpacked or backed up.
    QCOMPARE(filesUnder(data.path), before);
    QCOMPARE(temporaryFiles(data.path), QStringList{});
    qInfo("%s", qPrintable(run.err.trimmed()));
}

void TestFullDiskAndReadOnly::readOnlyFolderReadsAndRefusesChanges()
{
    // Here the disk is only a means to get a read-only mount, so it is large enough for the
    // catalogue and is never filled.
    SmallDisk disk("4m");
    TestDataDir plain;
    DataDirectory data;
    if (disk.mounted()) {
        data = dataFolderAt(disk.path());
    } else if (::geteuid() != 0) {
        // Without a mount, permission bits do the job, but only for an ordinary user: root writes
        // into a folder whatever its bits say, hence the skip below.
        data = plain.dataDirectory();
    } else {
        QSKIP("Root writes into any folder and this run cannot mount a read-only one: skipped.");
    }
    // The catalogue and settings must be saved while the folder is still writable.
    QVERIFY(KillTestCatalogue::make(100).save(data.path).ok);
    QVERIFY(KillTestCatalogue::writeSettings(data.settingsPath(), 1));
    if (disk.mounted()) {
        QVERIFY(disk.makeReadOnly());
    } else {
        // Execute permission stays because it is needed to reach the files inside. Without write
        // permission on the folder, no file can be created, renamed or removed in it.
        for (const QString &folder : {data.path, data.databasesPath(), data.settingsFolderPath()})
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    }
    const QMap<QString, QByteArray> before = filesUnder(data.path);

    // Reading works; a change is refused with the reason, not taken for another program.
    QCOMPARE(runCli({"--data-dir", data.path, "info"}).status, 0);
    QCOMPARE(runCli({"--data-dir", data.path, "list", "all"}).status, 0);
    // The archive named for restore does not exist, yet the expected error is about the folder, so
    // the check for writing has to come before the archive is opened.
    for (const QStringList &command : {QStringList{"upgrade"}, QStringList{"restore", "/nonexistent.zip"}}) {
        const CliRun run = runCli(QStringList{"--data-dir", data.path} + command);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("is read-only or cannot be written")), qPrintable(run.err));
    }
    CatalogueLock lock(data);
    QVERIFY(!lock.tryLock());
    QCOMPARE(lock.refusalMessage(), CatalogueLock::cannotWriteMessage(data));
    QCOMPARE(filesUnder(data.path), before);

    if (!disk.mounted()) {
        // Write permission is given back so that the temporary folder's contents can be deleted. A
        // mounted disk needs no such step, as unmounting discards it.
        for (const QString &folder : {data.path, data.databasesPath(), data.settingsFolderPath()})
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFullDiskAndReadOnly)
#include "test_full_disk_and_read_only.moc"
