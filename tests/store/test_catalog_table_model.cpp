// The grid model over a table, and finding cells that contain a text.
#include "store/CatalogTableModel.h"
#include "store/CellSearch.h"

#include <QSignalSpy>
#include <QtTest>

// The QTest::addColumn<CellPos> and QFETCH(CellPos, ...) calls further down carry positions in a
// QVariant, which needs this declaration. It must stay at global scope, because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(CellPos)

namespace {

// The first row sets the width, so the list must not be empty and no later row may be longer than
// the first.
CatalogTable makeTable(const QList<QStringList> &rows)
{
    // Columns come first, and the row count includes the header: searchTable() gives 2 columns and
    // 7 rows.
    CatalogTable table(int(rows.front().size()), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.SetCell(c, r, rows[r][c]);
    return table;
}

// Row 0 is the header; the records hold names in different letter cases.
CatalogTable searchTable()
{
    // Each key equals its table row, so CellPos{1, 4} is "HARBOUR". The expected positions and
    // counts in the tests rest on this order; adding or moving a row shifts them.
    return makeTable({{"Record Key", "Name"},
                      {"1", "Harbour Lights"},
                      {"2", "tide"},
                      {"3", "Ängel harbour"},
                      {"4", "HARBOUR"},
                      {"5", "Straße"},
                      {"6", "\u212Aelvin"}}); // begins with the Kelvin sign, lowered to "k"
}

} // namespace

// Two row numberings meet here. Model rows start at the first record, while CellPos and
// CatalogTable rows count the header as row 0: "HARBOUR" is model row 3 but table row 4.
class TestCatalogTableModel : public QObject
{
    Q_OBJECT

private slots:
    void showsRecordRowsUnderTheHeaderRow()
    {
        // The model goes on reading this object, so it is declared first and outlives the model.
        CatalogTable table = searchTable();
        CatalogTableModel model(table);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Record Key"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Harbour Lights"));
        QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("5"));
        QCOMPARE(model.index(5, 1).data().toString(), QStringLiteral("\u212Aelvin"));
        QVERIFY(!(model.index(0, 0).flags() & Qt::ItemIsEditable));
        QVERIFY(model.index(0, 0).flags() & Qt::ItemIsSelectable);

        // The model reads the live table: after a change, reload() tells the views.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // This is a table row, so 1 removes "Harbour Lights", the first record, and "tide" moves
        // up to model row 0.
        table.RemoveRow(1);
        // The old count must hold until reload(), because Qt views expect the row count to change
        // only together with a notice from the model.
        QCOMPARE(model.rowCount(), 6);
        model.reload();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("tide"));

        // A table with only its empty record shows that one empty row.
        CatalogTable empty(3, 2);
        CatalogTableModel emptyModel(empty);
        QCOMPARE(emptyModel.rowCount(), 1);
        QCOMPARE(emptyModel.index(0, 2).data().toString(), QString());
    }

    void highlightsCellsContainingTheText()
    {
        const CatalogTable table = searchTable();
        CatalogTableModel model(table);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setHighlight(QStringLiteral("harbour"), false);
        // One signal covers the whole change of highlight, rather than one for each matching cell.
        QCOMPARE(changed.count(), 1);
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QVERIFY(!model.index(row, 0).data(CatalogTableModel::HighlightRole).toBool());
            if (model.index(row, 1).data(CatalogTableModel::HighlightRole).toBool())
                rows.append(row);
        }
        // These are "Harbour Lights", "Ängel harbour" and "HARBOUR", counted in model rows.
        QCOMPARE(rows, (QList<int>{0, 2, 3}));
        // With case matched, the capital H rules out "Harbour Lights", while "Ängel harbour" in
        // model row 2 still matches.
        model.setHighlight(QStringLiteral("harbour"), true);
        QVERIFY(!model.index(0, 1).data(CatalogTableModel::HighlightRole).toBool());
        QVERIFY(model.index(2, 1).data(CatalogTableModel::HighlightRole).toBool());
        model.clearHighlight();
        QVERIFY(!model.isHighlighting());
        QVERIFY(!model.index(2, 1).data(CatalogTableModel::HighlightRole).toBool());
    }

    // A search walks cell by cell along the rows from the one next to `from`, goes round at the
    // end, and tries `from` itself last. A default CellPos means no current cell as input and no
    // match as result.
    void findsCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CellPos>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<CellPos>("found");
        const CellPos none;
        QTest::newRow("first match without a current cell") << "harbour" << none << true << false << CellPos{1, 1};
        QTest::newRow("next after the current cell") << "harbour" << CellPos{1, 3} << true << false << CellPos{1, 4};
        QTest::newRow("case-blind, over rows without it")
            << "HarBour" << CellPos{1, 1} << true << false << CellPos{1, 3};
        QTest::newRow("goes round to the start") << "harbour" << CellPos{1, 4} << true << false << CellPos{1, 1};
        QTest::newRow("same row, next column") << "r" << CellPos{0, 1} << true << false << CellPos{1, 1};
        QTest::newRow("previous in the same row") << "1" << CellPos{1, 1} << false << false << CellPos{0, 1};
        QTest::newRow("previous") << "harbour" << CellPos{1, 4} << false << false << CellPos{1, 3};
        QTest::newRow("previous goes round to the end")
            << "harbour" << CellPos{1, 1} << false << false << CellPos{1, 4};
        // Going backwards without a current cell starts at the end: row 6 has no "ß", so row 5 is
        // found.
        QTest::newRow("previous without a current cell") << "ß" << none << false << false << CellPos{1, 5};
        QTest::newRow("match case") << "HARBOUR" << none << true << true << CellPos{1, 4};
        // Only this cell matches in lower case, so the search must go full circle and still accept
        // its starting point.
        QTest::newRow("match case, only the cell itself")
            << "harbour" << CellPos{1, 3} << true << true << CellPos{1, 3};
        QTest::newRow("letters outside ASCII, case-blind") << "ÄNGEL" << none << true << false << CellPos{1, 3};
        QTest::newRow("letters outside ASCII, match case") << "ängel" << none << true << true << none;
        QTest::newRow("needle outside ASCII in an ASCII cell")
            << "ß" << CellPos{0, 1} << true << false << CellPos{1, 5};
        // The needle is plain ASCII but the cell's first letter is not, so comparing only ASCII
        // letters without regard to case would miss this match.
        QTest::newRow("a letter that lowers into ASCII") << "KEL" << none << true << false << CellPos{1, 6};
        QTest::newRow("... but only without regard to case") << "kel" << none << true << true << none;
        QTest::newRow("no match") << "zebra" << CellPos{1, 2} << true << false << none;
        QTest::newRow("empty text") << "" << none << true << false << none;
        QTest::newRow("the header is not searched") << "Record" << none << true << false << none;
        // A start outside the table must be tolerated. Since "tide" occurs once, the result does
        // not depend on where the search begins.
        QTest::newRow("current cell outside the table") << "tide" << CellPos{7, 40} << false << false << CellPos{1, 2};
    }

    void findsCells()
    {
        QFETCH(QString, text);
        QFETCH(CellPos, from);
        QFETCH(bool, forward);
        QFETCH(bool, matchCase);
        QFETCH(CellPos, found);
        const CellPos result = FindCell(searchTable(), from, text, forward, matchCase);
        // Column and row are compared apart, so a failure shows which of them differs.
        QCOMPARE(result.col, found.col);
        QCOMPARE(result.row, found.row);
    }

    void findsInAnyGrid()
    {
        // Any grid of UTF-8 cells can be searched, here rows 0..2 of three columns.
        const QList<QByteArray> cells = {"a", "bc", "", "", "cab", "x", "c", "", ""};
        // Cells lie row after row: column 0 of row 2 is cells[2 * 3 + 0], the "c". The view only
        // points into `cells`, which must outlive the searches.
        auto cellAt = [&cells](int col, int row) { return QByteArrayView(cells[row * 3 + col]); };
        const CellMatcher c(QStringLiteral("C"), false);
        QCOMPARE(FindCell(3, 0, 3, cellAt, CellPos{}, c, true), (CellPos{1, 0}));
        QCOMPARE(FindCell(3, 0, 3, cellAt, CellPos{1, 0}, c, true), (CellPos{1, 1}));
        QCOMPARE(FindCell(3, 0, 3, cellAt, CellPos{1, 1}, c, true), (CellPos{0, 2}));
        // Backwards from "bc" comes "a", which does not match; the search then goes round to the
        // last row, passes two empty cells and finds "c".
        QCOMPARE(FindCell(3, 0, 3, cellAt, CellPos{1, 0}, c, false), (CellPos{0, 2}));
        QCOMPARE(FindCell(3, 0, 3, cellAt, CellPos{}, CellMatcher(QStringLiteral("C"), true), true), CellPos{});
        // With no rows to search nothing is found, although `cellAt` could still deliver matching
        // cells.
        QCOMPARE(FindCell(3, 0, 0, cellAt, CellPos{}, c, true), CellPos{});
    }
};

QTEST_GUILESS_MAIN(TestCatalogTableModel)
#include "test_catalog_table_model.moc"
