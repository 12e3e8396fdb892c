// The command-line tool: counts and dumps of a small catalogue, never writing to the
// data folder, and its errors.
#include "app/CatalogueLock.h"
#include "core/RegionalFormats.h"
#include "store/Journal.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Three books with quotes, commas, letters beyond ASCII and a description of two lines;
// one author; a series table that holds no records.
void writeSmallCatalogue(const TestDataDir &dir)
{
    // Each record is here for a check further down: 102 needs its quotes doubled in CSV, 103 holds
    // a line break inside a cell, and the author's comma forces quoting. withFile adds the series
    // table without a record, so that a dump of a table with nothing in it can be tested as well.
    CatalogueBuilder()
        .book("101", {{BookCol::Title, "Harbour Tales"}, {BookCol::Author, "7"}})
        .book("102", {{BookCol::Title, "Tide, Part \"One\""}})
        .book("103", {{BookCol::Title, "Zoë"}, {BookCol::Description, "line one\r\nline two"}})
        .author("7", "Ōe, Kenzaburō")
        .withFile(TableId::Series)
        .saveTo(dir);
}

// Five books: two authors, two stores, one category, one description.
void writeReadingCatalogue(const TestDataDir &dir)
{
    // The figures the stats test expects come from these cells. Read books 101 and 103 have 200 +
    // 100 = 300 pages, unread 102 and 104 have 150 + 50 = 200, and 105 gives no page count and
    // adds nothing. Author 7 has two books and author 8 three; two books are in category 1 and
    // three in none. Only 102 lacks a store, which the search for blanks relies on. The titles mix
    // upper and lower case on purpose, so a sort by raw character codes would give another order.
    CatalogueBuilder()
        .book("101", {{BookCol::Title, "harbour Tales"},
                      {BookCol::Author, "7"},
                      {BookCol::Pages, "200"},
                      {BookCol::Store, "1"},
                      {BookCol::Category, "1"},
                      {BookCol::Read, "Y"}})
        .book("102", {{BookCol::Title, "Anchor"},
                      {BookCol::Author, "8"},
                      {BookCol::Pages, "150"},
                      {BookCol::Read, "N"},
                      {BookCol::Description, "salt water"}})
        .book("103", {{BookCol::Title, "Harbour"},
                      {BookCol::Author, "7"},
                      {BookCol::Pages, "100"},
                      {BookCol::Store, "2"},
                      {BookCol::Category, "1"},
                      {BookCol::Read, "Y"}})
        .book("104", {{BookCol::Title, "Beacon"},
                      {BookCol::Author, "8"},
                      {BookCol::Pages, "50"},
                      {BookCol::Store, "1"},
                      {BookCol::Read, "N"}})
        .book("105", {{BookCol::Title, "ANCHOR"}, {BookCol::Author, "8"}, {BookCol::Store, "1"}, {BookCol::Read, "N"}})
        .author("7", "Ann Sea")
        .author("8", "Bob Tide")
        .store("1", "Dockside Books")
        .store("2", "Harbour Shop")
        .category("1", "Sea")
        .saveTo(dir);
}

