#pragma once

#include "store/CatalogTable.h"

#include <QList>
#include <QStringList>

// Every cell of a table, row by row, for comparing a whole table at once.
inline QList<QStringList> rowsOf(const CatalogTable &table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.ColCount(); ++c)
            row.append(table.GetCell(c, r));
        rows.append(row);
    }
    return rows;
}
