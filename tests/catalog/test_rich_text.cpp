// Reading and writing book descriptions stored as RTF.
#include "catalog/RichText.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

namespace {

// What a character looks like, with the document's defaults filled in.
struct Look
{
    // Weights collapse to a yes or no, so two formats with different weights on the same side of
    // the threshold in lookOf() count as the same look.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Holds one family name, the first of the format's list or else the document's default;
    // fallback families play no part in a comparison.
    QString family;
    qreal points = 0;
    QRgb color = 0; // 0: the automatic colour

    // Memberwise comparison, so a field added to the struct joins the round-trip check by itself.
    // The point size is compared exactly, without a tolerance.
    friend bool operator==(const Look &, const Look &) = default;
};

// Resolves what a format leaves unsaid. With a default font of 12 points, a format without a size
// and one that states 12 both give 12, so a document that spells out its defaults compares equal
// to one that relies on them.
Look lookOf(const QTextDocument &document, const QTextCharFormat &format)
{
    Look look;
    // A threshold rather than an equality: demi-bold, bold and black count as bold, while medium
    // and lighter weights do not.
    look.bold = format.fontWeight() > QFont::Medium;
    look.italic = format.fontItalic();
    look.underline = format.fontUnderline();
    look.strike = format.fontStrikeOut();
    const QStringList families = format.fontFamilies().toStringList();
    // The family property is a list and may be missing altogether; the emptiness check keeps
    // first() from being called on an empty list.
    look.family = families.isEmpty() ? document.defaultFont().family() : families.first();
    // fontPointSize() gives 0 when the format has no size, which is why 0 selects the document's
    // default here.
    look.points = format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    // An unset foreground has no brush and maps to 0. rgb() returns an opaque value, so even
    // explicit black is 0xff000000 and cannot be mistaken for the automatic colour.
    look.color = format.foreground().style() == Qt::NoBrush ? 0 : format.foreground().color().rgb();
    return look;
}

// One entry per character of the document, marks of empty paragraphs included.
QList<Look> looksOf(const QTextDocument &document)
{
    // Walks blocks and their fragments, and repeats a fragment's look once per UTF-16 unit. "One",
    // an empty paragraph and "Two\tthree" give 3 + 1 + 9 = 13 entries. Separators after non-empty
    // paragraphs get no entry, so an index here is not a cursor position.
    QList<Look> looks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const Look look = lookOf(document, it.fragment().charFormat());
            // Expanding fragments to characters makes the result independent of how the text is
            // split: one fragment of two characters and two equal fragments of one character give
            // the same list.
            for (qsizetype i = 0; i < it.fragment().length(); ++i)
                looks.append(look);
        }
        // A block's length includes its separator, so 1 means that it has no text. Such a block
        // has no fragments, and without this branch its size would go uncompared.
        if (block.length() == 1) // the mark of an empty paragraph gives the size of its line
            looks.append(lookOf(document, block.charFormat()));
    }
    return looks;
}

// Alignment, list style, list level, which earlier paragraph starts the same list, and the item's label.
QStringList paragraphsOf(const QTextDocument &document)
{
    // Describes each block as a string, so lists taken from two documents can be compared directly
    // and a mismatch can be read in the failure message.
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mask drops vertical alignment bits, which say nothing about the paragraph's left,
        // right, centred or justified setting.
        Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // No horizontal flag counts as left, so an unaligned paragraph equals one that is aligned
        // left explicitly.
        if (alignment == Qt::Alignment())
            alignment = Qt::AlignLeft;
        QString text = QString::number(int(alignment));
        // List objects belong to one document, so their addresses cannot be compared across two.
        // The block number of the first item identifies a list instead: two adjacent lists of
        // equal format, starting at blocks 9 and 11, stay distinguishable.
        if (const QTextList *list = block.textList()) {
            text += QStringLiteral(" list %1 level %2 first %3")
                        .arg(int(list->format().style()))
                        .arg(list->format().indent())
                        .arg(list->item(0).blockNumber());
            // The label is the prefix, number and suffix as displayed, so this catches a wrong
            // count as well as wrong text around the number.
            text += u' ' + list->itemText(block);
        }
        paragraphs.append(text);
    }
    return paragraphs;
}

// The text with paragraph and line breaks as '\n' and without soft hyphens, as plain lines give it.
QString textOf(const QTextDocument &document)
{
    // Raw text keeps no-break spaces, which toPlainText() would turn into ordinary spaces. A
    // sample expecting U+00A0 could not be checked through that function.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n').remove(QChar(0x00AD));
    return text;
}

// The document's blocks, and the rows of its tables as "[cell|cell]", the paragraphs of a cell
// separated by "/".
QStringList layoutOf(const QTextDocument &document)
{
    // Turns the top level of the document into strings: a block gives one entry and a table one
    // entry per row. Paragraph formats are left out; alignment and lists are compared through
    // paragraphsOf().
    QStringList layout;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        // The iterator stands either on a child frame or on a block. On a block currentFrame() is
        // null, the cast passes the null through, and the branch below takes the block's text.
        const auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table) {
            // A child frame that is not a table is recorded as a bare word, so an unexpected frame
            // shows up in the comparison instead of vanishing.
            layout.append(it.currentFrame() ? QStringLiteral("frame") : it.currentBlock().text());
            continue;
        }
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // A cell holds at least one block, so an empty cell contributes one empty string
                // and keeps its place between the bars.
                QStringList paragraphs;
                for (auto inCell = cell.begin(); !inCell.atEnd(); ++inCell)
                    paragraphs.append(inCell.currentBlock().text().replace(QChar::LineSeparator, u'~'));
                cells.append(paragraphs.join(u'/'));
            }
            // A row with the cells "One" and "two" as two paragraphs, nothing, and "three", line
            // break, "four" comes out as "[One/two||three~four]".
            layout.append(u'[' + cells.join(u'|') + u']');
        }
    }
    return layout;
}

// Returns a cursor just behind the first character of the match, because QTextCursor::charFormat()
// reports the character before the cursor. In "a b c d e" the word "d" starts at 6, so the cursor
// goes to 7. At the start itself it would report the space before the word.
QTextCursor findWord(const QTextDocument &document, const QString &word)
{
    // Without flags the search ignores case, matches inside longer words and stops at the first
    // hit. A word used in a check should therefore not occur earlier in the text with another
    // format.
    const QTextCursor found = document.find(word);
    // A null cursor is handed on to the caller, which reports the rule that could not be applied.
    if (found.isNull())
        return found;
    QTextCursor cursor(found);
    cursor.setPosition(found.selectionStart() + 1);
    return cursor;
}

