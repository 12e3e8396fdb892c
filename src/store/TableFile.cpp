#include "store/TableFile.h"

#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "core/TextCodec.h"
#include "store/RowArena.h"
#include "store/RowCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char kCtrlZ = 26;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
// A count line is a few digits and a comma. A first line longer than this, or with a
// CR inside it, holds the rest of the file: its line breaks are missing (CR alone, or
// none at all).
constexpr qsizetype kLongestCountLine = 100;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The integer formed by the leading digits, after blanks and an optional sign; 0
// when there are none. Values beyond the range of int are held at its limits.
int leadingInt(QByteArrayView field)
{
    qsizetype i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    qint64 value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i) {
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (field[i] - '0');
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Splits at the first comma. Without a comma the field before it is empty and the
// whole text is what follows.
void splitAtComma(QByteArrayView text, QByteArrayView &before, QByteArrayView &after)
{
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) {
        before = {};
        after = text;
    } else {
        before = text.first(comma);
        after = text.sliced(comma + 1);
    }
}

// Reads plain "digits," at p; fails on anything else so the general rules apply.
inline bool fastNumber(const char *&p, const char *end, int &value)
{
    const char *q = p;
    const char *limit = end - q > 10 ? q + 10 : end;
    unsigned n = 0;
    while (q < limit) {
        const unsigned digit = unsigned(static_cast<unsigned char>(*q)) - '0';
        if (digit > 9)
            break;
        n = n * 10 + digit;
        ++q;
    }
    if (q == p || q == limit || *q != ',' || q - p > 9)
        return false;
    p = q + 1;
    value = int(n);
    return true;
}

// The bytes of the word below 2^bits, each marked by its top bit; zero when there are
// none. A byte is below the limit when its top bits are all clear.
template <int bits, typename Word> Word bytesBelow(Word word)
{
    constexpr auto kOnes = Word(0x0101010101010101ull);
    const Word top = (word >> bits) & Word(kOnes * (0xFF >> bits));
    return Word((top - kOnes) & ~top & Word(kOnes * 0x80));
}

// The first byte below 2^bits at or after p, or end. Eight bytes are tested at a
// time, since almost every text holds no control character at all.
template <int bits> const char *findByteBelow(const char *p, const char *end)
{
    for (; p + 8 <= end; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (bytesBelow<bits>(word))
            break;
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) < (1u << bits))
            return p;
    }
    return end;
}

// A line end, CR, TAB or BS.
const char *findControl(const char *p, const char *end)
{
    return findByteBelow<4>(p, end);
}

bool mayHoldControls(const char *p, qsizetype size)
{
    return findControl(p, p + size) != p + size;
}

// Builds each row's buffer from its cell lines and stores it in the table. Lines
// for one row usually come together with ascending columns and go straight into the
// row's buffer. Lines of one row in any other order are gathered and put in column
// order once the row ends, the last line of a column winning; a row whose lines are
// split by other rows is merged once per return to it.
class Loader
{
public:
    Loader(std::vector<QByteArray> &rows, RowArena &arena) : m_rows(rows), m_arena(arena) { m_builder.reserve(4096); }

    // plain: the text holds no byte below 16, so nothing to unescape. utf8: the text
    // is UTF-8, else Windows-1252.
    void cell(int col, int row, const char *text, qsizetype size, bool plain, bool utf8)
    {
        if (row != m_row) {
            flush();
            m_row = row;
            m_merging = !m_rows[size_t(row)].isEmpty();
        } else if (col <= m_lastCol && !m_unordered) {
            gatherUnordered();
        }
        const QByteArrayView value = utf8 && (plain || !std::memchr(text, kBackspace, size_t(size)))
                                         ? QByteArrayView(text, size)
                                         : stored(QByteArrayView(text, size), utf8);
        if (m_unordered) {
            m_gathered.push_back({col, qsizetype(m_gatheredText.size()), value.size()});
            m_gatheredText.append(value.data(), size_t(value.size()));
            return;
        }
        m_builder.append(size_t(col - m_lastCol - 1), '\0');
        appendLength(value.size());
        m_builder.append(value.data(), size_t(value.size()));
        if (m_merging)
            m_mentioned.append(col);
        m_lastCol = col;
    }

