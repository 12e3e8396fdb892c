#pragma once

#include <QByteArrayView>

#include <functional>
#include <span>
#include <vector>

// Writes the lines of the items in `order` (every index from 0 up, once each) in that
// order, handing them to `output` in pieces of about `pieceBytes` bytes. `lineLengths`
// holds each index's line length in bytes; it is overwritten with where the line goes.
// The lines are made by `write` in index order, on every processor, each at its place
// in the piece: when items lie in memory in index order and the order jumps all over
// them, making the lines in that order would wait on memory for every line.
void WriteLinesInOrder(const std::vector<int> &order, std::span<qint64> lineLengths,
                       const std::function<void(int index, char *to)> &write,
                       const std::function<void(QByteArrayView piece)> &output, qint64 pieceBytes = qint64(64) << 20);
