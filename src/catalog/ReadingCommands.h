#pragma once

#include <QString>

class Catalogue;

// The main window's reading commands: start and finish reading a book, and rate it.
// Each acts on every books row whose "Record Key" is exactly the book key, writes its
// change history records first and then the cells. An empty key, or a key that no book
// has, changes nothing. Every command returns whether a book had the key.

// The key of the last location named exactly `locationName`; empty when none is.
QString ReadingLocationKey(const Catalogue &catalogue, const QString &locationName);

// Moves the book to the location named `startedLocationName` (an "Edit Field" /
// "Location" record with the old and new location names, written even when the
// location stays the same).
bool StartReading(Catalogue &catalogue, const QString &bookKey, const QString &startedLocationName);

// As StartReading with the finished location, then a "Mark as Read" record with "Yes"
// and "Read" set to "Y".
bool FinishReading(Catalogue &catalogue, const QString &bookKey, const QString &finishedLocationName);

// The "Rating" cell for a number of stars: "1" to "5", empty for 0 ("None").
QString RatingText(int stars);

// Sets the rating to `stars` (1 to 5, or 0 for none) after an "Edit Field" / "Rating"
// record with the old and new cell, written even when the rating stays the same.
// Any other number of stars changes nothing and returns false.
bool RateBook(Catalogue &catalogue, const QString &bookKey, int stars);
