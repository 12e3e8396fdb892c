/*
 * Packs cell views into the row format. Changing or cutting a row means unpacking it into views,
 * editing that list and encoding it anew, so each result again lacks trailing empty cells.
 */
#include "store/RowCodec.h"

#include <cstring>

#include <QVarLengthArray>

namespace RowCodec {

QByteArray encode(const QByteArrayView *cells, int count)
{
    int used = count;
    while (used > 0 && cells[used - 1].isEmpty())
        --used;
    const auto lengthBytes = [](qsizetype length) {
        // One byte for each seven bits begun: a length of 127 takes one byte, 128 takes two.
        qsizetype bytes = 1;
        for (auto value = quint64(length); value >= 0x80; value >>= 7)
            ++bytes;
        return bytes;
    };
    qsizetype size = 0;
    for (int c = 0; c < used; ++c)
        size += lengthBytes(cells[c].size()) + cells[c].size();
    // Written in place into a buffer of the exact size: rows are packed by the million.
    QByteArray out(size, Qt::Uninitialized);
    char *p = out.data();
    for (int c = 0; c < used; ++c) {
        auto value = quint64(cells[c].size());
        // The low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC
        // 0x02.
        while (value >= 0x80) {
            *p++ = char(0x80 | (value & 0x7F));
            value >>= 7;
        }
        *p++ = char(value);
        // An empty view may hold a null pointer, which memcpy must not be given.
        if (!cells[c].isEmpty()) {
            std::memcpy(p, cells[c].data(), size_t(cells[c].size()));
            p += cells[c].size();
        }
    }
    return out;
}

QByteArray withCell(const QByteArray &row, int col, QByteArrayView text)
{
    QVarLengthArray<QByteArrayView, 32> cells;
    forEachCell(row, [&](int, QByteArrayView v) { cells.append(v); });
    // Fills the gap with empty cells when the column lies past those held.
    while (cells.size() <= col)
        cells.append(QByteArrayView());
    cells[col] = text;
    return encode(cells.constData(), int(cells.size()));
}

QByteArray truncated(const QByteArray &row, int count)
{
    QVarLengthArray<QByteArrayView, 32> cells;
    forEachCell(row, [&](int c, QByteArrayView v) {
        if (c < count)
            cells.append(v);
    });
    return encode(cells.constData(), int(cells.size()));
}

} // namespace RowCodec
