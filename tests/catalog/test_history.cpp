// Change history records, the records of one book, the count line and the history grid.
#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "editing/HistoryGridModel.h"
#include "editing/ui/HistoryGrid.h"
#include "store/Catalogue.h"
#include "store/Schema.h"

#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTableView>
#include <QtTest>

namespace {

// The day 25 cannot be taken for a month, and the single-digit second 9 shows whether times are
// padded to two digits, as in "14:05:09".
const QDateTime kChristmas(QDate(2008, 12, 25), QTime(14, 5, 9));

// Reads a whole row left to right, so one comparison covers every column and its order. GetCell
// takes the column first and the row second.
QStringList rowCells(const CatalogTable &table, int row)
{
    QStringList cells;
    for (int col = 0; col < table.ColCount(); ++col)
        cells << table.GetCell(col, row);
    return cells;
}

} // namespace

// The clock and the regional formats are set through free functions and outlast a single test, so
// init sets them and cleanup resets them. Qt Test calls both around every test function and around
// each row of a data-driven one. The tests write records with AddHistoryRecord, either through a
// catalogue or straight into a table, and then read them back as raw cells, as the records of one
// book, or through the grid.
class TestHistory : public QObject
{
    Q_OBJECT

private:
    // The time the history clock reports. A test assigns to it to let time pass between two
    // records.
    QDateTime m_now = kChristmas;

private slots:
    void init()
    {
        m_now = kChristmas;
        // The lambda captures this, not the value, so a later change of m_now applies from the
        // next record on.
        SetHistoryClock([this] { return m_now; });
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    }
    void cleanup()
    {
        // The clock set in init points to this object, so it is replaced by an empty function
        // before the object can go away.
        SetHistoryClock({});
        RegionalFormats::setCurrent(RegionalFormats());
    }

    void recordTypes()
    {
        // Comparing the full list fixes the order of the types as well as their spelling.
        QCOMPARE(HistoryType::all(), (QStringList{"Add Book", "Edit Field", "Mark as Read", "Amazon Import",
                                                  "Import Book", "Wish List", "Delete Book", "Duplicate Book"}));
    }

