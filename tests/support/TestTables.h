#pragma once

#include <QList>
#include <QStringList>

class CatalogTable;

// Makes the table's records the given rows (cells from column 0), after its header.
void FillRecords(CatalogTable &table, const QList<QStringList> &rows);
// The "Record Key" of every record row, in table order.
QStringList KeysOf(const CatalogTable &table);