    void flush()
    {
        if (m_unordered)
            buildGathered();
        if (m_row >= 0) {
            QByteArray &target = m_rows[size_t(m_row)];
            if (!m_merging)
                target = m_arena.store(QByteArrayView(m_builder.data(), qsizetype(m_builder.size())));
            else
                target = merged(target);
        }
        m_builder.clear();
        m_mentioned.clear();
        m_row = -1;
        m_lastCol = -1;
    }

private:
    struct Gathered
    {
        int col;
        qsizetype offset; // in m_gatheredText
        qsizetype size;
    };

    // A column came again or out of order: the cells so far are gathered with the rest.
    void gatherUnordered()
    {
        m_unordered = true;
        const QByteArray built = QByteArray::fromRawData(m_builder.data(), qsizetype(m_builder.size()));
        qsizetype mentioned = 0; // m_mentioned ascends, as the cells do
        RowCodec::forEachCell(built, [&](int c, QByteArrayView v) {
            while (mentioned < m_mentioned.size() && m_mentioned[mentioned] < c)
                ++mentioned;
            // Columns skipped over hold nothing; when merging, only the mentioned ones count.
            const bool isMentioned = mentioned < m_mentioned.size() && m_mentioned[mentioned] == c;
            if (m_merging ? !isMentioned : v.isEmpty())
                return;
            m_gathered.push_back({c, qsizetype(m_gatheredText.size()), v.size()});
            m_gatheredText.append(v.data(), size_t(v.size()));
        });
        m_builder.clear();
        m_mentioned.clear();
        m_lastCol = -1;
    }

    // The gathered cells into the row's buffer in column order, the last of a column winning.
    void buildGathered()
    {
        std::stable_sort(m_gathered.begin(), m_gathered.end(),
                         [](const Gathered &a, const Gathered &b) { return a.col < b.col; });
        for (size_t i = 0; i < m_gathered.size(); ++i) {
            const Gathered &cell = m_gathered[i];
            if (i + 1 < m_gathered.size() && m_gathered[i + 1].col == cell.col)
                continue;
            m_builder.append(size_t(cell.col - m_lastCol - 1), '\0');
            appendLength(cell.size);
            m_builder.append(m_gatheredText.data() + cell.offset, size_t(cell.size));
            if (m_merging)
                m_mentioned.append(cell.col);
            m_lastCol = cell.col;
        }
        m_gathered.clear();
        m_gatheredText.clear();
        m_unordered = false;
    }

    void appendLength(qsizetype length)
    {
        auto value = quint64(length);
        while (value >= 0x80) {
            m_builder.push_back(char(0x80 | (value & 0x7F)));
            value >>= 7;
        }
        m_builder.push_back(char(value));
    }

    // The text as the table keeps it: line breaks restored, in UTF-8.
    QByteArrayView stored(QByteArrayView text, bool utf8)
    {
        QByteArrayView source = text;
        if (text.contains(kBackspace)) {
            m_unescaped.resize(text.size());
            char *out = m_unescaped.data();
            for (const char c : text)
                *out++ = c == kTab ? '\r' : c == kBackspace ? '\n' : c;
            source = m_unescaped;
        }
        if (utf8)
            return source;
        m_converted.resize(0);
        TextCodec::appendWindows1252AsUtf8(source, m_converted);
        return m_converted;
    }

    // The stored row with the cells this file mentions replaced.
    QByteArray merged(const QByteArray &target) const
    {
        QVarLengthArray<QByteArrayView, 32> cells;
        RowCodec::forEachCell(target, [&](int, QByteArrayView v) { cells.append(v); });
        QVarLengthArray<QByteArrayView, 32> incoming;
        const QByteArray built = QByteArray::fromRawData(m_builder.data(), qsizetype(m_builder.size()));
        RowCodec::forEachCell(built, [&](int, QByteArrayView v) { incoming.append(v); });
        for (const int c : m_mentioned) {
            while (cells.size() <= c)
                cells.append(QByteArrayView());
            cells[c] = incoming[c];
        }
        return RowCodec::encode(cells.constData(), int(cells.size()));
    }

