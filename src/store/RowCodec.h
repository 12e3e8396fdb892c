#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A row's cells packed into one buffer: for each column from 0, the length of the
// cell's UTF-8 text as a little-endian base-128 number, then the text. Empty cells
// at the end are left out, so an empty row is an empty buffer.
namespace RowCodec {

inline void appendLength(QByteArray &out, qsizetype length)
{
    auto value = quint64(length);
    while (value >= 0x80) {
        out.append(char(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    out.append(char(value));
}

inline void appendCell(QByteArray &out, QByteArrayView text)
{
    appendLength(out, text.size());
    out.append(text.data(), text.size());
}

// Reads one length at p (which must lie before end) and moves p past it.
inline qsizetype readLength(const char *&p, const char *end)
{
    quint64 value = 0;
    int shift = 0;
    while (p < end) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
        shift += 7;
    }
    return qsizetype(value);
}

inline QByteArrayView cell(const QByteArray &row, int col)
{
    const char *p = row.constData();
    const char *end = p + row.size();
    for (int c = 0; p < end; ++c) {
        const qsizetype length = readLength(p, end);
        if (c == col)
            return QByteArrayView(p, length);
        p += length;
    }
    return {};
}

// Reads the cells of one row in column order, walking the row once: a test of several
// columns that ends at the first that matches reads no further than that column.
class Cursor
{
public:
    explicit Cursor(const QByteArray &row) : m_p(row.constData()), m_end(row.constData() + row.size()) {}

    // The cell in the column; columns must be asked for in order (one column may be
    // asked for again).
    QByteArrayView cell(int col)
    {
        if (col == m_col - 1)
            return m_last;
        while (m_p < m_end) {
            const qsizetype length = readLength(m_p, m_end);
            m_last = QByteArrayView(m_p, length);
            m_p += length;
            if (m_col++ == col)
                return m_last;
        }
        return {};
    }

private:
    const char *m_p;
    const char *m_end;
    int m_col = 0; // the column the next cell read is in
    QByteArrayView m_last;
};

// Calls f(col, text) for every column held in the row, empty cells included.
template <typename F> void forEachCell(const QByteArray &row, F &&f)
{
    const char *p = row.constData();
    const char *end = p + row.size();
    for (int c = 0; p < end; ++c) {
        const qsizetype length = readLength(p, end);
        f(c, QByteArrayView(p, length));
        p += length;
    }
}

// Number of columns held in the row (trailing empty cells left out).
inline int heldColumns(const QByteArray &row)
{
    int count = 0;
    forEachCell(row, [&](int, QByteArrayView) { ++count; });
    return count;
}

// Packs cells into a row buffer, leaving out trailing empty cells.
QByteArray encode(const QByteArrayView *cells, int count);
// The row with one cell replaced.
QByteArray withCell(const QByteArray &row, int col, QByteArrayView text);
// The row cut to its first count columns.
QByteArray truncated(const QByteArray &row, int count);

} // namespace RowCodec
