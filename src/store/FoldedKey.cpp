/*
 * Lowers a text one code point at a time into a UTF-8 buffer, and falls back to QString for the
 * texts where that could give a different result. The lowering methods return false to ask for the
 * fallback, possibly with part of the text already in the buffer. The view is set last, once the
 * buffer has stopped growing, because growth can move its bytes.
 */
#include "store/FoldedKey.h"

#include "store/AsciiText.h"

#include <QChar>
#include <QString>

namespace {

// The one character whose lowering Qt spells with two characters.
constexpr char32_t kCapitalIWithDot = 0x130;
constexpr char32_t kByteOrderMark = 0xFEFF;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

FoldedKey::FoldedKey(QStringView text)
{
    if (!lowerUtf16(text))
        keep(text.toString().toLower().toUtf8());
    else
        m_view = QByteArrayView(m_bytes.constData(), m_bytes.size());
}

FoldedKey::FoldedKey(QByteArrayView utf8)
{
    // Nothing is copied here: the view points at the caller's bytes, which must outlive the key.
    if (IsLoweredAscii(utf8))
        m_view = utf8;
    else if (!lowerUtf8(utf8))
        keep(QString::fromUtf8(utf8).toLower().toUtf8());
    else
        m_view = QByteArrayView(m_bytes.constData(), m_bytes.size());
}

void FoldedKey::keep(const QByteArray &bytes)
{
    // A lowering that gave up may have left the beginning of the text here.
    m_bytes.clear();
    m_bytes.append(bytes.constData(), bytes.size());
    m_view = QByteArrayView(m_bytes.constData(), m_bytes.size());
}

void FoldedKey::appendLowered(char32_t codePoint)
{
    // The length follows the lowered character, not the original: the Kelvin sign U+212A takes
    // three bytes but lowers to the single byte 'k'. As a two-byte case, U+00C9 lowers to U+00E9
    // and is written as C3 A9.
    const char32_t lowered = QChar::toLower(codePoint);
    if (lowered < 0x80) {
        m_bytes.append(char(lowered));
    } else if (lowered < 0x800) {
        m_bytes.append(char(0xC0 | (lowered >> 6)));
        m_bytes.append(char(0x80 | (lowered & 0x3F)));
    } else if (lowered < 0x10000) {
        m_bytes.append(char(0xE0 | (lowered >> 12)));
        m_bytes.append(char(0x80 | ((lowered >> 6) & 0x3F)));
        m_bytes.append(char(0x80 | (lowered & 0x3F)));
    } else {
        m_bytes.append(char(0xF0 | (lowered >> 18)));
        m_bytes.append(char(0x80 | ((lowered >> 12) & 0x3F)));
        m_bytes.append(char(0x80 | ((lowered >> 6) & 0x3F)));
        m_bytes.append(char(0x80 | (lowered & 0x3F)));
    }
}

bool FoldedKey::lowerUtf16(QStringView text)
{
    // The ASCII beginning, as all of most names is, written straight into place.
    const qsizetype size = text.size();
    m_bytes.resize(size);
    const char16_t *units = text.utf16();
    char *out = m_bytes.data();
    qsizetype ascii = 0;
    while (ascii < size && units[ascii] < 0x80) {
        out[ascii] = AsciiLower(char(units[ascii]));
        ++ascii;
    }
    if (ascii == size)
        return true;
    // Cuts off the unwritten rest, so that the appends below continue right after the ASCII
    // beginning.
    m_bytes.resize(ascii);
    for (qsizetype i = ascii; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            m_bytes.append(AsciiLower(char(unit)));
            continue;
        }
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit)) {
            // Half a surrogate pair is not a character; QString decides what becomes of it.
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        } else if (QChar::isLowSurrogate(unit)) {
            return false;
        }
        if (codePoint == kCapitalIWithDot)
            return false;
        appendLowered(codePoint);
    }
    return true;
}

// Decodes strictly: anything QString::fromUtf8 would replace or drop sends the text
// the long way.
bool FoldedKey::lowerUtf8(QByteArrayView utf8)
{
    // Only a first guess: U+023A grows from two bytes to three when lowered, and append then makes
    // room.
    m_bytes.reserve(utf8.size());
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            m_bytes.append(AsciiLower(char(lead)));
            ++p;
            continue;
        }
        int length;
        char32_t codePoint;
        // The smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800,
        // and is refused as overlong.
        char32_t least;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, codePoint = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, codePoint = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, codePoint = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (end - p < length)
            return false;
        for (int k = 1; k < length; ++k) {
            if (!isContinuation(p[k]))
                return false;
            codePoint = (codePoint << 6) | (p[k] & 0x3F);
        }
        // The byte order mark matters only at the very start, where fromUtf8 drops it; further on
        // it is an ordinary character.
        if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000) ||
            codePoint == kCapitalIWithDot ||
            (codePoint == kByteOrderMark && p == reinterpret_cast<const unsigned char *>(utf8.data())))
            return false;
        appendLowered(codePoint);
        p += length;
    }
    return true;
}