    std::vector<QByteArray> &m_rows;
    RowArena &m_arena;
    std::string m_builder;
    QByteArray m_unescaped;
    QByteArray m_converted;
    QVarLengthArray<int, 32> m_mentioned;
    std::vector<Gathered> m_gathered;
    std::string m_gatheredText;
    bool m_unordered = false;
    bool m_merging = false;
    int m_row = -1;
    int m_lastCol = -1;
};

// Reads the lines of a table file into a table. Text arrives in pieces that end at
// a line end (the last piece may end anywhere); each piece is parsed as it comes.
//
// Each line is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise. A piece that
// is valid UTF-8 as a whole, as nearly every piece is, needs no test line by line.
//
// Lines that the reading rules ignore because they lie outside the counts are
// counted, so that a damaged file can be told from a sound one.
class Parser
{
public:
    // bytes: the size of the file, which bounds the rows made before lines name them.
    Parser(CatalogTable &table, std::vector<QByteArray> &rows, std::vector<int> &widths, RowArena &arena, qint64 bytes)
        : m_table(table), m_rows(rows), m_widths(widths), m_loader(rows, arena),
          m_rowsMadeAtFirst(int(std::clamp<qint64>(bytes + 2, 1024, TableFile::kMaxRows)))
    {
    }

    // Parses whole lines; returns false when the count line is taken for damaged.
    bool feed(QByteArrayView piece)
    {
        if (!m_countsRead)
            piece = TextCodec::withoutByteOrderMark(piece);
        m_pieceIsUtf8 = TextCodec::isUtf8(piece);
        const char *pos = piece.data();
        const char *const end = pos + piece.size();
        if (!m_countsRead) {
            m_countsRead = true;
            const char *const start = pos;
            const QByteArrayView line = nextLine(pos, end);
            m_runOnFirstLine = runsOn(QByteArrayView(start, pos));
            if (!line.isEmpty() && !readCounts(line))
                return false;
            m_colCount = m_table.ColCount();
            if (m_rowCount == 0)
                m_rowCount = m_table.RowCount();
        }
        while (pos < end) {
            // Most lines are "column,row,text" with plain text: read them in one pass.
            int col, row;
            const char *p = pos;
            if (fastNumber(p, end, col) && fastNumber(p, end, row)) {
                const char *text = p;
                const char *lineEnd = nullptr;
                bool plain = true;
                while (!lineEnd) {
                    p = findControl(p, end);
                    if (p == end) {
                        lineEnd = pos = end;
                    } else if (*p == '\n') {
                        lineEnd = p;
                        pos = p + 1;
                    } else if (*p == '\r' && p + 1 < end && p[1] == '\n') {
                        lineEnd = p;
                        pos = p + 2;
                    } else {
                        plain = false;
                        ++p;
                    }
                }
                QByteArrayView textView(text, lineEnd - text);
                if (!plain)
                    textView = withoutLoneCr(textView);
                if (col < m_colCount && row < m_rowCount) {
                    makeRow(row);
                    m_loader.cell(col, row, textView.data(), textView.size(), plain, isUtf8(textView));
                } else {
                    ++m_ignoredLines;
                }
                continue;
            }
            generalLine(nextLine(pos, end));
        }
        return true;
    }

    void finish() { m_loader.flush(); }

    QString damage() const { return m_damage; }

    // Why the file looks damaged although it could be read: lines the reading rules
    // ignored. Empty for a sound file.
    QString ignoredContent() const
    {
        if (m_runOnFirstLine)
            return QCoreApplication::translate(
                "TableFile", "its lines are not separated by line breaks, so nearly all of it was ignored");
        if (m_ignoredLines > 0)
            return QCoreApplication::translate(
                       "TableFile", "%1 of its lines lie outside the %2 columns and %3 rows its first line gives and "
                                    "were ignored")
                .arg(m_ignoredLines)
                .arg(m_colCount)
                .arg(m_rowCount);
        return QString();
    }

private:
    bool isUtf8(QByteArrayView text) const { return m_pieceIsUtf8 || TextCodec::isUtf8(text); }

