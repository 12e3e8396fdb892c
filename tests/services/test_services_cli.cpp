/*
 * Runs the backup, restore and info commands on throwaway catalogues and checks the exit status,
 * the output and the files left behind. A test fills a TestDataDir through CatalogueBuilder, runs
 * a command on it with runCliOn and then reads the directory again. Backups made to be restored go
 * to a second temporary folder, so an archive found in the catalogue's own backups folder comes
 * from the restore itself. Tests of refused archives compare a snapshot of the directory from
 * before the command with one from after. Status 0 stands for success, 1 for a refused archive and
 * 2 for wrong usage. Interrupted restores are set up by hand, by writing the .restore-* entries
 * that such a restore leaves.
 */
#include "app/CatalogueLock.h"
#include "services/BackupArchive.h"
#include "services/BackupFolder.h"
#include "services/PictureStore.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"

#include <quazip.h>
#include <quazipfileinfo.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString todaysArchive(const QString &folder)
{
    // The path comes from the naming functions of the services, so the tests hold no copy of the
    // name format.
    return BackupFolder::filePath(folder, BackupArchive::dailyName(QDate::currentDate()));
}

// A byte in the middle of the deflated books table of an archive, flipped.
void damageBooks(const QString &archive)
{
    // The zip is opened only to learn the compressed size of the entry; the damage is then done on
    // the raw file, so the archive's headers and directory stay intact and the fault lies in the
    // entry's data alone.
    QuaZip zip(archive);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("databases/books.db")));
    QuaZipFileInfo64 info;
    QVERIFY(zip.getCurrentFileInfo(&info));
    zip.close();
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The name follows the 30 bytes of its local header, whose last field is the extra length.
    const qsizetype name = bytes.indexOf("databases/books.db");
    QVERIFY(name >= 30);
    // The length is stored low byte first in the two bytes just before the name.
    const qsizetype extra = quint8(bytes[name - 2]) | quint8(bytes[name - 1]) << 8;
    // 18 is the length of the entry name. With the name at 30, no extra field and 1000 compressed
    // bytes, the byte hit is 30 + 18 + 0 + 500 = 548.
    const qsizetype at = name + 18 + extra + qsizetype(info.compressedSize) / 2;
    // Flipping one bit with XOR always changes the byte, whatever it was, and keeps the file size.
    bytes[at] = char(bytes[at] ^ 0x10);
    // readAll left the position at the end; without going back, the bytes would be appended
    // instead of replacing the old ones.
    file.seek(0);
    file.write(bytes);
}

} // namespace

// Every test builds its own directories, so none depends on what another left. A slot whose name
// ends in _data supplies the rows for the slot of the same name without it, which runs once for
// each row.
class TestServicesCli : public QObject
{
    Q_OBJECT

private slots:
    void backupOncePerDay();
    void backupIntoAnotherFolder();
    void restore();
    void restoreTakesPicturesFromTheStore();
    void restoreRefusesAHostileArchive();
    void refusedArchiveLeavesNoBackup();
    void backupRemovesStalePartFiles();
    void nextCommandFinishesAnInterruptedRestore_data();
    void nextCommandFinishesAnInterruptedRestore();
    void interruptedRestoreInAnotherProgramIsLeftAlone();
    void usageErrors_data();
    void usageErrors();
};

void TestServicesCli::backupOncePerDay()
{
    const TestDataDir dir;
    CatalogueBuilder().author("7", "Ann Lee", "Ann Lee").book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    // Without --dir the archive is expected in backups inside the data directory. The path is
    // joined without a slash, so dir.path() has to end in one.
    const QString expected = todaysArchive(dir.path() + QStringLiteral("backups"));
    const CliRun first = runCliOn(dir, {QStringLiteral("backup")});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.out, expected + u'\n');
    QVERIFY(BackupArchive::checkEntries(expected));
    // A second backup on the same day still succeeds, but reports the archive that is already
    // there.
    const CliRun second = runCliOn(dir, {QStringLiteral("backup")});
    QCOMPARE(second.status, 0);
    QCOMPARE(second.out, QStringLiteral("A backup file has already been created for today: ") + expected + u'\n');
}

void TestServicesCli::backupIntoAnotherFolder()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QTemporaryDir elsewhere;
    const CliRun run = runCliOn(dir, {QStringLiteral("backup"), QStringLiteral("--dir"), elsewhere.path()});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, todaysArchive(elsewhere.path()) + u'\n');
    // With --dir given, the default folder must not even be created.
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("backups")));
}

