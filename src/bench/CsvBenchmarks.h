#pragma once

class QTextStream;

struct CsvBenchOptions
{
    int books = 1'000'000;    // the catalogue exported
    int importRows = 100'000; // the rows of the file imported
    int repeat = 3;           // each timing is the best of this many runs
};

// Times the CSV export of a synthetic catalogue (GenerateCatalogue) as "Entire Database",
// preview and file, and the import of a file of its first rows into an empty catalogue,
// reading and importing; prints each in MB of CSV per second. Checks that the import
// added one book per row. Returns the exit status: 1 when a check fails.
int RunCsvBenchmarks(const CsvBenchOptions &options, QTextStream &out, QTextStream &err);
