#include "core/RegionalFormats.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

RegionalFormats &installed()
{
    // Created on the first call. setCurrent assigns to this same object, so references already
    // obtained from current() show the new formats too.
    static RegionalFormats formats;
    return formats;
}

QChar firstChar(const QString &text, QChar fallback)
{
    // A locale gives its separators as strings; only the first code unit is kept, and an empty
    // string gives the fallback.
    return text.isEmpty() ? fallback : text.front();
}

bool isAscii(QByteArrayView bytes)
{
    // Without the cast, a signed char would make bytes from 0x80 up negative, and they would pass
    // as ASCII.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

char16_t codeUnit(QChar c)
{
    return c.unicode();
}

// A byte of UTF-8: bytes of characters outside ASCII never equal an ASCII character.
char16_t codeUnit(char c)
{
    return uchar(c);
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Prices are stored with exactly two decimals, so a text of an optional minus, digits,
// one point or comma and two digits is that amount whichever separator the locale that
// wrote it used: a catalogue saved under one locale keeps its prices under another.
// Returns the separator of such a text, or 0 when the text has another shape.
template <typename Unit> char16_t twoDecimalSeparator(const Unit &unit, qsizetype begin, qsizetype end)
{
    if (begin < end && unit(begin) == u'-')
        ++begin;
    if (end - begin < 4 || !isDigit(unit(end - 1)) || !isDigit(unit(end - 2)))
        return 0;
    const char16_t separator = unit(end - 3);
    if (separator != u'.' && separator != u',')
        return 0;
    for (qsizetype i = begin; i < end - 3; ++i) {
        if (!isDigit(unit(i)))
            return 0;
    }
    return separator;
}

// The one reading of a stored price, over UTF-16 or UTF-8 code units: an optional
// minus, digits and at most one decimal separator, at least one digit, blanks
// around. The separator is the locale's, or either "." or "," before exactly two
// final digits. The number is converted with std::from_chars, which no locale changes.
template <typename Text> double readPlainNumber(const Text &text, QChar localeSeparator, bool *ok)
{
    const auto unit = [&](qsizetype i) { return codeUnit(text[i]); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(unit(begin)))
        ++begin;
    while (end > begin && isBlank(unit(end - 1)))
        --end;
    const char16_t twoDecimals = twoDecimalSeparator(unit, begin, end);
    const QChar decimalSeparator = twoDecimals ? QChar(twoDecimals) : localeSeparator;
    std::string plain;
    plain.reserve(std::size_t(end - begin));
    bool seenSeparator = false;
    bool seenDigit = false;
    bool valid = begin < end;
    for (qsizetype i = begin; valid && i < end; ++i) {
        const char16_t c = unit(i);
        if (isDigit(c)) {
            seenDigit = true;
            plain += char(c);
        } else if (c == decimalSeparator.unicode() && !seenSeparator) {
            seenSeparator = true;
            plain += '.';
        } else if (c == u'-' && i == begin) {
            plain += '-';
        } else {
            valid = false;
        }
    }
    double value = 0.0;
    if (valid && seenDigit) {
        const char *first = plain.data();
        const char *last = first + plain.size();
        const auto [ptr, error] = std::from_chars(first, last, value);
        valid = error == std::errc() && ptr == last;
    } else {
        valid = false;
    }
    if (ok)
        *ok = valid;
    return valid ? value : 0.0;
}

} // namespace

RegionalFormats::RegionalFormats(const QLocale &locale)
    : m_locale(locale), m_shortDateFormat(locale.dateFormat(QLocale::ShortFormat)),
      m_longTimeFormat(locale.timeFormat(QLocale::LongFormat)),
      m_currencySymbol(locale.currencySymbol(QLocale::CurrencySymbol)),
      m_decimalSeparator(firstChar(locale.decimalPoint(), u'.')),
      m_thousandsSeparator(firstChar(locale.groupSeparator(), u','))
{
    static const QRegularExpression years(QStringLiteral("y+"));
    // Any run of y becomes four, so "dd.MM.yy" turns into "dd.MM.yyyy" and the century is written
    // out.
    m_shortDateFormat.replace(years, QStringLiteral("yyyy"));
    // Time zone names make stored times depend on the season; keep hours to seconds.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    // The blanks before the zone go with it: "HH:mm:ss t" becomes "HH:mm:ss".
    m_longTimeFormat.remove(zone);
}

const RegionalFormats &RegionalFormats::current()
{
    return installed();
}

void RegionalFormats::setCurrent(const RegionalFormats &formats)
{
    installed() = formats;
}

QString RegionalFormats::formatDate(QDate date) const
{
    return date.isValid() ? m_locale.toString(date, m_shortDateFormat) : QString();
}

QDate RegionalFormats::parseDate(const QString &text) const
{
    QDate date = m_locale.toDate(text.trimmed(), m_shortDateFormat);
    if (!date.isValid()) {
        // Dates written with two-digit years by older versions.
        QString narrow = m_shortDateFormat;
        narrow.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
        date = m_locale.toDate(text.trimmed(), narrow);
        // Qt reads two-digit years as 19xx. Those before 1950 move up a century, so "49" gives
        // 2049 and "50" stays 1950.
        if (date.isValid() && date.year() < 1950)
            date = date.addYears(100);
    }
    return date;
}

QString RegionalFormats::formatTime(QTime time) const
{
    return time.isValid() ? m_locale.toString(time, m_longTimeFormat) : QString();
}

QTime RegionalFormats::parseTime(const QString &text) const
{
    return m_locale.toTime(text.trimmed(), m_longTimeFormat);
}

QString RegionalFormats::formatPrice(double amount) const
{
    // Amounts that would round to zero give an empty text: 0.004 is left blank, while 0.006
    // becomes 0.01. parsePrice reads that blank as 0.0 with ok false.
    if (std::fabs(amount) < 0.005)
        return QString();
    // QString::number ignores the locale and adds no thousands separators, so after the point is
    // swapped parsePrice can read the text back.
    QString text = QString::number(amount, 'f', 2);
    text.replace(u'.', m_decimalSeparator);
    return text;
}

double RegionalFormats::parsePrice(QStringView text, bool *ok) const
{
    return readPlainNumber(text, m_decimalSeparator, ok);
}

double RegionalFormats::parsePriceUtf8(QByteArrayView cell, bool *ok) const
{
    // A separator outside ASCII spans several bytes: read those cells as text.
    if (m_decimalSeparator.unicode() >= 0x80 && !isAscii(cell))
        return parsePrice(QString::fromUtf8(cell), ok);
    // Here the separator is a single byte, or the cell is all ASCII and cannot contain it, so
    // comparing byte by byte is exact.
    return readPlainNumber(cell, m_decimalSeparator, ok);
}

QString RegionalFormats::formatCurrency(double amount) const
{
    // Meant for display: parsePrice does not accept a currency symbol.
    return m_locale.toCurrencyString(amount, m_currencySymbol, 2);
}
