#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

class QIODevice;

// The CSV dialect that the import reads and the export writes.
//
// Reading: the delimiter is chosen from the first two lines among ten candidates; a field
// that begins with a double quote runs to its closing quote; two double quotes in a row
// stand for one; a vertical tab (code 11) inside a field is a line break (CR LF); a quoted
// field does not span lines. Files are UTF-8, or Windows-1252 when they are not valid
// UTF-8; a UTF-8 byte-order mark is skipped.
//
// Writing: values separated by commas, rows ending in CR LF, UTF-8 without a byte-order
// mark; see CsvLine.

// The ten candidates, in the order the choice prefers them.
inline constexpr QStringView kCsvDelimiterCandidates = u",;#\t|@*-+&";

// The delimiter of a file whose first two lines are these (an empty second line for a
// file of one line).
QChar ChooseCsvDelimiter(QStringView firstLine, QStringView secondLine);

// The fields of one line.
QStringList SplitCsvLine(QStringView line, QChar delimiter);

// One row as the export writes it, with its CR LF. A value is enclosed in double quotes
// when it holds a comma, a line break or a double quote, and its double quotes are
// doubled; inside an enclosed value a line break is written as a vertical tab, except
// that a value with a double quote and a line break but no comma keeps the LF of each
// line break (its CR is dropped). An empty value is written as nothing.
QByteArray CsvLine(const QStringList &values);

// Reads a CSV file row by row, holding one line at a time: a large file is never in
// memory whole.
class CsvReader
{
public:
    // The device must be open for reading and must be able to seek back to its start
    // (a file): the text encoding and the delimiter are found before the first row.
    explicit CsvReader(QIODevice &device);

    QChar delimiter() const { return m_delimiter; }
    // The next row; false at the end of the file.
    bool readRow(QStringList &fields);
    // How far reading has come, for a progress bar.
    qint64 bytesRead() const { return m_bytesRead; }
    qint64 totalBytes() const { return m_totalBytes; }

private:
    bool readLine(QString &line);

    QIODevice &m_device;
    QStringDecoder m_decoder;
    QChar m_delimiter = u',';
    qint64 m_bytesRead = 0;
    qint64 m_totalBytes = 0;
};