// Checks written as "what:where[:value]": bold, italic, underline, strike and plain take a word;
// size, family and color take a word and a value; align, list, level and label (the list item's
// number as shown) take a paragraph number.
void check(const QTextDocument &document, const QString &rule)
{
    // The colon is the separator, so neither words nor values may contain one, and rules that need
    // a value must carry it, since parts[2] is read without a length check. A failing QVERIFY2 or
    // QCOMPARE returns from this function alone; the caller has to ask QTest::currentTestFailed()
    // before going on.
    const QStringList parts = rule.split(u':');
    const QString &what = parts[0];
    if (what == u"label") {
        const QTextBlock block = document.findBlockByNumber(parts[1].toInt());
        // Fails with the rule's text when the paragraph is in no list or does not exist, before
        // the list pointer is used below.
        QVERIFY2(block.textList(), qPrintable(rule));
        QCOMPARE(block.textList()->itemText(block), parts[2]);
        return;
    }
    // These rules address a paragraph by its zero-based block number instead of searching for a
    // word. "samelist:2:0" takes two numbers and holds when paragraphs 2 and 0 belong to the same
    // list object.
    if (what == u"align" || what == u"list" || what == u"level" || what == u"samelist") {
        const QTextBlock block = document.findBlockByNumber(parts[1].toInt());
        QVERIFY2(block.isValid(), qPrintable(rule));
        const QTextList *list = block.textList();
        if (what == u"align") {
            const QHash<QString, Qt::Alignment> alignments{{"left", Qt::AlignLeft},
                                                           {"center", Qt::AlignHCenter},
                                                           {"right", Qt::AlignRight},
                                                           {"justify", Qt::AlignJustify}};
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignments.value(parts[2]));
        } else if (what == u"list" && parts[2] == u"none") {
            // "none" is handled ahead of the style names because it demands that there is no list,
            // whereas the styles need one to read from.
            QVERIFY2(!list, qPrintable(rule));
        } else if (what == u"list") {
            QVERIFY2(list, qPrintable(rule));
            const QHash<QString, QTextListFormat::Style> styles{{"disc", QTextListFormat::ListDisc},
                                                                {"decimal", QTextListFormat::ListDecimal},
                                                                {"alpha", QTextListFormat::ListLowerAlpha},
                                                                {"roman", QTextListFormat::ListUpperRoman}};
            QCOMPARE(list->format().style(), styles.value(parts[2]));
        } else if (what == u"level") {
            QVERIFY2(list, qPrintable(rule));
            // The level is the list's indent and counts from 1: a paragraph with \\ilvl0 is
            // expected at level 1, one with \\ilvl1 at level 2.
            QCOMPARE(list->format().indent(), parts[2].toInt());
        } else {
            // The first paragraph must be in a list; otherwise two ordinary paragraphs would
            // compare equal as two null pointers.
            QVERIFY2(list, qPrintable(rule));
            QCOMPARE(list, document.findBlockByNumber(parts[2].toInt()).textList());
        }
        return;
    }
    // From here on the second part is a word of the text. It is looked up before the kind of check
    // is examined, so a missing word is reported first.
    const QTextCursor cursor = findWord(document, parts[1]);
    QVERIFY2(!cursor.isNull(), qPrintable(rule));
    const QTextCharFormat format = cursor.charFormat();
    // Bold must be exactly QFont::Bold here, stricter than the threshold in lookOf(). "plain" also
    // demands an unset foreground, so explicit black fails it, but it says nothing about size or
    // family. "family" compares the first name alone, and value(0) copes with a format that lists
    // none.
    if (what == u"bold")
        QVERIFY2(format.fontWeight() == QFont::Bold, qPrintable(rule));
    else if (what == u"italic")
        QVERIFY2(format.fontItalic(), qPrintable(rule));
    else if (what == u"underline")
        QVERIFY2(format.fontUnderline(), qPrintable(rule));
    else if (what == u"strike")
        QVERIFY2(format.fontStrikeOut(), qPrintable(rule));
    else if (what == u"plain")
        QVERIFY2(format.fontWeight() == QFont::Normal && !format.fontItalic() && !format.fontUnderline() &&
                     !format.fontStrikeOut() && format.foreground().style() == Qt::NoBrush,
                 qPrintable(rule));
    else if (what == u"size")
        QCOMPARE(format.fontPointSize(), parts[2].toDouble());
    else if (what == u"family")
        QCOMPARE(format.fontFamilies().toStringList().value(0), parts[2]);
    else if (what == u"color")
        QCOMPARE(format.foreground().color(), QColor(parts[2]));
    else
        QFAIL(qPrintable("unknown check " + rule));
}

// A document with every feature the description editor offers.
void buildFullDocument(QTextDocument &document)
{
    // Expects an empty document and appends to it in one pass. The resulting thirteen blocks,
    // numbered 0 to 12, are what the writing, round-trip and numbering tests compare against.
    QTextCursor cursor(&document);
    // Passed explicitly with the unformatted pieces; without a format, insertText() would carry on
    // with the one in force at the cursor.
    QTextCharFormat normal;
    cursor.insertText(QStringLiteral("Plain "), normal);
    // Attributes accumulate on this copy, giving bold and then bold italic, until it is reset from
    // the plain format. Neighbouring runs thus differ by an attribute switched on, or by some
    // going off while another comes on.
    QTextCharFormat format = normal;
    format.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold "), format);
    format.setFontItalic(true);
    cursor.insertText(QStringLiteral("bold italic "), format);
    format = normal;
    format.setFontUnderline(true);
    cursor.insertText(QStringLiteral("underlined "), format);
    format = normal;
    format.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("struck"), format);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The block format and the character format are given together, so the new paragraph takes
    // neither its alignment nor its look from the one before.
    cursor.insertBlock(centred, normal);
    format = normal;
    format.setFontPointSize(18);
    format.setFontFamilies({QStringLiteral("Liberation Serif")});
    cursor.insertText(QStringLiteral("Large serif"), format);
    format = normal;
    format.setForeground(QColor(200, 30, 40));
    cursor.insertText(QStringLiteral(" red"), format);
    // Replacing the foreground on the same copy gives the document a second colour, so the written
    // colour table needs two entries beside the automatic one.
    format.setForeground(QColor(0, 0, 255));
    // RTF counts sizes in half points, so 7.5 becomes 15. A size stored in whole points would lose
    // the fraction.
    format.setFontPointSize(7.5);
    cursor.insertText(QStringLiteral(" small blue"), format);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right, normal);
    // A tab and a line separator both stay inside one paragraph: this is a single block that shows
    // as two lines.
    cursor.insertText(QStringLiteral("Right\ttab") + QChar::LineSeparator + QStringLiteral("second line"), normal);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified, normal);
    // Covers the ways a character can be written: é, € and the curly quotes exist in code page
    // 1252, the Greek letters do not, and the emoji needs a surrogate pair. The no-break space,
    // soft hyphen and non-breaking hyphen have control symbols of their own, and braces and
    // backslashes must be escaped.
    cursor.insertText(QString::fromUtf16(u"Caf\u00e9 \u20ac5 \u201cq\u201d \u03b1\u03b2 \U0001F600 a\u00a0b c\u00adde "
                                         u"non\u2011breaking {braces} back\\slash"),
                      normal);

    // A fresh block format ends the justified alignment; otherwise the bullets would inherit it.
    cursor.insertBlock(QTextBlockFormat(), normal);
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("first bullet"), normal);
    // insertBlock() without a format copies the current block format, list membership included,
    // which is what makes this paragraph the second item.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second bullet"), normal);
    QTextListFormat nested;
    nested.setStyle(QTextListFormat::ListDecimal);
    nested.setIndent(2);
    // The new block first joins the bullet list; createList() then moves it into a list of its own
    // at indent 2.
    cursor.insertBlock();
    cursor.createList(nested);
    cursor.insertText(QStringLiteral("nested one"), normal);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("nested two"), normal);

    // Two blocks in a row: block 8 stays empty and outside any list, which exercises the
    // empty-paragraph case of looksOf(), and block 9 becomes the first step.
    cursor.insertBlock(QTextBlockFormat(), normal);
    cursor.insertBlock(QTextBlockFormat(), normal);
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("step one"), normal);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("step two"), normal);
    // A second decimal list directly after the first, with the same format. Nothing but the
    // separate list object tells them apart, so a reader that merged them would number this item 3
    // instead of 1.
    cursor.insertBlock(QTextBlockFormat(), normal);
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("another list"), normal);
    cursor.insertBlock(QTextBlockFormat(), normal);
    cursor.insertText(QStringLiteral("The end."), normal);
}

