#pragma once

#include <QChar>
#include <QString>

// The three routines behind every ISBN field: dash removal and the two check-digit tests.
// They only advise: an ISBN that fails a check can still be saved and searched.

// The text with every occurrence of the character removed.
QString StripCharacter(const QString &text, QChar character);

// The ISBN-10 check on a text of 10 characters: the last character is the check
// character ("0" to "9" or "X" for 10) and must follow a body of exactly nine
// characters. Body digits weigh 10 down to 2; other body characters are skipped and
// keep the weight where it was. Valid when the weighted sum is divisible by 11.
bool IsValidIsbn10(const QString &text);

// The ISBN-13 (EAN-13) check on a text of 13 digits with weights 1, 3, 1, 3, ...;
// the first "X" in the text, if any, counts as the digit 0. Any other character,
// or a length other than 13, makes it invalid.
bool IsValidIsbn13(const QString &text);
