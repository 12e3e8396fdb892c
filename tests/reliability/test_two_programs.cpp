// Two programs on one catalogue: while the window holds it, every writing command refuses
// with a clear message and the reading ones work; while a command holds it, the window
// does not open it; a read-only data folder is told as such. The window is the program
// itself, started offscreen.
#include "KillTestCatalogue.h"

#include "app/CatalogueLock.h"
#include "catalog/DataDirectory.h"
#include "services/BackupArchive.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>

namespace {

// The window program on a data folder, with its own runtime folder (so that it is the
// only copy) and its start-up log switched on.
class WindowProgram
{
public:
    // The environment and the channel mode have to be set before start(), as a process takes them
    // over when it is launched. start() returns without waiting, so a test must call waitFor()
    // before it relies on anything the program does.
    explicit WindowProgram(const DataDirectory &data)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("shelvana.instance.info=true"));
        m_process.setProcessEnvironment(environment);
        // readAll() reads standard output only; merging the channels lets waitFor() see what the
        // program writes to standard error as well.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(SHELVANA_PROGRAM), {QStringLiteral("--data-dir"), data.path});
    }
    // Ends the program and waits for it, so that it no longer uses its runtime folder when
    // m_runtime, declared first and so destroyed last, removes that folder.
    ~WindowProgram()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

    // Waits until the program's output holds the text; false when it ended first.
    bool waitFor(const QString &text)
    {
        // The output is collected over all reads, so a text that arrives in pieces is found, and
        // one that came during an earlier call is found without waiting.
        while (!m_output.contains(text)) {
            // The limit of 60 seconds holds for each wait, not for the whole call. A failed wait
            // means silence or the end of the program; what is left in the buffer is still read
            // and searched.
            if (!m_process.waitForReadyRead(60000)) {
                m_output += QString::fromLocal8Bit(m_process.readAll());
                return m_output.contains(text);
            }
            m_output += QString::fromLocal8Bit(m_process.readAll());
        }
        return true;
    }
    QString output() const { return m_output; }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_output;
};

// A snapshot of a folder, relative path to content, for comparing before and after. Hidden files
// count too, so a stray one shows up as a difference; a file that cannot be opened stays in the
// map with "?" as its content.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

// A catalogue, a CSV file to import and an archive to restore, outside the data folder.
struct Setup
{
    TestDataDir dir;
    TestDataDir outside;
    // The members are initialised in the order of declaration: this one needs dir, and the two
    // paths below need outside.
    DataDirectory data = dir.dataDirectory();
    QString csv = outside.filePath(QStringLiteral("import.csv"));
    QString archive = outside.filePath(QStringLiteral("backup.zip"));

    Setup()
    {
        // The catalogue and the settings go to disk first, because the archive is made from the
        // data folder.
        KillTestCatalogue::make(50).save(data.path);
        KillTestCatalogue::writeSettings(data.settingsPath(), 1);
        BackupArchive::write(data, archive);
        // One record under 18 columns, with only AUTHOR and TITLE filled: an import that was let
        // through would have a book to add.
        outside.write(QStringLiteral("import.csv"),
                      "AUTHOR,PUBLISHER,PAGES,PURCHDATE,LOCATION,BOOKFORMAT,BOOKNUM,TITLE,SERIES,PUBDATE,ISBN,"
                      "PURCHPRICE,LISTPRICE,COMMENTS,READ,CATEGORY,STORENAME,RATING\r\n"
                      "Jane Austen,,,,,,,Emma,,,,,,,,,,\r\n");
    }
};

// Looked for in the error output of a refused command and in the output of a refused window alike.
const QString kHeldElsewhere = QStringLiteral("is open in another Shelvana program");

} // namespace

class TestTwoPrograms : public QObject
{
    Q_OBJECT

private slots:
    void writingCommandsRefuseWhileTheWindowIsOpen();
    void windowRefusesWhileACommandWrites();
    void windowOnReadOnlyFolderSaysSo();
};

