/*
 * Turns RTF text into a Document of paragraphs, runs, fonts and colours in one forward pass, with
 * list styles settled at the end. Parser::run() splits the text into braces, controls and plain
 * characters; a brace saves or restores a GroupState, whose destination decides whether text joins
 * a paragraph, a font name, a list label or nothing. Characters given as \'hh collect in m_bytes
 * and have to be flushed before a brace or control changes the font or destination they belong to.
 * Text passes through append() and appendText() into the current run, and endParagraph() moves the
 * finished runs into the document. Since paragraphs refer to lists by number, finish() applies the
 * list tables after the whole text has been read.
 */
#include "catalog/RichTextReader.h"

#include "catalog/RichTextCodePage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace RichTextReader {

// A negative font number stands for the document's default font. The result is empty for a number
// the font table lacks and for the Symbol font, whose text has already been turned into Unicode
// characters and so no longer needs that font.
QString Document::family(const CharFormat &format) const
{
    const auto found = fonts.constFind(format.font < 0 ? defaultFont : format.font);
    return found == fonts.cend() || found->symbol ? QString() : found->name;
}

namespace {

// Deeper groups are read as part of the deepest kept one, so nesting cannot exhaust memory.
constexpr qsizetype MaxGroupDepth = 200;
constexpr int MaxHalfPoints = 3276; // 1638 points, the largest size word processors offer

// What the text of a group is used for. It is part of GroupState, so a closing brace brings back
// the outer destination, and closeGroup() notices the end of a destination by comparing the two.
enum class Destination : quint8
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListMarker, // \pntext, \listtext: the marker text older readers show; lists draw their own
    Numbering,  // \pn
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    LevelText,        // \leveltext: a list level's label, its numbers standing as the characters 0 to 8
    LevelNumbers,     // \levelnumbers: where in \leveltext the numbers stand
    NumberingBefore,  // \pntxtb: the text before an older list's number
    NumberingAfter,   // \pntxta: the text after it
    FieldInstruction, // \fldinst: what a field computes; only SYMBOL fields give text
};

// What a control word does, with words of the same effect sharing a value. The order matters in
// two places: Red, Green, Blue and NumberingDecimal to NumberingLowerRoman are turned into array
// indexes by subtracting the first of their group, so each group must stay together and in this
// order.
enum class Word : quint8
{
    Unknown,
    SkipDestination,
    Ansi,
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontTable,
    Font,
    Charset,
    ColorTable,
    Red,
    Green,
    Blue,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    UnderlineKind,
    Strike,
    FontSize,
    Color,
    Plain,
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Unicode,
    UnicodeSkip,
    Binary,
    ListMarker,
    Numbering,
    NumberingBullet,
    NumberingBody,
    NumberingContinue,
    NumberingLevel,
    NumberingDecimal,
    NumberingUpperLetter,
    NumberingLowerLetter,
    NumberingUpperRoman,
    NumberingLowerRoman,
    ListStyleNumber,
    ListLevelNumber,
    ListTable,
    List,
    ListLevel,
    LevelFormat,
    ListId,
    ListOverrideTable,
    ListOverride,
    Character, // a word that stands for one character
    Hidden,
    Field,
    FieldInstruction,
    Picture, // an attached picture, of which only the file name is in the text
    InTable,
    NestedCell,
    NestedRow,
    LevelText,
    LevelNumbers,
    NumberingBefore,
    NumberingAfter,
};

// One control word as findWord() looks it up. The character is a single UTF-16 unit and is used
// only with Word::Character.
struct WordEntry
{
    std::string_view name;
    Word word;
    char16_t character = 0;
};

// Sorted by character code, so capitals come before small letters and names are case sensitive. A
// new word must go in at its sorted place. Words missing here are ignored, or skip their group
// when "\*" stands before them.
constexpr std::array Words = std::to_array<WordEntry>({
    {"NeXTGraphic", Word::Picture},
    {"aftnsep", Word::SkipDestination},
    {"aftnsepc", Word::SkipDestination},
    {"annotation", Word::SkipDestination},
    {"ansi", Word::Ansi},
    {"ansicpg", Word::AnsiCodePage},
    {"atnauthor", Word::SkipDestination},
    {"atnid", Word::SkipDestination},
    {"author", Word::SkipDestination},
    {"b", Word::Bold},
    {"bin", Word::Binary},
    {"bkmkend", Word::SkipDestination},
    {"bkmkstart", Word::SkipDestination},
    {"blue", Word::Blue},
    {"bullet", Word::Character, 0x2022},
    {"buptim", Word::SkipDestination},
    {"cell", Word::Cell},
    {"cf", Word::Color},
    {"colorschememapping", Word::SkipDestination},
    {"colortbl", Word::ColorTable},
    {"comment", Word::SkipDestination},
    {"company", Word::SkipDestination},
    {"creatim", Word::SkipDestination},
    {"datafield", Word::SkipDestination},
    {"datastore", Word::SkipDestination},
    {"deff", Word::DefaultFont},
    {"doccomm", Word::SkipDestination},
    {"docvar", Word::SkipDestination},
    {"emdash", Word::Character, 0x2014},
    {"emspace", Word::Character, 0x2003},
    {"endash", Word::Character, 0x2013},
    {"enspace", Word::Character, 0x2002},
    {"f", Word::Font},
    {"falt", Word::SkipDestination},
    {"fcharset", Word::Charset},
    {"field", Word::Field},
    {"filetbl", Word::SkipDestination},
    {"fldinst", Word::FieldInstruction},
    {"fontemb", Word::SkipDestination},
    {"fontfile", Word::SkipDestination},
    {"fonttbl", Word::FontTable},
    {"footer", Word::SkipDestination},
    {"footerf", Word::SkipDestination},
    {"footerl", Word::SkipDestination},
    {"footerr", Word::SkipDestination},
    {"footnote", Word::SkipDestination},
    {"formfield", Word::SkipDestination},
    {"fs", Word::FontSize},
    {"ftnsep", Word::SkipDestination},
    {"ftnsepc", Word::SkipDestination},
    {"generator", Word::SkipDestination},
    {"green", Word::Green},
    {"header", Word::SkipDestination},
    {"headerf", Word::SkipDestination},
    {"headerl", Word::SkipDestination},
    {"headerr", Word::SkipDestination},
    {"i", Word::Italic},
    {"ilvl", Word::ListLevelNumber},
    {"info", Word::SkipDestination},
    {"intbl", Word::InTable},
    {"keywords", Word::SkipDestination},
    {"latentstyles", Word::SkipDestination},
    {"ldblquote", Word::Character, 0x201C},
    {"levelnfc", Word::LevelFormat},
    {"levelnfcn", Word::LevelFormat},
    {"levelnumbers", Word::LevelNumbers},
    {"leveltext", Word::LevelText},
    {"line", Word::Line},
    {"list", Word::List},
    {"listid", Word::ListId},
    {"listlevel", Word::ListLevel},
    {"listname", Word::SkipDestination},
    {"listoverride", Word::ListOverride},
    {"listoverridetable", Word::ListOverrideTable},
    {"listpicture", Word::SkipDestination},
    {"listtable", Word::ListTable},
    {"listtext", Word::ListMarker},
    {"lquote", Word::Character, 0x2018},
    {"ls", Word::ListStyleNumber},
    {"ltrmark", Word::Character, 0x200E},
    {"mac", Word::Mac},
    {"mmathPr", Word::SkipDestination},
    {"nestcell", Word::NestedCell},
    {"nestrow", Word::NestedRow},
    {"nonesttables", Word::SkipDestination},
    {"nonshppict", Word::SkipDestination},
    {"objdata", Word::SkipDestination},
    {"object", Word::SkipDestination},
    {"operator", Word::SkipDestination},
    {"page", Word::Par},
    {"panose", Word::SkipDestination},
    {"par", Word::Par},
    {"pard", Word::Pard},
    {"pc", Word::Pc},
    {"pca", Word::Pca},
    {"pgdsctbl", Word::SkipDestination},
    {"pict", Word::SkipDestination},
    {"plain", Word::Plain},
    {"pn", Word::Numbering},
    {"pndec", Word::NumberingDecimal},
    {"pnlcltr", Word::NumberingLowerLetter},
    {"pnlcrm", Word::NumberingLowerRoman},
    {"pnlvl", Word::NumberingLevel},
    {"pnlvlblt", Word::NumberingBullet},
    {"pnlvlbody", Word::NumberingBody},
    {"pnlvlcont", Word::NumberingContinue},
    {"pnseclvl", Word::SkipDestination},
    {"pntext", Word::ListMarker},
    {"pntxta", Word::NumberingAfter},
    {"pntxtb", Word::NumberingBefore},
    {"pnucltr", Word::NumberingUpperLetter},
    {"pnucrm", Word::NumberingUpperRoman},
    {"printim", Word::SkipDestination},
    {"private", Word::SkipDestination},
    {"qc", Word::AlignCenter},
    {"qd", Word::AlignJustify},
    {"qj", Word::AlignJustify},
    {"ql", Word::AlignLeft},
    {"qmspace", Word::Character, 0x2005},
    {"qr", Word::AlignRight},
    {"rdblquote", Word::Character, 0x201D},
    {"red", Word::Red},
    {"revtbl", Word::SkipDestination},
    {"revtim", Word::SkipDestination},
    {"row", Word::Row},
    {"rquote", Word::Character, 0x2019},
    {"rsidtbl", Word::SkipDestination},
    {"rtlmark", Word::Character, 0x200F},
    {"sect", Word::Par},
    {"shpinst", Word::SkipDestination},
    {"shptxt", Word::SkipDestination},
    {"sp", Word::SkipDestination},
    {"strike", Word::Strike},
    {"striked", Word::Strike},
    {"stylesheet", Word::SkipDestination},
    {"subject", Word::SkipDestination},
    {"tab", Word::Tab},
    {"tc", Word::SkipDestination},
    {"template", Word::SkipDestination},
    {"themedata", Word::SkipDestination},
    {"title", Word::SkipDestination},
    {"txe", Word::SkipDestination},
    {"u", Word::Unicode},
    {"uc", Word::UnicodeSkip},
    {"ul", Word::Underline},
    {"uld", Word::UnderlineKind},
    {"uldash", Word::UnderlineKind},
    {"uldashd", Word::UnderlineKind},
    {"uldashdd", Word::UnderlineKind},
    {"uldb", Word::UnderlineKind},
    {"ulhwave", Word::UnderlineKind},
    {"ulldash", Word::UnderlineKind},
    {"ulnone", Word::UnderlineNone},
    {"ulth", Word::UnderlineKind},
    {"ulthd", Word::UnderlineKind},
    {"ulthdash", Word::UnderlineKind},
    {"ulthdashd", Word::UnderlineKind},
    {"ulthdashdd", Word::UnderlineKind},
    {"ulthldash", Word::UnderlineKind},
    {"ululdbwave", Word::UnderlineKind},
    {"ulw", Word::UnderlineKind},
    {"ulwave", Word::UnderlineKind},
    {"userprops", Word::SkipDestination},
    {"v", Word::Hidden},
    {"xe", Word::SkipDestination},
    {"xmlnstbl", Word::SkipDestination},
    {"zwj", Word::Character, 0x200D},
    {"zwnj", Word::Character, 0x200C},
});

