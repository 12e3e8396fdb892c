/*
 * Tests the book list view from the outside: simulated clicks and key presses go in, and the tests
 * read back signals, header state, selection and item geometry. A BookListController over a
 * catalogue decides which books are listed, and the view shows them as thumbnails or as a report
 * table. One catalogue is built before the first test and shared, while controllers and views are
 * made afresh inside the tests. Signal spies are created before the action they watch, and windows
 * are shown before positions are read from them. The last test drives a controller with no view at
 * all.
 */
#include "browse/ui/BookListView.h"
#include "support/CatalogueBuilder.h"
#include "support/TestFormats.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace Col = BookListColumn;

// Qt Test runs the private slots in the order they are declared, with initTestCase first, so the
// tests can count on the catalogue built there. A slot whose name ends in _data is not a test
// itself: it supplies the rows for the slot of the same name without that ending.
class TestBookListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchingViewsKeepsTheSelection();
    void hiddenColumnsKeepTheirWidths();
    void headerClicksSort();
    void inputBecomesRequests();
    void captionsFitTheListHeight_data();
    void captionsFitTheListHeight();
    void emptyCatalogueShowsTheWaysToBegin();
    void addingWithNoListShowingViewsAllBooks();

private:
    // Filled once in initTestCase and not assigned again. Several tests rely on its exact
    // contents, such as the total of 61 books and the keys "1", "58" and "61", so changing it
    // means checking them together.
    Catalogue m_catalogue;
};

// Makes keys "1" to "60" with titles "Book 1001" to "Book 1060", then key "61". Adding 1000 gives
// the titles numbers of equal length, so text order and number order agree; "Book 10" would
// otherwise sort before "Book 2".
void TestBookListView::initTestCase()
{
    // Set before any list is built, so the tests run with one known set of formats and not with
    // whatever was current before.
    RegionalFormats::setCurrent(usFormats());
    CatalogueBuilder books;
    for (int i = 1; i <= 60; ++i)
        books.book(QString::number(i),
                   {{BookCol::Title, QStringLiteral("Book ") + QString::number(1000 + i)}, {BookCol::Year, "2000"}});
    // The untitled book has two uses: it comes first when sorting by name in headerClicksSort, and
    // it is the item that opens no context menu in inputBecomesRequests.
    books.book("61", {{BookCol::Year, "2000"}}); // no title
    m_catalogue = books.build();
}

// Selects book 58 among the thumbnails, changes to the report and back, and expects the same key
// after both changes. The selection is checked by record key; the item number is looked up again
// through itemOfKey after the change, so the test does not depend on both styles placing the book
// at the same item.
void TestBookListView::switchingViewsKeepsTheSelection()
{
    BookListController controller(m_catalogue);
    BookListView view(&controller, nullptr);
    QCOMPARE(view.objectName(), QStringLiteral("Thumbnails"));
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A spy records only what is emitted after it exists. Both must come before viewAllBooks, or
    // last() below could be called on an empty list.
    QSignalSpy selections(&view, &BookListView::selectionChanged);
    QSignalSpy counts(&view, &BookListView::countChanged);

    controller.viewAllBooks();
    QCOMPARE(counts.last().first().toString(), QStringLiteral("61 Books In View"));
    QCOMPARE(view.currentView(), view.thumbnailView());

    // An unknown key is tried while nothing is selected yet, so an empty selectedKey shows that no
    // other item was picked in its place.
    view.SelectBookByKey(QStringLiteral("nothing"));
    QVERIFY(view.selectedKey().isEmpty());
    view.SelectBookByKey(QStringLiteral("58"));
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));
    QCOMPARE(view.selectedCaption(), QStringLiteral("Book 1058"));
    QCOMPARE(selections.last().first().toString(), QStringLiteral("58"));
    QCOMPARE(QApplication::focusWidget(), view.thumbnailView());
    // Item 58 of 61 lies far below the first screen of a 500 by 400 window, so its rectangle can
    // meet the viewport only if selecting also scrolled to it.
    const QModelIndex shown = view.model()->index(view.model()->itemOfKey(QStringLiteral("58")), 0);
    QVERIFY(view.thumbnailView()->viewport()->rect().intersects(view.thumbnailView()->visualRect(shown)));

    view.setViewStyle(BookViewStyle::Report);
    QCOMPARE(view.currentView(), view.reportView());
    QVERIFY(!view.model()->presentation().thumbnailView);
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));
    QCOMPARE(selections.last().first().toString(), QStringLiteral("58"));
    const QModelIndex row = view.model()->index(view.model()->itemOfKey(QStringLiteral("58")), 0);
    // Testing the centre allows the row to be cut off at an edge of the viewport, but still
    // requires the report to have scrolled to it.
    QVERIFY(view.reportView()->viewport()->rect().contains(view.reportView()->visualRect(row).center()));

    view.setViewStyle(BookViewStyle::Thumbnails);
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));

    view.ClearBookList();
    // Clearing announces both changes: a count of zero, and an empty key in place of "58", so
    // listeners do not keep the old selection.
    QCOMPARE(counts.last().first().toString(), QStringLiteral("0 Books In View"));
    QCOMPARE(selections.last().first().toString(), QString());
}

