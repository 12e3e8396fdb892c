#pragma once

#include <QByteArrayView>

// A whole number as the CSV columns hold it: an optional sign and one to eighteen decimal
// digits, nothing else. The value is given when it is one.
inline bool ReadWholeNumber(QByteArrayView text, qint64 *value = nullptr)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    const qsizetype digits = text.size() - i;
    if (digits < 1 || digits > 18)
        return false;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    if (value)
        *value = negative ? -number : number;
    return true;
}
