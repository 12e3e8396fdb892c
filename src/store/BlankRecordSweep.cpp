#include "store/BlankRecordSweep.h"

#include "store/Catalogue.h"

void SweepBlankRecords(CatalogTable &table, bool nameTable)
{
    // Removing blank rows from the last up while more than one record row is left
    // removes them all, unless every row is blank: then row 1 stays.
    auto blank = [&](int row) { return table.CellIsEmpty(0, row) || (nameTable && table.CellIsEmpty(1, row)); };
    bool anyKept = false;
    for (int row = 1; row < table.RowCount() && !anyKept; ++row)
        anyKept = !blank(row);
    if (anyKept) {
        table.RemoveRowsWhere(blank);
    } else {
        table.RemoveRowsWhere([](int row) { return row > 1; });
    }
}

void SweepBlankRecords(Catalogue &catalogue)
{
    for (const TableId id : Schema::loadOrder()) {
        const bool nameTable = id != TableId::Books && id != TableId::History && id != TableId::WishList;
        SweepBlankRecords(catalogue.table(id), nameTable);
    }
}
