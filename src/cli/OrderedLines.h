#pragma once

#include <QByteArrayView>

#include <functional>
#include <vector>

// How the line of each item is made: its length in bytes, then its bytes.
struct LineMaker
{
    std::function<qsizetype(int index)> length;
    // Writes exactly length(index) bytes.
    std::function<void(int index, char *to)> write;
};

// Writes the lines of the items in `order` (every index from 0 up, once each) in that
// order, handing them to `output` in pieces of about `pieceBytes` bytes. The lines are
// made in index order, on every processor, each at its place in the piece: when items
// lie in memory in index order and the order jumps all over them, reading them in that
// order would wait on memory for every line.
void WriteLinesInOrder(const std::vector<int> &order, const LineMaker &lines,
                       const std::function<void(QByteArrayView piece)> &output,
                       qsizetype pieceBytes = qsizetype(32) << 20);
