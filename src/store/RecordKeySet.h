#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

#include <cstdlib>
#include <memory>

// A set of record keys. Keys written as drawn keys are (see RecordKeyNumber) are held as
// one bit per possible number, so that a set of a million keys is filled and asked
// without a copy or an allocation per key; any other key is held as its text.
class RecordKeySet
{
public:
    // Adds the key; false when the set held it already.
    bool insert(QByteArrayView key);
    // The same for a key whose number RecordKeyNumber gave.
    bool insertNumber(quint32 number);
    bool contains(QByteArrayView key) const;
    bool containsNumber(quint32 number) const { return m_numbers && (m_numbers[number / 64] >> (number % 64)) & 1; }
    bool isEmpty() const { return m_size == 0; }

private:
    struct FreeBits
    {
        void operator()(quint64 *bits) const { std::free(bits); }
    };
    // None until the first number comes; then zeroed memory straight from the system,
    // so that a set of a few keys costs only the pages its bits lie on.
    std::unique_ptr<quint64[], FreeBits> m_numbers;
    QSet<QByteArray> m_texts;
    qsizetype m_size = 0;
};
