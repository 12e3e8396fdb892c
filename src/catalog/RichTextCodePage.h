#pragma once

#include <QByteArrayView>
#include <QString>

// Code pages of RTF text: the document's \ansicpg and the \fcharset of its fonts decide how
// \'hh escapes turn into characters.
namespace RichTextCodePage {

// Decodes bytes of a Windows code page. Code page 1252 (and any code page this system cannot
// decode) uses the Windows-1252 table.
QString decode(QByteArrayView bytes, int codePage);

// The Windows-1252 byte of a character, or -1 when the code page has none for it.
int windows1252Byte(char16_t character);

// The code page of a font's \fcharset, or 0 when the document's code page applies.
int forCharset(int charset);

} // namespace RichTextCodePage
