// The data sources of the four reports: which records they give, in which order, where
// they end, and what each field prints.
#include "browse/BookDetails.h"
#include "browse/BookListModel.h"
#include "reports/ReportData.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"
#include "wishlist/WishListModel.h"
#include "wishlist/WishListRows.h"

#include <QtTest>

namespace {

// Only the thumbnail view is switched off; the other settings keep their defaults. The list tests
// that set items pass this, so a changed default in the model can change what they see.
BookListModel::Presentation reportPresentation()
{
    BookListModel::Presentation presentation;
    presentation.thumbnailView = false;
    return presentation;
}

// Three books: 1 is complete, 2 is bare, 3 has odd values.
CatalogueBuilder listCatalogue()
{
    // The builder is returned rather than a finished catalogue, so that a test can add records
    // before it calls build(), as listFollowsTheListOrderAndEnds does.
    CatalogueBuilder b;
    // Each lookup table gets one record, under a key no other lookup table uses (1, 5, 20, 30 and
    // so on). A field that looked its key up in the wrong table would therefore find no name and
    // fail its row in listValues.
    b.author("1", "Frank Herbert")
        .series("5", "Dune")
        .publisher("20", "Ace")
        .store("30", "Corner Shop")
        .binding("40", "Paperback")
        .location("50", "Shelf A")
        .category("60", "Science Fiction")
        .book("1", {{BookCol::Title, "Dune Messiah"},
                    {BookCol::Author, "1"},
                    {BookCol::Series, "5"},
                    {BookCol::BookNumber, "2"},
                    {BookCol::Publisher, "20"},
                    {BookCol::Isbn, "0441172695"},
                    {BookCol::Year, "1969"},
                    {BookCol::Pages, "256"},
                    {BookCol::Store, "30"},
                    {BookCol::PurchaseDate, "3/4/2020"},
                    {BookCol::PurchasePrice, "7.5"},
                    {BookCol::ListPrice, "1234.50"},
                    {BookCol::Binding, "40"},
                    {BookCol::Location, "50"},
                    {BookCol::Category, "60"},
                    {BookCol::Read, "Y"},
                    {BookCol::Rating, "4"}})
        .book("2", {{BookCol::Title, "Bare"}})
        .book("3", {{BookCol::Title, "Odd"},
                    {BookCol::Series, "5"},
                    {BookCol::Rating, "0"},
                    {BookCol::PurchasePrice, "about 5"},
                    {BookCol::Read, "N"}});
    return b;
}

} // namespace

// Qt Test runs each private slot as a test, and pairs a slot whose name ends in _data with the one
// of the same name without it: the first fills a table, the second runs once for each row. Every
// test builds its own catalogue, so apart from the current regional formats, which one test
// changes and puts back, nothing passes from one to the next.
class TestReportData : public QObject
{
    Q_OBJECT

private slots:
    void listSeriesText_data()
    {
        // The values of a row are streamed in the order the columns are added here, and QFETCH
        // finds them by name and type. Renaming a column or changing its type means changing the
        // slot below as well.
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("series and number") << "Dune"
                                           << "2"
                                           << "(Dune #2)";
        // The space that parts name and number stays when there is no number. The "series without
        // number" row of listValues expects the same text from a whole record.
        QTest::newRow("series alone") << "Dune"
                                      << ""
                                      << "(Dune )";
        // Without a series the number is dropped and the text is empty, so no lone "(#2)" is
        // printed.
        QTest::newRow("number alone") << ""
                                      << "2"
                                      << "";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void listSeriesText()
    {
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QCOMPARE(ListSeriesText(series, number), text);
    }

    // The number comes in already worded, "Book 2" and not "2". It stands in brackets after a
    // series, and without brackets when it is alone.
    void seriesCompact_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << "Dune"
                              << "Book 2"
                              << "Dune (Book 2)";
        QTest::newRow("series alone") << "Dune"
                                      << ""
                                      << "Dune";
        QTest::newRow("number alone") << ""
                                      << "Book 2"
                                      << "Book 2";
        // With both parts empty the result is one space, not an empty string. wishRecords meets
        // the same space in the "Series Compact" field of a wish without a series.
        QTest::newRow("neither") << ""
                                 << ""
                                 << " ";
    }
    void seriesCompact()
    {
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(QString, text);
        QCOMPARE(WishSeriesCompact(series, number), text);
    }

