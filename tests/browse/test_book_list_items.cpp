/*
 * Checks how rows of a catalogue become the texts of a book list: the column tables, the cell
 * texts that BookListItemBuilder makes, and the items, counts and sorting of BookListModel.
 * CatalogueBuilder puts together small catalogues in memory, and the builder or model under test
 * reads them by book row, counted from 1, while items in a model count from 0. The current
 * RegionalFormats is state shared by the whole run: it is set to the US formats before the first
 * test, and a test that changes it has to put it back. Tests with many cases take them from a slot
 * of the same name ending in _data.
 */
#include "browse/BookListItem.h"
#include "browse/BookListModel.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"

#include <QSignalSpy>
#include <QTest>

namespace Col = BookListColumn;

// Qt Test finds the tests through the private slots and runs them in the order they are declared
// here. A slot ending in _data is not a test itself; it fills the table from which the slot
// without the ending is run once per row.
class TestBookListItems : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and only read afterwards, by itemColumns and seriesBrowseCaption.
    // The other tests that need records build their own, so they can hold duplicates or lose rows
    // without disturbing these.
    Catalogue m_catalogue;

private slots:
    void initTestCase();
    void columnsTable();
    void itemColumns_data();
    void itemColumns();
    void lookupHeldTwiceShowsTheLastRecord();
    void priceText_data();
    void priceText();
    void pricesSavedUnderAnotherLocale();
    void lookupsLastRowWinsAndMissingIsEmpty();
    void seriesBrowseCaption_data();
    void seriesBrowseCaption();
    void emptyKeyGivesNoItem();
    void modelTextsCountAndRoles();
};

// Qt Test calls this slot once, before the first test.
void TestBookListItems::initTestCase()
{
    // Expected texts such as "$7.00" hold only under the US formats, whatever the machine's own
    // locale is.
    RegionalFormats::setCurrent(usFormats());
    // Books get their row numbers from the order of the book() calls, and the data tables name
    // them by these numbers. A book added in the middle would shift every later row, so new ones
    // belong at the end.
    m_catalogue =
        CatalogueBuilder()
            .author("11", "Ann Author")
            .series("21", "Saga")
            .category("31", "Fantasy")
            .location("41", "Shelf")
            .publisher("51", "Pub House")
            .binding("61", "Hardcover")
            .store("71", "Corner Shop")
            // Row 1: every column filled.
            .book("1001", {{BookCol::Title, "First Book"},
                           {BookCol::Series, "21"},
                           {BookCol::BookNumber, "2"},
                           {BookCol::Author, "11"},
                           {BookCol::Publisher, "51"},
                           {BookCol::Isbn, "0306406152"},
                           {BookCol::Year, "1999"},
                           {BookCol::Pages, "320"},
                           {BookCol::Store, "71"},
                           {BookCol::ListPrice, "12.50"},
                           {BookCol::PurchasePrice, "7"},
                           {BookCol::PurchaseDate, "3/4/2020"},
                           {BookCol::Binding, "61"},
                           {BookCol::Location, "41"},
                           {BookCol::Category, "31"},
                           {BookCol::Read, "Y"},
                           {BookCol::Rating, "4"}})
            // Rows 2 to 5: the edge values of the read, rating and price columns.
            .book(
                "1002",
                {{BookCol::Title, "Second"}, {BookCol::Read, "N"}, {BookCol::Rating, "0"}, {BookCol::ListPrice, "abc"}})
            .book("1003", {{BookCol::Title, "Third"}, {BookCol::Rating, "-1"}})
            .book("1004", {{BookCol::Read, "y"}, {BookCol::Rating, "5"}})
            // Row 5: keys that name nothing.
            .book("1005", {{BookCol::Author, "99"}, {BookCol::Series, "98"}})
            .build();
}

