/*
 * Turns a stored description, RTF or plain text, into a QTextDocument or into bare lines. isRtf
 * picks the route: RTF is parsed by RichTextReader, and for a document its paragraphs and runs are
 * replayed through a cursor, with CharFormats translating the formats and ListBuilder grouping
 * list items. Plain text is split by linesOfPlainText on both routes, so the document and the bare
 * lines break at the same places.
 */
#include "RichText.h"

#include "RichTextReader.h"

#include <QHash>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace RichText {

namespace {

using RichTextReader::CharFormat;
using RichTextReader::ListStyle;
using RichTextReader::Paragraph;

// Breaks at CR, LF or the pair CR LF, which counts once. What follows the last break is a line
// even when empty, so "a", LF gives "a" and "", while an empty text gives no lines.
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
    // Index 0, an index past the table and an invalid entry leave the foreground unset, so the
    // text keeps the default colour of the view that shows it.
    if (format.color > 0 && format.color < document.colors.size() && document.colors[format.color].isValid())
        result.setForeground(document.colors[format.color]);
    return result;
}

// Descriptions use few distinct formats; converting each once keeps long texts fast to load.
class CharFormats
{
public:
    explicit CharFormats(const RichTextReader::Document &document) : m_document(document) {}

    // The reference points into m_converted, and a later call may append or drop entries, so use
    // or copy it before asking for another format.
    const QTextCharFormat &operator()(const CharFormat &format)
    {
        for (const auto &[key, converted] : m_converted) {
            if (key == format)
                return converted;
        }
        // Dropping the oldest entry at 64 bounds the linear search above; a dropped format is
        // simply converted again when it returns.
        if (m_converted.size() >= 64)
            m_converted.removeFirst();
        m_converted.append({format, toCharFormat(m_document, format)});
        return m_converted.last().second;
    }

private:
    // Held by reference: the parsed document must outlive this object.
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
class ListBuilder
{
public:
    // The cursor must already stand in the paragraph's own block, since that block is what joins
    // the list. A list paragraph needs a listLevel of at least 1, because the unnamed branch uses
    // listLevel - 1 as an index.
    void add(const Paragraph &paragraph, QTextCursor &cursor)
    {
        // Ordinary text ends the run of unnamed lists but leaves the named ones open, so a later
        // item with the same id goes on counting.
        if (paragraph.list == ListStyle::None) {
            m_unnamed.clear();
            return;
        }
        QTextListFormat format;
        format.setStyle(toListStyle(paragraph.list));
        format.setIndent(paragraph.listLevel);
        if (paragraph.listId > 0) {
            // Forgets the deeper levels of this list: after items at levels 1, 2 and 1, the next
            // item at level 2 finds no slot and starts a new list.
            for (auto it = m_named.begin(); it != m_named.end();) {
                if (it.key().first == paragraph.listId && it.key().second > paragraph.listLevel)
                    it = m_named.erase(it);
                else
                    ++it;
            }
            QPointer<QTextList> &slot = m_named[{paragraph.listId, paragraph.listLevel}];
            joinOrCreate(slot, format, cursor);
        } else {
            while (m_unnamed.size() > paragraph.listLevel)
                m_unnamed.removeLast();
            // Going from level 1 to level 3 adds two null slots; the last is filled now, the
            // middle one stays null until an item at level 2 comes.
            m_unnamed.resize(paragraph.listLevel);
            joinOrCreate(m_unnamed[paragraph.listLevel - 1], format, cursor);
        }
    }

private:
    static void joinOrCreate(QPointer<QTextList> &slot, const QTextListFormat &format, QTextCursor &cursor)
    {
        // A null slot, or one whose list has another style, gets a new list, and the slot then
        // remembers it for the items that follow.
        if (slot && slot->format().style() == format.style())
            slot->add(cursor.block());
        else
            slot = cursor.createList(format);
    }

    // Keyed by list id and level.
    QHash<QPair<int, int>, QPointer<QTextList>> m_named;
    QList<QPointer<QTextList>> m_unnamed;
};

} // namespace

bool isRtf(QStringView stored)
{
    return stored.trimmed().startsWith(u"{\\rtf");
}

void read(const QString &stored, QTextDocument &document)
{
    // Loading must not become a step the user can undo. The earlier setting comes back on both
    // ways out.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (!isRtf(stored)) {
        document.setPlainText(linesOfPlainText(stored).join(u'\n'));
        document.setUndoRedoEnabled(undo);
        return;
    }

    const RichTextReader::Document parsed = RichTextReader::parse(stored);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    ListBuilder lists;
    CharFormats formats(parsed);
    bool first = true;
    for (const Paragraph &paragraph : parsed.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(toAlignment(paragraph.alignment));
        const QTextCharFormat markFormat = formats(paragraph.markFormat);
        // A cleared document still holds one empty block. The first paragraph takes it over;
        // inserting a block instead would leave a blank line on top.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(markFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, markFormat);
        }
        lists.add(paragraph, cursor);
        for (const RichTextReader::Run &run : paragraph.runs)
            cursor.insertText(run.text, formats(run.format));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

QStringList plainLines(const QString &stored)
{
    if (!isRtf(stored))
        return linesOfPlainText(stored);
    const RichTextReader::Document parsed = RichTextReader::parse(stored);
    QStringList lines;
    bool anyText = false;
    for (const Paragraph &paragraph : parsed.paragraphs) {
        QString text;
        for (const RichTextReader::Run &run : paragraph.runs)
            text += run.text;
        // Soft hyphens go before the test for text, so a paragraph of nothing else counts as
        // empty.
        text.remove(QChar(0x00AD));
        anyText = anyText || !text.isEmpty();
        // An empty paragraph still adds one empty line, and a line separator inside a paragraph
        // splits it into several.
        lines += text.split(QChar::LineSeparator);
    }
    // A lone empty paragraph counts as no lines, as an empty plain text does; two or more blank
    // paragraphs stay as blank lines.
    if (!anyText && lines.size() <= 1)
        lines.clear();
    return lines;
}

QString plainText(const QString &stored)
{
    return plainLines(stored).join(u'\n');
}

} // namespace RichText
