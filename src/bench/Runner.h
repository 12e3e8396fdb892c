#pragma once

#include <QString>

class QTextStream;

// The hidden command the memory figure is taken with (see RunLoadOnly).
inline constexpr char kLoadOnlyCommand[] = "--load-only";

struct RunOptions
{
    QString dataDir;
    int repeat = 1;         // each timing is the best of this many runs
    QString cliProgram;     // shelvana-cli to time; empty: the one beside this program
    QString appProgram;     // shelvana to time; empty: the one beside this program
    bool listsOnly = false; // only the load, the lookups and the book list
};

// Times reading, loading and saving the catalogue in dataDir against plain file
// reads and writes of the same bytes, and the lookups the book list makes, and
// prints one "label: value unit (ratio x)" line per figure. Returns the exit status.
int RunBenchmarks(const RunOptions &options, QTextStream &out, QTextStream &err);

// Loads the catalogue and prints the memory the process used. It runs in a process
// of its own so that nothing else the benchmark does raises the high-water mark.
int RunLoadOnly(const QString &dataDir, QTextStream &out, QTextStream &err);
