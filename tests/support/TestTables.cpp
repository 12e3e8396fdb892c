#include "support/TestTables.h"

#include "store/CatalogTable.h"

QStringList KeysOf(const CatalogTable &table)
{
    QStringList keys;
    for (int r = 1; r < table.RowCount(); ++r)
        keys.append(table.GetCell(0, r));
    return keys;
}
