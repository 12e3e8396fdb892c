#include "support/TestTables.h"

#include "catalog/History.h"
#include "store/CatalogTable.h"
#include "store/Catalogue.h"

void FillRecords(CatalogTable &table, const QList<QStringList> &rows)
{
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

QStringList EmmaBookCells()
{
    return {"100",
            "Emma",
            "5",
            "2",
            "1",
            "",
            "0140439587",
            "1815",
            "474",
            "6",
            "9.99",
            "7.50",
            "05/03/2008",
            "",
            "7",
            "",
            "Y",
            "{\\rtf1 A}",
            "100-large.jpg",
            "100-small.jpg",
            "http://x/c",
            "345,",
            "4",
            "/books/emma.epub"};
}

QStringList HistoryLines(const Catalogue &catalogue, const QString &bookKey)
{
    QStringList lines;
    for (const HistoryEntry &entry : HistoryOfBook(catalogue.Database_History, bookKey))
        lines << QStringList{entry.type, entry.field, entry.oldValue, entry.newValue}.join(u'|');
    return lines;
}
