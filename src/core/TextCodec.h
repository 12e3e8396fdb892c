#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files are written in UTF-8 without a byte-order mark. Files written by older
// installations use Windows-1252; a file that is not valid UTF-8 is read as such.
namespace TextCodec {

// True when the bytes form valid UTF-8 (plain ASCII included).
bool isUtf8(QByteArrayView bytes);

// Decodes bytes as UTF-8 when they are valid UTF-8, else as Windows-1252.
QString decode(QByteArrayView bytes);

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined map to
// the C1 control characters of the same value, as Windows itself does.
QString decodeWindows1252(QByteArrayView bytes);

// Appends the UTF-8 form of Windows-1252 bytes to out.
void appendWindows1252AsUtf8(QByteArrayView bytes, QByteArray &out);

// The UTF-8 bytes to write for a text.
QByteArray encode(const QString &text);

} // namespace TextCodec
