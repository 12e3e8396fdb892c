#include "TableFile.h"

#include "RowCodec.h"
#include "SafeFileWriter.h"
#include "TextCodec.h"

#include <QFile>
#include <QVarLengthArray>

#include <cstring>
#include <algorithm>
#include <limits>

namespace {

constexpr char kCtrlZ = 26;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr int kProgressLines = 1 << 16;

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
bool fastNumber(const char *&p, const char *end, int &value)
{
    const char *start = p;
    int n = 0;
    while (p < end && isDigit(*p) && p - start < 9)
        n = n * 10 + (*p++ - '0');
    if (p == start || p == end || *p != ',')
        return false;
    ++p;
    value = n;
    return true;
}

class Loader
{
public:
    Loader(CatalogTable &table, std::vector<QByteArray> &rows, bool utf8)
        : m_table(table), m_rows(rows), m_utf8(utf8)
    {
    }

    void cell(int col, int row, QByteArrayView text)
    {
        if (row != m_row || col <= m_lastCol) {
            flush();
            m_row = row;
        }
        for (int c = m_lastCol + 1; c < col; ++c)
            m_builder.append('\0');
        RowCodec::appendCell(m_builder, stored(text));
        m_mentioned.append(col);
        m_lastCol = col;
    }

    void flush()
    {
        if (m_row >= 0) {
            QByteArray &target = m_rows[size_t(m_row)];
            if (target.isEmpty())
                target = QByteArray(m_builder.constData(), m_builder.size());
            else
                target = merged(target);
        }
        m_builder.resize(0);
        m_mentioned.clear();
        m_row = -1;
        m_lastCol = -1;
    }

private:
    // The text as the table keeps it: line breaks restored, in UTF-8.
    QByteArrayView stored(QByteArrayView text)
    {
        const bool escaped = text.contains(kBackspace);
        if (!escaped && m_utf8)
            return text;
        QByteArrayView source = text;
        if (escaped) {
            m_unescaped.resize(text.size());
            char *out = m_unescaped.data();
            for (const char c : text)
                *out++ = c == kTab ? '\r' : c == kBackspace ? '\n' : c;
            source = m_unescaped;
        }
        if (m_utf8)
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
        RowCodec::forEachCell(m_builder, [&](int, QByteArrayView v) { incoming.append(v); });
        for (const int c : m_mentioned) {
            while (cells.size() <= c)
                cells.append(QByteArrayView());
            cells[c] = incoming[c];
        }
        return RowCodec::encode(cells.constData(), int(cells.size()));
    }

    CatalogTable &m_table;
    std::vector<QByteArray> &m_rows;
    const bool m_utf8;
    QByteArray m_builder;
    QByteArray m_unescaped;
    QByteArray m_converted;
    QVarLengthArray<int, 32> m_mentioned;
    int m_row = -1;
    int m_lastCol = -1;
};

} // namespace