void TestBookListItems::columnsTable()
{
    // 19 is the 17 columns of the checklist below plus RecordKey and SortKey.
    QCOMPARE(bookListColumns().size(), size_t(19));
    QCOMPARE(bookListColumnCaption(Col::BookName), QStringLiteral("Book Name"));
    QCOMPARE(bookListColumnCaption(Col::Rating), QStringLiteral("Rating"));
    QCOMPARE(bookListColumnDefaultWidth(Col::BookName), 200);
    QCOMPARE(bookListColumnDefaultWidth(Col::AuthorName), 150);
    QCOMPARE(bookListColumnDefaultWidth(Col::Read), 40);
    // The record key is a column of the list but has no width by default, and the checklist below
    // leaves it out as well.
    QCOMPARE(bookListColumnDefaultWidth(Col::RecordKey), 0);

    const QStringList expected = {"Book Name", "Author Name",    "Series",     "Book #",  "Category", "Location",
                                  "Publisher", "Pages",          "Year",       "Binding", "ISBN",     "Store",
                                  "Date",      "Purchase Price", "List Price", "Read",    "Rating"};
    // The order counts as much as the captions, because checklistIndexOfColumn gives positions in
    // this list: "Author Name" stands second, so its index is 1.
    QCOMPARE(reportColumnChecklist(), expected);
    QCOMPARE(checklistIndexOfColumn(Col::RecordKey), -1);
    QCOMPARE(checklistIndexOfColumn(Col::AuthorName), 1);

    const QList<ReportColumnOptions> defaults = defaultReportColumns();
    // The defaults cover all 19 columns, including the two without a checklist entry, which is why
    // the next check can index them by column number.
    QCOMPARE(defaults.size(), 19);
    QCOMPARE(defaults[Col::Date], (ReportColumnOptions{QStringLiteral("Date"), true, 75}));
}

// Each case names a row of m_catalogue, a column and the text its cell must show. Row 1 covers
// every column with ordinary values; rows 2 to 5 cover the edge values.
void TestBookListItems::itemColumns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    QTest::newRow("caption is the title") << 1 << int(Col::BookName) << "First Book";
    QTest::newRow("record key") << 1 << int(Col::RecordKey) << "1001";
    // Row 1 does have a series and a book number; the sort key is empty because the builder is not
    // made for browsing a series. seriesBrowseCaption checks the other case.
    QTest::newRow("no sort key outside a series") << 1 << int(Col::SortKey) << "";
    QTest::newRow("author") << 1 << int(Col::AuthorName) << "Ann Author";
    QTest::newRow("series") << 1 << int(Col::Series) << "Saga";
    QTest::newRow("book number") << 1 << int(Col::BookNumber) << "2";
    QTest::newRow("category") << 1 << int(Col::Category) << "Fantasy";
    QTest::newRow("location") << 1 << int(Col::Location) << "Shelf";
    QTest::newRow("publisher") << 1 << int(Col::Publisher) << "Pub House";
    QTest::newRow("pages") << 1 << int(Col::Pages) << "320";
    QTest::newRow("year") << 1 << int(Col::Year) << "1999";
    QTest::newRow("binding") << 1 << int(Col::Binding) << "Hardcover";
    QTest::newRow("isbn") << 1 << int(Col::Isbn) << "0306406152";
    QTest::newRow("store") << 1 << int(Col::Store) << "Corner Shop";
    // Unlike prices, the date is not reformatted: the stored text comes out unchanged.
    QTest::newRow("date as stored") << 1 << int(Col::Date) << "3/4/2020";
    QTest::newRow("purchase price as currency") << 1 << int(Col::PurchasePrice) << "$7.00";
    QTest::newRow("list price as currency") << 1 << int(Col::ListPrice) << "$12.50";
    QTest::newRow("read Y") << 1 << int(Col::Read) << "Yes";
    QTest::newRow("rating") << 1 << int(Col::Rating) << "4";
    QTest::newRow("read N") << 2 << int(Col::Read) << "No";
    QTest::newRow("rating 0 is empty") << 2 << int(Col::Rating) << "";
    QTest::newRow("price that is no number as stored") << 2 << int(Col::ListPrice) << "abc";
    // An empty price must not turn into an amount of zero such as "$0.00".
    QTest::newRow("empty price stays empty") << 2 << int(Col::PurchasePrice) << "";
    QTest::newRow("read empty") << 3 << int(Col::Read) << "No";
    QTest::newRow("rating -1 is empty") << 3 << int(Col::Rating) << "";
    // Row 4 stores a lower-case "y". Only "Y" counts as read, so this gives "No", as do "N" and an
    // empty field.
    QTest::newRow("read compares exactly") << 4 << int(Col::Read) << "No";
    QTest::newRow("empty title") << 4 << int(Col::BookName) << "";
    // Author key 99 is in no author record, and the cell stays empty instead of showing the bare
    // key.
    QTest::newRow("unknown author") << 5 << int(Col::AuthorName) << "";
    QTest::newRow("unknown series") << 5 << int(Col::Series) << "";
    QTest::newRow("no category key") << 5 << int(Col::Category) << "";
}

