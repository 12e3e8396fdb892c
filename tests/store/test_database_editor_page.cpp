// The database editor page: its tabs, and the delete, clean, search and column
// width wiring of their grids.
#include "store/CatalogTableModel.h"
#include "store/Catalogue.h"
#include "store/ui/DatabaseEditorPage.h"
#include "store/ui/DatabaseTableTab.h"
#include "store/ui/GridFindBar.h"
#include "support/CatalogueBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTables.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <QtTest>

namespace {

// One book in series 1; series 2 and 3 are unused.
Catalogue smallCatalogue()
{
    // The find test leans on these names: "harbour" occurs in the first and third series, in
    // different case, and not in "Tide" between them. The delete and clean tests lean on book 100
    // naming series 1.
    return CatalogueBuilder()
        .book("100", {{BookCol::Title, "Lights of the Harbour"}, {BookCol::Series, "1"}})
        .series("1", "Harbour")
        .series("2", "Tide")
        .series("3", "Deep harbour")
        .build();
}

// Both the type and the object name must match, at any depth below the parent. A name that finds
// nothing is printed before null is returned, so the log tells which widget was looked for.
template <typename T> T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}

// The page in a window of its own, with the grids filled.
struct Fixture
{
    // The page has to be shown: isVisible() is false for a widget in a hidden window, and the
    // header drag needs sections laid out at a real size.
    Fixture()
    {
        page.resize(900, 600);
        page.show();
    }
    DatabaseTableTab *tab(TableId id) const { return page.tab(id); }
    QTableView *grid(TableId id) const { return tab(id)->grid(); }
    // Takes a model row, which is one less than the table row, because table row 0 serves as the
    // grid's header. Model row 0 of the series grid is the series with key "1".
    void selectRow(TableId id, int modelRow) const { grid(id)->selectRow(modelRow); }
    // The button is looked up in the whole page and its tab is not brought to the front first, so
    // button names must differ between tabs.
    void click(const QString &button) const { QTest::mouseClick(child<QToolButton>(&page, button), Qt::LeftButton); }

    // The order of these members matters. The page is built from the catalogue and the dialogs, so
    // they are declared before it; being destroyed in reverse order, the page goes first.
    Catalogue catalogue = smallCatalogue();
    ScriptedDialogs dialogs;
    DatabaseEditorPage page{catalogue, dialogs};
};

} // namespace

// Every test builds its own Fixture, so a deletion or a scripted answer in one does not reach the
// next. A function ending in _data supplies the rows for the test of the same name, which then
// runs once per row.
class TestDatabaseEditorPage : public QObject
{
    Q_OBJECT

private slots:
    void buildsEveryTab_data()
    {
        // The id travels as a plain int, so TableId need not be known to the meta-type system; the
        // test casts it back.
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("deleteName");
        QTest::addColumn<QString>("deleteHint");
        QTest::addColumn<QString>("cleanName");
        QTest::addColumn<QString>("searchName");
        // The caption doubles as the name of the test row. The C strings are stored as QString,
        // which is the type the columns declare. The button names are spelled out because singular
        // and plural vary, as in DeletePublisher and CleanPublishers, and cannot be built from the
        // table's name.
        auto row = [](TableId table, const char *caption, const char *label, const char *deleteName,
                      const char *deleteHint, const char *cleanName, const char *searchName) {
            QTest::newRow(caption) << int(table) << caption << label << deleteName << deleteHint << cleanName
                                   << searchName;
        };
        // An empty clean name means that the tab must have no clean button; Wish List is the other
        // such tab.
        row(TableId::Books, " Books", "Book Database", "Button_DB_DeleteBook", "Delete Book", "",
            "Button_DB_SearchBook");
        row(TableId::History, " History", "History Database", "Button_DB_DeleteHistory", "Delete History",
            "Button_DB_CleanHistory", "Button_DB_SearchHistory");
        row(TableId::Series, " Series", "Series Database", "Button_DB_DeleteSeries", "Delete Series",
            "Button_DB_CleanSeries", "Button_DB_SearchSeries");
        row(TableId::Authors, " Authors", "Authors Database", "Button_DB_DeleteAuthor", "Delete Author",
            "Button_DB_CleanAuthor", "Button_DB_SearchAuthor");
        row(TableId::Publishers, " Publishers", "Publishers Database", "Button_DB_DeletePublisher", "Delete Publisher",
            "Button_DB_CleanPublishers", "Button_DB_SearchPublisher");
        row(TableId::Stores, " Stores", "Stores Database", "Button_DB_DeleteStore", "Delete Store",
            "Button_DB_CleanStores", "Button_DB_SearchStores");
        row(TableId::Bindings, " Bindings", "Bindings Database", "Button_DB_DeleteBinding", "Delete Binding",
            "Button_DB_CleanBindings", "Button_DB_SearchBinding");
        row(TableId::Locations, " Locations", "Locations Database", "Button_DB_DeleteLocation", "Delete Location",
            "Button_DB_CleanLocations", "Button_DB_SearchLocation");
        row(TableId::Categories, " Categories", "Categories Database", "Button_DB_DeleteCategory", "Delete Category",
            "Button_DB_CleanCategory", "Button_DB_SearchCategory");
        // The hint says "Delete Book" here too, while the button's own name speaks of the wish
        // list.
        row(TableId::WishList, " Wish List", "Wish List Database", "Button_DB_DeleteWishList", "Delete Book", "",
            "Button_DB_SearchWishList");
        row(TableId::Tags, " Tags", "Tags Database", "Button_DB_DeleteTags", "Delete Tag", "Button_DB_CleanTags",
            "Button_DB_SearchTags");
    }

