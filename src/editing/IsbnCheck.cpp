/*
 * Tests ISBN check digits by weighted sums. Neither test strips dashes, so a caller passes the
 * text through StripCharacter first.
 */
#include "editing/IsbnCheck.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

} // namespace

QString StripCharacter(const QString &text, QChar character)
{
    QString result = text;
    result.remove(character);
    return result;
}

bool IsValidIsbn10(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar check = text.back();
    const QStringView body = QStringView(text).chopped(1);
    if (body.size() != 9 || !(isAsciiDigit(check) || check == u'X'))
        return false;

    // For 0306406152 the body gives 27 + 42 + 24 + 24 + 3 + 10 = 130, the check digit adds 2, and
    // 132 is 12 times 11.
    int sum = check == u'X' ? 10 : digitValue(check);
    int weight = 10;
    for (const QChar c : body) {
        if (!isAsciiDigit(c))
            continue;
        sum += weight * digitValue(c);
        --weight;
    }
    return sum % 11 == 0;
}

bool IsValidIsbn13(const QString &text)
{
    QString digits = text;
    const qsizetype x = digits.indexOf(u'X');
    if (x >= 0)
        digits[x] = u'0';
    if (digits.size() != 13)
        return false;

    // For 9780306406157 the weighted digits sum to 100, so the last digit brings the sum to a
    // multiple of ten.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (!isAsciiDigit(digits[i]))
            return false;
        sum += digitValue(digits[i]) * (i % 2 == 0 ? 1 : 3);
    }
    return sum % 10 == 0;
}
