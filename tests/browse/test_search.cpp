/*
 * Runs SearchBooks over small catalogues built in memory and compares the rows it returns with
 * lists worked out by hand. Tests with a data slot run once for each row that slot adds. The
 * criteria carry the field, the text and the switches, while the formats carry the locale in which
 * prices are read and shown. Results are row numbers counted from 1 in table order, so a
 * comparison checks the order as well as the hits. The later tests use repeated keys, keys that
 * are no plain numbers and a large table, where a book must still be listed once.
 */
#include "browse/Search.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"

#include <QTest>

namespace {

// The locale is fixed so that "$1,234.50" and the decimal point mean the same on a machine with
// other regional settings.
const RegionalFormats kUsFormats(QLocale(QLocale::English, QLocale::UnitedStates));

// Five books (keys 101 to 105). Author 99 of book 104 is in no lookup row; tag 712
// must not be taken for tag 71.
Catalogue searchCatalogue()
{
    // Key, title, series, number, author, publisher, ISBN, year, pages, store, list price,
    // purchase price, purchase date, binding, location, category, read, description,
    // large, small and web image, tags, rating.
    return CatalogueBuilder()
        .author("1", "Jane Austen")
        .author("2", "JANE Doe")
        .author("3", "Charles Dickens")
        .series("10", "Discworld")
        .series("11", "Foundation")
        .publisher("20", "Penguin")
        .store("30", "Corner Books")
        .binding("40", "Paperback")
        .binding("41", "Hardcover")
        .location("50", "Shelf")
        .location("51", "Reading")
        .category("60", "Fiction")
        .category("61", "History")
        .tag("70", "Classic")
        .tag("71", "Favourite")
        .tag("712", "Signed")
        .row(TableId::Books, {"101",
                              "Pride and Prejudice",
                              "",
                              "",
                              "1",
                              "20",
                              "9780141439518",
                              "1813",
                              "",
                              "30",
                              "1234.50",
                              "9.99",
                              "25/12/2008",
                              "40",
                              "50",
                              "60",
                              "Y",
                              R"({\rtf1\ansi {\b Elizabeth} Bennet\par})",
                              "",
                              "",
                              "",
                              "70,71,",
                              "5"})
        .row(TableId::Books, {"102", "The Colour of Magic",
                              "10",  "1",
                              "2",   "",
                              "",    "1983",
                              "",    "",
                              "",    "",
                              "",    "41",
                              "51",  "",
                              "N",   "A wizard",
                              "",    "",
                              "",    "712,",
                              "0"})
        .row(TableId::Books,
             {"103", "Bleak House", "",   "",  "3", "20", "0141439726", "", "", "30", "15.00", "", "01/02/2010",
              "",    "50",          "61", "N", "",  "",   "",           "", "", ""})
        .row(TableId::Books, {"104", "FOUNDATION and Empire",
                              "11",  "2",
                              "99",  "",
                              "",    "1952",
                              "",    "",
                              "",    "1234.50",
                              "",    "",
                              "",    "60",
                              "N",   "",
                              "",    "",
                              "",    "71,",
                              "-1"})
        .row(TableId::Books,
             {"105", "ÉMILE", "", "", "3", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""})
        .build();
}

// GetCell takes the column first and then the row; column 0 holds the book's key. The order of the
// rows is kept, so a test that compares keys also notices a wrong order.
QStringList keysOfRows(const Catalogue &catalogue, const std::vector<int> &rows)
{
    QStringList keys;
    for (const int row : rows)
        keys.append(catalogue.Database_Books.GetCell(0, row));
    return keys;
}

} // namespace

