/*
 * Keeps each key in one of two stores, a bit array for the keys RecordKeyNumber accepts and a set
 * of texts for the rest, with m_size counting both together.
 */
#include "store/RecordKeySet.h"

#include "store/RecordKeys.h"

#include <new>

bool RecordKeySet::insert(QByteArrayView key)
{
    if (quint32 number = 0; RecordKeyNumber(key, number))
        return insertNumber(number);
    const qsizetype before = m_texts.size();
    m_texts.insert(key.toByteArray());
    // An unchanged size shows that the text was held already.
    if (m_texts.size() == before)
        return false;
    ++m_size;
    return true;
}

bool RecordKeySet::insertNumber(quint32 number)
{
    if (!m_numbers) {
        m_numbers.reset(static_cast<quint64 *>(std::calloc((kRecordKeyNumbers + 63) / 64, sizeof(quint64))));
        if (!m_numbers)
            throw std::bad_alloc();
    }
    // Number 130 is bit 2 of word 2; the number must be below kRecordKeyNumbers, as no range is
    // checked here.
    quint64 &word = m_numbers[number / 64];
    const quint64 bit = quint64(1) << (number % 64);
    if (word & bit)
        return false;
    word |= bit;
    ++m_size;
    return true;
}

bool RecordKeySet::contains(QByteArrayView key) const
{
    if (quint32 number = 0; RecordKeyNumber(key, number))
        return containsNumber(number);
    // Looked up in place, without a copy.
    return m_texts.contains(QByteArray::fromRawData(key.data(), key.size()));
}
