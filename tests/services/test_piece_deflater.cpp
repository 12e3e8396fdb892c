#include "services/PieceDeflater.h"

#include <QtTest>

#include <zlib.h>

namespace {

// Inflates a raw deflate stream whole; nothing when it is damaged or does not end.
std::optional<QByteArray> inflated(const QByteArray &deflated)
{
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    QByteArray out;
    int result = Z_OK;
    while (result == Z_OK) {
        char buffer[1 << 16];
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.avail_in != 0)
        return std::nullopt;
    return out;
}

// Text like a table file's, whose lines repeat words from far back, so that pieces
// refer back across their starts.
QByteArray tableText(qsizetype size)
{
    QByteArray text;
    for (int row = 0; text.size() < size; ++row)
        text += "4," + QByteArray::number(row) + ",The " + QByteArray::number((row * 7919) % 997) +
                " Lighthouse of Tromsø\r\n";
    text.truncate(size);
    return text;
}

// Bytes that do not shrink.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &c : bytes) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    return bytes;
}

} // namespace

class TestPieceDeflater : public QObject
{
    Q_OBJECT

private slots:
    // The pieces, given in calls of several pieces each, written one after another
    // inflate to the bytes given: each piece's dictionary is exactly what came before.
    void piecesInflateToTheBytesGiven_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("pieceSizes"); // the bytes cut in pieces of these sizes, round
        QTest::addColumn<int>("piecesPerCall");
        QTest::newRow("nothing") << QByteArray() << QList<int>{0} << 1;
        QTest::newRow("one small piece") << tableText(1000) << QList<int>{1000} << 1;
        QTest::newRow("megabyte pieces, two at a time") << tableText(5'300'000) << QList<int>{1 << 20} << 2;
        // Pieces shorter than the dictionary: it reaches back over several of them,
        // in this call and the calls before.
        QTest::newRow("short pieces") << tableText(300'000) << QList<int>{5000, 40000, 100, 32768, 20000} << 3;
        QTest::newRow("random bytes") << noise(200'000) << QList<int>{70'000} << 2;
    }

    void piecesInflateToTheBytesGiven()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, pieceSizes);
        QFETCH(int, piecesPerCall);
        std::vector<QByteArrayView> pieces;
        for (qsizetype at = 0, i = 0; at < bytes.size() || pieces.empty(); ++i) {
            const qsizetype size = std::min<qsizetype>(pieceSizes[i % pieceSizes.size()], bytes.size() - at);
            pieces.push_back(QByteArrayView(bytes).sliced(at, size));
            at += size;
        }
        PieceDeflater deflater(Z_DEFAULT_COMPRESSION);
        QByteArray stream;
        for (size_t first = 0; first < pieces.size(); first += size_t(piecesPerCall)) {
            const size_t end = std::min(pieces.size(), first + size_t(piecesPerCall));
            const std::vector<QByteArrayView> call(pieces.begin() + qsizetype(first), pieces.begin() + qsizetype(end));
            const std::optional<std::vector<QByteArray>> deflated = deflater.deflate(call, end == pieces.size());
            QVERIFY(deflated);
            QCOMPARE(deflated->size(), call.size());
            for (const QByteArray &piece : *deflated)
                stream += piece;
        }
        const std::optional<QByteArray> back = inflated(stream);
        QVERIFY(back);
        QCOMPARE(back->size(), bytes.size());
        QVERIFY(*back == bytes);
        // Deflated as one deflater would: text shrinks as much, give or take a little.
        if (bytes.size() > 100'000 && bytes.startsWith("4,0,")) {
            QByteArray whole(qsizetype(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
            uLongf wholeSize = uLongf(whole.size());
            QCOMPARE(compress2(reinterpret_cast<Bytef *>(whole.data()), &wholeSize,
                               reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()),
                               Z_DEFAULT_COMPRESSION),
                     Z_OK);
            QVERIFY2(stream.size() < qsizetype(wholeSize) * 102 / 100,
                     qPrintable(QStringLiteral("%1 against %2").arg(stream.size()).arg(wholeSize)));
        }
    }
};

QTEST_GUILESS_MAIN(TestPieceDeflater)
#include "test_piece_deflater.moc"
