/*
 * Tries the regional format, then ISO, then the numeric spellings, and returns the first reading
 * that fits.
 */
#include "editing/StoredDates.h"

#include <QRegularExpression>

QDate ReadStoredDate(const QString &text, const RegionalFormats &formats)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    const QDate regional = formats.parseDate(trimmed);
    if (regional.isValid())
        return regional;

    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // The shape decides here: 2021-13-05 comes back invalid and is not tried as anything else.
    if (const QRegularExpressionMatch match = iso.match(trimmed); match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());

    // The back-reference demands the same separator twice, so 1/2-2021 does not match.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})$"));
    if (const QRegularExpressionMatch match = numeric.match(trimmed); match.hasMatch()) {
        const int first = match.captured(1).toInt();
        const int second = match.captured(3).toInt();
        const int year = match.captured(4).toInt();
        const QDate dayFirst(year, second, first);
        const QDate monthFirst(year, first, second);
        // 05/06/2021 reads as 5 June and as 6 May and is refused; 06/06/2021 agrees both ways;
        // 23/08/2021 has one valid reading.
        if (dayFirst.isValid() && monthFirst.isValid())
            return dayFirst == monthFirst ? dayFirst : QDate();
        return dayFirst.isValid() ? dayFirst : monthFirst;
    }
    return QDate();
}
