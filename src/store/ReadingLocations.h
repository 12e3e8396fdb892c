#pragma once

#include <QString>
#include <QStringList>

class Catalogue;

// The choices of a reading-location option: every location name in table order,
// and the entry chosen.
struct ReadingLocationChoice
{
    QStringList entries;
    int selected = -1;
};

// The location names of every record row, in table order.
QStringList LocationNames(const Catalogue &catalogue);

// Chooses the last location named exactly `wanted`. When there is none, a location
// called `fallbackName` is added (even if one of that name exists), blank records are
// swept, and the last entry called `fallbackName` is chosen.
ReadingLocationChoice EnsureReadingLocation(Catalogue &catalogue, const QString &wanted, const QString &fallbackName);