// Follows two columns through hiding, resizing and showing again. The header reports 0 for a
// hidden section, so the width to restore has to be kept apart from the header; columnWidths gives
// that remembered value.
void TestBookListView::hiddenColumnsKeepTheirWidths()
{
    BookListView view;
    QHeaderView *header = view.reportView()->horizontalHeader();
    QList<ReportColumnOptions> columns = defaultReportColumns();
    columns[Col::Year].width = 66;
    columns[Col::AuthorName].shown = false;
    view.setReportColumns(columns);

    QCOMPARE(header->sectionSize(Col::Year), 66);
    for (const int hidden : {int(Col::RecordKey), int(Col::SortKey), int(Col::AuthorName)})
        QCOMPARE(header->sectionSize(hidden), 0);
    // Author Name measures 0 in the header, yet its remembered width is still the default 150, the
    // value it must return to when shown.
    QCOMPARE(view.columnWidths()[Col::AuthorName], 150);

    // A resize of a shown column is remembered; a hidden one cannot change its width.
    header->resizeSection(Col::Year, 80);
    QCOMPARE(view.columnWidths()[Col::Year], 80);
    header->resizeSection(Col::AuthorName, 90);
    QCOMPARE(header->sectionSize(Col::AuthorName), 0);
    QCOMPARE(view.columnWidths()[Col::AuthorName], 150);

    QList<bool> checks = view.columnChecks();
    QCOMPARE(checks.size(), 17);
    // Checks are indexed by position in the checklist, not by column number, so each column has to
    // go through checklistIndexOfColumn first.
    checks[checklistIndexOfColumn(Col::AuthorName)] = true;
    checks[checklistIndexOfColumn(Col::Year)] = false;
    view.applyColumnChecks(checks);
    QCOMPARE(header->sectionSize(Col::AuthorName), 150);
    QCOMPARE(header->sectionSize(Col::Year), 0);

    const QList<ReportColumnOptions> saved = view.reportColumns();
    // Year is saved hidden with 80, the width after the resize, and neither the 66 it began with
    // nor the 0 the header now reports. Saving the header's size would lose the column's width.
    QCOMPARE(saved[Col::Year], (ReportColumnOptions{QStringLiteral("Year"), false, 80}));
    QCOMPARE(saved[Col::AuthorName], (ReportColumnOptions{QStringLiteral("Author Name"), true, 150}));
}

