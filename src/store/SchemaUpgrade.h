#pragma once

#include "Result.h"

class Catalogue;
class CatalogTable;

// Brings tables written by older versions to the current layout: books from 21, 22
// or 23 columns to 24, authors from 6 to 7, the wish list from 12 to 14. Tables
// with any other column count are left alone.
void UpgradeSchema(Catalogue &catalogue);

// Where the one-time pages migration records that it has run.
class PagesMigrationFlag
{
public:
    virtual ~PagesMigrationFlag() = default;
    virtual bool pagesMigrated() const = 0;
    virtual Result setPagesMigrated() = 0;
};

// Removes the thousands commas from every book's page count ("1,024" becomes
// "1024"), once per data folder. Returns the flag's write result.
Result RunPagesMigration(CatalogTable &books, PagesMigrationFlag &flag);
