/*
 * Runs the command line program's backup and restore commands on throwaway data folders and judges
 * them by exit status, printed text and the files left behind. A test writes a small catalogue
 * into the folder, runs the program on it, then compares the result with a path or file content
 * worked out separately. Status 0 stands for success, 1 for an archive that is refused and 2 for
 * wrong arguments. The tests share no state, so they can run in any order.
 */
#include "services/BackupArchive.h"
#include "services/BackupFolder.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The date is read at the moment of the call, so the program's run and this call must fall on the
// same day for the names to agree.
QString todaysArchive(const QString &folder)
{
    return BackupFolder::filePath(folder, BackupArchive::dailyName(QDate::currentDate()));
}

} // namespace

class TestServicesCli : public QObject
{
    Q_OBJECT

private slots:
    void backupOncePerDay();
    void backupIntoAnotherFolder();
    void restore();
    void restoreRefusesAHostileArchive();
    void usageErrors_data();
    void usageErrors();
};

void TestServicesCli::backupOncePerDay()
{
    const TestDataDir dir;
    CatalogueBuilder().author("7", "Ann Lee", "Ann Lee").book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QString expected = todaysArchive(dir.path() + QStringLiteral("backups"));
    const CliRun first = runCliOn(dir, {QStringLiteral("backup")});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.out, expected + u'\n');
    QVERIFY(BackupArchive::checkEntries(expected));
    // Repeating the backup on the same day still counts as success; only the message differs, and
    // it names the archive from the first run.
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
    // The given folder replaces the default one, so no second copy may appear beside the data.
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("backups")));
}

void TestServicesCli::restore()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QTemporaryDir elsewhere;
    // The backup goes outside the data folder so that the default backup folder gains nothing
    // here; the single archive counted at the end can then only come from the restore.
    QCOMPARE(runCliOn(dir, {QStringLiteral("backup"), QStringLiteral("--dir"), elsewhere.path()}).status, 0);
    const QByteArray saved = dir.read(QStringLiteral("databases/books.db"));
    CatalogueBuilder().book("202", {{BookCol::Title, "Later"}}).saveTo(dir);
    // Without this difference the comparison after the restore would pass even if nothing had been
    // restored.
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

void TestServicesCli::restoreRefusesAHostileArchive()
{
    const TestDataDir dir;
    CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("bad.zip"));
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a zip at all");
    // Closing flushes the text to disk before the program opens the archive.
    file.close();
    const QMap<QString, QByteArray> before = dir.snapshot();
    const CliRun run = runCliOn(dir, {QStringLiteral("restore"), archive});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("is damaged")));
    // A refused archive must leave the data as it was, so the check has to come before anything is
    // replaced.
    QCOMPARE(dir.snapshot(), before);
}

void TestServicesCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("backup with an argument") << QStringList{"backup", "x"};
    QTest::newRow("restore without archive") << QStringList{"restore"};
    // The archive named here is never created: status 2 instead of 1 shows that the arguments are
    // rejected before the file matters.
    QTest::newRow("restore with --dir") << QStringList{"restore", "a.zip", "--dir", "x"};
    QTest::newRow("unknown option") << QStringList{"backup", "--now"};
    QTest::newRow("--dir without value") << QStringList{"backup", "--dir"};
}

void TestServicesCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const TestDataDir dir;
    const CliRun run = runCliOn(dir, arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("Usage: shelvana-cli")));
}

QTEST_GUILESS_MAIN(TestServicesCli)
#include "test_services_cli.moc"