// Sorts by real header clicks and shows two rules: clicking another column keeps the current
// direction, and clicking the sorted column again reverses it. Ascending Year leads to ascending
// Book Name, then descending Book Name, then descending Year.
void TestBookListView::headerClicksSort()
{
    BookListController controller(m_catalogue);
    BookListView view(&controller, nullptr);
    view.setViewStyle(BookViewStyle::Report);
    view.setSort(Col::Year, true);
    controller.viewAllBooks();
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QHeaderView *header = view.reportView()->horizontalHeader();
    // Clicks the middle of the section, because a press close to a section's edge starts a resize
    // instead of a sort. sectionViewportPosition already allows for horizontal scrolling.
    auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeader(Col::BookName);
    QCOMPARE(view.sortColumn(), int(Col::BookName));
    QVERIFY(view.sortAscending());
    // The missing title sorts before "Book 1001", so key "61" comes first and key "1" second.
    // After the second click the order is reversed and "Book 1060", key "60", leads.
    QCOMPARE(view.model()->recordKey(0), QStringLiteral("61"));
    QCOMPARE(view.model()->recordKey(1), QStringLiteral("1"));
    clickHeader(Col::BookName);
    QVERIFY(!view.sortAscending());
    QCOMPARE(view.model()->recordKey(0), QStringLiteral("60"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(Col::Year);
    QCOMPARE(view.sortColumn(), int(Col::Year));
    QVERIFY(!view.sortAscending());
    QCOMPARE(header->sortIndicatorSection(), int(Col::Year));
}

// Checks that the view itself neither edits nor deletes: keys, double clicks and the context menu
// only end in signals, which are counted here one step at a time.
void TestBookListView::inputBecomesRequests()
{
    BookListController controller(m_catalogue);
    BookListView view(&controller, nullptr);
    controller.viewAllBooks();
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy edits(&view, &BookListView::editRequested);
    QSignalSpy deletes(&view, &BookListView::deleteRequested);
    QSignalSpy adds(&view, &BookListView::addRequested);
    QSignalSpy menus(&view, &BookListView::menuAboutToShow);
    QListView *list = view.thumbnailView();
    // Item positions exist only after the list has been filled and laid out, so this point is
    // taken once the window is exposed.
    const QPoint first = list->visualRect(view.model()->index(view.model()->itemOfKey("1"), 0)).center();

    // Without a selection the context menu stays closed.
    emit list->customContextMenuRequested(first);
    QCOMPARE(menus.size(), 0);

    view.SelectBookByKey(QStringLiteral("1"));
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(adds.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    // The single click before the double click adds nothing; the count goes from 1, made by
    // Return, to 2 for the double click alone.
    QCOMPARE(edits.size(), 2);

    view.setWishListModuleShown(false);
    emit list->customContextMenuRequested(first);
    QCOMPARE(menus.size(), 1);
    QVERIFY(view.Menu_Grid->isVisible());
    QVERIFY(!view.Menu_Grid_ViewWishList->isVisible());
    // An open popup takes mouse and keyboard input for itself, so it is closed before the next
    // step.
    view.Menu_Grid->close();

    // Nor does it open for an item without a caption.
    view.SelectBookByKey(QStringLiteral("61"));
    const QPoint untitled = list->visualRect(view.model()->index(view.model()->itemOfKey("61"), 0)).center();
    emit list->customContextMenuRequested(untitled);
    QCOMPARE(menus.size(), 1);

    // Menu entries are compared by text in order. actions() also returns hidden actions, which is
    // why the wish list entry is expected although it was hidden above.
    const QStringList expected = {"&Add Book...",
                                  "&Edit Book...",
                                  "&Delete Book...",
                                  "D&uplicate Book...",
                                  "",
                                  "&View Author...",
                                  "&Edit Author...",
                                  "View &Wish List...",
                                  "",
                                  "&Reading",
                                  "Ra&ting"};
    QStringList entries;
    for (const QAction *action : view.Menu_Grid->actions())
        entries.append(action->text());
    QCOMPARE(entries, expected);
    QStringList ratings;
    for (const QAction *action : view.Menu_Grid_Rating->actions())
        ratings.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(ratings, (QStringList{"1 Star", "2 Stars", "3 Stars", "4 Stars", "5 Stars", "-", "None"}));
    QCOMPARE(view.Menu_Grid_MarkRead->text(), QStringLiteral("&Finish Reading"));
    QVERIFY(view.findChild<QAction *>(QStringLiteral("Menu_Grid_EditBook")));
}

// The same list height of 241 is tried with both sizes: large pictures have to shrink there and
// small ones do not. The last row gives large pictures enough height to return to full size.
void TestBookListView::captionsFitTheListHeight_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("fullSize");

    // 241 is the list's default height ("Content Height").
    QTest::newRow("large, default height") << false << 241 << false;
    QTest::newRow("small, default height") << true << 241 << true;
    QTest::newRow("large, tall list") << false << 600 << true;
}

// A whole row of thumbnails, pictures and two caption lines, shows in the list.
void TestBookListView::captionsFitTheListHeight()
{
    QFETCH(bool, small);
    QFETCH(int, height);
    QFETCH(bool, fullSize);
    BookListController controller(m_catalogue);
    BookListView view(&controller, nullptr);
    view.setThumbnailSize(small);
    view.resize(700, height);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    controller.viewAllBooks();

    QListView *list = view.thumbnailView();
    const QSize full = small ? QSize(75, 124) : QSize(150, 230);
    const QSize shown = list->iconSize();
    QCOMPARE(shown == full, fullSize);
    // Shrinking has a limit: a large picture of height 230 may not go below 115.
    QVERIFY(shown.height() >= full.height() / 2);
    // Fitting the full size into the shown size must give the shown size back, which holds only if
    // the proportions were kept. For example, 75 x 115 passes for 150 x 230, while 80 x 115 would
    // come back as 75 x 115 and fail.
    QCOMPARE(shown, full.scaled(shown, Qt::KeepAspectRatio));
    const QRect cell = list->visualRect(view.model()->index(0, 0));
    QVERIFY(cell.height() >= shown.height() + 2 * list->fontMetrics().lineSpacing());
    // The entire cell has to lie inside the viewport, captions included; on failure the message
    // gives the cell's bottom edge and the viewport's height.
    QVERIFY2(list->viewport()->rect().contains(cell),
             qPrintable(
                 QStringLiteral("%1 high cell in a %2 high list").arg(cell.bottom()).arg(list->viewport()->height())));
}

// With no books at all, the hint with its buttons takes the place of the thumbnail list. The hint
// depends on the catalogue being empty and not on the list being empty, as the second controller
// shows.
void TestBookListView::emptyCatalogueShowsTheWaysToBegin()
{
    const Catalogue empty = CatalogueBuilder().build();
    BookListController controller(empty);
    BookListView view(&controller, nullptr);
    view.resize(700, 241);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.emptyHint()->isVisible());
    QVERIFY(!view.thumbnailView()->isVisible());
    // Each way to begin asks for its command.
    QSignalSpy adds(&view, &BookListView::addRequested);
    QSignalSpy imports(&view, &BookListView::importRequested);
    QSignalSpy lookUps(&view, &BookListView::lookUpRequested);
    for (const char *name : {"Button_HintAddBook", "Button_HintImport", "Button_HintLookUp"}) {
        auto *button = view.findChild<QPushButton *>(QLatin1String(name));
        // The pointer is tested first, so a renamed button fails the test here instead of crashing
        // on isEnabled.
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(adds.size(), 1);
    QCOMPARE(imports.size(), 1);
    QCOMPARE(lookUps.size(), 1);
    // Without the online lookup it is no way to begin.
    view.setLookUpOffered(false);
    QVERIFY(!view.findChild<QPushButton *>(QStringLiteral("Button_HintLookUp"))->isVisible());

    // A catalogue with books shows its (empty) list until a list is chosen.
    BookListController withBooks(m_catalogue);
    // This controller has 61 books but no list chosen yet, so the list has no items and still no
    // hint appears.
    view.setController(&withBooks);
    QVERIFY(!view.emptyHint()->isVisible());
    QVERIFY(view.thumbnailView()->isVisible());
}

// RebuildOrViewAll depends on whether a list is showing. With none it shows all books; otherwise
// it rebuilds the current kind, through the handler registered for that kind if there is one.
void TestBookListView::addingWithNoListShowingViewsAllBooks()
{
    BookListController controller(m_catalogue);
    QSignalSpy rebuilt(&controller, &BookListController::currentListRebuilt);
    controller.RebuildOrViewAll();
    QCOMPARE(controller.listKind(), ListKind::AllBooks);
    QCOMPARE(controller.count(), 61);
    QCOMPARE(rebuilt.size(), 1);

    // A list that shows is rebuilt as it is: a search runs again.
    int searches = 0;
    // The handler only counts its calls and does not refill the list, so the two rows filled below
    // are still there after the rebuild.
    controller.setRebuildHandler(ListKind::SearchResults, [&searches] { ++searches; });
    controller.fill({ListKind::SearchResults, QStringLiteral("Search Results for 2"), [] {
                         return std::vector<int>{2, 3};
                     }});
    controller.RebuildOrViewAll();
    QCOMPARE(searches, 1);
    QCOMPARE(controller.listKind(), ListKind::SearchResults);
    QCOMPARE(controller.count(), 2);
}

// Q_OBJECT is used in a class declared in this .cpp, so the code moc generates for it must be
// included after the class.
QTEST_MAIN(TestBookListView)
#include "test_book_list_view.moc"
