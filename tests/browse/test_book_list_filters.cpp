/*
 * Checks which catalogue rows each book list filter picks, and how the list controller fills,
 * sorts, clears and rebuilds the list on top of those filters. Catalogues are built in memory,
 * with the five-book fixture shared by several tests and small ones built where a test needs other
 * cells. The filter functions are called directly first, then the same rules are exercised through
 * the controller's commands, with signal spies recording what it emits. Dates depend on a fixed
 * current time and on US formats, which are installed before the first test runs.
 */
#include "browse/BookListController.h"
#include "browse/BookListFilters.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The afternoon time matters: 14 days back is 5/6/2024 15:30, so a record dated 5/6, taken as
// midnight, falls before the limit. The constant has static storage, so the clock lambda can use
// it without a capture.
const QDateTime kNow(QDate(2024, 5, 20), QTime(15, 30));

// Books 1 to 5 in rows 1 to 5; locations "Reading" (42), "Shelf" (43) and "reading" (44),
// which only a comparison without regard to case would take for the first.
CatalogueBuilder readingCatalogue()
{
    // Location cells hold a location's key, while the filters are asked by its name. Keys and row
    // numbers coincide here, so an expected list of rows can also be read as book keys.
    return CatalogueBuilder()
        .location("42", "Reading")
        .location("43", "Shelf")
        .location("44", "reading")
        .book("1", {{BookCol::Read, "N"}, {BookCol::Location, "42"}})
        .book("2", {{BookCol::Read, "Y"}, {BookCol::Location, "43"}})
        .book("3", {{BookCol::Read, ""}, {BookCol::Location, "44"}})
        .book("4", {{BookCol::Read, "Y"}, {BookCol::Location, "42"}})
        .book("5", {{BookCol::Read, "n"}});
}

// A history record of book bookKey on the date.
CatalogueBuilder &addHistory(CatalogueBuilder &c, const char *bookKey, const char *date,
                             const char *type = "Mark as Read", const char *newValue = "Yes")
{
    // The record goes into the builder passed in, so callers may drop the returned reference. The
    // defaults describe a finished book; a test overrides them to get a record that must not
    // count.
    return c.history("900", bookKey,
                     {{HistoryCol::Date, date}, {HistoryCol::Type, type}, {HistoryCol::NewValue, newValue}});
}

} // namespace

// Qt Test runs the private slots as test functions. The slot ending in _data supplies the rows for
// the function of the same name, which runs once per row.
class TestBookListFilters : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots. The controller is handed no formats in these tests, unlike the
    // direct filter calls, which pass usFormats() themselves.
    void initTestCase() { RegionalFormats::setCurrent(usFormats()); }
    void readingStateFilters();
    void recentDateRule_data();
    void recentDateRule();
    void recentlyRead();
    void fillingCommands();
    void thumbnailFillSortsByCaption();
    void rebuildRule();
    void rebuildHandlers();
    void totals();
};

void TestBookListFilters::readingStateFilters()
{
    const Catalogue c = readingCatalogue().build();
    using Rows = std::vector<int>;
    QCOMPARE(BookListFilters::allBooks(c), (Rows{1, 2, 3, 4, 5}));
    // Exact comparisons: "n" and an empty cell are neither unread nor read.
    QCOMPARE(BookListFilters::allUnread(c), (Rows{1}));
    QCOMPARE(BookListFilters::allRead(c), (Rows{2, 4}));
    // The name leads to key 42, held by books 1 and 4. Book 3 has key 44 and must stay out.
    QCOMPARE(BookListFilters::currentlyReading(c, QStringLiteral("Reading")), (Rows{1, 4}));
    QCOMPARE(BookListFilters::currentlyReading(c, QStringLiteral("Shelf")), (Rows{2}));
    // A name that no location carries gives an empty list, not an error.
    QCOMPARE(BookListFilters::currentlyReading(c, QStringLiteral("Garage")), Rows{});
}

void TestBookListFilters::recentDateRule_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("recent");

    QTest::newRow("today") << kNow << "5/20/2024" << true;
    QTest::newRow("the day after the limit") << kNow << "5/7/2024" << true;
    QTest::newRow("exactly 14 days back") << kNow << "5/6/2024" << false;
    QTest::newRow("earlier") << kNow << "4/1/2024" << false;
    // Now and the date are both midnight, exactly 14 days apart, so the date equals the limit.
    // Equal is not recent; it must be later.
    QTest::newRow("limit at midnight is strict") << QDateTime(QDate(2024, 5, 20), QTime(0, 0)) << "5/6/2024" << false;
    QTest::newRow("one millisecond after midnight")
        << QDateTime(QDate(2024, 5, 20), QTime(0, 0, 0, 1)) << "5/7/2024" << true;
    // Text that cannot be read as a date counts as not recent, as does an empty cell.
    QTest::newRow("no date") << kNow << "yesterday" << false;
    QTest::newRow("empty") << kNow << "" << false;
}

