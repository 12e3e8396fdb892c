#pragma once

#include "help/HelpDocument.h"

#include <QString>

// The manual page of a help document in section 1, written with the man(7) macros.
// `version` and `date` go into its title line.
QString HelpManPage(const HelpDocument &document, const QString &version, const QString &date);

// Text as one line of roff: backslashes, hyphens (as minus signs) and quotes (straight),
// so that commands can be copied, and characters beyond ASCII escaped, and a line that would
// start with a dot kept from being read as a request.
QString RoffText(const QString &text);
// A usage line, synopsis or term in roff: options and literal words bold, placeholders and
// paths in italics, brackets, bars and punctuation in roman.
QString RoffSyntax(const QString &text);
