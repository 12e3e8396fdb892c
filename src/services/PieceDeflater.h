#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// Raw deflate, as zip entries hold it, made in pieces on every processor. Each piece is
// deflated on its own with the 32 KB before it as its dictionary, and every piece but
// the stream's last ends on a byte boundary without ending the stream: the pieces
// written one after another are one deflate stream that any inflater reads whole. It
// differs from what one deflater makes of the same bytes only in where blocks end.
class PieceDeflater
{
public:
    explicit PieceDeflater(int level);

    // Deflates the pieces that follow those given before, all at once; with `last` the
    // last of them ends the stream. The deflated pieces come in the same order; nothing
    // when the deflater fails.
    std::optional<std::vector<QByteArray>> deflate(const std::vector<QByteArrayView> &pieces, bool last);

private:
    int m_level;
    QByteArray m_window; // the last bytes given, up to the dictionary's size
};