    // Only the date differs between the two locales; the time text is the same in both rows.
    void writesOneRecordWithTheDateAndTimeOfTheClock_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "25/12/2008"
                                 << "14:05:09";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "25.12.2008"
                                << "14:05:09";
    }
    void writesOneRecordWithTheDateAndTimeOfTheClock()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        // Replaces the British formats from init for this data row only; cleanup resets them
        // afterwards.
        RegionalFormats::setCurrent(RegionalFormats(locale));

        // A new catalogue's history table holds only its empty placeholder record;
        // the first record takes that row.
        Catalogue catalogue;
        CatalogTable &history = catalogue.Database_History;
        QCOMPARE(history.ColCount(), Schema::kHistoryColumns);
        QVERIFY(history.IsEmpty());
        const QString key = AddHistoryRecord(catalogue, QStringLiteral("4711"), HistoryType::EditField,
                                             HistoryField::Title, QStringLiteral("Old"), QStringLiteral("New"));
        // RowCount includes row 0, which holds no record, so two rows mean one record, found in
        // row 1.
        QCOMPARE(history.RowCount(), 2);
        QCOMPARE(history.RecordCount(), 1);
        QCOMPARE(rowCells(history, 1), (QStringList{key, "4711", date, time, "Edit Field", "Title", "Old", "New"}));
        // toInt gives 0 for text that is not a number, so the lower bound of 1 also rejects a key
        // that is not numeric.
        const int number = key.toInt();
        QVERIFY(number >= 1 && number <= 9999998);
        // Converting back and forth shows that the key is in its shortest form: "0042" would come
        // back as "42" and fail.
        QCOMPARE(QString::number(number), key);
    }

    void appendsRecordsInOrderWithUniqueKeys()
    {
        Catalogue catalogue;
        CatalogTable &history = catalogue.Database_History;
        // Adding a book: "Add Book", then the changed fields, then "Mark as Read".
        AddHistoryRecord(history, QStringLiteral("12"), HistoryType::AddBook);
        // The next two records share the time 14:05:10, so only their keys and their order in the
        // table tell them apart.
        m_now = m_now.addSecs(1);
        AddHistoryRecord(history, QStringLiteral("12"), HistoryType::EditField, HistoryField::Title, QString(),
                         QStringLiteral("Harbour Lights"));
        AddHistoryRecord(history, QStringLiteral("12"), HistoryType::EditField, HistoryField::Author, QString(),
                         QStringLiteral("Ann Tide"));
        // Midnight of the next day checks that the date moves on and that a time of all zeros is
        // still written in full.
        m_now = QDateTime(QDate(2008, 12, 26), QTime(0, 0, 0));
        AddHistoryRecord(history, QStringLiteral("12"), HistoryType::MarkAsRead, QString(), QString(),
                         HistoryValue::No);

        // Four records plus row 0. The first record filled the placeholder, so no blank row is
        // left between them.
        QCOMPARE(history.RowCount(), 5);
        // mid(1) drops the record key, whose value the test does not fix in advance; the
        // uniqueness check below covers the keys.
        QCOMPARE(rowCells(history, 1).mid(1), (QStringList{"12", "25/12/2008", "14:05:09", "Add Book", "", "", ""}));
        QCOMPARE(rowCells(history, 2).mid(1),
                 (QStringList{"12", "25/12/2008", "14:05:10", "Edit Field", "Title", "", "Harbour Lights"}));
        QCOMPARE(rowCells(history, 3).mid(1),
                 (QStringList{"12", "25/12/2008", "14:05:10", "Edit Field", "Author", "", "Ann Tide"}));
        QCOMPARE(rowCells(history, 4).mid(1),
                 (QStringList{"12", "26/12/2008", "00:00:00", "Mark as Read", "", "", "No"}));

        // Many more records: every key differs from all keys before it.
        for (int i = 0; i < 2000; ++i)
            AddHistoryRecord(history, QString::number(i % 7), HistoryType::ImportBook);
        // The set folds equal keys together. With 4 + 2000 records the table has 2005 rows, so the
        // set must hold 2004 keys; a single duplicate would make it smaller.
        QSet<QString> keys;
        for (int row = 1; row < history.RowCount(); ++row)
            keys.insert(history.GetCell(HistoryCol::RecordKey, row));
        QCOMPARE(keys.size(), history.RowCount() - 1);
        // The last pass has i = 1999, and 1999 % 7 is 4, so the bottom row must belong to book
        // "4". This shows that new records go to the end.
        QCOMPARE(history.GetCell(HistoryCol::BookKey, history.RowCount() - 1), QString::number(1999 % 7));
    }

    void aTableWithRecordsIsOnlyAppendedTo()
    {
        // A table whose first row has no key but other cells is not a placeholder.
        CatalogTable history = Schema::builtInTable(TableId::History);
        // Filling any cell other than the key is enough to turn the placeholder into a row that
        // must be kept.
        history.SetCell(HistoryCol::BookKey, 1, QStringLiteral("3"));
        AddHistoryRecord(history, QStringLiteral("5"), HistoryType::DeleteBook);
        // Row 0, the row without a key, and the new record in row 2. Reusing row 1 would leave two
        // rows and overwrite book "3".
        QCOMPARE(history.RowCount(), 3);
        QCOMPARE(history.GetCell(HistoryCol::BookKey, 1), QStringLiteral("3"));
        QCOMPARE(history.GetCell(HistoryCol::Type, 2), QStringLiteral("Delete Book"));
    }

    void recordsOfOneBookInTableOrder()
    {
        CatalogTable history = Schema::builtInTable(TableId::History);
        AddHistoryRecord(history, QStringLiteral("7"), HistoryType::AddBook);
        // The key "70" starts with "7", so a lookup that matched only the beginning of the key
        // would wrongly return row 2 as well.
        AddHistoryRecord(history, QStringLiteral("70"), HistoryType::AddBook);
        AddHistoryRecord(history, QStringLiteral("7"), HistoryType::EditField, HistoryField::CoverImage, QString(),
                         HistoryValue::ChangedImage);
        AddHistoryRecord(history, QStringLiteral("8"), HistoryType::DuplicateBook);
        AddHistoryRecord(history, QStringLiteral("7"), HistoryType::EditField, HistoryField::Rating,
                         QStringLiteral("2"), QStringLiteral("5"));

        // The result holds table row numbers, which start at 1 for records. Book "7" was written
        // first, third and fifth.
        QCOMPARE(HistoryRowsOfBook(history, QStringLiteral("7")), (QList<int>{1, 3, 5}));
        QCOMPARE(HistoryRowsOfBook(history, QStringLiteral("8")), (QList<int>{4}));
        QCOMPARE(HistoryRowsOfBook(history, QStringLiteral("9")), QList<int>());
        // An empty key finds nothing, rather than rows whose book key is empty.
        QCOMPARE(HistoryRowsOfBook(history, QString()), QList<int>());
        const QList<HistoryEntry> entries = HistoryOfBook(history, QStringLiteral("7"));
        QCOMPARE(entries.size(), 3);
        // An entry carries the six displayed values without the record key and the book key. Index
        // 1 is the second record of the book, which is table row 3.
        QCOMPARE(entries[1],
                 (HistoryEntry{"25/12/2008", "14:05:09", "Edit Field", "Cover Image", "", "Changed Image"}));
        QCOMPARE(entries[2].oldValue, QStringLiteral("2"));
    }

    void countLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << "0 History Records Found";
        // The wording does not change for a single record; only the number is replaced.
        QTest::newRow("one") << 1 << "1 History Records Found";
        QTest::newRow("many") << 12 << "12 History Records Found";
    }
    void countLine()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(HistoryCountLine(count), line);
    }

    void gridListsTheRecordsOfOneBook()
    {
        Catalogue catalogue;
        CatalogTable &history = catalogue.Database_History;
        AddHistoryRecord(catalogue, QStringLiteral("21"), HistoryType::AddBook);
        AddHistoryRecord(catalogue, QStringLiteral("22"), HistoryType::AddBook);
        // Moves the date from 25/12/2008 to 28/12/2008 and leaves the time alone, so the two rows
        // of book "21" differ in the date column.
        m_now = m_now.addDays(3);
        AddHistoryRecord(catalogue, QStringLiteral("21"), HistoryType::AmazonImport, HistoryField::Description,
                         QString(), HistoryValue::ChangedDescription);

        HistoryGrid grid;
        // The children are looked up by object name, so renaming them in the grid makes findChild
        // return null. The check below stops the test before either pointer is used.
        QTableView *view = grid.findChild<QTableView *>(QStringLiteral("Grid_History"));
        QLabel *count = grid.findChild<QLabel *>(QStringLiteral("Label_HistoryCount"));
        QVERIFY(view && count);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The label already shows a count before the first fill.
        QCOMPARE(count->text(), QStringLiteral("0 History Records Found"));

        const QStringList headers{"Date", "Time", "Type", "Field", "Old Value", "New Value"};
        const QList<int> widths{84, 85, 90, 100, 110, 110};
        QAbstractItemModel *model = view->model();
        QCOMPARE(model->columnCount(), 6);
        for (int col = 0; col < 6; ++col) {
            QCOMPARE(model->headerData(col, Qt::Horizontal).toString(), headers[col]);
            if (col < 5)
                QCOMPARE(view->columnWidth(col), widths[col]);
        }

        // Table row 2 belongs to book "22", so the grid shows table rows 1 and 3 as its rows 0 and
        // 1.
        grid.fill(history, QStringLiteral("21"));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(count->text(), QStringLiteral("2 History Records Found"));
        QCOMPARE(grid.countLine(), count->text());
        const QStringList first{"25/12/2008", "14:05:09", "Add Book", "", "", ""};
        const QStringList second{"28/12/2008", "14:05:09", "Amazon Import", "Description", "", "Changed Description"};
        for (int col = 0; col < 6; ++col) {
            QCOMPARE(model->index(0, col).data().toString(), first[col]);
            QCOMPARE(model->index(1, col).data().toString(), second[col]);
            // The edit triggers checked above belong to the view; the flags show that the model
            // does not offer its cells for editing either.
            QVERIFY(!(model->index(0, col).flags() & Qt::ItemIsEditable));
        }

        // Records added later show after the next fill.
        AddHistoryRecord(catalogue, QStringLiteral("21"), HistoryType::MarkAsRead, QString(), QString(),
                         HistoryValue::Yes);
        // The model keeps the rows of the last fill, so code that adds records must call fill
        // again to show them.
        QCOMPARE(model->rowCount(), 2);
        grid.fill(history, QStringLiteral("21"));
        QCOMPARE(model->rowCount(), 3);
        // Row 2 is the third record and column 2 is the type.
        QCOMPARE(model->index(2, 2).data().toString(), QStringLiteral("Mark as Read"));
        QCOMPARE(count->text(), QStringLiteral("3 History Records Found"));

        // Another book, a book without records, a new book without a key.
        grid.fill(history, QStringLiteral("22"));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(count->text(), QStringLiteral("1 History Records Found"));
        // The row shown for book "22" must disappear; fill replaces the earlier contents even when
        // it finds nothing.
        grid.fill(history, QStringLiteral("23"));
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(count->text(), QStringLiteral("0 History Records Found"));
        grid.fill(history, QString());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(count->text(), QStringLiteral("0 History Records Found"));
    }
};

// The grid is a widget, so the test needs the application object with GUI support that QTEST_MAIN
// creates.
QTEST_MAIN(TestHistory)
#include "test_history.moc"
