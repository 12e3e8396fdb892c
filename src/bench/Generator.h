#pragma once

#include "core/Result.h"

#include <QString>

// The most books a synthetic catalogue may hold: each book brings two history
// records, and their keys must all fit the key range 1 to 9999998.
constexpr int kMaxGeneratedBooks = 4'000'000;

// Writes a synthetic catalogue of the given number of books into
// dataDir/databases, through the same table code the program saves with. The
// same count always gives byte-identical files, so timings taken on different
// machines or days compare like with like.
Result GenerateCatalogue(int books, const QString &dataDir);
