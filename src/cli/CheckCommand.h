#pragma once

#include "catalog/DataDirectory.h"

#include <QStringList>

// Whether the catalogue of a data folder is whole, read without writing: the tables from
// one save (no save left half done), no journal of a run that did not end, every lookup
// key of the books naming a record, every picture file named after a book or an author.
// One line per problem found; none when the catalogue is whole.
QStringList CheckCatalogue(const DataDirectory &dataDirectory);
