#pragma once

// A small catalogue for the book list tests, built in code.

#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "store/SchemaUpgrade.h"

#include <QLocale>
#include <QString>

#include <initializer_list>
#include <utility>

namespace fixture {

using Cells = std::initializer_list<std::pair<int, const char *>>;

// Writes a record into the table: into its first row while the table is empty, else
// into a new row at the end. Returns the row.
inline int addRecord(CatalogTable &table, Cells cells)
{
    const int row = table.IsEmpty() ? 1 : table.AppendRow();
    for (const auto &[column, text] : cells)
        table.SetCell(column, row, QString::fromUtf8(text));
    return row;
}

inline int addName(CatalogTable &table, const char *key, const char *name)
{
    return addRecord(table, {{0, key}, {1, name}});
}

// A catalogue at the current layout with empty tables.
inline Catalogue emptyCatalogue()
{
    Catalogue catalogue;
    UpgradeSchema(catalogue);
    return catalogue;
}

// The regional formats of the tests: United States English (M/d/yyyy, "$1.50").
inline RegionalFormats usFormats()
{
    return RegionalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace fixture
