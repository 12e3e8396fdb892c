/*
 * Feeds statistics computed from small in-memory catalogues to a StatisticsPage and checks what
 * its widgets then show. Data runs from CatalogueBuilder through ComputeStatistics into
 * showStatistics, and the tests read it back from labels, grids and charts looked up by object
 * name. Those names therefore act as a contract: renaming a widget breaks the lookups here.
 * Sorting, paging and browsing are driven by clicking the page's own buttons or grids, always
 * after showStatistics has filled them.
 */
#include "browse/Statistics.h"
#include "browse/ui/stats/StatRowsPanel.h"
#include "browse/ui/stats/StatisticsPage.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "store/Schema.h"
#include "support/CatalogueBuilder.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace {

// The row is created with the full column count, so columns not set here exist as empty strings.
// Price and pages are the same for each book, which keeps the expected totals simple multiples:
// three books cost 3 x 2.50 = 7.50.
QStringList BookRow(const QString &key, const QString &author, const QString &category, const QString &read)
{
    QStringList row(Schema::kBookColumns);
    row[BookCol::RecordKey] = key;
    row[BookCol::Author] = author;
    row[BookCol::Category] = category;
    row[BookCol::Pages] = QStringLiteral("100");
    row[BookCol::PurchasePrice] = QStringLiteral("2.50");
    row[BookCol::Read] = read;
    return row;
}

// The expected values in several tests come from this data. Author 2 has two books, author 1 has
// one and author 3 has none. Book 12 has no category. Book 11 is marked "Y", book 12 "N" and book
// 13 is blank, which gives one read and two unread books. Changing a row here means recalculating
// those expectations.
Statistics SmallStatistics()
{
    const Catalogue c = CatalogueBuilder()
                            .row(TableId::Books, BookRow("11", "1", "5", "Y"))
                            .row(TableId::Books, BookRow("12", "2", "", "N"))
                            .row(TableId::Books, BookRow("13", "2", "5", ""))
                            .author("1", "zelazny")
                            .author("2", "Asimov")
                            .author("3", "brin")
                            .category("5", "Fantasy")
                            .row(TableId::WishList, {"3", "1", "Lord of Light"})
                            .build();
    // A fixed United States locale makes the price read "$7.50" whatever the locale of the machine
    // running the test.
    return ComputeStatistics(c, RegionalFormats(QLocale(QLocale::English, QLocale::UnitedStates)));
}

// The name must belong to a label on the page, because the result of the lookup is used directly.
QString LineText(const QWidget &page, const char *name)
{
    return page.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Turns each grid row into "name=count", so that a whole grid, including its order, can be
// compared in one step.
QStringList GridRows(const QWidget &page, const char *name)
{
    const auto *grid = page.findChild<QTableWidget *>(QString::fromLatin1(name));
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *nameItem = grid->item(row, 0);
        const QTableWidgetItem *countItem = grid->item(row, 1);
        // QTableWidget returns a null item for a cell that was never filled. Such a cell counts as
        // empty text here, so a blank row comes out as "=".
        rows.append((nameItem ? nameItem->text() : QString()) + "=" + (countItem ? countItem->text() : QString()));
    }
    return rows;
}

// The bar labels from the top bar down.
QStringList ChartLabels(const QWidget &page, const char *name)
{
    const QChart *chart = page.findChild<QChartView *>(QString::fromLatin1(name))->chart();
    // The cast relies on the chart's first vertical axis being the category axis. Qt places the
    // first category of a vertical axis at the bottom, hence the reversal that follows.
    QStringList labels = static_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).constFirst())->categories();
    std::reverse(labels.begin(), labels.end()); // top bar first
    return labels;
}

} // namespace