void TestServicesCli::restore()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QTemporaryDir elsewhere;
    QCOMPARE(runCliOn(dir, {QStringLiteral("backup"), QStringLiteral("--dir"), elsewhere.path()}).status, 0);
    const QByteArray saved = dir.read(QStringLiteral("databases/books.db"));
    // Replaces the catalogue after the backup, so that the restore has something to undo; the
    // check below makes sure that the books table really differs.
    CatalogueBuilder().book("202", {{BookCol::Title, "Later"}}).saveTo(dir);
    QVERIFY(dir.read(QStringLiteral("databases/books.db")) != saved);

    const CliRun run = runCliOn(dir, {QStringLiteral("restore"), todaysArchive(elsewhere.path())});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Restored ")));
    QCOMPARE(dir.read(QStringLiteral("databases/books.db")), saved);
    // The data before the restore went into the backup folder under a name with the time.
    const QStringList kept = BackupFolder::archives(dir.path() + QStringLiteral("backups"));
    QCOMPARE(kept.size(), 1);
    QVERIFY(kept.first().contains(u'-'));
}

void TestServicesCli::restoreTakesPicturesFromTheStore()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    // 17 bytes repeated 2000 times make 34000, so the archive has to stay under 8500 bytes, while
    // the store must count 34005: the cover and the 5 bytes of the photo, at their full sizes.
    const QByteArray cover = QByteArray("\xff\xd8 cover of Tide ").repeated(2000);
    dir.write(QStringLiteral("images/101-large.jpg"), cover);
    dir.write(QStringLiteral("authors/7.jpg"), "photo");
    const QTemporaryDir elsewhere;
    QCOMPARE(runCliOn(dir, {QStringLiteral("backup"), QStringLiteral("--dir"), elsewhere.path()}).status, 0);
    const QString archive = todaysArchive(elsewhere.path());
    QVERIFY(QFileInfo(archive).size() < cover.size() / 4);
    QCOMPARE(PictureStore::bytesUsed(elsewhere.path()), cover.size() + 5);

    // Overwritten so that the comparison below can pass only if the restore put the old cover
    // back.
    dir.write(QStringLiteral("images/101-large.jpg"), "another cover");
    const CliRun run = runCliOn(dir, {QStringLiteral("restore"), archive});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(dir.read(QStringLiteral("images/101-large.jpg")), cover);
    QCOMPARE(dir.read(QStringLiteral("authors/7.jpg")), QByteArray("photo"));

    // Without its stored picture the archive is refused, and no backup of today is made.
    QDir(PictureStore::storeOfFolder(elsewhere.path())).removeRecursively();
    dir.write(QStringLiteral("images/101-large.jpg"), "another cover");
    // The restore above may have left an archive here. With the folder gone before the snapshot, a
    // backup made by the refused command would show up as a difference.
    QDir(dir.path() + QStringLiteral("backups")).removeRecursively();
    const QMap<QString, QByteArray> before = dir.snapshot();
    const CliRun refused = runCliOn(dir, {QStringLiteral("restore"), archive});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("images/101-large.jpg")), qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("Nothing was changed.")));
    QCOMPARE(dir.snapshot(), before);
}

void TestServicesCli::restoreRefusesAHostileArchive()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("bad.zip"));
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a zip at all");
    file.close();
    const QMap<QString, QByteArray> before = dir.snapshot();
    const CliRun run = runCliOn(dir, {QStringLiteral("restore"), archive});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("is damaged")));
    QCOMPARE(dir.snapshot(), before);
}

void TestServicesCli::refusedArchiveLeavesNoBackup()
{
    const TestDataDir dir;
    CatalogueBuilder builder;
    // Many rows give the books table a longer deflated stream, so its middle lies well away from
    // the headers. The titles all differ, since 37 and 1000 share no factor: book 1 gets 37, book
    // 28 gets 36.
    for (int i = 1; i <= 400; ++i)
        builder.book(QString::number(i), {{BookCol::Title, QStringLiteral("Title number %1").arg(i * 37 % 1000)}});
    builder.saveTo(dir);
    const QTemporaryDir elsewhere;
    QCOMPARE(runCliOn(dir, {QStringLiteral("backup"), QStringLiteral("--dir"), elsewhere.path()}).status, 0);
    damageBooks(todaysArchive(elsewhere.path()));
    // The data now differs from the archive, so even a partly applied restore would show in the
    // snapshot.
    CatalogueBuilder().book("202", {{BookCol::Title, "Later"}}).saveTo(dir);

    const QMap<QString, QByteArray> before = dir.snapshot();
    const CliRun run = runCliOn(dir, {QStringLiteral("restore"), todaysArchive(elsewhere.path())});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("is damaged")), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // Neither the catalogue nor the backup folder changed: no backup of today's data.
    QCOMPARE(dir.snapshot(), before);
}

