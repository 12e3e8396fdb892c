// shelvana-cli as a script runs it, a program of its own: output that cannot be written is an
// error, and "-" is standard input or standard output.
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "support/CatalogueBuilder.h"
#include "support/FakeWebServer.h"
#include "support/TestDataDir.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Holds what one run of shelvana-cli left behind, filled in by runProgram once the program has
// ended. Standard output stays as raw bytes, so that a PDF or an exact line can be compared byte
// for byte, while standard error is decoded from UTF-8 for searching and for failure messages.
struct ProgramRun
{
    // Also stays -1 when the program could not be started, so a test that expects 0 or 1 fails
    // then too.
    int status = -1; // -1: did not end by itself
    // Empty when standard output was redirected to a file, because the bytes then bypass the pipe
    // that QProcess reads.
    QByteArray out;
    QString err;
};

// Runs shelvana-cli with the arguments, standard input fed from `input`, standard output
// written to `outputFile` when one is named. The test's event loop runs meanwhile, so that a
// loopback server of the test answers the program.
ProgramRun runProgram(const QStringList &arguments, const QByteArray &input = QByteArray(),
                      const QString &outputFile = QString())
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QEventLoop events;
    QObject::connect(&process, &QProcess::finished, &events, &QEventLoop::quit);
    // QProcess does not emit finished for a program that never started, so this error has to end
    // the loop as well. After other errors, such as a crash, finished still follows and ends it.
    QObject::connect(&process, &QProcess::errorOccurred, &events, [&events](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            events.quit();
    });
    process.start(QStringLiteral(SHELVANA_CLI), arguments);
    // QProcess buffers these bytes and closes the channel only after they have been sent, so the
    // order of the two calls loses nothing. With empty input the program meets the end of its
    // standard input at once.
    process.write(input);
    process.closeWriteChannel();
    // If the start has already failed here, the quit call came before exec and had no effect;
    // entering the loop then would wait forever.
    if (process.state() != QProcess::NotRunning)
        events.exec();
    ProgramRun run;
    // The exit status of a process that never started still reads NormalExit with code 0, so the
    // error is checked too, or a missing program would pass for a success.
    if (process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart)
        run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Books, authors, a wish and a template: enough for every command to have lines to write.
void writeCatalogue(const TestDataDir &dir)
{
    // Both titles contain "harbour" and both books point to author 1, so the search and browse
    // commands of the tests have matches.
    CatalogueBuilder()
        .author("1", "Ann Lee", "Ann Lee")
        .book("100", {{BookCol::Title, "Harbour Tales"}, {BookCol::Author, "1"}})
        .book("101", {{BookCol::Title, "Tide and Harbour"}, {BookCol::Author, "1"}})
        .wish("50", {{WishCol::Author, "1"}, {WishCol::Title, "Sequel"}, {WishCol::EntryStatus, "3"}})
        .saveTo(dir);
    // The template that the "site" row names as DIR/tpl/book.html.
    dir.write(QStringLiteral("tpl/book.html"), "%TITLE%");
}

} // namespace

// Starts the real program through runProgram against a fresh data folder in each test and checks
// exit status, standard output and standard error together. Tests that change the catalogue check
// the result with a further run, so what they see has been through the files on disk and not just
// through one process.
class TestCliStreams : public QObject
{
    Q_OBJECT

