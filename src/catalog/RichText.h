#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QTextDocument;

// Book descriptions are stored as RTF text in a table cell. These functions read a stored
// description into a formatted document or into plain lines, and write a document back as RTF.
// A stored text that does not start with "{\rtf" is plain text whose line breaks (CR LF, LF or
// CR) separate paragraphs.
//
// What word processors put into RTF beyond formatted text is read this way: Word's SYMBOL fields
// give the character they name (a code of the Symbol font, or of the code page of the font named,
// or with \u a Unicode character) unless their result has text; text in the Symbol font becomes
// the characters that font shows. Other symbol fonts (Wingdings and the like) have no table here:
// their text is read through the document's code page, as for any font. Attached pictures leave
// no text. List items keep the text around their numbers, as "a)" or "(1)". Tables are tables.
namespace RichText {

// True when the text is RTF: it starts, after any leading white space, with "{\rtf".
bool isRtf(QStringView stored);

// Replaces the content of the document with the stored description, formatted. Malformed RTF
// still gives the text that can be recovered; reading never fails. Reading takes time in
// proportion to the length of the text, lists included: Qt's lists take time in proportion to
// the square of their length, so a list longer than MaxListItems items is continued in another
// list of the same format (bullets look the same; numbers start again). Table rows become
// QTextTables, one table for each run of rows with the same number of cells.
void read(const QString &stored, QTextDocument &document);
inline constexpr int MaxListItems = 100;

// The description's text, one entry per paragraph or line break within a paragraph. List
// markers are not part of the text, tabs stay '\t', soft hyphens are dropped. A table row is one
// entry, its cells separated by '\t'; the paragraphs and line breaks of a cell are joined by
// spaces. A description without any text gives an empty list.
QStringList plainLines(const QString &stored);

// plainLines() joined with '\n'.
QString plainText(const QString &stored);

// The document as RTF: starts with "{\rtf1\ansi\ansicpg1252\deff0", lines end with CR LF (one
// after each paragraph), characters outside code page 1252 are written as \uN escapes. Tables are
// written as rows of cells (\trowd ... \cell ... \row) of equal widths. The same document always
// gives the same text, and read() of the result gives back the same formatting.
QString write(const QTextDocument &document);

} // namespace RichText
