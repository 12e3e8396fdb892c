#pragma once

class QTextStream;

struct SiteBenchOptions
{
    int books = 100'000; // the catalogue made into a site
    int repeat = 3;      // the timing is the best of this many runs
};

// Times making the web site of a synthetic catalogue (GenerateCatalogue) with the shipped
// template set, every page kind on, each run into an empty folder; prints the time, the pages
// and their megabytes. Checks that every book got its page. Returns the exit status: 1 when
// the site cannot be made or a check fails.
int RunSiteBenchmarks(const SiteBenchOptions &options, QTextStream &out, QTextStream &err);