// Each test builds its own page, so no sort order, page number or option carries over from one
// test to the next.
class TestStatisticsPage : public QObject
{
    Q_OBJECT

private slots:
    void showsLinesAndGrids()
    {
        StatisticsPage page;
        page.showStatistics(SmallStatistics());
        QCOMPARE(LineText(page, "Stat_NumberBooks"), QStringLiteral("Books In Database: 3"));
        QCOMPARE(LineText(page, "Stat_NumberWishList"), QStringLiteral("Wish Lists In Database: 1"));
        QCOMPARE(LineText(page, "Stat_NumberTags"), QStringLiteral("Tags In Database: 0"));
        QCOMPARE(LineText(page, "Stat_PurchaseTotal"), QStringLiteral("Total Purchase Price: $7.50"));
        QCOMPARE(LineText(page, "Stat_Read"), QStringLiteral("Read Books: 1"));
        // Both "N" and a blank cell count as unread, which makes two books of 100 pages and the
        // 200 unread pages below.
        QCOMPARE(LineText(page, "Stat_Unread"), QStringLiteral("Unread Books: 2"));
        QCOMPARE(LineText(page, "Stat_PagesUnread"), QStringLiteral("Total Pages Unread: 200"));

        // Rows follow the author names, not the record keys, and an author without books still
        // gets a row with a zero.
        QCOMPARE(GridRows(page, "Stat_Authors"), QStringList({"Asimov=2", "brin=0", "zelazny=1"}));
        // Book 12 has no category, so it is counted under a blank name, which sorts before
        // "Fantasy".
        QCOMPARE(GridRows(page, "Stat_Categories"), QStringList({"=1", "Fantasy=2"}));
        QCOMPARE(ChartLabels(page, "Chart_Author"), QStringList({"Asimov", "brin", "zelazny"}));
        const auto *grid = page.findChild<QTableWidget *>("Stat_Authors");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Author Name"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("# of Books"));

        // One click has to reorder the grid and the chart together, to the counts 2, 1, 0.
        page.findChild<QPushButton *>("Button_Chart_CountSort")->click();
        QCOMPARE(GridRows(page, "Stat_Authors"), QStringList({"Asimov=2", "zelazny=1", "brin=0"}));
        QCOMPARE(ChartLabels(page, "Chart_Author"), QStringList({"Asimov", "zelazny", "brin"}));
        QVERIFY(page.findChild<QPushButton *>("Button_Chart_CountSort")->isChecked());
        QVERIFY(!page.findChild<QPushButton *>("Button_Chart_AuthorSort")->isChecked());
    }

    void emptyCatalogueShowsBlankRows()
    {
        StatisticsPage page;
        page.showStatistics(ComputeStatistics(Catalogue(), RegionalFormats(QLocale(QLocale::English))));
        // An empty catalogue leaves one blank row in the grid, not zero rows.
        QCOMPARE(GridRows(page, "Stat_Authors"), QStringList({"="}));
        QCOMPARE(GridRows(page, "Stat_Categories"), QStringList({"="}));
        // The page is never shown here, so isVisible() would be false for any child. isHidden()
        // tells whether the chart itself was hidden.
        QVERIFY(page.findChild<QChartView *>("Chart_Author")->isHidden());
    }

