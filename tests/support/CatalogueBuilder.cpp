/*
 * Fills a catalogue in memory with records for tests and writes it out as table files. The short
 * forms for books, history, wishes and authors turn their arguments into column and text pairs and
 * hand them to record, which checks the columns, picks a row and sets the cells. m_withRecords
 * remembers which tables have a record; it decides both where the next one goes and which files
 * saveTo writes. A record must be added before set can find it by key. Mistakes end the program
 * through qFatal.
 */
#include "support/CatalogueBuilder.h"

#include "store/SchemaUpgrade.h"
#include "store/TableFile.h"
#include "support/TestDataDir.h"

#include <QtGlobal>

namespace {

// A cell outside the table would be dropped without a word; a test that names one is wrong.
void checkColumn(const CatalogTable &table, TableId id, int column)
{
    if (column < 0 || column >= table.ColCount())
        qFatal("CatalogueBuilder: %s has no column %d", Schema::table(id).objectName, column);
}

} // namespace

CatalogueBuilder::CatalogueBuilder()
{
    // Done before any record is added, so column checks see the tables as the upgrade leaves them.
    UpgradeSchema(m_catalogue);
}

// The first record takes the blank row 1 under the headers; appending there would leave that row
// empty. Later records are appended.
int CatalogueBuilder::newRow(TableId table)
{
    CatalogTable &t = m_catalogue.table(table);
    if (!m_withRecords.contains(table)) {
        m_withRecords.insert(table);
        return 1;
    }
    return t.AppendRow();
}

CatalogueBuilder &CatalogueBuilder::record(TableId table, const QList<Cell> &cells)
{
    CatalogTable &t = m_catalogue.table(table);
    for (const Cell &cell : cells)
        checkColumn(t, table, cell.column);
    const int row = newRow(table);
    // Cells are set in the order given, so a column named twice keeps its last text.
    for (const Cell &cell : cells)
        t.SetCell(cell.column, row, cell.text);
    return *this;
}

CatalogueBuilder &CatalogueBuilder::row(TableId table, const QStringList &cells)
{
    QList<Cell> byColumn;
    // The place in the list is the column. A list longer than the table ends in qFatal.
    for (int column = 0; column < cells.size(); ++column)
        byColumn.append({column, cells[column]});
    return record(table, byColumn);
}

CatalogueBuilder &CatalogueBuilder::book(const QString &key, const QList<Cell> &cells)
{
    return record(TableId::Books, QList<Cell>{{BookCol::RecordKey, key}} + cells);
}

CatalogueBuilder &CatalogueBuilder::history(const QString &key, const QString &bookKey, const QList<Cell> &cells)
{
    return record(TableId::History, QList<Cell>{{HistoryCol::RecordKey, key}, {HistoryCol::BookKey, bookKey}} + cells);
}

CatalogueBuilder &CatalogueBuilder::wish(const QString &key, const QList<Cell> &cells)
{
    return record(TableId::WishList, QList<Cell>{{WishCol::RecordKey, key}} + cells);
}

CatalogueBuilder &CatalogueBuilder::author(const QString &key, const QString &name, const QString &displayName)
{
    return record(TableId::Authors,
                  {{AuthorCol::RecordKey, key}, {AuthorCol::Name, name}, {AuthorCol::DisplayName, displayName}});
}

CatalogueBuilder &CatalogueBuilder::named(TableId table, const QString &key, const QString &name)
{
    return record(table, {{0, key}, {1, name}});
}

CatalogueBuilder &CatalogueBuilder::set(TableId table, const QString &key, int column, const QString &text)
{
    CatalogTable &t = m_catalogue.table(table);
    checkColumn(t, table, column);
    // With a key used twice, only the first row is changed.
    const int row = t.FirstRowWithValue(0, key);
    if (row < 0)
        qFatal("CatalogueBuilder: %s has no record %s", Schema::table(table).objectName, qPrintable(key));
    t.SetCell(column, row, text);
    return *this;
}

CatalogueBuilder &CatalogueBuilder::withFile(TableId table)
{
    m_withFile.insert(table);
    return *this;
}

void CatalogueBuilder::saveTo(const TestDataDir &dir) const
{
    for (const TableId id : Schema::saveOrder()) {
        // A table with neither records nor a withFile call gets no file at all.
        if (!m_withRecords.contains(id) && !m_withFile.contains(id))
            continue;
        const Result saved = TableFile::save(m_catalogue.table(id), Catalogue::tablePath(dir.path(), id));
        if (!saved.ok)
            qFatal("CatalogueBuilder: %s", qPrintable(saved.error));
    }
}

// One text per Books column, in column order: "474" at place 8 is the number of pages. Inserting a
// text shifts all later ones.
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
