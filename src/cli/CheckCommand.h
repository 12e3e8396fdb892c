#pragma once

#include "catalog/DataDirectory.h"

#include <QStringList>

// Whether the catalogue of a data folder is whole, read without writing: the tables from
// one save (no save left half done), no journal of a run that did not end, every lookup
// key of the books naming a record, every picture file named after a book or an author.
// One line per problem found; none when the catalogue is whole. While a program holds the
// catalogue open, its journal and a save it has under way are its own work, not problems:
// the tables are checked as that program has them.
QStringList CheckCatalogue(const DataDirectory &dataDirectory);

// What check says before its findings when a program holds the catalogue open.
QString CheckOpenElsewhereNote(const DataDirectory &dataDirectory);
