/*
 * Checks the figures that ComputeStatistics derives from a catalogue whose cells are all text:
 * records per table, price totals, read and unread books and pages, and the author and category
 * rows behind the two charts. A test builds a catalogue, computes a Statistics value under a
 * chosen locale, then compares its fields or the lines that StatisticsLines makes of it. Several
 * tests share SmallCatalogue, so a change to one of its rows moves the expected numbers in all of
 * them. The others build small catalogues of their own, to pin how one kind of cell or key is
 * treated.
 */
#include "browse/Statistics.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "store/Schema.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"

#include <QTest>

namespace {

// All members are text, so a test can hold cells that are no number. The tests fill the struct by
// position, and since the members share one type, reordering them would shift the values of each
// brace list without a compile error.
struct Book
{
    QString key;
    QString author;
    QString category;
    QString pages;
    QString listPrice;
    QString purchasePrice;
    QString read;
};

QStringList BookRow(const Book &book)
{
    // Creates the full width of a book row first, because indexing a QStringList does not make it
    // grow. Columns not assigned below stay empty.
    QStringList row(Schema::kBookColumns);
    row[BookCol::RecordKey] = book.key;
    row[BookCol::Author] = book.author;
    row[BookCol::Category] = book.category;
    row[BookCol::Pages] = book.pages;
    row[BookCol::ListPrice] = book.listPrice;
    row[BookCol::PurchasePrice] = book.purchasePrice;
    row[BookCol::Read] = book.read;
    return row;
}

// A catalogue holding the books in this order.
CatalogueBuilder booksCatalogue(const QList<Book> &books)
{
    CatalogueBuilder catalogue;
    for (const Book &book : books)
        catalogue.row(TableId::Books, BookRow(book));
    return catalogue;
}

// Five books, four authors (one without books), three categories (one without books),
// a book without a category, a book whose author and category keys name no record, and
// cells that do not read as numbers.
Catalogue SmallCatalogue()
{
    // The members run key, author, category, pages, list price, purchase price, read. Purchase
    // prices that read as numbers are 8.25, 4.75 and 2.00; list prices are 10.50, 5.00 and 1.25.
    // Author key 99 and category key 77 have no record on purpose, so those links must be counted
    // nowhere, while the book's price and read mark still count.
    return booksCatalogue({
                              {"11", "1", "5", "300", "10.50", "8.25", "Y"},
                              {"12", "2", "6", "1,024", "abc", "", "N"},
                              {"13", "2", "", "200", "5.00", "4.75", ""},
                              {"14", "99", "77", "x", "", "2.00", "Y"},
                              {"15", "40", "", "50", "1.25", "", "maybe"},
                          })
        .author("1", "zelazny")
        .author("2", "Asimov")
        .author("3", "brin")
        .author("40", "Card")
        .category("5", "Fantasy")
        .category("6", "science")
        .category("7", "Art")
        .location("1", "Reading")
        .location("2", "Shelf")
        .row(TableId::WishList, {"3", "1", "Lord of Light"})
        .row(TableId::History, {"1", "11"})
        .row(TableId::History, {"2", "12"})
        .row(TableId::History, {"3", "11"})
        .series("8", "Amber")
        .build();
}

// Turns rows into "name=count" texts, so that one list comparison checks names, counts and order
// together. A row without a count gives "name=" with nothing after it, which differs from
// "name=0".
QStringList RowTexts(const QList<StatRow> &rows)
{
    QStringList texts;
    for (const StatRow &row : rows)
        texts.append(row.name + "=" + StatCountText(row));
    return texts;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the test of the same name and then runs that test
    // once for each row added. The link is by name only, so both slots must be renamed together.
    void tableCounts_data();
    void tableCounts();
    void bookFigures();
    void authorRowsSortedByName();
    void categoryRowsStartWithBooksWithoutCategory();
    void sortByCount();
    void lines();
    void linesLeaveOutHiddenTables_data();
    void linesLeaveOutHiddenTables();
    void emptyCatalogue();
    void cellsThatDoNotRead_data();
    void cellsThatDoNotRead();
    void sumIsRoundedAndShownInTheLocalesCurrency();
    void pricesAreReadAsStored_data();
    void pricesAreReadAsStored();
    void totalsOfPricesSavedUnderAnotherLocale();
    void bookWithoutKeyIsNotUnread();
    void firstAuthorWithoutNameHidesTheChart();
    void keysCompareAsText();
    void categoryGridWithoutBooksOrCategories_data();
    void categoryGridWithoutBooksOrCategories();
};

void TestStatistics::tableCounts_data()
{
    // The type given here must be the type used in QFETCH and in the values streamed into the
    // rows, since Qt Test checks this only at run time.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("count");

    // The enum value is passed as an int, which serves as the index into tableCounts and needs no
    // metatype declaration. The counts are records held, whether used or not: author 3 has no
    // books and is still one of the 4.
    QTest::newRow("books") << int(StatLine::Books) << "Books In Database: " << 5;
    QTest::newRow("series") << int(StatLine::Series) << "Series In Database: " << 1;
    QTest::newRow("authors") << int(StatLine::Authors) << "Authors In Database: " << 4;
    QTest::newRow("publishers") << int(StatLine::Publishers) << "Publishers In Database: " << 0;
    QTest::newRow("stores") << int(StatLine::Stores) << "Stores In Database: " << 0;
    QTest::newRow("bindings") << int(StatLine::Bindings) << "Bindings In Database: " << 0;
    QTest::newRow("locations") << int(StatLine::Locations) << "Locations In Database: " << 2;
    QTest::newRow("wish list") << int(StatLine::WishList) << "Wish Lists In Database: " << 1;
    QTest::newRow("history") << int(StatLine::History) << "History Records In Database: " << 3;
    QTest::newRow("categories") << int(StatLine::Categories) << "Categories In Database: " << 3;
    QTest::newRow("tags") << int(StatLine::Tags) << "Tags In Database: " << 0;
}

void TestStatistics::tableCounts()
{
    QFETCH(int, line);
    QFETCH(QString, caption);
    QFETCH(int, count);

    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // Checked before the indexing below: a failing QCOMPARE leaves the test function, so a list
    // that is too short is never indexed.
    QCOMPARE(stats.tableCounts.size(), int(StatLine::Count));
    QCOMPARE(stats.tableCounts[line].caption, caption);
    QCOMPARE(stats.tableCounts[line].count, count);
}

void TestStatistics::bookFigures()
{
    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // 8.25 + 4.75 + 2.00. Books 12 and 15 have an empty purchase price and add nothing.
    QCOMPARE(stats.purchaseTotal, 15.0);
    QCOMPARE(stats.purchaseTotalText, QString("$15.00"));
    // 10.50 + 5.00 + 1.25. "abc" and the empty cell are left out without spoiling the sum.
    QCOMPARE(stats.listTotal, 16.75);
    QCOMPARE(stats.listTotalText, QString("$16.75"));
    // Books 11 and 14, the two marked "Y".
    QCOMPARE(stats.readBooks, 2);
    // "N", an empty cell and any other text all count as unread.
    QCOMPARE(stats.unreadBooks, 3);
    // Book 11 alone: book 14 is read too, but its page cell "x" is no number.
    QCOMPARE(stats.pagesRead, qint64(300));
    // 200 from book 13 and 50 from book 15. The "1,024" of book 12 is left out whole, neither read
    // as 1024 nor cut to 1.
    QCOMPARE(stats.pagesUnread, qint64(250));
}

void TestStatistics::authorRowsSortedByName()
{
    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // The order ignores case: a plain character comparison would put "Card" before "brin". The
    // counts add up to 4 of the 5 books, because author key 99 has no row.
    QCOMPARE(RowTexts(stats.authorRows), QStringList({"Asimov=2", "brin=0", "Card=1", "zelazny=1"}));
    QVERIFY(stats.authorChartVisible);
}

void TestStatistics::categoryRowsStartWithBooksWithoutCategory()
{
    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // The book in category 77 names no category and is counted nowhere.
    QCOMPARE(RowTexts(stats.categoryRows), QStringList({"=2", "Art=0", "Fantasy=1", "science=1"}));
    // The first row has an empty name here and the chart still shows, since that row carries a
    // count. An author row with an empty name is treated differently, see
    // firstAuthorWithoutNameHidesTheChart.
    QVERIFY(stats.categoryChartVisible);
}

void TestStatistics::sortByCount()
{
    Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // Sorts the list in place, largest count first. Only the ends are checked, because "Card" and
    // "zelazny" tie at 1 and their order is not pinned here.
    SortStatRows(stats.authorRows, StatSortOrder::ByCount);
    QCOMPARE(stats.authorRows.first().name, QString("Asimov"));
    QCOMPARE(stats.authorRows.last().name, QString("brin"));
    // Sorting by name again must give the same order that ComputeStatistics delivered.
    SortStatRows(stats.authorRows, StatSortOrder::ByName);
    QCOMPARE(RowTexts(stats.authorRows), QStringList({"Asimov=2", "brin=0", "Card=1", "zelazny=1"}));
}

void TestStatistics::lines()
{
    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    // The order matters, as the lists are compared whole: the table counts in StatLine order, then
    // the six book figures.
    const QStringList expected = {
        "Books In Database: 5",
        "Series In Database: 1",
        "Authors In Database: 4",
        "Publishers In Database: 0",
        "Stores In Database: 0",
        "Bindings In Database: 0",
        "Locations In Database: 2",
        "Wish Lists In Database: 1",
        "History Records In Database: 3",
        "Categories In Database: 3",
        "Tags In Database: 0",
        "Total Purchase Price: $15.00",
        "Total List Price: $16.75",
        "Read Books: 2",
        "Unread Books: 3",
        "Total Pages Read: 300",
        "Total Pages Unread: 250",
    };
    QCOMPARE(StatisticsLines(stats), expected);
}

void TestStatistics::linesLeaveOutHiddenTables_data()
{
    // True means that the table is shown. Each row hides exactly one of the three and names the
    // line that must go.
    QTest::addColumn<bool>("wishList");
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<QString>("missing");

    QTest::newRow("no wish list") << false << true << true << "Wish Lists In Database: 1";
    QTest::newRow("no history") << true << false << true << "History Records In Database: 3";
    QTest::newRow("no tags") << true << true << false << "Tags In Database: 0";
}

void TestStatistics::linesLeaveOutHiddenTables()
{
    QFETCH(bool, wishList);
    QFETCH(bool, history);
    QFETCH(bool, tags);
    QFETCH(QString, missing);

    const Statistics stats = ComputeStatistics(SmallCatalogue(), usFormats());
    const QStringList all = StatisticsLines(stats);
    const QStringList shown = StatisticsLines(stats, {wishList, history, tags});
    // Makes the last check meaningful: if the wording or count of the line changed, the line would
    // be absent from the shorter list for the wrong reason.
    QVERIFY(all.contains(missing));
    QCOMPARE(shown.size(), all.size() - 1);
    QVERIFY(!shown.contains(missing));
}

void TestStatistics::emptyCatalogue()
{
    const Statistics stats = ComputeStatistics(Catalogue(), usFormats());
    for (const StatTableCount &line : stats.tableCounts)
        QCOMPARE(line.count, 0);
    QCOMPARE(stats.purchaseTotalText, QString("$0.00"));
    QCOMPARE(stats.listTotalText, QString("$0.00"));
    QCOMPARE(stats.readBooks, 0);
    QCOMPARE(stats.unreadBooks, 0);
    QCOMPARE(stats.pagesRead, qint64(0));
    QCOMPARE(stats.pagesUnread, qint64(0));
    // No books and no categories give no row at all, not even the leading one for books without a
    // category.
    QVERIFY(stats.authorRows.isEmpty());
    QVERIFY(stats.categoryRows.isEmpty());
    QVERIFY(!stats.authorChartVisible);
    QVERIFY(!stats.categoryChartVisible);
    QCOMPARE(StatisticsLines(stats).first(), QString("Books In Database: 0"));
    // The 11 table counts and the 6 book figures: lines with a zero are kept.
    QCOMPARE(StatisticsLines(stats).size(), 17);
}

void TestStatistics::cellsThatDoNotRead_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<double>("priceTotal");
    QTest::addColumn<qint64>("pagesTotal");

