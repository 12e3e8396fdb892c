#include "BookListFixture.h"
#include "BookListView.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace fixture;
namespace Col = BookListColumn;

class TestBookListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchingViewsKeepsTheSelection();
    void hiddenColumnsKeepTheirWidths();
    void headerClicksSort();
    void inputBecomesRequests();

private:
    Catalogue m_catalogue = emptyCatalogue();
};

void TestBookListView::initTestCase()
{
    RegionalFormats::setCurrent(usFormats());
    for (int i = 1; i <= 60; ++i) {
        const QByteArray key = QByteArray::number(i);
        const QByteArray title = "Book " + QByteArray::number(1000 + i);
        addRecord(
            m_catalogue.Database_Books,
            {{BookCol::RecordKey, key.constData()}, {BookCol::Title, title.constData()}, {BookCol::Year, "2000"}});
    }
    addRecord(m_catalogue.Database_Books, {{BookCol::RecordKey, "61"}, {BookCol::Year, "2000"}}); // no title
}

void TestBookListView::switchingViewsKeepsTheSelection()
{
    BookListController controller(m_catalogue);
    BookListView view(&controller, nullptr);
    QCOMPARE(view.objectName(), QStringLiteral("Thumbnails"));
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy selections(&view, &BookListView::selectionChanged);
    QSignalSpy counts(&view, &BookListView::countChanged);

    controller.viewAllBooks();
    QCOMPARE(counts.last().first().toString(), QStringLiteral("61 Books In View"));
    QCOMPARE(view.currentView(), view.thumbnailView());

    view.SelectBookByKey(QStringLiteral("nothing"));
    QVERIFY(view.selectedKey().isEmpty());
    view.SelectBookByKey(QStringLiteral("58"));
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));
    QCOMPARE(view.selectedCaption(), QStringLiteral("Book 1058"));
    QCOMPARE(selections.last().first().toString(), QStringLiteral("58"));
    QCOMPARE(QApplication::focusWidget(), view.thumbnailView());
    const QModelIndex shown = view.model()->index(view.model()->itemOfKey(QStringLiteral("58")), 0);
    QVERIFY(view.thumbnailView()->viewport()->rect().intersects(view.thumbnailView()->visualRect(shown)));

    view.setViewStyle(BookViewStyle::Report);
    QCOMPARE(view.currentView(), view.reportView());
    QVERIFY(!view.model()->presentation().thumbnailView);
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));
    QCOMPARE(selections.last().first().toString(), QStringLiteral("58"));
    const QModelIndex row = view.model()->index(view.model()->itemOfKey(QStringLiteral("58")), 0);
    QVERIFY(view.reportView()->viewport()->rect().contains(view.reportView()->visualRect(row).center()));

    view.setViewStyle(BookViewStyle::Thumbnails);
    QCOMPARE(view.selectedKey(), QStringLiteral("58"));

    view.ClearBookList();
    QCOMPARE(counts.last().first().toString(), QStringLiteral("0 Books In View"));
    QCOMPARE(selections.last().first().toString(), QString());
}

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
    QCOMPARE(view.columnWidths()[Col::AuthorName], 150);

    // A resize of a shown column is remembered; a hidden one cannot change its width.
    header->resizeSection(Col::Year, 80);
    QCOMPARE(view.columnWidths()[Col::Year], 80);
    header->resizeSection(Col::AuthorName, 90);
    QCOMPARE(header->sectionSize(Col::AuthorName), 0);
    QCOMPARE(view.columnWidths()[Col::AuthorName], 150);

    QList<bool> checks = view.columnChecks();
    QCOMPARE(checks.size(), 17);
    checks[checklistIndexOfColumn(Col::AuthorName)] = true;
    checks[checklistIndexOfColumn(Col::Year)] = false;
    view.applyColumnChecks(checks);
    QCOMPARE(header->sectionSize(Col::AuthorName), 150);
    QCOMPARE(header->sectionSize(Col::Year), 0);

    const QList<ReportColumnOptions> saved = view.reportColumns();
    QCOMPARE(saved[Col::Year], (ReportColumnOptions{QStringLiteral("Year"), false, 80}));
    QCOMPARE(saved[Col::AuthorName], (ReportColumnOptions{QStringLiteral("Author Name"), true, 150}));
}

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
    auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeader(Col::BookName);
    QCOMPARE(view.sortColumn(), int(Col::BookName));
    QVERIFY(view.sortAscending());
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
    QCOMPARE(edits.size(), 2);

    view.setWishListModuleShown(false);
    emit list->customContextMenuRequested(first);
    QCOMPARE(menus.size(), 1);
    QVERIFY(view.Menu_Grid->isVisible());
    QVERIFY(!view.Menu_Grid_ViewWishList->isVisible());
    view.Menu_Grid->close();

    // Nor does it open for an item without a caption.
    view.SelectBookByKey(QStringLiteral("61"));
    const QPoint untitled = list->visualRect(view.model()->index(view.model()->itemOfKey("61"), 0)).center();
    emit list->customContextMenuRequested(untitled);
    QCOMPARE(menus.size(), 1);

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

QTEST_MAIN(TestBookListView)
#include "test_book_list_view.moc"