    void listValues_data()
    {
        // The record is a position in the list counted from 0, not a book key: record 0 is the
        // complete book, 1 the bare one and 2 the one with odd values.
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("title") << 0 << "Book Title"
                               << "Dune Messiah";
        QTest::newRow("field names ignore case") << 0 << "book AUTHOR"
                                                 << "Frank Herbert";
        QTest::newRow("series") << 0 << "Series Name"
                                << "(Dune #2)";
        QTest::newRow("series number") << 0 << "Series Number"
                                       << "2";
        QTest::newRow("publisher") << 0 << "Publisher"
                                   << "Ace";
        QTest::newRow("binding") << 0 << "Binding"
                                 << "Paperback";
        QTest::newRow("pages") << 0 << "Pages"
                               << "256";
        QTest::newRow("isbn") << 0 << "ISBN"
                              << "0441172695";
        QTest::newRow("year") << 0 << "Year"
                              << "1969";
        // The cell holds "Y" and the report prints the word. The "unread" row further down has no
        // cell value at all and still prints "No", not a dash.
        QTest::newRow("read") << 0 << "Read"
                              << "Yes";
        QTest::newRow("store") << 0 << "Store"
                               << "Corner Shop";
        QTest::newRow("date") << 0 << "Date"
                              << "3/4/2020";
        QTest::newRow("location") << 0 << "Location"
                                  << "Shelf A";
        // Prices are stored as plain numbers and formatted when printed: "7.5" gains its second
        // decimal and the currency sign, and "1234.50" in the next row gains the thousands
        // separator.
        QTest::newRow("purchase price") << 0 << "Purchase Price"
                                        << "$7.50";
        QTest::newRow("list price") << 0 << "List Price"
                                    << "$1,234.50";
        QTest::newRow("category") << 0 << "Category"
                                  << "Science Fiction";
        QTest::newRow("rating") << 0 << "Rating"
                                << "4";
        QTest::newRow("no publisher") << 1 << "Publisher"
                                      << "-";
        QTest::newRow("no author") << 1 << "Book Author"
                                   << "-";
        QTest::newRow("no series: nothing, no dash") << 1 << "Series Name"
                                                     << "";
        // The bare book's missing number prints a dash although its missing series name prints
        // nothing. The book report differs here: bookValues expects both to be empty.
        QTest::newRow("no number") << 1 << "Series Number"
                                   << "-";
        QTest::newRow("no price") << 1 << "Purchase Price"
                                  << "-";
        QTest::newRow("unread") << 1 << "Read"
                                << "No";
        QTest::newRow("no rating") << 1 << "Rating"
                                   << "-";
        QTest::newRow("series without number") << 2 << "Series Name"
                                               << "(Dune )";
        // The stored "0" counts as no rating and prints the same dash as an empty cell.
        QTest::newRow("rating 0") << 2 << "Rating"
                                  << "-";
        QTest::newRow("price that is no number, as stored") << 2 << "Purchase Price"
                                                            << "about 5";
    }
    void listValues()
    {
        QFETCH(int, record);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The catalogue, the model and the data source are made afresh for each row of the table,
        // so the rows do not depend on each other or on their order.
        const Catalogue c = listCatalogue().build();
        BookListModel list(c);
        list.setItems({1, 2, 3}, reportPresentation());
        const RegionalFormats formats = usFormats();
        const Data_List data(c, list, formats);
        QCOMPARE(data.value(record, field), value);
    }