    // Each case adds its cells to a book with price 1.00 and 10 pages.
    QTest::newRow("numbers") << "2.50"
                             << "20" << 3.5 << qint64(30);
    QTest::newRow("empty") << ""
                           << "" << 1.0 << qint64(10);
    QTest::newRow("text") << "abc"
                          << "many" << 1.0 << qint64(10);
    // A page count with a fraction is dropped whole, not cut to 12, while the price beside it
    // still counts: 1.00 + 0.25.
    QTest::newRow("fraction of pages") << "0.25"
                                       << "12.5" << 1.25 << qint64(10);
    QTest::newRow("thousands comma in pages") << ""
                                              << "1,024" << 1.0 << qint64(10);
    // Negative numbers are read and subtracted: 1.00 - 0.50 = 0.5 and 10 - 3 = 7.
    QTest::newRow("negative") << "-0.50"
                              << "-3" << 0.5 << qint64(7);
    // The number would fit the 64-bit total but not a 32-bit int, so the cell is left out.
    QTest::newRow("pages beyond a whole number") << ""
                                                 << "99999999999" << 1.0 << qint64(10);
}

void TestStatistics::cellsThatDoNotRead()
{
    QFETCH(QString, price);
    QFETCH(QString, pages);
    QFETCH(double, priceTotal);
    QFETCH(qint64, pagesTotal);

    // The tested price goes into both price columns, so both totals must treat it alike. Both
    // books are unread, so their pages belong to pagesUnread and pagesRead stays 0.
    const Catalogue c =
        booksCatalogue({{"1", "", "", "10", "1.00", "1.00", "N"}, {"2", "", "", pages, price, price, "N"}}).build();
    const Statistics stats = ComputeStatistics(c, usFormats());
    QCOMPARE(stats.purchaseTotal, priceTotal);
    QCOMPARE(stats.listTotal, priceTotal);
    QCOMPARE(stats.pagesUnread, pagesTotal);
    QCOMPARE(stats.pagesRead, qint64(0));
}