void TestServicesCli::backupRemovesStalePartFiles()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QString part = dir.path() + QStringLiteral("backups/20010101.zip.part");
    dir.write(QStringLiteral("backups/20010101.zip.part"), "half an archive");
    QFile file(part);
    // setFileTime needs an open file, and ReadWrite keeps the content where WriteOnly alone would
    // empty it. The time is set after the content is written, as writing would renew it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(runCliOn(dir, {QStringLiteral("backup")}).status, 0);
    QVERIFY(!QFileInfo::exists(part));
    QCOMPARE(BackupFolder::archives(dir.path() + QStringLiteral("backups")).size(), 1);
}

void TestServicesCli::nextCommandFinishesAnInterruptedRestore_data()
{
    // The step a killed restore recorded, and whether the catalogue is then the restored one.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("restored");
    // An empty step means that no step file is written: the unpacked data is dropped, the
    // catalogue keeps its one book and no warning is given.
    QTest::newRow("unpacking") << "" << false;
    // From this step on the restore is carried through, so the two unpacked books replace the one
    // in place.
    QTest::newRow("incoming ready") << "incoming ready" << true;
    // Here the restore is undone instead. The previous folder is empty in this setup, so the one
    // book still in place has to survive.
    QTest::newRow("old moving back") << "old moving back" << false;
}

void TestServicesCli::nextCommandFinishesAnInterruptedRestore()
{
    QFETCH(QString, step);
    QFETCH(bool, restored);
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    // The restored catalogue, whole beside the data, with two books.
    const TestDataDir other;
    CatalogueBuilder().book("201", {{BookCol::Title, "A"}}).book("202", {{BookCol::Title, "B"}}).saveTo(other);
    QDir().mkpath(dir.path() + QStringLiteral(".restore-previous/databases"));
    for (const QString &name : QDir(other.path() + QStringLiteral("databases")).entryList(QDir::Files))
        dir.write(QStringLiteral(".restore-incoming/databases/") + name,
                  other.read(QStringLiteral("databases/") + name));
    if (!step.isEmpty())
        dir.write(QStringLiteral(".restore-step"), step.toUtf8());

    // info does not restore anything by itself; the leftovers are dealt with before it counts the
    // books, so its count tells which catalogue won.
    const CliRun run = runCliOn(dir, {QStringLiteral("info")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(restored ? QStringLiteral("books: 2") : QStringLiteral("books: 1")), qPrintable(run.out));
    QCOMPARE(run.err.contains(QStringLiteral("warning: A restore")), !step.isEmpty());
    // The names start with a dot, so Hidden is needed to list them on Unix; without it the list
    // would be empty there even if leftovers remained.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestServicesCli::interruptedRestoreInAnotherProgramIsLeftAlone()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    dir.write(QStringLiteral(".restore-incoming/databases/books.db"), "being unpacked");
    // The program restoring holds the lock.
    CatalogueLock lock(dir.dataDirectory());
    QVERIFY(lock.tryLock());
    const CliRun run = runCliOn(dir, {QStringLiteral("info")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains(QStringLiteral("under way in another program")), qPrintable(run.err));
    QCOMPARE(dir.read(QStringLiteral(".restore-incoming/databases/books.db")), QByteArray("being unpacked"));
}

void TestServicesCli::usageErrors_data()
{
    // Each row is a command line to be turned down for its form alone: an argument too many or
    // missing, an option that is unknown or belongs to another command, or an option without its
    // value.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("backup with an argument") << QStringList{"backup", "x"};
    QTest::newRow("restore without archive") << QStringList{"restore"};
    QTest::newRow("restore with --dir") << QStringList{"restore", "a.zip", "--dir", "x"};
    QTest::newRow("unknown option") << QStringList{"backup", "--now"};
    QTest::newRow("--dir without value") << QStringList{"backup", "--dir"};
}

void TestServicesCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    // The directory holds no catalogue, as the arguments must be refused whatever the data.
    const TestDataDir dir;
    const CliRun run = runCliOn(dir, arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("Usage: shelvana-cli")));
}

// Supplies main with a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestServicesCli)
#include "test_services_cli.moc"