// A key that two records of a lookup table hold shows the name of the later one.
void TestBookListItems::lookupHeldTwiceShowsTheLastRecord()
{
    const Catalogue catalogue = CatalogueBuilder()
                                    .author("7", "Ann Lee")
                                    .author("7", "Ann Lee-Hart")
                                    .series("5", "Harbour")
                                    .series("5", "Harbour Lights")
                                    .book("101", {{BookCol::Author, "7"}, {BookCol::Series, "5"}})
                                    .build();
    const BookListItemBuilder builder(catalogue);
    QCOMPARE(builder.columnText(1, BookListColumn::AuthorName), QStringLiteral("Ann Lee-Hart"));
    QCOMPARE(builder.columnText(1, BookListColumn::Series), QStringLiteral("Harbour Lights"));
}

void TestBookListItems::itemColumns()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const BookListItemBuilder builder(m_catalogue);
    const std::optional<BookListItem> item = builder.build(row);
    // QVERIFY leaves the function when it fails, so the item is not dereferenced below when build
    // gave none.
    QVERIFY(item);
    QCOMPARE(item->row, row);
    QCOMPARE(item->text(column), expected);
    // The text can be had from a built item or straight from the builder, and both ways have to
    // agree.
    QCOMPARE(builder.columnText(row, column), expected);
}

// A stored price is shown as an amount only when it is a plain decimal number with the
// locale's decimal separator, or with "." or "," before two decimals; any other text is
// shown as it is stored.
void TestBookListItems::priceText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    // The amount is grouped and filled up to two decimals: 1234.5 becomes $1,234.50.
    QTest::newRow("en_US number") << us << "1234.5"
                                  << "$1,234.50";
    // The comma is the US grouping sign, yet before exactly two digits it is taken as a decimal
    // separator: 12,50 is twelve and a half, not 1250.
    QTest::newRow("en_US comma, two decimals") << us << "12,50"
                                               << "$12.50";
    QTest::newRow("en_US comma, one decimal") << us << "12,5"
                                              << "12,5";
    QTest::newRow("en_US commas") << us << "1,2,3"
                                  << "1,2,3";
    // Number parsers commonly accept "nan" as a value, so it needs its own case to stay plain
    // text.
    QTest::newRow("en_US nan") << us << "nan"
                               << "nan";
    QTest::newRow("de_DE number") << de << "7,25" << QString::fromUtf8("7,25\u00a0€");
    QTest::newRow("de_DE point, two decimals") << de << "7.25" << QString::fromUtf8("7,25\u00a0€");
    // This could mean 1234 with a German grouping point or 1.234 with a decimal point, so it is
    // not turned into an amount.
    QTest::newRow("de_DE point, three decimals") << de << "1.234"
                                                 << "1.234";
    // The no-break spaces are written as escapes because they look like ordinary spaces in the
    // source but compare as different characters. French groups with the narrow one, U+202F, and
    // sets U+00A0 before the euro sign.
    QTest::newRow("fr_FR number") << fr << "1234,50" << QString::fromUtf8("1\u202f234,50\u00a0€");
    QTest::newRow("nl_NL number") << nl << "12,50" << QString::fromUtf8("€\u00a012,50");
    // Correct Dutch for 1234.50, but a grouping sign already makes the text more than a plain
    // decimal number.
    QTest::newRow("nl_NL thousands") << nl << "1.234,50"
                                     << "1.234,50";
}

void TestBookListItems::priceText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The formats are passed in, so these cases do not depend on the current ones set in
    // initTestCase.
    QCOMPARE(BookListItemBuilder::priceText(stored, RegionalFormats(locale)), shown);
}