    // Whether the first line, with its line end, runs on into the lines after it.
    static bool runsOn(QByteArrayView line)
    {
        if (line.size() > kLongestCountLine)
            return true;
        while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
            line.chop(1);
        return line.contains('\r');
    }

    // The next line without its end, moving pos past it; CRs not before a LF dropped.
    QByteArrayView nextLine(const char *&pos, const char *end)
    {
        const auto *lf = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
        const char *lineEnd = lf ? lf : end;
        QByteArrayView line(pos, lineEnd - pos);
        pos = lf ? lf + 1 : end;
        if (!line.isEmpty() && line.back() == '\r')
            line.chop(1);
        return withoutLoneCr(line);
    }

    QByteArrayView withoutLoneCr(QByteArrayView text)
    {
        if (!std::memchr(text.data(), '\r', size_t(text.size())))
            return text;
        m_withoutCr.resize(0);
        for (const char c : text) {
            if (c != '\r')
                m_withoutCr.append(c);
        }
        return m_withoutCr;
    }

    bool readCounts(QByteArrayView line)
    {
        QByteArrayView colField, rowField;
        splitAtComma(line, colField, rowField);
        const int cols = leadingInt(colField);
        const int rows = leadingInt(rowField);
        if (cols > TableFile::kMaxColumns || rows > TableFile::kMaxRows) {
            m_damage =
                QCoreApplication::translate("TableFile", " is damaged: its first line asks for %1 columns and %2 rows.")
                    .arg(cols)
                    .arg(rows);
            return false;
        }
        m_table.SetColCount(cols);
        // The rows the count line gives are the table's; but a count far beyond what a
        // file of this size could describe (a damaged count line) makes no more rows than
        // the lines name, so that a few bytes cannot take gigabytes.
        m_rowCount = std::max(rows, 1);
        m_table.SetRowCount(std::min(m_rowCount, m_rowsMadeAtFirst));
        return true;
    }

    // A row that a line names but the table has not made yet.
    void makeRow(int row)
    {
        if (size_t(row) >= m_rows.size())
            m_rows.resize(size_t(row) + 1);
    }

    // Any line but a plain cell line: column widths, odd numbers, missing commas.
    void generalLine(QByteArrayView line)
    {
        const qsizetype size = line.size();
        if (size == 0)
            return; // an empty line names no cell
        if (size >= 2 && line[0] == 'c' && line[1] == 'w') {
            const qsizetype comma = line.indexOf(',');
            const QByteArrayView indexField = comma >= 3 ? line.sliced(3, comma - 3) : QByteArrayView();
            const QByteArrayView widthField = line.sliced(comma + 1).first(qMin<qsizetype>(255, size - comma - 1));
            const int col = leadingInt(indexField);
            if (col >= 0 && col < m_colCount)
                m_widths[size_t(col)] = leadingInt(widthField);
            else
                ++m_ignoredLines;
            return;
        }
        QByteArrayView colField, rest, rowField, text;
        splitAtComma(line, colField, rest);
        splitAtComma(rest, rowField, text);
        const int col = leadingInt(colField);
        const int row = leadingInt(rowField);
        if (col >= 0 && col < m_colCount && row >= 0 && row < m_rowCount) {
            makeRow(row);
            m_loader.cell(col, row, text.data(), text.size(), !mayHoldControls(text.data(), text.size()), isUtf8(text));
        } else {
            ++m_ignoredLines;
        }
    }

    CatalogTable &m_table;
    std::vector<QByteArray> &m_rows;
    std::vector<int> &m_widths;
    Loader m_loader;
    QByteArray m_withoutCr;
    QString m_damage;
    qint64 m_ignoredLines = 0;
    bool m_runOnFirstLine = false;
    bool m_pieceIsUtf8 = true;
    bool m_countsRead = false;
    int m_colCount = 0;
    int m_rowCount = 0;
    int m_rowsMadeAtFirst;
};

