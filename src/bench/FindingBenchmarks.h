#pragma once

class Catalogue;
class QTextStream;

// Times what finding a book costs on a loaded catalogue: an "All Fields" search with
// descriptions, an "Author" search, browse picks of the largest author and series,
// the statistics, and the details of a book with ten history records. Each result is
// compared with a plain scan written from the rules, without the shortcuts the real
// code takes. Adds history records to the catalogue, which is not saved afterwards.
// Returns the number of results that differ from their plain scan.
int RunFindingBenchmarks(Catalogue &catalogue, int repeat, QTextStream &out);
