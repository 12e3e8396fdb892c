#include "catalog/RichText.h"

#include "catalog/RichTextReader.h"

#include <QHash>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <array>

namespace RichText {

namespace {

using RichTextReader::CharFormat;
using RichTextReader::ListStyle;
using RichTextReader::Paragraph;

QStringList linesOfPlainText(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

QTextCharFormat toCharFormat(const RichTextReader::Document &document, const CharFormat &format)
{
    QTextCharFormat result;
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    result.setFontStrikeOut(format.strike);
    result.setFontPointSize(format.halfPoints / 2.0);
    const QString family = document.family(format);
    if (!family.isEmpty())
        result.setFontFamilies(QStringList{family});
    if (format.color > 0 && format.color < document.colors.size() && document.colors[format.color].isValid())
        result.setForeground(document.colors[format.color]);
    return result;
}

// Descriptions use few distinct formats; converting each once keeps long texts fast to load.
class CharFormats
{
public:
    explicit CharFormats(const RichTextReader::Document &document) : m_document(document) {}

    const QTextCharFormat &operator()(const CharFormat &format)
    {
        for (const auto &[key, converted] : m_converted) {
            if (key == format)
                return converted;
        }
        if (m_converted.size() >= 64)
            m_converted.removeFirst();
        m_converted.append({format, toCharFormat(m_document, format)});
        return m_converted.last().second;
    }

private:
    const RichTextReader::Document &m_document;
    QList<std::pair<CharFormat, QTextCharFormat>> m_converted;
};

Qt::Alignment toAlignment(Paragraph::Alignment alignment)
{
    switch (alignment) {
    case Paragraph::Alignment::Center:
        return Qt::AlignHCenter;
    case Paragraph::Alignment::Right:
        return Qt::AlignRight;
    case Paragraph::Alignment::Justify:
        return Qt::AlignJustify;
    case Paragraph::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextListFormat::Style toListStyle(ListStyle style)
{
    switch (style) {
    case ListStyle::Decimal:
        return QTextListFormat::ListDecimal;
    case ListStyle::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case ListStyle::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListStyle::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListStyle::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case ListStyle::Bullet:
    case ListStyle::None:
        break;
    }
    return QTextListFormat::ListDisc;
}

// Puts list paragraphs into QTextLists. Paragraphs naming a list (\ls) belong to that list at
// their level wherever they stand; a shallower item restarts the deeper levels. Paragraphs
// without a list name form one list per run of consecutive paragraphs.
//
// Qt marks every item of a QTextList changed each time an item is added, so one list of n items
// costs n * n steps. A list is therefore continued in a new QTextList of the same format after
// MaxListItems items, which keeps the cost of a long list in proportion to its length.
class ListBuilder
{
public:
    void add(const Paragraph &paragraph, QTextCursor &cursor)
    {
        if (paragraph.list == ListStyle::None) {
            clearFrom(m_unnamed, 0);
            return;
        }
        const int level = std::clamp(paragraph.listLevel, 1, int(Levels));
        Slots &levels = paragraph.listId > 0 ? m_named[paragraph.listId] : m_unnamed;
        clearFrom(levels, level);
        Slot &slot = levels[level - 1];
        const QTextListFormat::Style style = toListStyle(paragraph.list);
        // Bullets have no text around them; numbers have "." after them unless the text says otherwise.
        const bool numbered = paragraph.list != ListStyle::Bullet;
        const QString prefix = numbered ? paragraph.numberPrefix : QString();
        const QString suffix = numbered ? paragraph.numberSuffix : QStringLiteral(".");
        if (slot.list && slot.style == style && slot.prefix == prefix && slot.suffix == suffix &&
            slot.items < MaxListItems) {
            slot.list->add(cursor.block());
            ++slot.items;
        } else {
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(level);
            if (!prefix.isEmpty())
                format.setNumberPrefix(prefix);
            if (suffix != u".")
                format.setNumberSuffix(suffix);
            slot = Slot{cursor.createList(format), style, prefix, suffix, 1};
        }
    }

private:
    static constexpr std::size_t Levels = 9;

    struct Slot
    {
        QPointer<QTextList> list;
        QTextListFormat::Style style = QTextListFormat::ListDisc;
        QString prefix;
        QString suffix;
        int items = 0;
    };
    using Slots = std::array<Slot, Levels>;

    // Forgets the lists of the levels deeper than `level`.
    static void clearFrom(Slots &levels, int level)
    {
        for (std::size_t i = std::size_t(level); i < Levels; ++i) {
            if (levels[i].items != 0) // most levels are unused; leaving them alone keeps plain paragraphs cheap
                levels[i] = Slot();
        }
    }

    QHash<int, Slots> m_named;
    Slots m_unnamed;
};

// The end of the table row whose first paragraph is `first`.
qsizetype rowEnd(const QList<Paragraph> &paragraphs, qsizetype first)
{
    qsizetype end = first + 1;
    while (end < paragraphs.size() && paragraphs[end].tableRow == paragraphs[first].tableRow)
        ++end;
    return end;
}

// The paragraphs of a table: the rows from `first` on that have as many cells as the first. Rows
// of another width start a table of their own, so that no row is filled up with empty cells and a
// table costs no more than its text.
qsizetype tableEnd(const QList<Paragraph> &paragraphs, qsizetype first)
{
    qsizetype end = rowEnd(paragraphs, first);
    const int cells = paragraphs[end - 1].tableCell;
    while (end < paragraphs.size() && paragraphs[end].tableRow >= 0) {
        const qsizetype next = rowEnd(paragraphs, end);
        if (paragraphs[next - 1].tableCell != cells)
            break;
        end = next;
    }
    return end;
}

// Writes the paragraphs of a description into a document, tables as QTextTables.
class DocumentBuilder
{
public:
    DocumentBuilder(const RichTextReader::Document &parsed, QTextCursor &cursor)
        : m_parsed(parsed), m_cursor(cursor), m_formats(parsed)
    {
    }

    void build()
    {
        const QList<Paragraph> &paragraphs = m_parsed.paragraphs;
        for (qsizetype i = 0; i < paragraphs.size();) {
            if (paragraphs[i].tableRow >= 0) {
                const qsizetype end = tableEnd(paragraphs, i);
                addTable(i, end);
                i = end;
            } else {
                addParagraph(paragraphs[i], m_cursor, m_blockUnused, m_lists);
                ++i;
            }
        }
    }

private:
    // Fills the cursor's block when it is still unused (the first block of the document or of a
    // cell, or the block after a table), else a new block after it.
    void addParagraph(const Paragraph &paragraph, QTextCursor &cursor, bool &blockUnused, ListBuilder &lists)
    {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(toAlignment(paragraph.alignment));
        const QTextCharFormat markFormat = m_formats(paragraph.markFormat);
        if (blockUnused) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(markFormat);
            blockUnused = false;
        } else {
            cursor.insertBlock(blockFormat, markFormat);
        }
        lists.add(paragraph, cursor);
        for (const RichTextReader::Run &run : paragraph.runs)
            cursor.insertText(run.text, m_formats(run.format));
    }

    // Rows are the runs of paragraphs with one row number, all with the same number of cells.
    void addTable(qsizetype first, qsizetype end)
    {
        const QList<Paragraph> &paragraphs = m_parsed.paragraphs;
        int rows = 0;
        for (qsizetype i = first; i < end; ++i) {
            if (i == first || paragraphs[i].tableRow != paragraphs[i - 1].tableRow)
                ++rows;
        }
        const int columns = paragraphs[end - 1].tableCell + 1;
        // Collapsed borders would look finer but make Qt lay a table out at twice the cost.
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(160, 160, 160));
        format.setCellSpacing(0);
        format.setCellPadding(3);
        if (m_blockUnused) {
            // A document starts with a paragraph, so a table at its start has an empty one above
            // it; that one takes the look of the table's first paragraph.
            m_cursor.setBlockCharFormat(m_formats(paragraphs[first].markFormat));
        }
        QTextTable *table = m_cursor.insertTable(rows, columns, format);
        int row = -1;
        for (qsizetype i = first; i < end;) {
            if (i == first || paragraphs[i].tableRow != paragraphs[i - 1].tableRow)
                ++row;
            // The paragraphs of one cell, with lists of their own.
            const int rowNumber = paragraphs[i].tableRow;
            const int cell = paragraphs[i].tableCell;
            QTextCursor cellCursor = table->cellAt(row, cell).firstCursorPosition();
            bool blockUnused = true;
            ListBuilder lists;
            for (; i < end && paragraphs[i].tableRow == rowNumber && paragraphs[i].tableCell == cell; ++i)
                addParagraph(paragraphs[i], cellCursor, blockUnused, lists);
        }
        m_cursor.setPosition(table->lastPosition() + 1);
        m_blockUnused = true;
        m_lists = ListBuilder();
    }

    const RichTextReader::Document &m_parsed;
    QTextCursor &m_cursor;
    CharFormats m_formats;
    ListBuilder m_lists;
    bool m_blockUnused = true;
};

// A paragraph's text without soft hyphens.
QString textOf(const Paragraph &paragraph)
{
    QString text;
    for (const RichTextReader::Run &run : paragraph.runs)
        text += run.text;
    text.remove(QChar(0x00AD));
    return text;
}

} // namespace

bool isRtf(QStringView stored)
{
    return stored.trimmed().startsWith(u"{\\rtf");
}

void read(const QString &stored, QTextDocument &document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    if (!isRtf(stored)) {
        document.setPlainText(linesOfPlainText(stored).join(u'\n'));
        document.setUndoRedoEnabled(undo);
        return;
    }

    const RichTextReader::Document parsed = RichTextReader::parse(stored);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Emptied inside the edit block, the document sees one change that replaces everything, which
    // a text box lays out lazily, screen by screen, instead of all at once.
    document.clear();
    DocumentBuilder(parsed, cursor).build();
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

QStringList plainLines(const QString &stored)
{
    if (!isRtf(stored))
        return linesOfPlainText(stored);
    const RichTextReader::Document parsed = RichTextReader::parse(stored);
    const QList<Paragraph> &paragraphs = parsed.paragraphs;
    QStringList lines;
    bool anyText = false;
    for (qsizetype i = 0; i < paragraphs.size();) {
        if (paragraphs[i].tableRow < 0) {
            const QString text = textOf(paragraphs[i]);
            anyText = anyText || !text.isEmpty();
            lines += text.split(QChar::LineSeparator);
            ++i;
            continue;
        }
        // A table row is one line, its cells separated by tabs; the paragraphs and lines of a cell
        // are joined with spaces.
        QString line;
        QString cellText;
        const int row = paragraphs[i].tableRow;
        int cell = paragraphs[i].tableCell;
        for (; i < paragraphs.size() && paragraphs[i].tableRow == row; ++i) {
            if (paragraphs[i].tableCell != cell) {
                line += cellText + QString(paragraphs[i].tableCell - cell, u'\t');
                cellText.clear();
                cell = paragraphs[i].tableCell;
            }
            QString text = textOf(paragraphs[i]);
            text.replace(QChar::LineSeparator, u' ');
            if (!text.isEmpty() && !cellText.isEmpty())
                cellText += u' ';
            cellText += text;
        }
        line += cellText;
        anyText = anyText || !line.isEmpty();
        lines += line;
    }
    if (!anyText && lines.size() <= 1)
        lines.clear();
    return lines;
}

QString plainText(const QString &stored)
{
    return plainLines(stored).join(u'\n');
}

} // namespace RichText