// A catalogue saved under en_US and opened under de_DE, and the other way round: the
// cells show the amounts, and the list sorts by them.
void TestBookListItems::pricesSavedUnderAnotherLocale()
{
    const Catalogue c = CatalogueBuilder()
                            .book("1", {{BookCol::ListPrice, "18.11"}, {BookCol::PurchasePrice, "1234.50"}})
                            .book("2", {{BookCol::ListPrice, "9,50"}, {BookCol::PurchasePrice, "-3.20"}})
                            .book("3", {{BookCol::ListPrice, "12.5"}})
                            .build();
    // Reads the price cells in the order the model shows them, so the same helper can check the
    // list before and after sorting.
    const auto listPrices = [](const BookListModel &model) {
        QStringList texts;
        for (int item = 0; item < model.count(); ++item)
            texts.append(model.data(model.index(item, Col::ListPrice)).toString());
        return texts;
    };

    // The German formats are current only while the model is constructed. The cells read later
    // still come out German, which shows that a model keeps the formats it was constructed under.
    RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
    BookListModel german(c);
    // Has to come before the second model is constructed, and the tests that run later also rely
    // on the US formats.
    RegionalFormats::setCurrent(usFormats());
    german.setItems({1, 2, 3}, {});
    QCOMPARE(listPrices(german), (QStringList{QString::fromUtf8("18,11\u00a0€"), QString::fromUtf8("9,50\u00a0€"),
                                              "12.5"})); // one decimal after a point: no amount in de_DE
    QCOMPARE(german.data(german.index(0, Col::PurchasePrice)).toString(), QString::fromUtf8("1.234,50\u00a0€"));
    QCOMPARE(german.data(german.index(1, Col::PurchasePrice)).toString(), QString::fromUtf8("-3,20\u00a0€"));

    BookListModel american(c);
    BookListModel::Presentation reportView;
    reportView.thumbnailView = false;
    american.setItems({1, 2, 3}, reportView);
    QCOMPARE(listPrices(american), (QStringList{"$18.11", "$9.50", "$12.50"}));
    american.sort(Col::ListPrice, Qt::AscendingOrder);
    // Sorted as texts, "$12.50" and "$18.11" would both come before "$9.50", because "1" sorts
    // before "9". This order comes out only when the amounts are compared.
    QCOMPARE(listPrices(american), (QStringList{"$9.50", "$12.50", "$18.11"}));
}

void TestBookListItems::lookupsLastRowWinsAndMissingIsEmpty()
{
    // The publisher key in the book has a trailing space, "51 " against "51", and so finds no
    // publisher.
    const Catalogue c = CatalogueBuilder()
                            .author("11", "Old Name")
                            .author("11", "New Name")
                            .publisher("51", "Pub")
                            .book("1", {{BookCol::Author, "11"}, {BookCol::Publisher, "51 "}})
                            .build();
    const BookListItemBuilder builder(c);
    QCOMPARE(builder.columnText(1, Col::AuthorName), QStringLiteral("New Name"));
    QCOMPARE(builder.columnText(1, Col::Publisher), QString()); // keys compare exactly
}

void TestBookListItems::seriesBrowseCaption_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("sortKey");
    // When browsing a series, the book number is put before the title and also becomes the sort
    // key: number 2 and "First Book" give "2. First Book" and "2". Row 2 has no number, so its
    // title stands alone, without a stray ". ".
    QTest::newRow("numbered") << 1 << "2. First Book"
                              << "2";
    QTest::newRow("without number") << 2 << "Second"
                                    << "";
}

void TestBookListItems::seriesBrowseCaption()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, sortKey);
    // The second argument switches on the captions for browsing a series; itemColumns leaves it
    // out and gets the plain title for the same row.
    const BookListItemBuilder builder(m_catalogue, true);
    QCOMPARE(builder.columnText(row, Col::BookName), caption);
    QCOMPARE(builder.columnText(row, Col::SortKey), sortKey);
}

