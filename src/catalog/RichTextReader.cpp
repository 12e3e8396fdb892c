#include "catalog/RichTextReader.h"

#include "catalog/RichTextCodePage.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace RichTextReader {

QString Document::family(const CharFormat &format) const
{
    const auto found = fonts.constFind(format.font < 0 ? defaultFont : format.font);
    return found == fonts.cend() ? QString() : found->name;
}

namespace {

// Deeper groups are read as part of the deepest kept one, so nesting cannot exhaust memory.
constexpr qsizetype MaxGroupDepth = 200;
constexpr int MaxHalfPoints = 3276; // 1638 points, the largest size word processors offer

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
};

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
};

struct WordEntry
{
    std::string_view name;
    Word word;
    char16_t character = 0;
};

constexpr std::array Words = std::to_array<WordEntry>({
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
    {"filetbl", Word::SkipDestination},
    {"fldinst", Word::SkipDestination},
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
    {"keywords", Word::SkipDestination},
    {"latentstyles", Word::SkipDestination},
    {"ldblquote", Word::Character, 0x201C},
    {"levelnfc", Word::LevelFormat},
    {"levelnfcn", Word::LevelFormat},
    {"levelnumbers", Word::SkipDestination},
    {"leveltext", Word::SkipDestination},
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
    {"nestcell", Word::Cell},
    {"nestrow", Word::Row},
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
    {"pntxta", Word::SkipDestination},
    {"pntxtb", Word::SkipDestination},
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

constexpr bool wordsAreSorted()
{
    for (std::size_t i = 1; i < Words.size(); ++i) {
        if (!(Words[i - 1].name < Words[i].name))
            return false;
    }
    return true;
}
static_assert(wordsAreSorted(), "control words must stay sorted for the binary search");

const WordEntry *findWord(std::string_view name)
{
    const auto found = std::lower_bound(Words.begin(), Words.end(), name,
                                        [](const WordEntry &entry, std::string_view key) { return entry.name < key; });
    return found != Words.end() && found->name == name ? &*found : nullptr;
}

bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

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

// The list style a marker text such as "1.", "b)" or a bullet stands for.
ListStyle styleOfMarker(QStringView marker)
{
    marker = marker.trimmed();
    if (marker.endsWith(u'.') || marker.endsWith(u')'))
        marker.chop(1);
    if (marker.startsWith(u'('))
        marker = marker.mid(1);
    if (marker.isEmpty())
        return ListStyle::None;
    if (marker.size() == 1 && isBulletMarker(marker[0]))
        return ListStyle::Bullet;
    if (std::all_of(marker.begin(), marker.end(), isDigit))
        return ListStyle::Decimal;
    const auto roman = [](QChar c) { return QStringView(u"ivxlcdm").contains(c); };
    const auto romanUpper = [](QChar c) { return QStringView(u"IVXLCDM").contains(c); };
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

// Word's \levelnfc numbers.
ListStyle styleOfLevelFormat(int format)
{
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

struct ParagraphState
{
    Paragraph::Alignment alignment = Paragraph::Alignment::Left;
    ListStyle numbering = ListStyle::None; // from \pn
    int numberingLevel = 1;
    int listStyle = 0; // \ls
    int listLevel = 0; // \ilvl
    bool hasListLevel = false;
};

struct GroupState
{
    Destination destination = Destination::Text;
    bool starred = false; // "\*": an unknown destination word that follows skips the group
    bool hidden = false;  // \v: text that word processors do not show
    int unicodeSkip = 1;
    CharFormat chars;
    ParagraphState paragraph;
};

struct ListDefinition
{
    int id = 0;
    QList<int> levelFormats;
};

struct ListOverride
{
    int listId = 0;
    int number = 0;
};

// \ilvl numbers run from 0 to 8.
constexpr int ListLevels = 9;

// The styles the list and override tables give each \ls number at each level, found once for
// the whole document: for a number, the first override that names it whose list (the first
// list with the override's id that has the level) defines the level. Built in one pass over
// each table, so that every paragraph then costs one lookup however long the tables are.
class ListStyles
{
public:
    ListStyles(const QList<ListDefinition> &lists, const QList<ListOverride> &overrides)
    {
        QHash<int, std::array<int, ListLevels>> firstListWithLevel; // list id -> index in lists, -1 for none
        for (qsizetype i = 0; i < lists.size(); ++i) {
            auto found = firstListWithLevel.find(lists[i].id);
            if (found == firstListWithLevel.end()) {
                found = firstListWithLevel.insert(lists[i].id, {});
                found->fill(-1);
            }
            const qsizetype levels = std::min<qsizetype>(lists[i].levelFormats.size(), ListLevels);
            for (qsizetype level = 0; level < levels; ++level) {
                if ((*found)[level] < 0)
                    (*found)[level] = int(i);
            }
        }
        for (const ListOverride &entry : overrides) {
            const auto list = firstListWithLevel.constFind(entry.listId);
            if (list == firstListWithLevel.cend())
                continue;
            auto found = m_styles.find(entry.number);
            if (found == m_styles.end()) {
                found = m_styles.insert(entry.number, {});
                found->fill(ListStyle::None);
            }
            for (int level = 0; level < ListLevels; ++level) {
                if ((*found)[level] == ListStyle::None && (*list)[level] >= 0)
                    (*found)[level] = styleOfLevelFormat(lists[(*list)[level]].levelFormats[level]);
            }
        }
    }

    // None when the tables do not define the level of that list.
    ListStyle style(int number, int level) const
    {
        const auto found = m_styles.constFind(number);
        return found == m_styles.cend() || level < 0 || level >= ListLevels ? ListStyle::None : (*found)[level];
    }

private:
    QHash<int, std::array<ListStyle, ListLevels>> m_styles;
};

// A paragraph that names a list (\ls): its style comes from the list tables once the whole
// document is read, or else from what the paragraph itself says.
struct NamedListParagraph
{
    qsizetype paragraph = 0;
    int number = 0;
    int level = 0;
};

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
        if (m_stack.size() >= MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.append(m_state);
        m_state.starred = false;
    }

    void closeGroup()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.isEmpty())
            return; // a stray closing brace
        const GroupState closed = m_state;
        m_state = m_stack.takeLast();
        if (closed.destination == Destination::FontTable)
            commitFont();
        // A \pn group describes the paragraph that contains it.
        if (closed.destination == Destination::Numbering && m_state.destination != Destination::Numbering) {
            m_state.paragraph.numbering = closed.paragraph.numbering;
            m_state.paragraph.numberingLevel = closed.paragraph.numberingLevel;
        }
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
            if (c == u'\'') {
                int value = 0;
                int digits = 0;
                while (digits < 2 && m_pos < size && hexValue(m_text[m_pos]) >= 0) {
                    value = value * 16 + hexValue(m_text[m_pos]);
                    ++m_pos;
                    ++digits;
                }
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
        if (m_pos + 1 < size && m_text[m_pos] == u'-' && isDigit(m_text[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParameter = false;
        qint64 parameter = 0;
        while (m_pos < size && isDigit(m_text[m_pos])) {
            if (parameter < 100'000'000'000LL)
                parameter = parameter * 10 + (m_text[m_pos].unicode() - '0');
            hasParameter = true;
            ++m_pos;
        }
        if (m_pos < size && m_text[m_pos] == u' ')
            ++m_pos;
        if (negative)
            parameter = -parameter;
        const int value = int(std::clamp<qint64>(parameter, -2147483647LL, 2147483647LL));

        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        flushBytes();
        const WordEntry *entry = nullptr;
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
        case '\r':
        case '\n':
            if (m_state.destination == Destination::Text)
                endParagraph();
            break;
        case '*':
            m_state.starred = true;
            break;
        default:
            break;
        }
    }

    void controlWord(Word word, char16_t character, bool hasParameter, int value)
    {
        GroupState &state = m_state;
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
        const bool on = !hasParameter || value != 0;
        CharFormat &chars = state.chars;
        ParagraphState &paragraph = state.paragraph;

        switch (word) {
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
            if (state.destination == Destination::ColorTable)
                m_colorComponents[int(word) - int(Word::Red)] = std::clamp(value, 0, 255);
            break;
        case Word::Par:
            if (state.destination == Destination::Text)
                endParagraph();
            break;
        case Word::Row:
            if (state.destination == Destination::Text)
                endParagraph();
            break;
        case Word::Line:
            append(u"\u2028");
            break;
        case Word::Tab:
        case Word::Cell:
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
            chars.halfPoints = hasParameter ? std::clamp(value, 2, MaxHalfPoints) : 24;
            break;
        case Word::Color:
            chars.color = std::max(value, 0);
            break;
        case Word::Plain:
            chars = CharFormat();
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
            if (code < 0)
                code += 65536;
            if ((code >= 0x20 || code == '\t') && code <= 0xFFFF) {
                const char16_t unit = char16_t(code); // surrogates arrive as two \u words
                append(QStringView(&unit, 1));
            } else if (code > 0xFFFF && code <= 0x10FFFF) {
                const char32_t ucs4 = char32_t(code);
                append(QString::fromUcs4(&ucs4, 1));
            }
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
            if (paragraph.numbering != ListStyle::Bullet) {
                constexpr ListStyle styles[] = {ListStyle::Decimal, ListStyle::UpperAlpha, ListStyle::LowerAlpha,
                                                ListStyle::UpperRoman, ListStyle::LowerRoman};
                paragraph.numbering = styles[int(word) - int(Word::NumberingDecimal)];
            }
            break;
        case Word::ListStyleNumber:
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
            if (state.destination == Destination::ListTable) {
                m_lists.append(ListDefinition());
                state.destination = Destination::List;
            }
            break;
        case Word::ListLevel:
            if (state.destination == Destination::List && !m_lists.isEmpty()) {
                m_lists.last().levelFormats.append(0);
                state.destination = Destination::ListLevel;
            }
            break;
        case Word::LevelFormat:
            if (state.destination == Destination::ListLevel && !m_lists.isEmpty() &&
                !m_lists.last().levelFormats.isEmpty())
                m_lists.last().levelFormats.last() = value;
            break;
        case Word::ListId:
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
        case Word::Binary:
            break;
        }
    }

    void append(QStringView text)
    {
        switch (m_state.destination) {
        case Destination::Text:
            if (m_state.hidden)
                break;
            if (m_runFormat != m_state.chars) {
                flushRun();
                m_runFormat = m_state.chars;
            }
            m_runText += text;
            break;
        case Destination::ListMarker:
            m_marker += text;
            m_markerFormat = m_state.chars;
            break;
        case Destination::FontTable:
            for (const QChar c : text) {
                if (c == u';')
                    commitFont();
                else if (m_fontPending)
                    m_fontName += c;
            }
            break;
        case Destination::ColorTable:
            for (const QChar c : text) {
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
        if (m_state.destination == Destination::Text || m_state.destination == Destination::ListMarker) {
            const int font = m_state.chars.font < 0 ? m_document.defaultFont : m_state.chars.font;
            const auto found = m_document.fonts.constFind(font);
            if (found != m_document.fonts.cend() && RichTextCodePage::forCharset(found->charset) != 0)
                codePage = RichTextCodePage::forCharset(found->charset);
        }
        QString text = RichTextCodePage::decode(m_bytes, codePage);
        m_bytes.clear();
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        append(text);
    }

    void commitFont()
    {
        if (!m_fontPending)
            return;
        m_document.fonts.insert(m_fontNumber, Font{m_fontName.trimmed(), m_fontCharset});
        m_fontPending = false;
        m_fontName.clear();
        m_fontCharset = 0;
    }

    void flushRun()
    {
        if (m_runText.isEmpty())
            return;
        m_paragraph.runs.append(Run{m_runText, m_runFormat});
        m_runText.clear();
    }

    void endParagraph()
    {
        flushRun();
        const ParagraphState &state = m_state.paragraph;
        m_paragraph.alignment = state.alignment;
        m_paragraph.markFormat = m_state.chars;
        if (state.listStyle > 0) {
            m_paragraph.listId = state.listStyle;
            m_paragraph.listLevel = state.listLevel + 1;
            // The list tables, consulted once the whole text is read, may still give the style.
            m_named.append({m_document.paragraphs.size(), state.listStyle, state.listLevel});
            m_paragraph.list = state.numbering;
            if (m_paragraph.list == ListStyle::None)
                m_paragraph.list = styleOfMarker(m_marker);
            if (m_paragraph.list == ListStyle::None)
                m_paragraph.list = ListStyle::Bullet;
        } else if (state.numbering != ListStyle::None) {
            m_paragraph.list = state.numbering;
            m_paragraph.listLevel = state.hasListLevel ? state.listLevel + 1 : state.numberingLevel;
        } else if (!m_marker.isEmpty()) {
            m_paragraph.list = styleOfMarker(m_marker);
            if (m_paragraph.list == ListStyle::None) // a marker that is no list's: keep it as text
                m_paragraph.runs.prepend(Run{m_marker, m_markerFormat});
        }
        m_document.paragraphs.append(std::move(m_paragraph));
        m_paragraph = Paragraph();
        m_marker.clear();
        m_ended = true;
    }

    void finish()
    {
        flushRun();
        // Writers end the last paragraph with \par too; only text after it makes one more.
        if (!m_paragraph.runs.isEmpty() || !m_marker.isEmpty() || !m_ended)
            endParagraph();
        if (m_named.isEmpty())
            return;
        const ListStyles styles(m_lists, m_overrides);
        for (const NamedListParagraph &named : std::as_const(m_named)) {
            const ListStyle style = styles.style(named.number, named.level);
            if (style != ListStyle::None)
                m_document.paragraphs[named.paragraph].list = style;
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    GroupState m_state;
    QList<GroupState> m_stack;
    qsizetype m_overflow = 0;
    int m_skipCount = 0; // characters still to skip after \u
    int m_codePage = 1252;
    QByteArray m_bytes;

    Document m_document;
    Paragraph m_paragraph;
    bool m_ended = false;
    QString m_runText;
    CharFormat m_runFormat;
    QString m_marker;
    CharFormat m_markerFormat;

    int m_fontNumber = 0;
    bool m_fontPending = false;
    QString m_fontName;
    int m_fontCharset = 0;
    std::array<int, 3> m_colorComponents{-1, -1, -1};
    QList<ListDefinition> m_lists;
    QList<ListOverride> m_overrides;
    QList<NamedListParagraph> m_named;
};

} // namespace

Document parse(QStringView rtf)
{
    return Parser(rtf).run();
}

} // namespace RichTextReader
