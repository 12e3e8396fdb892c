// Writes a QTextDocument as RTF. Every run states its font and size, so the text reads back the
// same whatever the reader's default font; only what changes from one run to the next is written.
#include "catalog/RichText.h"

#include "catalog/RichTextCodePage.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace RichText {

namespace {

constexpr int ListIndentTwips = 360;  // a quarter inch per list level
constexpr int TableWidthTwips = 9000; // six and a quarter inches, shared equally by a table's columns

// The defaults are the state an RTF reader starts in, given the \deff0 of the header. m_current
// begins with them and switchTo() writes differences alone, so a default changed here without the
// header would leave the first run in the wrong format.
struct Attributes
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = 0;        // index in the font table
    int halfPoints = 24; // RTF's default size, 12 points
    int color = 0;       // index in the colour table; 0 is the automatic colour

    friend bool operator==(const Attributes &, const Attributes &) = default;
};

// Holds the output and the state of one document's pass. The body grows while the document is
// walked, and the font and colour tables fill up on the way, so an object is good for a single
// run().
class Writer
{
public:
    explicit Writer(const QTextDocument &document) : m_document(document) {}

    QString run()
    {
        // The body comes first although it stands last in the output: fonts and colours get their
        // numbers when the walk meets them, and the header below needs the finished lists.
        writeFrame(*m_document.rootFrame());

        QString out;
        out.reserve(m_body.size() + 256);
        out += u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (qsizetype i = 0; i < m_families.size(); ++i) {
            out += QStringLiteral("{\\f") + QString::number(i) + QStringLiteral("\\fnil\\fcharset0 ");
            QString name = m_families[i];
            name.remove(u';');
            appendEscaped(out, name);
            out += u";}";
        }
        out += u"}\r\n";
        if (!m_colors.isEmpty()) {
            // The entry before the first semicolon is empty and stands for the automatic colour,
            // number 0. With red as the one colour met, the table is "{\colortbl
            // ;\red255\green0\blue0;}" and red is \cf1.
            out += u"{\\colortbl ;";
            for (const QRgb rgb : std::as_const(m_colors)) {
                out += QStringLiteral("\\red") + QString::number(qRed(rgb)) + QStringLiteral("\\green") +
                       QString::number(qGreen(rgb)) + QStringLiteral("\\blue") + QString::number(qBlue(rgb)) + u';';
            }
            out += u"}\r\n";
        }
        out += m_body;
        out += u'}';
        return out;
    }

private:
    // Text for the font table, where no control word precedes it without a space.
    static void appendEscaped(QString &out, QStringView text)
    {
        for (const QChar c : text) {
            if (c == u'\\' || c == u'{' || c == u'}') {
                out += u'\\';
                out += c;
            } else if (c.unicode() >= 0x20 && c.unicode() < 0x80) {
                out += c;
            } else if (c.unicode() >= 0x20) {
                appendNonAscii(out, c);
            }
        }
    }

    static void appendNonAscii(QString &out, QChar c)
    {
        const int byte = RichTextCodePage::windows1252Byte(c.unicode());
        if (byte >= 0) {
            out += QStringLiteral("\\'") + QString::number(byte, 16).rightJustified(2, u'0');
        } else {
            const int code = c.unicode();
            out += QStringLiteral("\\u") + QString::number(code > 32767 ? code - 65536 : code) + u'?';
        }
    }

    // A control word goes on through letters and digits, so text right after it would be read as
    // part of it. The space is put off until text really follows, as another word's backslash or a
    // brace ends the word too.
    void writeWord(QStringView word)
    {
        m_body += word;
        m_delimit = true;
    }

    // For output that owes no space to what follows, such as \~ or a closing brace: a space
    // written there would show as text.
    void writeSymbol(QStringView symbol)
    {
        m_body += symbol;
        m_delimit = false;
    }

    void writeText(QStringView text)
    {
        for (const QChar c : text) {
            switch (c.unicode()) {
            case '\\':
            case '{':
            case '}':
                m_body += u'\\';
                m_body += c;
                m_delimit = false;
                break;
            case '\t':
                writeWord(u"\\tab");
                break;
            case 0x2028:
                writeWord(u"\\line");
                break;
            case 0x00A0:
                writeSymbol(u"\\~");
                break;
            case 0x00AD:
                writeSymbol(u"\\-");
                break;
            case 0x2011:
                writeSymbol(u"\\_");
                break;
            case 0x2029:
            case QChar::ObjectReplacementCharacter:
                break; // pictures and other objects are not kept
            default:
                // Dropping a control character leaves m_delimit alone, so a space still owed is
                // not lost.
                if (c.unicode() < 0x20)
                    break;
                if (c.unicode() < 0x80) {
                    // A reader swallows one space after a control word. Text that begins with a
                    // space thus gets two here, and the second one survives. The non-ASCII forms
                    // start with a backslash and need none.
                    if (m_delimit)
                        m_body += u' ';
                    m_body += c;
                } else {
                    appendNonAscii(m_body, c);
                }
                m_delimit = false;
                break;
            }
        }
    }

