#pragma once

class Catalogue;
class CatalogTable;

// Removes blank records: rows without a key, and in the name tables rows without a
// name too. A table whose records are all blank keeps one empty record row.
void SweepBlankRecords(Catalogue &catalogue);
void SweepBlankRecords(CatalogTable &table, bool nameTable);
