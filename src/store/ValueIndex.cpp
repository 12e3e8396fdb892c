#include "store/ValueIndex.h"

#include <cstring>

namespace {

char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

} // namespace

size_t qHash(const IndexText &text, size_t seed) noexcept
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    const char *p = text.bytes.constData();
    qsizetype left = text.bytes.size();
    quint64 hash = quint64(seed) ^ (quint64(left) * kMultiplier);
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
    return size_t(hash ^ (hash >> 32));
}

// A decimal number without sign or leading zeros, as keys are written. Only such
// texts are kept as numbers, so that "07" and "7" stay different values.
template <typename Text> bool ValueIndex::asNumber(const Text &value, quint64 &number)
{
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
    const auto it = m_texts.constFind(IndexText{QByteArray::fromRawData(value.data(), value.size())});
    return it == m_texts.constEnd() ? nullptr : &it.value();
}

void ValueIndex::add(QByteArrayView value, int row)
{
    addRows(value, row, 1);
}

void ValueIndex::addRows(QByteArrayView value, int firstRow, int count)
{
    quint64 number;
    Entry *entry;
    if (asNumber(value, number)) {
        entry = &m_numbers[number];
    } else {
        // A value the index has is found without copying it; only a new one is kept.
        const auto found = m_texts.find(IndexText{QByteArray::fromRawData(value.data(), value.size())});
        entry = found != m_texts.end() ? &found.value() : &m_texts[IndexText{value.toByteArray()}];
    }
    entry->count += count;
    entry->lastRow = qMax(entry->lastRow, firstRow + count - 1);
}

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
    const auto it = m_texts.find(IndexText{QByteArray::fromRawData(value.data(), value.size())});
    if (it == m_texts.end())
        return nullptr;
    if (--it->count == 0) {
        m_texts.erase(it);
        return nullptr;
    }
    return it->lastRow == row ? &it.value() : nullptr;
}

void ValueIndex::reserve(qsizetype size)
{
    m_numbers.reserve(size);
}
