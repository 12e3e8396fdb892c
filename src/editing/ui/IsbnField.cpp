#include "editing/ui/IsbnField.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QValidator>

namespace {

// Typed and pasted text is cleaned as it comes in, so that typing keeps the undo steps
// and the caret; an entry that would leave more than 13 characters is refused.
// Text set by the program does not pass through here (QLineEdit does not validate it)
// and is cleaned by the change reaction.
class IsbnInputValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const IsbnReaction reaction = ReactToIsbnText(input, pos);
        if (reaction.text.size() > kIsbnFieldMaxLength)
            return Invalid;
        input = reaction.text;
        pos = reaction.caret;
        return Acceptable;
    }
};

constexpr int kMarkSize = 16;

// A round badge of the colour, painted by `mark` in white on top.
template <typename Mark> QIcon badgeIcon(const QColor &colour, Mark &&mark)
{
    QPixmap pixmap(kMarkSize, kMarkSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    mark(painter);
    return QIcon(pixmap);
}

// A green tick in a round badge.
QIcon validIcon()
{
    return badgeIcon(QColor(0x2e, 0x9d, 0x3a), [](QPainter &painter) {
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    });
}

// A red cross in a round badge.
QIcon invalidIcon()
{
    return badgeIcon(QColor(0xc8, 0x2a, 0x2a), [](QPainter &painter) {
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

// A hint of the ISBN rules as the window shows it.
QString shownHint(const QString &hint)
{
    return hint.isEmpty() ? hint : IsbnField::tr(hint.toUtf8().constData());
}

} // namespace

IsbnField::IsbnField(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("Field_ISBN"));
    setValidator(new IsbnInputValidator(this));
    m_normalText = palette().color(QPalette::Text);

    m_validMark = new QAction(validIcon(), shownHint(kIsbnValidHint), this);
    m_validMark->setObjectName(QStringLiteral("Image_Valid"));
    m_validMark->setToolTip(shownHint(kIsbnValidHint));
    m_invalidMark = new QAction(invalidIcon(), shownHint(kIsbnInvalidHint), this);
    m_invalidMark->setObjectName(QStringLiteral("Image_Invalid"));
    m_invalidMark->setToolTip(shownHint(kIsbnInvalidHint));
    addAction(m_validMark, QLineEdit::TrailingPosition);
    addAction(m_invalidMark, QLineEdit::TrailingPosition);

    connect(this, &QLineEdit::textChanged, this, &IsbnField::react);
    react();
}

void IsbnField::setHintShown(bool shown)
{
    m_hintShown = shown;
    if (shown)
        setToolTip(shownHint(m_reaction.hint));
}

void IsbnField::react()
{
    // Putting the cleaned text back changes the text again; that change is this one.
    if (m_reacting)
        return;
    const IsbnReaction reaction = ReactToIsbnText(text(), cursorPosition());
    if (reaction.text != text()) {
        m_reacting = true;
        setText(reaction.text);
        setCursorPosition(reaction.caret);
        m_reacting = false;
    }
    showReaction(reaction);
    emit isbnChecked(m_reaction.text, m_reaction.valid);
}

void IsbnField::showReaction(const IsbnReaction &reaction)
{
    m_reaction = reaction;
    m_validMark->setVisible(reaction.mark == IsbnMark::Valid);
    m_invalidMark->setVisible(reaction.mark == IsbnMark::Invalid);

    QPalette colours = palette();
    colours.setColor(QPalette::Text, reaction.textColour(m_normalText));
    setPalette(colours);

    if (m_hintShown)
        setToolTip(shownHint(reaction.hint));
}
