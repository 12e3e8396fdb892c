/*
 * Builds a row of search controls and turns clicks and key presses into signals, leaving the
 * search itself to whoever receives them. A receiver of findRequested or highlightChanged reads
 * text(), matchCase() and isHighlighting() back from the controls, which hold the search state
 * themselves. The bar starts hidden; open() shows it, and closeBar() ends both the display and the
 * highlighting.
 */
#include "store/ui/GridFindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

GridFindBar::GridFindBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);

    Button_Close = makeButton(this, "Button_FindClose", QString(), tr("Close"));
    Button_Close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    Field_Find = new QLineEdit(this);
    Field_Find->setObjectName(QStringLiteral("Field_Find"));
    Field_Find->setClearButtonEnabled(true);
    Field_Find->setMinimumWidth(180);
    Field_Find->installEventFilter(this);

    Button_FindNext = makeButton(this, "Button_FindNext", tr("Find Next"), tr("Find Next Occurrence"));
    Button_FindNext->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Button_FindNext->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Button_FindPrevious = makeButton(this, "Button_FindPrevious", tr("Find Previous"), tr("Find Previous Occurrence"));
    Button_FindPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Button_FindPrevious->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Button_Highlight = makeButton(this, "Button_Highlight", tr("Highlight"), tr("Highlight Occurrences"));
    Button_Highlight->setCheckable(true);

    Check_MatchCase = new QCheckBox(tr("Match Case"), this);
    Check_MatchCase->setObjectName(QStringLiteral("Check_MatchCase"));

    layout->addWidget(Button_Close);
    layout->addWidget(Field_Find);
    layout->addWidget(Button_FindNext);
    layout->addWidget(Button_FindPrevious);
    layout->addWidget(Button_Highlight);
    layout->addWidget(Check_MatchCase);
    layout->addStretch(1);

    // The lambdas supply the direction themselves: clicked carries a checked flag, which is false
    // for these uncheckable buttons and would read as a backward search if passed on.
    connect(Button_FindNext, &QToolButton::clicked, this, [this] { emit findRequested(true); });
    connect(Button_FindPrevious, &QToolButton::clicked, this, [this] { emit findRequested(false); });
    connect(Field_Find, &QLineEdit::returnPressed, this, [this] { emit findRequested(true); });
    connect(Button_Close, &QToolButton::clicked, this, &GridFindBar::closeBar);
    connect(Button_Highlight, &QToolButton::toggled, this, &GridFindBar::highlightChanged);
    auto changedWhileHighlighting = [this] {
        // Tests the button and not isHighlighting(): when the text is cleared, isHighlighting() is
        // already false, yet the receiver must still hear of it to remove its marks.
        if (Button_Highlight->isChecked())
            emit highlightChanged();
    };
    connect(Field_Find, &QLineEdit::textChanged, this, changedWhileHighlighting);
    connect(Check_MatchCase, &QCheckBox::toggled, this, changedWhileHighlighting);

    hide();
}

QString GridFindBar::text() const
{
    return Field_Find->text();
}

bool GridFindBar::matchCase() const
{
    return Check_MatchCase->isChecked();
}

bool GridFindBar::isHighlighting() const
{
    return Button_Highlight->isChecked() && !Field_Find->text().isEmpty();
}

void GridFindBar::open()
{
    show();
    Field_Find->setFocus(Qt::OtherFocusReason);
    Field_Find->selectAll();
}

void GridFindBar::closeBar()
{
    hide();
    // Emits toggled, and so highlightChanged, only if the button was down; that signal then
    // arrives before closed. The text and the case setting stay for the next open().
    Button_Highlight->setChecked(false);
    emit closed();
}

// Sees the text field's key presses before the field does; returning true keeps the key from it.
bool GridFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Field_Find && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
        // Shift+Enter has to be consumed here, or the field would also emit returnPressed and a
        // forward search would follow the backward one. Enter without Shift passes through and
        // searches forward by that signal.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ShiftModifier)) {
            emit findRequested(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
