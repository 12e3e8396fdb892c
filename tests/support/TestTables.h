#pragma once

#include <QList>
#include <QStringList>

class Catalogue;
class CatalogTable;

// Makes the table's records the given rows (cells from column 0), after its header.
void FillRecords(CatalogTable &table, const QList<QStringList> &rows);
// The "Record Key" of every record row, in table order.
QStringList KeysOf(const CatalogTable &table);

// Every cell of one fully filled book with the key "100" ("Emma"), in column order:
// series 5, author 1, store 6, location 7, tag 345, UK date and prices.
QStringList EmmaBookCells();

// The history of a book as "Type|Field|Old|New" lines, in table order.
QStringList HistoryLines(const Catalogue &catalogue, const QString &bookKey);
