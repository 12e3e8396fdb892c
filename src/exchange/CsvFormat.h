#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QIODevice;

// The CSV dialect that the import reads and the export writes.
//
// Reading: each physical line is one row (ending at LF, a CR before it dropped). The
// delimiter is chosen from the first two lines among ten candidates; a field that begins
// with a double quote runs to its closing quote; two double quotes in a row stand for one;
// a vertical tab (code 11) inside a field is a line break (CR LF); a quoted field does not
// span lines. Each line is UTF-8, or Windows-1252 when it is not valid UTF-8 (decided line
// by line, as the table files are read); a UTF-8 byte-order mark is skipped.
//
// Writing: values separated by commas, rows ending in CR LF, UTF-8 without a byte-order
// mark; see CsvLine.

// The ten candidates, in the order the choice prefers them.
inline constexpr QStringView kCsvDelimiterCandidates = u",;#\t|@*-+&";

// The delimiter of a file whose first two lines are these (an empty second line for a
// file of one line): the candidate found equally often in both lines and more often than
// any earlier such candidate, counting single occurrences only (a run of two or more of
// the same character counts as none); failing that the same with every occurrence
// counted; failing that the candidate found most often in either line, the earliest on a
// tie.
QChar ChooseCsvDelimiter(QStringView firstLine, QStringView secondLine);
char ChooseCsvDelimiterUtf8(QByteArrayView firstLine, QByteArrayView secondLine);

// The fields of one line, unquoted, kept one after another in one buffer that is reused
// line after line: reading a row allocates nothing once the buffer is large enough.
class CsvFields
{
public:
    int size() const { return int(m_ends.size()); }
    // Valid until the fields are next filled.
    QByteArrayView at(int i) const
    {
        const qsizetype begin = i == 0 ? 0 : m_ends[i - 1];
        return QByteArrayView(m_text.constData() + begin, m_ends[i] - begin);
    }
    QList<QByteArray> toList() const;

private:
    friend void SplitCsvLineUtf8(QByteArrayView line, char delimiter, CsvFields &fields);
    QByteArray m_text;
    QList<qsizetype> m_ends;
};

// The fields of one line (without its line end).
QStringList SplitCsvLine(QStringView line, QChar delimiter);
// The same on UTF-8 bytes; the delimiter is one of the candidates (ASCII).
void SplitCsvLineUtf8(QByteArrayView line, char delimiter, CsvFields &fields);

// One row as the export writes it, with its CR LF. A value is enclosed in double quotes
// when it holds a comma, a line break or a double quote, and its double quotes are
// doubled; inside an enclosed value each line break (CR LF, LF CR, a lone LF or a lone CR)
// is written as a vertical tab, so that a row is always one line that the reader takes
// back whole. An empty value is written as nothing.
QByteArray CsvLine(const QStringList &values);
// Appends the row of UTF-8 values, with its CR LF, to out.
void AppendCsvLineUtf8(QByteArray &out, const QByteArrayView *values, int count);

// Formula quotes. A spreadsheet opens a cell that begins with "=", "+", "-", "@", a tab or
// a carriage return as a formula, so the export writes such a cell with a "'" in front (a
// spreadsheet shows the text without it), unless the cell is a plain number. A cell that
// already begins with "'" before one of those characters gets one more "'", so that the
// import, which takes exactly one "'" off such a cell, gives back every value as stored:
// "=SUM(A1)" goes out as "'=SUM(A1)", "'=x" as "''=x", "'Tis" and "-5.00" as they are.

// A plain number: an optional "+" or "-", then digits with at most one "." or "," among
// them and at least one digit ("-5.00", "-3", "+1", "-.5", "7,50"). Not "-1-2", "-", "--",
// "-1.000,50" or "+44 20".
bool IsPlainCsvNumber(QByteArrayView cell);
// Whether the export puts a "'" in front of the cell.
bool CsvCellNeedsFormulaQuote(QByteArrayView cell);
// The cell as the export wrote it before its "'": one leading "'" removed when what follows
// it, past any further "'", begins with one of the formula characters; any other cell as
// it is. The inverse of the quote the export adds.
QByteArrayView WithoutCsvFormulaQuote(QByteArrayView cell);

// Reads a CSV file row by row, holding one line at a time: a large file is never in
// memory whole.
class CsvReader
{
public:
    // The device must be open for reading and must be able to seek back to its start
    // (a file): the delimiter is found before the first row.
    explicit CsvReader(QIODevice &device);

    QChar delimiter() const { return QChar::fromLatin1(m_delimiter); }
    // The next row; false at the end of the file.
    bool readRow(QStringList &fields);
    // The next row as UTF-8 fields; false at the end of the file.
    bool readRowUtf8(CsvFields &fields);
    // How far reading has come, for a progress bar.
    qint64 bytesRead() const { return m_bytesRead; }
    qint64 totalBytes() const { return m_totalBytes; }

private:
    // The next line's bytes without its line end, valid until the next call; false at the
    // end of the file.
    bool readLine(QByteArrayView &line);
    // The next line in UTF-8, converted from Windows-1252 where the line is not UTF-8.
    bool readLineUtf8(QByteArrayView &line);
    void rewind();

    QIODevice &m_device;
    QByteArray m_buffer;
    QByteArray m_converted;
    qsizetype m_pos = 0;
    qint64 m_start = 0; // after the byte-order mark
    bool m_atEnd = false;
    char m_delimiter = ',';
    qint64 m_bytesRead = 0;
    qint64 m_totalBytes = 0;
};
