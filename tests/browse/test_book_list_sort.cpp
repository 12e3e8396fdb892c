/*
 * Checks the order of the book list, from the comparison of two cells up to the list that the
 * controller shows. The view and the column choose a compare style, the style decides how cell
 * texts are read, and a stable sort turns the results into an order of item numbers. The faster
 * sorts that work on UTF-8 bytes or on ranks are held against the plain sort of decoded strings,
 * which serves as the reference. The last tests drive the controller through fills, header clicks
 * and table changes, and read the record keys back from its model. US formats are set before any
 * test, because shown prices and their comparison depend on them.
 */
#include "browse/BookListController.h"
#include "browse/BookListSort.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"

#include <QSignalSpy>
#include <QTest>

namespace Col = BookListColumn;

// Has no data members: the tests build their own catalogues, so changing a table in one of them
// cannot disturb another.
class TestBookListSort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegionalFormats::setCurrent(usFormats()); }
    void columnStyles_data();
    void columnStyles();
    void compareCells_data();
    void compareCells();
    void decimalSeparatorOfTheLocale();
    void headerClickRule();
    void sortedOrderKeepsEqualItemsInListOrder();
    void utf8TextsSortAsDecoded_data();
    void utf8TextsSortAsDecoded();
    void reportColumnsSort_data();
    void reportColumnsSort();
    void seriesInThumbnailViewByNumber();
    void orderFollowsChanges_data();
    void orderFollowsChanges();
    void sortKeepsSelectionAndCounts();
};

void TestBookListSort::columnStyles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("series");
    QTest::addColumn<CompareStyle>("style");

    // In the thumbnail view a number column is compared as text, so there "10" would come before
    // "9". The report view compares the same column by value.
    QTest::newRow("thumbnails: number column as text") << int(Col::Year) << true << false << CompareStyle::Text;
    // The numeric style for captions needs both the thumbnail view and a series. In the report
    // view the series flag makes no difference to the caption, as the row for that case shows.
    QTest::newRow("thumbnails, series: caption as number")
        << int(Col::BookName) << true << true << CompareStyle::Number;
    QTest::newRow("thumbnails, series: sort key as number")
        << int(Col::SortKey) << true << true << CompareStyle::Number;
    QTest::newRow("report, series: caption as text") << int(Col::BookName) << false << true << CompareStyle::Text;
    QTest::newRow("report: book #") << int(Col::BookNumber) << false << false << CompareStyle::Number;
    QTest::newRow("report: pages") << int(Col::Pages) << false << false << CompareStyle::Number;
    QTest::newRow("report: year") << int(Col::Year) << false << false << CompareStyle::Number;
    QTest::newRow("report: date") << int(Col::Date) << false << false << CompareStyle::Date;
    QTest::newRow("report: purchase price") << int(Col::PurchasePrice) << false << false << CompareStyle::Price;
    QTest::newRow("report: list price") << int(Col::ListPrice) << false << false << CompareStyle::Price;
    QTest::newRow("report: isbn") << int(Col::Isbn) << false << false << CompareStyle::Text;
    QTest::newRow("report: rating") << int(Col::Rating) << false << false << CompareStyle::Text;
}

void TestBookListSort::columnStyles()
{
    QFETCH(int, column);
    QFETCH(bool, thumbnails);
    QFETCH(bool, series);
    QFETCH(CompareStyle, style);
    QCOMPARE(columnCompareStyle(column, thumbnails, series), style);
}

