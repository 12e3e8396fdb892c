/*
 * Turns rows of values into CSV lines and CSV files back into rows, working on UTF-8 bytes
 * throughout. When reading, CsvReader guesses the delimiter from the first two lines, then cuts
 * the device into lines, brings each to UTF-8 and has SplitCsvLineUtf8 break it into fields.
 * Writing separates with commas whatever delimiter was read. A line break inside a value normally
 * travels as a vertical tab, which the splitter turns back into CR LF. The formula quote functions
 * put a "'" before values a spreadsheet would calculate and recognise it again for removal.
 */
#include "exchange/CsvFormat.h"

#include "core/TextCodec.h"

#include <QIODevice>

#include <array>
#include <cstring>

namespace {

constexpr int kCandidateCount = 10;
// The order is the preference: a tie goes to the earlier character, and the comma at index 0 is
// the answer when no candidate occurs at all. The extra array element holds the terminator that
// strchr needs.
constexpr char kCandidates[kCandidateCount + 1] = ",;#\t|@*-+&";
constexpr qint64 kChunkSize = 1 << 20;

struct Counts
{
    // `single` counts only candidates standing alone, `all` counts each occurrence: "a,,b,c" gives
    // the comma 1 in `single` and 3 in `all`.
    std::array<int, kCandidateCount> single{};
    std::array<int, kCandidateCount> all{};
};

int candidateIndex(char16_t c)
{
    // Must come before strchr, which narrows its argument to char: U+012C would otherwise be taken
    // for a comma (0x2C).
    if (c >= 0x80)
        return -1;
    const char *found = std::strchr(kCandidates, int(c));
    // strchr also finds the terminator, so a zero character has to be ruled out separately.
    return found && c != 0 ? int(found - kCandidates) : -1;
}

char16_t codeAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t codeAt(QByteArrayView text, qsizetype i)
{
    // Through unsigned char, so that bytes of multi-byte characters give 0x80 to 0xFF whether or
    // not char is signed.
    return static_cast<unsigned char>(text[i]);
}

template <typename Text> Counts countCandidates(const Text &line)
{
    Counts counts;
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = codeAt(line, i);
        qsizetype run = 1;
        while (i + run < size && codeAt(line, i + run) == c)
            ++run;
        const int index = candidateIndex(c);
        if (index >= 0) {
            counts.all[size_t(index)] += int(run);
            if (run == 1)
                ++counts.single[size_t(index)];
        }
        i += run;
    }
    return counts;
}

// The first candidate found equally often in both lines, and more often than any earlier
// such candidate; -1 when none is.
int equalInBoth(const std::array<int, kCandidateCount> &first, const std::array<int, kCandidateCount> &second)
{
    int best = -1;
    int bestCount = 0;
    for (int i = 0; i < kCandidateCount; ++i) {
        if (first[size_t(i)] == second[size_t(i)] && first[size_t(i)] > bestCount) {
            best = i;
            bestCount = first[size_t(i)];
        }
    }
    return best;
}

// Tries three rules in turn, the strictest first. For "a;b;c" over "1,5;2;3" the semicolon stands
// alone twice in both lines while the comma counts 0 and 1, so the semicolon wins. For "a;;b" over
// "c;d;e" the single counts differ (0 and 2), but the full counts agree at 2.
char chooseDelimiter(const Counts &first, const Counts &second)
{
    int choice = equalInBoth(first.single, second.single);
    if (choice < 0)
        choice = equalInBoth(first.all, second.all);
    if (choice < 0) {
        // No candidate agrees in both lines, as when there is only one line: the highest count in
        // either line decides.
        choice = 0;
        int bestCount = 0;
        for (int i = 0; i < kCandidateCount; ++i) {
            const int count = std::max(first.all[size_t(i)], second.all[size_t(i)]);
            if (count > bestCount) {
                choice = i;
                bestCount = count;
            }
        }
    }
    return kCandidates[choice];
}

// Appends text to a field, each vertical tab turned into CR LF.
void appendFieldText(QByteArray &field, const char *begin, const char *end)
{
    while (begin < end) {
        const char *tab = static_cast<const char *>(std::memchr(begin, '\v', size_t(end - begin)));
        const char *stop = tab ? tab : end;
        field.append(begin, stop - begin);
        if (!tab)
            return;
        field.append("\r\n", 2);
        begin = tab + 1;
    }
}

} // namespace

QChar ChooseCsvDelimiter(QStringView firstLine, QStringView secondLine)
{
    return QChar::fromLatin1(chooseDelimiter(countCandidates(firstLine), countCandidates(secondLine)));
}

char ChooseCsvDelimiterUtf8(QByteArrayView firstLine, QByteArrayView secondLine)
{
    return chooseDelimiter(countCandidates(firstLine), countCandidates(secondLine));
}

QList<QByteArray> CsvFields::toList() const
{
    // Copies the bytes, so the list outlives the next split into the same CsvFields.
    QList<QByteArray> list;
    list.reserve(size());
    for (int i = 0; i < size(); ++i)
        list.append(at(i).toByteArray());
    return list;
}

