// The catalogue's built-in layouts, the upgrade of older tables and the one-time
// pages migration.
#include "store/Catalogue.h"
#include "store/SchemaUpgrade.h"
#include "store/TableFile.h"
#include "support/CatalogueBuilder.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Keeps the migration mark in memory and counts how often it is written, so a test can tell
// whether the migration or its caller recorded it.
class MemoryFlag : public PagesMigrationFlag
{
public:
    bool migrated = false;
    int writes = 0;
    bool pagesMigrated() const override { return migrated; }
    Result setPagesMigrated() override
    {
        migrated = true;
        ++writes;
        return Result::success();
    }
};

// Row 0 of a table holds its header texts, and GetCell takes the column before the row, so this
// walks the columns of row 0.
QStringList headers(const CatalogTable &t)
{
    QStringList list;
    for (int c = 0; c < t.ColCount(); ++c)
        list.append(t.GetCell(c, 0));
    return list;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void newCatalogueHasTheCurrentLayout()
    {
        Catalogue catalogue;
        UpgradeSchema(catalogue);
        const QList<QPair<TableId, int>> expected = {
            {TableId::Books, 24},     {TableId::History, 8},   {TableId::Series, 2},   {TableId::Authors, 7},
            {TableId::Publishers, 2}, {TableId::Stores, 2},    {TableId::Bindings, 2}, {TableId::Locations, 2},
            {TableId::Categories, 2}, {TableId::WishList, 14}, {TableId::Tags, 2}};
        for (const auto &[id, cols] : expected) {
            const CatalogTable &t = catalogue.table(id);
            // A table without records still has two rows, the header row 0 and an empty record row
            // 1, so a row count of 2 and IsEmpty() hold together.
            QCOMPARE(t.ColCount(), cols);
            QCOMPARE(t.RowCount(), 2);
            QVERIFY(t.IsEmpty());
            QCOMPARE(t.GetCell(0, 0), QStringLiteral("Record Key"));
            QCOMPARE(t.ColumnWidth(0), 84);
        }
        const CatalogTable &books = catalogue.Database_Books;
        // Column 16 is "Read" and the eight names run to column 23, the last of 24. Code that
        // reaches book columns by number depends on this order.
        QCOMPARE(headers(books).mid(16), (QStringList{"Read", "Description", "Large Image", "Small Image",
                                                      "Amazon Image", "Tags", "Rating", "eBook File"}));
        QCOMPARE(books.ColumnWidth(8), 115);
        QCOMPARE(books.ColumnWidth(23), 64);
        QCOMPARE(headers(catalogue.Database_WishList).mid(10),
                 (QStringList{"Release Month", "Entry Status", "ISBN", "Category"}));
        QCOMPARE(catalogue.Database_Tags.GetCell(1, 0), QStringLiteral("Tag"));
        QCOMPARE(catalogue.Database_Tags.ColumnWidth(1), 190);
        QCOMPARE(catalogue.Database_Locations.ColumnWidth(1), 480);
        QCOMPARE(headers(catalogue.Database_Authors), (QStringList{"Record Key", "Author Name", "Display Name",
                                                                   "Wish List Status", "URL", "Hidden", "Country"}));
    }

    void olderLayoutsAreUpgraded_data()
    {
        // The table id passes through the data rows as an int and is turned back into a TableId by
        // the test.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("books 21") << int(TableId::Books) << 21 << 24;
        QTest::newRow("books 22") << int(TableId::Books) << 22 << 24;
        QTest::newRow("books 23") << int(TableId::Books) << 23 << 24;
        // A table wider than the current layout keeps its extra column: the upgrade adds columns
        // and must not cut any off.
        QTest::newRow("books 25 kept") << int(TableId::Books) << 25 << 25;
        QTest::newRow("authors 6") << int(TableId::Authors) << 6 << 7;
        QTest::newRow("wish list 12") << int(TableId::WishList) << 12 << 14;
        // The wish list gains its last two columns together, starting from 12. One that already
        // has 13 stays at 13 and is not filled up to 14.
        QTest::newRow("wish list 13 kept") << int(TableId::WishList) << 13 << 13;
    }

    void olderLayoutsAreUpgraded()
    {
        QFETCH(int, table);
        QFETCH(int, before);
        QFETCH(int, after);
        const auto id = TableId(table);
        Catalogue catalogue;
        CatalogTable &t = catalogue.table(id);
        // The first line gives columns and rows, and each further line gives column, row and text.
        // With before = 21 the file starts "21,2", then puts "5" in column 0 and "kept" in column
        // 1 of row 1.
        QByteArray file = QByteArray::number(before) + ",2\r\n0,1,5\r\n1,1,kept\r\n";
        QVERIFY(TableFile::loadBytes(t, file, QStringLiteral("t.db")).ok);
        UpgradeSchema(catalogue);
        QCOMPARE(t.ColCount(), after);
        // The record's old text must survive the widening in its own column.
        QCOMPARE(t.GetCell(1, 1), QStringLiteral("kept"));
        // Only the added columns are checked, for the default width and an empty cell in the old
        // record. In the "kept" cases before equals after, so the loop does not run.
        for (int c = before; c < after; ++c) {
            QCOMPARE(t.ColumnWidth(c), 64);
            QCOMPARE(t.GetCell(c, 1), QString());
        }
        // Each step writes the header of the column it adds.
        const QStringList added = {"Tags", "Rating", "eBook File"};
        // The names start at column 21, hence the index c - 21. From 22 columns the loop checks
        // column 22 against "Rating" and 23 against "eBook File"; from 25 it checks nothing, and
        // for other tables the id test ends it at once.
        for (int c = qMax(21, before); id == TableId::Books && c < 24; ++c)
            QCOMPARE(t.GetCell(c, 0), added[c - 21]);
        if (id == TableId::WishList && before == 12) {
            QCOMPARE(t.GetCell(12, 0), QStringLiteral("ISBN"));
            QCOMPARE(t.GetCell(13, 0), QStringLiteral("Category"));
        }
        if (id == TableId::Authors)
            QCOMPARE(t.GetCell(6, 0), QStringLiteral("Country"));
    }

    void pagesMigrationRunsOnce()
    {
        Catalogue catalogue;
        CatalogTable &books = catalogue.Database_Books;
        const QStringList pages = {"1,024", "350", "", "1,234,567"};
        for (const QString &p : pages) {
            // A new table already has rows 0 and 1, so the four page counts land in rows 2 to 5
            // and row 1 stays an empty record. The empty text is in row 4.
            const int row = books.AppendRow();
            books.SetCell(0, row, QString::number(row));
            books.SetCell(BookCol::Pages, row, p);
        }
        MemoryFlag flag;
        // One changed cell is enough for PagesChanged. Here rows 2 and 5 lose their commas, both
        // of them in "1,234,567", while "350" stays as it was.
        QCOMPARE(RunPagesMigration(books, flag), PagesMigration::PagesChanged);
        QCOMPARE(books.GetCell(BookCol::Pages, 2), QStringLiteral("1024"));
        QCOMPARE(books.GetCell(BookCol::Pages, 3), QStringLiteral("350"));
        QCOMPARE(books.GetCell(BookCol::Pages, 5), QStringLiteral("1234567"));
        // The flag is the caller's to record, once the books are saved.
        QCOMPARE(flag.writes, 0);

        // The test now acts as the caller and records the mark itself. The comma put into row 3
        // afterwards must survive, which shows that a set flag stops the migration before it
        // touches a cell.
        QVERIFY(flag.setPagesMigrated().ok);
        books.SetCell(BookCol::Pages, 3, QStringLiteral("2,048"));
        QCOMPARE(RunPagesMigration(books, flag), PagesMigration::AlreadyDone);
        QCOMPARE(books.GetCell(BookCol::Pages, 3), QStringLiteral("2,048"));
        QCOMPARE(flag.writes, 1);

        // Page counts without commas leave nothing changed.
        MemoryFlag fresh;
        // The fresh flag is unset, so the rows really are looked at. The first run cleaned rows 2
        // and 5, and this line removes the last comma, from row 3.
        books.SetCell(BookCol::Pages, 3, QStringLiteral("2048"));
        QCOMPARE(RunPagesMigration(books, fresh), PagesMigration::NothingChanged);
        QCOMPARE(books.GetCell(BookCol::Pages, 3), QStringLiteral("2048"));
    }

    void catalogueLoadsWhatExistsAndStopsAtAFailure()
    {
        TestDataDir dir;
        // Only two table files exist. The book refers to the series by its key 812, and its 21
        // columns are an older layout that load() must accept.
        dir.write(QStringLiteral("databases/series.db"), "2,2\r\n0,1,812\r\n1,1,Harbour Tales\r\n");
        dir.write(QStringLiteral("databases/books.db"), "21,2\r\n0,1,5\r\n2,1,812\r\n");
        Catalogue catalogue;
        QVERIFY(catalogue.load(dir.path()).ok);
        QCOMPARE(catalogue.Database_Series.GetCell(1, 1), QStringLiteral("Harbour Tales"));
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Series, 1), QStringLiteral("812"));
        // A missing file is no failure: the authors table stays empty but keeps its built-in
        // headers.
        QVERIFY(catalogue.Database_Authors.IsEmpty());
        QCOMPARE(catalogue.Database_Authors.GetCell(1, 0), QStringLiteral("Author Name"));

        // A table file that is a folder cannot be read: loading stops there.
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("locations.db"));
        Catalogue again;
        // Starts as a table other than the expected one, so the comparison with Locations can pass
        // only if load() wrote the id.
        TableId failed = TableId::Books;
        const Result result = again.load(dir.path(), &failed);
        QVERIFY(!result.ok);
        QCOMPARE(failed, TableId::Locations);
        QCOMPARE(result.error, QStringLiteral("Cannot open file ") +
                                   dir.filePath(QStringLiteral("databases/locations.db")) +
                                   QStringLiteral(": it is a folder"));
    }

    void keysMayRepeatAcrossTables()
    {
        // Each table is given one record, which takes the empty record row, so both lookups must
        // answer row 1. A key has to be unique only within its own table.
        const Catalogue catalogue = CatalogueBuilder().book("42").author("42", "Ōe").build();
        QCOMPARE(catalogue.Database_Authors.LastRowWithValue(0, QStringLiteral("42")), 1);
        QCOMPARE(catalogue.Database_Books.LastRowWithValue(0, QStringLiteral("42")), 1);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