void TestBookListSort::compareCells_data()
{
    QTest::addColumn<CompareStyle>("style");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    // Only the sign of the result counts: -1 means that the first text comes earlier, 0 that the
    // two tie, 1 that it comes later.
    QTest::newRow("text ignores ASCII case") << CompareStyle::Text << "apple"
                                             << "APPLE" << 0;
    // Letters are folded before their codes are compared: Z (0x5A) is above A (0x41), so "Zeta"
    // comes after "alpha". Compared raw, Z would be below the lower-case a (0x61) and the result
    // would turn round.
    QTest::newRow("text by code") << CompareStyle::Text << "Zeta"
                                  << "alpha" << 1;
    // Shows the direction of the folding. The underscore is 0x5F, above Z (0x5A) but below z
    // (0x7A), so folding to lower case would give the opposite result.
    QTest::newRow("text: underscore after letters upper-cased") << CompareStyle::Text << "a_"
                                                                << "aZ" << 1;
    // Folding stops at ASCII. The small é is U+00E9 and the capital É is U+00C9, so they differ
    // and the small one comes later.
    QTest::newRow("text: other letters keep their case")
        << CompareStyle::Text << QString::fromUtf8("é") << QString::fromUtf8("É") << 1;
    QTest::newRow("number 2 before 10") << CompareStyle::Number << "2"
                                        << "10" << -1;
    // An empty cell counts as the number 0 and so lies above -1. It is not treated like a text
    // that cannot be read as a number.
    QTest::newRow("empty number is 0") << CompareStyle::Number << ""
                                       << "-1" << 1;
    QTest::newRow("decimals") << CompareStyle::Number << "2.5"
                              << "2.25" << 1;
    // A text that is no number ties with any number. Such a tie is not transitive, since "x"
    // equals both 2 and 5, so a sort cannot rely on this comparison alone; sortedOrder sets these
    // cells apart.
    QTest::newRow("no number equals anything") << CompareStyle::Number << "x"
                                               << "5" << 0;
    QTest::newRow("date by date") << CompareStyle::Date << "12/1/2019"
                                  << "2/1/2020" << -1;
    // A text that is no date counts as earlier than any real date, so unlike an unreadable number
    // it has a fixed place in the order.
    QTest::newRow("no date is earliest") << CompareStyle::Date << "soon"
                                         << "1/1/1900" << -1;
    // As text "$9.00" would come after "$10.00". The currency sign is taken off and the amounts 9
    // and 10 are compared.
    QTest::newRow("dollar price") << CompareStyle::Price << "$9.00"
                                  << "$10.00" << -1;
    // A shown price of 1000 or more contains the group separator and so cannot be read back as a
    // number. It ties with other prices here and goes to the end of a sorted list.
    QTest::newRow("thousands separator is no number") << CompareStyle::Price << "$1,000.00"
                                                      << "$2.00" << 0;
    QTest::newRow("other currency is no number") << CompareStyle::Price << QString::fromUtf8("€3.00") << "$2.00" << 0;
    // The minus sign stands before the currency sign, so removing the sign of the currency only at
    // the start of the text would not be enough.
    QTest::newRow("negative dollar price") << CompareStyle::Price << "-$3.00"
                                           << "$1.00" << -1;
}

void TestBookListSort::compareCells()
{
    QFETCH(CompareStyle, style);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // The leading colons are needed because the test method of the same name hides the free
    // function inside this class.
    const int result = ::compareCells(style, a, b, usFormats());
    // Reduces the result to -1, 0 or 1, so the comparison may return any positive or negative
    // number.
    QCOMPARE((result > 0) - (result < 0), expected);
}

void TestBookListSort::decimalSeparatorOfTheLocale()
{
    const RegionalFormats german(QLocale(QLocale::German, QLocale::Germany));
    // The separator is passed in and is the only one accepted. With the German comma "2,5" is 2.5
    // and "2.5" is no number; with a point it is the other way round. A failed read gives an empty
    // optional, not 0.
    QCOMPARE(readSortNumber(QStringLiteral("2,5"), german.decimalSeparator()), std::optional<double>(2.5));
    QCOMPARE(readSortNumber(QStringLiteral("2.5"), german.decimalSeparator()), std::optional<double>());
    QCOMPARE(readSortNumber(QStringLiteral("2,5"), u'.'), std::optional<double>());
}