// The private slots are the tests. Each one builds its own catalogue where it needs one, so no
// test depends on what another left behind or on the order in which they run.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void fieldEntries()
    {
        // Called without an argument, the function includes "Tags", which the comparison below
        // expects as the last of 17 entries.
        const QStringList entries = SearchFieldEntries();
        QCOMPARE(entries, QStringList({"All Fields", "Title", "Author", "Series", "Publisher", "ISBN", "Year",
                                       "Binding", "Purchase Store", "Purchase Date", "Purchase Price", "List Price",
                                       "Category", "Location", "Rating", "Book Number", "Tags"}));
        // Leaving out tags must drop just the last entry: mid(0, 16) keeps the entries before
        // "Tags" in the same order. An entry added after "Tags" would break this line, not only
        // the list above.
        QCOMPARE(SearchFieldEntries(false), entries.mid(0, 16));
        for (const QString &entry : entries) {
            // Three entries do not offer a search for blanks; for the other fields an empty cell
            // is something to look for. The rows of searchBooks_data show the effect: there the
            // blanks switch is ignored for "Title" and "All Fields".
            const bool blanks = entry != "All Fields" && entry != "Title" && entry != "Author";
            QCOMPARE(SearchFieldFindsBlanks(entry), blanks);
        }
    }

    void searchBooks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("blanks");
        QTest::addColumn<bool>("descriptions");
        // The expected keys stand in table order, because the test compares lists and not sets.
        QTest::addColumn<QStringList>("keys");

        // Streams the values in the order of the columns declared above, which a data row
        // requires. fromUtf8 decodes the accented letter in "émile".
        const auto row = [](const char *name, const char *field, const char *text, bool whole, bool blanks,
                            bool descriptions, const QStringList &keys) {
            QTest::newRow(name) << QString(field) << QString::fromUtf8(text) << whole << blanks << descriptions << keys;
        };
        row("title part", "Title", "PREJUDICE", false, false, false, {"101"});
        // The switch for whole matches compares the entire title, still without regard to case;
        // the next row shows that "prejudice" alone is then not enough.
        row("title whole", "Title", "pride and prejudice", true, false, false, {"101"});
        row("title part not whole", "Title", "prejudice", true, false, false, {});
        row("title other case", "Title", "foundation and empire", true, false, false, {"104"});
        // The stored title is "ÉMILE", so ignoring case has to work beyond the ASCII letters.
        row("title accented", "Title", "émile", true, false, false, {"105"});
        // Empty text finds nothing here. Plain containment would match every title, since each
        // text contains the empty one.
        row("title empty text", "Title", "", false, false, false, {});
        // The blanks switch is on, but "Title" does not find blanks, so the text is searched as
        // usual.
        row("title no blanks", "Title", "bleak", false, true, false, {"103"});
        // The book's cell holds an author key, and the text is matched against the name behind it:
        // "jane" fits authors 1 and 2, which leads to books 101 and 102.
        row("author part", "Author", "jane", false, false, false, {"101", "102"});
        row("author whole", "Author", "jane doe", true, false, false, {"102"});
        row("author part not whole", "Author", "austen", true, false, false, {});
        row("series", "Series", "DISC", false, false, false, {"102"});
        // Books 102 and 104 carry the series keys 10 and 11; the other three have an empty cell
        // and are the result, although the search text is empty.
        row("series blanks", "Series", "", false, true, false, {"101", "103", "105"});
        row("publisher", "Publisher", "PENGUIN", true, false, false, {"101", "103"});
        row("publisher blanks", "Publisher", "", false, true, false, {"102", "104", "105"});
        // The digits may stand anywhere: 9780141439518 holds "0141" after its first three digits,
        // and 0141439726 begins with it.
        row("isbn", "ISBN", "0141", false, false, false, {"101", "103"});
        row("isbn blanks", "ISBN", "", false, true, false, {"102", "104", "105"});
        row("year", "Year", "19", false, false, false, {"102", "104"});
        row("year blanks", "Year", "", false, true, false, {"103", "105"});
        row("binding", "Binding", "back", false, false, false, {"101"});
        row("binding blanks", "Binding", "", false, true, false, {"103", "104", "105"});
        row("store", "Purchase Store", "corner", false, false, false, {"101", "103"});
        row("store blanks", "Purchase Store", "", false, true, false, {"102", "104", "105"});
        row("date", "Purchase Date", "2008", false, false, false, {"101"});
        row("date blanks", "Purchase Date", "", false, true, false, {"102", "104", "105"});
        // The cell holds 1234.50 without sign or comma, yet the typed "$1,234.50" has to match as
        // a whole. Book 101 has this amount as its list price and must stay out of the result.
        row("purchase price typed", "Purchase Price", "$1,234.50", true, false, false, {"104"});
        row("purchase price", "Purchase Price", "9.99", false, false, false, {"101"});
        row("purchase price blanks", "Purchase Price", "", false, true, false, {"102", "103", "105"});
        row("list price typed", "List Price", "$1,234.50", true, false, false, {"101"});
        row("list price part", "List Price", "15", false, false, false, {"103"});
        row("list price blanks", "List Price", "", false, true, false, {"102", "104", "105"});
        row("category", "Category", "fiction", true, false, false, {"101", "104"});
        row("category blanks", "Category", "", false, true, false, {"102", "105"});
        row("location", "Location", "READING", false, false, false, {"102"});
        row("location blanks", "Location", "", false, true, false, {"104", "105"});
        row("rating five", "Rating", "5", true, false, false, {"101"});
        // Only an empty rating is blank. Book 102 with "0" and book 104 with "-1" are therefore
        // not listed.
        row("rating blanks", "Rating", "", false, true, false, {"103", "105"});
        row("book number", "Book Number", "2", true, false, false, {"104"});
        row("book number blanks", "Book Number", "", false, true, false, {"101", "103", "105"});
        // The tags cell is a list of keys with commas, such as "70,71,". Tag 71 has to be compared
        // with whole entries: a search for "71" inside the cell would also bring book 102, whose
        // cell is "712,".
        row("tags whole", "Tags", "favourite", true, false, false, {"101", "104"});
        row("tags part", "Tags", "CLASS", false, false, false, {"101"});
        row("tags blanks", "Tags", "", false, true, false, {"103", "105"});
        // Book 104 matches twice, through its title and through the name of series 11, and still
        // appears once.
        row("all fields once", "All Fields", "foundation", false, false, false, {"104"});
        // Different columns contribute to one result: book 101 matches by its list price and book
        // 104 by its purchase price.
        row("all fields union", "All Fields", "$1,234.50", false, false, false, {"101", "104"});
        row("all fields tags", "All Fields", "signed", false, false, false, {"102"});
        // "Bennet" stands only in the description of book 101. This row and the next differ in the
        // descriptions switch alone, so they show that it decides whether that cell is read.
        row("all fields no descriptions", "All Fields", "bennet", false, false, false, {});
        row("all fields descriptions", "All Fields", "bennet", false, false, true, {"101"});
        // The description is searched as stored, markup included, so the control word "rtf1" is a
        // hit.
        row("description markup", "All Fields", "rtf1", false, false, true, {"101"});
        // Whole matching is on, but "A WIZ" is just the start of "A wizard": for descriptions that
        // switch does not count.
        row("description by containment", "All Fields", "A WIZ", true, false, true, {"102"});
        // "All Fields" finds no blanks either, so the switch is ignored and "penguin" is searched
        // as text.
        row("all fields no blanks", "All Fields", "penguin", false, true, false, {"101", "103"});
        // The descriptions switch has no effect on a single field; "wizard" occurs in the
        // description of book 102 and in no title.
        row("descriptions only with all fields", "Title", "wizard", false, false, true, {});
        // "Pages" is no entry of SearchFieldEntries, and the search answers with an empty list.
        row("unknown field", "Pages", "1", false, false, false, {});
    }

    void searchBooks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(bool, blanks);
        QFETCH(bool, descriptions);
        QFETCH(QStringList, keys);

        const Catalogue catalogue = searchCatalogue();
        // Aggregate initialisation goes by position. The three switches are all bool, so swapping
        // two of them would still compile.
        const SearchCriteria criteria{field, text, whole, blanks, descriptions};
        QCOMPARE(keysOfRows(catalogue, SearchBooks(catalogue, criteria, kUsFormats)), keys);
    }

    // The details panel searches a price as it shows it, in the locale's currency format;
    // typed with ordinary blanks it is found too.
    void priceSearchedAsShown_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // The first text is the locale, the second the cell as stored, the third what a user might
        // type, here with a blank that the stored cell does not have.
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "1234.50"
                               << "$ 1,234.50";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "1234,50"
                               << "1.234,50 €";
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "1234,50"
                               << "1 234,50 €";
        QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "1234,50"
                               << "€ 1.234,50";
    }

    void priceSearchedAsShown()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        const RegionalFormats formats(locale);
        // Book 1 has another price and must not be found. The expected {2} below is a row number,
        // which here equals the key.
        const Catalogue c = CatalogueBuilder()
                                .book("1", {{BookCol::PurchasePrice, "1.50"}})
                                .book("2", {{BookCol::PurchasePrice, stored}})
                                .build();
        // Reads the stored cell and formats it again, which gives the text for this locale without
        // spelling out its currency sign or special blanks.
        const QString shown = formats.formatCurrency(formats.parsePrice(stored));
        for (const QString &text : {shown, typed}) {
            // Both kinds of match have to work, since the typed text covers the whole amount. The
            // message of QVERIFY2 names the text that failed, as the loops share one data row.
            for (const bool whole : {true, false}) {
                const SearchCriteria criteria{QStringLiteral("Purchase Price"), text, whole};
                QVERIFY2(SearchBooks(c, criteria, formats) == std::vector<int>{2}, qPrintable(text));
            }
        }
    }

    // A damaged table may hold one key in two rows: the book is listed once, from the
    // first row that matches.
    void duplicateKeysListedOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blanks");
        QTest::addColumn<QList<int>>("rows");
        // All four titles contain "dune". Rows 1 and 2 share key 7, rows 3 and 4 share key 8, so
        // the first row of each pair remains.
        QTest::newRow("both rows match") << "Title"
                                         << "dune" << false << QList<int>{1, 3};
        // Only rows 2 and 4 contain "copy". A key may count as listed only once one of its rows
        // has matched; dropping repeated keys before the match would lose both books.
        QTest::newRow("only the second row matches") << "Title"
                                                     << "copy" << false << QList<int>{2, 4};
        QTest::newRow("all fields") << "All Fields"
                                    << "frank" << false << QList<int>{1, 3};
        // No row has a series, so all four match and the same two rows remain as in a text search.
        QTest::newRow("find blanks") << "Series"
                                     << "" << true << QList<int>{1, 3};
    }

    void duplicateKeysListedOnce()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, blanks);
        QFETCH(QList<int>, rows);
        const Catalogue c = CatalogueBuilder()
                                .author("1", "Frank Herbert")
                                .book("7", {{BookCol::Title, "Dune"}, {BookCol::Author, "1"}})
                                .book("7", {{BookCol::Title, "Dune, a copy"}, {BookCol::Author, "1"}})
                                .book("8", {{BookCol::Title, "Dune Messiah"}, {BookCol::Author, "1"}})
                                .book("8", {{BookCol::Title, "Dune Messiah, a copy"}, {BookCol::Author, "1"}})
                                .build();
        const SearchCriteria criteria{field, text, false, blanks};
        const std::vector<int> found = SearchBooks(c, criteria, kUsFormats);
        // The vector is copied into a QList, the type of the expected column.
        QCOMPARE(QList<int>(found.begin(), found.end()), rows);
    }

    // Keys that are no drawn numbers are told apart as texts: "07" is not "7".
    void keysThatAreNoNumbersListedOnce()
    {
        // The rows hold the keys 07, 7, 07, x, x, 12345678, 12345678. Rows 3, 5 and 7 repeat an
        // earlier text and drop out, which leaves 1, 2, 4 and 6. Compared as numbers, row 2 would
        // be lost as well.
        const Catalogue c = CatalogueBuilder()
                                .book("07", {{BookCol::Title, "Dune"}})
                                .book("7", {{BookCol::Title, "Dune"}})
                                .book("07", {{BookCol::Title, "Dune"}})
                                .book("x", {{BookCol::Title, "Dune"}})
                                .book("x", {{BookCol::Title, "Dune"}})
                                .book("12345678", {{BookCol::Title, "Dune"}})
                                .book("12345678", {{BookCol::Title, "Dune"}})
                                .build();
        const std::vector<int> found = SearchBooks(c, SearchCriteria{"Title", "dune", false, false}, kUsFormats);
        QCOMPARE(QList<int>(found.begin(), found.end()), (QList<int>{1, 2, 4, 6}));
    }

    // Lookup keys that are no drawn numbers are matched as lowered texts; a number written
    // otherwise is another key.
    void lookupKeysThatAreNoNumbersMatchAsTexts()
    {
        // Book 1 reaches author "Ab" because case is ignored. Book 2 has a trailing blank, book 3
        // writes 7 as "07" and book 7 has one zero more than any author key, so these three find
        // no author. Books 4, 5 and 6 match their keys exactly.
        const Catalogue c = CatalogueBuilder()
                                .author("Ab", "Ann Brown")
                                .author("7", "Ann Seven")
                                .author("9999999", "Ann Last")
                                .author("10000000", "Ann Long")
                                .book("1", {{BookCol::Author, "aB"}})
                                .book("2", {{BookCol::Author, "Ab "}})
                                .book("3", {{BookCol::Author, "07"}})
                                .book("4", {{BookCol::Author, "7"}})
                                .book("5", {{BookCol::Author, "9999999"}})
                                .book("6", {{BookCol::Author, "10000000"}})
                                .book("7", {{BookCol::Author, "100000000"}})
                                .book("8", {{BookCol::Tags, "x,ab"}})
                                .tag("AB", "Annotated")
                                .build();
        QCOMPARE(keysOfRows(c, SearchBooks(c, SearchCriteria{"Author", "ann", false, false}, kUsFormats)),
                 (QStringList{"1", "4", "5", "6"}));
        // In the cell "x,ab" the entry "x" names no tag and must not stop the search; "ab" then
        // finds the tag stored under "AB".
        QCOMPARE(keysOfRows(c, SearchBooks(c, SearchCriteria{"Tags", "ann", false, false}, kUsFormats)),
                 QStringList{"8"});
    }

    // A table big enough to be searched in pieces lists its books in table order, each key
    // once, whichever piece holds the first row of a key.
    void bigTablesListInTableOrder()
    {
        CatalogueBuilder builder;
        builder.author("1", "Frank Herbert");
        constexpr int kBooks = 150000;
        // Has to be a multiple of 3. Rows i and i + 75000 share a key, and only then are both
        // "Dune" or both "Emma"; otherwise a key could match first in the second half, and the
        // expected list would be wrong.
        constexpr int kKeys = 75000; // the second half repeats the keys of the first
        QList<int> expected;
        for (int i = 0; i < kBooks; ++i) {
            const bool dune = i % 3 == 0;
            builder.book(QString::number(i % kKeys + 1),
                         {{BookCol::Title, dune ? QStringLiteral("Dune %1").arg(i) : QStringLiteral("Emma")}});
            // Only the first half counts, because its rows come first for each key. Rows start at
            // 1, so i = 0 and i = 3 give rows 1 and 4.
            if (dune && i < kKeys)
                expected.append(i + 1);
        }
        // Checks the expected list itself: one in three of 75000 keys makes 25000 rows.
        QCOMPARE(expected.size(), kKeys / 3);
        const Catalogue c = builder.build();
        // Both the search of one field and the search of all fields have to keep the order and
        // drop the repeated keys.
        for (const QString &field : {QStringLiteral("Title"), QStringLiteral("All Fields")}) {
            const std::vector<int> found = SearchBooks(c, SearchCriteria{field, "dune", false, false}, kUsFormats);
            QCOMPARE(QList<int>(found.begin(), found.end()), expected);
        }
    }

    void resultsTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("text") << "Austen"
                              << "Search Results for Austen";
        // The ampersand stays single and as typed.
        QTest::newRow("ampersand") << "Tom & Jerry"
                                   << "Search Results for Tom & Jerry";
        // An empty text, as in a search for blanks, gets a placeholder so that the title does not
        // end in nothing.
        QTest::newRow("blank") << ""
                               << "Search Results for <Blank>";
    }

    void resultsTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(SearchResultsTitle(text), title);
    }
};

// The search needs no window, so the test runs on a QCoreApplication. The .moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
