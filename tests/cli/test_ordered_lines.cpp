// Lines made in index order and written in another order come out as if written one
// after another in that order, whatever the piece size.
#include "cli/OrderedLines.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// Lines of 2 to 41 bytes, and one of 5000 bytes at index 3 when there are that many.
QByteArray lineOf(int index)
{
    const qsizetype length = index == 3 ? 5000 : 1 + index % 40;
    return QByteArray(length, char('a' + index % 26)) + '\n';
}

QByteArray written(const std::vector<int> &order, qint64 pieceBytes, QList<qsizetype> &pieceSizes)
{
    std::vector<qint64> lengths(order.size());
    for (size_t index = 0; index < lengths.size(); ++index)
        lengths[index] = lineOf(int(index)).size();
    QByteArray out;
    WriteLinesInOrder(
        order, lengths,
        [](int index, char *to) {
            const QByteArray line = lineOf(index);
            std::copy(line.begin(), line.end(), to);
        },
        [&](QByteArrayView piece) {
            out += piece;
            pieceSizes.append(piece.size());
        },
        pieceBytes);
    return out;
}

QByteArray expected(const std::vector<int> &order)
{
    QByteArray out;
    for (const int index : order)
        out += lineOf(index);
    return out;
}

} // namespace

class TestOrderedLines : public QObject
{
    Q_OBJECT

private slots:
    void linesComeInTheirOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("pieceBytes");
        QTest::newRow("none") << 0 << qint64(1 << 20);
        QTest::newRow("one") << 1 << qint64(1 << 20);
        QTest::newRow("one piece") << 1000 << qint64(1 << 20);
        QTest::newRow("pieces smaller than a line") << 1000 << qint64(10);
        QTest::newRow("pieces of some lines") << 1000 << qint64(300);
        // More items than one thread's share, so that several threads make lines.
        QTest::newRow("many items") << 300000 << qint64(1 << 20);
    }

    void linesComeInTheirOrder()
    {
        QFETCH(int, count);
        QFETCH(qint64, pieceBytes);
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        QRandomGenerator random(19);
        std::shuffle(order.begin(), order.end(), random);
        QList<qsizetype> pieceSizes;
        const QByteArray out = written(order, pieceBytes, pieceSizes);
        QCOMPARE(out, expected(order));
        QCOMPARE(pieceSizes.isEmpty(), count == 0);
        // No piece is bigger than asked unless a line alone is.
        const qint64 longestLine = count > 3 ? 5001 : 41;
        for (const qsizetype size : pieceSizes)
            QVERIFY2(size <= std::max(pieceBytes, longestLine), qPrintable(QString::number(size)));
    }
};

QTEST_APPLESS_MAIN(TestOrderedLines)
#include "test_ordered_lines.moc"