void TestBookListFilters::recentDateRule()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(bool, recent);
    QCOMPARE(BookListFilters::isRecentHistoryDate(date, now, 14, usFormats()), recent);
}

void TestBookListFilters::recentlyRead()
{
    CatalogueBuilder builder = readingCatalogue();
    addHistory(builder, "4", "5/10/2024");
    addHistory(builder, "2", "5/6/2024");                // the limit day: not recent
    addHistory(builder, "77", "5/19/2024");              // the book has been deleted
    addHistory(builder, "2", "5/19/2024", "Edit Field"); // not a finish
    addHistory(builder, "3", "5/19/2024", "Mark as Read", "No");
    addHistory(builder, "1", "5/18/2024");
    addHistory(builder, "4", "5/20/2024"); // finished twice: listed once
    const Catalogue c = builder.build();
    // The order is that of each book's first qualifying record, not row order: book 4 comes before
    // book 1, and its second record adds nothing.
    QCOMPARE(BookListFilters::recentlyRead(c, kNow, 14, usFormats()), (std::vector<int>{4, 1}));
    // One more day moves the limit to 5/5 15:30, so the 5/6 record now qualifies and book 2 takes
    // its place between the other two.
    QCOMPARE(BookListFilters::recentlyRead(c, kNow, 15, usFormats()), (std::vector<int>{4, 2, 1}));
}

void TestBookListFilters::fillingCommands()
{
    CatalogueBuilder builder = readingCatalogue();
    addHistory(builder, "5", "5/19/2024");
    const Catalogue c = builder.build();
    BookListController controller(c);
    controller.setViewStyle(BookViewStyle::Report);
    // With the clock fixed, the 5/19/2024 record stays recent whatever day the test is run.
    controller.setClock([] { return kNow; });
    QSignalSpy working(&controller, &BookListController::workingChanged);
    QSignalSpy filled(&controller, &BookListController::listFilled);

    struct Case
    {
        void (BookListController::*command)();
        ListKind kind;
        const char *title;
        int count;
    };
    const Case cases[] = {
        {&BookListController::viewAllBooks, ListKind::AllBooks, "All Books", 5},
        {&BookListController::viewCurrentlyReading, ListKind::CurrentlyReading, "Currently Reading Books", 2},
        {&BookListController::viewAllUnread, ListKind::AllUnread, "All Unread Books", 1},
        {&BookListController::viewAllRead, ListKind::AllRead, "All Read Books", 2},
        {&BookListController::viewRecentlyRead, ListKind::RecentlyRead, "Recently Read Books", 1},
    };
    for (const Case &test : cases) {
        (controller.*test.command)();
        QCOMPARE(controller.listKind(), test.kind);
        QCOMPARE(controller.title(), QString::fromLatin1(test.title));
        QCOMPARE(controller.count(), test.count);
        // The second argument of listFilled carries the title, which must match the one the
        // controller reports.
        QCOMPARE(filled.last().at(1).toString(), QString::fromLatin1(test.title));
    }
    // Busy on and off around every filling.
    QCOMPARE(working.size(), 10);
    // Five commands with two signals each make the ten; the first must switch busy on and the last
    // must leave it off.
    QCOMPARE(working.first().first().toBool(), true);
    QCOMPARE(working.last().first().toBool(), false);

    controller.setReadingLocation(QStringLiteral("Shelf"));
    controller.viewCurrentlyReading();
    // Model rows count from 0, catalogue rows from 1. Book 2 is the one book at "Shelf", so it
    // lands in model row 0.
    QCOMPARE(controller.model()->recordKey(0), QStringLiteral("2"));
}

void TestBookListFilters::thumbnailFillSortsByCaption()
{
    const Catalogue c = CatalogueBuilder()
                            .book("1", {{BookCol::Title, "beta"}, {BookCol::Year, "1990"}})
                            .book("2", {{BookCol::Title, "Alpha"}, {BookCol::Year, "2000"}})
                            .build();
    BookListController controller(c);
    controller.setViewStyle(BookViewStyle::Report);
    // False means descending, so 2000 comes before 1990 and book 2 leads.
    controller.setSortState({BookListColumn::Year, false});
    controller.viewAllBooks();
    // Report view keeps the sort the user chose.
    QCOMPARE(controller.sortState(), (SortState{BookListColumn::Year, false}));
    QCOMPARE(controller.model()->recordKey(0), QStringLiteral("2"));

    controller.setViewStyle(BookViewStyle::Thumbnails);
    controller.RebuildCurrentList();
    // Filling in thumbnail view replaces the user's sort with ascending book name. Book 2 leads
    // under both sorts, so the sort state is what shows the change.
    QCOMPARE(controller.sortState(), (SortState{BookListColumn::BookName, true}));
    QCOMPARE(controller.model()->recordKey(0), QStringLiteral("2"));
    QCOMPARE(controller.model()->text(1, BookListColumn::BookName), QStringLiteral("beta"));
}

