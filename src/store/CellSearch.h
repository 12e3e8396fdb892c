#pragma once

#include "store/CatalogTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whether a cell's text contains a search text, with or without regard to case.
// Without regard to case means: the lowered cell contains the lowered text. Cells
// are tested in their stored UTF-8 form, so that a search over a large table
// decodes only the few cells that hold letters outside ASCII.
class CellMatcher
{
public:
    CellMatcher() = default;
    CellMatcher(const QString &text, bool matchCase);

    // An empty text matches nothing.
    bool isEmpty() const { return m_needle.isEmpty(); }
    bool matches(QByteArrayView utf8) const;

private:
    QByteArray m_needle; // UTF-8; lowered unless the case must match
    QString m_loweredText;
    bool m_matchCase = false;
    bool m_asciiNeedle = false;
};

// A cell of a grid; invalid when either coordinate is negative.
struct CellPos
{
    int col = -1;
    int row = -1;

    bool isValid() const { return col >= 0 && row >= 0; }
    friend bool operator==(const CellPos &, const CellPos &) = default;
};

// Looks through the cells of rows [firstRow, rowEnd) and columns [0, colCount) in
// reading order (row by row, left to right) for the next cell after `from`, or with
// forward false the previous one before it, that the matcher accepts, going round
// from the end to the start (or back); `from` itself is looked at last. Without a
// usable `from` the search starts at the first cell (backwards: the last one).
// cellAt(col, row) gives a cell's UTF-8 text. Returns an invalid position when no
// cell matches.
template <typename CellAt>
CellPos FindCell(int colCount, int firstRow, int rowEnd, CellAt &&cellAt, CellPos from, const CellMatcher &matcher,
                 bool forward)
{
    if (matcher.isEmpty() || colCount <= 0 || rowEnd <= firstRow)
        return {};
    const qint64 total = qint64(rowEnd - firstRow) * colCount;
    const bool fromValid = from.col >= 0 && from.col < colCount && from.row >= firstRow && from.row < rowEnd;
    // The reading-order index of the cell to start after (or before).
    qint64 start = forward ? -1 : total;
    if (fromValid)
        start = qint64(from.row - firstRow) * colCount + from.col;
    for (qint64 step = 1; step <= total; ++step) {
        qint64 index = forward ? start + step : start - step;
        if (index >= total)
            index -= total;
        else if (index < 0)
            index += total;
        const int row = firstRow + int(index / colCount);
        const int col = int(index % colCount);
        if (matcher.matches(cellAt(col, row)))
            return {col, row};
    }
    return {};
}

// The same over the record rows (1 and below) of a table, in table coordinates.
CellPos FindCell(const CatalogTable &table, CellPos from, const QString &text, bool forward, bool matchCase);