void TestBookListSort::headerClickRule()
{
    // A click on the sorted column turns the direction round; a click on another column takes over
    // the direction in use. So year descending becomes pages descending, and not ascending as a
    // fresh start would be.
    SortState state{Col::Year, true};
    state = sortAfterHeaderClick(state, Col::Year);
    QCOMPARE(state, (SortState{Col::Year, false}));
    state = sortAfterHeaderClick(state, Col::Pages);
    QCOMPARE(state, (SortState{Col::Pages, false}));
    state = sortAfterHeaderClick(state, Col::Pages);
    QCOMPARE(state, (SortState{Col::Pages, true}));
}

void TestBookListSort::sortedOrderKeepsEqualItemsInListOrder()
{
    const QStringList texts = {"b", "x", "A", "B", "10", "a", "2"};
    auto textOf = [&](int i) { return texts[i]; };
    using Order = std::vector<int>;
    // As text "10" comes before "2". The pairs A and a (items 2 and 5) and b and B (items 0 and 3)
    // are equal without case, so they keep their list order.
    QCOMPARE(sortedOrder(7, textOf, CompareStyle::Text, true), (Order{4, 6, 2, 5, 0, 3, 1}));
    // Descending is not the ascending order read backwards: the groups change places, but inside a
    // group of equal texts item 2 still precedes 5 and item 0 still precedes 3.
    QCOMPARE(sortedOrder(7, textOf, CompareStyle::Text, false), (Order{1, 0, 3, 2, 5, 6, 4}));
    // Cells that are no number follow the numbers, in list order, in both directions.
    QCOMPARE(sortedOrder(7, textOf, CompareStyle::Number, true), (Order{6, 4, 0, 1, 2, 3, 5}));
    // Only the two numbers change places, 10 now before 2. Items 0, 1, 2, 3 and 5 stay behind
    // them, which a plain reversal would break.
    QCOMPARE(sortedOrder(7, textOf, CompareStyle::Number, false), (Order{4, 6, 0, 1, 2, 3, 5}));
}

