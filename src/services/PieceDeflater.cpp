#include "services/PieceDeflater.h"

#include "core/Parallel.h"

#include <zlib.h>

#include <atomic>

namespace {

// What deflate can look back on: the dictionary a piece starts with.
constexpr qsizetype kWindow = 32 << 10;
// Raw deflate, as in zip entries: no zlib header or trailer.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

// One piece deflated with the bytes before it as dictionary; ended with a sync flush
// (byte-aligned, stream open) or, for the stream's last piece, with its end.
std::optional<QByteArray> deflatePiece(QByteArrayView input, QByteArrayView dictionary, bool last, int level)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    bool ok = dictionary.isEmpty() || deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(dictionary.data()),
                                                           uInt(dictionary.size())) == Z_OK;
    // Room for the worst case and the flush marker, so that one call does it all; more
    // is given should it ever not be.
    QByteArray output(qsizetype(deflateBound(&stream, uLong(input.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    stream.avail_in = uInt(input.size());
    qsizetype produced = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        stream.next_out = reinterpret_cast<Bytef *>(output.data() + produced);
        stream.avail_out = uInt(output.size() - produced);
        const int result = ::deflate(&stream, flush);
        produced = output.size() - qsizetype(stream.avail_out);
        if (result == Z_STREAM_END || (result == Z_OK && stream.avail_out > 0 && !last))
            break;
        ok = result == Z_OK || result == Z_BUF_ERROR;
        if (ok)
            output.resize(output.size() * 2);
    }
    deflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    output.truncate(produced);
    return output;
}

} // namespace

PieceDeflater::PieceDeflater(int level) : m_level(level) {}

std::optional<std::vector<QByteArray>> PieceDeflater::deflate(const std::vector<QByteArrayView> &pieces, bool last)
{
    std::vector<QByteArray> deflated(pieces.size());
    // Each piece's dictionary: exactly the bytes before it, as far back as deflate looks;
    // an inflater looks back on the same bytes.
    std::vector<QByteArray> dictionaries(pieces.size());
    QByteArray window = m_window;
    for (size_t i = 0; i < pieces.size(); ++i) {
        dictionaries[i] = window;
        if (pieces[i].size() >= kWindow) {
            window = pieces[i].last(kWindow).toByteArray();
        } else {
            window.append(pieces[i]);
            if (window.size() > kWindow)
                window.remove(0, window.size() - kWindow);
        }
    }
    std::atomic<bool> failed{false};
    std::vector<int> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    RunInParallel(order, [&](int i) {
        const auto piece = size_t(i);
        const bool ends = last && piece + 1 == pieces.size();
        std::optional<QByteArray> out = deflatePiece(pieces[piece], dictionaries[piece], ends, m_level);
        if (out)
            deflated[piece] = std::move(*out);
        else
            failed = true;
    });
    if (failed)
        return std::nullopt;
    m_window = window;
    return deflated;
}