// The fields lie end to end in m_text, with m_ends holding where each stops: "ab,,c" gives the
// text "abc" and the ends 2, 2, 3. Whatever `fields` held before is replaced.
void SplitCsvLineUtf8(QByteArrayView line, char delimiter, CsvFields &fields)
{
    // Sizes down to nothing keep the buffers' memory for the next line.
    QByteArray &field = fields.m_text;
    field.resize(0);
    fields.m_ends.resize(0);
    const char *p = line.data();
    const char *end = p + line.size();
    for (;;) {
        if (p < end && *p == '"') {
            // Quoted: runs to the closing quote, doubled quotes standing for one.
            ++p;
            while (p < end) {
                const char *quote = static_cast<const char *>(std::memchr(p, '"', size_t(end - p)));
                // No closing quote: the rest of the line, delimiters included, belongs to this
                // field.
                if (!quote) {
                    appendFieldText(field, p, end);
                    p = end;
                    break;
                }
                appendFieldText(field, p, quote);
                p = quote + 1;
                // A doubled quote adds one quote and the field goes on; a single one closes the
                // quoted part. Thus "a""b" in quotes gives a"b.
                if (p < end && *p == '"') {
                    field.append('"');
                    ++p;
                } else {
                    break;
                }
            }
        }
        // Unquoted, or what follows a closing quote: runs to the next delimiter.
        while (p < end && *p != delimiter) {
            const char *stop = p;
            while (stop < end && *stop != delimiter && *stop != '"' && *stop != '\v')
                ++stop;
            field.append(p, stop - p);
            p = stop;
            if (p >= end || *p == delimiter)
                break;
            if (*p == '\v') {
                field.append("\r\n", 2);
                // Outside a quoted part a quote is ordinary text, and a doubled one still counts
                // as one: both 5" and 5"" give 5".
                ++p;
            } else if (p + 1 < end && p[1] == '"') {
                field.append('"');
                p += 2;
            } else {
                field.append('"');
                ++p;
            }
        }
        // Recorded even when nothing was appended, so an empty line has one empty field and "a,"
        // has two.
        fields.m_ends.append(field.size());
        if (p >= end)
            return;
        ++p; // the delimiter
    }
}

// The delimiter must be ASCII, since the split compares single bytes and a higher value could
// match the inside of a UTF-8 character.
QStringList SplitCsvLine(QStringView line, QChar delimiter)
{
    CsvFields bytes;
    SplitCsvLineUtf8(line.toUtf8(), char(delimiter.toLatin1()), bytes);
    QStringList fields;
    fields.reserve(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        fields.append(QString::fromUtf8(bytes.at(i)));
    return fields;
}

// Adds to `out` without clearing it, so that a caller can gather many lines in one block. A value
// is quoted only if it holds a comma, a quote or a line break: 5" x 7" is written as "5"" x 7""".
void AppendCsvLineUtf8(QByteArray &out, const QByteArrayView *values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out.append(',');
        const QByteArrayView value = values[i];
        bool comma = false, quote = false, lineBreak = false;
        for (const char c : value) {
            comma |= c == ',';
            quote |= c == '"';
            lineBreak |= c == '\r' || c == '\n';
        }
        if (!comma && !quote && !lineBreak) {
            out.append(value.data(), value.size());
            continue;
        }
        out.append('"');
        const qsizetype size = value.size();
        for (qsizetype k = 0; k < size; ++k) {
            const char c = value[k];
            if (c == '"') {
                out.append("\"\"", 2);
            } else if (c == '\r' || c == '\n') {
                // CR LF and LF CR are one line break; a lone CR or LF is one too.
                const char pair = c == '\r' ? '\n' : '\r';
                if (k + 1 < size && value[k + 1] == pair)
                    ++k;
                // Line breaks become vertical tabs, except in a value with a double quote and
                // no comma, which keeps the LF of each.
                out.append(quote && !comma ? '\n' : '\v');
            } else {
                out.append(c);
            }
        }
        out.append('"');
    }
    out.append("\r\n", 2);
}

namespace {

bool isFormulaCharacter(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Whether the text, past its leading "'", begins with a formula character.
bool startsLikeFormula(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == '\'')
        ++i;
    return i < text.size() && isFormulaCharacter(text[i]);
}

} // namespace

// An optional sign, then digits with at most one point or comma: "-1,50" and "+.5" pass, while
// "-1.000,50" (two separators) and a lone "-" do not.
bool IsPlainCsvNumber(QByteArrayView cell)
{
    if (!cell.isEmpty() && (cell[0] == '+' || cell[0] == '-'))
        cell = cell.sliced(1);
    int separators = 0;
    bool digit = false;
    for (const char c : cell) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' || c == ',')
            ++separators;
        else
            return false;
    }
    return digit && separators <= 1;
}

