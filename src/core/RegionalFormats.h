#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

// The user's regional formats that stored values are written in: short dates (always
// with a four-digit year), long times, prices with two decimals and the decimal
// separator, and currency amounts for display. Built from the system locale; tests
// install one of their own with setCurrent().
class RegionalFormats
{
public:
    explicit RegionalFormats(const QLocale &locale = QLocale::system());

    static const RegionalFormats &current();
    static void setCurrent(const RegionalFormats &formats);

    QString shortDateFormat() const { return m_shortDateFormat; }
    QString longTimeFormat() const { return m_longTimeFormat; }
    QString currencySymbol() const { return m_currencySymbol; }
    QChar decimalSeparator() const { return m_decimalSeparator; }
    QChar thousandsSeparator() const { return m_thousandsSeparator; }
    QLocale locale() const { return m_locale; }

    QString formatDate(QDate date) const;
    QDate parseDate(const QString &text) const; // invalid when the text is no date
    QString formatTime(QTime time) const;
    QTime parseTime(const QString &text) const;

    // A stored price: two decimals and the decimal separator, no symbol, no
    // thousands separator; the empty text for zero.
    QString formatPrice(double amount) const;
    // Reads a stored price: a plain decimal number, that is an optional minus, ASCII
    // digits and at most one decimal separator, with blanks around it allowed. The
    // separator is this locale's; a "." or "," followed by exactly two digits, the way
    // every locale stores its prices, is read as the separator in any locale, so that
    // "18.11" and "18,11" are 18.11 everywhere. Anything else (a currency symbol, a
    // thousands separator, "12.5" where the locale writes a comma, "nan", an exponent)
    // is no number: ok is false and the result 0. The same reading for every caller,
    // from text or from a UTF-8 cell.
    double parsePrice(QStringView text, bool *ok = nullptr) const;
    double parsePriceUtf8(QByteArrayView cell, bool *ok = nullptr) const;
    // An amount for display, with the currency symbol and thousands separators.
    QString formatCurrency(double amount) const;

private:
    QLocale m_locale;
    QString m_shortDateFormat;
    QString m_longTimeFormat;
    QString m_currencySymbol;
    QChar m_decimalSeparator;
    QChar m_thousandsSeparator;
};