// The strict comparison also rejects a name that is listed twice, of which the search could find
// only one.
constexpr bool wordsAreSorted()
{
    for (std::size_t i = 1; i < Words.size(); ++i) {
        if (!(Words[i - 1].name < Words[i].name))
            return false;
    }
    return true;
}
static_assert(wordsAreSorted(), "control words must stay sorted for the binary search");

// The binary search gives the first entry that is not less than the name, so the name still has to
// be compared: "bold" lands on "bullet" and gives null.
const WordEntry *findWord(std::string_view name)
{
    const auto found = std::lower_bound(Words.begin(), Words.end(), name,
                                        [](const WordEntry &entry, std::string_view key) { return entry.name < key; });
    return found != Words.end() && found->name == name ? &*found : nullptr;
}

// ASCII letters only, as in RTF control words. readControl() relies on this when it narrows a name
// to char without losing anything.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// ASCII digits only, because readControl() gets a digit's value by subtracting '0', which would be
// wrong for the digits of other scripts.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Gives -1 for a character that is no hexadecimal digit, which is how readControl() finds the end
// of a \'hh escape.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Bullet characters list markers use, in the fonts word processors pick for them (Symbol and
// Wingdings characters arrive in the private use area).
bool isBulletMarker(QChar c)
{
    switch (c.unicode()) {
    case 0x00B7:
    case 0x2022:
    case 0x25AA:
    case 0x25CF:
    case 0x25E6:
    case 0x25A0:
    case 0x2013:
    case 0x00A7:
    case 0xF0B7:
    case 0xF0A7:
    case 0xF076:
    case 0xF0D8:
    case 0xF0FC:
    case 0xF06E:
    case 0xF0A8:
    case '-':
    case '*':
    case 'o':
        return true;
    default:
        return false;
    }
}

// A list item's style and the text around its number.
struct ListLabel
{
    // None means that no list style was recognised. Callers test this before they use the rest of
    // the label.
    ListStyle style = ListStyle::None;
    QString prefix;
    // This default is not copied to a paragraph while hasText is false; the paragraph then keeps
    // the prefix and suffix it has.
    QString suffix = QStringLiteral(".");
    bool hasText = false; // prefix and suffix come from the document, not the defaults
};

// The list style a marker text such as "1.", "b)", "(iv)" or a bullet stands for.
ListStyle styleOfMarker(QStringView marker)
{
    // The order of the tests decides the doubtful cases: a lone "o" is a bullet, any other single
    // letter is alphabetic, and only two or more letters can be a Roman number. So "i" gives
    // LowerAlpha and "iv" gives LowerRoman, while mixed case such as "Iv" gives None.
    if (marker.isEmpty())
        return ListStyle::None;
    if (marker.size() == 1 && isBulletMarker(marker[0]))
        return ListStyle::Bullet;
    if (std::all_of(marker.begin(), marker.end(), isDigit))
        return ListStyle::Decimal;
    const auto roman = [](QChar c) { return QStringView(u"ivxlcdm").contains(c); };
    const auto romanUpper = [](QChar c) { return QStringView(u"IVXLCDM").contains(c); };
    // Only the letters are checked, not whether they form a proper Roman number.
    if (marker.size() > 1 && std::all_of(marker.begin(), marker.end(), roman))
        return ListStyle::LowerRoman;
    if (marker.size() > 1 && std::all_of(marker.begin(), marker.end(), romanUpper))
        return ListStyle::UpperRoman;
    if (marker.size() == 1 && marker[0] >= u'a' && marker[0] <= u'z')
        return ListStyle::LowerAlpha;
    if (marker.size() == 1 && marker[0] >= u'A' && marker[0] <= u'Z')
        return ListStyle::UpperAlpha;
    return ListStyle::None;
}

// The label a marker text stands for: an optional "(", the number or bullet, an optional "." or ")".
ListLabel labelOfMarker(QStringView marker)
{
    // For "(iv)" the suffix becomes ")", the prefix "(" and the remaining "iv" LowerRoman. A plain
    // "1" gives an empty prefix and suffix with hasText set, so its number is known to stand
    // alone.
    ListLabel label;
    marker = marker.trimmed();
    QStringView prefix;
    QStringView suffix;
    // Just one closing character is taken off. "1.2." leaves "1.2", which is no style, and
    // endParagraph() then keeps the marker as ordinary text.
    if (marker.endsWith(u'.') || marker.endsWith(u')')) {
        suffix = marker.last(1);
        marker.chop(1);
    }
    if (marker.startsWith(u'(')) {
        prefix = marker.first(1);
        marker = marker.mid(1);
    }
    label.style = styleOfMarker(marker);
    // A bullet has no text around it worth keeping, so its label leaves hasText false.
    if (label.style != ListStyle::None && label.style != ListStyle::Bullet) {
        label.prefix = prefix.toString();
        label.suffix = suffix.toString();
        label.hasText = true;
    }
    return label;
}

// Word's \levelnfc numbers.
ListStyle styleOfLevelFormat(int format)
{
    // Format 0 and the formats without a case here are read as decimal numbers, so a numbered list
    // stays numbered even when its kind of number is not supported.
    switch (format) {
    case 1:
        return ListStyle::UpperRoman;
    case 2:
        return ListStyle::LowerRoman;
    case 3:
        return ListStyle::UpperAlpha;
    case 4:
        return ListStyle::LowerAlpha;
    case 23:
    case 255:
        return ListStyle::Bullet;
    default:
        return ListStyle::Decimal;
    }
}

