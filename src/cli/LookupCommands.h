#pragma once

#include "catalog/DataDirectory.h"

#include <QStringList>
#include <QTextStream>

// "lookup QUERY": the online search with the data folder's settings, one line per
// result: EAN, title, first author, publisher, binding, pages and year, tab-separated.
// "describe library-thing|isbndb|amazon VALUE": the description the results window
// would show for an EAN (or, for amazon, a product page address).
// Returns the exit status; a failure prints the lookup's message on err and gives 1,
// arguments that do not fit give -1 (a usage error for the caller to report).
int RunLookupCommand(const DataDirectory &dataDir, const QString &command, const QStringList &arguments,
                     QTextStream &out, QTextStream &err);

bool IsLookupCommand(const QString &command);
