#pragma once

#include "core/Result.h"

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

// What a run of the pages migration found.
enum class PagesMigration
{
    AlreadyDone,    // the flag says it has run; nothing was looked at
    NothingChanged, // no page count held a comma
    PagesChanged,   // page counts were changed in memory
};

// Removes the thousands commas from every book's page count ("1,024" becomes
// "1024") unless the flag says that this has been done. The flag is the caller's to
// record. When page counts changed, only once the books table has been saved, since a
// flag recorded before that would leave the page counts on disk unmigrated for good
// when the save never comes (a full disk, a killed program); when nothing changed, at
// once.
PagesMigration RunPagesMigration(CatalogTable &books, const PagesMigrationFlag &flag);