    // The catalogue was saved under en_US and is printed under de_DE: an amount with two
    // decimals prints as one; "7.5" is no amount where the decimals follow a comma.
    void pricesSavedUnderAnotherLocale()
    {
        const Catalogue c = listCatalogue().build();
        BookListModel list(c);
        list.setItems({1}, reportPresentation());
        // The current formats are shared by the whole program, so the old ones are kept here and
        // put back below.
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        const Data_List data(c, list, RegionalFormats::current());
        // The printed texts are held in variables and compared only after the old formats are
        // back. A failing QCOMPARE leaves the function at once, and would otherwise leave the
        // German formats set for the tests that follow.
        const QString listPrice = data.value(0, "List Price");
        const QString purchasePrice = data.value(0, "Purchase Price");
        // The book report gets its price by another path, through ComputeBookDetails, so it is
        // checked apart from the list.
        const Data_Book book(ComputeBookDetails(c, 1, RegionalFormats::current(), "Reading"));
        const QString bookListPrice = book.value(0, "List Price");
        RegionalFormats::setCurrent(previous);
        // The stored "1234.50" prints with a point for thousands, a comma for decimals, and a
        // no-break space (U+00A0) before the euro sign. A plain space in the expected text would
        // not match. Only the notation changes; the amount is not converted.
        QCOMPARE(listPrice, QString::fromUtf8("1.234,50\u00a0€"));
        QCOMPARE(purchasePrice, QStringLiteral("7.5"));
        QCOMPARE(bookListPrice, QString::fromUtf8("1.234,50\u00a0€"));
    }

    void listFollowsTheListOrderAndEnds()
    {
        CatalogueBuilder b = listCatalogue();
        // A second record with key 1: the first one is the book of the item.
        b.book("1", {{BookCol::Title, "Copy"}}).book("4", {{BookCol::Title, "Minus"}, {BookCol::Rating, "-1"}});
        const Catalogue c = b.build();
        BookListModel list(c);
        // The order differs from that of the catalogue on purpose. No book has the key 5: the
        // fifth one added is "Minus", under key 4.
        list.setItems({3, 1, 5}, reportPresentation());
        const RegionalFormats formats = usFormats();
        const Data_List data(c, list, formats);
        QCOMPARE(data.count(), 3);
        // checkEof is asked about a position: with three records, 2 is the last one and 3 is the
        // first past the end.
        QVERIFY(!data.checkEof(2));
        QVERIFY(data.checkEof(3));
        QCOMPARE(data.value(0, "Book Title"), QString("Odd"));
        QCOMPARE(data.value(1, "Book Title"), QString("Dune Messiah"));
        // A rating below zero prints as none, like the 0 in listValues.
        QCOMPARE(data.value(2, "Rating"), QString("-"));
    }