// The paragraph settings in force. They belong to the group, so a closing brace restores the
// earlier ones, and they last from paragraph to paragraph until \pard resets them all.
struct ParagraphState
{
    Paragraph::Alignment alignment = Paragraph::Alignment::Left;
    ListStyle numbering = ListStyle::None; // from \pn
    // Counted from 1, unlike listLevel, which is counted from 0; endParagraph() adds 1 to the
    // latter to bring both to the same scale.
    int numberingLevel = 1;
    bool numberingText = false; // \pntxtb or \pntxta gave the text around the number
    QString numberingPrefix;
    QString numberingSuffix;
    bool inTable = false; // \intbl: the paragraph is in a table cell
    int listStyle = 0;    // \ls
    int listLevel = 0;    // \ilvl
    // Tells \ilvl0 from a missing \ilvl. Without it an old style list could not know whether to
    // use listLevel or numberingLevel.
    bool hasListLevel = false;
};

// Everything a closing brace undoes. An opening brace saves a copy and the inner group goes on
// with the same values, except for the flags openGroup() clears.
struct GroupState
{
    Destination destination = Destination::Text;
    bool starred = false;    // "\*": an unknown destination word that follows skips the group
    bool hidden = false;     // \v: text that word processors do not show
    bool field = false;      // \field was read in this group
    bool picture = false;    // the group of an attached picture
    bool dropObject = false; // the character that marks where a picture stood comes next
    int unicodeSkip = 1;
    CharFormat chars;
    ParagraphState paragraph;
};

struct LevelDefinition
{
    int format = 0;  // \levelnfc
    // For "(1)" this holds the characters 3, "(", 0, ")" and the numbers field holds the character
    // 2, the place of the 0 when the length is counted as place 0.
    QString text;    // \leveltext: a length, then the label with the numbers as the characters 0 to 8
    QString numbers; // \levelnumbers: the positions of the numbers in the text, counted from the length
};

struct ListDefinition
{
    int id = 0;
    QList<LevelDefinition> levels;
};

// Links the number a paragraph gives with \ls to the id of a list in the list table.
struct ListOverride
{
    int listId = 0;
    int number = 0;
};

// \ilvl numbers run from 0 to 8.
constexpr int ListLevels = 9;

// The label of a list level: its style, and the text before and after the level's own number in
// \leveltext. Where a label holds the numbers of several levels ("1.2."), the text before the first
// and after the last number is kept.
ListLabel labelOfLevel(const LevelDefinition &level)
{
    // Take the text 3, "(", 0, ")" and the numbers 2. The length 3 is removed, position 2 becomes
    // index 1, and the text on either side gives the prefix "(" and the suffix ")".
    ListLabel label;
    label.style = styleOfLevelFormat(level.format);
    // Bullets and levels without a \leveltext keep the default label, with hasText false, so
    // callers take only the style from it.
    if (label.style == ListStyle::Bullet || level.text.isEmpty())
        return label;
    QStringView text(level.text);
    const qsizetype length = text[0].unicode();
    text = text.mid(1);
    // When the length fits, cutting to it also removes the ";" that ends the group: 2, 0, ".", ";"
    // leaves 0 and ".". When the length is larger than the text it is no use, and the closing
    // semicolons are removed by hand.
    if (length <= text.size())
        text = text.first(length);
    else
        while (text.endsWith(u';'))
            text.chop(1);
    qsizetype first = -1;
    qsizetype last = -1;
    // Widens the range from the first to the last number. Positions outside the label are ignored,
    // which also disposes of the ";" that ends \levelnumbers: its code 59 gives index 58, past the
    // end of a label of up to 58 characters.
    const auto mark = [&](qsizetype at) {
        if (at < 0 || at >= text.size())
            return;
        first = first < 0 ? at : std::min(first, at);
        last = std::max(last, at);
    };
    // The stored positions count the length character as 0, and the text here no longer has it,
    // hence the 1 taken off.
    for (const QChar c : level.numbers)
        mark(qsizetype(c.unicode()) - 1);
    // Without usable positions the numbers are found by their placeholders, the characters 0 to 8.
    if (first < 0) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].unicode() < ListLevels)
                mark(i);
        }
    }
    if (first < 0)
        return label; // a label without a number
    // Drops control characters that are left in the parts around the numbers, since they are not
    // meant to be seen.
    const auto printable = [](QStringView part) {
        QString result = part.toString();
        result.removeIf([](QChar c) { return c.unicode() < 0x20; });
        return result;
    };
    label.prefix = printable(text.first(first));
    // In the label "1.2." the numbers stand at indexes 0 and 2. The prefix is empty, the suffix is
    // the final ".", and the "." between the numbers is lost.
    label.suffix = printable(text.mid(last + 1));
    label.hasText = true;
    return label;
}

// The labels the list and override tables give each \ls number at each level, found once for
// the whole document: for a number, the first override that names it whose list (the first
// list with the override's id that has the level) defines the level. Built in one pass over
// each table, so that every paragraph then costs one lookup however long the tables are. A
// level's label is worked out once, when a paragraph first asks for it.
class ListStyles
{
public:
    // The lists are kept by reference for labelling later, so they must outlive this object and
    // must not change while it is in use.
    ListStyles(const QList<ListDefinition> &lists, const QList<ListOverride> &overrides) : m_lists(lists)
    {
        QHash<int, std::array<int, ListLevels>> firstListWithLevel; // list id -> index in lists, -1 for none
        for (qsizetype i = 0; i < lists.size(); ++i) {
            auto found = firstListWithLevel.find(lists[i].id);
            if (found == firstListWithLevel.end()) {
                // The inserted array is filled with zeros, and 0 is a valid list index, so it has
                // to be set to -1 before use.
                found = firstListWithLevel.insert(lists[i].id, {});
                found->fill(-1);
            }
            const qsizetype levels = std::min<qsizetype>(lists[i].levels.size(), ListLevels);
            // Levels are claimed one by one. If two lists share an id and the first defines one
            // level and the second nine, level 0 comes from the first list and levels 1 to 8 from
            // the second.
            for (qsizetype level = 0; level < levels; ++level) {
                if ((*found)[level] < 0)
                    (*found)[level] = int(i);
            }
        }
        // Overrides that repeat a number fill in only the levels that earlier ones left open. An
        // override whose list does not exist adds nothing.
        for (const ListOverride &entry : overrides) {
            const auto list = firstListWithLevel.constFind(entry.listId);
            if (list == firstListWithLevel.cend())
                continue;
            auto found = m_definitions.find(entry.number);
            if (found == m_definitions.end()) {
                found = m_definitions.insert(entry.number, {});
                found->fill(-1);
            }
            for (int level = 0; level < ListLevels; ++level) {
                if ((*found)[level] < 0 && (*list)[level] >= 0)
                    (*found)[level] = (*list)[level];
            }
        }
    }

    // Style None when the tables do not define the level of that list.
    ListLabel label(int number, int level)
    {
        const auto found = m_definitions.constFind(number);
        if (found == m_definitions.cend() || level < 0 || level >= ListLevels || (*found)[level] < 0)
            return ListLabel();
        // Levels stay below ListLevels, so each pair of list and level has its own key: list 2 at
        // level 3 gives 2 * 9 + 3 = 21.
        const int key = (*found)[level] * ListLevels + level;
        auto cached = m_labels.constFind(key);
        if (cached == m_labels.cend())
            cached = m_labels.insert(key, labelOfLevel(m_lists[(*found)[level]].levels[level]));
        return *cached;
    }

private:
    const QList<ListDefinition> &m_lists;
    QHash<int, std::array<int, ListLevels>> m_definitions; // \ls number -> index in the lists, -1 for none
    QHash<int, ListLabel> m_labels;                        // list index * ListLevels + level -> label
};

// A paragraph that names a list (\ls): its style comes from the list tables once the whole
// document is read, or else from what the paragraph itself says.
struct NamedListParagraph
{
    // An index rather than a pointer, because the document's list of paragraphs still grows while
    // these entries are collected.
    qsizetype paragraph = 0;
    int number = 0;
    // Counted from 0 as in \ilvl, which is also how ListStyles counts. Paragraph::listLevel is one
    // higher.
    int level = 0;
};

