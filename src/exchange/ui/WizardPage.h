#pragma once

#include <QCoreApplication>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

// One page of the data management wizard: a white banner with the wizard's title and the
// page's subtitle, the page's own controls in between, and its navigation buttons along the
// bottom, right-aligned. The page's texts belong to the wizard window's translations.
class WizardPage : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    WizardPage(const QString &objectName, const QString &title, const QString &subtitle, QWidget *parent);

    // Where the page puts its controls.
    QVBoxLayout *body() const { return m_body; }
    // A button along the bottom, after those added before.
    QPushButton *addNavigation(const QString &objectName, const QString &text);

    // The page's navigation buttons; those it has not are null.
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
    QPushButton *cancel = nullptr; // "Close" on a wizard's first and last pages

protected:
    // "Previous", "Next" and "Cancel" or "Close", named after the prefix ("Button_Import_File_Next"),
    // added last so that they also come last in the tab order.
    void addNavigationButtons(const QString &prefix, bool withPrevious, bool withNext, bool close);

private:
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};

// The controls the wizard's pages are made of.
namespace WizardControls {

QLabel *wrappedText(const QString &text, QWidget *parent);
// A radio button with its description below it, indented.
QRadioButton *addChoice(QVBoxLayout *layout, QButtonGroup *group, int id, const QString &objectName,
                        const QString &caption, const QString &description);
QGroupBox *addGroup(QVBoxLayout *layout, const QString &title, int stretch = 0);
// A read-only file name field with the button that opens its dialog.
QLineEdit *addFileField(QVBoxLayout *layout, const QString &objectName, const QString &buttonName,
                        QPushButton **button);
QProgressBar *makeProgress(const QString &objectName, QWidget *parent);
QCheckBox *addCheck(QLayout *layout, const QString &objectName, const QString &text);
QLineEdit *addNameField(QGridLayout *grid, int row, const QString &objectName, const QString &caption);
QRadioButton *addRadio(QLayout *layout, QButtonGroup *group, int id, const QString &objectName, const QString &text);
QTableView *makeTable(const QString &objectName, QWidget *parent);
// Green and bold for a check that passes, red for one that fails.
void showValid(QLabel *label, bool valid);

} // namespace WizardControls
