#pragma once

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

class CatalogTable;

// One change to a catalogue table, as the table made it, so that the same change can be
// made again on the table as it was before (the journal replays them at the next start).
// A row is kept as the table holds it (its cells, each with its length); taking it costs
// no copy of the cells.
struct TableChange
{
    enum Kind : quint8
    {
        SetRow = 1,  // row a now holds the cells of row
        AppendRow,   // a row holding the cells of row was added at the end
        RemoveRow,   // row a was removed
        MoveRow,     // row a was moved to index b
        RemoveRows,  // the rows in rows (ascending) were removed in one pass
        SetRowCount, // the row count was set to a
        SetColCount, // the column count was set to a
        RemoveColumn,
        ClearCells,
        SetWidth,   // column a is b wide
        WholeTable, // the table was replaced whole by whole
    };
    quint8 table = 0; // the TableId
    Kind kind = SetRow;
    int a = 0;
    int b = 0;
    QByteArray row;
    // Keeps the block a loaded row points into alive as long as the change is kept.
    std::shared_ptr<const void> keep;
    QList<int> rows;
    std::shared_ptr<const CatalogTable> whole;
};

// The changes of every table of a catalogue since they were last taken, in the order made.
using TableChangeLog = std::vector<TableChange>;
