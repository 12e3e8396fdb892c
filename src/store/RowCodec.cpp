#include "store/RowCodec.h"

#include <QVarLengthArray>

namespace RowCodec {

QByteArray encode(const QByteArrayView *cells, int count)
{
    int used = count;
    while (used > 0 && cells[used - 1].isEmpty())
        --used;
    qsizetype size = 0;
    for (int c = 0; c < used; ++c)
        size += cells[c].size() + 2;
    QByteArray out;
    out.reserve(size);
    for (int c = 0; c < used; ++c)
        appendCell(out, cells[c]);
    out.squeeze();
    return out;
}

QByteArray withCell(const QByteArray &row, int col, QByteArrayView text)
{
    QVarLengthArray<QByteArrayView, 32> cells;
    forEachCell(row, [&](int, QByteArrayView v) { cells.append(v); });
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