constexpr qint64 kChunkSize = 1 << 20;

// Ends the reading. A file that held lines the reading rules ignored is told as a
// warning naming the file.
Result finishLoad(Parser &parser, const QString &path)
{
    parser.finish();
    Result result = Result::success();
    const QString ignored = parser.ignoredContent();
    if (!ignored.isEmpty())
        result.warnings.append(QCoreApplication::translate("TableFile", "The table file ") + path +
                               QCoreApplication::translate("TableFile", " is damaged: ") + ignored + u'.');
    return result;
}

} // namespace

Result TableFile::load(CatalogTable &table, const QString &path, const LoadProgress &progress)
{
    const QString cannotOpen = QCoreApplication::translate("TableFile", "Cannot open file ") + path;
    // A pipe or a device would never end or never answer: only regular files are read.
    const FileChecks::Kind kind = FileChecks::kindOf(path);
    if (kind != FileChecks::Kind::Regular && kind != FileChecks::Kind::Missing)
        return Result::failure(cannotOpen + QStringLiteral(": ") + FileChecks::notRegularReason(kind));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(cannotOpen);
    const qint64 total = file.size();

    // The file is read in pieces that end at a line end, each parsed while it is
    // still in the processor's cache.
    table.Changed();
    Parser parser(table, table.m_rows, table.m_widths, table.Arena(), total);
    QByteArray buffer;
    qint64 done = 0;
    bool atEnd = false;
    while (!atEnd) {
        const qsizetype kept = buffer.size();
        // Grown by doubling, so that a very long line is not copied once per piece.
        if (buffer.capacity() < kept + kChunkSize)
            buffer.reserve(std::max(2 * buffer.capacity(), kept + kChunkSize));
        buffer.resize(kept + kChunkSize);
        const qint64 got = file.read(buffer.data() + kept, kChunkSize);
        if (got < 0)
            return Result::failure(cannotOpen);
        buffer.resize(kept + got);
        atEnd = got == 0;
        // Ctrl+Z ends the file.
        const qsizetype stop = QByteArrayView(buffer).sliced(kept).indexOf(kCtrlZ);
        if (stop >= 0) {
            buffer.resize(kept + stop);
            atEnd = true;
        }
        qsizetype whole = buffer.size();
        if (!atEnd) {
            // Only the bytes just read can hold a new line end: the rest was searched before,
            // so a line of any length is searched once.
            const qsizetype lastLf = QByteArrayView(buffer).sliced(kept).lastIndexOf('\n');
            if (lastLf < 0)
                continue; // one line longer than a piece: read on
            whole = kept + lastLf + 1;
        }
        if (!parser.feed(QByteArrayView(buffer.constData(), whole)))
            return Result::failure(path + parser.damage());
        done += whole;
        buffer.remove(0, whole);
        if (progress && !progress(qMin(done, total), total))
            return Result::failure(QCoreApplication::translate("TableFile", "Loading ") + path +
                                   QCoreApplication::translate("TableFile", " was cancelled."));
    }
    Result result = finishLoad(parser, path);
    table.DropIndexes();
    table.HeaderChanged();
    return result;
}

Result TableFile::loadBytes(CatalogTable &table, QByteArrayView bytes, const QString &path,
                            const LoadProgress &progress)
{
    // Ctrl+Z ends the file.
    const qsizetype stop = bytes.indexOf(kCtrlZ);
    const QByteArrayView data = stop >= 0 ? bytes.first(stop) : bytes;
    table.Changed();
    Parser parser(table, table.m_rows, table.m_widths, table.Arena(), data.size());
    // Pieces of whole lines, so that progress can be told on the way.
    qsizetype done = 0;
    while (done < data.size()) {
        qsizetype end = qMin(done + kChunkSize, data.size());
        if (end < data.size()) {
            const qsizetype lf = data.sliced(end).indexOf('\n');
            end = lf < 0 ? data.size() : end + lf + 1;
        }
        if (!parser.feed(data.sliced(done, end - done)))
            return Result::failure(path + parser.damage());
        done = end;
        if (progress && !progress(done, data.size()))
            return Result::failure(QCoreApplication::translate("TableFile", "Loading ") + path +
                                   QCoreApplication::translate("TableFile", " was cancelled."));
    }
    // An empty file still reads its (missing) count line; never from a null pointer.
    if (done == 0 && !parser.feed(QByteArrayView("", 0)))
        return Result::failure(path + parser.damage());
    Result result = finishLoad(parser, path);
    table.DropIndexes();
    table.HeaderChanged();
    return result;
}

