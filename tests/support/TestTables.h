#pragma once

#include <QList>
#include <QStringList>

class CatalogTable;

// Makes the table's records exactly the given rows (cells from column 0), after its
// header: for a test that replaces one whole table of a catalogue it already has. New
// catalogues are made with CatalogueBuilder.
void FillRecords(CatalogTable &table, const QList<QStringList> &rows);

// The "Record Key" of every record row, in table order.
QStringList KeysOf(const CatalogTable &table);