void TestBookListSort::utf8TextsSortAsDecoded_data()
{
    QTest::addColumn<QList<QByteArray>>("texts");
    // With 45 equal bytes at the start, the compared beginnings tie and the sort has to go on to
    // the full texts. A text of 39 bytes plus one more letter fills such a beginning exactly.
    const QByteArray shared(45, 'k'); // longer than the compared beginnings
    const QByteArray fill(39, 'q');   // one short of them
    QTest::newRow("ASCII case") << QList<QByteArray>{"b", "B", "a", "A", "ab", "Ab", "", "a", "[", "_"};
    QTest::newRow("long shared beginnings")
        << QList<QByteArray>{shared + "b", shared + "A", shared, shared + "a", shared + "B", shared + "a", shared};
    // The é after 39 bytes takes two bytes, so its code is split at the end of the compared
    // beginning. The order must still be that of the decoded letter.
    QTest::newRow("around the compared length")
        << QList<QByteArray>{fill,       fill + "a", fill + "A", fill + "ab",       fill + "aB",
                             fill + "b", fill + "a", fill,       fill + "\xc3\xa9", fill + "a\xc3\xa9x"};
    // The lengths are given because a string literal would otherwise end at its first nul. A text
    // with a nul at its end is longer than the same text without it, so a beginning padded with
    // zeros must not make the two equal.
    QTest::newRow("nul codes") << QList<QByteArray>{
        QByteArray("a\0", 2), "a", QByteArray("a\0b", 3), QByteArray("a\0", 2), shared + QByteArray("\0", 1), shared};
    // The bytes next to the letters are no letters: only a to z fold.
    QTest::newRow("beside the letters") << QList<QByteArray>{"`", "@", "[", "{", "a", "A", "z", "Z", "\x7f", "~", "b`",
                                                             "B@", "y{", "Y[", "`z`", "@Z@",
                                                             // Lead bytes of three-byte codes hold a letter's low bits.
                                                             "\xd0\x96", "\xe2\x82\xac", "\xe3\x82\xa2", "\xc3\xa9"};
    // Decoded, é and É stay different letters, and both lie above z. The same text appears twice,
    // so stability is tested beyond ASCII as well.
    QTest::newRow("accents") << QList<QByteArray>{"\xc3\xa9t\xc3\xa9", "Et\xc3\xa9", "\xc3\x89T\xc3\x89", "z",
                                                  "\xc5\x8csaka",      "osaka",      "\xc3\xa9t\xc3\xa9"};
    // Outside the Basic Multilingual Plane UTF-16 orders otherwise than the code points.
    QTest::newRow("outside the plane") << QList<QByteArray>{"\xf0\x9f\x98\x80",
                                                            "\xee\x80\x80",
                                                            "\xef\xbf\xbd",
                                                            "a",
                                                            shared + "\xf0\x9f\x98\x80",
                                                            shared + "\xee\x80\x80",
                                                            fill + "\xf0\x9f\x98\x80x",
                                                            fill + "\xee\x80\x80"};
    // Bytes that are not valid UTF-8 decode to the replacement character U+FFFD, so "\xff" and a
    // real U+FFFD are equal texts. A byte order mark at the start is dropped in decoding, which
    // makes that entry equal to "a". Its literal is split in two because the hex escape would
    // otherwise take in the letter a.
    QTest::newRow("malformed") << QList<QByteArray>{"\xff",
                                                    "a\x80",
                                                    "\xc3",
                                                    "\xef\xbb\xbf"
                                                    "a",
                                                    "a",
                                                    "\xef\xbf\xbd",
                                                    "\xed\xa0\x80",
                                                    "\xe0\x80\x80",
                                                    shared + "\xff",
                                                    shared + "\xef\xbf\xbd"};
    // Long enough to be sorted in two halves and merged: equal texts and texts equal but
    // for case lie in both halves.
    const QList<QByteArray> stems = {"", "a", "B", shared, fill, "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", "\xff"};
    QList<QByteArray> many;
    // The pattern repeats after 8 * 613 = 4904 items, so each text occurs 28 or 29 times, spread
    // over the whole list. The largest product, 139999 * 7919, is about 1.1 billion and still fits
    // an int.
    for (int i = 0; i < 140000; ++i)
        many.append(stems[i % stems.size()] + QByteArray::number((i * 7919) % 613));
    QTest::newRow("long list") << many;
    // Few texts, so that the two halves meet inside a run of equal texts and inside a run
    // of longer texts that share their compared beginning.
    QList<QByteArray> few;
    // Since 7 and 5 have no common factor, each of the five texts occurs 28000 times. Without case
    // they form three groups: 56000 texts ending in A or a, then 28000 ending in b, then 56000 of
    // x and X.
    const QList<QByteArray> fewStems = {shared + "b", "x", shared + "A", shared + "a", "X"};
    for (int i = 0; i < 140000; ++i)
        few.append(fewStems[(i * 7) % fewStems.size()]);
    QTest::newRow("long list of few texts") << few;
}

