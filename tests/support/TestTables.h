#pragma once

#include <QStringList>

class CatalogTable;

// The "Record Key" of every record row, in table order.
QStringList KeysOf(const CatalogTable &table);
