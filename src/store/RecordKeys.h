#pragma once

#include <QRandomGenerator>
#include <QString>

class CatalogTable;

// A key that no record of the table holds: a whole number from 1 to 9999998 drawn
// at random, drawn again while some record has it. Nothing is reserved: the caller
// writes the key into its new row before drawing the next one.
QString NewRecordKey(const CatalogTable &table);
QString NewRecordKey(const CatalogTable &table, QRandomGenerator &random);
