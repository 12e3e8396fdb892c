#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CatalogTable;
class Catalogue;
class RegionalFormats;

// The import of books from a CSV file: the import table (row 0 the file's first line, the
// header; rows 1 and up the records), its validation against the eighteen import field
// names, the commands of the "Import - Format" page, and the import into the catalogue.

// Progress of a long step: done out of total (bytes while reading, rows while importing).
using ImportProgress = std::function<void(qint64 done, qint64 total)>;

// The eighteen import field names, in the order of the validation labels: AUTHOR,
// PUBLISHER, PAGES, PURCHDATE, LOCATION, BOOKFORMAT, BOOKNUM, TITLE, SERIES, PUBDATE, ISBN,
// PURCHPRICE, LISTPRICE, COMMENTS, READ, CATEGORY, STORENAME, RATING.
const QStringList &ImportFieldNames();
// The order in which "Add Missing Columns" appends the names that are missing.
const QStringList &ImportFieldAdditionOrder();

// The column whose row-0 cell equals the name without regard to case (the last one when
// several do); -1 when none does.
int FindColumnByHeader(const CatalogTable &table, const QString &name);

// Replaces the table's content with the file's rows, every cell trimmed of leading and
// trailing blanks and control characters and then without the formula quote the export
// puts before a cell that a spreadsheet would open as a formula (WithoutCsvFormulaQuote:
// "'=SUM(A1)" is read as "=SUM(A1)", "'Tis" stays). A file that cannot be opened gives the error
// "Cannot open file " + the file name and leaves the table at one empty row.
Result LoadImportFile(const QString &path, CatalogTable &table, const ImportProgress &progress = {});

struct ImportValidation
{
    QStringList presentFields;          // the import field names found in the header row
    bool rowsHaveAuthorAndTitle = true; // "All Rows Contain Author & Title Data"

    bool fieldPresent(const QString &name) const { return presentFields.contains(name); }
    QStringList missingFields() const;
};
ImportValidation ValidateImport(const CatalogTable &table);
// "Next" on the "Import - Format" page: every name present, every row with author and
// title, and at least one record row.
bool ImportReady(const CatalogTable &table, const ImportValidation &validation);

// A record row without an author or a title (where those columns exist): drawn on red,
// and what "Next Invalid Row" looks for.
bool ImportRowInvalid(const CatalogTable &table, int row);
// "Add Missing Columns": one empty column at the right for each missing name.
void AddMissingImportColumns(CatalogTable &table);
// "Delete Blank Rows": removes every record row whose cells are all empty.
void DeleteBlankImportRows(CatalogTable &table);
// "Next Invalid Row": the first invalid row after current, or -1 when there is none.
int NextInvalidImportRow(const CatalogTable &table, int current);
// The numbers of the record rows without author or title, for the command line.
QList<int> InvalidImportRows(const CatalogTable &table);

struct ImportOptions
{
    bool bookNumberPlain = false; // "Import Book Number Without Removing Text"
};

// The import: resolves the lookup columns (adding missing names), appends one book per
// record row with its "Import Book" history record and the conversions of each column,
// then sweeps blank records. A TAGS column, where the file has one (the export writes
// it), gives the books their tags. What the program's own export writes comes back as it
// was. The import table itself is left as it was. Returns the number of books added.
int ImportBooks(Catalogue &catalogue, CatalogTable &table, const ImportOptions &options, const RegionalFormats &formats,
                const ImportProgress &progress = {});