void TestTwoPrograms::writingCommandsRefuseWhileTheWindowIsOpen()
{
    Setup setup;
    const DataDirectory &data = setup.data;
    WindowProgram window(data);
    QVERIFY2(window.waitFor(QStringLiteral("this is the running copy")), qPrintable(window.output()));
    // The log line alone does not show that the catalogue is held, so the test also waits for the
    // lock file before it runs a command.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(CatalogueLock::lockPath(data)), 60000);
    // Taken once the window is up, so that what it writes while starting does not count as a
    // change.
    const QMap<QString, QByteArray> databases = filesUnder(data.databasesPath());

    const QList<QStringList> writing = {{"upgrade"}, {"import-csv", setup.csv}, {"restore", setup.archive}};
    for (const QStringList &command : writing) {
        const CliRun run = runCliOn(setup.dir, command);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(kHeldElsewhere), qPrintable(command.first() + u':' + run.err));
        // A refused command says so on standard error alone and leaves standard output empty.
        QCOMPARE(run.out, QString());
    }
    // The backup is written to the outside folder, so it too leaves the data folder's databases as
    // they are.
    const QList<QStringList> reading = {{"info"},
                                        {"dump", "books"},
                                        {"list", "all"},
                                        {"stats"},
                                        {"search", "Title", "book"},
                                        {"export-csv", "simple", "-"},
                                        {"backup", "--dir", setup.outside.filePath(QStringLiteral("backups"))}};
    for (const QStringList &command : reading) {
        const CliRun run = runCliOn(setup.dir, command);
        QVERIFY2(run.status == 0, qPrintable(command.first() + u':' + run.err));
    }
    // Covers both loops: neither the refused commands nor the reading ones changed a byte or left
    // a file here.
    QCOMPARE(filesUnder(data.databasesPath()), databases);
}

void TestTwoPrograms::windowRefusesWhileACommandWrites()
{
    Setup setup;
    // The test process takes the lock itself in place of a command. The window below is declared
    // later and so ends first, while this lock object still exists.
    CatalogueLock command(setup.data);
    QVERIFY(command.tryLock());
    // Taken with the lock held, so that a file made by locking is in both snapshots.
    const QMap<QString, QByteArray> before = filesUnder(setup.data.path);

    WindowProgram window(setup.data);
    QVERIFY2(window.waitFor(kHeldElsewhere), qPrintable(window.output()));
    QCOMPARE(filesUnder(setup.data.path), before);
}

void TestTwoPrograms::windowOnReadOnlyFolderSaysSo()
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    // A file system of its own is used because root can write to a folder whatever its permission
    // bits say, but not to a read-only mount.
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=4m") != 0)
        QSKIP("Mounting a read-only file system needs root (CAP_SYS_ADMIN): skipped.");
    // Declared after folder, so it runs before the temporary folder is removed, on every way out
    // of the test. MNT_DETACH lets the unmount succeed even if something still uses the mount.
    const auto unmount = qScopeGuard([&path] { ::umount2(path.constData(), MNT_DETACH); });
    const DataDirectory data = DataDirectory::at(folder.path());
    // The new mount hides what the folder held and starts empty, so the subfolders are made after
    // it.
    QDir().mkpath(data.databasesPath());
    QDir().mkpath(data.settingsFolderPath());
    KillTestCatalogue::make(20).save(data.path);
    KillTestCatalogue::writeSettings(data.settingsPath(), 1);
    // Only now, with the files written, is the mount made read-only. The result is kept: if this
    // fails, the window is not started and the check after the block fails the test.
    const bool readOnly = ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    const QMap<QString, QByteArray> before = filesUnder(data.path);
    {
        // The inner block ends the program before the files are compared and the folder is
        // unmounted.
        WindowProgram window(data);
        if (readOnly)
            QVERIFY2(window.waitFor(QStringLiteral("is read-only or cannot be written")), qPrintable(window.output()));
    }
    QVERIFY(readOnly);
    QCOMPARE(filesUnder(data.path), before);
}

QTEST_GUILESS_MAIN(TestTwoPrograms)
#include "test_two_programs.moc"
