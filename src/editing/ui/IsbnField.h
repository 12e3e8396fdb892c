#pragma once

#include "editing/IsbnReaction.h"

#include <QColor>
#include <QLineEdit>

class QAction;

// An ISBN entry field: typing and pasting stop at 13 characters, letters are turned
// to upper case and dashes removed as they come in. Text set by the program is not
// cut to 13 characters: a stored "978-0-306-40615-7" loses its dashes and fits. After every change of its text, typed
// or set by the program, it shows the valid or the invalid mark at its right end (the actions "Image_Valid" and
// "Image_Invalid", one at a time), turns an invalid text red, sets its tooltip to the hint and then emits isbnChecked.
class IsbnField : public QLineEdit
{
    Q_OBJECT

public:
    explicit IsbnField(QWidget *parent = nullptr);

    const IsbnReaction &reaction() const { return m_reaction; }
    bool isValidIsbn() const { return m_reaction.valid; }

    // Whether the field's tooltip follows the hint. On by default; when off (the lookup
    // query window's field) the tooltip is left as it is.
    void setHintShown(bool shown);
    bool hintShown() const { return m_hintShown; }

    QAction *validMark() const { return m_validMark; }
    QAction *invalidMark() const { return m_invalidMark; }

signals:
    // After each change has been handled; the text is already without dashes.
    void isbnChecked(const QString &isbn, bool valid);

private:
    void react();
    void showReaction(const IsbnReaction &reaction);

    IsbnReaction m_reaction;
    QAction *m_validMark = nullptr;
    QAction *m_invalidMark = nullptr;
    QColor m_normalText;
    bool m_hintShown = true;
    bool m_reacting = false;
};
