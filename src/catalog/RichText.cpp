#include "catalog/RichText.h"

#include "catalog/RichTextReader.h"

#include <QHash>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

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
        if (slot.list && slot.style == style && slot.items < MaxListItems) {
            slot.list->add(cursor.block());
            ++slot.items;
        } else {
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(level);
            slot = Slot{cursor.createList(format), style, 1};
        }
    }

private:
    static constexpr std::size_t Levels = 9;

    struct Slot
    {
        QPointer<QTextList> list;
        QTextListFormat::Style style = QTextListFormat::ListDisc;
        int items = 0;
    };
    using Slots = std::array<Slot, Levels>;

    // Forgets the lists of the levels deeper than `level`.
    static void clearFrom(Slots &levels, int level)
    {
        for (std::size_t i = std::size_t(level); i < Levels; ++i)
            levels[i] = Slot();
    }

    QHash<int, Slots> m_named;
    Slots m_unnamed;
};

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
    ListBuilder lists;
    CharFormats formats(parsed);
    bool first = true;
    for (const Paragraph &paragraph : parsed.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(toAlignment(paragraph.alignment));
        const QTextCharFormat markFormat = formats(paragraph.markFormat);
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
        text.remove(QChar(0x00AD));
        anyText = anyText || !text.isEmpty();
        lines += text.split(QChar::LineSeparator);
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
