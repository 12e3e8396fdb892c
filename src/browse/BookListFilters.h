#pragma once

#include "core/RegionalFormats.h"

#include <QDateTime>
#include <QString>

#include <vector>

class Catalogue;

// Which books rows the lists of the "View All Books" and "Read Books" commands show,
// in the order they are added to the list. Rows with an empty key may be among them;
// the list drops them as it builds its items. Texts are compared exactly.
namespace BookListFilters {

// Every record row, in table order.
std::vector<int> allBooks(const Catalogue &catalogue);
// The books whose location's name is exactly the chosen started-reading location.
std::vector<int> currentlyReading(const Catalogue &catalogue, const QString &readingLocation);
// The books whose "Read" cell is "N" (an empty cell is neither read nor unread).
std::vector<int> allUnread(const Catalogue &catalogue);
// The books whose "Read" cell is "Y".
std::vector<int> allRead(const Catalogue &catalogue);

// Whether a history date lies within the recent days: later than `now` minus `days`
// days. The date carries no time of day, so the calendar day exactly `days` days back
// does not count, the days after it up to today do. A text that is no date never counts.
bool isRecentHistoryDate(const QString &dateText, const QDateTime &now, int days, const RegionalFormats &formats);

// The books finished within the recent days: for every history row, in table order,
// of type "Mark as Read" with new value "Yes" and a recent date, the first books row
// with the history row's book key (none when the book is gone). Each book once, where
// it first appears.
std::vector<int> recentlyRead(const Catalogue &catalogue, const QDateTime &now, int days,
                              const RegionalFormats &formats = RegionalFormats::current());

} // namespace BookListFilters
