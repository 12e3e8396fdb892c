#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// Reads RTF text into paragraphs of formatted runs. The result does not depend on Qt's text
// classes, so plain lines come without building a document.
namespace RichTextReader {

enum class ListStyle : quint8
{
    None,
    Bullet,
    Decimal,
    LowerAlpha,
    UpperAlpha,
    LowerRoman,
    UpperRoman
};

struct CharFormat
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1;       // number in the font table; -1 is the document's default font (\deff)
    int halfPoints = 24; // \fs: the size in half points; RTF's default is 12 points
    int color = 0;       // index in the colour table; 0 is the automatic colour

    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

struct Run
{
    QString text; // may hold '\t' and QChar::LineSeparator
    CharFormat format;
};

struct Paragraph
{
    enum class Alignment : quint8
    {
        Left,
        Center,
        Right,
        Justify
    };
    Alignment alignment = Alignment::Left;
    ListStyle list = ListStyle::None;
    int listLevel = 1; // 1 for the outermost level
    int listId = 0;    // \ls number; 0 when the paragraph names no list, and paragraphs in a row form one
    // The text around a list item's number, as in "(a)" or "1)"; bullets have none.
    QString numberPrefix;
    QString numberSuffix = QStringLiteral(".");
    // Table cells: the paragraphs of a table row share its number (rows are counted through the
    // document, -1 outside tables) and those of one cell its cell number. Rows that follow each
    // other form one table; a cell holds one paragraph or more.
    int tableRow = -1;
    int tableCell = 0;
    QList<Run> runs;
    CharFormat markFormat; // the format at the paragraph mark, which empty paragraphs show
};

struct Font
{
    QString name;
    int charset = 0;
    bool symbol = false; // the Symbol font: its characters are read as the Unicode characters they show
};

struct Document
{
    QList<Paragraph> paragraphs;
    QHash<int, Font> fonts;
    QList<QColor> colors; // an invalid colour is the automatic colour
    int defaultFont = 0;

    // The family of a run's font, or an empty text when the font table does not name it. The
    // Symbol font has none: its text was turned into the Unicode characters it shows, which any
    // font draws, and which the Symbol font would draw wrongly.
    QString family(const CharFormat &format) const;
};

// Never fails: malformed text gives what can be recovered.
Document parse(QStringView rtf);

} // namespace RichTextReader
