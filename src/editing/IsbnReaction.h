#pragma once

#include <QColor>
#include <QString>

// What an ISBN field does when its text changes, decided without any widget so that
// the book editor, the wish book editor and the lookup query window react alike.

// Each ISBN field takes at most this many characters.
constexpr int kIsbnFieldMaxLength = 13;

// The field's tooltip; the window shows it translated (context "IsbnField").
inline const QString kIsbnValidHint = QStringLiteral(QT_TRANSLATE_NOOP("IsbnField", "ISBN is Valid"));
inline const QString kIsbnInvalidHint = QStringLiteral(QT_TRANSLATE_NOOP("IsbnField", "ISBN is Invalid"));

// The two pictures beside an ISBN field; exactly one of them is shown.
enum class IsbnMark
{
    Valid,
    Invalid
};

struct IsbnReaction
{
    // The text the field must hold: upper case, every "-" removed.
    QString text;
    // Where the caret goes in that text.
    int caret = 0;
    // 13 characters passing the ISBN-13 check or 10 passing the ISBN-10 check.
    bool valid = false;
    IsbnMark mark = IsbnMark::Invalid;
    // Red text for a text that is neither valid nor empty.
    bool redText = false;
    // The field's hint: "ISBN is Valid", "ISBN is Invalid", or empty for an empty text.
    // The lookup query window leaves its hint alone and ignores this.
    QString hint;

    QColor textColour(const QColor &normal) const { return redText ? QColor(Qt::red) : normal; }
};

// The reaction to a field's new text. caret is the caret's place in that text; it keeps
// its place among the characters that stay. A negative caret puts it at the end.
IsbnReaction ReactToIsbnText(const QString &text, int caret = -1);
