#pragma once

#include "browse/Search.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The controls of the "Search Books" module and their enabling rules. The window
// places them into the module's sections and runs the searches they ask for.
class SearchControls : public QObject
{
    Q_OBJECT

public:
    explicit SearchControls(QWidget *parent);

    void placeInto(QVBoxLayout *location, QVBoxLayout *criteria, QVBoxLayout *options);

    // The criteria as the controls stand.
    SearchCriteria criteria() const;
    // The field choice entries, with or without "Tags"; a choice left without an
    // entry chooses "All Fields", with that field's rule ("Find Text").
    void setTagsShown(bool shown);
    // Chooses a field and applies its rule (fields without blanks choose "Find Text").
    void chooseField(const QString &field);
    // Re-evaluates which controls are enabled.
    void updateEnabling();
    // The module became active: the search text takes the keyboard focus while it is enabled.
    void focusSearchText();

    QComboBox *Field_SearchLocation;
    QLineEdit *Field_SearchText;
    QRadioButton *Find_Text;
    QRadioButton *Find_Blanks;
    QCheckBox *Field_Match;
    QCheckBox *Field_Desc;
    QPushButton *Button_Search;
    QPushButton *Button_ClearSearch;

signals:
    void performRequested();
    void clearRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Fills a field choice with the entries, keeping the chosen one where it is still
// there, else choosing the first entry.
void FillFieldChoice(QComboBox *choice, const QStringList &entries);
