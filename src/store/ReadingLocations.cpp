/*
 * Lists the location names and picks one by exact name; only when the wanted one is absent does it
 * add a record, sweep and list again.
 */
#include "store/ReadingLocations.h"

#include "store/BlankRecordSweep.h"
#include "store/Catalogue.h"
#include "store/TypedNames.h"

QStringList LocationNames(const Catalogue &catalogue)
{
    const CatalogTable &locations = catalogue.Database_Locations;
    QStringList names;
    names.reserve(locations.RowCount());
    // Row 0 holds the headers, so records start at row 1.
    for (int row = 1; row < locations.RowCount(); ++row)
        names.append(locations.GetCell(1, row));
    return names;
}

ReadingLocationChoice EnsureReadingLocation(Catalogue &catalogue, const QString &wanted, const QString &fallbackName)
{
    ReadingLocationChoice choice{LocationNames(catalogue), -1};
    choice.selected = int(choice.entries.lastIndexOf(wanted));
    if (choice.selected >= 0)
        return choice;
    AddLookupRecord(catalogue.Database_Locations, fallbackName);
    SweepBlankRecords(catalogue);
    // Listed again, because the add and the sweep change the rows the first list was read from.
    choice.entries = LocationNames(catalogue);
    choice.selected = int(choice.entries.lastIndexOf(fallbackName));
    return choice;
}