    FakeWebServer *m_server = nullptr;

private slots:
    // Runs before every test function and every data row, so each row gets its own server and no
    // state carries over.
    void init()
    {
        m_server = new FakeWebServer(this);
        QVERIFY(m_server->listen());
        // Both routes share one path and differ in the itempage value, 1 or 2, so a lookup that
        // asks for a second page gets other content than the first.
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("1"));
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page2.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("2"));
    }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    // Every command that prints: with standard output on a full device, it fails and says why.
    void outputOnAFullDeviceIsAnError_data()
    {
        // The placeholders are needed because the temporary folders do not exist yet when the rows
        // are made; the test puts in the real paths.
        QTest::addColumn<QStringList>("args"); // DIR the data folder, OUT an empty folder
        QTest::newRow("info") << QStringList{"info"};
        QTest::newRow("dump csv") << QStringList{"dump", "books"};
        QTest::newRow("dump json") << QStringList{"dump", "books", "--format", "json"};
        QTest::newRow("search") << QStringList{"search", "Title", "harbour"};
        QTest::newRow("browse") << QStringList{"browse", "author", "Ann Lee"};
        QTest::newRow("list") << QStringList{"list", "all"};
        QTest::newRow("stats") << QStringList{"stats"};
        QTest::newRow("wishlist") << QStringList{"wishlist", "all"};
        QTest::newRow("upgrade") << QStringList{"upgrade"};
        QTest::newRow("export-csv to -") << QStringList{"export-csv", "simple", "-"};
        QTest::newRow("report to -") << QStringList{"report", "list", "all", "--pdf", "-"};
        // The document goes to a file here, but the command still prints to standard output, and
        // that text is what gets lost.
        QTest::newRow("report to a file") << QStringList{"report", "list", "all", "--pdf", "OUT/books.pdf"};
        QTest::newRow("site") << QStringList{"site", "--book", "DIR/tpl/book.html", "--out", "OUT"};
        QTest::newRow("backup") << QStringList{"backup", "--dir", "OUT"};
        QTest::newRow("lookup") << QStringList{"lookup", "hobbit"};
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("help of a command") << QStringList{"help", "search"};
        QTest::newRow("version") << QStringList{"--version"};
    }

    // Runs the same command twice, first with standard output captured and then with it sent to
    // /dev/full, a Linux device that opens normally but refuses every write for lack of space.
    void outputOnAFullDeviceIsAnError()
    {
        QFETCH(QStringList, args);
        TestDataDir dir;
        writeCatalogue(dir);
        // Points the lookup at the loopback server, so that the "lookup" row gets its answers from
        // the test's files and not from the network.
        dir.write(QStringLiteral("settings/settings.ini"),
                  "[Services]\r\nLookup Proxy=" + m_server->baseAddress().toUtf8() + "\r\n");
        QTemporaryDir out;
        // The patterns are anchored and match capitals only, so "--dir" and other arguments stay
        // as they are.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR")), dir.path());
        args.replaceInStrings(QRegularExpression(QStringLiteral("^OUT")), out.path());

        // The same command run to a file prints something: there is output to lose.
        const ProgramRun written = runProgram(QStringList{"--data-dir", dir.path()} + args);
        QVERIFY2(written.status == 0, qPrintable(written.err));
        QVERIFY(!written.out.isEmpty());
        // Empties the output folder, so that the second run does not meet files of the first, such
        // as books.pdf. The data folder is kept as the first run left it.
        QDir(out.path()).removeRecursively();
        QDir().mkpath(out.path());

        const ProgramRun full = runProgram(QStringList{"--data-dir", dir.path()} + args, {}, "/dev/full");
        QCOMPARE(full.status, 1);
        QVERIFY2(full.err.contains(QStringLiteral("shelvana-cli: cannot write to standard output: No space left on "
                                                  "device\n")),
                 qPrintable(full.err));
    }

    // A file in a folder that does not exist cannot be written; nothing is said to be done.
    void fileInAMissingFolderIsAnError_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("export-csv") << QStringList{"export-csv", "simple", "/nonexistent/shelvana/books.csv"};
        QTest::newRow("report") << QStringList{"report", "list", "all", "--pdf", "/nonexistent/shelvana/books.pdf"};
        QTest::newRow("report, --pdf=") << QStringList{"report", "list", "all", "--pdf=/nonexistent/shelvana/b.pdf"};
    }

    void fileInAMissingFolderIsAnError()
    {
        QFETCH(QStringList, args);
        TestDataDir dir;
        writeCatalogue(dir);
        const ProgramRun run = runProgram(QStringList{"--data-dir", dir.path()} + args);
        QCOMPARE(run.status, 1);
        // Only the folder is looked for, since the file names differ between the rows.
        QVERIFY2(run.err.contains(QStringLiteral("/nonexistent/shelvana/")), qPrintable(run.err));
        QCOMPARE(run.out, QByteArray());
    }

    // Standard input is a pipe, which cannot be read twice: the import still finds the
    // encoding and the delimiter first.
    void importReadsStandardInput()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // One cell for each import field, all empty but the two set below. Cells are found by
        // field name, so the order of the columns does not matter; both names must exist, as
        // indexOf gives -1 otherwise.
        QStringList row(ImportFieldNames().size());
        row[ImportFieldNames().indexOf(QStringLiteral("AUTHOR"))] = QStringLiteral("Zoë Quay");
        row[ImportFieldNames().indexOf(QStringLiteral("TITLE"))] = QStringLiteral("Piped In");
        const QByteArray csv = CsvLine(ImportFieldNames()) + CsvLine(row);

        const ProgramRun run = runProgram({"--data-dir", dir.path(), "import-csv", "-"}, csv);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.out, QByteArray("1 books imported\n"));
        // A second process finds the book by its non-ASCII author, which shows that the import was
        // saved and the UTF-8 bytes were read as such. Exactly one line may match.
        const ProgramRun search = runProgram({"--data-dir", dir.path(), "search", "Author", "Zoë"});
        QVERIFY2(search.out.endsWith("\tPiped In\n") && search.out.count('\n') == 1, search.out.constData());

        // With no input there is not even a header line, so the import fails for want of its
        // fields instead of reporting 0 books.
        const ProgramRun empty = runProgram({"--data-dir", dir.path(), "import-csv", "-"});
        QCOMPARE(empty.status, 1);
        QVERIFY2(empty.err.contains(QStringLiteral("missing import fields")), qPrintable(empty.err));
    }

    void restoreReadsStandardInput()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir backups;
        const ProgramRun backup = runProgram({"--data-dir", dir.path(), "backup", "--dir", backups.path()});
        QCOMPARE(backup.status, 0);
        // The backup command prints the path of the archive it made; trimming removes the line end
        // so that the text can serve as a file name.
        QFile archive(QString::fromLocal8Bit(backup.out).trimmed());
        QVERIFY(archive.open(QIODevice::ReadOnly));
        const QByteArray zip = archive.readAll();

        // Changes the catalogue between backup and restore, so that the search at the end depends
        // on the archive's content.
        CatalogueBuilder().book("900", {{BookCol::Title, "Changed"}}).saveTo(dir);
        const ProgramRun restore = runProgram({"--data-dir", dir.path(), "restore", "-"}, zip);
        QVERIFY2(restore.status == 0, qPrintable(restore.err));
        QVERIFY(restore.out.startsWith("Restored standard input\n"));
        QCOMPARE(runProgram({"--data-dir", dir.path(), "search", "Title", "harbour"}).out,
                 QByteArray("100\tHarbour Tales\n101\tTide and Harbour\n"));
    }

    // The PDF document alone goes to standard output, and a PDF reader reads it.
    void reportWritesThePdfToStandardOutput()
    {
        // A missing pdftotext fails the test and does not skip it.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "pdftotext (poppler-utils) is missing");
        TestDataDir dir;
        writeCatalogue(dir);
        const ProgramRun run = runProgram({"--data-dir", dir.path(), "report", "list", "all", "--pdf", "-"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // Together these two checks show that no message of the program precedes the document or
        // follows it; trimming allows for a line end after the last marker.
        QVERIFY(run.out.startsWith("%PDF-"));
        QVERIFY(run.out.trimmed().endsWith("%%EOF"));

        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
        reader.write(run.out);
        reader.closeWriteChannel();
        // Waiting without an event loop is enough here, as no server of the test has to answer;
        // waitForFinished itself passes on the input and collects the output. The -1 sets no time
        // limit.
        QVERIFY(reader.waitForFinished(-1));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Harbour Tales")) && text.contains(QStringLiteral("Tide and Harbour")),
                 qPrintable(text));
    }
};

// Creates a QCoreApplication, which the event loop in runProgram needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestCliStreams)
#include "test_cli_streams.moc"