Result TableFile::load(CatalogTable &table, const QString &path, const LoadProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Cannot open file ") + path);
    const qint64 size = file.size();
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (mapped) {
        const Result result = loadBytes(table, QByteArrayView(mapped, size), path, progress);
        file.unmap(mapped);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result::failure(QStringLiteral("Cannot open file ") + path);
    return loadBytes(table, bytes, path, progress);
}

Result TableFile::loadBytes(CatalogTable &table, QByteArrayView bytes, const QString &path,
                            const LoadProgress &progress)
{
    // Ctrl+Z ends the file.
    const qsizetype stop = bytes.indexOf(kCtrlZ);
    const QByteArrayView data = stop >= 0 ? bytes.first(stop) : bytes;
    const bool utf8 = TextCodec::isUtf8(data);

    const char *const begin = data.data();
    const char *const end = begin + data.size();
    const char *pos = begin;
    QByteArray withoutCr;

    // The next line without its end; a CR not followed by LF is dropped.
    auto nextLine = [&](QByteArrayView &line) {
        if (pos >= end)
            return false;
        const auto *lf = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
        const char *lineEnd = lf ? lf : end;
        line = QByteArrayView(pos, lineEnd - pos);
        pos = lf ? lf + 1 : end;
        if (!line.isEmpty() && line.back() == '\r')
            line.chop(1);
        if (line.contains('\r')) {
            withoutCr.resize(0);
            for (const char c : line) {
                if (c != '\r')
                    withoutCr.append(c);
            }
            line = withoutCr;
        }
        return true;
    };

    QByteArrayView line;
    if (!nextLine(line))
        return Result::success();
    if (!line.isEmpty()) {
        QByteArrayView colField, rowField;
        splitAtComma(line, colField, rowField);
        const int cols = leadingInt(colField);
        const int rows = leadingInt(rowField);
        if (cols > kMaxColumns || rows > kMaxRows) {
            return Result::failure(path + QStringLiteral(" is damaged: its first line asks for %1 columns and %2 rows.")
                                              .arg(cols)
                                              .arg(rows));
        }
        table.SetColCount(cols);
        table.SetRowCount(rows);
    }
    table.DropIndexes();
    table.HeaderChanged();

    const int colCount = table.ColCount();
    const int rowCount = table.RowCount();
    Loader loader(table, table.m_rows, utf8);
    int linesSinceProgress = 0;
    while (nextLine(line)) {
        if (progress && ++linesSinceProgress == kProgressLines) {
            linesSinceProgress = 0;
            progress(pos - begin, end - begin);
        }
        if (line.isEmpty())
            continue; // an empty line names no cell
        if (line.startsWith("cw")) {
            const qsizetype comma = line.indexOf(',');
            const QByteArrayView indexField = comma >= 3 ? line.sliced(3, comma - 3) : QByteArrayView();
            const QByteArrayView widthField = line.sliced(comma + 1).first(qMin<qsizetype>(255, line.size() - comma - 1));
            const int col = leadingInt(indexField);
            if (col >= 0 && col < colCount)
                table.m_widths[size_t(col)] = leadingInt(widthField);
            continue;
        }
        int col, row;
        QByteArrayView text;
        const char *p = line.data();
        const char *lineEnd = p + line.size();
        if (fastNumber(p, lineEnd, col) && fastNumber(p, lineEnd, row)) {
            text = QByteArrayView(p, lineEnd - p);
        } else {
            QByteArrayView colField, rest, rowField;
            splitAtComma(line, colField, rest);
            splitAtComma(rest, rowField, text);
            col = leadingInt(colField);
            row = leadingInt(rowField);
        }
        if (col >= 0 && col < colCount && row >= 0 && row < rowCount)
            loader.cell(col, row, text);
    }
    loader.flush();
    if (progress)
        progress(end - begin, end - begin);
    return Result::success();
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

// Appends a cell text as the file holds it. A text with a line break has CR written
// as TAB and LF as BS. BS and Ctrl+Z themselves are left out: read back, a BS would
// turn into a line break and a Ctrl+Z would end the file.
void appendEscaped(QByteArray &out, QByteArrayView text)
{
    bool lineBreak = false, control = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n')
            lineBreak = true;
        else if (c == kBackspace || c == kCtrlZ)
            control = true;
    }
    if (!lineBreak && !control) {
        out.append(text.data(), text.size());
        return;
    }
    for (const char c : text) {
        if (c == kBackspace || c == kCtrlZ)
            continue;
        if (lineBreak && c == '\r')
            out.append(kTab);
        else if (lineBreak && c == '\n')
            out.append(kBackspace);
        else
            out.append(c);
    }
}

// Writes the file's lines to sink(bytes) in blocks.
template <typename Sink> bool writeTable(const CatalogTable &table, const std::vector<QByteArray> &rows,
                                         const std::vector<int> &widths, Sink &&sink)
{
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray out;
    out.reserve(kBlock + 4096);
    char number[64];

    char *n = appendNumber(number, table.ColCount());
    *n++ = ',';
    n = appendNumber(n, table.RowCount());
    out.append(number, n - number).append("\r\n");
    for (int c = 0; c < table.ColCount(); ++c) {
        n = appendNumber(number + 3, c);
        std::memcpy(number, "cw ", 3);
        *n++ = ',';
        n = appendNumber(n, widths[size_t(c)]);
        out.append(number, n - number).append("\r\n");
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        bool ok = true;
        RowCodec::forEachCell(rows[r], [&](int c, QByteArrayView text) {
            if (text.isEmpty() || !ok)
                return;
            n = appendNumber(number, c);
            *n++ = ',';
            n = appendNumber(n, int(r));
            *n++ = ',';
            out.append(number, n - number);
            appendEscaped(out, text);
            out.append("\r\n", 2);
            if (out.size() >= kBlock) {
                ok = sink(QByteArrayView(out));
                out.resize(0);
            }
        });
        if (!ok)
            return false;
    }
    return out.isEmpty() || sink(QByteArrayView(out));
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
    if (!writer.open())
        return Result::failure(QStringLiteral("Cannot Create ") + path);
    const bool written = writeTable(table, table.m_rows, table.m_widths,
                                    [&](QByteArrayView block) { return writer.write(block); });
    if (!written || !writer.commit())
        return Result::failure(path + QStringLiteral(": ") + writer.errorString());
    return Result::success();
}
