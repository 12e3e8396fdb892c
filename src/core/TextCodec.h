#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files are written in UTF-8 without a byte-order mark. Files written by older
// installations use Windows-1252. The encoding is decided line by line: a line that
// is valid UTF-8 is UTF-8, any other line is Windows-1252, so that one stray byte
// does not turn every accented letter of a UTF-8 file into two.
namespace TextCodec {

// The bytes without a leading UTF-8 byte-order mark, which many editors write.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// True when the bytes form valid UTF-8 (plain ASCII included).
bool isUtf8(QByteArrayView bytes);

// Decodes bytes line by line (lines end at LF): each line as UTF-8 when it is valid
// UTF-8, else as Windows-1252.
QString decode(QByteArrayView bytes);

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined map to
// the C1 control characters of the same value, as Windows itself does.
QString decodeWindows1252(QByteArrayView bytes);

// Appends the UTF-8 form of Windows-1252 bytes to out.
void appendWindows1252AsUtf8(QByteArrayView bytes, QByteArray &out);

// The UTF-8 bytes to write for a text.
QByteArray encode(const QString &text);

} // namespace TextCodec
