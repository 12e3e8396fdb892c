/*
 * Lays out one row of module icons, a title and the quick search controls, and hands those
 * controls to the modules through a QuickSearch adapter. The full title is kept apart from the
 * label, which gets a shortened copy whenever the title or the width changes. Enter in the text or
 * in the field choice raises the header's own searchRequested, and the adapter passes it on only
 * while the button is enabled.
 */
#include "app/ui/HeaderLine.h"

#include "browse/ui/SearchControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Browse Books leaves the switch by break and shares the final return, so a value outside the
// listed cases would get the browse icon too.
const char *iconName(Module module)
{
    switch (module) {
    case Module::Tools:
        return "Info_Icon_Tools";
    case Module::WishList:
        return "Info_Icon_Wish";
    case Module::ReadBooks:
        return "Info_Icon_Reading";
    case Module::SearchBooks:
        return "Info_Icon_Search";
    case Module::BrowseBooks:
        break;
    }
    return "Info_Icon_Browse";
}

// The header's quick search controls as the modules see them.
class HeaderQuickSearch : public QuickSearch
{
public:
    // The initializers copy the header's control pointers, so the header must have created all
    // three controls before it constructs this object.
    HeaderQuickSearch(HeaderLine *header)
        : QuickSearch(header), m_text(header->Field_SearchBarText), m_field(header->Field_SearchBarLocation),
          m_button(header->Button_SearchBar)
    {
        connect(header->Button_SearchBar, &QPushButton::clicked, this, &QuickSearch::searchRequested);
        // Enter searches only where the button would.
        connect(header, &HeaderLine::searchRequested, this, [this, button = header->Button_SearchBar] {
            if (button->isEnabled())
                emit searchRequested();
        });
    }

    QString text() const override { return m_text->text(); }
    QString field() const override { return m_field->currentText(); }
    void setText(const QString &text) override { m_text->setText(text); }
    // The choice is not editable, so a text that matches no entry leaves the current selection as
    // it is.
    void setField(const QString &field) override { m_field->setCurrentText(field); }
    void setFields(const QStringList &fields) override { FillFieldChoice(m_field, fields); }
    // Checking has an effect only while the button is checkable, so showQuickSearch must have been
    // called with buttonToggles set before the button can stay down.
    void setButtonDown(bool down) override { m_button->setChecked(down); }

private:
    QLineEdit *m_text;
    QComboBox *m_field;
    QPushButton *m_button;
};

} // namespace

HeaderLine::HeaderLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Info_Panel"));
    setFixedHeight(42);
    // A plain QWidget subclass does not paint a style sheet background without this attribute, and
    // the gradient from setScheme would not appear.
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);

    for (const Module m :
         {Module::BrowseBooks, Module::ReadBooks, Module::SearchBooks, Module::WishList, Module::Tools}) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QLatin1String(iconName(m)));
        icon->setFixedSize(24, 24);
        icon->hide();
        layout->addWidget(icon);
        m_icons.insert(m, icon);
    }
    Info_Label = new QLabel(this);
    Info_Label->setObjectName(QStringLiteral("Info_Label"));
    Info_Label->setTextFormat(Qt::PlainText);
    QFont font = Info_Label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    Info_Label->setFont(font);
    // Ignored keeps the text's own width out of the layout, so a long title cannot widen the
    // header; the label takes what is left and elide() cuts the text to that.
    Info_Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(Info_Label, 1);

    Field_SearchBarText = new QLineEdit(this);
    Field_SearchBarText->setObjectName(QStringLiteral("Field_SearchBarText"));
    Field_SearchBarText->setPlaceholderText(tr("Quick search"));
    Field_SearchBarText->setFixedWidth(160);
    layout->addWidget(Field_SearchBarText);
    Field_SearchBarLocation = new QComboBox(this);
    Field_SearchBarLocation->setObjectName(QStringLiteral("Field_SearchBarLocation"));
    Field_SearchBarLocation->setFixedWidth(130);
    layout->addWidget(Field_SearchBarLocation);
    Button_SearchBar = new QPushButton(tr("Search"), this);
    Button_SearchBar->setObjectName(QStringLiteral("Button_SearchBar"));
    layout->addWidget(Button_SearchBar);

    connect(Field_SearchBarText, &QLineEdit::returnPressed, this, &HeaderLine::searchRequested);
    // textChanged also fires for changes made in code, so a setText through the adapter raises
    // quickSearchTextChanged as typing does.
    connect(Field_SearchBarText, &QLineEdit::textChanged, this, &HeaderLine::quickSearchTextChanged);
    // A field choice that is not editable lets Enter pass; the header takes it.
    Field_SearchBarLocation->installEventFilter(this);
    m_quickSearch = new HeaderQuickSearch(this);
}

void HeaderLine::showQuickSearch(bool fields, bool button, bool buttonToggles)
{
    Field_SearchBarText->setVisible(fields);
    Field_SearchBarLocation->setVisible(fields);
    Button_SearchBar->setVisible(button);
    Button_SearchBar->setCheckable(buttonToggles);
}

// Disabling the button also stops Enter from reaching the modules, whereas hiding it in
// showQuickSearch does not, as the adapter tests only isEnabled().
void HeaderLine::enableQuickSearch(bool fields, bool button)
{
    Field_SearchBarText->setEnabled(fields);
    Field_SearchBarLocation->setEnabled(fields);
    Button_SearchBar->setEnabled(button);
}

bool HeaderLine::eventFilter(QObject *watched, QEvent *event)
{
    // The type test makes the cast to QKeyEvent valid. Both the main and the keypad Enter count,
    // and returning true ends the event here; other keys go on to the choice.
    if (watched == Field_SearchBarLocation && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit searchRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HeaderLine::setTitle(const QString &title)
{
    m_title = title;
    elide();
}

// Cuts from m_title and not from the label's text, so words dropped at a narrow width come back
// when the header widens. The tool tip holds the full title even when nothing was cut.
void HeaderLine::elide()
{
    // Plain text needs no doubled "&": the label shows it as it is.
    Info_Label->setText(Info_Label->fontMetrics().elidedText(m_title, Qt::ElideRight, qMax(0, Info_Label->width())));
    Info_Label->setToolTip(m_title);
}

void HeaderLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void HeaderLine::setModuleIcon(Module module, const QIcon &icon)
{
    if (QLabel *label = m_icons.value(module))
        label->setPixmap(icon.pixmap(24, 24));
}

void HeaderLine::showModuleIcon(Module module)
{
    for (auto it = m_icons.cbegin(); it != m_icons.cend(); ++it)
        it.value()->setVisible(it.key() == module);
}

// The object name selectors keep the gradient to the header and the white text to the title. Each
// call replaces the whole style sheet.
void HeaderLine::setScheme(const QColor &from, const QColor &to)
{
    setStyleSheet(QStringLiteral("#Info_Panel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                 "stop:1 %2); } #Info_Label { color: white; }")
                      .arg(from.name(), to.name()));
}
