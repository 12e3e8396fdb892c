#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringView>

#include <vector>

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

    // Texts are kept in one open-addressing table of eight-byte slots, each with the upper
    // half of the text's hash and the number of its record. The records lie in the order
    // the texts came, with the texts back to back in one buffer. A lookup reads one slot
    // and, only when the hash halves agree, the record and its text: the slots of a
    // hundred thousand names fit in two megabytes.
    struct Slot
    {
        quint32 tag = 0;
        quint32 record = kFree; // index into m_records
    };
    struct Record
    {
        quint32 offset = 0; // where the text starts in m_textBytes
        quint32 size = 0;
        Entry entry; // entry.count == 0: a removed text, whose slot stays taken
    };
    static constexpr quint32 kFree = 0xFFFFFFFFu;
    static quint64 hashText(QByteArrayView text);
    Record *findRecord(QByteArrayView text, quint64 hash) const;
    Entry &insertText(QByteArrayView text, quint64 hash);
    void placeSlot(quint64 hash, quint32 record);
    void rehash(size_t capacity);

    QHash<quint64, Entry> m_numbers;
    std::vector<Slot> m_slots; // a power of two in size, at most half taken
    mutable std::vector<Record> m_records;
    std::vector<char> m_textBytes;
    size_t m_live = 0; // records whose text some row still holds
};