bool CsvCellNeedsFormulaQuote(QByteArrayView cell)
{
    if (!startsLikeFormula(cell))
        return false;
    // A stored value that already has a "'" before a formula character gets another, even before a
    // number. Otherwise taking quotes off would turn a stored '-5 into -5; written as ''-5 it
    // comes back intact. A plain -5 needs none. The check above guarantees that cell[0] exists.
    return cell[0] == '\'' || !IsPlainCsvNumber(cell);
}

// Takes off one quote at most, and only before a formula character or further quotes leading to
// one, so 'Tis stays whole. The result is a view into the caller's bytes.
QByteArrayView WithoutCsvFormulaQuote(QByteArrayView cell)
{
    if (cell.startsWith('\'') && startsLikeFormula(cell.sliced(1)))
        return cell.sliced(1);
    return cell;
}

QByteArray CsvLine(const QStringList &values)
{
    QList<QByteArray> utf8;
    utf8.reserve(values.size());
    QList<QByteArrayView> views;
    views.reserve(values.size());
    // The views point into the arrays in `utf8`, which must therefore live until the line has been
    // appended.
    for (const QString &value : values)
        utf8.append(value.toUtf8());
    for (const QByteArray &value : utf8)
        views.append(value);
    QByteArray out;
    AppendCsvLineUtf8(out, views.constData(), int(views.size()));
    return out;
}

// ---- reader ----

CsvReader::CsvReader(QIODevice &device) : m_device(device)
{
    m_totalBytes = device.size();
    device.seek(0);
    // Peeking leaves the position alone; a UTF-8 byte order mark is skipped by starting behind it,
    // or it would become part of the first field.
    m_start = device.peek(3) == QByteArrayView("\xEF\xBB\xBF") ? 3 : 0;
    rewind();

    QByteArrayView line;
    QByteArray first;
    QByteArray second;
    if (readLineUtf8(line))
        first = line.toByteArray();
    if (readLineUtf8(line))
        second = line.toByteArray();
    m_delimiter = ChooseCsvDelimiterUtf8(first, second);
    // The two sampled lines are handed out again as ordinary rows; the delimiter stays fixed from
    // here on.
    rewind();
}

void CsvReader::rewind()
{
    m_device.seek(m_start);
    m_buffer.clear();
    m_pos = 0;
    m_atEnd = false;
    // The skipped byte order mark counts as read, so that the count can reach m_totalBytes at the
    // end.
    m_bytesRead = m_start;
}

// Ends a line at each LF, inside quotes too, and drops one CR before it. The view points into
// m_buffer and holds only until the next call.
bool CsvReader::readLine(QByteArrayView &line)
{
    for (;;) {
        const qsizetype available = m_buffer.size() - m_pos;
        const char *begin = m_buffer.constData() + m_pos;
        const char *lf =
            available > 0 ? static_cast<const char *>(std::memchr(begin, '\n', size_t(available))) : nullptr;
        // Without an LF the remainder is a line only once the device is exhausted; before that it
        // may be half of one. A file ending in LF gives no extra empty line.
        if (lf || (m_atEnd && available > 0)) {
            const qsizetype length = lf ? lf - begin : available;
            m_pos += lf ? length + 1 : length;
            m_bytesRead += lf ? length + 1 : length;
            line = QByteArrayView(begin, length);
            if (line.endsWith('\r'))
                line.chop(1);
            return true;
        }
        if (m_atEnd)
            return false;
        // Keep only the unread part of the buffer, then read on.
        if (m_pos > 0) {
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(available));
            m_buffer.resize(available);
            m_pos = 0;
        }
        // Read straight into the buffer's end: the buffer keeps its memory from read to read.
        const qsizetype kept = m_buffer.size();
        m_buffer.resize(kept + kChunkSize);
        const qint64 got = m_device.read(m_buffer.data() + kept, kChunkSize);
        // A failed read returns -1, which must not cut into the kept bytes; it then ends the input
        // just as the end of the file does.
        m_buffer.resize(kept + std::max<qint64>(got, 0));
        if (got <= 0)
            m_atEnd = true;
    }
}

bool CsvReader::readLineUtf8(QByteArrayView &line)
{
    if (!readLine(line))
        return false;
    // Each line is UTF-8 unless it is not valid UTF-8, so that one line in the old code
    // page (a stray byte in another program's export) does not change the others.
    if (!TextCodec::isUtf8(line)) {
        // The conversion appends, so the previous converted line has to go first.
        m_converted.resize(0);
        TextCodec::appendWindows1252AsUtf8(line, m_converted);
        line = m_converted;
    }
    return true;
}

bool CsvReader::readRowUtf8(CsvFields &fields)
{
    QByteArrayView line;
    if (!readLineUtf8(line))
        return false;
    SplitCsvLineUtf8(line, m_delimiter, fields);
    return true;
}

bool CsvReader::readRow(QStringList &fields)
{
    CsvFields bytes;
    if (!readRowUtf8(bytes))
        return false;
    // Cleared only after a row was read: at the end of the input the caller's list keeps its
    // contents.
    fields.clear();
    fields.reserve(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        fields.append(QString::fromUtf8(bytes.at(i)));
    return true;
}