void TestBookListFilters::rebuildRule()
{
    // Not const, because a cell is edited later while the controller is using this catalogue; the
    // edit must show up in the next rebuild.
    Catalogue c = readingCatalogue().build();
    BookListController controller(c);
    QSignalSpy rebuilt(&controller, &BookListController::currentListRebuilt);

    // An empty list stays empty: a book added while nothing is listed is not listed.
    controller.RebuildCurrentList();
    QCOMPARE(controller.count(), 0);
    // The signal is emitted even though there was nothing to refill.
    QCOMPARE(rebuilt.size(), 1);

    controller.viewAllUnread();
    QCOMPARE(controller.count(), 1);
    // Row 5 held "n", which the exact comparison skips. With "N" the rebuild runs the unread
    // filter again and finds books 1 and 5.
    c.Database_Books.SetCell(BookCol::Read, 5, QStringLiteral("N"));
    controller.RebuildCurrentList();
    QCOMPARE(controller.listKind(), ListKind::AllUnread);
    QCOMPARE(controller.count(), 2);

    // Emptying the list keeps its kind, and a rebuild then does nothing.
    controller.ClearBookList();
    QCOMPARE(controller.countText(), QStringLiteral("0 Books In View"));
    QCOMPARE(controller.listKind(), ListKind::AllUnread);
    controller.RebuildCurrentList();
    QCOMPARE(controller.count(), 0);
}

void TestBookListFilters::rebuildHandlers()
{
    const Catalogue c = readingCatalogue().build();
    BookListController controller(c);
    int browsePicks = 0;
    int searches = 0;
    // Refills the list from inside the rebuild, with one row instead of two so that the count
    // shows it ran. It captures locals by reference, so they must outlive its use by the
    // controller.
    auto pick = [&] {
        ++browsePicks;
        if (!controller.isEmpty())
            controller.fill(
                {ListKind::BrowseSelection, QStringLiteral("Saga"), [] { return std::vector<int>{2}; }, true, 3});
    };
    controller.setRebuildHandler(ListKind::BrowseSelection, pick);
    controller.setRebuildHandler(ListKind::SearchResults, [&] { ++searches; });

    controller.fill({ListKind::BrowseSelection, QStringLiteral("Saga"),
                     [] {
                         return std::vector<int>{1, 2};
                     },
                     true, 3});
    // The last two values of the fill request come back as the series flag and the browse index.
    QCOMPARE(controller.browseIndex(), 3);
    QVERIFY(controller.seriesBrowse());
    controller.RebuildCurrentList();
    QCOMPARE(browsePicks, 1);
    QCOMPARE(controller.count(), 1);
    // The browse list is refreshed even when the list is empty.
    controller.ClearBookList();
    controller.RebuildCurrentList();
    // The handler ran, but its own isEmpty() check kept it from filling the cleared list.
    QCOMPARE(browsePicks, 2);

    controller.fill({ListKind::SearchResults, QStringLiteral("Search Results"), [] { return std::vector<int>{1}; }});
    // A request that leaves out the last two values resets them to -1 and false, so nothing
    // lingers from the browse list.
    QCOMPARE(controller.browseIndex(), -1);
    QVERIFY(!controller.seriesBrowse());
    controller.RebuildCurrentList();
    QCOMPARE(searches, 1);
    controller.ClearBookList();
    controller.RebuildCurrentList();
    // Unlike the browse handler, the search handler is not called for an empty list, so the count
    // stays at 1.
    QCOMPARE(searches, 1);
}

void TestBookListFilters::totals()
{
    const Catalogue empty = CatalogueBuilder().build();
    QCOMPARE(booksInDatabaseText(empty.Database_Books), QStringLiteral("0 Books In Database"));
    QCOMPARE(booksInWishListText(empty.Database_WishList), QStringLiteral("0 Books In Wish List"));
    const Catalogue c = CatalogueBuilder().book("1").book("2").book("3").wish("8").build();
    QCOMPARE(booksInDatabaseText(c.Database_Books), QStringLiteral("3 Books In Database"));
    // The wish list is counted apart from the books, and the wording stays plural for one.
    QCOMPARE(booksInWishListText(c.Database_WishList), QStringLiteral("1 Books In Wish List"));
}

// Runs the tests with a core application, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBookListFilters)
#include "test_book_list_filters.moc"