void TestBookListItems::emptyKeyGivesNoItem()
{
    // record() adds the second book without a key field, so row 2 exists but has no key.
    const Catalogue c = CatalogueBuilder()
                            .book("1", {{BookCol::Title, "Kept"}})
                            .record(TableId::Books, {{BookCol::Title, "No key"}})
                            .build();
    const BookListItemBuilder builder(c);
    QVERIFY(!builder.build(2));
    // A row past the end of the table gives no item either, just like the row without a key.
    QVERIFY(!builder.build(99));

    BookListModel model(c);
    model.setItems({1, 2}, {});
    // setItems leaves out the row it cannot build an item for and keeps the rest.
    QCOMPARE(model.count(), 1);
    QVERIFY(!model.AddBookListItem(2));
    // Row 1 is already in the list. Adding it again is accepted and makes a second item, so the
    // model does not filter duplicates.
    QVERIFY(model.AddBookListItem(1));
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.countText(), QStringLiteral("2 Books In View"));
}

void TestBookListItems::modelTextsCountAndRoles()
{
    // Not const, because a row is removed from it further down. One key is a number and the other
    // is not, so both kinds go through the key lookup.
    Catalogue c =
        CatalogueBuilder().book("7", {{BookCol::Title, "Alpha"}}).book("K-8", {{BookCol::Title, "Beta"}}).build();
    BookListModel model(c);
    QSignalSpy counts(&model, &BookListModel::countTextChanged);
    model.setItems({1, 2}, {});
    // Filling the list with two items announces the new count once, not once per item.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.last().first().toString(), QStringLiteral("2 Books In View"));
    QCOMPARE(model.columnCount(), 19);
    QCOMPARE(model.headerData(Col::Isbn, Qt::Horizontal).toString(), QStringLiteral("ISBN"));
    QCOMPARE(model.data(model.index(1, Col::BookName)).toString(), QStringLiteral("Beta"));
    QCOMPARE(model.data(model.index(1, 0), BookListModel::RecordKeyRole).toString(), QStringLiteral("K-8"));
    QCOMPARE(model.itemOfKey(QStringLiteral("K-8")), 1);
    QCOMPARE(model.itemOfKey(QStringLiteral("7")), 0);
    // Keys match as texts even where they are kept as numbers: "07" has the same value as "7" but
    // names no item.
    QCOMPARE(model.itemOfKey(QStringLiteral("07")), -1);
    // Keys longer than drawn numbers are kept as their texts, drawn ones as numbers.
    const Catalogue longKeys = CatalogueBuilder()
                                   .book("123456789", {{BookCol::Title, "Gamma"}})
                                   .book("9999999", {{BookCol::Title, "Delta"}})
                                   .build();
    BookListModel longModel(longKeys);
    longModel.setItems({1, 2}, {});
    QCOMPARE(longModel.recordKey(0), QStringLiteral("123456789"));
    QCOMPARE(longModel.recordKey(1), QStringLiteral("9999999"));
    QCOMPARE(longModel.itemOfKey(QStringLiteral("123456789")), 0);
    QCOMPARE(longModel.itemOfKey(QStringLiteral("9999999")), 1);
    QCOMPARE(longModel.itemOfKey(QStringLiteral("0123456789")), -1);

    // A row removed from the table before the list is rebuilt: the items follow their keys.
    c.Database_Books.RemoveRow(1);
    // Item 1 was made from row 2. With row 1 gone, key "K-8" is found in row 1, and the text is
    // still "Beta".
    QCOMPARE(model.text(1, Col::BookName), QStringLiteral("Beta"));
    QCOMPARE(model.booksRow(1), 1);
    // The book of item 0 is gone. The item stays in the list and still knows its key "7", but it
    // has no row, and its title reads as empty.
    QCOMPARE(model.booksRow(0), -1);
    QCOMPARE(model.text(0, Col::BookName), QString());
    QCOMPARE(model.text(0, Col::RecordKey), QStringLiteral("7"));

    model.ClearBookList();
    QCOMPARE(model.rowCount(), 0);
    // Clearing must send the signal too; otherwise the last text recorded would still be the one
    // for two books.
    QCOMPARE(counts.last().first().toString(), QStringLiteral("0 Books In View"));
}

// Runs the tests with a QCoreApplication, so nothing here may need widgets or a screen. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestBookListItems)
#include "test_book_list_items.moc"
