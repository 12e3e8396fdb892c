#pragma once

#include "core/RegionalFormats.h"

#include <QDate>
#include <QString>

// Reads a date stored as text: in the user's short date format first, as the program
// writes it, then in the other common spellings that a catalogue from another machine or
// an import may hold: ISO (2021-08-23), and day/month/year or month/day/year (with '/',
// '.' or '-') where only one of the two reads or both give the same day. Invalid when
// none reads, so that no false date is ever shown for a text that is not one.
QDate ReadStoredDate(const QString &text, const RegionalFormats &formats = RegionalFormats::current());