    void buildsEveryTab()
    {
        QFETCH(int, table);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QString, deleteName);
        QFETCH(QString, deleteHint);
        QFETCH(QString, cleanName);
        QFETCH(QString, searchName);
        Fixture f;
        QCOMPARE(f.page.objectName(), QStringLiteral("TabSheet_Databases"));
        const QTabWidget *tabs = f.page.tabWidget();
        QCOMPARE(tabs->count(), 11);
        // The value of the TableId is used directly as the tab index, so the order of the tabs has
        // to follow the order of the enum.
        QCOMPARE(tabs->tabText(table), caption);
        const QWidget *tab = tabs->widget(table);
        QCOMPARE(tab, f.tab(TableId(table)));

        // The label, the grid and the find bar are named by a prefix plus the schema's object
        // name, so renaming a table in the schema renames these widgets as well.
        const QString tableName = QLatin1String(Schema::table(TableId(table)).objectName);
        QCOMPARE(child<QLabel>(tab, "Label_" + tableName)->text(), label);
        QCOMPARE(child<QToolButton>(tab, deleteName)->toolTip(), deleteHint);
        const auto *search = child<QToolButton>(tab, searchName);
        QCOMPARE(search->text(), QStringLiteral("Search Table"));
        // Searching by prefix instead of by the expected name also catches a clean button that has
        // no business on this tab.
        const QList<QToolButton *> cleans = tab->findChildren<QToolButton *>(QRegularExpression("^Button_DB_Clean"));
        if (cleanName.isEmpty()) {
            QVERIFY(cleans.isEmpty());
        } else {
            QCOMPARE(cleans.size(), 1);
            QCOMPARE(cleans.front()->objectName(), cleanName);
            QCOMPARE(cleans.front()->toolTip(), QStringLiteral("Clean Table"));
        }

        // The table itself, its header row as the grid's header, read-only, whole rows.
        const auto *grid = child<QTableView>(tab, "Grid_" + tableName);
        const CatalogTable &records = f.catalogue.table(TableId(table));
        // Table row 0 holds the column captions and is not a record. The series table has four
        // rows, so its grid shows three.
        QCOMPARE(grid->model()->rowCount(), records.RowCount() - 1);
        QCOMPARE(grid->model()->columnCount(), records.ColCount());
        // GetCell takes the column first and then the row, so this is the caption of the second
        // column.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), records.GetCell(1, 0));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(grid->horizontalHeader()->sectionSize(1), records.ColumnWidth(1));