void TestStatistics::sumIsRoundedAndShownInTheLocalesCurrency()
{
    const Catalogue c =
        booksCatalogue({{"1", "", "", "", "0,1", "0,1", "Y"}, {"2", "", "", "", "0,2", "1000,2", "Y"}}).build();
    const Statistics stats = ComputeStatistics(c, RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
    QCOMPARE(stats.listTotal, 0.3);
    // Only the start is compared, which leaves the currency sign and the space before it out of
    // the check.
    QVERIFY2(stats.listTotalText.startsWith("0,30"), qPrintable(stats.listTotalText));
    // 0,1 + 1000,2 is 1000.3. The point for thousands appears in the shown text although the
    // stored cell has none.
    QVERIFY2(stats.purchaseTotalText.startsWith("1.000,30"), qPrintable(stats.purchaseTotalText));
}

// Only a plain decimal number counts: with the locale's decimal separator, or with "." or
// "," before two decimals, as every locale stores prices. A thousands separator, or the
// other separator before another number of decimals, makes a cell no number, which the
// totals leave out.
void TestStatistics::pricesAreReadAsStored_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("total");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    // Each case adds its cell to a book with the price 1.00.
    QTest::newRow("en_US number") << us << "12.50" << 13.5;
    QTest::newRow("en_US comma, two decimals") << us << "12,50" << 13.5;
    QTest::newRow("en_US comma, one decimal") << us << "12,5" << 1.0;
    QTest::newRow("en_US commas") << us << "1,2,3" << 1.0;
    QTest::newRow("en_US thousands") << us << "1,250.00" << 1.0;
    // QString's own number conversion accepts "nan" and "inf", and a single such value would turn
    // the whole total into nan or infinity.
    QTest::newRow("en_US nan") << us << "nan" << 1.0;
    QTest::newRow("en_US infinity") << us << "inf" << 1.0;
    QTest::newRow("en_US currency") << us << "$2.00" << 1.0;
    QTest::newRow("de_DE number") << de << "7,25" << 8.25;
    QTest::newRow("de_DE point, two decimals") << de << "7.25" << 8.25;
    QTest::newRow("de_DE point, one decimal") << de << "7.5" << 1.0;
    QTest::newRow("de_DE thousands") << de << "1.000,20" << 1.0;
    QTest::newRow("fr_FR number") << fr << "2,50" << 3.5;
    // U+202F is the narrow no-break space that French uses between thousands.
    QTest::newRow("fr_FR thousands") << fr << QString::fromUtf8("1\u202f000,00") << 1.0;
    QTest::newRow("nl_NL number") << nl << "0,75" << 1.75;
    QTest::newRow("nl_NL currency") << nl << QString::fromUtf8("€\u00a02,00") << 1.0;
}

