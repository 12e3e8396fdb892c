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

    void upgradeBringsAnOlderCatalogueUpToDate()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("databases/books.db"),
                  "21,4\r\ncw 0,84\r\n0,0,Record Key\r\n1,0,Title\r\n8,0,Number of Pages\r\n"
                  "0,2,5\r\n1,2,Old Book\r\n8,2,1,024\r\n0,3,6\r\n8,3,350\r\n");
        dir.write(QStringLiteral("databases/authors.db"), "6,2\r\n0,0,Record Key\r\n0,1,7\r\n1,1,Caf\xe9 Writer\r\n");
        dir.write(QStringLiteral("databases/wishlist.db"), "12,2\r\n0,0,Record Key\r\n");
        dir.write(QStringLiteral("databases/locations.db"), "2,3\r\n0,1,40\r\n1,1,Cellar\r\n0,2,41\r\n");

        const Run first = run({"--data-dir", dir.path(), "upgrade"});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.err, QString());
        const QByteArray books = dir.read(QStringLiteral("databases/books.db"));
        QVERIFY(books.startsWith("24,3\r\n"));
        QVERIFY(books.contains("21,0,Tags\r\n22,0,Rating\r\n23,0,eBook File\r\n"));
        QVERIFY(books.contains("0,1,5\r\n1,1,Old Book\r\n8,1,1024\r\n0,2,6\r\n8,2,350\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/authors.db")).contains("6,0,Country\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/authors.db")).contains("1,1,Caf\xc3\xa9 Writer\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/wishlist.db")).startsWith("14,2\r\n"));
        const QByteArray locations = dir.read(QStringLiteral("databases/locations.db"));
        QVERIFY(locations.startsWith("2,4\r\n"));
        QVERIFY(locations.contains(",1,Cellar\r\n"));
        QVERIFY(locations.contains(",2,Reading\r\n"));
        QVERIFY(locations.contains(",3,Shelf\r\n"));
        QCOMPARE(QDir(dir.filePath("databases")).entryList(QDir::Files).size(), 11);
        QVERIFY(dir.read(QStringLiteral("settings/settings.ini")).contains("[Migration]\r\nPages=1\r\n"));

        // A second run changes nothing, and the migration does not run again.
        dir.write(QStringLiteral("databases/books.db"),
                  dir.read(QStringLiteral("databases/books.db")).replace("8,2,350", "8,2,2,048"));
        const auto before = dir.snapshot();
        QCOMPARE(run({"--data-dir", dir.path(), "upgrade"}).status, 0);
        QCOMPARE(dir.snapshot(), before);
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