    // A key that two records of a lookup table hold prints the name of the later one, as the
    // list and the details panel show it; the book report's tags keep an unknown one's place.
    void lookupHeldTwicePrintsTheLastRecord()
    {
        // Author 7 and tag 4 are each entered twice with different names, so the expected texts
        // show which record was used. This is the reverse of book records, where the first one
        // with a key counts.
        const Catalogue c =
            CatalogueBuilder()
                .author("7", "Ann Lee")
                .author("7", "Ann Lee-Hart")
                .tag("3", "Fantasy")
                .tag("4", "Signed Copy")
                .tag("4", "Signed")
                .book("1", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}, {BookCol::Tags, "3,99,4,"}})
                .build();
        BookListModel list(c);
        list.setItems({1}, reportPresentation());
        QCOMPARE(Data_List(c, list, usFormats()).value(0, "Book Author"), QStringLiteral("Ann Lee-Hart"));
        const Data_Book book(ComputeBookDetails(c, 1, usFormats(), "Reading"));
        QCOMPARE(book.value(0, "Book Author"), QStringLiteral("Ann Lee-Hart"));
        // The cell "3,99,4," gives three places: "Fantasy", an empty one for the unknown 99, and
        // "Signed". The comma at the end adds no fourth.
        QCOMPARE(book.value(0, "Tags"), QStringLiteral("Fantasy; ; Signed"));
    }

    void emptyListEndsAtOnce()
    {
        const Catalogue c = listCatalogue().build();
        // setItems is not called, so the model holds no items even though the catalogue has three
        // books. The source follows the list, not the catalogue.
        const BookListModel list(c);
        const Data_List data(c, list, usFormats());
        QVERIFY(data.checkEof(0));
    }

    void bookValues_data()
    {
        // Each row names a field and two expected texts: "full" for the Emma record and "bare" for
        // a book with nothing but a title.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("bare");
        QTest::newRow("title") << "Book Title"
                               << "Emma"
                               << "Bare";
        QTest::newRow("author") << "Book Author"
                                << "Jane Austen"
                                << "-";
        // The book report prints the series name as it is, without the brackets and number the
        // list report puts round it, and leaves it empty when there is none.
        QTest::newRow("series stays empty") << "Series Name"
                                            << "Novels"
                                            << "";
        QTest::newRow("number stays empty") << "Series Number"
                                            << "Book #2"
                                            << "";
        // The test's catalogue has no publisher records, so there is no name to print for Emma
        // either.
        QTest::newRow("publisher") << "Publisher"
                                   << "-"
                                   << "-";
        QTest::newRow("isbn") << "ISBN"
                              << "0140439587"
                              << "-";
        QTest::newRow("read") << "Read"
                              << "Yes"
                              << "No";
        QTest::newRow("rating") << "Rating"
                                << "4"
                                << "-";
        // The field name is in small letters here to show that the book report, like the list,
        // ignores case.
        QTest::newRow("purchase price") << "purchase price"
                                        << "$7.50"
                                        << "-";
        QTest::newRow("list price") << "List Price"
                                    << "$9.99"
                                    << "-";
        QTest::newRow("date") << "Date"
                              << "05/03/2008"
                              << "-";
        QTest::newRow("location") << "Location"
                                  << "Attic"
                                  << "-";
        QTest::newRow("tags") << "Tags"
                              << "Classic; Romance"
                              << "-";
        // The RTF markup is gone from the printed text: the bold group leaves only its word, the
        // first \par becomes a line break, and the one at the end adds nothing.
        QTest::newRow("description as plain text") << "Description"
                                                   << "First line\nSecond"
                                                   << "-";
        // Emma prints "Yes" for Read and the bare book "No". The book that is not read gets "Not
        // Applicable" for both reading dates instead of the usual dash.
        QTest::newRow("started reading") << "Started Reading"
                                         << "Unknown"
                                         << "Not Applicable";
        QTest::newRow("finished reading") << "Finished Reading"
                                          << "Unknown"
                                          << "Not Applicable";
    }
    void bookValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, full);
        QFETCH(QString, bare);
        // Emma comes as a whole row of cells, of which only the tags and the description are
        // replaced. The author, series, location and tag records added below carry the keys those
        // cells refer to; a changed key would lose its name in the report.
        QStringList emma = EmmaBookCells();
        emma[BookCol::Tags] = "345,346,";
        emma[BookCol::Description] = R"({\rtf1\ansi First {\b line}\par Second\par})";
        CatalogueBuilder b;
        b.author("1", "Jane Austen")
            .series("5", "Novels")
            .location("7", "Attic")
            .tag("345", "Classic")
            .tag("346", "Romance")
            .row(TableId::Books, emma)
            .book("2", {{BookCol::Title, "Bare"}});
        const Catalogue c = b.build();
        const RegionalFormats formats = usFormats();
        // Emma is added before the bare book, so 1 is Emma and 2 the bare book in the calls here.
        QCOMPARE(Data_Book(ComputeBookDetails(c, 1, formats, "Reading")).value(0, field), full);
        QCOMPARE(Data_Book(ComputeBookDetails(c, 2, formats, "Reading")).value(0, field), bare);
    }

    void bookHasOneRecord()
    {
        // Details that were never filled in still count as one record, whose missing title prints
        // a dash, so the book report does not come out empty.
        const Data_Book data{BookDetails()};
        QVERIFY(!data.checkEof(0));
        QVERIFY(data.checkEof(1));
        QCOMPARE(data.value(0, "Book Title"), QString("-"));
    }

    // Ann has two books, Bob none (still an author record), Cy one with every column empty.
    void wishRecords()
    {
        CatalogueBuilder b;
        b.author("1", "Ann").author("2", "Bob").author("3", "Cy");
        b.wish("11", {{WishCol::Author, "1"},
                      {WishCol::Title, "First"},
                      {WishCol::EntryStatus, "3"},
                      {WishCol::Series, "Saga"},
                      {WishCol::BookNumber, "4"},
                      {WishCol::OrderedFrom, "Shop"},
                      {WishCol::OrderedDate, "1/2/2024"},
                      {WishCol::Isbn, "123"}})
            .wish("12", {{WishCol::Author, "1"}, {WishCol::Title, "Second"}, {WishCol::EntryStatus, "1"}})
            .wish("13", {{WishCol::Author, "3"}, {WishCol::EntryStatus, "2"}});
        const Catalogue c = b.build();
        WishListOptions options;
        // Bob has no wishes, and his group has to stay for the three author records counted below.
        options.hideEmptyGroups = false;
        WishListModel view(c);
        // The date is fixed, so the rows do not depend on the day the test runs.
        view.setRows(BuildWishListRows(c, WishListView::AllBooks, options, QDate(2024, 5, 1)));

        const Data_WishAuthor authors(view);
        QCOMPARE(authors.count(), 3);
        QVERIFY(authors.checkEof(3));
        // Author names and wish titles are printed with a space in front; the other wish fields
        // checked below are not.
        QCOMPARE(authors.value(0, "Author Name"), QString(" Ann"));
        QCOMPARE(authors.value(1, "author name"), QString(" Bob"));

        // The wishes are those of one author record at a time, and a new source starts on the
        // first, Ann. It is not const because setAuthorRecord moves it to another author.
        Data_Wish wishes(authors);
        QCOMPARE(wishes.count(), 2);
        QVERIFY(!wishes.checkEof(1));
        QVERIFY(wishes.checkEof(2));
        QCOMPARE(wishes.value(0, "Title"), QString(" First"));
        QCOMPARE(wishes.value(0, "Series"), QString("Saga"));
        // The stored "4" is worded as "Book 4", and "Series Compact" puts that wording in the
        // brackets.
        QCOMPARE(wishes.value(0, "Book Number"), QString("Book 4"));
        QCOMPARE(wishes.value(0, "Store"), QString("Shop"));
        QCOMPARE(wishes.value(0, "Ordered Date"), QString("Ordered 1/2/2024"));
        QCOMPARE(wishes.value(0, "Shipped Date"), QString("-"));
        QCOMPARE(wishes.value(0, "ISBN"), QString("123"));
        QCOMPARE(wishes.value(0, "Series Compact"), QString("Saga (Book 4)"));
        QCOMPARE(wishes.value(1, "Title"), QString(" Second"));
        QCOMPARE(wishes.value(1, "Category"), QString("-"));
        QCOMPARE(wishes.value(1, "Series Compact"), QString(" "));

        // Bob's record has no wishes, so the end is reached at position 0.
        wishes.setAuthorRecord(1);
        QVERIFY(wishes.checkEof(0));
        wishes.setAuthorRecord(2);
        // A wish with no title still counts as a record. Its title prints as the leading space
        // alone, while its empty date prints a dash.
        QCOMPARE(wishes.count(), 1);
        QCOMPARE(wishes.value(0, "Title"), QString(" "));
        QCOMPARE(wishes.value(0, "Release Date"), QString("-"));
        // The author records are 0 to 2, so 3 is past the last one. The source then has no
        // records, and reading it stops at once.
        wishes.setAuthorRecord(3);
        QVERIFY(wishes.checkEof(0));
    }
};

// This main starts a QCoreApplication without a GUI, so the models and data sources tested here
// have to work without widgets or pixmaps. The moc file is included below because the class with
// Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReportData)
#include "test_report_data.moc"