// What a SYMBOL field instruction, such as SYMBOL 183 \f "Symbol" \s 10, asks for.
struct SymbolInstruction
{
    // False unless the instruction is a SYMBOL instruction with a positive code; the other members
    // then keep their defaults.
    bool valid = false;
    // Wide enough that a large number in the text reaches the range checks in
    // readSymbolInstruction() without being cut to another value.
    qint64 code = 0;
    bool hasFont = false;
    QString font;          // \f: the font the code is a character of
    // 0 means that no size was given or that it was not a number. The text's own size then
    // applies.
    int points = 0;        // \s: the size of the character
    bool unicode = false;  // \u: the code is a Unicode character
    bool shiftJis = false; // \j: the code is a Shift-JIS character
};

// SYMBOL 183 \f "Symbol" \s 10 is split into six words and gives the code 183, the font Symbol and
// 10 points. The backslashes are single here because controlSymbol() has already turned each
// escaped pair into one.
SymbolInstruction parseSymbolInstruction(QStringView instruction)
{
    // Words are separated by white space; a word in double quotes is taken whole.
    QList<QStringView> words;
    for (qsizetype i = 0; i < instruction.size();) {
        if (instruction[i].isSpace()) {
            ++i;
            continue;
        }
        // Quotes keep a font name with spaces in one piece. If the closing quote is missing, the
        // word runs to the end of the instruction.
        if (instruction[i] == u'"') {
            const qsizetype end = instruction.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? instruction.size() : end;
            words.append(instruction.sliced(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const qsizetype start = i;
        // The first character is neither a space nor a quote, so at least one character is taken
        // and the outer loop moves on.
        while (i < instruction.size() && !instruction[i].isSpace() && instruction[i] != u'"')
            ++i;
        words.append(instruction.sliced(start, i - start));
    }
    SymbolInstruction symbol;
    if (words.size() < 2 || words[0].compare(u"SYMBOL", Qt::CaseInsensitive) != 0)
        return symbol;
    bool ok = false;
    const QStringView number = words[1];
    // The code may be decimal or hexadecimal: 183 and 0xB7 name the same character.
    if (number.startsWith(u"0x", Qt::CaseInsensitive))
        symbol.code = number.mid(2).toLongLong(&ok, 16);
    else
        symbol.code = number.toLongLong(&ok, 10);
    // A code of 0 or less names no character, so the field counts as having no symbol.
    if (!ok || symbol.code <= 0)
        return symbol;
    symbol.valid = true;
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QStringView word = words[i];
        if (word.size() < 2 || word[0] != u'\\')
            continue;
        // A switch's argument is the next word, or what follows the switch letter without a space.
        QStringView argument = word.mid(2);
        // Only \f and \s take an argument. Both \s10 and \s 10 give 10; in the second form the
        // next word is consumed here so that it is not looked at again as a switch.
        const bool takesArgument = word[1].toLower() == u'f' || word[1].toLower() == u's';
        if (takesArgument && argument.isEmpty() && i + 1 < words.size())
            argument = words[++i];
        switch (word[1].toLower().unicode()) {
        case 'f':
            symbol.hasFont = true;
            symbol.font = argument.trimmed().toString();
            break;
        case 's':
            symbol.points = argument.toInt();
            break;
        case 'u':
            symbol.unicode = true;
            break;
        case 'j':
            symbol.shiftJis = true;
            break;
        default:
            break;
        }
    }
    return symbol;
}

// A \field group being read: the character of its SYMBOL instruction, shown when the field's
// result is empty.
struct FieldMark
{
    // closeField() compares this with the count at the end of the field. If they are equal, the
    // field's result had no visible text.
    qsizetype textBefore = 0; // characters of text read before the field
    QString symbol;
    int halfPoints = -1; // the size the instruction gives, -1 for the size of the text
    int font = -1;       // the font the instruction names, -1 for the font of the text
};

// What ends a paragraph.
enum class Break : quint8
{
    Paragraph, // \par, and what stands for it
    Cell,      // \cell and \nestcell
};

// Reads one document and is used once, as run() moves the result out. It keeps only a view of the
// text, which must stay alive until run() returns. Pending input passes through three stages:
// bytes in m_bytes, characters in m_runText and finished runs in m_paragraph, and each must be
// emptied into the next before its context changes.
class Parser
{
public:
    explicit Parser(QStringView text) : m_text(text) {}

    Document run()
    {
        const qsizetype size = m_text.size();
        while (m_pos < size) {
            const QChar c = m_text[m_pos];
            switch (c.unicode()) {
            case '{':
                ++m_pos;
                m_skipCount = 0;
                // The bytes belong to the font and destination in force before the brace, so they
                // must be decoded before the group state changes.
                flushBytes();
                openGroup();
                break;
            case '}':
                ++m_pos;
                m_skipCount = 0;
                flushBytes();
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            // Line breaks in the RTF source are layout, not text. They leave pending bytes alone,
            // so a double-byte character may be split across two lines, and they do not count as
            // fallback characters.
            case '\r':
            case '\n':
                ++m_pos;
                break;
            default:
                if (m_skipCount > 0) {
                    --m_skipCount;
                    ++m_pos;
                } else {
                    flushBytes();
                    readPlainChars();
                }
                break;
            }
        }
        flushBytes();
        finish();
        return std::move(m_document);
    }

private:
    void openGroup()
    {
        // Groups past the limit are only counted. Their settings then change the deepest kept
        // group, and the count lets closeGroup() match their closing braces.
        if (m_stack.size() >= MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.append(m_state);
        // These flags describe one group alone. If an inner group inherited the field flag, its
        // closing brace would end the outer field too early. The saved copy keeps the outer
        // values.
        m_state.starred = false;
        m_state.field = false;
        m_state.dropObject = false;
    }

    void closeGroup()
    {
        // The groups that were only counted are the innermost, so their closing braces come first
        // and must not take a state off the stack.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.isEmpty())
            return; // a stray closing brace
        const GroupState closed = m_state;
        // The outer state is restored before the steps below, so what they write lands in the
        // enclosing group and is not lost with the closed one.
        m_state = m_stack.takeLast();
        // Fonts usually stand in groups of their own inside the table, so each closing brace there
        // may end an entry, even one without a final ";".
        if (closed.destination == Destination::FontTable)
            commitFont();
        // A group nested in a destination has the same destination as its parent, so this runs
        // once, when the outermost group of that destination closes.
        if (closed.destination != m_state.destination)
            closeDestination(closed);
        // The flag goes to the group around the picture, where the character that marks the
        // picture's place is expected.
        if (closed.picture && !m_state.picture)
            m_state.dropObject = true;
        // By now the inner \fldinst group has closed and left its symbol in the innermost
        // FieldMark, which this takes off the list.
        if (closed.field && !m_fields.isEmpty())
            closeField(closed.chars);
    }

    void closeDestination(const GroupState &closed)
    {
        switch (closed.destination) {
        case Destination::FontTable:
            break;
        // The numbering words changed only the inner group's copy of the paragraph state, so their
        // result has to be carried out by hand.
        case Destination::Numbering:
            // A \pn group describes the paragraph that contains it.
            m_state.paragraph.numbering = closed.paragraph.numbering;
            m_state.paragraph.numberingLevel = closed.paragraph.numberingLevel;
            m_state.paragraph.numberingText = closed.paragraph.numberingText;
            m_state.paragraph.numberingPrefix = closed.paragraph.numberingPrefix;
            m_state.paragraph.numberingSuffix = closed.paragraph.numberingSuffix;
            break;
        // This gives the text to the surrounding \pn group. When that group closes, the case above
        // hands it on to the paragraph.
        case Destination::NumberingBefore:
        case Destination::NumberingAfter:
            (closed.destination == Destination::NumberingBefore ? m_state.paragraph.numberingPrefix
                                                                : m_state.paragraph.numberingSuffix) = m_numberingText;
            m_state.paragraph.numberingText = true;
            m_numberingText.clear();
            break;
        case Destination::FieldInstruction:
            if (!m_fields.isEmpty())
                readSymbolInstruction(m_fields.last());
            m_instruction.clear();
            break;
        default:
            break;
        }
    }

    // The character a SYMBOL instruction names: a code of the Symbol font, of the code page of
    // the font it names (or else of the field's text), or a Unicode character.
    void readSymbolInstruction(FieldMark &field)
    {
        const SymbolInstruction symbol = parseSymbolInstruction(m_instruction);
        if (!symbol.valid)
            return;
        // The font of the text around the instruction applies unless \f names another.
        const int textFont = m_state.chars.font < 0 ? m_document.defaultFont : m_state.chars.font;
        const auto found = m_document.fonts.constFind(textFont);
        const Font *font = found == m_document.fonts.cend() ? nullptr : &*found;
        bool symbolFont = font && font->symbol;
        if (symbol.hasFont) {
            font = nullptr;
            symbolFont = RichTextCodePage::isSymbolFont(symbol.font);
            for (auto it = m_document.fonts.cbegin(); it != m_document.fonts.cend(); ++it) {
                if (it->name.compare(symbol.font, Qt::CaseInsensitive) == 0) {
                    font = &*it;
                    // A named Symbol font is not recorded, because its code becomes a Unicode
                    // character that should be shown in the text's own font.
                    if (!it->symbol)
                        field.font = it.key();
                    break;
                }
            }
        }
        const qint64 code = symbol.code;
        QString text;
        if (symbolFont && ((code >= 0x20 && code <= 0xFE && !symbol.unicode) || (code >= 0xF020 && code <= 0xF0FE))) {
            text = QChar(RichTextCodePage::fromSymbolFont(char16_t(code)));
        } else if (symbol.shiftJis && code <= 0xFFFF) {
            // Codes above 0xFF are two bytes, the high one first: 0x82A0 becomes the bytes 82 A0,
            // which decode to one hiragana letter.
            QByteArray bytes;
            if (code > 0xFF)
                bytes.append(char(code >> 8));
            bytes.append(char(code & 0xFF));
            text = RichTextCodePage::decode(bytes, 932);
        } else if (symbol.unicode || code > 0xFF) {
            // Surrogates and values past the end of Unicode are not characters; the text stays
            // empty and the field then shows no symbol.
            if (code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t ucs4 = char32_t(code);
                text = QString::fromUcs4(&ucs4, 1);
            }
        } else {
            // A single byte is read in the code page of the font's charset, and in the document's
            // when the charset names none. Code 192 with charset 204 is read as code page 1251 and
            // gives a Cyrillic letter.
            const int fontCodePage = font ? RichTextCodePage::forCharset(font->charset) : 0;
            text = RichTextCodePage::decode(QByteArray(1, char(code)), fontCodePage != 0 ? fontCodePage : m_codePage);
        }
        text.removeIf([](QChar c) { return c.unicode() < 0x20; });
        field.symbol = text;
        // Points become half points, so 10 gives 20. Limiting the value before doubling keeps a
        // huge size from overflowing.
        if (symbol.points > 0)
            field.halfPoints = std::min(symbol.points, MaxHalfPoints / 2) * 2;
    }

    // A field whose result is empty shows the character its SYMBOL instruction names.
    void closeField(const CharFormat &fieldFormat)
    {
        // The mark is removed whether or not its symbol is used, so that an outer field finds its
        // own mark last.
        const FieldMark field = m_fields.takeLast();
        if (field.symbol.isEmpty() || field.textBefore != m_textRead || m_state.destination != Destination::Text)
            return;
        // The symbol takes the format the field's group had when it closed, changed by the
        // instruction's size and font. The format of the surrounding text is put back afterwards.
        const CharFormat textFormat = m_state.chars;
        m_state.chars = fieldFormat;
        if (field.halfPoints > 0)
            m_state.chars.halfPoints = field.halfPoints;
        if (field.font >= 0)
            m_state.chars.font = field.font;
        // This bypasses append(), which would translate the finished character again if the text
        // is in the Symbol font: a Unicode "a" would turn into an alpha.
        appendText(field.symbol);
        m_state.chars = textFormat;
    }

    // Text without control characters, taken in one piece where possible.
    void readPlainChars()
    {
        const qsizetype size = m_text.size();
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const char16_t u = m_text[m_pos].unicode();
            if (u == '{' || u == '}' || u == '\\' || u < 0x20)
                break;
            ++m_pos;
        }
        if (m_pos > start) {
            append(m_text.sliced(start, m_pos - start));
        } else {
            // run() handles braces and backslashes itself, so an empty stretch means that a
            // control character stands here. It must be stepped over, or run() would never get
            // past it.
            if (m_text[m_pos] == u'\t')
                append(u"\t");
            ++m_pos; // other control characters are not text
        }
    }

    void readControl()
    {
        const qsizetype size = m_text.size();
        ++m_pos;
        if (m_pos >= size)
            return;
        const QChar c = m_text[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            // Bytes are only collected here, without flushing, so that neighbouring escapes are
            // decoded together. Each is built digit by digit: \'e9 gives 14 * 16 + 9 = 233.
            if (c == u'\'') {
                int value = 0;
                int digits = 0;
                while (digits < 2 && m_pos < size && hexValue(m_text[m_pos]) >= 0) {
                    value = value * 16 + hexValue(m_text[m_pos]);
                    ++m_pos;
                    ++digits;
                }
                // The whole escape counts as one fallback character. An escape with fewer than two
                // hexadecimal digits adds no byte.
                if (m_skipCount > 0) {
                    --m_skipCount;
                } else if (digits == 2) {
                    m_bytes.append(char(value));
                }
                return;
            }
            if (m_skipCount > 0) {
                --m_skipCount;
                return;
            }
            flushBytes();
            controlSymbol(c);
            return;
        }

        const qsizetype start = m_pos;
        while (m_pos < size && isLetter(m_text[m_pos]))
            ++m_pos;
        const QStringView name = m_text.sliced(start, m_pos - start);
        bool negative = false;
        // A hyphen is a sign only when a digit follows. In "\b-" the word ends before the hyphen,
        // which is then read as text.
        if (m_pos + 1 < size && m_text[m_pos] == u'-' && isDigit(m_text[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParameter = false;
        qint64 parameter = 0;
        while (m_pos < size && isDigit(m_text[m_pos])) {
            // Further digits are still consumed once the number is this large, so they do not
            // appear as text, but they no longer add to it and cannot overflow it.
            if (parameter < 100'000'000'000LL)
                parameter = parameter * 10 + (m_text[m_pos].unicode() - '0');
            hasParameter = true;
            ++m_pos;
        }
        // One space after a control word belongs to the word. Any further space is text.
        if (m_pos < size && m_text[m_pos] == u' ')
            ++m_pos;
        if (negative)
            parameter = -parameter;
        // The limits are symmetric, so the smallest int never occurs as a value; NoFont depends on
        // this.
        const int value = int(std::clamp<qint64>(parameter, -2147483647LL, 2147483647LL));

        // A control word among the fallback characters counts as one of them and has no effect.
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        flushBytes();
        const WordEntry *entry = nullptr;
        // Names that do not fit the buffer are treated as unknown words and are not looked up.
        if (name.size() <= 32) {
            char buffer[32];
            for (qsizetype i = 0; i < name.size(); ++i)
                buffer[i] = char(name[i].unicode());
            entry = findWord(std::string_view(buffer, std::size_t(name.size())));
        }
        controlWord(entry ? entry->word : Word::Unknown, entry ? entry->character : 0, hasParameter, value);
    }

    void controlSymbol(QChar c)
    {
        // In a skipped group neither symbols nor words have any effect until its closing brace
        // restores the outer destination.
        if (m_state.destination == Destination::Skip)
            return;
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            append(QStringView(&c, 1));
            break;
        case '~':
            append(u"\u00A0");
            break;
        case '-':
            append(u"\u00AD");
            break;
        case '_':
            append(u"\u2011");
            break;
        case '\t':
            append(u"\t");
            break;
        // A backslash at the end of a source line means the same as \par, unlike a bare line
        // break, which run() ignores.
        case '\r':
        case '\n':
            if (m_state.destination == Destination::Text)
                endParagraph(Break::Paragraph);
            break;
        case '*':
            // The flag waits for the next control word, which clears it and, if unknown, skips the
            // group.
            m_state.starred = true;
            break;
        default:
            break;
        }
    }

    void controlWord(Word word, char16_t character, bool hasParameter, int value)
    {
        GroupState &state = m_state;
        // This has to come before the test for skipped groups, because the data may contain braces
        // and backslashes that would otherwise be read as RTF. A length past the end stops at the
        // end of the text.
        if (word == Word::Binary) {
            // Binary data is skipped whatever the destination.
            if (hasParameter && value > 0)
                m_pos = std::min(m_text.size(), m_pos + value);
            return;
        }
        if (state.destination == Destination::Skip)
            return;
        const bool starred = state.starred;
        state.starred = false;
        // A switch is on without a number or with any number but 0: \b and \b1 turn bold on, \b0
        // turns it off.
        const bool on = !hasParameter || value != 0;
        CharFormat &chars = state.chars;
        ParagraphState &paragraph = state.paragraph;

        switch (word) {
        // Without "\*" an unknown word is ignored by itself, and the text of its group is still
        // read.
        case Word::Unknown:
            if (starred)
                state.destination = Destination::Skip;
            break;
        case Word::SkipDestination:
            state.destination = Destination::Skip;
            break;
        case Word::Ansi:
            m_codePage = 1252;
            break;
        case Word::AnsiCodePage:
            if (value > 0)
                m_codePage = value;
            break;
        case Word::Mac:
            m_codePage = 10000;
            break;
        case Word::Pc:
            m_codePage = 437;
            break;
        case Word::Pca:
            m_codePage = 850;
            break;
        case Word::DefaultFont:
            m_document.defaultFont = value;
            break;
        case Word::FontTable:
            state.destination = Destination::FontTable;
            break;
        case Word::Font:
            // In the font table \f begins a new entry, so an earlier one that lacks its ";" is
            // stored first. Elsewhere the word selects a font for the text.
            if (state.destination == Destination::FontTable) {
                commitFont();
                m_fontNumber = value;
                m_fontPending = true;
            } else {
                chars.font = value;
            }
            break;
        case Word::Charset:
            if (state.destination == Destination::FontTable)
                m_fontCharset = value;
            break;
        case Word::ColorTable:
            state.destination = Destination::ColorTable;
            m_colorComponents = {-1, -1, -1};
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            // Blue minus Red is 2, the index of the third component. Values outside 0 to 255 are
            // limited, because the colour is built from them directly.
            if (state.destination == Destination::ColorTable)
                m_colorComponents[int(word) - int(Word::Red)] = std::clamp(value, 0, 255);
            break;
        case Word::Par:
            if (state.destination == Destination::Text)
                endParagraph(Break::Paragraph);
            break;
        case Word::Cell:
            if (state.destination == Destination::Text) {
                // The paragraph must be stamped with the current cell number before the number
                // moves on. An empty cell thus still gives one empty paragraph and keeps its place
                // in the row.
                endParagraph(Break::Cell);
                ++m_cell;
            }
            break;
        case Word::Row:
            if (state.destination == Destination::Text)
                endRow();
            break;
        case Word::NestedCell:
            // Cells of a nested table do not advance m_cell, so their text becomes paragraphs of
            // the outer cell that holds the table.
            if (state.destination == Destination::Text)
                endParagraph(Break::Cell);
            break;
        case Word::NestedRow:
            if (state.destination == Destination::Text && hasParagraphText())
                endParagraph(Break::Cell);
            break;
        case Word::InTable:
            paragraph.inTable = true;
            break;
        case Word::Line:
            // A line break within a paragraph is kept in the run as the Unicode line separator, so
            // it does not end the paragraph.
            append(u"\u2028");
            break;
        case Word::Tab:
            append(u"\t");
            break;
        case Word::Character:
            append(QStringView(&character, 1));
            break;
        case Word::Bold:
            chars.bold = on;
            break;
        case Word::Italic:
            chars.italic = on;
            break;
        case Word::Underline:
        case Word::UnderlineKind:
            chars.underline = on;
            break;
        case Word::UnderlineNone:
            chars.underline = false;
            break;
        case Word::Strike:
            chars.strike = on;
            break;
        case Word::FontSize:
            // Without a number the size is 24 half points, which is 12 points.
            chars.halfPoints = hasParameter ? std::clamp(value, 2, MaxHalfPoints) : 24;
            break;
        case Word::Color:
            chars.color = std::max(value, 0);
            break;
        case Word::Plain:
            chars = CharFormat();
            // Hidden text is a character property too, but it is kept outside CharFormat and has
            // to be reset separately.
            state.hidden = false;
            break;
        case Word::Hidden:
            state.hidden = on;
            break;
        case Word::Pard:
            paragraph = ParagraphState();
            break;
        case Word::AlignLeft:
            paragraph.alignment = Paragraph::Alignment::Left;
            break;
        case Word::AlignCenter:
            paragraph.alignment = Paragraph::Alignment::Center;
            break;
        case Word::AlignRight:
            paragraph.alignment = Paragraph::Alignment::Right;
            break;
        case Word::AlignJustify:
            paragraph.alignment = Paragraph::Alignment::Justify;
            break;
        case Word::Unicode: {
            int code = value;
            // Codes above 32767 are written as negative numbers, since RTF parameters are signed
            // 16-bit values: -3913 + 65536 = 61623, which is 0xF0B7.
            if (code < 0)
                code += 65536;
            if (code == QChar::ObjectReplacementCharacter) {
                state.dropObject = false; // objects are not kept, nor the character that stands for one
            } else if ((code >= 0x20 || code == '\t') && code <= 0xFFFF) {
                const char16_t unit = char16_t(code); // surrogates arrive as two \u words
                append(QStringView(&unit, 1));
            } else if (code > 0xFFFF && code <= 0x10FFFF) {
                const char32_t ucs4 = char32_t(code);
                append(QString::fromUcs4(&ucs4, 1));
            }
            // Set even when the code gave no text, because its fallback characters follow all the
            // same. It has to come after the word itself is handled, as it applies only to what
            // follows.
            m_skipCount = state.unicodeSkip;
            break;
        }
        case Word::UnicodeSkip:
            state.unicodeSkip = std::clamp(value, 0, 16);
            break;
        case Word::ListMarker:
            state.destination = Destination::ListMarker;
            break;
        case Word::Numbering:
            state.destination = Destination::Numbering;
            // A \pn group that names no kind of number is a decimal list at level 1. The words
            // that follow in the group refine this.
            paragraph.numbering = ListStyle::Decimal;
            paragraph.numberingLevel = 1;
            break;
        case Word::NumberingBullet:
            paragraph.numbering = ListStyle::Bullet;
            paragraph.numberingLevel = 1;
            break;
        case Word::NumberingBody:
            paragraph.numbering = ListStyle::Decimal;
            paragraph.numberingLevel = 1;
            break;
        case Word::NumberingContinue:
            paragraph.numbering = ListStyle::None;
            break;
        case Word::NumberingLevel:
            paragraph.numberingLevel = std::clamp(value, 1, 9);
            break;
        case Word::NumberingDecimal:
        case Word::NumberingUpperLetter:
        case Word::NumberingLowerLetter:
        case Word::NumberingUpperRoman:
        case Word::NumberingLowerRoman:
            // A bullet stays a bullet when a number format follows it in the same group.
            if (paragraph.numbering != ListStyle::Bullet) {
                constexpr ListStyle styles[] = {ListStyle::Decimal, ListStyle::UpperAlpha, ListStyle::LowerAlpha,
                                                ListStyle::UpperRoman, ListStyle::LowerRoman};
                paragraph.numbering = styles[int(word) - int(Word::NumberingDecimal)];
            }
            break;
        case Word::ListStyleNumber:
            // The word has two uses: in the override table it gives the number of the entry, and
            // in the text it puts the paragraph in a list, where 0 means none.
            if (state.destination == Destination::ListOverride) {
                if (!m_overrides.isEmpty())
                    m_overrides.last().number = value;
            } else {
                paragraph.listStyle = std::max(value, 0);
            }
            break;
        case Word::ListLevelNumber:
            paragraph.listLevel = std::clamp(value, 0, 8);
            paragraph.hasListLevel = true;
            break;
        case Word::ListTable:
            state.destination = Destination::ListTable;
            break;
        case Word::List:
            // The nesting table, list, level is enforced by the destinations. A word out of its
            // place adds no entry, so later words cannot change the wrong list.
            if (state.destination == Destination::ListTable) {
                m_lists.append(ListDefinition());
                state.destination = Destination::List;
            }
            break;
        case Word::ListLevel:
            if (state.destination == Destination::List && !m_lists.isEmpty()) {
                m_lists.last().levels.append(LevelDefinition());
                state.destination = Destination::ListLevel;
            }
            break;
        case Word::LevelFormat:
            if (state.destination == Destination::ListLevel && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
                m_lists.last().levels.last().format = value;
            break;
        case Word::ListId:
            // The same word gives a list its id and tells an override which list it refers to.
            if (state.destination == Destination::List && !m_lists.isEmpty())
                m_lists.last().id = value;
            else if (state.destination == Destination::ListOverride && !m_overrides.isEmpty())
                m_overrides.last().listId = value;
            break;
        case Word::ListOverrideTable:
            state.destination = Destination::ListOverrideTable;
            break;
        case Word::ListOverride:
            if (state.destination == Destination::ListOverrideTable) {
                m_overrides.append(ListOverride());
                state.destination = Destination::ListOverride;
            }
            break;
        case Word::LevelText:
        case Word::LevelNumbers:
            // A label outside a list level has no entry to go to. Skipping it keeps its characters
            // out of the visible text.
            if (state.destination == Destination::ListLevel && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
                state.destination = word == Word::LevelText ? Destination::LevelText : Destination::LevelNumbers;
            else
                state.destination = Destination::Skip;
            break;
        case Word::NumberingBefore:
        case Word::NumberingAfter:
            if (state.destination == Destination::Numbering) {
                state.destination =
                    word == Word::NumberingBefore ? Destination::NumberingBefore : Destination::NumberingAfter;
                m_numberingText.clear();
            } else {
                state.destination = Destination::Skip;
            }
            break;
        case Word::Field:
            // A group adds one mark at most, and closeGroup() removes one for each group with the
            // flag, so the marks and the groups stay in step.
            if (state.destination == Destination::Text && !state.field) {
                state.field = true;
                FieldMark mark;
                mark.textBefore = m_textRead;
                m_fields.append(mark);
            }
            break;
        case Word::FieldInstruction:
            // A nested \fldinst continues the text collected so far; only a new instruction starts
            // from nothing.
            if (state.destination != Destination::FieldInstruction)
                m_instruction.clear();
            state.destination = Destination::FieldInstruction;
            break;
        case Word::Picture:
            state.destination = Destination::Skip;
            state.picture = true;
            break;
        case Word::Binary:
            break;
        }
    }

    // Text read in the current destination. Text in the Symbol font becomes the characters the
    // font shows.
    void append(QStringView text)
    {
        const Destination destination = m_state.destination;
        // Only visible text and list markers are translated. Font names and list labels are taken
        // as they stand, whatever font happens to be set.
        if ((destination == Destination::Text || destination == Destination::ListMarker) && inSymbolFont()) {
            QString shown(text.size(), Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                shown[i] = QChar(RichTextCodePage::fromSymbolFont(text[i].unicode()));
            appendText(shown);
        } else {
            appendText(text);
        }
    }

    bool inSymbolFont()
    {
        const int font = m_state.chars.font < 0 ? m_document.defaultFont : m_state.chars.font;
        // Text comes in many small pieces in the same font, so the last answer is kept and the
        // font table is searched only when the font number changes.
        if (font != m_symbolFontChecked) {
            const auto found = m_document.fonts.constFind(font);
            m_symbolFontChecked = font;
            m_symbolFont = found != m_document.fonts.cend() && found->symbol;
        }
        return m_symbolFont;
    }

    void appendText(QStringView text)
    {
        switch (m_state.destination) {
        case Destination::Text:
            // Hidden text is not counted either, so a field whose result is all hidden counts as
            // empty.
            if (m_state.hidden)
                break;
            if (m_state.dropObject && !text.isEmpty()) {
                // After a picture comes the character that marks its place in the text.
                m_state.dropObject = false;
                // Only the first character after the picture is tested, and it is dropped only if
                // it is one of the two marks. The flag is cleared in either case, so later text is
                // untouched.
                if (text[0] == QChar::ObjectReplacementCharacter || text[0] == u'\u00AC')
                    text = text.mid(1);
            }
            // Counted after the picture's mark is removed, so that the mark alone does not make a
            // field's result look filled.
            m_textRead += text.size();
            // Text in the same format joins the current run, however many pieces or groups it came
            // in. A new run starts only when the format differs.
            if (m_runFormat != m_state.chars) {
                flushRun();
                m_runFormat = m_state.chars;
            }
            m_runText += text;
            break;
        case Destination::ListMarker:
            m_marker += text;
            // The marker has a single format, that of its last piece, for the case where
            // endParagraph() keeps it as text.
            m_markerFormat = m_state.chars;
            break;
        case Destination::LevelText:
            // A level is sure to exist, since controlWord() enters this destination and the next
            // only after checking for one.
            m_lists.last().levels.last().text += text;
            break;
        case Destination::LevelNumbers:
            m_lists.last().levels.last().numbers += text;
            break;
        case Destination::NumberingBefore:
        case Destination::NumberingAfter:
            m_numberingText += text;
            break;
        case Destination::FieldInstruction:
            // The length is tested before the piece is added, so the last piece may go past the
            // limit, but nothing is added after it.
            if (m_instruction.size() < MaxInstruction)
                m_instruction += text;
            break;
        case Destination::FontTable:
            for (const QChar c : text) {
                // Once the entry is stored, further text is dropped until the next \f begins
                // another.
                if (c == u';')
                    commitFont();
                else if (m_fontPending)
                    m_fontName += c;
            }
            break;
        case Destination::ColorTable:
            for (const QChar c : text) {
                // Each ";" adds one colour, so the place in the list is the number \cf uses. In
                // "\colortbl;\red255\green0\blue0;" colour 0 has no components and becomes an
                // invalid QColor, meaning automatic, and colour 1 is red.
                if (c == u';') {
                    const auto &[red, green, blue] = m_colorComponents;
                    const bool automatic = red < 0 && green < 0 && blue < 0;
                    m_document.colors.append(
                        automatic ? QColor() : QColor(std::max(red, 0), std::max(green, 0), std::max(blue, 0)));
                    m_colorComponents = {-1, -1, -1};
                }
            }
            break;
        default:
            break;
        }
    }

    // \'hh bytes in a row form one piece of text, so that double-byte code pages decode.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        int codePage = m_codePage;
        const Destination destination = m_state.destination;
        // Only shown text follows the charset of its font. Font names and other table text are
        // decoded with the document's code page.
        if (destination == Destination::Text || destination == Destination::ListMarker) {
            if (inSymbolFont()) {
                // Bytes of the Symbol font are its codes, not characters of a code page.
                QString codes;
                codes.reserve(m_bytes.size());
                for (const char c : std::as_const(m_bytes)) {
                    // The byte B7 becomes 0xF0B7, which append() then turns into a bullet. Bytes
                    // below 0x20 are no characters of the font and are dropped.
                    if (static_cast<unsigned char>(c) >= 0x20)
                        codes += QChar(0xF000 + static_cast<unsigned char>(c));
                }
                m_bytes.clear();
                append(codes);
                return;
            }
            const int font = m_state.chars.font < 0 ? m_document.defaultFont : m_state.chars.font;
            const auto found = m_document.fonts.constFind(font);
            if (found != m_document.fonts.cend() && RichTextCodePage::forCharset(found->charset) != 0)
                codePage = RichTextCodePage::forCharset(found->charset);
        } else if (destination == Destination::LevelText || destination == Destination::LevelNumbers) {
            // The length and the positions of the numbers are bytes below 0x20; they stay characters.
            QString text;
            qsizetype start = 0;
            // The text between the small bytes is decoded in pieces: 03 28 00 29 gives the
            // character 3, "(", the character 0 and ")". labelOfLevel() needs these small values
            // unchanged, while the ordinary path below would remove them.
            for (qsizetype i = 0; i < m_bytes.size(); ++i) {
                const auto byte = static_cast<unsigned char>(m_bytes[i]);
                if (byte >= 0x20)
                    continue;
                text += RichTextCodePage::decode(QByteArrayView(m_bytes).sliced(start, i - start), codePage);
                text += QChar(byte);
                start = i + 1;
            }
            text += RichTextCodePage::decode(QByteArrayView(m_bytes).sliced(start), codePage);
            m_bytes.clear();
            append(text);
            return;
        }
        // Decoding the bytes together lets 82 A0 become one character in code page 932. One by one
        // they would be two broken halves.
        QString text = RichTextCodePage::decode(m_bytes, codePage);
        m_bytes.clear();
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        append(text);
    }

    void commitFont()
    {
        // An entry may be ended by its ";", by the next \f or by a closing brace, often by more
        // than one of them. The flag makes the later calls do nothing.
        if (!m_fontPending)
            return;
        const QString name = m_fontName.trimmed();
        m_document.fonts.insert(m_fontNumber, Font{name, m_fontCharset, RichTextCodePage::isSymbolFont(name)});
        // The new entry may change whether the font number last looked up is the Symbol font, so
        // the kept answer is dropped.
        m_symbolFontChecked = NoFont;
        m_fontPending = false;
        m_fontName.clear();
        // The charset is cleared so that a following font without \fcharset does not inherit this
        // one.
        m_fontCharset = 0;
    }

    void flushRun()
    {
        if (m_runText.isEmpty())
            return;
        m_paragraph.runs.append(Run{m_runText, m_runFormat});
        m_runText.clear();
    }

    // A list marker counts as text, so an item that has only its number or bullet is still kept as
    // a paragraph.
    bool hasParagraphText() const { return !m_runText.isEmpty() || !m_paragraph.runs.isEmpty() || !m_marker.isEmpty(); }

    // Ends the paragraph. A paragraph that ends a cell, or one marked as being in a table, is a
    // paragraph of the current cell; any other ends the table row that is open.
    void endParagraph(Break end)
    {
        // The pending text must join the paragraph before the paragraph is handed over below.
        flushRun();
        const ParagraphState &state = m_state.paragraph;
        if (end == Break::Cell || state.inTable) {
            m_paragraph.tableRow = m_row;
            m_paragraph.tableCell = m_cell;
            m_rowOpen = true;
        } else if (m_rowOpen) {
            closeRow();
        }
        m_paragraph.alignment = state.alignment;
        // The format in force at the end of the paragraph, which remains known even when the
        // paragraph has no runs.
        m_paragraph.markFormat = m_state.chars;
        const ListLabel marker = m_marker.isEmpty() ? ListLabel() : labelOfMarker(m_marker);
        const auto takeLabel = [&](ListStyle style) {
            m_paragraph.list = style;
            // Text given by \pntxtb or \pntxta comes before the text found around the marker. If
            // neither is there, the paragraph keeps its default prefix and suffix.
            if (state.numbering != ListStyle::None && state.numberingText) {
                m_paragraph.numberPrefix = state.numberingPrefix;
                m_paragraph.numberSuffix = state.numberingSuffix;
            } else if (marker.hasText) {
                m_paragraph.numberPrefix = marker.prefix;
                m_paragraph.numberSuffix = marker.suffix;
            }
        };
        // A list named with \ls comes first, then an old style \pn, and last the marker text
        // alone, for documents that describe the list in no other way.
        if (state.listStyle > 0) {
            m_paragraph.listId = state.listStyle;
            m_paragraph.listLevel = state.listLevel + 1;
            // The list tables, consulted once the whole text is read, may still give the style.
            m_named.append({m_document.paragraphs.size(), state.listStyle, state.listLevel});
            // A style to fall back on when the list tables do not define this list: the \pn style,
            // else the one the marker suggests, else a bullet.
            ListStyle style = state.numbering;
            if (style == ListStyle::None)
                style = marker.style;
            if (style == ListStyle::None)
                style = ListStyle::Bullet;
            takeLabel(style);
        } else if (state.numbering != ListStyle::None) {
            takeLabel(state.numbering);
            // An \ilvl in the paragraph wins over the level from \pn. It counts from 0 and so gets
            // 1 added: \ilvl0 gives level 1.
            m_paragraph.listLevel = state.hasListLevel ? state.listLevel + 1 : state.numberingLevel;
        } else if (!m_marker.isEmpty()) {
            takeLabel(marker.style);
            if (m_paragraph.list == ListStyle::None) // a marker that is no list's: keep it as text
                m_paragraph.runs.prepend(Run{m_marker, m_markerFormat});
        }
        m_document.paragraphs.append(std::move(m_paragraph));
        // The old value was moved from, so a new one is put in place before the next paragraph
        // begins.
        m_paragraph = Paragraph();
        m_marker.clear();
        m_ended = true;
    }

    // \row: text after the row's last \cell makes one more cell.
    void endRow()
    {
        // In "a\cell b\row" the "b" has no \cell of its own and becomes cell 1 of the row.
        if (hasParagraphText()) {
            endParagraph(Break::Cell);
            ++m_cell;
        }
        if (m_rowOpen)
            closeRow();
    }

    void closeRow()
    {
        // The number moves on when a row ends, so the paragraphs of the next row get a number of
        // their own and its cells start again at 0.
        ++m_row;
        m_cell = 0;
        m_rowOpen = false;
    }

    void finish()
    {
        flushRun();
        // Writers end the last paragraph with \par too; only text after it makes one more.
        if (m_rowOpen)
            endRow();
        else if (hasParagraphText() || !m_ended)
            endParagraph(Break::Paragraph);
        if (m_named.isEmpty())
            return;
        ListStyles styles(m_lists, m_overrides);
        for (const NamedListParagraph &named : std::as_const(m_named)) {
            const ListLabel label = styles.label(named.number, named.level);
            // The style that endParagraph() chose stays when the tables do not define the list.
            // Where they do, their style replaces it, and the text around the number is replaced
            // only if the level has a label of its own.
            if (label.style == ListStyle::None)
                continue;
            Paragraph &paragraph = m_document.paragraphs[named.paragraph];
            paragraph.list = label.style;
            if (label.hasText) {
                paragraph.numberPrefix = label.prefix;
                paragraph.numberSuffix = label.suffix;
            }
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    // The state of the innermost open group. m_stack holds those of the groups around it, so it is
    // empty outside all groups.
    GroupState m_state;
    QList<GroupState> m_stack;
    // Open groups beyond MaxGroupDepth, which have no entry in m_stack.
    qsizetype m_overflow = 0;
    int m_skipCount = 0; // characters still to skip after \u
    int m_codePage = 1252;
    QByteArray m_bytes;

    Document m_document;
    // The paragraph being built. Its runs are complete up to the text still waiting in m_runText.
    Paragraph m_paragraph;
    // Whether any paragraph has ended yet.
    bool m_ended = false;
    QString m_runText;
    CharFormat m_runFormat;
    QString m_marker;
    CharFormat m_markerFormat;

    // The font table entry being read. These four members have a meaning only while m_fontPending
    // is set.
    int m_fontNumber = 0;
    bool m_fontPending = false;
    QString m_fontName;
    int m_fontCharset = 0;
    std::array<int, 3> m_colorComponents{-1, -1, -1};
    QList<ListDefinition> m_lists;
    QList<ListOverride> m_overrides;
    QList<NamedListParagraph> m_named;
    QString m_numberingText;

    // A value that no \f word can give, because readControl() limits parameters to one above it.
    // The first lookup therefore never mistakes it for a known font.
    static constexpr int NoFont = std::numeric_limits<int>::min();
    int m_symbolFontChecked = NoFont; // the font inSymbolFont() last looked up, and its answer
    bool m_symbolFont = false;

    static constexpr qsizetype MaxInstruction = 512; // enough of a field instruction to read a SYMBOL field
    QString m_instruction;
    QList<FieldMark> m_fields; // the \field groups being read, innermost last
    qsizetype m_textRead = 0;  // characters of visible text read so far

    int m_row = 0;  // table rows ended so far
    int m_cell = 0; // cells ended in the open row
    bool m_rowOpen = false;
};

} // namespace

// The view has to stay valid only during the call. Text that is malformed or ends early still
// gives a document with what was read up to that point.
Document parse(QStringView rtf)
{
    return Parser(rtf).run();
}

} // namespace RichTextReader
