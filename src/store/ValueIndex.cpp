/*
 * Counts how often each value occurs and tracks the highest row holding it. Values written as
 * plain decimal numbers go to the hash map m_numbers; other texts go to an open-addressing table,
 * where m_slots points into m_records and each record points into the shared bytes of m_textBytes.
 * Lookup, adding and removal make the same asNumber choice first, so a value is sought where it
 * was stored. Adding may move entries, so a pointer from find or remove is good only until the
 * next add.
 */
#include "store/ValueIndex.h"

#include <algorithm>
#include <cstring>

namespace {

// Goes through unsigned char so that a UTF-8 byte above 127 is not sign-extended where char is
// signed.
char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

} // namespace

// A short multiply-and-mix hash over eight bytes at a time: names and titles are short,
// and Qt's own byte-array hash costs more than the rest of a lookup.
quint64 ValueIndex::hashText(QByteArrayView text)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    const char *p = text.data();
    qsizetype left = text.size();
    // Seeding with the length separates texts that differ only in trailing zero bytes, which the
    // zero-padded tail below would otherwise make equal.
    quint64 hash = quint64(left) * kMultiplier;
    auto mix = [&](quint64 word) {
        hash ^= word;
        hash *= kMultiplier;
        hash ^= hash >> 29;
    };
    for (; left >= 8; left -= 8, p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (left > 0) {
        quint64 word = 0;
        std::memcpy(&word, p, size_t(left));
        mix(word);
    }
    // Folds the high half into the low bits, which choose the slot; the high half itself is
    // unchanged and serves as the tag.
    return hash ^ (hash >> 32);
}

// Probes linearly from the hash's slot until the text or a free slot turns up. The loop ends
// because insertText keeps at least half the slots free.
ValueIndex::Record *ValueIndex::findRecord(QByteArrayView text, quint64 hash) const
{
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    const auto tag = quint32(hash >> 32);
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (slot.record == kFree)
            return nullptr;
        if (slot.tag != tag)
            continue;
        Record &record = m_records[slot.record];
        // A removed text keeps its record with count 0 and is passed over here, so adding it again
        // makes a new record.
        if (record.entry.count > 0 && record.size == quint32(text.size()) &&
            (text.isEmpty() || std::memcmp(m_textBytes.data() + record.offset, text.data(), size_t(text.size())) == 0))
            return &record;
    }
}

void ValueIndex::placeSlot(quint64 hash, quint32 record)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = size_t(hash) & mask;
    while (m_slots[i].record != kFree)
        i = (i + 1) & mask;
    m_slots[i] = Slot{quint32(hash >> 32), record};
}

// The text must not be present already, and hash must be its hashText.
ValueIndex::Entry &ValueIndex::insertText(QByteArrayView text, quint64 hash)
{
    // Removed records count here too, since they still occupy slots. With 16 slots the ninth
    // record gives 18 > 16 and rebuilds; with 8 live texts that asks for 32 slots. This must come
    // before the offset and record number are taken, as rehash changes both.
    if ((m_records.size() + 1) * 2 > m_slots.size())
        rehash(m_live * 2 + 16);
    Record record;
    record.offset = quint32(m_textBytes.size());
    record.size = quint32(text.size());
    m_textBytes.insert(m_textBytes.end(), text.data(), text.data() + text.size());
    placeSlot(hash, quint32(m_records.size()));
    m_records.push_back(record);
    ++m_live;
    return m_records.back().entry;
}

// Moves the texts into a table of at least this many slots, leaving out removed ones.
void ValueIndex::rehash(size_t capacity)
{
    // The size stays a power of two, because probing uses size - 1 as a bit mask.
    size_t size = 16;
    while (size < capacity)
        size *= 2;
    std::vector<Record> oldRecords;
    oldRecords.swap(m_records);
    std::vector<char> oldBytes;
    oldBytes.swap(m_textBytes);
    m_slots.assign(size, Slot());
    m_records.reserve(std::max(m_live, size / 2));
    m_textBytes.reserve(oldBytes.size());
    // Reset only after the reserve above has used it; insertText counts the live texts again.
    m_live = 0;
    for (const Record &record : oldRecords) {
        if (record.entry.count > 0) {
            const QByteArrayView text(oldBytes.data() + record.offset, record.size);
            insertText(text, hashText(text)) = record.entry;
        }
    }
}

// A decimal number without sign or leading zeros, as keys are written. Only such
// texts are kept as numbers, so that "07" and "7" stay different values.
template <typename Text> bool ValueIndex::asNumber(const Text &value, quint64 &number)
{
    // Eighteen digits always fit in quint64, so the sum below cannot overflow; longer digit
    // strings are kept as text.
    const qsizetype size = value.size();
    if (size == 0 || size > 18 || (unit(value[0]) == u'0' && size > 1))
        return false;
    quint64 n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit(value[i]);
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + quint64(c - u'0');
    }
    number = n;
    return true;
}

// A number is looked up straight from the UTF-16 text, without the cost of converting it to UTF-8.
const ValueIndex::Entry *ValueIndex::find(QStringView value) const
{
    quint64 number;
    if (asNumber(value, number)) {
        const auto it = m_numbers.constFind(number);
        return it == m_numbers.constEnd() ? nullptr : &it.value();
    }
    return find(QByteArrayView(value.toUtf8()));
}

const ValueIndex::Entry *ValueIndex::find(QByteArrayView value) const
{
    quint64 number;
    if (asNumber(value, number)) {
        const auto it = m_numbers.constFind(number);
        return it == m_numbers.constEnd() ? nullptr : &it.value();
    }
    const Record *record = findRecord(value, hashText(value));
    return record ? &record->entry : nullptr;
}

void ValueIndex::add(QByteArrayView value, int row)
{
    addRows(value, row, 1);
}

// Covers a run of adjacent rows with the same value: firstRow 5 and count 3 add 3 to the count and
// raise lastRow to at least 7.
void ValueIndex::addRows(QByteArrayView value, int firstRow, int count)
{
    quint64 number;
    Entry *entry;
    if (asNumber(value, number)) {
        entry = &m_numbers[number];
    } else {
        const quint64 hash = hashText(value);
        Record *record = findRecord(value, hash);
        entry = record ? &record->entry : &insertText(value, hash);
    }
    entry->count += count;
    entry->lastRow = qMax(entry->lastRow, firstRow + count - 1);
}

// Returns the entry only when the value still occurs and the removed row was its lastRow. That
// lastRow is then stale, and the caller has to set it to the highest remaining row; null means
// nothing is left to correct.
ValueIndex::Entry *ValueIndex::remove(QByteArrayView value, int row)
{
    quint64 number;
    if (asNumber(value, number)) {
        const auto it = m_numbers.find(number);
        if (it == m_numbers.end())
            return nullptr;
        if (--it->count == 0) {
            m_numbers.erase(it);
            return nullptr;
        }
        return it->lastRow == row ? &it.value() : nullptr;
    }
    Record *record = findRecord(value, hashText(value));
    if (!record)
        return nullptr;
    if (--record->entry.count == 0) {
        // The slot stays taken, so that texts placed after it are still found.
        --m_live;
        return nullptr;
    }
    return record->entry.lastRow == row ? &record->entry : nullptr;
}

// Makes room for numeric values only; the text table grows by itself in insertText.
void ValueIndex::reserve(qsizetype size)
{
    m_numbers.reserve(size);
}