void TestStatistics::pricesAreReadAsStored()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, price);
    QFETCH(double, total);

    const RegionalFormats formats(locale);
    // The first book's price is written by the same formats that read it, so it counts as 1.00 in
    // each locale and only the second cell is under test.
    const QString one = formats.formatPrice(1.0);
    const Catalogue c =
        booksCatalogue({{"1", "", "", "", one, one, "N"}, {"2", "", "", "", price, price, "N"}}).build();
    const Statistics stats = ComputeStatistics(c, formats);
    QCOMPARE(stats.purchaseTotal, total);
    QCOMPARE(stats.listTotal, total);
    QCOMPARE(stats.listTotalText, formats.formatCurrency(total));
    QVERIFY(StatisticsLines(stats).contains("Total List Price: " + formats.formatCurrency(total)));
}

// Saved under en_US, counted under de_DE.
void TestStatistics::totalsOfPricesSavedUnderAnotherLocale()
{
    const Catalogue c =
        booksCatalogue({{"1", "", "", "", "18.11", "1234.50", "N"}, {"2", "", "", "", "0,89", "-3.20", "N"}}).build();
    // The current formats are shared by the whole program. They are put back before the first
    // QCOMPARE, because a failing comparison leaves the function and later tests would then run
    // under German formats.
    const RegionalFormats previous = RegionalFormats::current();
    RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
    const Statistics stats = ComputeStatistics(c, RegionalFormats::current());
    RegionalFormats::setCurrent(previous);
    // 18.11 + 0.89. Taking the point as a German thousands separator would have made 1811 of the
    // first price.
    QCOMPARE(stats.listTotal, 19.0);
    // 1234.50 - 3.20.
    QCOMPARE(stats.purchaseTotal, 1231.3);
    QCOMPARE(stats.listTotalText, QString::fromUtf8("19,00\u00a0€"));
    QCOMPARE(stats.purchaseTotalText, QString::fromUtf8("1.231,30\u00a0€"));
}

