/*
 * Tests each character against the digits and the stored text, then picks the state from the
 * length.
 */
#include "editing/ui/WholeNumberValidator.h"

#include <algorithm>

void WholeNumberValidator::setStoredText(const QString &text)
{
    m_storedText = text;
}

QValidator::State WholeNumberValidator::validate(QString &input, int &) const
{
    bool digitsOnly = true;
    for (const QChar c : input) {
        if (c >= u'0' && c <= u'9')
            continue;
        if (!m_storedText.contains(c))
            return Invalid;
        digitsOnly = false;
    }
    if (digitsOnly)
        return input.size() <= kMaxDigits ? Acceptable : Invalid;
    // A stored text longer than nine characters raises the limit to its own length, so it stays
    // editable.
    return input.size() <= std::max<qsizetype>(kMaxDigits, m_storedText.size()) ? Intermediate : Invalid;
}
