#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringView>

// A text value of an index. Hashed with a short multiply-and-mix hash over eight
// bytes at a time: names and titles are short, and Qt's own byte-array hash costs
// more than the rest of a lookup.
struct IndexText
{
    QByteArray bytes;
    bool operator==(const IndexText &other) const { return bytes == other.bytes; }
};
size_t qHash(const IndexText &text, size_t seed = 0) noexcept;

// Maps each value of one column to the last record row that holds it and to the
// number of rows that hold it. Values that are plain decimal numbers (as record
// keys are) are kept as numbers, which takes a fraction of the memory of texts.
class ValueIndex
{
public:
    struct Entry
    {
        int lastRow = -1;
        int count = 0;
    };

    const Entry *find(QByteArrayView value) const;
    // Finds a text given in UTF-16; plain numbers are found without converting.
    const Entry *find(QStringView value) const;
    void add(QByteArrayView value, int row);
    // Takes one row away from the value. Returns the entry when the removed row was
    // its last row and other rows still hold the value: the caller then finds the
    // new last row and sets it.
    Entry *remove(QByteArrayView value, int row);
    void addRows(QByteArrayView value, int firstRow, int count);
    void reserve(qsizetype size);

private:
    template <typename Text> static bool asNumber(const Text &value, quint64 &number);

    QHash<quint64, Entry> m_numbers;
    QHash<IndexText, Entry> m_texts;
};
