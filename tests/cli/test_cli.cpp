// The command-line tool: counts and dumps of a catalogue written by hand, never
// writing to the data folder, and its errors.
#include "CliCommands.h"
#include "TestDataDir.h"

#include <QtTest>

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

Run run(const QStringList &args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunCli(args, QStringLiteral("/nonexistent"), outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

void writeHandMadeCatalogue(const TestDataDir &dir)
{
    dir.write(QStringLiteral("databases/books.db"),
              "24,4\r\ncw 0,84\r\n0,1,101\r\n1,1,Harbour Tales\r\n4,1,7\r\n0,2,102\r\n1,2,Tide, Part \"One\"\r\n"
              "0,3,103\r\n1,3,Zoë\r\n17,3,line one\t\bline two\r\n");
    dir.write(QStringLiteral("databases/authors.db"), "7,2\r\n0,1,7\r\n1,1,Ōe, Kenzaburō\r\n");
    dir.write(QStringLiteral("databases/series.db"), "2,2\r\n");
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void infoCountsAndWritesNothing()
    {
        TestDataDir dir;
        writeHandMadeCatalogue(dir);
        const auto before = dir.snapshot();
        const Run r = run({"--data-dir", dir.path(), "info"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("books: 3\nhistory: 0\nseries: 0\nauthors: 1\npublishers: 0\nstores: 0\n"
                                       "bindings: 0\nlocations: 0\ncategories: 0\nwishlist: 0\ntags: 0\n"));
        QCOMPARE(dir.snapshot(), before);
    }

    void dumpsCsvAndJson()
    {
        TestDataDir dir;
        writeHandMadeCatalogue(dir);
        const Run csv = run({"--data-dir", dir.path(), "dump", "authors"});
        QCOMPARE(csv.status, 0);
        QCOMPARE(csv.out, QStringLiteral("Record Key,Author Name,Display Name,Wish List Status,URL,Hidden,Country\r\n"
                                         "7,\"Ōe, Kenzaburō\",,,,,\r\n"));
        const Run books = run({"--data-dir", dir.path(), "dump", "books", "--format", "csv"});
        QVERIFY(books.out.contains(QStringLiteral("102,\"Tide, Part \"\"One\"\"\"")));
        QVERIFY(books.out.contains(QStringLiteral("\"line one\r\nline two\"")));

        const Run json = run({"--data-dir", dir.path(), "--format", "json", "dump", "Database_Books"});
        QCOMPARE(json.status, 0);
        const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8());
        QVERIFY(doc.isArray());
        QCOMPARE(doc.array().size(), 3);
        const QJsonObject third = doc.array().at(2).toObject();
        QCOMPARE(third.value("Title").toString(), QStringLiteral("Zoë"));
        QCOMPARE(third.value("Description").toString(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(third.value("eBook File").toString(), QString());

        const Run empty = run({"--data-dir", dir.path(), "dump", "series", "--format", "json"});
        QCOMPARE(empty.out, QStringLiteral("[]\n"));
    }

    void errorsAndUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << 2 << "Usage:";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command frobnicate";
        QTest::newRow("unknown table") << QStringList{"dump", "novels"} << 2 << "no table named novels";
        QTest::newRow("bad format") << QStringList{"dump", "books", "--format", "xml"} << 2 << "csv or json";
        QTest::newRow("dangling option") << QStringList{"info", "--data-dir"} << 2 << "needs a value";
        QTest::newRow("no such folder") << QStringList{"--data-dir", "/nonexistent/shelvana", "info"} << 1
                                        << "no data folder at /nonexistent/shelvana";
    }

    void errorsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run r = run(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void unreadableTableIsAnError()
    {
        TestDataDir dir;
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        const Run r = run({"--data-dir", dir.path(), "info"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Cannot open file ")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