namespace {

char *appendNumber(char *out, int value)
{
    char digits[12];
    int n = 0;
    auto v = unsigned(value < 0 ? -qint64(value) : value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *out++ = '-';
    while (n)
        *out++ = digits[--n];
    return out;
}

// The bytes of the word below 32, the control characters; zero when there are none.
template <typename Word> Word controlsIn(Word word)
{
    return bytesBelow<5>(word);
}

// Copies a text that holds no byte below 32 and returns true; returns false, with
// out written in part, for any other. Nearly every cell is such a text, and most are
// short: they are copied in whole words, the last word overlapping the one before,
// so that no byte is tested on its own and no byte outside the text is read.
inline bool copyWithoutControls(char *out, const char *p, size_t n)
{
    if (n >= 8) {
        quint64 controls = 0;
        quint64 word;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&word, p + i, 8);
            controls |= controlsIn(word);
            std::memcpy(out + i, &word, 8);
        }
        std::memcpy(&word, p + n - 8, 8);
        controls |= controlsIn(word);
        std::memcpy(out + n - 8, &word, 8);
        return !controls;
    }
    if (n >= 4) {
        quint32 first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        std::memcpy(out, &first, 4);
        std::memcpy(out + n - 4, &last, 4);
        return !(controlsIn(first) | controlsIn(last));
    }
    if (n == 0)
        return true;
    // One to three bytes: the first, the middle and the last cover them all.
    const auto a = static_cast<unsigned char>(p[0]);
    const auto b = static_cast<unsigned char>(p[n / 2]);
    const auto c = static_cast<unsigned char>(p[n - 1]);
    out[0] = char(a);
    out[n / 2] = char(b);
    out[n - 1] = char(c);
    return (a | 0x1F) != 0x1F && (b | 0x1F) != 0x1F && (c | 0x1F) != 0x1F;
}

// Writes a cell text as the file holds it and returns the end. A text with a line
// break has CR written as TAB and LF as BS. BS and Ctrl+Z themselves are left out:
// read back, a BS would turn into a line break and a Ctrl+Z would end the file.
inline char *writeEscaped(char *out, QByteArrayView text)
{
    if (copyWithoutControls(out, text.data(), size_t(text.size())))
        return out + text.size();
    const char *p = text.data();
    const char *end = p + text.size();
    const bool lineBreak = text.contains('\r') || text.contains('\n');
    while (p < end) {
        // The runs between control characters are copied whole.
        const char *control = findByteBelow<5>(p, end);
        std::memcpy(out, p, size_t(control - p));
        out += control - p;
        if (control == end)
            break;
        p = control + 1;
        const char c = *control;
        if (c == kBackspace || c == kCtrlZ)
            continue;
        if (lineBreak && c == '\r')
            *out++ = kTab;
        else if (lineBreak && c == '\n')
            *out++ = kBackspace;
        else
            *out++ = c;
    }
    return out;
}

// A number with the comma after it, kept in a whole 16-byte word so that it is
// copied by one store (the bytes after it are written over by what follows).
struct NumberPart
{
    char bytes[16] = {};
    size_t size = 0;

