#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

// True when a font table name is the Symbol font, whose characters are not those of any code page.
bool isSymbolFont(QStringView fontName);

// The Unicode character of a code of the Symbol font: 0x20 to 0xFE, or the same codes moved into
// the private use area at 0xF020 to 0xF0FE, as Windows hands them out. Other codes, and the few
// codes the font leaves empty, come back unchanged.
char16_t fromSymbolFont(char16_t code);

} // namespace RichTextCodePage