void TestBookListSort::utf8TextsSortAsDecoded()
{
    QFETCH(QList<QByteArray>, texts);
    const int count = int(texts.size());
    for (const bool ascending : {true, false}) {
        // The reference order comes from decoded strings, so UTF-16 codes decide. U+1F600 begins
        // with the surrogate 0xD83D and comes before U+E000, although its first UTF-8 byte, 0xF0,
        // is greater than 0xEE. A plain comparison of bytes would fail here.
        const std::vector<int> decoded = sortedOrder(
            count, [&](int i) { return QString::fromUtf8(texts[i]); }, CompareStyle::Text, ascending);
        QCOMPARE(sortedUtf8TextOrder(
                     count, [&](int i) { return QByteArrayView(texts[i]); }, ascending),
                 decoded);
        // Allowing the texts to be read on any thread may change how the work is divided but not
        // the result, the order of equal texts included.
        QCOMPARE(sortedUtf8TextOrder(
                     count, [&](int i) { return QByteArrayView(texts[i]); }, ascending, TextReading::AnyThread),
                 decoded);
        QCOMPARE(sortedTextOrder(
                     count, [&](int i) { return QString::fromUtf8(texts[i]); }, ascending),
                 decoded);
        // Ranks are worked out once, without a direction, and can then be sorted either way. Equal
        // texts must get the same rank: with different ones the descending order would turn them
        // round.
        const std::vector<quint32> ranks = utf8TextRanks(count, [&](int i) { return QByteArrayView(texts[i]); });
        QCOMPARE(sortedRankOrder(ranks, ascending), decoded);
        // Neighbours in the order share a place exactly when their texts are equal.
        for (int i = 1; i < count; ++i) {
            const int earlier = decoded[size_t(i - 1)];
            const int later = decoded[size_t(i)];
            // Checked both ways: different ranks for equal texts would break the stable order, and
            // one rank for different texts would lose their order.
            const bool equal = ::compareCells(CompareStyle::Text, QString::fromUtf8(texts[earlier]),
                                              QString::fromUtf8(texts[later])) == 0;
            QVERIFY2((ranks[size_t(earlier)] == ranks[size_t(later)]) == equal, qPrintable(QString::number(i)));
        }

        // Keys given with items between that are dropped after: the second half moves down.
        constexpr int kDropped = 5;
        const int half = count / 2;
        // With ten texts there are 15 places: 0 to 4 hold the first half, 5 to 9 the items to be
        // dropped and 10 to 14 the second half.
        Utf8SortKeys keys(count + kDropped);
        for (int i = 0; i < count; ++i)
            keys.set(i < half ? i : i + kDropped, texts[i]);
        for (int i = half; i < half + kDropped; ++i)
            keys.set(i, "dropped");
        // Moves the keys of the second half over the dropped ones, in the example five keys from
        // place 10 to place 5. This has to come before the sort, because the text function below
        // knows the items only by their numbers without the gap.
        keys.moveDown(half + kDropped, half, count - half);
        QCOMPARE(keys.order(
                     count, [&](int i) { return QByteArrayView(texts[i]); }, ascending),
                 decoded);
    }
}

void TestBookListSort::reportColumnsSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("keys");

    // Books 1 to 5, see reportColumnsSort.
    QTest::newRow("title") << int(Col::BookName) << true << QStringList{"3", "1", "5", "2", "4"};
    // By value the pages are 0 for the empty cell of book 4, then 4, 30, 31 and 100. As text "100"
    // would come before "30".
    QTest::newRow("pages numerically") << int(Col::Pages) << true << QStringList{"4", "2", "1", "5", "3"};
    // The empty cell counts as 0, a number, so book 4 moves from the first place to the last when
    // the direction changes.
    QTest::newRow("pages descending") << int(Col::Pages) << false << QStringList{"3", "5", "1", "2", "4"};
    QTest::newRow("year, equal years in list order") << int(Col::Year) << true << QStringList{"2", "4", "1", "3", "5"};
    // Book 5 has the text "not known" as its date and so comes first, before 12/31/2019. As text
    // that date would also follow 1/15/2020.
    QTest::newRow("date") << int(Col::Date) << true << QStringList{"5", "2", "3", "1", "4"};
    // The cells are compared as shown. The empty price of book 5 counts as 0 and comes first, then
    // 1, 5 and 7.5; the 1000 of book 4 is shown with a group separator.
    QTest::newRow("list price, no number last") << int(Col::ListPrice) << true << QStringList{"5", "3", "1", "2", "4"};
    // "$1,000.00" is no number: last in both directions.
    QTest::newRow("list price descending") << int(Col::ListPrice) << false << QStringList{"2", "1", "3", "5", "4"};
    // Author key 99 of book 3 names nobody, so its cell is empty and comes first. Books 2 and 4
    // share Amy and books 1 and 5 share zed; both pairs keep their list order.
    QTest::newRow("author name, unknown first") << int(Col::AuthorName) << true << QStringList{"3", "2", "4", "1", "5"};
}

