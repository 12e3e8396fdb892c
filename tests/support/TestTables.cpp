/*
 * Writes and reads the record rows of a table, whose row 0 is the header and is never touched.
 */
#include "support/TestTables.h"

#include "store/CatalogTable.h"

void FillRecords(CatalogTable &table, const QList<QStringList> &rows)
{
    // Two records need three rows; rows[0] lands in table row 1.
    table.SetRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            table.SetCell(c, r + 1, rows[r][c]);
    }
}

QStringList KeysOf(const CatalogTable &table)
{
    QStringList keys;
    for (int r = 1; r < table.RowCount(); ++r)
        keys.append(table.GetCell(0, r));
    return keys;
}
