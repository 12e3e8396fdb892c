#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QTextDocument;

// Book descriptions are stored as RTF text in a table cell. These functions read a stored
// description into a formatted document or into plain lines, and write a document back as RTF.
// A stored text that does not start with "{\rtf" is plain text whose line breaks (CR LF, LF or
// CR) separate paragraphs.
namespace RichText {

// True when the text is RTF: it starts, after any leading white space, with "{\rtf".
bool isRtf(QStringView stored);

// Replaces the content of the document with the stored description, formatted. Malformed RTF
// still gives the text that can be recovered; reading never fails. Reading takes time in
// proportion to the length of the text, lists included: Qt's lists take time in proportion to
// the square of their length, so a list longer than MaxListItems items is continued in another
// list of the same format (bullets look the same; numbers start again).
void read(const QString &stored, QTextDocument &document);
inline constexpr int MaxListItems = 100;

// The description's text, one entry per paragraph or line break within a paragraph. List
// markers are not part of the text, tabs stay '\t', soft hyphens are dropped. A description
// without any text gives an empty list.
QStringList plainLines(const QString &stored);

// plainLines() joined with '\n'.
QString plainText(const QString &stored);

// The document as RTF: starts with "{\rtf1\ansi\ansicpg1252\deff0", lines end with CR LF (one
// after each paragraph), characters outside code page 1252 are written as \uN escapes. The same
// document always gives the same text, and read() of the result gives back the same formatting.
QString write(const QTextDocument &document);

} // namespace RichText
