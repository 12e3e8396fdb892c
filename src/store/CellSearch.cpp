#include "store/CellSearch.h"

#include "store/AsciiText.h"

namespace {

enum class AsciiMatch
{
    No,
    Yes,
    NotAscii // the text holds other letters: decode it to decide
};

// Whether a text contains a lowered ASCII needle, ignoring the case of the text, in
// one pass that gives up at the first byte outside ASCII.
AsciiMatch containsAsciiIgnoringCase(QByteArrayView text, QByteArrayView loweredNeedle)
{
    const qsizetype length = loweredNeedle.size();
    const qsizetype last = text.size() - length;
    const char first = loweredNeedle.front();
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80)
            return AsciiMatch::NotAscii;
        if (at > last || AsciiLower(c) != first)
            continue;
        qsizetype i = 1;
        while (i < length && AsciiLower(text[at + i]) == loweredNeedle[i])
            ++i;
        if (i == length)
            return AsciiMatch::Yes;
    }
    return AsciiMatch::No;
}

} // namespace

CellMatcher::CellMatcher(const QString &text, bool matchCase) : m_matchCase(matchCase)
{
    if (matchCase) {
        m_needle = text.toUtf8();
    } else {
        m_loweredText = CatalogTable::Fold(text);
        m_needle = m_loweredText.toUtf8();
        m_asciiNeedle = IsAscii(m_needle);
    }
}

bool CellMatcher::matches(QByteArrayView utf8) const
{
    if (m_needle.isEmpty() || utf8.size() < (m_matchCase ? m_needle.size() : 1))
        return false;
    // A substring of valid UTF-8 text is a substring of its bytes.
    if (m_matchCase)
        return utf8.indexOf(m_needle) >= 0;
    if (m_asciiNeedle) {
        const AsciiMatch match = containsAsciiIgnoringCase(utf8, m_needle);
        if (match != AsciiMatch::NotAscii)
            return match == AsciiMatch::Yes;
    } else if (IsAscii(utf8)) {
        // Lowering ASCII gives ASCII, which cannot hold the needle.
        return false;
    }
    return CatalogTable::Fold(QString::fromUtf8(utf8)).contains(m_loweredText);
}

CellPos FindCell(const CatalogTable &table, CellPos from, const QString &text, bool forward, bool matchCase)
{
    const CellMatcher matcher(text, matchCase);
    return FindCell(
        table.ColCount(), 1, table.RowCount(), [&table](int col, int row) { return table.CellUtf8(col, row); }, from,
        matcher, forward);
}
