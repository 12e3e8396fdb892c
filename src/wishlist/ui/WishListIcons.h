#pragma once

#include <QIcon>
#include <QString>

// The small pictures of the wish list, drawn rather than loaded: the book before each
// book title, the two release flags and the flags of the author editor's countries.

QIcon WishBookIcon();
// Red: the release date has passed.
QIcon WishOverdueFlagIcon();
// Amber: the book is due this month.
QIcon WishCurrentMonthFlagIcon();
// The flag of one of the twelve countries the country list shows with a picture; a
// null icon for any other.
QIcon WishCountryFlagIcon(const QString &country);
