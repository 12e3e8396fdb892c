/*
 * Converts stored bytes to text and back. decode() tries the whole input as UTF-8 first and falls
 * back to separate lines only when that fails. Both Windows-1252 routines use the same byte
 * lookup, so the text form and the UTF-8 form of a line agree.
 */
#include "core/TextCodec.h"

namespace {

// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252ToUnicode(unsigned char byte)
{
    // Outside this range a Windows-1252 byte has the same value as its Unicode code point.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

} // namespace

namespace TextCodec {

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

bool isUtf8(QByteArrayView bytes)
{
    return bytes.isValidUtf8();
}

QString decode(QByteArrayView bytes)
{
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        // The line keeps its LF, so it is never empty and the loop always moves forward; the last
        // line may have none.
        const QByteArrayView line = lf < 0 ? bytes : bytes.first(lf + 1);
        text += isUtf8(line) ? QString::fromUtf8(line) : decodeWindows1252(line);
        bytes = bytes.sliced(line.size());
    }
    return text;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = windows1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

void appendWindows1252AsUtf8(QByteArrayView bytes, QByteArray &out)
{
    for (const char c : bytes) {
        // Table values stay below U+10000, so three bytes are enough: 0xE9 becomes C3 A9, and
        // 0x80, which is U+20AC, becomes E2 82 AC.
        const char16_t u = windows1252ToUnicode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            out.append(char(u));
        } else if (u < 0x800) {
            out.append(char(0xC0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3F)));
        } else {
            out.append(char(0xE0 | (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3F)));
            out.append(char(0x80 | (u & 0x3F)));
        }
    }
}

QByteArray encode(const QString &text)
{
    return text.toUtf8();
}

} // namespace TextCodec
