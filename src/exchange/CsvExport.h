#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

class CatalogTable;
class Catalogue;

// The four kinds of export and the preview table of exactly what will be written.
enum class ExportKind
{
    Database, // "Entire Database": 22 columns, one row per book
    Simple,   // "List of Authors & Titles": TITLE, AUTHOR
    Isbn,     // "List of ISBNs": ISBN, books with an ISBN only
    WishList, // "Entire Wish List": 13 columns, one row per wish list record
};

// The header names of the kind, in column order.
QStringList ExportHeader(ExportKind kind);

// How the export writes values that a spreadsheet would open as formulas.
enum class ExportValues
{
    SafeForSpreadsheets, // with a "'" in front where they need one (see CsvCellNeedsFormulaQuote)
    ExactlyAsStored,     // "Export values exactly as stored"
};

// The preview without its header row: one row per source record in table order, keys
// turned into names and every conversion of the kind applied, then the formula quotes
// unless the values go out exactly as stored. The preview is what is written, quotes
// included. A table without records gives a preview of no rows (one empty row that is not
// written); a record whose cells are all empty still gives its row, written as an empty
// line of values.
CatalogTable BuildExportPreview(const Catalogue &catalogue, ExportKind kind,
                                ExportValues values = ExportValues::SafeForSpreadsheets);

// Turns a preview built with the other ExportValues into one with these, keeping its rows,
// their order, its columns and its header row: adds the formula quotes or takes them off.
void ConvertExportValues(CatalogTable &preview, ExportValues values);

// Whether the preview (with or without its header row) has no row to write: one row,
// all empty, that is no record's row.
bool ExportPreviewHasNoRows(const CatalogTable &preview);

// Puts the kind's header names in as row 0, above every data row, or takes row 0 out.
void InsertExportHeader(CatalogTable &preview, ExportKind kind);
void RemoveExportHeader(CatalogTable &preview);

// Writes every row of the table as CSV, replacing the file only once all of it is
// written. A file that cannot be written gives the error "Cannot Create file " + the
// file name.
Result WriteCsvFile(const QString &path, const CatalogTable &table,
                    const std::function<void(qint64 done, qint64 total)> &progress = {});
