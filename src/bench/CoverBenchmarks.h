#pragma once

#include <QString>

class QTextStream;

// Gives every book of the catalogue in dataDir cover files: a few dozen distinct
// pictures written the way the book editor writes them, and every book's three file
// names linked to one of them, so that a large catalogue gets real JPEG covers without
// gigabytes of copies. Returns the exit status.
int GenerateCovers(const QString &dataDir, QTextStream &out, QTextStream &err);

// Times the covers: the thumbnails of the first screen of the thumbnail view of every
// book, the longest the view stays busy at any one time while it is scrolled through
// the whole list screen by screen, and setting a cover from a 3000 x 4500 picture.
// Needs a QApplication. Returns the exit status.
int RunCoverBenchmarks(const QString &dataDir, QTextStream &out, QTextStream &err);
