// The command-line tool: counts and dumps of a catalogue written by hand, never
// writing to the data folder, and its errors.
#include "app/CatalogueLock.h"
#include "cli/CliCommands.h"
#include "core/RegionalFormats.h"
#include "support/TestDataDir.h"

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

// Five books: two authors, two stores, one category, one description.
void writeReadingCatalogue(const TestDataDir &dir)
{
    dir.write(QStringLiteral("databases/books.db"),
              "24,6\r\n"
              "0,1,101\r\n1,1,harbour Tales\r\n4,1,7\r\n8,1,200\r\n9,1,1\r\n15,1,1\r\n16,1,Y\r\n"
              "0,2,102\r\n1,2,Anchor\r\n4,2,8\r\n8,2,150\r\n16,2,N\r\n17,2,salt water\r\n"
              "0,3,103\r\n1,3,Harbour\r\n4,3,7\r\n8,3,100\r\n9,3,2\r\n15,3,1\r\n16,3,Y\r\n"
              "0,4,104\r\n1,4,Beacon\r\n4,4,8\r\n8,4,50\r\n9,4,1\r\n16,4,N\r\n"
              "0,5,105\r\n1,5,ANCHOR\r\n4,5,8\r\n9,5,1\r\n16,5,N\r\n");
    dir.write(QStringLiteral("databases/authors.db"), "7,3\r\n0,1,7\r\n1,1,Ann Sea\r\n0,2,8\r\n1,2,Bob Tide\r\n");
    dir.write(QStringLiteral("databases/stores.db"),
              "2,3\r\n0,1,1\r\n1,1,Dockside Books\r\n0,2,2\r\n1,2,Harbour Shop\r\n");
    dir.write(QStringLiteral("databases/categories.db"), "2,2\r\n0,1,1\r\n1,1,Sea\r\n");
}