// Four books for the book list's own lists: two in the reading location, two read,
// one finished a few days ago and one long ago.
void writeListCatalogue(const TestDataDir &dir)
{
    // The history dates are written in the regional format in force when the test runs, because a
    // fixed spelling of the date would tie the test to one region's settings.
    const RegionalFormats &formats = RegionalFormats::current();
    // The dates count back from the day of the run. With a fixed date the entry from three days
    // ago would in time fall out of the 14 days that "list recent" looks back on.
    const QDate today = QDate::currentDate();
    // Builds the cells of one history record that marks a book as read the given number of days
    // ago. Three days lies inside the window of 14 days and 300 days outside it, so of the two
    // read books only 104 counts as recent.
    const auto finished = [&](int daysAgo) -> QList<CatalogueBuilder::Cell> {
        return {{HistoryCol::Date, formats.formatDate(today.addDays(-daysAgo))},
                {HistoryCol::Type, "Mark as Read"},
                {HistoryCol::NewValue, "Yes"}};
    };
    // Books 102 and 104 share the year 2005, which shows what happens to equal sort values. Author
    // keys and author names sort in opposite ways: key 7 is "Zed Sea" and key 8 "Ann Tide", so
    // sorting by the bare key would be noticed. A location called "Reading" exists but holds no
    // book, so "list reading" finds its two books only if it follows the settings.
    CatalogueBuilder()
        .book("101", {{BookCol::Title, "Beacon"},
                      {BookCol::Author, "8"},
                      {BookCol::Year, "1999"},
                      {BookCol::Location, "40"},
                      {BookCol::Read, "N"}})
        .book("102", {{BookCol::Title, "anchor"},
                      {BookCol::Author, "7"},
                      {BookCol::Year, "2005"},
                      {BookCol::Location, "41"},
                      {BookCol::Read, "Y"}})
        .book("103", {{BookCol::Title, "Cove"},
                      {BookCol::Author, "7"},
                      {BookCol::Year, "1987"},
                      {BookCol::Location, "40"},
                      {BookCol::Read, "N"}})
        .book("104", {{BookCol::Title, "Drift"},
                      {BookCol::Author, "8"},
                      {BookCol::Year, "2005"},
                      {BookCol::Location, "41"},
                      {BookCol::Read, "Y"}})
        .author("7", "Zed Sea")
        .author("8", "Ann Tide")
        .location("40", "Nightstand")
        .location("41", "Shelf")
        .location("42", "Reading")
        .history("1", "104", finished(3))
        .history("2", "102", finished(300))
        .saveTo(dir);
    // The settings name "Nightstand", location 40, as the reading location; books 101 and 103 lie
    // there. The two sorting entries give the order that "list" uses when no --sort is passed.
    // Changing them changes the expected output of the rows without --sort.
    dir.write(QStringLiteral("settings/settings.ini"),
              "[Current View]\r\nReading Location=Nightstand\r\n[Report Columns]\r\nSorting Column=10\r\n"
              "Sorting Direction=0\r\n");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the slot of the same name. Tests build their own temporary folders, so none depends on
// what another left behind. The exit statuses checked are 0 for success, 1 for a problem with the
// catalogue or its folder and 2 for a wrong command line. QCOMPARE and QVERIFY return from the
// function when they fail, so later steps may rely on earlier ones.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Compares a snapshot of the folder from before the run with one from after it. The same
    // pattern is used below wherever a command must only read.
    void infoCountsAndWritesNothing()
    {
        TestDataDir dir;
        writeSmallCatalogue(dir);
        const auto before = dir.snapshot();
        const CliRun r = runCli({"--data-dir", dir.path(), "info"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        // The whole text is compared, so the order of the tables and the final newline are fixed
        // too. The row of column captions is not counted: the series table has a file but no
        // records and gives 0.
        QCOMPARE(r.out, QStringLiteral("books: 3\nhistory: 0\nseries: 0\nauthors: 1\npublishers: 0\nstores: 0\n"
                                       "bindings: 0\nlocations: 0\ncategories: 0\nwishlist: 0\ntags: 0\n"));
        QCOMPARE(dir.snapshot(), before);
    }

    // Also covers the ways of naming things: a table by its short name or as "Database_Books",
    // --format before or after the command, and CSV when no format is given.
    void dumpsCsvAndJson()
    {
        TestDataDir dir;
        writeSmallCatalogue(dir);
        const CliRun csv = runCli({"--data-dir", dir.path(), "dump", "authors"});
        QCOMPARE(csv.status, 0);
        // The record has seven columns, of which only the key and the name are filled, so five
        // empty cells follow the name. The name is quoted because of its comma, and the lines end
        // in CR LF.
        QCOMPARE(csv.out, QStringLiteral("Record Key,Author Name,Display Name,Wish List Status,URL,Hidden,Country\r\n"
                                         "7,\"Ōe, Kenzaburō\",,,,,\r\n"));
        const CliRun books = runCli({"--data-dir", dir.path(), "dump", "books", "--format", "csv"});
        // CSV doubles a quote inside a quoted cell: Tide, Part "One" comes out as "Tide, Part
        // ""One""", ending in three quotes, two for the one in the title and one that closes the
        // cell.
        QVERIFY(books.out.contains(QStringLiteral("102,\"Tide, Part \"\"One\"\"\"")));
        QVERIFY(books.out.contains(QStringLiteral("\"line one\r\nline two\"")));

        const CliRun json = runCli({"--data-dir", dir.path(), "--format", "json", "dump", "Database_Books"});
        QCOMPARE(json.status, 0);
        const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8());
        QVERIFY(doc.isArray());
        // Records come in table order, so index 2 is book 103. JSON escapes the line break, and
        // parsing must give back the same CR LF that went in.
        QCOMPARE(doc.array().size(), 3);
        const QJsonObject third = doc.array().at(2).toObject();
        QCOMPARE(third.value("Title").toString(), QStringLiteral("Zoë"));
        QCOMPARE(third.value("Description").toString(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(third.value("eBook File").toString(), QString());

        // A table without records still gives a valid JSON document, an empty array, rather than
        // no output at all.
        const CliRun empty = runCli({"--data-dir", dir.path(), "dump", "series", "--format", "json"});
        QCOMPARE(empty.out, QStringLiteral("[]\n"));
    }

    void dumpsJsonOfManyEqualHeaders()
    {
        // A damaged table whose 4,000 columns share one header: every cell still gets a
        // name of its own, counted on past the names already taken.
        constexpr int kCopies = 4000;
        // The three columns beside the copies are the key in column 0, a column already called
        // "Name (3)" in column 1, and a last one, 4002, that gets no caption.
        const int columns = kCopies + 3;
        QByteArray file = QByteArray::number(columns) + ",2\r\n0,0,Key\r\n1,0,Name (3)\r\n";
        // Columns 2 to 4001 all get the caption "Name". Each line of the file reads column, row,
        // value, and row 0 holds the captions.
        for (int c = 2; c < kCopies + 2; ++c)
            file += QByteArray::number(c) + ",0,Name\r\n";
        // Row 1 is the only record. Column 4 is the third copy, since the copies start at column
        // 2, and column 4001 is the last one.
        file += "0,1,1\r\n1,1,early\r\n4,1,third copy\r\n" + QByteArray::number(kCopies + 1) + ",1,last\r\n";
        TestDataDir dir;
        dir.write(QStringLiteral("databases/") + QLatin1String(Schema::table(TableId::Tags).fileName), file);

        const CliRun json = runCliOn(dir, {"dump", "tags", "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonArray records = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(records.size(), 1);
        const QJsonObject record = records.at(0).toObject();
        // A JSON object holds one value for a name, so two cells given the same name would merge
        // and the count would fall below 4003.
        QCOMPARE(record.size(), columns);
        QCOMPARE(record.value("Name (3)").toString(), QStringLiteral("early"));
        QCOMPARE(record.value("Name").toString(), QString());
        // The third copy would be "Name (3)", but column 1 has that name already, so it moves on
        // to "Name (4)". From there the number in the name equals the column number, which is why
        // the copy in column 4001 is found as "Name (4001)".
        QCOMPARE(record.value("Name (4)").toString(), QStringLiteral("third copy"));
        QCOMPARE(record.value(QStringLiteral("Name (%1)").arg(kCopies + 1)).toString(), QStringLiteral("last"));
        // The column without a caption is named after its number, counted from 0: "Column 4002".
        QVERIFY(record.contains(QStringLiteral("Column %1").arg(columns - 1)));
    }

    // Wrong use of the command line gives status 2. A data folder that does not exist gives 1,
    // because the command line itself was well formed.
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

    // Looks only for a part of the message, so that the rest of the wording may change. Standard
    // output must stay empty on an error, so that a script reading it never takes a message for
    // data.
    void errorsAndUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const CliRun r = runCli(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // A line of output is the key, a tab and the title. Expected lines are in title order without
    // regard to case, which is why "Harbour" comes before "harbour Tales" although its key is
    // higher.
    void searchListsKeysAndTitlesByTitle_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("title contains, sorted case-blind")
            << QStringList{"search", "Title", "HARBOUR"} << "103\tHarbour\n101\tharbour Tales\n";
        QTest::newRow("equal titles keep table order")
            << QStringList{"search", "Title", "anchor"} << "102\tAnchor\n105\tANCHOR\n";
        // The book's author cell holds only a key, so the search has to look at the name behind
        // it: "tide" finds author 8, "Bob Tide", and with it books 102, 105 and 104.
        QTest::newRow("author name") << QStringList{"search", "Author", "tide"}
                                     << "102\tAnchor\n105\tANCHOR\n104\tBeacon\n";
        QTest::newRow("whole string") << QStringList{"search", "Title", "harbour", "--whole"} << "103\tHarbour\n";
        QTest::newRow("store name") << QStringList{"search", "Purchase Store", "shop"} << "103\tHarbour\n";
        QTest::newRow("blanks") << QStringList{"search", "Purchase Store", "--blanks"} << "102\tAnchor\n";
        // With --blanks the text may be left out, and a text given all the same does not narrow
        // the result.
        QTest::newRow("blanks with a text")
            << QStringList{"--blanks", "search", "Purchase Store", "x"} << "102\tAnchor\n";
        // "salt" occurs only in the description of book 102. "All Fields" passes descriptions over
        // unless --descriptions is given, so this row and the next differ in that option alone.
        QTest::newRow("descriptions left out") << QStringList{"search", "All Fields", "salt"} << "";
        QTest::newRow("descriptions") << QStringList{"search", "All Fields", "salt", "--descriptions"}
                                      << "102\tAnchor\n";
        QTest::newRow("nothing found") << QStringList{"search", "Title", "zebra"} << "";
    }

    // Finding nothing is a success as well: the row for "zebra" expects status 0 with both streams
    // empty.
    void searchListsKeysAndTitlesByTitle()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        writeReadingCatalogue(dir);
        const auto before = dir.snapshot();
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(dir.snapshot(), before);
    }

    // A search over more books than one piece of work lists every book with a key, in
    // title order, and leaves out the rows without one wherever they lie.
    void searchOfManyBooksLeavesOutRowsWithoutKeys()
    {
        constexpr int kBooks = 140000;
        CatalogueBuilder builder;
        // One slot for each possible line, all empty at first. The slots of books without a key
        // are never filled and vanish when the list is joined.
        QStringList lines(kBooks);
        for (int i = 0; i < kBooks; ++i) {
            // Titles run backwards, so that the list is the table turned round.
            const QString title = QStringLiteral("Book %1").arg(kBooks - i, 6, 10, QLatin1Char('0'));
            // Leaves out the key in two patterns: every seventh row from row 3 on, scattered over
            // the whole table, and a solid run of 100 rows from 70000 to 70099, the middle of the
            // table.
            const bool keyless = i % 7 == 3 || (i >= 70000 && i < 70100);
            const QString key = keyless ? QString() : QString::number(i + 1);
            builder.book(key, {{BookCol::Title, title}});
            // Fills the slots from the back, because the titles run backwards. For i = 4 the key
            // is "5", the title "Book 139996" and the slot 139995; the last row, i = 139999, has
            // "Book 000001" and comes first. The titles are padded to six digits so that their
            // order as text is their order as numbers.
            if (!keyless)
                lines[kBooks - 1 - i] = key + u'\t' + title + u'\n';
        }
        TestDataDir dir;
        builder.saveTo(dir);
        const CliRun r = runCliOn(dir, {"search", "Title", "book"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, lines.join(QString()));
    }

    // Field names must match in case, as "title" is refused where "Title" works, although the text
    // searched for is matched without regard to case.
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
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A usage error prints the usage text after or around its message; finding the lines of
        // both commands shows that the summary is there whichever of them was used wrongly.
        QVERIFY(r.err.contains(QStringLiteral("search FIELD TEXT")));
        QVERIFY(r.err.contains(QStringLiteral("\n  stats\n")));
        QCOMPARE(r.out, QString());
    }

    void statsPrintsEveryFigureAndTheRows()
    {
        TestDataDir dir;
        writeReadingCatalogue(dir);
        const auto before = dir.snapshot();
        const CliRun r = runCli({"--data-dir", dir.path(), "stats"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        // The output ends in a newline, so the split leaves an empty last piece. Taking it off and
        // checking that it is empty proves the final newline is there.
        QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        // The totals are in the regional currency format; only their captions are fixed.
        QVERIFY(lines.value(11).startsWith(QStringLiteral("Total Purchase Price: ")));
        QVERIFY(lines.value(12).startsWith(QStringLiteral("Total List Price: ")));
        // Both lines must be checked before they are removed, since removal shifts the rows that
        // follow. Eleven table counts come first, at indexes 0 to 10, which puts the two price
        // totals at 11 and 12.
        lines.remove(11, 2);
        // Books without a category are counted under an empty name, hence "category: : 3" for 102,
        // 104 and 105. Book 105 counts as unread but has no page count, so the unread pages stay
        // at 150 + 50 = 200.
        QCOMPARE(lines,
                 (QStringList{"Books In Database: 5", "Series In Database: 0", "Authors In Database: 2",
                              "Publishers In Database: 0", "Stores In Database: 2", "Bindings In Database: 0",
                              "Locations In Database: 0", "Wish Lists In Database: 0", "History Records In Database: 0",
                              "Categories In Database: 1", "Tags In Database: 0", "Read Books: 2", "Unread Books: 3",
                              "Total Pages Read: 300", "Total Pages Unread: 200", "author: Ann Sea: 2",
                              "author: Bob Tide: 3", "category: : 3", "category: Sea: 2"}));
        QCOMPARE(dir.snapshot(), before);
    }

    // check reads without writing and lists what keeps the catalogue from being whole.
    void checkReportsWhatIsNotWhole()
    {
        TestDataDir dir;
        CatalogueBuilder()
            .series("1", "Harbour")
            .author("7", "Ann Lee", "Ann Lee")
            .book("101", {{BookCol::Title, "Tide"}, {BookCol::Series, "1"}, {BookCol::Author, "7"}})
            .saveTo(dir);
        // The picture's name starts with the key of book 101, so it belongs to a record and must
        // not be reported.
        dir.write(QStringLiteral("images/101-small.jpg"), "jpg");
        const CliRun whole = runCli({"--data-dir", dir.path(), "check"});
        QCOMPARE(whole.status, 0);
        QCOMPARE(whole.out, QStringLiteral("The catalogue is whole.\n"));

        // Saves over the same folder. Both books now name series 2 while the only series record is
        // 1, so the report counts two books and gives the first in table order as its example.
        CatalogueBuilder()
            .series("1", "Harbour")
            .book("101", {{BookCol::Title, "Tide"}, {BookCol::Series, "2"}})
            .book("102", {{BookCol::Title, "Sand"}, {BookCol::Series, "2"}})
            .saveTo(dir);
        // No author has the key 8, so this picture belongs to nobody. The picture of book 101 is
        // still in its folder and is still not reported, as that book exists.
        dir.write(QStringLiteral("authors/8.jpg"), "jpg");
        dir.write(QStringLiteral("databases/books.db.new"), "1,2\r\n");
        const auto before = dir.snapshot();
        const CliRun broken = runCli({"--data-dir", dir.path(), "check"});
        // Status 1 lets a script tell a catalogue with problems from a whole one without reading
        // the text. The snapshot below shows that check only reports: even the left-over file
        // stays where it is.
        QCOMPARE(broken.status, 1);
        QCOMPARE(broken.out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"databases: books.db.new is left from a save that was cut short",
                              "books: 2 books name a series key no series record holds (first: book 101, key 2)",
                              "authors: 1 picture files name no record (first: 8.jpg)"}));
        QCOMPARE(dir.snapshot(), before);
    }

    // A writing command makes the changes a window journalled again, says so and saves; a
    // reading one shows them without writing.
    void commandsTakeUpAJournal()
    {
        TestDataDir dir;
        CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
        // Plays the part of a running window: it loads the catalogue and changes a title in memory
        // but does not save. The log has to be attached before the cell is set, or the change
        // would not be recorded. Row 1 is the first record, as row 0 holds the captions.
        Catalogue running;
        QVERIFY(running.load(dir.path()).ok);
        TableChangeLog log;
        running.Database_Books.SetChangeLog(&log, quint8(TableId::Books));
        running.Database_Books.SetCell(BookCol::Title, 1, QStringLiteral("Journalled"));
        // The journal is the base record followed by the changes, in that order. The tables on
        // disk still hold "Tide", so "Journalled" can reach later output only by way of the
        // journal.
        dir.write(QStringLiteral("databases/journal"), Journal::baseRecord(dir.path()) + Journal::changesRecord(log));

        const auto before = dir.snapshot();
        const CliRun dump = runCli({"--data-dir", dir.path(), "dump", "books"});
        QCOMPARE(dump.status, 0);
        QVERIFY(dump.out.contains(QStringLiteral("Journalled")));
        QCOMPARE(dir.snapshot(), before);
        // A journal that nobody has taken up counts as a problem, so check returns 1 here and 0
        // once upgrade has saved the change.
        QCOMPARE(runCli({"--data-dir", dir.path(), "check"}).status, 1);

        const CliRun upgrade = runCli({"--data-dir", dir.path(), "upgrade"});
        QCOMPARE(upgrade.status, 0);
        // The message goes to standard error although the command succeeds. The 1 is the number of
        // changes made again, the single title.
        QCOMPARE(upgrade.err, "shelvana-cli: " + Journal::recoveredMessage(1) + "\n");
        // After the save the tables hold the change, so the journal must be gone; a later run
        // would otherwise find it and take it for unsaved work.
        QVERIFY(!QFile::exists(Catalogue::journalPath(dir.path())));
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).contains("Journalled"));
        QCOMPARE(runCli({"--data-dir", dir.path(), "check"}).status, 0);
    }

    // A backup, and the backup a restore keeps of the data it replaces, take up a journal left
    // by a run that did not end first, so that the archive holds its changes.
    void backupsTakeUpAJournal_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("backup") << "backup";
        QTest::newRow("restore") << "restore";
    }
    void backupsTakeUpAJournal()
    {
        QFETCH(QString, command);
        TestDataDir dir;
        CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).saveTo(dir);
        const QString folder = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(folder));
        // This backup is made before there is a journal, so its archive holds the title "Tide".
        // The restore branch relies on that to tell the old data from the changed data.
        const CliRun first = runCli({"--data-dir", dir.path(), "backup", "--dir", folder});
        QCOMPARE(first.status, 0);
        // The command prints the path of the archive and nothing else, so trimming the newline is
        // enough to get it.
        const QString archive = first.out.trimmed();
        Catalogue running;
        QVERIFY(running.load(dir.path()).ok);
        TableChangeLog log;
        running.Database_Books.SetChangeLog(&log, quint8(TableId::Books));
        running.Database_Books.SetCell(BookCol::Title, 1, QStringLiteral("Journalled"));
        dir.write(QStringLiteral("databases/journal"), Journal::baseRecord(dir.path()) + Journal::changesRecord(log));

        if (command == QLatin1String("backup")) {
            // The first archive is removed so that the second backup, made perhaps within the same
            // second, does not meet a file of the same name.
            QVERIFY(QFile::remove(archive));
            const CliRun r = runCli({"--data-dir", dir.path(), "backup", "--dir", folder});
            QCOMPARE(r.status, 0);
            QVERIFY(r.err.contains(Journal::recoveredMessage(1)));
        } else {
            // The data kept before the restore, restored in its turn, holds the change.
            const CliRun r = runCli({"--data-dir", dir.path(), "restore", archive});
            QCOMPARE(r.status, 0);
            QVERIFY(r.err.contains(Journal::recoveredMessage(1)));
            // Picks the line that tells where the replaced data went and cuts the path out of it.
            // The 7 is the length of " is in ", so what remains starts with the path.
            const QString keptLine = r.out.split(u'\n').filter(QStringLiteral("before the restore is in ")).value(0);
            const QString kept = keptLine.mid(keptLine.indexOf(QStringLiteral(" is in ")) + 7);
            QVERIFY2(QFile::exists(kept), qPrintable(r.out));
            // The restored data is that of the first archive, so the change must not be in the
            // table now. It lives on only in the archive kept from before the restore.
            QVERIFY(!dir.read(QStringLiteral("databases/books.db")).contains("Journalled"));
            // Moved aside: the next restore keeps today's data under a name of the same second.
            const QString keptCopy = dir.filePath(QStringLiteral("kept.zip"));
            QVERIFY(QFile::rename(kept, keptCopy));
            // Restoring the kept archive brings the change back, which proves that the journal was
            // taken up before that archive was made.
            const CliRun back = runCli({"--data-dir", dir.path(), "restore", keptCopy});
            QVERIFY2(back.status == 0, qPrintable(back.err));
        }
        // Holds for both branches: after the backup because the change was saved on the way, after
        // the two restores because the kept data contained it.
        QVERIFY(!QFile::exists(Catalogue::journalPath(dir.path())));
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).contains("Journalled"));
    }

    // While a window holds the catalogue its journal is its own work, not a run that did
    // not end: check says the catalogue is open and checks the tables as the window has them.
    void checkTakesTheJournalOfAnOpenCatalogueAsTheWindows()
    {
        TestDataDir dir;
        CatalogueBuilder()
            .book("101", {{BookCol::Title, "Tide"}, {BookCol::Series, "1"}})
            .series("1", "Harbour")
            .saveTo(dir);
        Catalogue running;
        QVERIFY(running.load(dir.path()).ok);
        TableChangeLog log;
        running.Database_Books.SetChangeLog(&log, quint8(TableId::Books));
        running.Database_Books.SetCell(BookCol::Title, 1, QStringLiteral("Journalled"));
        dir.write(QStringLiteral("databases/journal"), Journal::baseRecord(dir.path()) + Journal::changesRecord(log));
        // The lock is what makes the journal count as a window's own work. Taking it must succeed,
        // or the checks below would describe a catalogue that nobody has open.
        CatalogueLock window(DataDirectory::locate(QString(), dir.path()));
        QVERIFY(window.tryLock());

        // Taken after the lock, so that whatever locking leaves in the folder is in both
        // snapshots.
        const auto before = dir.snapshot();
        const CliRun open = runCli({"--data-dir", dir.path(), "check"});
        // The same kind of journal gives status 1 in commandsTakeUpAJournal, where nobody holds
        // the lock. Here it is no problem, and the output only mentions it.
        QCOMPARE(open.status, 0);
        QCOMPARE(open.out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"The catalogue is open in another Shelvana program: checked as that program has it, its "
                              "journal of changes since its last save included.",
                              "The catalogue is whole."}));
        QCOMPARE(dir.snapshot(), before);

        // What the window has is checked all the same.
        running.Database_Books.SetCell(BookCol::Series, 1, QStringLiteral("2"));
        // The journal is written anew from the log, which still holds the title change and now the
        // series change too. Series 2 has no record, so the fault exists only in the journal; the
        // tables on disk still name series 1.
        dir.write(QStringLiteral("databases/journal"), Journal::baseRecord(dir.path()) + Journal::changesRecord(log));
        const CliRun broken = runCli({"--data-dir", dir.path(), "check"});
        QCOMPARE(broken.status, 1);
        QVERIFY2(broken.out.contains(QStringLiteral("books: 1 books name a series key no series record holds")),
                 qPrintable(broken.out));

        // Once the window is gone, the journal is left from a run that did not end.
        window.unlock();
        // The files are as in the run before and only the lock is released, yet the journal is now
        // reported as left behind.
        const CliRun ended = runCli({"--data-dir", dir.path(), "check"});
        QCOMPARE(ended.status, 1);
        QVERIFY2(ended.out.contains(QStringLiteral("changes of a run that did not end")), qPrintable(ended.out));
    }

    void upgradeBringsAnOlderCatalogueUpToDate()
    {
        TestDataDir dir;
        // A table of 21 columns and four rows, counting the captions. Row 1 is left empty on
        // purpose, the records 5 and 6 sit in rows 2 and 3, and the first page count is written
        // with a thousands separator, "1,024".
        dir.write(QStringLiteral("databases/books.db"),
                  "21,4\r\ncw 0,84\r\n0,0,Record Key\r\n1,0,Title\r\n8,0,Number of Pages\r\n"
                  "0,2,5\r\n1,2,Old Book\r\n8,2,1,024\r\n0,3,6\r\n8,3,350\r\n");
        // The byte E9 is the letter é in Latin-1 and is not valid UTF-8 in this place, so reading
        // it rightly means recognising the older encoding. The space after it also ends the hex
        // escape in the string literal.
        dir.write(QStringLiteral("databases/authors.db"), "6,2\r\n0,0,Record Key\r\n0,1,7\r\n1,1,Caf\xe9 Writer\r\n");
        dir.write(QStringLiteral("databases/wishlist.db"), "12,2\r\n0,0,Record Key\r\n");
        // Location 40 has a name and location 41 has only a key. The table also lacks the
        // locations "Reading" and "Shelf", which the upgraded one must have.
        dir.write(QStringLiteral("databases/locations.db"), "2,3\r\n0,1,40\r\n1,1,Cellar\r\n0,2,41\r\n");

        const CliRun first = runCli({"--data-dir", dir.path(), "upgrade"});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.err, QString());
        const QByteArray books = dir.read(QStringLiteral("databases/books.db"));
        // Three columns are added, 21 to 23, and the empty row is dropped, so "21,4" becomes
        // "24,3". The records move up from rows 2 and 3 to 1 and 2, and "1,024" pages become 1024.
        QVERIFY(books.startsWith("24,3\r\n"));
        QVERIFY(books.contains("21,0,Tags\r\n22,0,Rating\r\n23,0,eBook File\r\n"));
        QVERIFY(books.contains("0,1,5\r\n1,1,Old Book\r\n8,1,1024\r\n0,2,6\r\n8,2,350\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/authors.db")).contains("6,0,Country\r\n"));
        // The same name is now written in UTF-8, where é takes the two bytes C3 A9.
        QVERIFY(dir.read(QStringLiteral("databases/authors.db")).contains("1,1,Caf\xc3\xa9 Writer\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/wishlist.db")).startsWith("14,2\r\n"));
        const QByteArray locations = dir.read(QStringLiteral("databases/locations.db"));
        // Four rows are the captions and the three names Cellar, Reading and Shelf. The checks
        // start at the comma before the row, because they look at the names alone and leave the
        // column number out.
        QVERIFY(locations.startsWith("2,4\r\n"));
        QVERIFY(locations.contains(",1,Cellar\r\n"));
        QVERIFY(locations.contains(",2,Reading\r\n"));
        QVERIFY(locations.contains(",3,Shelf\r\n"));
        // One file for each of the eleven tables that info counts. Only four were written above,
        // so upgrade creates the others.
        QCOMPARE(QDir(dir.filePath("databases")).entryList(QDir::Files).size(), 11);
        // This mark is what keeps the page numbers from being converted a second time.
        QVERIFY(dir.read(QStringLiteral("settings/settings.ini")).contains("[Migration]\r\nPages=1\r\n"));

        // A second run changes nothing, and the migration does not run again.
        dir.write(QStringLiteral("databases/books.db"),
                  dir.read(QStringLiteral("databases/books.db")).replace("8,2,350", "8,2,2,048"));
        // The page count of book 6 has just been given a separator again, "2,048". As the mark is
        // set, upgrade must leave it alone; an equal snapshot also shows that a catalogue already
        // up to date is not rewritten.
        const auto before = dir.snapshot();
        QCOMPARE(runCli({"--data-dir", dir.path(), "upgrade"}).status, 0);
        QCOMPARE(dir.snapshot(), before);
    }

    void browseListsThePicksBooks()
    {
        TestDataDir dir;
        CatalogueBuilder()
            .book("101", {{BookCol::Title, "Second"},
                          {BookCol::Series, "9"},
                          {BookCol::BookNumber, "2"},
                          {BookCol::Author, "7"}})
            .book("102", {{BookCol::Title, "First"}, {BookCol::Series, "9"}, {BookCol::BookNumber, "1"}})
            .book("103", {{BookCol::Title, "Other"}, {BookCol::Author, "7"}})
            .book("104", {{BookCol::Title, "Alone"}})
            .series("9", "Harbour & Tide")
            .author("7", "Ōe", "Ōe")
            .saveTo(dir);
        const auto before = dir.snapshot();
        // Books of a series come in the order of their number, with the number before the title,
        // so 102 precedes 101 against both table order and key order.
        const CliRun series = runCli({"--data-dir", dir.path(), "browse", "series", "Harbour & Tide"});
        QCOMPARE(series.status, 0);
        QCOMPARE(series.out, QStringLiteral("102\t1. First\n101\t2. Second\n"));
        // For an author the order is by title and no number is shown, though "Second" has one in
        // its series.
        QCOMPARE(runCli({"--data-dir", dir.path(), "browse", "author", "Ōe"}).out,
                 QStringLiteral("103\tOther\n101\tSecond\n"));
        // An empty name is a pick of its own, the books that belong to no series. It must not be
        // taken for a missing argument.
        QCOMPARE(runCli({"--data-dir", dir.path(), "browse", "series", ""}).out,
                 QStringLiteral("104\tAlone\n103\tOther\n"));
        QCOMPARE(runCli({"--data-dir", dir.path(), "browse", "shelf", "x"}).status, 2);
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
        // The caption is accepted in lower case here, unlike the field names of search. Without
        // --descending a given --sort runs upwards, even though the settings ask for a descending
        // order.
        QTest::newRow("descending") << QStringList{"list", "all", "--sort", "book name", "--descending"}
                                    << "104\tDrift\n103\tCove\n101\tBeacon\n102\tanchor\n";
        // Sorted by name, "Ann Tide" comes before "Zed Sea", so the books of author 8 precede
        // those of author 7. Sorting by key would give the reverse.
        QTest::newRow("author names resolved") << QStringList{"list", "all", "--sort", "Author Name"}
                                               << "101\tBeacon\n104\tDrift\n102\tanchor\n103\tCove\n";
        QTest::newRow("reading location from the settings")
            << QStringList{"list", "reading", "--sort", "Book Name"} << "101\tBeacon\n103\tCove\n";
        QTest::newRow("unread") << QStringList{"list", "unread", "--sort", "Book Name"} << "101\tBeacon\n103\tCove\n";
        // Both books are from 2005, so the direction cannot separate them and they keep their
        // table order instead of being turned round.
        QTest::newRow("read, descending by the settings' column")
            << QStringList{"list", "read", "--descending"} << "102\tanchor\n104\tDrift\n";
        QTest::newRow("recently read within 14 days") << QStringList{"list", "recent"} << "104\tDrift\n";
    }

    // The comparison is exact, so it fixes the order of the books as well as the choice of them.
    // The snapshot shows that sorting by other columns does not write to the settings.
    void listPrintsTheBookListsInReportOrder()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        writeListCatalogue(dir);
        const auto before = dir.snapshot();
        const CliRun r = runCliOn(dir, args);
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
        // The key is a column of the table but not one that a report offers, so it gets the same
        // answer as a caption that does not exist.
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
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // An option that takes a value takes it after "=" as well, for every command.
    void optionValueAfterAnEqualsSign_data()
    {
        QTest::addColumn<QStringList>("joined"); // DIR the data folder
        QTest::addColumn<QStringList>("apart");
        QTest::newRow("--data-dir") << QStringList{"--data-dir=DIR", "info"}
                                    << QStringList{"--data-dir", "DIR", "info"};
        QTest::newRow("--sort") << QStringList{"--data-dir", "DIR", "list", "all", "--sort=Book Name"}
                                << QStringList{"--data-dir", "DIR", "list", "all", "--sort", "Book Name"};
        QTest::newRow("--format") << QStringList{"--data-dir", "DIR", "dump", "books", "--format=json"}
                                  << QStringList{"--data-dir", "DIR", "dump", "books", "--format", "json"};
        // A fixed day makes both runs work from the same date, even if midnight passes between
        // them.
        QTest::newRow("--today") << QStringList{"--data-dir=DIR", "wishlist", "all", "--today=2026-12-01"}
                                 << QStringList{"--data-dir", "DIR", "wishlist", "all", "--today", "2026-12-01"};
        // "a=b" does not start with dashes, so its equals sign must not split it. The other form
        // puts it after "--", where nothing is read as an option.
        QTest::newRow("a value with =") << QStringList{"--data-dir", "DIR", "search", "Title", "a=b"}
                                        << QStringList{"--data-dir", "DIR", "search", "Title", "--", "a=b"};
    }

    void optionValueAfterAnEqualsSign()
    {
        QFETCH(QStringList, joined);
        QFETCH(QStringList, apart);
        TestDataDir dir;
        writeListCatalogue(dir);
        // Matches DIR at the end of an argument, so that "--data-dir=DIR" is filled in as well as
        // a DIR standing alone. In the other list it is always a whole argument. The match heeds
        // case, which leaves the option name itself untouched.
        joined.replaceInStrings(QRegularExpression(QStringLiteral("DIR$")), dir.path());
        apart.replaceInStrings(QRegularExpression(QStringLiteral("^DIR$")), dir.path());
        // The separate form runs first and must succeed. Without that check two runs that failed
        // alike would pass as equal.
        const CliRun expected = runCli(apart);
        QCOMPARE(expected.status, 0);
        const CliRun r = runCli(joined);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, expected.out);
    }

    // After "--" every argument is an argument, even one that looks like an option.
    void doubleDashEndsTheOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("a text with dashes")
            << QStringList{"search", "Title", "--", "--weird"} << "101\tThe --weird Tale\n";
        QTest::newRow("options before") << QStringList{"search", "--whole", "Title", "--", "-h and -"}
                                        << "102\t-h and -\n";
        // Here even the command comes after "--" and is still found. The "-h" is searched for as
        // text, where before the dashes it would ask for help.
        QTest::newRow("the help option as a text") << QStringList{"--", "search", "Title", "-h"} << "102\t-h and -\n";
        // "--data-dir" without a value would be a usage error as an option. As a text it is merely
        // not found, which gives status 0 and no output.
        QTest::newRow("an option name as a text") << QStringList{"search", "Title", "--", "--data-dir"} << "";
        QTest::newRow("one dash is a text without it") << QStringList{"search", "Title", "-h and"} << "102\t-h and -\n";
    }

    void doubleDashEndsTheOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        CatalogueBuilder()
            .book("101", {{BookCol::Title, "The --weird Tale"}})
            .book("102", {{BookCol::Title, "-h and -"}})
            .book("103", {{BookCol::Title, "Plain"}})
            .saveTo(dir);
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
    }

    void optionFormsThatDoNotFit_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("a value for an option without one")
            << QStringList{"list", "all", "--descending=yes"} << "unknown option --descending=yes";
        // An empty value after the equals sign counts as a value. The error is therefore about the
        // column it names, not about a missing value as in the next row.
        QTest::newRow("an empty value") << QStringList{"list", "all", "--sort="} << "no report column named";
        QTest::newRow("no value at the end") << QStringList{"dump", "books", "--format"} << "--format needs a value";
        QTest::newRow("an option after --") << QStringList{"info", "--", "--version"} << "info takes no arguments";
    }

    void optionFormsThatDoNotFit()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDataDir dir;
        writeListCatalogue(dir);
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // A program that holds the catalogue keeps writing commands out; reading ones still work.
    void writingCommandsRefuseWhileTheCatalogueIsOpen()
    {
        TestDataDir dir;
        writeListCatalogue(dir);
        // The test itself holds the lock while the commands run, as a window would.
        CatalogueLock window(DataDirectory::locate(QString(), dir.path()));
        QVERIFY(window.tryLock());
        // Taken once the lock is held, so the comparison below covers only what the commands do:
        // the refused upgrade must leave nothing half done.
        const auto before = dir.snapshot();
        const CliRun upgrade = runCli({"--data-dir", dir.path(), "upgrade"});
        QCOMPARE(upgrade.status, 1);
        QVERIFY2(upgrade.err.contains(QStringLiteral("is open in another Shelvana program")), qPrintable(upgrade.err));
        QCOMPARE(upgrade.out, QString());
        for (const QStringList &reading : {QStringList{"info"}, QStringList{"list", "all"}, QStringList{"stats"}})
            QCOMPARE(runCliOn(dir, reading).status, 0);
        QCOMPARE(dir.snapshot(), before);

        window.unlock();
        // The same command now succeeds on the same folder, so the refusal came from the lock
        // alone.
        QCOMPARE(runCli({"--data-dir", dir.path(), "upgrade"}).status, 0);
    }

    void versionComesFromTheBuild()
    {
        const CliRun r = runCli({"--version"});
        QCOMPARE(r.status, 0);
        // Checks only the form, three numbers with dots between them, so that a new version needs
        // no change here. No data folder is given, since the version does not depend on one.
        QVERIFY2(QRegularExpression(QStringLiteral("^shelvana-cli \\d+\\.\\d+\\.\\d+\n$")).match(r.out).hasMatch(),
                 qPrintable(r.out));
    }

    // The second column is the number of copies of the damaged file expected afterwards. A reading
    // command keeps none, as it writes nothing; a command that saves keeps one.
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
        const CliRun r = runCli({"--data-dir", dir.path(), command});
        // Damage is a warning and not a failure: the command goes on, prints its counts and
        // returns 0. It is told once, in a single line that names the file.
        QCOMPARE(r.status, 0);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("shelvana-cli: warning: ")), qPrintable(r.err));
        QVERIFY2(lines.first().contains(dir.filePath(QStringLiteral("databases/series.db"))), qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("series: ")));
        const QDir damaged(dir.filePath(QStringLiteral("databases/damaged")));
        const QStringList kept = damaged.entryList({QStringLiteral("series.db.*")}, QDir::Files);
        QCOMPARE(kept.size(), copies);
        // The copy must equal the damaged file byte for byte, so that what the table could not
        // take in is not lost with the save. The condition also keeps first() from being called on
        // an empty list.
        if (copies)
            QCOMPARE(dir.read(QStringLiteral("databases/damaged/") + kept.first()), series);
    }

    void unreadableTableIsAnError()
    {
        TestDataDir dir;
        // A folder with the name of the table cannot be opened as a file, whatever rights the user
        // running the test has.
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        const CliRun r = runCli({"--data-dir", dir.path(), "info"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Cannot open file ")));

        // A link to nothing is refused, never taken for a missing table.
        TestDataDir linked;
        QVERIFY(linked.link(QStringLiteral("databases/books.db"), QStringLiteral("gone.db")));
        for (const QString &command : {QStringLiteral("info"), QStringLiteral("upgrade")}) {
            const CliRun refused = runCli({"--data-dir", linked.path(), command});
            QCOMPARE(refused.status, 1);
            QVERIFY2(refused.err.contains(QStringLiteral("link to a file that does not exist")),
                     qPrintable(refused.err));
            // The link must still be a link after upgrade too; a writing command that treated the
            // table as missing could have put a new file in its place.
            QVERIFY(QFileInfo(linked.filePath(QStringLiteral("databases/books.db"))).isSymLink());
        }
    }
};

// The tests need no window system, so this runs them under a QCoreApplication. The moc file is
// included below because a class with Q_OBJECT defined in a source file needs its generated code
// in the same unit.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
