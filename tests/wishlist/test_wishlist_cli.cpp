// shelvana-cli wishlist: the rows of each view with the options of settings.ini and a
// given date, exactly as printed, without writing to the data folder; and its usage errors.
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Three authors: "Zed Sea" with four books, "ann Tide" without any, "Hid Den" hidden.
void writeWishList(const TestDataDir &dir)
{
    // Builds the cells of one record by column. The columns a test does not name are left to the
    // builder.
    const auto wish = [](const char *author, const char *title, const char *month, const char *year,
                         const char *status) -> QList<CatalogueBuilder::Cell> {
        return {{WishCol::Author, author},
                {WishCol::Title, title},
                {WishCol::ReleaseMonth, month},
                {WishCol::ReleaseYear, year},
                {WishCol::EntryStatus, status}};
    };
    // Drift and Hidden have status 2, Cove 3, and the other two 1, so the views have different
    // books to show. Two traps are built in: the title of 101 has blanks around it, which the
    // output must drop, and record 105 belongs to the hidden author, so no view may print it.
    CatalogueBuilder()
        .author("7", "Zed Sea")
        .set(TableId::Authors, "7", AuthorCol::WishListStatus, "Waiting")
        .author("8", "ann Tide")
        .author("9", "Hid Den")
        .set(TableId::Authors, "9", AuthorCol::Hidden, "True")
        .wish("101", wish("7", "  Tide, Part One ", "April", "2024", "1"))
        .wish("102", wish("7", "Beacon", "", "", "1"))
        .wish("103", wish("7", "Cove", "May", "2024", "3"))
        .wish("104", wish("7", "Drift", "", "2025", "2"))
        .wish("105", wish("9", "Hidden", "January", "2000", "2"))
        .saveTo(dir);
}

} // namespace