    // Returns the number for \f, adding the family at its first use. Entries are never moved or
    // removed, since the body already refers to them by position.
    int fontIndex(const QString &family)
    {
        qsizetype index = m_families.indexOf(family);
        if (index < 0) {
            index = m_families.size();
            m_families.append(family);
        }
        return int(index);
    }

    int colorIndex(const QBrush &brush)
    {
        if (brush.style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = brush.color().rgb() | 0xFF000000u;
        qsizetype index = m_colors.indexOf(rgb);
        if (index < 0) {
            index = m_colors.size();
            m_colors.append(rgb);
        }
        return int(index) + 1;
    }

    // Turns a Qt format into what RTF can state, filling gaps from the document's default font. It
    // also registers the font and colour, so a format passed here may add to the header's tables.
    Attributes attributesOf(const QTextCharFormat &format)
    {
        Attributes attributes;
        // RTF knows bold as on or off: Medium counts as off, DemiBold and heavier as on.
        attributes.bold = format.fontWeight() > QFont::Medium;
        attributes.italic = format.fontItalic();
        attributes.underline = format.underlineStyle() != QTextCharFormat::NoUnderline || format.fontUnderline();
        attributes.strike = format.fontStrikeOut();
        const QStringList families = format.fontFamilies().toStringList();
        QString family = families.isEmpty() ? QString() : families.first();
        if (family.isEmpty())
            family = format.property(QTextFormat::FontFamily).toString();
        if (family.isEmpty())
            family = m_document.defaultFont().family();
        attributes.font = fontIndex(family);
        qreal points = format.fontPointSize();
        if (points <= 0)
            points = m_document.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        // 11.25 points are 22.5 half points and round to 23; the limits keep the size from 1 to
        // 1638 points.
        attributes.halfPoints = std::clamp(qRound(points * 2), 2, 3276);
        attributes.color = colorIndex(format.foreground());
        return attributes;
    }

    // Writes the words that lead from m_current to the wanted format. The state holds across
    // paragraphs and cells, because \pard resets paragraph properties but not character ones; a
    // character word written elsewhere would have to update m_current as well.
    void switchTo(const Attributes &wanted)
    {
        Attributes &current = m_current;
        if (wanted.bold != current.bold)
            writeWord(wanted.bold ? u"\\b" : u"\\b0");
        if (wanted.italic != current.italic)
            writeWord(wanted.italic ? u"\\i" : u"\\i0");
        if (wanted.underline != current.underline)
            writeWord(wanted.underline ? u"\\ul" : u"\\ulnone");
        if (wanted.strike != current.strike)
            writeWord(wanted.strike ? u"\\strike" : u"\\strike0");
        if (wanted.font != current.font)
            writeWord(QStringLiteral("\\f") + QString::number(wanted.font));
        if (wanted.halfPoints != current.halfPoints)
            writeWord(QStringLiteral("\\fs") + QString::number(wanted.halfPoints));
        if (wanted.color != current.color)
            writeWord(QStringLiteral("\\cf") + QString::number(wanted.color));
        current = wanted;
    }

    // A list paragraph carries the marker text and the \pn description older readers use, and
    // \ls names its list so that separate lists stay apart.
    void writeListProperties(const QTextBlock &block, const QTextList &list)
    {
        const QTextListFormat format = list.format();
        int id = m_listIds.value(&list);
        if (id == 0) {
            id = int(m_listIds.size()) + 1;
            m_listIds.insert(&list, id);
        }
        const int level = std::clamp(format.indent(), 1, 9);
        QStringView numbering;
        switch (format.style()) {
        case QTextListFormat::ListDecimal:
            numbering = u"\\pndec";
            break;
        case QTextListFormat::ListLowerAlpha:
            numbering = u"\\pnlcltr";
            break;
        case QTextListFormat::ListUpperAlpha:
            numbering = u"\\pnucltr";
            break;
        case QTextListFormat::ListLowerRoman:
            numbering = u"\\pnlcrm";
            break;
        case QTextListFormat::ListUpperRoman:
            numbering = u"\\pnucrm";
            break;
        default:
            break;
        }
        if (numbering.isEmpty()) {
            writeSymbol(u"{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\bullet}}");
        } else {
            // The space belongs to \pntext and is written by hand, so the flag left by \pard must
            // be cleared or the marker would begin with a second, visible space.
            m_body += u"{\\pntext ";
            m_delimit = false;
            writeText(list.itemText(block));
            writeSymbol(u"\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1");
            writeSymbol(numbering);
            // The text around the number; Qt puts "." after it unless the list says otherwise.
            const QString prefix = format.numberPrefix();
            // Asking for the property tells a suffix set to nothing from one never set: the first
            // stays empty, the second becomes ".".
            const QString suffix =
                format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
            if (!prefix.isEmpty()) {
                writeSymbol(u"{\\pntxtb ");
                writeText(prefix);
                writeSymbol(u"}");
            }
            writeSymbol(u"{\\pntxta ");
            writeText(suffix);
            writeSymbol(u"}}");
        }
        writeWord(QStringLiteral("\\ls") + QString::number(id));
        // \ilvl counts from 0, and the outermost level is left unsaid. The left indent grows per
        // level while the first line hangs back one step: level 2 gives \ilvl1\fi-360\li720.
        if (level > 1)
            writeWord(QStringLiteral("\\ilvl") + QString::number(level - 1));
        writeWord(QStringLiteral("\\fi-") + QString::number(ListIndentTwips) + QStringLiteral("\\li") +
                  QString::number(ListIndentTwips * level));
    }

    // The blocks and tables of a frame in their order; other frames are written as their paragraphs.
    void writeFrame(const QTextFrame &frame)
    {
        for (auto it = frame.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame *child = it.currentFrame()) {
                if (const auto *table = qobject_cast<const QTextTable *>(child))
                    writeTable(*table);
                else
                    writeFrame(*child);
            } else {
                writeParagraph(it.currentBlock());
            }
        }
    }

