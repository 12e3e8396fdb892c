#pragma once

#include "app/ShellController.h"
#include "core/ui/QuickSearch.h"

#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The header line over the content: the title of what is shown, the icon of the
// active module and the quick search bar.
class HeaderLine : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderLine(QWidget *parent = nullptr);

    // Shows a title literally, "&" included, shortened with an ellipsis when too long.
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setModuleIcon(Module module, const QIcon &icon);
    void showModuleIcon(Module module);
    void setScheme(const QColor &from, const QColor &to);
    // The quick search for the modules: its text, field and search requests.
    QuickSearch &quickSearch() const { return *m_quickSearch; }
    // The text and field choice show together; the button may toggle (the wish list's
    // own search footer).
    void showQuickSearch(bool fields, bool button, bool buttonToggles);
    void enableQuickSearch(bool fields, bool button);

    QLabel *Info_Label;
    QLineEdit *Field_SearchBarText;
    QComboBox *Field_SearchBarLocation;
    QPushButton *Button_SearchBar;

signals:
    // Enter in the quick search text or in its field choice.
    void searchRequested();
    void quickSearchTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void elide();

    QString m_title;
    QMap<Module, QLabel *> m_icons;
    QuickSearch *m_quickSearch;
};