void TestBookListSort::reportColumnsSort()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, keys);

    Catalogue c = CatalogueBuilder()
                      .author("11", "zed")
                      .author("12", "Amy")
                      .book("1", {{BookCol::Title, "beta"},
                                  {BookCol::Pages, "30"},
                                  {BookCol::Year, "2001"},
                                  {BookCol::PurchaseDate, "3/1/2020"},
                                  {BookCol::ListPrice, "5"},
                                  {BookCol::Author, "11"}})
                      .book("2", {{BookCol::Title, "Gamma"},
                                  {BookCol::Pages, "4"},
                                  {BookCol::Year, "1999"},
                                  {BookCol::PurchaseDate, "12/31/2019"},
                                  {BookCol::ListPrice, "7.5"},
                                  {BookCol::Author, "12"}})
                      .book("3", {{BookCol::Title, "Alpha"},
                                  {BookCol::Pages, "100"},
                                  {BookCol::Year, "2001"},
                                  {BookCol::PurchaseDate, "1/15/2020"},
                                  {BookCol::ListPrice, "1"},
                                  {BookCol::Author, "99"}})
                      .book("4", {{BookCol::Title, "zulu"},
                                  {BookCol::Pages, ""},
                                  {BookCol::Year, "1999"},
                                  {BookCol::PurchaseDate, "6/1/2021"},
                                  {BookCol::ListPrice, "1000"},
                                  {BookCol::Author, "12"}})
                      .book("5", {{BookCol::Title, "Delta"},
                                  {BookCol::Pages, "31"},
                                  {BookCol::Year, "2002"},
                                  {BookCol::PurchaseDate, "not known"},
                                  {BookCol::ListPrice, ""},
                                  {BookCol::Author, "11"}})
                      .build();

    BookListController controller(c);
    // The report view is needed for the numeric, date and price styles; in the thumbnail view the
    // year, for one, would be compared as text.
    controller.setViewStyle(BookViewStyle::Report);
    controller.setSortState({column, ascending});
    // The fill comes after the view style and the sort state are set, so the list must come out
    // sorted at once, without a header click.
    controller.viewAllBooks();
    QStringList listed;
    for (int item = 0; item < controller.count(); ++item)
        listed.append(controller.model()->recordKey(item));
    QCOMPARE(listed, keys);
}

void TestBookListSort::orderFollowsChanges_data()
{
    QTest::addColumn<bool>("removeFirstBook");
    QTest::addColumn<bool>("fillAgain");
    QTest::addColumn<QStringList>("keys");
    // Book 3 has become "a", which without case comes before B and C. Both ways of refreshing must
    // see the edit, so an order kept from the first fill may not be used again.
    QTest::newRow("title edited, list filled again") << false << true << QStringList{"3", "1", "2"};
    QTest::newRow("title edited, list sorted again") << false << false << QStringList{"3", "1", "2"};
    // The item of the book that went has no title, and the others are found by their keys.
    QTest::newRow("book removed, list sorted again") << true << false << QStringList{"1", "3", "2"};
    // A new fill takes its items from the table, so the removed book is gone. Sorting again keeps
    // its item, which then sorts by an empty title.
    QTest::newRow("book removed, list filled again") << true << true << QStringList{"3", "2"};
}