    void pagesThirtyBars()
    {
        CatalogueBuilder authors;
        // The numbers are padded to two digits so that name order equals number order. Without the
        // padding, "Author 10" would sort before "Author 2".
        for (int i = 1; i <= 65; ++i)
            authors.author(QString::number(i), QStringLiteral("Author %1").arg(i, 2, 10, QChar('0')));
        StatisticsPage page;
        page.showStatistics(ComputeStatistics(authors.build(), RegionalFormats(QLocale(QLocale::English))));

        auto *label = page.findChild<QLabel *>("Label_Chart_Page");
        auto *next = page.findChild<QPushButton *>("Button_Chart_Next");
        auto *previous = page.findChild<QPushButton *>("Button_Chart_Previous");
        // 65 authors at 30 bars a page fill two pages and leave five bars for a third.
        QCOMPARE(label->text(), QStringLiteral("Page 1 of 3"));
        QVERIFY(next->isEnabled());
        QVERIFY(!previous->isEnabled());
        QCOMPARE(ChartLabels(page, "Chart_Author").first(), QStringLiteral("Author 01"));

        next->click();
        next->click();
        QCOMPARE(label->text(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        const QStringList last = ChartLabels(page, "Chart_Author");
        QCOMPARE(last.size(), StatRowsPanel::kBarsPerPage); // padded to the size of a full page
        // The five real bars stay at the top of the last page, so the padding lies below them.
        QCOMPARE(last.mid(0, 5), QStringList({"Author 61", "Author 62", "Author 63", "Author 64", "Author 65"}));

        previous->click();
        QCOMPARE(label->text(), QStringLiteral("Page 2 of 3"));
        QCOMPARE(ChartLabels(page, "Chart_Author").first(), QStringLiteral("Author 31"));

        // Changing the sort order while on page 2 goes back to page 1.
        page.findChild<QPushButton *>("Button_Chart_CountSort")->click();
        QCOMPARE(label->text(), QStringLiteral("Page 1 of 3"));

        const QChart *chart = page.findChild<QChartView *>("Chart_Author")->chart();
        const auto *series = static_cast<QHorizontalBarSeries *>(chart->series().constFirst());
        QCOMPARE(series->barSets().size(), 1);
        QCOMPARE(series->barSets().constFirst()->label(), QStringLiteral("Book Count"));
        QCOMPARE(series->barSets().constFirst()->color(), QColor(128, 0, 0));
        QVERIFY(!chart->legend()->isVisible());

        // The category chart has its own pager, which the author chart's clicks leave alone.
        // Without categories it still reads one page, not zero.
        QCOMPARE(page.findChild<QLabel *>("Label_ChartCategory_Page")->text(), QStringLiteral("Page 1 of 1"));
        QVERIFY(!page.findChild<QPushButton *>("Button_ChartCategory_Next")->isEnabled());
    }

    void optionsHideLines()
    {
        StatisticsPage page;
        page.showStatistics(SmallStatistics());
        // The second argument controls the history line; the first and third go with the wish list
        // and tags lines. The second call flips all three, so lines must come back as well as
        // disappear.
        page.setOptions(false, true, false);
        QVERIFY(page.findChild<QLabel *>("Stat_NumberWishList")->isHidden());
        QVERIFY(!page.findChild<QLabel *>("Stat_NumberHistory")->isHidden());
        QVERIFY(page.findChild<QLabel *>("Stat_NumberTags")->isHidden());
        page.setOptions(true, false, true);
        QVERIFY(!page.findChild<QLabel *>("Stat_NumberWishList")->isHidden());
        QVERIFY(page.findChild<QLabel *>("Stat_NumberHistory")->isHidden());
        QVERIFY(!page.findChild<QLabel *>("Stat_NumberTags")->isHidden());
    }

    void doubleClickRequestsBrowse()
    {
        StatisticsPage page;
        page.resize(900, 600);
        page.showStatistics(SmallStatistics());
        QSignalSpy spy(&page, &StatisticsPage::browseRequested);

        auto *grid = page.findChild<QTableWidget *>("Stat_Categories");
        // Emitting the grid's signal directly needs no visible window. Row 1 is "Fantasy" because
        // the blank category occupies row 0.
        emit grid->cellDoubleClicked(1, 0);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<StatBrowseChoice>(), StatBrowseChoice::Category);
        // The signal carries the name shown in the grid, not the record key "5".
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Fantasy"));

        // A real double click on the second author row.
        page.show();
        // The mouse events need a window on screen and a laid-out grid, or the row's position
        // would mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The authors grid must be on the current tab before its row position is taken.
        page.findChild<QTabWidget *>("Tabs_Stats")->setCurrentIndex(2);
        grid = page.findChild<QTableWidget *>("Stat_Authors");
        const QPoint point = grid->visualRect(grid->model()->index(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point); // the view double clicks the pressed row
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
        // The spy still holds the category signal, so the new one is the second entry, at index 1.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).value<StatBrowseChoice>(), StatBrowseChoice::Author);
        QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("brin"));
    }
};

QTEST_MAIN(TestStatisticsPage)
#include "test_statistics_page.moc"