// The tests run the command line program on a temporary data folder and compare its output, error
// text and exit status.
class TestWishListCli : public QObject
{
    Q_OBJECT

private slots:
    // A printed line has five parts set apart by tabs: 0 for an author or the status of a book,
    // the key, the name or title, the release date, and the flag or a dash. Within an author the
    // statuses run 3, 2, 1, and within a status the later record comes first, so 102 stands above
    // 101.
    void printsTheRowsOfAView_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("out");
        const QString zed = "0\t7\tZed Sea\t\t-\n";
        // On 31 May 2024 a book due in May is current and one due in April is overdue. Drift has a
        // year without a month and gets no flag.
        QTest::newRow("all books") << QStringList{"wishlist", "all", "--today", "2024-05-31"} << QByteArray()
                                   << zed + "3\t103\tCove\t2024 May\tcurrent\n2\t104\tDrift\t2025\t-\n"
                                            "1\t102\tBeacon\t\t-\n1\t101\tTide, Part One\t2024 April\toverdue\n";
        // The year has to count as well as the month: January comes before May, yet May 2024 is
        // now overdue. Drift, due in 2025, still has no flag.
        QTest::newRow("all books on New Year's Day")
            << QStringList{"wishlist", "all", "--today", "2025-01-01"} << QByteArray()
            << zed + "3\t103\tCove\t2024 May\toverdue\n2\t104\tDrift\t2025\t-\n"
                     "1\t102\tBeacon\t\t-\n1\t101\tTide, Part One\t2024 April\toverdue\n";
        // Showing empty authors adds ann Tide. She comes before Zed Sea, so the names are sorted
        // without regard to letter case.
        QTest::newRow("empty authors shown")
            << QStringList{"wishlist", "all", "--today", "2024-05-31"}
            << QByteArray("[Wish List]\r\nHide Empty Groups=0\r\n")
            << "0\t8\tann Tide\t\t-\n" + zed +
                   "3\t103\tCove\t2024 May\tcurrent\n2\t104\tDrift\t2025\t-\n"
                   "1\t102\tBeacon\t\t-\n1\t101\tTide, Part One\t2024 April\toverdue\n";
        // The same day as in the first row, but with this option off the current month gives a
        // dash.
        QTest::newRow("current month not flagged")
            << QStringList{"wishlist", "ordered", "--today", "2024-05-31"}
            << QByteArray("[Wish List]\r\nShow Flags Now=0\r\n") << zed + "3\t103\tCove\t2024 May\t-\n";
        // By 2030 the April book is long overdue, so the dash comes from the option and not from
        // the date.
        QTest::newRow("no flags") << QStringList{"wishlist", "pending", "--today", "2030-01-01"}
                                  << QByteArray("[Wish List]\r\nShow Flags=0\r\n")
                                  << zed + "1\t102\tBeacon\t\t-\n1\t101\tTide, Part One\t2024 April\t-\n";
        // Also shows that the date option may stand before the command.
        QTest::newRow("current books") << QStringList{"--today", "2024-05-31", "wishlist", "current"} << QByteArray()
                                       << zed + "2\t104\tDrift\t2025\t-\n";
        // Needs no date, since author rows have no release. Hid Den is left out here too.
        QTest::newRow("inactive authors")
            << QStringList{"wishlist", "inactive"} << QByteArray() << "0\t8\tann Tide\t\t-\n";
    }
    void printsTheRowsOfAView()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, settings);
        QFETCH(QString, out);
        TestDataDir dir;
        writeWishList(dir);
        // Rows without settings run with no file written, and so with the program's defaults.
        if (!settings.isEmpty())
            dir.write(QStringLiteral("settings/settings.ini"), settings);
        // Taken after the test's own writing, so a difference later on can come just from the
        // program.
        const auto before = dir.snapshot();
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(dir.snapshot(), before);
    }

    // An empty folder and a view without books both count as success with no output, not as an
    // error.
    void anEmptyViewPrintsNothing()
    {
        TestDataDir dir;
        const CliRun empty = runCli({"--data-dir", dir.path(), "wishlist", "all"});
        QCOMPARE(empty.status, 0);
        QCOMPARE(empty.out, QString());
        writeWishList(dir);
        // Replaces the wish list but keeps the authors. They have no books now, and by default
        // authors without books are not printed.
        dir.write(QStringLiteral("databases/wishlist.db"), "14,2\r\n");
        const CliRun none = runCli({"--data-dir", dir.path(), "wishlist", "ordered"});
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, QString());
    }

    // The messages are beginnings, so a short one such as "wishlist needs all" is enough for the
    // rows that repeat an error.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no view") << QStringList{"wishlist"}
                                 << "wishlist needs all, current, pending, ordered or inactive";
        QTest::newRow("unknown view") << QStringList{"wishlist", "wanted"} << "wishlist needs all";
        QTest::newRow("two views") << QStringList{"wishlist", "all", "current"} << "wishlist needs all";
        // The names of the views are matched with their letter case.
        QTest::newRow("view in capitals") << QStringList{"wishlist", "All"} << "wishlist needs all";
        QTest::newRow("no date") << QStringList{"wishlist", "all", "--today"} << "--today needs a value";
        // Written in the right form but not a day of the calendar, so the form alone is not
        // enough.
        QTest::newRow("not a date") << QStringList{"wishlist", "all", "--today", "2024-02-30"}
                                    << "--today needs a date written YYYY-MM-DD";
        QTest::newRow("another date format")
            << QStringList{"wishlist", "all", "--today", "31/05/2024"} << "--today needs a date written YYYY-MM-DD";
        QTest::newRow("date elsewhere") << QStringList{"info", "--today", "2024-05-31"}
                                        << "--today applies to wishlist only";
        QTest::newRow("sort elsewhere") << QStringList{"wishlist", "all", "--sort", "Year"}
                                        << "--sort applies to list only";
    }
    // Errors give status 2, leave the normal output empty and put the program's name, the message
    // and the usage line in the error text.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDataDir dir;
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("shelvana-cli: ") + message), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("wishlist all|current|pending|ordered|inactive [--today YYYY-MM-DD]")));
    }
};

// The program under test runs without windows, so a core application is enough here.
QTEST_GUILESS_MAIN(TestWishListCli)
#include "test_wishlist_cli.moc"
