#pragma once

#include "core/Result.h"

#include <QString>

class Catalogue;

// The most books a synthetic catalogue may hold: each book brings two history
// records, and their keys must all fit the key range 1 to 9999998.
constexpr int kMaxGeneratedBooks = 4'000'000;

// Writes a synthetic catalogue of the given number of books into
// dataDir/databases, through the same table code the program saves with. The
// same count always gives byte-identical files, so timings taken on different
// machines or days compare like with like.
Result GenerateCatalogue(int books, const QString &dataDir);
// Generates the catalogue as above into dataDir and loads it into catalogue.
Result GenerateAndLoadCatalogue(int books, const QString &dataDir, Catalogue &catalogue);

// Fills the authors and wish list tables of a catalogue (at the current layout) with a
// wish list of `books` books under `authors` authors, replacing what they held. Most
// authors have books, a few are hidden, some have none; the books mix the three
// entry statuses, and their release dates lie around `year`, so that some are overdue
// and some fall in each month. The same counts always give the same tables.
void GenerateWishList(Catalogue &catalogue, int books, int authors, int year);
