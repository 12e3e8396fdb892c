#pragma once

#include <QString>

class QTextStream;

struct WishListBenchOptions
{
    int books = 100'000;
    int authors = 20'000;
    int repeat = 3; // each timing is the best of this many runs
    QString outDir; // when set, the generated catalogue is written there as a data folder
};

// Times the wish list on a synthetic one (GenerateWishList): building each of the five
// views into the grid's model, reading the cells of the first screen, and moving a book
// up, the move chosen whose two records lie farthest apart in the table. Each view is
// checked against the rules of its order (authors sorted, books below their author,
// statuses "3", "2", "1", each in reverse table order) and the book count of a plain
// count. Returns the exit status: 1 when a check fails.
int RunWishListBenchmarks(const WishListBenchOptions &options, QTextStream &out, QTextStream &err);
