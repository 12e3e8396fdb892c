/*
 * Builds the search widgets, keeps their enabled states in step with one another and turns button
 * clicks and the Enter key into signals. The widgets hold the state: there is no separate copy,
 * and criteria() reads them when asked. A change of field goes through chooseField(), which may
 * switch the search mode and then calls updateEnabling(); a change of text or mode goes straight
 * to updateEnabling(). The searches themselves are left to whoever receives performRequested and
 * clearRequested.
 */
#include "browse/ui/SearchControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <typename T> T *make(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    // QComboBox has no setText(), so the call must be dropped at compile time; a line edit simply
    // starts empty.
    if constexpr (!std::is_same_v<T, QLineEdit> && !std::is_same_v<T, QComboBox>)
        widget->setText(text);
    return widget;
}

} // namespace

void FillFieldChoice(QComboBox *choice, const QStringList &entries)
{
    const QString chosen = choice->currentText();
    // Clearing and refilling would otherwise emit change signals for passing choices. Listeners
    // hear nothing of the final choice either, so a caller that depends on it must act itself.
    const QSignalBlocker blocker(choice);
    choice->clear();
    choice->addItems(entries);
    const int at = choice->findText(chosen);
    choice->setCurrentIndex(at >= 0 ? at : 0);
}

SearchControls::SearchControls(QWidget *parent)
    : QObject(parent), Field_SearchLocation(make<QComboBox>(parent, "Field_SearchLocation")),
      Field_SearchText(make<QLineEdit>(parent, "Field_SearchText")),
      Find_Text(make<QRadioButton>(parent, "Find_Text", tr("Find Text"))),
      Find_Blanks(make<QRadioButton>(parent, "Find_Blanks", tr("Find Blanks"))),
      Field_Match(make<QCheckBox>(parent, "Field_Match", tr("Match Whole String"))),
      Field_Desc(make<QCheckBox>(parent, "Field_Desc", tr("Search Descriptions"))),
      Button_Search(make<QPushButton>(parent, "Button_Search", tr("  Perform Search"))),
      Button_ClearSearch(make<QPushButton>(parent, "Button_ClearSearch", tr("  Clear Search")))
{
    Field_SearchLocation->addItems(SearchFieldEntries());
    // Set before the connections exist, so no slot runs yet; the call at the end of the
    // constructor works out the first enabled states.
    Find_Text->setChecked(true);
    for (QPushButton *button : {Button_Search, Button_ClearSearch}) {
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px;"));
    }
    connect(Field_SearchText, &QLineEdit::textChanged, this, &SearchControls::updateEnabling);
    // One connection covers both radio buttons: they exclude each other as siblings, so checking
    // Find_Blanks also toggles Find_Text.
    connect(Find_Text, &QRadioButton::toggled, this, &SearchControls::updateEnabling);
    connect(Field_SearchLocation, &QComboBox::currentTextChanged, this, &SearchControls::chooseField);
    connect(Button_Search, &QPushButton::clicked, this, &SearchControls::performRequested);
    connect(Button_ClearSearch, &QPushButton::clicked, this, &SearchControls::clearRequested);
    // Enter in the text or the field choice searches, even while the button is disabled.
    Field_SearchText->installEventFilter(this);
    Field_SearchLocation->installEventFilter(this);
    updateEnabling();
}

void SearchControls::placeInto(QVBoxLayout *location, QVBoxLayout *criteria, QVBoxLayout *options)
{
    location->addWidget(Field_SearchLocation);
    // Both radio buttons go into the same layout and so keep a common parent widget, which their
    // mutual exclusion depends on.
    criteria->addWidget(Field_SearchText);
    criteria->addWidget(Find_Text);
    criteria->addWidget(Find_Blanks);
    options->addWidget(Field_Match);
    options->addWidget(Field_Desc);
    options->addWidget(Button_Search);
    options->addWidget(Button_ClearSearch);
}

SearchCriteria SearchControls::criteria() const
{
    // The values follow the member order of SearchCriteria. Disabled controls are read too, so a
    // ticked Field_Desc still counts as ticked while another field is chosen.
    return {Field_SearchLocation->currentText(), Field_SearchText->text(), Field_Match->isChecked(),
            Find_Blanks->isChecked(), Field_Desc->isChecked()};
}

void SearchControls::setTagsShown(bool shown)
{
    FillFieldChoice(Field_SearchLocation, SearchFieldEntries(shown));
    // The refill chose without a signal; the field that is chosen now brings its rule.
    chooseField(Field_SearchLocation->currentText());
}

// Works in two passes when the field differs from the current one: the first only moves the
// choice, and the signal this causes calls back with equal texts and applies the rule. A field
// that is not in the list changes nothing.
void SearchControls::chooseField(const QString &field)
{
    if (Field_SearchLocation->currentText() != field) {
        const int at = Field_SearchLocation->findText(field);
        if (at >= 0)
            Field_SearchLocation->setCurrentIndex(at); // comes back here through the signal
        return;
    }
    if (!SearchFieldFindsBlanks(field))
        Find_Text->setChecked(true);
    // Needed even after the line above, because Find_Text emits no toggle when it was already
    // checked.
    updateEnabling();
}

void SearchControls::updateEnabling()
{
    const QString field = Field_SearchLocation->currentText();
    Find_Blanks->setEnabled(SearchFieldFindsBlanks(field));
    Field_Desc->setEnabled(field == QLatin1String("All Fields"));
    Field_SearchText->setEnabled(Find_Text->isChecked());
    // A search for blanks needs no text; a text search needs at least one character, and a single
    // space is enough.
    Button_Search->setEnabled(Find_Blanks->isChecked() || !Field_SearchText->text().isEmpty());
}

void SearchControls::focusSearchText()
{
    if (Field_SearchText->isEnabled())
        Field_SearchText->setFocus(Qt::OtherFocusReason);
}

bool SearchControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit performRequested();
            // Consumes the key, so the line edit or combo box does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