        // The find bar is there but hidden.
        const auto *bar = child<GridFindBar>(tab, "FindBar_" + tableName);
        QVERIFY(!bar->isVisible());
        QCOMPARE(child<QToolButton>(bar, "Button_FindNext")->toolTip(), QStringLiteral("Find Next Occurrence"));
        QCOMPARE(child<QToolButton>(bar, "Button_FindPrevious")->toolTip(), QStringLiteral("Find Previous Occurrence"));
        QCOMPARE(child<QToolButton>(bar, "Button_Highlight")->toolTip(), QStringLiteral("Highlight Occurrences"));
        QCOMPARE(child<QToolButton>(bar, "Button_FindClose")->toolTip(), QStringLiteral("Close"));
        QCOMPARE(child<QCheckBox>(bar, "Check_MatchCase")->text(), QStringLiteral("Match Case"));
    }

    void deletesTheSelectedRecord_data()
    {
        QTest::addColumn<int>("selectRow"); // model row, -1 for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("shown"); // kind and caption of what was shown
        QTest::addColumn<QStringList>("keysAfter");
        // The keys that remain when nothing is deleted.
        const QStringList all{"1", "2", "3"};
        const QStringList asked{"question", "Delete Series"};
        // Model row 1 is the series with key "2", so a Yes leaves "1" and "3".
        QTest::newRow("unused, Yes") << 1 << int(Dialogs::Answer::Yes) << asked << QStringList{"1", "3"};
        QTest::newRow("unused, No") << 2 << int(Dialogs::Answer::No) << asked << all;
        // Series 1 is named by book 100. A warning takes the place of the question, so the
        // scripted Yes must not lead to a deletion.
        QTest::newRow("used by a book") << 0 << int(Dialogs::Answer::Yes) << QStringList{"warning", "Delete Series"}
                                        << all;
        // Without a selected row the click must show no dialog at all.
        QTest::newRow("no selection") << -1 << int(Dialogs::Answer::Yes) << QStringList{} << all;
    }

    void deletesTheSelectedRecord()
    {
        QFETCH(int, selectRow);
        QFETCH(int, answer);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, keysAfter);
        Fixture f;
        QSignalSpy changed(&f.page, &DatabaseEditorPage::tablesChanged);
        // The answer is scripted before the click, since the dialog is opened and answered while
        // the click is being handled.
        f.dialogs.answer(Dialogs::Answer(answer));
        if (selectRow >= 0)
            f.selectRow(TableId::Series, selectRow);
        f.click("Button_DB_DeleteSeries");

        // Kind and caption go into one flat list, two entries per dialog, so a second dialog that
        // should not appear would make the comparison fail as well.
        QStringList kindsAndCaptions;
        for (const ScriptedDialogs::Shown &s : f.dialogs.shown())
            kindsAndCaptions << s.kind << s.caption;
        QCOMPARE(kindsAndCaptions, shown);
        QCOMPARE(KeysOf(f.catalogue.Database_Series), keysAfter);
        // Fewer than the three starting keys means that a record went. The signal must come once
        // then, and not at all after a No, a warning or a click without a selection.
        const bool deleted = keysAfter.size() < 3;
        QCOMPARE(changed.count(), deleted ? 1 : 0);
        // The grid shows the table as it now is.
        const QAbstractItemModel *model = f.grid(TableId::Series)->model();
        QCOMPARE(model->rowCount(), int(keysAfter.size()));
        for (int row = 0; row < keysAfter.size(); ++row)
            QCOMPARE(model->index(row, 0).data().toString(), keysAfter[row]);
    }

    // The same series is refused first and deleted later, with only the book's deletion between.
    // Whether a series is in use must therefore be worked out at each click and not remembered.
    void deletingAfterTheGuardLetsGo()
    {
        // A series used by a book can be deleted once the book is deleted.
        Fixture f;
        f.selectRow(TableId::Series, 0);
        f.dialogs.answer(Dialogs::Answer::Yes);
        f.click("Button_DB_DeleteSeries");
        QCOMPARE(f.dialogs.last().kind, QStringLiteral("warning"));

        f.selectRow(TableId::Books, 0);
        f.click("Button_DB_DeleteBook");
        QVERIFY(f.catalogue.Database_Books.IsEmpty());
        // Deleting the last record leaves one blank row in the table, which counts as empty all
        // the same. A row count of zero is therefore no test for an empty table; IsEmpty() is.
        QCOMPARE(f.grid(TableId::Books)->model()->rowCount(), 1);

        f.dialogs.answer(Dialogs::Answer::Yes);
        // Model row 0 is still series 1, because the refused deletion changed nothing.
        f.selectRow(TableId::Series, 0);
        f.click("Button_DB_DeleteSeries");
        QCOMPARE(KeysOf(f.catalogue.Database_Series), (QStringList{"2", "3"}));
    }

    void cleansAfterAsking_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("keysAfter");
        // Only series 1 is named by a book, so "2" and "3" go.
        QTest::newRow("Yes") << int(Dialogs::Answer::Yes) << QStringList{"1"};
        QTest::newRow("No") << int(Dialogs::Answer::No) << QStringList{"1", "2", "3"};
    }

    void cleansAfterAsking()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, keysAfter);
        Fixture f;
        QSignalSpy changed(&f.page, &DatabaseEditorPage::tablesChanged);
        f.dialogs.answer(Dialogs::Answer(answer));
        // No row is selected first: cleaning works on the whole table, unlike deleting.
        f.click("Button_DB_CleanSeries");
        // The question comes once for the whole table, not once for each of the two unused series.
        QCOMPARE(f.dialogs.shown().size(), 1);
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Cleanup Series"));
        QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you want to remove all unused series?"));
        QCOMPARE(KeysOf(f.catalogue.Database_Series), keysAfter);
        QCOMPARE(f.grid(TableId::Series)->model()->rowCount(), int(keysAfter.size()));
        QCOMPARE(changed.count(), answer == int(Dialogs::Answer::Yes) ? 1 : 0);
    }

    void searchTableOpensTheFindBar()
    {
        Fixture f;
        f.page.showTable(TableId::Series);
        // A widget has keyboard focus only while its window is the active one, so the focus check
        // below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        GridFindBar *bar = f.tab(TableId::Series)->findBar();
        auto *field = child<QLineEdit>(bar, "Field_Find");
        f.click("Button_DB_SearchSeries");
        QVERIFY(bar->isVisible());
        QVERIFY(field->hasFocus());

        // Find Next and Find Previous select the cell and go round.
        QTest::keyClicks(field, "HARBOUR");
        const QTableView *grid = f.grid(TableId::Series);
        // The column is x and the row is y, so QPoint(1, 2) means the name of the third series.
        const auto current = [grid] { return QPoint(grid->currentIndex().column(), grid->currentIndex().row()); };
        QTest::mouseClick(child<QToolButton>(bar, "Button_FindNext"), Qt::LeftButton);
        // Match Case is off at first, so the typed "HARBOUR" finds "Harbour" in row 0.
        QCOMPARE(current(), QPoint(1, 0));
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        // Return in the field acts as Find Next. From row 0 it passes over "Tide" in row 1 and
        // stops at "Deep harbour" in row 2.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(current(), QPoint(1, 2));
        // No match follows row 2, so the search goes on from the top and comes back to row 0.
        QTest::mouseClick(child<QToolButton>(bar, "Button_FindNext"), Qt::LeftButton);
        QCOMPARE(current(), QPoint(1, 0));
        // Going backwards from row 0 wraps to the last match, in row 2.
        QTest::mouseClick(child<QToolButton>(bar, "Button_FindPrevious"), Qt::LeftButton);
        QCOMPARE(current(), QPoint(1, 2));
        // With Match Case there is no such cell, and the current one stays.
        QTest::mouseClick(child<QCheckBox>(bar, "Check_MatchCase"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(bar, "Button_FindNext"), Qt::LeftButton);
        QCOMPARE(current(), QPoint(1, 2));

        // Highlight marks every cell containing the text while it is down.
        auto *highlight = child<QToolButton>(bar, "Button_Highlight");
        // Match Case is still on from the step before, so the lower-case text fits "Deep harbour"
        // and not "Harbour".
        field->setText(QStringLiteral("harbour"));
        QTest::mouseClick(highlight, Qt::LeftButton);
        const QAbstractItemModel *model = grid->model();
        // Asks the model for its highlight role on the name column, so no painted colours need to
        // be compared.
        const auto marked = [model](int row) { return model->index(row, 1).data(CatalogTableModel::HighlightRole); };
        QCOMPARE(marked(0).toBool(), false); // "Harbour" with Match Case on
        QCOMPARE(marked(2).toBool(), true);
        // Highlight stays down while Match Case is switched off; the marks must follow at once,
        // without another click on Highlight.
        QTest::mouseClick(child<QCheckBox>(bar, "Check_MatchCase"), Qt::LeftButton);
        QCOMPARE(marked(0).toBool(), true);
        QTest::mouseClick(highlight, Qt::LeftButton);
        QCOMPARE(marked(0).toBool(), false);

        // The search button again, or the close button, hides the bar.
        f.click("Button_DB_SearchSeries");
        QVERIFY(!bar->isVisible());
        f.click("Button_DB_SearchSeries");
        QVERIFY(bar->isVisible());
        QTest::mouseClick(child<QToolButton>(bar, "Button_FindClose"), Qt::LeftButton);
        QVERIFY(!bar->isVisible());
    }

    void columnWidthsAreKeptWithTheTable()
    {
        Fixture f;
        CatalogTable &series = f.catalogue.Database_Series;
        QHeaderView *header = f.grid(TableId::Series)->horizontalHeader();
        // Dragging the border between the second and third header sections.
        const int border = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
        const int y = header->height() / 2;
        const int before = series.ColumnWidth(1);
        // The events go to the viewport because a header, like other scroll areas, gets its mouse
        // input there. Press and release lie 40 pixels apart, which gives the 40 added to the
        // width below.
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
        // The drag must reach the catalogue's table without a reload or a save, since the width is
        // kept there.
        QCOMPARE(series.ColumnWidth(1), before + 40);
        QCOMPARE(header->sectionSize(1), before + 40);

        // Widths set elsewhere show on reload; reloading writes nothing back.
        series.SetColumnWidth(0, 131);
        f.page.reload();
        QCOMPARE(header->sectionSize(0), 131);
        // Column 1 keeps its dragged width although reload() has just put the table's widths into
        // the header.
        QCOMPARE(series.ColumnWidth(1), before + 40);
    }

    void reloadShowsChangesMadeElsewhere()
    {
        Fixture f;
        // Selected before the reload, so that the last check can tell whether the selection
        // outlives it.
        f.selectRow(TableId::Series, 1);
        const int row = f.catalogue.Database_Series.AppendRow();
        f.catalogue.Database_Series.SetCell(0, row, QStringLiteral("9"));
        // The row was added straight to the table, so the grid still shows three rows until
        // reload() is called.
        QCOMPARE(f.grid(TableId::Series)->model()->rowCount(), 3);
        f.page.reload();
        QCOMPARE(f.grid(TableId::Series)->model()->rowCount(), 4);
        // The new record is table row 4 and so model row 3.
        QCOMPARE(f.grid(TableId::Series)->model()->index(3, 0).data().toString(), QStringLiteral("9"));
        // If the selection were lost, value(0) would give an invalid index with row -1, and the
        // comparison would fail cleanly.
        QCOMPARE(f.grid(TableId::Series)->selectionModel()->selectedRows().value(0).row(), 1);
    }

    void hidesTabs()
    {
        Fixture f;
        const QTabWidget *tabs = f.page.tabWidget();
        for (const TableId table : {TableId::History, TableId::WishList, TableId::Tags})
            f.page.setTabVisible(table, false);
        QVERIFY(!f.page.isTabVisible(TableId::History));
        // The page's own answer is not enough here: the tab widget itself is asked, by looking up
        // the index of the tab.
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(f.tab(TableId::Tags))));
        QVERIFY(f.page.isTabVisible(TableId::Series));
        // Showing one hidden tab again must leave the other hidden ones as they are.
        f.page.setTabVisible(TableId::Tags, true);
        QVERIFY(f.page.isTabVisible(TableId::Tags));
        QVERIFY(!f.page.isTabVisible(TableId::WishList));
        // Hidden tabs are not removed, so the count stays at 11 and a TableId still works as a tab
        // index.
        QCOMPARE(tabs->count(), 11);
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDatabaseEditorPage)
#include "test_database_editor_page.moc"
