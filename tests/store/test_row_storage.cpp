// Rows kept in the arena read back as stored, across its small blocks and the large
// ones laid on huge pages, and a cursor over a row gives each cell as the codec does.
#include "store/RowArena.h"
#include "store/RowCodec.h"

#include <QtTest>

#include <vector>

class TestRowStorage : public QObject
{
    Q_OBJECT

private slots:
    // Enough rows to fill the first blocks and several of the largest, plus rows too big
    // for a block, each with its own bytes.
    void rowsReadBackAsStored()
    {
        std::vector<QByteArray> kept;
        std::vector<QByteArray> expected;
        {
            RowArena arena;
            for (int i = 0; i < 40000; ++i) {
                const int size = i % 997 == 0 ? 300 << 10 : 1 + (i * 37) % 900;
                QByteArray bytes(size, char('a' + i % 26));
                bytes.replace(0, 8, QByteArray::number(i).rightJustified(8, '0'));
                expected.push_back(bytes);
                kept.push_back(arena.store(bytes));
            }
            QCOMPARE(arena.store(QByteArrayView()), QByteArray());
            for (size_t i = 0; i < kept.size(); ++i)
                QVERIFY2(kept[i] == expected[i], qPrintable(QString::number(i)));
        }
    }

    void cursorReadsCellsInOrder_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("every column") << QList<int>{0, 1, 2, 3};
        QTest::newRow("skipping") << QList<int>{1, 3};
        QTest::newRow("one asked twice") << QList<int>{0, 2, 2, 3};
        QTest::newRow("past the held cells") << QList<int>{2, 5, 9};
        QTest::newRow("only the last") << QList<int>{3};
    }

    void cursorReadsCellsInOrder()
    {
        QFETCH(QList<int>, columns);
        const QByteArray longCell(200, 'x');
        QByteArray row;
        for (const QByteArrayView cell :
             {QByteArrayView("key"), QByteArrayView(), QByteArrayView(longCell), QByteArrayView("Zoë")})
            RowCodec::appendCell(row, cell);
        RowCodec::Cursor cursor(row);
        for (const int col : columns)
            QCOMPARE(cursor.cell(col), RowCodec::cell(row, col));
    }
};

QTEST_APPLESS_MAIN(TestRowStorage)
#include "test_row_storage.moc"