    explicit NumberPart(int value)
    {
        char *end = appendNumber(bytes, value);
        *end++ = ',';
        size = size_t(end - bytes);
    }
    char *writeTo(char *out) const
    {
        std::memcpy(out, bytes, sizeof bytes);
        return out + size;
    }
    // Counts on by one, from a number that is not negative.
    void increment()
    {
        size_t digit = size - 1; // past the last digit, at the comma
        while (digit > 0 && bytes[digit - 1] == '9')
            bytes[--digit] = '0';
        if (digit > 0) {
            ++bytes[digit - 1];
            return;
        }
        std::memmove(bytes + 1, bytes, size);
        bytes[0] = '1';
        ++size;
    }
};

// Writes the file's lines to sink(bytes) in blocks of about a megabyte.
template <typename Sink>
bool writeTable(const CatalogTable &table, const std::vector<QByteArray> &rows, const std::vector<int> &widths,
                Sink &&sink)
{
    constexpr qsizetype kBlock = 1 << 20;
    constexpr qsizetype kLineOverhead = 32; // two numbers, two commas, CR LF
    constexpr qsizetype kWordSlack = 16;
    QByteArray block(kBlock + 4096, Qt::Uninitialized);
    char *out = block.data();
    bool ok = true;
    // Makes room for `size` more bytes, handing a full block to the sink first.
    auto reserve = [&](qsizetype size) {
        const qsizetype used = out - block.data();
        if (used + size <= block.size())
            return;
        ok = ok && sink(QByteArrayView(block.data(), used));
        if (size > block.size())
            block.resize(size);
        out = block.data();
    };

    reserve(kLineOverhead);
    out = appendNumber(out, table.ColCount());
    *out++ = ',';
    out = appendNumber(out, table.RowCount());
    *out++ = '\r';
    *out++ = '\n';
    for (int c = 0; c < table.ColCount(); ++c) {
        reserve(kLineOverhead);
        std::memcpy(out, "cw ", 3);
        out = appendNumber(out + 3, c);
        *out++ = ',';
        out = appendNumber(out, widths[size_t(c)]);
        *out++ = '\r';
        *out++ = '\n';
    }
    // Every cell line starts "column,row,": the column parts are made once, the row
    // part once per row.
    std::vector<NumberPart> columnParts;
    columnParts.reserve(size_t(table.ColCount()));
    for (int c = 0; c < table.ColCount(); ++c)
        columnParts.emplace_back(c);
    NumberPart rowPart(0);
    for (size_t r = 0; r < rows.size() && ok; ++r, rowPart.increment()) {
        // Room for the whole row at once: its texts and one line's numbers per cell,
        // and the whole word the last number part is stored with.
        reserve(rows[r].size() + qsizetype(columnParts.size()) * kLineOverhead + kWordSlack);
        RowCodec::forEachCell(rows[r], [&](int c, QByteArrayView text) {
            if (text.isEmpty())
                return;
            out = columnParts[size_t(c)].writeTo(out);
            out = rowPart.writeTo(out);
            out = writeEscaped(out, text);
            *out++ = '\r';
            *out++ = '\n';
        });
    }
    const qsizetype used = out - block.data();
    return ok && (used == 0 || sink(QByteArrayView(block.data(), used)));
}

} // namespace

QByteArray TableFile::serialize(const CatalogTable &table)
{
    QByteArray all;
    writeTable(table, table.m_rows, table.m_widths, [&](QByteArrayView block) {
        all.append(block);
        return true;
    });
    return all;
}

Result TableFile::save(const CatalogTable &table, const QString &path)
{
    SafeFileWriter writer(path);
    const Result written = write(table, writer);
    if (!written)
        return written;
    return writer.commit() ? Result::success() : commitFailure(writer);
}

Result TableFile::write(const CatalogTable &table, SafeFileWriter &writer)
{
    if (!writer.open())
        return Result::failure(QCoreApplication::translate("TableFile", "Cannot Create ") + writer.path());
    const bool written =
        writeTable(table, table.m_rows, table.m_widths, [&](QByteArrayView block) { return writer.write(block); });
    if (!written || !writer.finish())
        return commitFailure(writer);
    return Result::success();
}

Result TableFile::commitFailure(const SafeFileWriter &writer)
{
    return Result::failure(writer.path() + QStringLiteral(": ") + writer.errorString());
}
