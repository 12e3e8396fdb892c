#pragma once

#include "core/RegionalFormats.h"

#include <QString>
#include <QStringList>

#include <vector>

class Catalogue;

// The field choice of the "Search Books" module and of the quick search bar, in its
// order. "Tags" is the last entry and is left out while tag features are hidden.
QStringList SearchFieldEntries(bool withTags = true);

// Whether "Find Blanks" applies to the field: every field but "All Fields", "Title"
// and "Author" (and texts that name no field).
bool SearchFieldFindsBlanks(const QString &field);

// What a search looks for: the field choice entry, the text, and the options.
struct SearchCriteria
{
    QString field = QStringLiteral("All Fields");
    QString text;
    bool matchWholeString = false;
    bool findBlanks = false;         // list the books whose field is empty instead
    bool searchDescriptions = false; // with "All Fields": the descriptions too
};

// The search text of a price field without the currency symbol, thousands separators
// and blanks of any kind, so that an amount typed as it is displayed matches the stored
// number.
QString CleanPriceSearchText(const QString &text, const RegionalFormats &formats = RegionalFormats::current());

// The books rows that match, in table order, each book once: of rows that share a key
// (a damaged table) only the first is listed.
//
// Texts are compared without regard to case (both lowered): equal with
// matchWholeString, else the field contains the text, and an empty text then matches
// nothing. Fields kept by key match through the names of their lookup table: every
// lookup row whose name matches gives its key, and a book matches when its cell
// equals one of those keys without regard to case ("Tags": when one of the
// comma-separated elements of its cell does). Prices are compared as stored with the
// cleaned text. "All Fields" is the union of every field, tags included, and of the
// descriptions when searchDescriptions is set; descriptions are matched as stored,
// markup included, always by containment. With findBlanks a field that allows it
// lists the books whose cell is empty; for the others the text is matched as usual.
std::vector<int> SearchBooks(const Catalogue &catalogue, const SearchCriteria &criteria,
                             const RegionalFormats &formats = RegionalFormats::current());

// The header title of a search's results: "Search Results for " and the text, or
// "<Blank>" for an empty text. The header shows it literally, "&" included.
QString SearchResultsTitle(const QString &searchText);