// Lists with their own text around the numbers, and a table with a cell of two paragraphs.
void buildLabelsAndTable(QTextDocument &document)
{
    // Like buildFullDocument(), expects an empty document. Its layout is "Intro", "first",
    // "second", "third", "Table:", "[A|B1/B2]", "[|D]" and "End".
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Intro"));
    QTextListFormat alpha;
    alpha.setStyle(QTextListFormat::ListLowerAlpha);
    // The suffix replaces the default full stop, so the labels read "a)" and "b)".
    alpha.setNumberSuffix(QStringLiteral(")"));
    cursor.insertBlock();
    cursor.createList(alpha);
    cursor.insertText(QStringLiteral("first"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
    QTextListFormat decimal;
    decimal.setStyle(QTextListFormat::ListDecimal);
    // With a prefix and a suffix the label is "(1)", which checks that text on both sides of the
    // number survives.
    decimal.setNumberPrefix(QStringLiteral("("));
    decimal.setNumberSuffix(QStringLiteral(")"));
    // The empty block format takes the paragraph out of the lettered list before the numbered one
    // is created.
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(decimal);
    cursor.insertText(QStringLiteral("third"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Table:"));
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A"));
    // A separate cursor keeps writing inside the cell, and insertBlock() there adds a paragraph to
    // the cell, not a row. The cell at row 1, column 0 receives nothing, so an empty cell is
    // covered too.
    QTextCursor cell = table->cellAt(0, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("B1"));
    cell.insertBlock();
    cell.insertText(QStringLiteral("B2"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("D"));
    // insertTable() leaves the cursor in the first cell. One past the table's last inner position
    // is the paragraph behind it; without this move "End" would land in the first cell.
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("End"));
}

// The first bulleted paragraph carries both the marker text and the \\pn description; the next two
// repeat the marker alone and depend on paragraph settings lasting until \\pard. The \\pard before
// the final line ends the list. The array is plain ASCII, with other characters written as
// escapes, so it can be loaded as Latin-1.
const char *const WordProcessorSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang2057"
    "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset2 Symbol;}"
    "{\\f2\\froman\\fprq2\\fcharset0 Times New Roman{\\*\\falt Times};}}\r\n"
    "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green112\\blue192;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Notes}{\\author Me}}"
    "\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs32\\lang9 The Long \\'c9t\\'e9\\b0\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\fs22 A story of \\i courage\\i0 , "
    "\\cf1 danger\\cf0  and \\cf2\\ul friendship\\ulnone\\cf0  "
    "\\endash  told in \\f2\\fs24 three\\f0\\fs22  parts:\\par\r\n"
    "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
    "\\fi-360\\li720\\sa200\\sl276\\slmult1 The \\u8220?Departure\\u8221?\\par\r\n"
    "{\\pntext\\f1\\'b7\\tab}The Sea \\u8211? \\u1052?\\u1086?\\u1088?\\u1077?\\par\r\n"
    "{\\pntext\\f1\\'b7\\tab}The Return\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1 Winner of the 2019 prize\\'85\\par\r\n"
    "}\r\n";

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data is no
// test itself: it fills the table for the slot of the same name, which then runs once per row.
class TestRichText : public QObject
{
    Q_OBJECT

private slots:
    void recognisesRtf_data()
    {
        // Column names and types must match the QFETCH calls in recognisesRtf(); a mismatch shows
        // up at run time, not when compiling.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("RTF") << QStringLiteral("{\\rtf1\\ansi x}") << true;
        // White space before the header is tolerated, while the next row shows that a header
        // further inside the text does not make it RTF.
        QTest::newRow("leading white space") << QStringLiteral("\r\n {\\rtf1 x}") << true;
        QTest::newRow("plain") << QStringLiteral("A plain {\\rtf1} description") << false;
        QTest::newRow("empty") << QString() << false;
        // An opening brace and a control word are not enough; the first word has to be the RTF
        // one.
        QTest::newRow("other group") << QStringLiteral("{\\pict}") << false;
    }

    void recognisesRtf()
    {
        QFETCH(QString, stored);
        QFETCH(bool, rtf);
        QCOMPARE(RichText::isRtf(stored), rtf);
    }

    void readsPlainText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("lines");
        // CR LF counts as one break, so the blank line gives a single empty entry. Braces are
        // ordinary characters here because the text has no RTF header.
        QTest::newRow("CR LF") << QStringLiteral("First line\r\nSecond {line}\r\n\r\nFourth")
                               << QStringList{"First line", "Second {line}", "", "Fourth"};
        // A lone LF and a lone CR each end a line, so text with mixed line ends splits the same
        // way.
        QTest::newRow("LF and CR") << QStringLiteral("a\nb\rc") << QStringList{"a", "b", "c"};
        // Looks like control words but has no header, so the backslashes must come through
        // unchanged.
        QTest::newRow("backslashes") << QStringLiteral("C:\\books\\b0 \\par") << QStringList{"C:\\books\\b0 \\par"};
        // No text gives no lines at all, not a list holding one empty line. readsPlainText()
        // allows for this when it counts blocks.
        QTest::newRow("empty") << QString() << QStringList();
    }

    void readsPlainText()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, lines);
        // The same input goes through plainLines(), plainText() and read(), which must agree on
        // where lines begin and end.
        QCOMPARE(RichText::plainLines(stored), lines);
        QCOMPARE(RichText::plainText(stored), lines.join(u'\n'));
        QTextDocument document;
        RichText::read(stored, document);
        // A QTextDocument has at least one block even when empty, so zero lines still correspond
        // to one block.
        QCOMPARE(document.blockCount(), std::max<qsizetype>(lines.size(), 1));
        QCOMPARE(document.toPlainText(), lines.join(u'\n'));
    }

    void readsSamples_data()
    {
        // Each row gives the input, the lines expected from both the plain and the formatted
        // reading, and rules for check() on the formatted document. An empty rule list means that
        // the text alone matters.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("checks");

        // The size is not stated in the input: RTF's default of 24 half points gives 12.
        QTest::newRow("minimal") << QStringLiteral("{\\rtf1 Hello}") << QStringList{"Hello"}
                                 << QStringList{"plain:Hello", "size:Hello:12"};
        // The line end inside "Wor ld" is mere source formatting and disappears, \\line starts a
        // line within a paragraph, and \\par ends one. The last \\par adds no empty line, so four
        // paragraphs give five lines.
        QTest::newRow("paragraphs and line breaks")
            << QStringLiteral("{\\rtf1\\ansi Hello\\par\r\nWor\r\nld\\line again\\par\r\n\\par\r\nlast\\par\r\n}")
            << QStringList{"Hello", "World", "again", "", "last"} << QStringList();
        // The backslash together with the whole CR LF makes one break; counting CR and LF
        // separately would put an empty line between the two.
        QTest::newRow("backslash and line end make a paragraph")
            << QStringLiteral("{\\rtf1 one\\\r\ntwo}") << QStringList{"one", "two"} << QStringList();
        QTest::newRow("character styles")
            << QStringLiteral("{\\rtf1 plain \\b bold\\b0  \\i slanted\\i0  {\\ul under}\\ulnone  \\ul line\\ul0  "
                              "\\strike gone\\strike0  \\b1 again\\plain  normal}")
            << QStringList{"plain bold slanted under line gone again normal"}
            << QStringList{"plain:plain",    "bold:bold",   "italic:slanted", "underline:under",
                           "underline:line", "strike:gone", "bold:again",     "plain:normal"};
        // A closing brace restores the state from before its group: "c" is bold and italic, "d" is
        // bold again from the outer group, and "e" is plain.
        QTest::newRow("group scope") << QStringLiteral("{\\rtf1 a {\\b b {\\i c} d} e}") << QStringList{"a b c d e"}
                                     << QStringList{"plain:a", "bold:b", "bold:c", "italic:c", "bold:d", "plain:e"};
        // Sizes are in half points: 28 gives 14 and 17 gives 8.5, so the halving must keep
        // fractions. \\plain returns to 12, not to the last size set.
        QTest::newRow("font sizes") << QStringLiteral("{\\rtf1\\fs28 big \\fs17 small \\plain reset}")
                                    << QStringList{"big small reset"}
                                    << QStringList{"size:big:14", "size:small:8.5", "size:reset:12"};
        // \\deff1 selects Arial for text before any \\f and again after \\plain. Font 2 is defined
        // without a group of its own, and the nested \\panose data must not become part of the
        // name Arial.
        QTest::newRow("font table")
            << QStringLiteral("{\\rtf1\\deff1{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                              "{\\f1\\fswiss Arial{\\*\\panose 020b0604020202020204};}\\f2\\fmodern Courier;}"
                              "first \\f0 serif \\f2 mono \\plain back}")
            << QStringList{"first serif mono back"}
            << QStringList{"family:first:Arial", "family:serif:Times New Roman", "family:mono:Courier",
                           "family:back:Arial"};
        // The first, blank entry of the table is colour 0, the automatic one, so red is 1 and blue
        // 2. Index 9 lies outside the table and falls back to automatic.
        QTest::newRow("colour table") << QStringLiteral(
                                             "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                             "\\cf1 red \\cf2 blue \\cf0 auto \\cf9 missing}")
                                      << QStringList{"red blue auto missing"}
                                      << QStringList{"color:red:#ff0000", "color:blue:#0000ff", "plain:auto",
                                                     "plain:missing"};
        // The third paragraph has no \\pard and replaces the inherited right alignment itself; in
        // the fourth the later of two alignment words wins.
        QTest::newRow("alignment") << QStringLiteral("{\\rtf1\\pard\\qc centre\\par\\pard\\qr right\\par\\qj "
                                                     "justified\\par\\pard\\qc\\ql left\\par}")
                                   << QStringList{"centre", "right", "justified", "left"}
                                   << QStringList{"align:0:center", "align:1:right", "align:2:justify", "align:3:left"};
        // \\~ gives a no-break space and \\_ a non-breaking hyphen. The soft hyphen from \\- is
        // left out of plain lines, so "e\\-f" reads "ef". A control word may also end at the next
        // backslash, as \\emdash does.
        QTest::newRow("escapes") << QStringLiteral("{\\rtf1 a\\{b\\}c\\\\d\\~e\\-f\\_g\\tab h\\emdash\\bullet}")
                                 << QStringList{QString::fromUtf16(u"a{b}c\\d\u00a0ef\u2011g\th\u2014\u2022")}
                                 << QStringList();
        // Without \\ansicpg the bytes are taken as code page 1252, where 80 is € and not a control
        // character. Hex digits are accepted in both cases.
        QTest::newRow("code page 1252") << QStringLiteral("{\\rtf1\\ansi caf\\'e9 \\'80\\'9c q\\'94 \\'E0}")
                                        << QStringList{QString::fromUtf16(u"caf\u00e9 \u20ac\u0153 q\u201d \u00e0")}
                                        << QStringList();
        // The same kind of escapes under another declared code page: the six bytes become six
        // Cyrillic letters.
        QTest::newRow("code page 1251") << QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                        << QStringList{QString::fromUtf16(u"\u041f\u0440\u0438\u0432\u0435\u0442")}
                                        << QStringList();
        // Two escapes form one character here: 93 FA is the first and 96 7B the second.
        // Consecutive bytes therefore have to be joined before decoding; byte by byte the text
        // would be garbled.
        QTest::newRow("double-byte code page") << QStringLiteral("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}")
                                               << QStringList{QString::fromUtf16(u"\u65e5\u672c")} << QStringList();
        // A font's charset overrides the document's code page, so the byte E1 is α in font 1 and á
        // after switching back to font 0.
        QTest::newRow("font charset")
            << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}"
                              "\\f1\\'e1\\'e2\\f0\\'e1}")
            << QStringList{QString::fromUtf16(u"\u03b1\u03b2\u00e1")} << QStringList();
        QTest::newRow("unicode escapes")
            << QStringLiteral("{\\rtf1\\uc1 \\u945?\\u8364\\'80 x{\\uc2\\u233\\'65\\'3f y}\\u-10179?\\u-8704? "
                              "z\\u946\\b w\\b0}")
            << QStringList{QString::fromUtf16(u"\u03b1\u20ac x\u00e9 y\U0001F600 z\u03b2w")} << QStringList{"plain:w"};
        // Groups marked \\* with an unknown word, and known ones such as headers, footers and
        // pictures, give no text. Of a field the result is shown and the instruction is not. An
        // unknown word without \\* is dropped alone, and the text after it stays.
        QTest::newRow("skipped destinations")
            << QStringLiteral("{\\rtf1{\\*\\generator Msftedit 5.41;}{\\info{\\title T}{\\author A}}"
                              "{\\stylesheet{\\s0 Normal;}}{\\*\\unknownthing data}{\\header head}{\\footer foot}"
                              "{\\pict\\wmetafile8 0102ff}{\\*\\shppict{\\pict 00}}{\\field{\\*\\fldinst HYPERLINK "
                              "\"x\"}{\\fldrslt link}} body \\unknownword text\\par}")
            << QStringList{"link body text"} << QStringList();
        // Hidden text ends with its group in one case and with \\v0 in the other; both must bring
        // the visible state back.
        QTest::newRow("hidden text") << QStringLiteral("{\\rtf1 shown {\\v hidden }again \\v secret\\v0 end}")
                                     << QStringList{"shown again end"} << QStringList();
        // The three bytes after \\bin3 and its delimiter are raw data. If those braces were
        // counted as groups, the picture would never close and "b" would be lost with it.
        QTest::newRow("binary data") << QStringLiteral("{\\rtf1 a{\\pict\\bin3 {{{}b\\par}") << QStringList{"ab"}
                                     << QStringList();
        // The marker in \\pntext is not part of the text. The second item has no \\pn and
        // continues the first one's list until \\pard ends it. The switch to font 1 stays inside
        // the marker's group, so "one" is still in Arial.
        QTest::newRow("bullets with pntext")
            << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\r\n"
                              "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                              "\\fi-720\\li720 one\\par\r\n{\\pntext\\f1\\'b7\\tab}two\\par\r\n\\pard after\\par\r\n}")
            << QStringList{"one", "two", "after"}
            << QStringList{"list:0:disc", "list:1:disc", "samelist:1:0", "list:2:none", "family:one:Arial"};
        // \\pndec means decimal and \\pnlcltr lower-case letters. The \\pard in between, with a
        // new \\pn, starts a separate list.
        QTest::newRow("numbers with pntext")
            << QStringLiteral("{\\rtf1\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"
                              "\\pndec{\\pntxta.}}\\fi-360\\li360 first\\par{\\pntext\\f0 2.\\tab}second\\par"
                              "\\pard{\\pntext a)\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta)}}third\\par}")
            << QStringList{"first", "second", "third"} << QStringList{"list:0:decimal", "samelist:1:0", "list:2:alpha"};
        // Without \\pn the style is inferred from the marker text. "1." reads as a number, but
        // "Note:" is no list label, so it is kept as ordinary text together with its tab.
        QTest::newRow("pntext without pn")
            << QStringLiteral("{\\rtf1{\\pntext 1.\\tab}alpha\\par{\\pntext 2.\\tab}beta\\par"
                              "\\pard{\\pntext Note:\\tab}gamma\\par}")
            << QStringList{"alpha", "beta", "Note:\tgamma"}
            << QStringList{"list:0:decimal", "samelist:1:0", "list:2:none"};
        // \\ls names an override, the override a list id, and \\ilvl a level of that list. For
        // \\ls1 that leads to list 100, with a bullet at level 0 (\\levelnfc23) and decimal at
        // level 1 (\\levelnfc0); \\ls2 leads to list 200 and upper-case roman. "pear" returns to
        // the list of "apple" although a sub-item stands between them.
        QTest::newRow("list table")
            << QStringLiteral("{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelnfcn23"
                              "{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f3}{\\listlevel\\levelnfc0"
                              "{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}{\\listname ;}\\listid100}"
                              "{\\list\\listtemplateid2{\\listlevel\\levelnfc1{\\leveltext\\'02\\'00.;}"
                              "{\\levelnumbers\\'01;}}\\listid200}}{\\*\\listoverridetable{\\listoverride\\listid100"
                              "\\listoverridecount0\\ls1}{\\listoverride\\listid200\\listoverridecount0\\ls2}}\r\n"
                              "{\\listtext\\pard\\plain\\f3 \\'b7\\tab}\\pard\\ls1\\ilvl0 apple\\par"
                              "{\\listtext\\pard\\plain 1.\\tab}\\pard\\ls1\\ilvl1 sub\\par"
                              "{\\listtext\\pard\\plain \\'b7\\tab}\\pard\\ls1 pear\\par"
                              "{\\listtext I.\\tab}\\pard\\ls2 first\\par\\pard plain\\par}")
            << QStringList{"apple", "sub", "pear", "first", "plain"}
            << QStringList{"list:0:disc", "level:0:1",    "list:1:decimal", "level:1:2",
                           "list:2:disc", "samelist:2:0", "list:3:roman",   "list:4:none"};
        // The paragraphs name a list that is defined further on, so numbering cannot be settled
        // from what has been read up to that point.
        QTest::newRow("list table after the paragraphs")
            << QStringLiteral("{\\rtf1\\pard\\ls1 one\\par\\pard\\ls1\\ilvl1 two\\par{\\*\\listtable{\\list{\\listlevel"
                              "\\levelnfc0}{\\listlevel\\levelnfc4}\\listid3}}{\\*\\listoverridetable{\\listoverride"
                              "\\listid3\\ls1}}}")
            << QStringList{"one", "two"} << QStringList{"list:0:decimal", "level:0:1", "list:1:alpha", "level:1:2"};
        // Overrides are taken in order, and of the lists with an override's id the first that
        // has the level; an override naming no list gives way to the next with the same number.
        QTest::newRow("overrides and lists named twice")
            << QStringLiteral("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid5}{\\list{\\listlevel"
                              "\\levelnfc1}{\\listlevel\\levelnfc0}\\listid5}{\\list{\\listlevel\\levelnfc1}\\listid6}}"
                              "{\\*\\listoverridetable{\\listoverride\\listid9\\ls1}{\\listoverride\\listid5\\ls1}"
                              "{\\listoverride\\listid6\\ls1}{\\listoverride\\listid6\\ls2}}"
                              "\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls2 c\\par"
                              "{\\pntext 1.\\tab}\\pard\\ls3 d\\par\\pard\\ls1 e\\par}")
            << QStringList{"a", "b", "c", "d", "e"}
            << QStringList{"list:0:disc",    "list:1:decimal", "level:1:2",   "list:2:roman",
                           "list:3:decimal", "list:4:disc",    "samelist:4:0"};
        // Word's SYMBOL fields name a character of a font; the result, when there is one, is shown instead.
        QTest::newRow("symbol fields")
            << QStringLiteral(
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\froman\\fcharset2 Symbol;}}"
                   "({\\field{\\*\\fldinst SYMBOL 200 \\\\f \"Symbol\" \\\\s 14}{\\fldrslt }} is a union) 5 "
                   "{\\field{\\*\\fldinst {\\f0\\fs20 SYMBOL 180 \\\\f \"Symbol\" \\\\s 10}}{\\fldrslt {\\f0 }}}"
                   " 4 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\h}{\\fldrslt {\\f1\\'b7}}} "
                   "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt}}end\\par}")
            << QStringList{QString::fromUtf16(u"(\u222a is a union) 5 \u00d7 4 \u2022 end")}
            << QStringList{QString::fromUtf16(u"size:\u222a:14"), QString::fromUtf16(u"size:\u00d7:10"),
                           QString::fromUtf16(u"family:\u222a:Arial"), QString::fromUtf16(u"size:\u2022:12")};
        QTest::newRow("symbol fields of other fonts")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}"
                              "{\\f2\\fcharset2 Symbol;}}{\\field{\\*\\fldinst SYMBOL 169 \\\\f \"Arial\"}{\\fldrslt}} "
                              "{\\field{\\*\\fldinst SYMBOL 225 \\\\f \"Arial Greek\"}{\\fldrslt}} "
                              "{\\field{\\*\\fldinst SYMBOL 8364 \\\\u}{\\fldrslt}} "
                              "{\\field{\\*\\fldinst SYMBOL 0xF0E5 \\\\f Symbol}{\\fldrslt}} "
                              "{\\f2 {\\field{\\*\\fldinst SYMBOL 97}{\\fldrslt}}} {\\field{\\*\\fldinst SYMBOL "
                              "x}{\\fldrslt}}end}")
            << QStringList{QString::fromUtf16(u"\u00a9 \u03b1 \u20ac \u2211 \u03b1 end")}
            << QStringList{QString::fromUtf16(u"family:\u03b1:Arial Greek")};
        // Text in the Symbol font is the characters the font shows, in any font.
        QTest::newRow("Symbol font text")
            << QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
                              "\\f1 a\\'b7\\'d7\\u-3912 ?p\\f0  ap\\'b7}")
            << QStringList{QString::fromUtf16(u"\u03b1\u2022\u22c5\u00f7\u03c0 ap\u00b7")}
            << QStringList{QString::fromUtf16(u"family:\u03c0:"), "family:ap:Arial"};
        // Attached pictures (TextEdit) leave neither their file name nor the character marking their place.
        QTest::newRow("attached pictures")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}"
                              "\\pard\\f0\\fs24 Before{{\\NeXTGraphic cover.tiff \\width480 \\height480 "
                              "\\appleattachmentpadding0 \\appleembedtype0 \\appleaqc\r\n}\\uc0\\u-4 } after\\par\r\n"
                              "{{\\NeXTGraphic small.png \\width20 \\height20\r\n}\\'ac}end\\'ac\\par}")
            << QStringList{"Before after", QString::fromUtf16(u"end\u00ac")} << QStringList();
        // The text around a list's numbers comes from \\leveltext (the numbers are the bytes 0 to 8, and
        // \\levelnumbers says where they stand), from \\pntxtb and \\pntxta, or from the marker text.
        QTest::newRow("list labels")
            << QStringLiteral(
                   "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}"
                   "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc0{\\leveltext\\'03(\\'01);}{\\levelnumbers"
                   "\\'02;}}\\listid1}{\\list{\\listlevel\\levelnfc0{\\leveltext\\leveltemplateid9\\'02\\'00);}}"
                   "{\\listlevel\\levelnfc2{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}\\listid2}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
                   "{\\listtext a.\\tab}\\pard\\ls1 apple\\par\\pard\\ls1\\ilvl1 seed\\par\\pard\\ls1 pear\\par"
                   "\\pard\\ls2 first\\par\\pard\\ls2 second\\par\\pard\\ls2\\ilvl1 inner\\par"
                   "\\pard{\\pntext (1)\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxtb(}{\\pntxta)}}old\\par"
                   "{\\pntext (2)\\tab}style\\par\\pard{\\pntext iv)\\tab}marker\\par}")
            << QStringList{"apple", "seed", "pear", "first", "second", "inner", "old", "style", "marker"}
            << QStringList{"list:0:alpha", "label:0:a)", "label:1:(1)", "label:2:b)",  "list:3:decimal", "label:3:1)",
                           "label:4:2)",   "label:5:i.", "label:6:(1)", "label:7:(2)", "label:8:i)"};
        // The expected values follow from the sample's tables: \\fs32, \\fs22 and \\fs24 are 16,
        // 11 and 12 points, colour 1 (192, 0, 0) is #c00000, and colour 2 (0, 112, 192) is
        // #0070c0. Paragraph 4 must share paragraph 2's list although it has a marker alone.
        QTest::newRow("word processor") << QString::fromLatin1(WordProcessorSample)
                                        << QStringList{QString::fromUtf16(u"The Long \u00c9t\u00e9"),
                                                       QString::fromUtf16(u"A story of courage, danger and friendship "
                                                                          u"\u2013 told in three parts:"),
                                                       QString::fromUtf16(u"The \u201cDeparture\u201d"),
                                                       QString::fromUtf16(u"The Sea \u2013 \u041c\u043e\u0440\u0435"),
                                                       "The Return",
                                                       QString::fromUtf16(u"Winner of the 2019 prize\u2026")}
                                        << QStringList{"align:0:center",       "bold:Long",
                                                       "size:Long:16",         "family:Long:Calibri",
                                                       "align:1:left",         "plain:story",
                                                       "size:story:11",        "italic:courage",
                                                       "color:danger:#c00000", "color:friendship:#0070c0",
                                                       "underline:friendship", "family:three:Times New Roman",
                                                       "size:three:12",        "family:parts:Calibri",
                                                       "list:2:disc",          "samelist:4:2",
                                                       "list:5:none"};
    }

    // Checks the text twice, through plainLines() and through the document from read(), and looks
    // at formatting after both agree. A failure in the text thus comes before failures of rules
    // that search for words in it.
    void readsSamples()
    {
        QFETCH(QString, rtf);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, checks);
        QCOMPARE(RichText::plainLines(rtf), lines);
        QTextDocument document;
        RichText::read(rtf, document);
        // textOf() brings the document to the conventions of plainLines(): line breaks inside a
        // paragraph count as line ends, and soft hyphens are dropped.
        QCOMPARE(textOf(document), lines.join(u'\n'));
        for (const QString &rule : std::as_const(checks)) {
            check(document, rule);
            // A failed macro inside check() returns from there alone; without this test the loop
            // would go on to the remaining rules of a row that has already failed.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Tables: plain text gives a row per line, cells separated by tabs and the paragraphs of a cell
    // joined by spaces; the formatted document holds a table.
    void readsTables_data()
    {
        // Plain lines and layout are separate columns because they differ by design: a tab or a
        // bar between cells, a space or a slash between the paragraphs of a cell.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("layout");
        // \\cell closes a cell and \\row a row. Two consecutive rows of equal width form one
        // table, and \\pard without \\intbl leads back to ordinary text.
        QTest::newRow("rows")
            << QStringLiteral(
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}Before\\par\r\n"
                   "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\pard\\intbl\\f0 Title\\cell "
                   "Year\\cell\\row\r\n"
                   "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\pard\\intbl Dune\\cell 1965\\cell\\row\r\n"
                   "\\pard After\\par}")
            << QStringList{"Before", "Title\tYear", "Dune\t1965", "After"}
            << QStringList{"Before", "[Title|Year]", "[Dune|1965]", "After"};
        // Inside a cell neither \\par nor \\line may end the plain line, so both become spaces
        // there. The empty middle cell leaves two tabs in a row, and the final \\par gives the
        // empty last paragraph.
        QTest::newRow("cell of two paragraphs")
            << QStringLiteral(
                   "{\\rtf1 Top\\par\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl One\\par two\\cell\\cell "
                   "three\\line four\\cell\\row\\pard\\par}")
            << QStringList{"Top", "One two\t\tthree four", ""} << QStringList{"Top", "[One/two||three~four]", ""};
        // Word writes each row's definition again after its cells, in a group of its own.
        QTest::newRow("row definition after the cells")
            << QStringLiteral(
                   "{\\rtf1 x\\par\\pard\\intbl\\itap1 {A\\cell }{B\\cell }\\pard\\intbl {\\trowd\\trgaph108\\cellx1000"
                   "\\cellx2000\\row }\\pard\\intbl {C\\cell }{D\\cell }\\pard\\intbl "
                   "{\\trowd\\cellx1000\\cellx2000\\row }"
                   "\\pard after\\par}")
            << QStringList{"x", "A\tB", "C\tD", "after"} << QStringList{"x", "[A|B]", "[C|D]", "after"};
        // Rows of another width make another table, with an empty paragraph between the two.
        QTest::newRow("rows of different widths")
            << QStringLiteral(
                   "{\\rtf1 x\\par\\trowd\\intbl a\\cell\\row\\trowd\\intbl b\\cell c\\cell d\\cell\\row\\pard y}")
            << QStringList{"x", "a", "b\tc\td", "y"} << QStringList{"x", "[a]", "", "[b|c|d]", "y"};
        // A document cannot start with a table: an empty paragraph stands before it.
        QTest::newRow("table first") << QStringLiteral("{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row\\pard after\\par}")
                                     << QStringList{"a\tb", "after"} << QStringList{"", "[a|b]", "after"};
        // The end of the input closes both the open cell and the row, so "b" is not lost. The
        // empty entry after the table is the paragraph that follows a table in the document.
        QTest::newRow("table without row end")
            << QStringLiteral("{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b}")
            << QStringList{"x", "a\tb"} << QStringList{"x", "[a|b]", ""};
        // Nested tables become paragraphs of the outer cell; their fallback text is not shown.
        QTest::newRow("nested table")
            << QStringLiteral(
                   "{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl outer\\par\\itap2 in\\nestcell side"
                   "\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\cellx1000\\nestrow}{\\nonesttables\\par}"
                   "\\itap1 end\\cell last\\cell\\row\\pard y\\par}")
            << QStringList{"x", "outer in side end\tlast", "y"} << QStringList{"x", "[outer/in/side/end|last]", "y"};
    }

    void readsTables()
    {
        QFETCH(QString, rtf);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, layout);
        // Compared apart from the document, because the two can differ in paragraphs: a table at
        // the very start gets an empty paragraph before it in the document, which plain lines do
        // not show.
        QCOMPARE(RichText::plainLines(rtf), lines);
        QTextDocument document;
        RichText::read(rtf, document);
        QCOMPARE(layoutOf(document), layout);
        // Written and read again, the document keeps its tables.
        QTextDocument again;
        RichText::read(RichText::write(document), again);
        QCOMPARE(layoutOf(again), layout);
    }

    // Long lists: every paragraph keeps its style, level and number; a list of more than
    // MaxListItems items is continued in another list of the same format.
    void readsLongLists()
    {
        constexpr int Max = RichText::MaxListItems;
        // Ten more than the limit, so the numbered list has to be continued in a second one while
        // sub-items interrupt it.
        const int groups = Max + 10; // numbered items, each with two bulleted sub-items
        // Two full lists and one item over, which makes three lists the smallest possible number.
        const int bullets = 2 * Max + 1;
        // One list with decimal numbers at level 0 and bullets at level 1; both are reached
        // through \\ls1 and differ by \\ilvl.
        QString rtf = QStringLiteral("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc23}"
                                     "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}");
        for (int group = 1; group <= groups; ++group) {
            rtf += QStringLiteral("{\\listtext %1.\\tab}\\pard\\ls1 item\\par").arg(group);
            rtf += QStringLiteral("\\pard\\ls1\\ilvl1 sub\\par\\pard\\ls1\\ilvl1 sub\\par");
        }
        // \\ls2 has no override in this document, so these paragraphs get their bullet from the
        // \\pn description they carry.
        for (int bullet = 0; bullet < bullets; ++bullet)
            rtf += QStringLiteral("\\pard{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}\\ls2 dot\\par");
        rtf += QStringLiteral("\\pard end\\par}");

        QTextDocument document;
        RichText::read(rtf, document);
        // Three paragraphs per group, one per bullet, and the closing "end".
        QCOMPARE(document.blockCount(), 3 * groups + bullets + 1);
        QTextBlock block = document.begin();
        // Remembers the list of the latest sub-item across groups. It starts as null, so the first
        // group passes the "different list" test below.
        const QTextList *subList = nullptr;
        // The loop header advances by one block and the body by two more, which together make up a
        // group.
        for (int group = 1; group <= groups; ++group, block = block.next()) {
            const QTextList *list = block.textList();
            QVERIFY(list);
            QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
            QCOMPARE(list->format().indent(), 1);
            // Exact labels are checked up to the limit, as long as the items are in the first
            // list; beyond it style and level are checked.
            if (group <= Max)
                QCOMPARE(list->itemText(block), QStringLiteral("%1.").arg(group));
            // The sub-items of an item form a list of their own.
            for (int sub = 0; sub < 2; ++sub) {
                block = block.next();
                QVERIFY(block.textList());
                QCOMPARE(block.textList()->format().style(), QTextListFormat::ListDisc);
                QCOMPARE(block.textList()->format().indent(), 2);
                // The first sub-item must open a list other than that of the previous group, and
                // the second must join it. One list shared by all groups would fail at the second
                // group.
                QVERIFY(sub == 0 ? block.textList() != subList : block.textList() == subList);
                subList = block.textList();
            }
        }
        // Collects distinct list objects. With at most Max items in each, the count shows whether
        // the bullets were split no more often than needed.
        QSet<const QTextList *> bulletLists;
        for (int bullet = 0; bullet < bullets; ++bullet, block = block.next()) {
            const QTextList *list = block.textList();
            QVERIFY(list);
            QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
            QCOMPARE(list->format().indent(), 1);
            QVERIFY(list->count() <= Max);
            bulletLists.insert(list);
        }
        QCOMPARE(bulletLists.size(), 3);
        // The loops have consumed one block per paragraph, so this is the closing one; \\pard must
        // have taken it out of the list.
        QVERIFY(!block.textList());
        QCOMPARE(block.text(), QStringLiteral("end"));
        // The input has neither \\line nor tables, so plain lines and blocks correspond one to
        // one.
        QCOMPARE(RichText::plainLines(rtf).size(), document.blockCount());
    }

    void writesRtf()
    {
        QTextDocument document;
        buildFullDocument(document);
        const QString rtf = RichText::write(document);
        // The header is fixed text and names the code page that the \\' escapes further down rely
        // on.
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl")));
        QVERIFY(rtf.endsWith(u'}'));
        // Writing has to be repeatable: the same document gives the same string, which the
        // comparison of written texts in roundTripsDocuments() depends on.
        QCOMPARE(rtf, RichText::write(document));
        // Every line ends with CR LF, and each paragraph ends a line.
        QCOMPARE(rtf.count(u'\n'), rtf.count(QStringLiteral("\r\n")));
        // The last paragraph is closed with \\par as well, which gives 13 for this document. The
        // reader matches this by not adding an empty paragraph after a final \\par.
        QCOMPARE(rtf.count(QStringLiteral("\\par\r\n")), document.blockCount());
        for (const QChar c : rtf)
            QVERIFY2(c.unicode() < 0x80, "the written text is ASCII");
        QVERIFY(rtf.contains(QStringLiteral("Caf\\'e9 \\'805 \\'93q\\'94 \\u945?\\u946? \\u-10179?\\u-8704? a\\~b "
                                            "c\\-de non\\_breaking \\{braces\\} back\\\\slash")));
        // In "Right\\tab tab" the first "tab" is the control word, its space the delimiter, and
        // the second one the text.
        QVERIFY(rtf.contains(QStringLiteral("Right\\tab tab\\line second line")));
        // The table begins with the blank automatic entry, followed by the document's two colours
        // in the order they first appear.
        QVERIFY(rtf.contains(QStringLiteral("{\\colortbl ;\\red200\\green30\\blue40;\\red0\\green0\\blue255;}")));
        QVERIFY(rtf.contains(QStringLiteral("\\fcharset0 Liberation Serif;}")));
        // Between runs only the changes are written: italic is added to a running bold, then both
        // are switched off before underline starts, without a \\plain that would reset size and
        // font too.
        QVERIFY(
            rtf.contains(QStringLiteral("\\b bold \\i bold italic \\b0\\i0\\ul underlined \\ulnone\\strike struck")));
        // A list item is written with its visible marker as well as the \\pn description, so a
        // reader that knows just one of the two still has something to show.
        QVERIFY(rtf.contains(QStringLiteral("{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt")));
        // The marker text holds the item's actual number, so the second item must read "2.".
        QVERIFY(rtf.contains(QStringLiteral("{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody")));
        // Reading back the written text must give the document's own lines; soft hyphens are
        // missing on both sides.
        QCOMPARE(RichText::plainLines(rtf), textOf(document).split(u'\n'));
    }

    void roundTripsDocuments_data()
    {
        // The column holds a key for roundTripsDocuments(), which builds the document itself.
        QTest::addColumn<QString>("name");
        QTest::newRow("every feature") << "full";
        QTest::newRow("empty") << "empty";
        QTest::newRow("plain text") << "plain";
        QTest::newRow("word processor sample") << "sample";
        QTest::newRow("list labels and a table") << "labels";
    }

    void roundTripsDocuments()
    {
        QFETCH(QString, name);
        QTextDocument original;
        // "empty" matches none of the branches, so the document stays as constructed and the round
        // trip starts from a single empty paragraph.
        if (name == u"full")
            buildFullDocument(original);
        else if (name == u"plain")
            original.setPlainText(QStringLiteral("One\n\nTwo\tthree"));
        else if (name == u"sample")
            RichText::read(QString::fromLatin1(WordProcessorSample), original);
        else if (name == u"labels")
            buildLabelsAndTable(original);

        const QString written = RichText::write(original);
        QTextDocument loaded;
        RichText::read(written, loaded);
        // Writing what was read reproduces the text exactly, so repeated loading and saving does
        // not let a description drift.
        QCOMPARE(RichText::write(loaded), written);
        // Equal output alone would not reveal something the writer leaves out both times, so the
        // documents themselves are compared as well, starting with the raw text, soft hyphens and
        // no-break spaces included.
        QCOMPARE(loaded.toRawText(), original.toRawText());
        QCOMPARE(paragraphsOf(loaded), paragraphsOf(original));
        const QList<Look> originalLooks = looksOf(original);
        const QList<Look> loadedLooks = looksOf(loaded);
        // The sizes must agree first, since the loop below indexes both lists by the length of
        // one.
        QCOMPARE(loadedLooks.size(), originalLooks.size());
        // A loop instead of one comparison of the lists, so that a failure names the position of
        // the first differing character.
        for (qsizetype i = 0; i < originalLooks.size(); ++i)
            QVERIFY2(loadedLooks[i] == originalLooks[i], qPrintable(QStringLiteral("character %1").arg(i)));
        QCOMPARE(layoutOf(loaded), layoutOf(original));
    }

    void numbersListsAfterReading()
    {
        QTextDocument original;
        buildFullDocument(original);
        QTextDocument loaded;
        RichText::read(RichText::write(original), loaded);
        QStringList markers;
        for (QTextBlock block = loaded.begin(); block.isValid(); block = block.next()) {
            // Bullets have no number to check, so only decimal items contribute, in document
            // order.
            if (block.textList() && block.textList()->format().style() == QTextListFormat::ListDecimal)
                markers.append(block.textList()->itemText(block));
        }
        // The nested list and the two numbered lists that follow each other count on their own.
        QCOMPARE(markers, (QStringList{"1.", "2.", "1.", "2.", "1."}));
    }

    void survivesMalformedInput_data()
    {
        // The expected text is searched for within the result and need not be all of it: for
        // damaged input the rows fix what must survive, not each leftover around it.
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");
        // A closing brace without an opening one is ignored, and reading goes on after the
        // document's own group has ended.
        QTest::newRow("extra closing braces") << QStringLiteral("{\\rtf1 a}} b}") << "a b";
        QTest::newRow("unclosed groups") << QStringLiteral("{\\rtf1 {\\b bold {\\i more") << "bold more";
        // An escape cut off after one digit is dropped whole; neither the digit nor half a byte
        // may appear as text.
        QTest::newRow("truncated hex") << QStringLiteral("{\\rtf1 abc\\'e") << "abc";
        QTest::newRow("truncated control word") << QStringLiteral("{\\rtf1 abc\\") << "abc";
        QTest::newRow("truncated unicode") << QStringLiteral("{\\rtf1 abc\\u-") << "abc";
        QTest::newRow("truncated table") << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
        QTest::newRow("unknown words") << QStringLiteral("{\\rtf1\\foo\\bar12 text \\baz-5 more\\*\\qux}")
                                       << "text more";
        // 99999999999 is beyond the range of a 32-bit integer, whose maximum is 2147483647. The
        // words must still be consumed digits and all, so that "big" and "c" follow each other
        // without stray characters.
        QTest::newRow("huge numbers") << QStringLiteral("{\\rtf1\\fs99999999999 big\\cf99999999999 c\\u99999999999 "
                                                        "x\\uc99999999999 y\\f-99999999999 z\\ls99999999999\\ilvl"
                                                        "99999999999\\pnlvl99999999999 w}")
                                      << "bigc";
        // The length reaches past the end of the input, so everything left counts as data and just
        // the text before it remains.
        QTest::newRow("huge binary length") << QStringLiteral("{\\rtf1 kept\\bin99999999999 lost}") << "kept";
        // Ten thousand groups inside one another: the innermost text and the text after the last
        // of them must both be read.
        QTest::newRow("deep nesting") << QStringLiteral("{\\rtf1 ") + QString(10000, u'{') + QStringLiteral("deep") +
                                             QString(10000, u'}') + QStringLiteral(" end}")
                                      << "deep end";
        // The same depth with a format change at each level and no closing braces, so the input
        // ends with all those groups still open.
        QTest::newRow("deep unclosed nesting")
            << QStringLiteral("{\\rtf1 ") + QStringLiteral("{\\b ").repeated(10000) + QStringLiteral("deep") << "deep";
        // A word of a hundred thousand letters is treated like other unknown words: it vanishes
        // together with its delimiting space, which leaves "a" and "b" adjacent.
        QTest::newRow("long control word")
            << QStringLiteral("{\\rtf1 a\\") + QString(100000, u'x') + QStringLiteral(" b}") << "ab";
        QTest::newRow("control characters")
            << QStringLiteral("{\\rtf1 a") + QChar(0) + u'b' + QChar(7) + QStringLiteral("c\td\\'01\\u2? e}")
            << "abc\td e";
        QTest::newRow("only a header") << QStringLiteral("{\\rtf") << "";
        // 55296 is 0xD800, a surrogate that is no character by itself; the other two codes are too
        // large and negative. All three fields leave nothing between the letters.
        QTest::newRow("symbol fields out of range")
            << QStringLiteral(
                   "{\\rtf1 a{\\field{\\*\\fldinst SYMBOL 99999999999 \\\\s 99999999999}{\\fldrslt}}b"
                   "{\\field{\\*\\fldinst SYMBOL 55296 \\\\u}{\\fldrslt}}{\\field{\\*\\fldinst SYMBOL -5 \\\\f}}c}")
            << "abc";
        QTest::newRow("unclosed field") << QStringLiteral("{\\rtf1 a{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Sym")
                                        << "a";
        // Row and cell ends come without a table, and length bytes of FF claim far more label text
        // than follows, so counts taken from the input have to be checked against what is there.
        QTest::newRow("table and list words out of place")
            << QStringLiteral(
                   "{\\rtf1 a\\row\\row\\nestrow b\\cell{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'ff\\'00;}"
                   "{\\levelnumbers\\'ff\\'00}}}{\\list{\\listlevel{\\leveltext\\'00;}}}}{\\leveltext x}"
                   "{\\pntxta y}{\\pn{\\pntxta {\\pntxtb z}}}c\\cell\\nestcell\\row}")
            << "b";
        // Half of a surrogate pair is kept as a single UTF-16 unit, and it must not swallow the
        // "b" after it.
        QTest::newRow("lone surrogate") << QStringLiteral("{\\rtf1 a\\u-10179?b}")
                                        << QString::fromUtf16(u"a\xd83d"
                                                              u"b");
    }

    void survivesMalformedInput()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        const QStringList lines = RichText::plainLines(rtf);
        // The lines are joined so that one search covers the whole text, and the joined text
        // doubles as the failure message.
        QVERIFY2(lines.join(u'\n').contains(expected), qPrintable(lines.join(u'\n')));
        QTextDocument document;
        RichText::read(rtf, document);
        QVERIFY(document.toPlainText().contains(expected));
        QTextDocument again;
        RichText::read(RichText::write(document), again);
        // Whatever was made of the damaged input must be an ordinary document: written and read
        // again, it keeps its text.
        QCOMPARE(again.toPlainText(), document.toPlainText());
    }

    void readsLongDescriptions()
    {
        QString rtf =
            QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}");
        const QString paragraph = QStringLiteral(
            "\\pard\\qj The \\b quick\\b0  brown \\cf1 fox\\cf0  jumps over the caf\\'e9 \\u8364? dog.\\par\r\n");
        int count = 0;
        // Appends whole paragraphs until the text reaches 100 KiB, counting them, so the expected
        // number follows the paragraph's length instead of being written down.
        for (; rtf.size() < 100 * 1024; ++count)
            rtf += paragraph;
        rtf += u'}';
        const QStringList lines = RichText::plainLines(rtf);
        // One line per \\par, with no additional one after the last.
        QCOMPARE(lines.size(), count);
        // The last line is checked in full, since an error that builds up over a long text, such
        // as a lost format or byte, would show there.
        QCOMPARE(lines.last(), QString::fromUtf16(u"The quick brown fox jumps over the caf\u00e9 \u20ac dog."));
        QTextDocument document;
        RichText::read(rtf, document);
        QCOMPARE(document.blockCount(), count);
    }
};

// Supplies main() with the application object that fonts and text documents need. The class is
// declared in a source file, so its meta-object code has to be included after it for the slots to
// be found.
QTEST_MAIN(TestRichText)
#include "test_rich_text.moc"
