#include "RegionalFormats.h"

#include <QRegularExpression>

#include <cmath>

namespace {

RegionalFormats &installed()
{
    static RegionalFormats formats;
    return formats;
}

QChar firstChar(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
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
    m_shortDateFormat.replace(years, QStringLiteral("yyyy"));
    // Time zone names make stored times depend on the season; keep hours to seconds.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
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
    if (std::fabs(amount) < 0.005)
        return QString();
    QString text = QString::number(amount, 'f', 2);
    text.replace(u'.', m_decimalSeparator);
    return text;
}

double RegionalFormats::parsePrice(const QString &text, bool *ok) const
{
    QString clean = text;
    clean.remove(m_currencySymbol);
    clean.remove(m_thousandsSeparator);
    clean = clean.trimmed();
    clean.replace(m_decimalSeparator, u'.');
    bool parsed = false;
    const double value = clean.toDouble(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

QString RegionalFormats::formatCurrency(double amount) const
{
    return m_locale.toCurrencyString(amount, m_currencySymbol, 2);
}
