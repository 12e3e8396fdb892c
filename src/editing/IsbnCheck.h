#pragma once

#include <QString>

// Removes every occurrence of a character from a text.
QString StripCharacter(const QString &text, QChar character);
