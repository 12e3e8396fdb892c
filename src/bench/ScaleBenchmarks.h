#pragma once

#include <QString>

class Catalogue;
class QTextStream;

// The figures of a large catalogue as its user meets it: the book list filled, sorted and
// rebuilt after an edit in both views, a save with nothing changed, the command line's
// search of every book against its "info" (time and memory, each in a process of its own,
// see below), and the window's start, lists and close as the program measures them itself
// (offscreen). The programs are found beside this one in the build tree unless named.
struct ScaleOptions
{
    QString dataDir;
    QString cliProgram; // shelvana-cli
    QString appProgram; // shelvana
};

// The command line's part, run while this program is still small: a child's peak memory
// counts the memory of the program that started it.
void RunCommandLineBenchmarks(const ScaleOptions &options, QTextStream &out, QTextStream &err);
// The book list alone: filled with every book, sorted and built again after a book's
// title is edited, in both views. The edit is undone afterwards.
void RunListBenchmarks(Catalogue &catalogue, QTextStream &out);
void RunScaleBenchmarks(Catalogue &catalogue, const ScaleOptions &options, QTextStream &out, QTextStream &err);