void TestBookListSort::orderFollowsChanges()
{
    QFETCH(bool, removeFirstBook);
    QFETCH(bool, fillAgain);
    QFETCH(QStringList, keys);
    Catalogue c = CatalogueBuilder()
                      .book("1", {{BookCol::Title, "B"}})
                      .book("2", {{BookCol::Title, "C"}})
                      .book("3", {{BookCol::Title, "D"}})
                      .build();
    BookListController controller(c);
    controller.setViewStyle(BookViewStyle::Report);
    controller.viewAllBooks();
    // Makes sure that the list is filled and sorted by the old titles before the table changes;
    // otherwise a stale order could not show up.
    QCOMPARE(controller.model()->recordKey(0), QStringLiteral("1"));

    // The edit comes before the removal because rows are named by number: once row 1 is gone, book
    // 3 is in row 2.
    c.Database_Books.SetCell(BookCol::Title, 3, QStringLiteral("a"));
    if (removeFirstBook)
        c.Database_Books.RemoveRow(1);
    if (fillAgain) {
        controller.viewAllBooks();
    } else {
        controller.sortByHeader(Col::BookName); // descending
        controller.sortByHeader(Col::BookName); // ascending again
    }
    QStringList listed;
    for (int item = 0; item < controller.count(); ++item)
        listed.append(controller.model()->recordKey(item));
    QCOMPARE(listed, keys);
}

void TestBookListSort::seriesInThumbnailViewByNumber()
{
    Catalogue c = CatalogueBuilder()
                      .book("1", {{BookCol::Title, "Ten"}, {BookCol::BookNumber, "10"}})
                      .book("2", {{BookCol::Title, "Two"}, {BookCol::BookNumber, "2"}})
                      .book("3", {{BookCol::Title, "Extra"}})
                      .build();
    BookListController controller(c);
    // The list gets its rows from a function passed with the request, here table rows 1 to 3 in
    // table order. The view style is left at its initial value, since sorting by number in a
    // series belongs to the thumbnail view.
    controller.fill({ListKind::BrowseSelection, QStringLiteral("Saga"),
                     [] {
                         return std::vector<int>{1, 2, 3};
                     },
                     true, 0});
    // The fill itself switches the sort to the sort key, without a header click.
    QCOMPARE(controller.sortState(), (SortState{Col::SortKey, true}));
    const BookListModel *model = controller.model();
    // The book without a number has an empty sort key, which counts as 0 and comes first. Then 2
    // precedes 10, where a comparison as text would put "10. Ten" before "2. Two".
    QCOMPARE(model->text(0, Col::BookName), QStringLiteral("Extra"));
    QCOMPARE(model->text(1, Col::BookName), QStringLiteral("2. Two"));
    QCOMPARE(model->text(2, Col::BookName), QStringLiteral("10. Ten"));
}

void TestBookListSort::sortKeepsSelectionAndCounts()
{
    Catalogue c = CatalogueBuilder()
                      .book("1", {{BookCol::Title, "B"}})
                      .book("2", {{BookCol::Title, "A"}})
                      .book("3", {{BookCol::Title, "C"}})
                      .build();
    BookListController controller(c);
    controller.setViewStyle(BookViewStyle::Report);
    controller.viewAllBooks();
    BookListModel *model = controller.model();
    // The titles B, A, C give the order 2, 1, 3, so key 3 starts at row 2. A persistent index
    // follows its item only if the model updates it when sorting; a plain index would stay at its
    // row and point to another book.
    const QPersistentModelIndex selected(model->index(model->itemOfKey(QStringLiteral("3")), 0));
    // Created after the fill, so the signals counted at the end come from the two sorts alone.
    QSignalSpy counts(&controller, &BookListController::countTextChanged);

    // Twice on the sort column's header: back to the first order.
    controller.sortByHeader(Col::BookName);
    QCOMPARE(model->recordKey(0), QStringLiteral("3"));
    // Descending order puts C first, and the persistent index has moved with it from row 2 to row
    // 0.
    QCOMPARE(selected.row(), 0);
    controller.sortByHeader(Col::BookName);
    QCOMPARE(model->recordKey(0), QStringLiteral("2"));
    QCOMPARE(selected.row(), 2);
    // Each sort reports the count once, although the number of books has not changed.
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts.last().first().toString(), QStringLiteral("3 Books In View"));
}

// These tests use models and a controller but no widgets, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestBookListSort)
#include "test_book_list_sort.moc"