void TestStatistics::bookWithoutKeyIsNotUnread()
{
    const Catalogue c = booksCatalogue({{"1", "", "", "10", "", "", "N"}, {"", "", "", "7", "", "2.00", "N"}}).build();
    const Statistics stats = ComputeStatistics(c, usFormats());
    // The book with the empty key is missing from the number of unread books only: its 7 pages and
    // its price of 2.00 still count below.
    QCOMPARE(stats.unreadBooks, 1);
    QCOMPARE(stats.pagesUnread, qint64(17));
    QCOMPARE(stats.purchaseTotal, 2.0);
}

void TestStatistics::firstAuthorWithoutNameHidesTheChart()
{
    const Catalogue c = booksCatalogue({{"1", "2", "", "", "", "", "N"}}).author("1", "").author("2", "Bob").build();
    const Statistics stats = ComputeStatistics(c, usFormats());
    // The nameless author sorts first and has no count, so its text is "=" rather than "=0".
    QCOMPARE(RowTexts(stats.authorRows), QStringList({"=", "Bob=1"}));
    QVERIFY(!stats.authorRows.first().hasCount);
    QVERIFY(!stats.authorChartVisible);
}

void TestStatistics::keysCompareAsText()
{
    // "7" and "007" are equal as numbers, "x1" is no number, and 12345678901 is too large for a
    // 32-bit int. Comparing keys as numbers would merge the first two authors and could lose the
    // others.
    const Catalogue c = booksCatalogue({{"1", "7", "", "", "", "", "N"},
                                        {"2", "007", "", "", "", "", "N"},
                                        {"3", "007", "", "", "", "", "N"},
                                        {"4", "x1", "", "", "", "", "N"},
                                        {"5", "12345678901", "", "", "", "", "N"}})
                            .author("7", "Seven")
                            .author("007", "Bond")
                            .author("x1", "Ex")
                            .author("12345678901", "Long")
                            .build();
    const Statistics stats = ComputeStatistics(c, usFormats());
    QCOMPARE(RowTexts(stats.authorRows), QStringList({"Bond=2", "Ex=1", "Long=1", "Seven=1"}));
}

void TestStatistics::categoryGridWithoutBooksOrCategories_data()
{
    QTest::addColumn<bool>("withBooks");
    QTest::addColumn<bool>("withCategories");

    QTest::newRow("categories, no books") << false << true;
    QTest::newRow("books, no categories") << true << false;
}

void TestStatistics::categoryGridWithoutBooksOrCategories()
{
    QFETCH(bool, withBooks);
    QFETCH(bool, withCategories);

    // The builder stays modifiable so that the category can be added before build().
    CatalogueBuilder c = booksCatalogue(withBooks ? QList<Book>{{"1", "", "", "", "", "", "N"}} : QList<Book>{});
    if (withCategories)
        c.category("5", "Fantasy");
    const Statistics stats = ComputeStatistics(c.build(), usFormats());
    // The book of the second case has no category, yet without any category record it gets no row
    // either.
    QVERIFY(stats.categoryRows.isEmpty());
    QVERIFY(!stats.categoryChartVisible);
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
