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

    // Texts are kept in one open-addressing table of small slots, each with the text's
    // hash and its place among the texts, which lie back to back in one buffer: a lookup
    // reads one slot and, only when the hashes agree, the text.
    struct Slot
    {
        quint64 hash = 0;
        Entry entry;             // entry.count == 0: free, or (offset set) a removed text
        quint32 offset = kNever; // where the text starts in m_textBytes
        quint32 size = 0;
    };
    static constexpr quint32 kNever = 0xFFFFFFFFu;
    static quint64 hashText(QByteArrayView text);
    Slot *findSlot(QByteArrayView text, quint64 hash) const;
    Entry &insertText(QByteArrayView text, quint64 hash);
    void rehash(size_t capacity);

    QHash<quint64, Entry> m_numbers;
    mutable std::vector<Slot> m_slots; // a power of two in size, at most half taken
    std::vector<char> m_textBytes;
    size_t m_taken = 0; // slots holding a text or once holding one
    size_t m_live = 0;  // slots holding a text
};
