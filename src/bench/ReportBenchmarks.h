#pragma once

class QTextStream;

struct ReportBenchOptions
{
    int books = 10'000;
    int repeat = 3; // each timing is the best of this many runs
};

// Times the list of books report on a synthetic catalogue (GenerateCatalogue) whose every
// book is listed: laying out its pages and writing them as PDF. The layout is checked to
// print every book once. Returns the exit status: 1 when the check fails.
int RunReportBenchmarks(const ReportBenchOptions &options, QTextStream &out, QTextStream &err);