// Four books for the book list's own lists: two in the reading location, two read,
// one finished a few days ago and one long ago.
void writeListCatalogue(const TestDataDir &dir)
{
    const RegionalFormats &formats = RegionalFormats::current();
    const QDate today = QDate::currentDate();
    dir.write(QStringLiteral("databases/books.db"),
              "24,5\r\n"
              "0,1,101\r\n1,1,Beacon\r\n4,1,8\r\n7,1,1999\r\n14,1,40\r\n16,1,N\r\n"
              "0,2,102\r\n1,2,anchor\r\n4,2,7\r\n7,2,2005\r\n14,2,41\r\n16,2,Y\r\n"
              "0,3,103\r\n1,3,Cove\r\n4,3,7\r\n7,3,1987\r\n14,3,40\r\n16,3,N\r\n"
              "0,4,104\r\n1,4,Drift\r\n4,4,8\r\n7,4,2005\r\n14,4,41\r\n16,4,Y\r\n");
    dir.write(QStringLiteral("databases/authors.db"), "7,3\r\n0,1,7\r\n1,1,Zed Sea\r\n0,2,8\r\n1,2,Ann Tide\r\n");
    dir.write(QStringLiteral("databases/locations.db"),
              "2,4\r\n0,1,40\r\n1,1,Nightstand\r\n0,2,41\r\n1,2,Shelf\r\n0,3,42\r\n1,3,Reading\r\n");
    dir.write(QStringLiteral("databases/history.db"),
              ("8,3\r\n0,1,1\r\n1,1,104\r\n2,1," + formats.formatDate(today.addDays(-3)) +
               "\r\n4,1,Mark as Read\r\n7,1,Yes\r\n0,2,2\r\n1,2,102\r\n2,2," + formats.formatDate(today.addDays(-300)) +
               "\r\n4,2,Mark as Read\r\n7,2,Yes\r\n")
                  .toUtf8());
    dir.write(QStringLiteral("settings/settings.ini"),
              "[Current View]\r\nReading Location=Nightstand\r\n[Report Columns]\r\nSorting Column=10\r\n"
              "Sorting Direction=0\r\n");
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

    void searchListsKeysAndTitlesByTitle_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("title contains, sorted case-blind")
            << QStringList{"search", "Title", "HARBOUR"} << "103\tHarbour\n101\tharbour Tales\n";
        QTest::newRow("equal titles keep table order")
            << QStringList{"search", "Title", "anchor"} << "102\tAnchor\n105\tANCHOR\n";
        QTest::newRow("author name") << QStringList{"search", "Author", "tide"}
                                     << "102\tAnchor\n105\tANCHOR\n104\tBeacon\n";
        QTest::newRow("whole string") << QStringList{"search", "Title", "harbour", "--whole"} << "103\tHarbour\n";
        QTest::newRow("store name") << QStringList{"search", "Purchase Store", "shop"} << "103\tHarbour\n";
        QTest::newRow("blanks") << QStringList{"search", "Purchase Store", "--blanks"} << "102\tAnchor\n";
        QTest::newRow("blanks with a text")
            << QStringList{"--blanks", "search", "Purchase Store", "x"} << "102\tAnchor\n";
        QTest::newRow("descriptions left out") << QStringList{"search", "All Fields", "salt"} << "";
        QTest::newRow("descriptions") << QStringList{"search", "All Fields", "salt", "--descriptions"}
                                      << "102\tAnchor\n";
        QTest::newRow("nothing found") << QStringList{"search", "Title", "zebra"} << "";
    }

    void searchListsKeysAndTitlesByTitle()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        writeReadingCatalogue(dir);
        const auto before = dir.snapshot();
        const Run r = run(QStringList{"--data-dir", dir.path()} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(dir.snapshot(), before);
    }

    void searchAndStatsUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field") << QStringList{"search", "Colour", "red"} << "no search field named Colour";
        QTest::newRow("field in the wrong case") << QStringList{"search", "title", "red"} << "no search field named";
        QTest::newRow("no text") << QStringList{"search", "Title"} << "search needs a field and a text";
        QTest::newRow("stats with an argument") << QStringList{"stats", "books"} << "stats takes no arguments";
        QTest::newRow("search option elsewhere") << QStringList{"stats", "--whole"} << "--whole applies to search only";
    }

    void searchAndStatsUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDataDir dir;
        writeReadingCatalogue(dir);
        const Run r = run(QStringList{"--data-dir", dir.path()} + args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("search FIELD TEXT")));
        QVERIFY(r.err.contains(QStringLiteral("stats ")));
        QCOMPARE(r.out, QString());
    }

    void statsPrintsEveryFigureAndTheRows()
    {
        TestDataDir dir;
        writeReadingCatalogue(dir);
        const auto before = dir.snapshot();
        const Run r = run({"--data-dir", dir.path(), "stats"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        // The totals are in the regional currency format; only their captions are fixed.
        QVERIFY(lines.value(11).startsWith(QStringLiteral("Total Purchase Price: ")));
        QVERIFY(lines.value(12).startsWith(QStringLiteral("Total List Price: ")));
        lines.remove(11, 2);
        QCOMPARE(lines,
                 (QStringList{"Books In Database: 5", "Series In Database: 0", "Authors In Database: 2",
                              "Publishers In Database: 0", "Stores In Database: 2", "Bindings In Database: 0",
                              "Locations In Database: 0", "Wish Lists In Database: 0", "History Records In Database: 0",
                              "Categories In Database: 1", "Tags In Database: 0", "Read Books: 2", "Unread Books: 3",
                              "Total Pages Read: 300", "Total Pages Unread: 200", "author: Ann Sea: 2",
                              "author: Bob Tide: 3", "category: : 3", "category: Sea: 2"}));
        QCOMPARE(dir.snapshot(), before);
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

    void browseListsThePicksBooks()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("databases/books.db"),
                  "24,5\r\n0,1,101\r\n1,1,Second\r\n2,1,9\r\n3,1,2\r\n4,1,7\r\n0,2,102\r\n1,2,First\r\n"
                  "2,2,9\r\n3,2,1\r\n0,3,103\r\n1,3,Other\r\n4,3,7\r\n0,4,104\r\n1,4,Alone\r\n");
        dir.write(QStringLiteral("databases/series.db"), "2,2\r\n0,1,9\r\n1,1,Harbour & Tide\r\n");
        dir.write(QStringLiteral("databases/authors.db"), "7,2\r\n0,1,7\r\n1,1,Ōe\r\n2,1,Ōe\r\n");
        const auto before = dir.snapshot();
        const Run series = run({"--data-dir", dir.path(), "browse", "series", "Harbour & Tide"});
        QCOMPARE(series.status, 0);
        QCOMPARE(series.out, QStringLiteral("102\t1. First\n101\t2. Second\n"));
        QCOMPARE(run({"--data-dir", dir.path(), "browse", "author", "Ōe"}).out,
                 QStringLiteral("103\tOther\n101\tSecond\n"));
        QCOMPARE(run({"--data-dir", dir.path(), "browse", "series", ""}).out,
                 QStringLiteral("104\tAlone\n103\tOther\n"));
        QCOMPARE(run({"--data-dir", dir.path(), "browse", "shelf", "x"}).status, 2);
        QCOMPARE(dir.snapshot(), before);
    }

    void listPrintsTheBookListsInReportOrder_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // The settings sort by "Year" descending; equal years keep table order.
        QTest::newRow("all, the window's last sort")
            << QStringList{"list", "all"} << "102\tanchor\n104\tDrift\n101\tBeacon\n103\tCove\n";
        QTest::newRow("sort by a caption, case-blind titles")
            << QStringList{"list", "all", "--sort", "Book Name"} << "102\tanchor\n101\tBeacon\n103\tCove\n104\tDrift\n";
        QTest::newRow("descending") << QStringList{"list", "all", "--sort", "book name", "--descending"}
                                    << "104\tDrift\n103\tCove\n101\tBeacon\n102\tanchor\n";
        QTest::newRow("author names resolved") << QStringList{"list", "all", "--sort", "Author Name"}
                                               << "101\tBeacon\n104\tDrift\n102\tanchor\n103\tCove\n";
        QTest::newRow("reading location from the settings")
            << QStringList{"list", "reading", "--sort", "Book Name"} << "101\tBeacon\n103\tCove\n";
        QTest::newRow("unread") << QStringList{"list", "unread", "--sort", "Book Name"} << "101\tBeacon\n103\tCove\n";
        QTest::newRow("read, descending by the settings' column")
            << QStringList{"list", "read", "--descending"} << "102\tanchor\n104\tDrift\n";
        QTest::newRow("recently read within 14 days") << QStringList{"list", "recent"} << "104\tDrift\n";
    }

    void listPrintsTheBookListsInReportOrder()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        writeListCatalogue(dir);
        const auto before = dir.snapshot();
        const Run r = run(QStringList{"--data-dir", dir.path()} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(dir.snapshot(), before);
    }

    void listUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no kind") << QStringList{"list"} << "list needs all, reading, unread, read or recent";
        QTest::newRow("unknown kind") << QStringList{"list", "wanted"} << "list needs all";
        QTest::newRow("unknown caption") << QStringList{"list", "all", "--sort", "Colour"}
                                         << "no report column named Colour";
        QTest::newRow("hidden column") << QStringList{"list", "all", "--sort", "Record Key"}
                                       << "no report column named Record Key";
        QTest::newRow("sort elsewhere") << QStringList{"info", "--sort", "Year"} << "--sort applies to list only";
    }

    void listUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDataDir dir;
        writeListCatalogue(dir);
        const Run r = run(QStringList{"--data-dir", dir.path()} + args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A program that holds the catalogue keeps writing commands out; reading ones still work.
    void writingCommandsRefuseWhileTheCatalogueIsOpen()
    {
        TestDataDir dir;
        writeListCatalogue(dir);
        CatalogueLock window(DataDirectory::locate(QString(), dir.path()));
        QVERIFY(window.tryLock());
        const auto before = dir.snapshot();
        const Run upgrade = run({"--data-dir", dir.path(), "upgrade"});
        QCOMPARE(upgrade.status, 1);
        QVERIFY2(upgrade.err.contains(QStringLiteral("is open in another Shelvana program")), qPrintable(upgrade.err));
        QCOMPARE(upgrade.out, QString());
        for (const QStringList &reading : {QStringList{"info"}, QStringList{"list", "all"}, QStringList{"stats"}})
            QCOMPARE(run(QStringList{"--data-dir", dir.path()} + reading).status, 0);
        QCOMPARE(dir.snapshot(), before);

        window.unlock();
        QCOMPARE(run({"--data-dir", dir.path(), "upgrade"}).status, 0);
    }

    void versionComesFromTheBuild()
    {
        const Run r = run({"--version"});
        QCOMPARE(r.status, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^shelvana-cli \\d+\\.\\d+\\.\\d+\n$")).match(r.out).hasMatch(),
                 qPrintable(r.out));
    }

    void damagedTableIsToldOnStandardError_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("copies"); // kept in databases/damaged
        QTest::newRow("info reads") << "info" << 0;
        QTest::newRow("upgrade saves") << "upgrade" << 1;
    }

    void damagedTableIsToldOnStandardError()
    {
        QFETCH(QString, command);
        QFETCH(int, copies);
        TestDataDir dir;
        // The count line damaged from "2,3" to "1,3": the names lie outside the columns.
        const QByteArray series = "1,3\r\n0,1,5\r\n1,1,Harbour Tales\r\n0,2,6\r\n1,2,Tide\r\n";
        dir.write(QStringLiteral("databases/series.db"), series);
        const Run r = run({"--data-dir", dir.path(), command});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("shelvana-cli: warning: ")), qPrintable(r.err));
        QVERIFY2(lines.first().contains(dir.filePath(QStringLiteral("databases/series.db"))), qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("series: ")));
        const QDir damaged(dir.filePath(QStringLiteral("databases/damaged")));
        const QStringList kept = damaged.entryList({QStringLiteral("series.db.*")}, QDir::Files);
        QCOMPARE(kept.size(), copies);
        if (copies)
            QCOMPARE(dir.read(QStringLiteral("databases/damaged/") + kept.first()), series);
    }

    void unreadableTableIsAnError()
    {
        TestDataDir dir;
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        const Run r = run({"--data-dir", dir.path(), "info"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Cannot open file ")));

        // A link to nothing is refused, never taken for a missing table.
        TestDataDir linked;
        QVERIFY(linked.link(QStringLiteral("databases/books.db"), QStringLiteral("gone.db")));
        for (const QString &command : {QStringLiteral("info"), QStringLiteral("upgrade")}) {
            const Run refused = run({"--data-dir", linked.path(), command});
            QCOMPARE(refused.status, 1);
            QVERIFY2(refused.err.contains(QStringLiteral("link to a file that does not exist")),
                     qPrintable(refused.err));
            QVERIFY(QFileInfo(linked.filePath(QStringLiteral("databases/books.db"))).isSymLink());
        }
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
