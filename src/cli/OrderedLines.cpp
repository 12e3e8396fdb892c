/*
 * Turns line lengths into output positions in one walk along the order, cutting the output into
 * pieces at line ends. The pieces are then built and handed over one after another through a
 * single buffer as large as the largest piece.
 */
#include "cli/OrderedLines.h"

#include "core/Parallel.h"
#include "store/HugePageArray.h"

#include <algorithm>

void WriteLinesInOrder(const std::vector<int> &order, std::span<qint64> lineLengths,
                       const std::function<void(int index, char *to)> &write,
                       const std::function<void(QByteArrayView piece)> &output, qint64 pieceBytes)
{
    const size_t count = order.size();
    if (count == 0)
        return;
    // Walking the order, each line's place in the output, kept where its length was.
    std::span<qint64> place = lineLengths;
    std::vector<qint64> pieceStarts = {0};
    qint64 end = 0;
    for (const int index : order) {
        const qint64 length = place[size_t(index)];
        // A piece is closed only when it holds something, so a line longer than pieceBytes still
        // goes out whole. Lengths 40, 50 and 30 with pieceBytes 100 give pieces starting at 0 and
        // 90, and a closing entry of 120.
        if (end > pieceStarts.back() && end + length - pieceStarts.back() > pieceBytes)
            pieceStarts.push_back(end);
        place[size_t(index)] = end;
        end += length;
    }
    pieceStarts.push_back(end);

    qint64 largest = 0;
    for (size_t p = 0; p + 1 < pieceStarts.size(); ++p)
        largest = std::max(largest, pieceStarts[p + 1] - pieceStarts[p]);
    HugePageArray<char> buffer(size_t(std::max<qint64>(largest, 1)));
    for (size_t p = 0; p + 1 < pieceStarts.size(); ++p) {
        const qint64 from = pieceStarts[p];
        const qint64 to = pieceStarts[p + 1];
        RunInPieces(int(count), [&](int, int first, int last) {
            for (int index = first; index < last; ++index) {
                const qint64 at = place[size_t(index)];
                // Neighbouring lines may be written at the same time, so write must stay within
                // the length given for its index.
                if (at >= from && at < to)
                    write(index, buffer.begin() + (at - from));
            }
        });
        // The next piece overwrites the buffer, so output must use or copy the bytes before it
        // returns.
        output(QByteArrayView(buffer.begin(), to - from));
    }
}
