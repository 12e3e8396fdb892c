#pragma once

#include "help/HelpDocument.h"

#include <QString>

// The plain renderings of a help document, wrapped to 80 columns.

// The whole help, as --help prints it: name and summary, the usage lines, then every
// section with its paragraphs, items, examples and commands.
QString HelpText(const HelpDocument &document);
// The usage lines alone and, for a program with commands, every command's usage; what a
// usage error prints after the problem.
QString UsageText(const HelpDocument &document);
// One command's usage lines, each after the program's name and the document's prefix.
QString CommandUsageText(const HelpDocument &document, const HelpCommand &command);
// One command's section, as "COMMAND --help" prints it: its usage lines, then its text.
QString CommandHelpText(const HelpDocument &document, const HelpCommand &command);

// Splits text into lines of at most `width` columns, the first after `first`, the others
// after `rest`; words (and whatever stands between brackets) are never split, so a longer
// one keeps a line of its own.
QStringList WrapHelpLine(const QString &text, const QString &first, const QString &rest, int width = 80);
