#pragma once

#include <QValidator>

// The year and pages fields: whole numbers of up to nine digits, or blank. A loaded
// book's stored text that is no whole number ("1995-96" from an import) is shown as it is,
// and while it is edited its other characters stay allowed, so that editing starts from
// what is shown; a save keeps only the digits of an edited text.
class WholeNumberValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int kMaxDigits = 9;

    using QValidator::QValidator;

    void setStoredText(const QString &text);
    State validate(QString &input, int &position) const override;

private:
    QString m_storedText;
};