    static void collectBlocks(const QTextFrame &frame, QList<QTextBlock> &blocks)
    {
        for (auto it = frame.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame *child = it.currentFrame())
                collectBlocks(*child, blocks);
            else
                blocks.append(it.currentBlock());
        }
    }

    // Each row: \trowd with the right edges of its cells, then each cell's paragraphs, the last
    // one ended by \cell, then \row. A cell spanning several is written once; tables inside a
    // cell become paragraphs of the cell.
    void writeTable(const QTextTable &table)
    {
        const int columns = std::max(table.columns(), 1);
        const int cellWidth = TableWidthTwips / columns;
        for (int row = 0; row < table.rows(); ++row) {
            QList<QTextTableCell> cells;
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // cellAt() returns a spanning cell for each position it covers; the test keeps it
                // at its top left one alone.
                if (cell.isValid() && cell.row() == row && cell.column() == column)
                    cells.append(cell);
            }
            writeWord(u"\\trowd\\trgaph108");
            // The edge is counted from the table's left side: with four columns of 2250 twips, a
            // cell in column 1 that spans two ends at 6750.
            for (const QTextTableCell &cell : std::as_const(cells))
                writeWord(QStringLiteral("\\cellx") + QString::number((cell.column() + cell.columnSpan()) * cellWidth));
            m_body += u"\r\n";
            m_delimit = false;
            for (const QTextTableCell &cell : std::as_const(cells)) {
                QList<QTextBlock> blocks;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const QTextFrame *child = it.currentFrame())
                        collectBlocks(*child, blocks);
                    else
                        blocks.append(it.currentBlock());
                }
                // Three paragraphs end in \par, \par and \cell. The count of \cell words has to
                // match the \cellx edges above, or later cells shift.
                for (qsizetype i = 0; i < blocks.size(); ++i)
                    writeParagraph(blocks[i], true, i + 1 == blocks.size() ? u"\\cell" : u"\\par");
            }
            writeWord(u"\\row");
            m_body += u"\r\n";
            m_delimit = false;
        }
    }

    void writeParagraph(const QTextBlock &block, bool inTable = false, QStringView end = u"\\par")
    {
        // Clears the list, table and alignment settings of the paragraph before; left alignment
        // then needs no word of its own.
        writeWord(u"\\pard");
        if (inTable)
            writeWord(u"\\intbl");
        if (const QTextList *list = block.textList())
            writeListProperties(block, *list);
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            writeWord(u"\\qc");
        else if (alignment & Qt::AlignJustify)
            writeWord(u"\\qj");
        else if (alignment & Qt::AlignRight)
            writeWord(u"\\qr");

        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            switchTo(attributesOf(fragment.charFormat()));
            writeText(fragment.text());
            empty = false;
        }
        // A paragraph without text still needs its format, since a blank line takes its height
        // from the font size at its mark.
        if (empty)
            switchTo(attributesOf(block.charFormat()));
        writeWord(end);
        m_body += u"\r\n";
        m_delimit = false;
    }

    const QTextDocument &m_document;
    QString m_body;
    bool m_delimit = false; // the last output is a control word that text must not run into
    Attributes m_current;
    QStringList m_families;
    QList<QRgb> m_colors;
    QHash<const QTextList *, int> m_listIds;
};

} // namespace

QString write(const QTextDocument &document)
{
    return Writer(document).run();
}

} // namespace RichText
