#pragma once

#include "app/ColorScheme.h"
#include "app/ShellController.h"

#include <QMap>
#include <QWidget>

class ModulePanel;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// The navigation bar on the left: the active module's caption and panel on top,
// the module buttons under it, largest first, and small icons for the modules that
// do not fit as large buttons.
class NavigationBar : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationBar(QWidget *parent = nullptr);

    void addModule(Module module, ModulePanel *panel, const QIcon &icon);
    ModulePanel *panel(Module module) const { return m_panels.value(module); }
    // Shows the modules of the bar, in bar order, and marks the active one.
    void showModules(const QList<Module> &bar, Module active);
    // How many module buttons show large; the others show as small icons.
    void setLargeButtons(int count);
    int largeButtons() const { return m_largeButtons; }
    void setScheme(const ColorScheme &scheme);

signals:
    void moduleClicked(Module module);

private:
    void layoutButtons();

    QLabel *m_caption;
    QStackedWidget *m_stack;
    QVBoxLayout *m_largeLayout;
    QHBoxLayout *m_smallLayout;
    QMap<Module, ModulePanel *> m_panels;
    QMap<Module, QToolButton *> m_large;
    QMap<Module, QToolButton *> m_small;
    QList<Module> m_bar;
    Module m_active = Module::BrowseBooks;
    int m_largeButtons = 7;
    ColorScheme m_scheme = ColorScheme::byIndex(1);
};
