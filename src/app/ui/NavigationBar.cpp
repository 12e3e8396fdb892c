/*
 * Shows the active module's caption and panel above a set of buttons for switching modules. Adding
 * a module creates both a large and a small button for it, and a layout pass later picks which of
 * the two is seen. That pass runs whenever the bar's modules, the active module or the number of
 * large buttons changes. A click only emits moduleClicked; the owner answers with showModules to
 * make the switch.
 */
#include "app/ui/NavigationBar.h"

#include "app/ui/ModulePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("NavBar"));
    setMinimumWidth(165);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption->setObjectName(QStringLiteral("NavBarCaption"));
    m_caption->setContentsMargins(8, 6, 8, 6);
    QFont font = m_caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    m_caption->setFont(font);
    layout->addWidget(m_caption);
    layout->addWidget(m_stack, 1);
    m_largeLayout = new QVBoxLayout;
    m_largeLayout->setSpacing(0);
    layout->addLayout(m_largeLayout);
    auto *smallRow = new QWidget(this);
    smallRow->setObjectName(QStringLiteral("NavBarShortcuts"));
    m_smallLayout = new QHBoxLayout(smallRow);
    m_smallLayout->setContentsMargins(4, 2, 4, 2);
    // This stretch stays the last item, because small buttons are inserted before it, and so keeps
    // them packed to the left.
    m_smallLayout->addStretch(1);
    layout->addWidget(smallRow);
}

// Neither button is put in a layout here, so a showModules or setLargeButtons call must follow
// before they take their places.
void NavigationBar::addModule(Module module, ModulePanel *panel, const QIcon &icon)
{
    m_panels.insert(module, panel);
    m_stack->addWidget(panel);

    auto *large = new QToolButton(this);
    // Blanks are removed to make a single-word object name: "Browse Books" would give
    // "NavBarButton_BrowseBooks".
    large->setObjectName(QStringLiteral("NavBarButton_") + ModuleCaption(module).remove(u' '));
    large->setText(ModuleText(module));
    large->setIcon(icon);
    large->setIconSize(QSize(24, 24));
    large->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    large->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    large->setMinimumHeight(32);
    large->setCheckable(true);
    large->setAutoRaise(true);
    // The bar's style is for its module buttons, not for tool buttons in the panels.
    large->setProperty("moduleButton", true);
    // A checkable button flips its own mark when clicked; the next layout pass sets the mark again
    // from m_active.
    connect(large, &QToolButton::clicked, this, [this, module] { emit moduleClicked(module); });
    m_large.insert(module, large);

    auto *small = new QToolButton(this);
    small->setIcon(icon);
    small->setToolTip(ModuleText(module));
    small->setCheckable(true);
    small->setAutoRaise(true);
    small->setProperty("moduleButton", true);
    connect(small, &QToolButton::clicked, this, [this, module] { emit moduleClicked(module); });
    m_small.insert(module, small);
}

void NavigationBar::showModules(const QList<Module> &bar, Module active)
{
    m_bar = bar;
    m_active = active;
    // A module without a panel leaves the previous panel in view, while the caption and the marks
    // still change.
    if (ModulePanel *panel = m_panels.value(active))
        m_stack->setCurrentWidget(panel);
    m_caption->setText(ModuleText(active));
    layoutButtons();
}

void NavigationBar::setLargeButtons(int count)
{
    m_largeButtons = qMax(0, count);
    layoutButtons();
}

// Starts from empty rows each time, since a button may move between large and small. Removing a
// widget from a layout does not hide it, hence the separate hide().
void NavigationBar::layoutButtons()
{
    for (QToolButton *button : std::as_const(m_large)) {
        m_largeLayout->removeWidget(button);
        button->hide();
    }
    for (QToolButton *button : std::as_const(m_small)) {
        m_smallLayout->removeWidget(button);
        button->hide();
    }
    // The bar lists "Browse Books" at the top: the last position comes first.
    int shown = 0;
    // With five modules and m_largeButtons at 2, the last two positions of m_bar become large
    // buttons, the last one on top, and the other three become small icons from left to right.
    for (auto it = m_bar.crbegin(); it != m_bar.crend(); ++it) {
        const Module module = *it;
        QToolButton *button = shown < m_largeButtons ? m_large.value(module) : m_small.value(module);
        // A module that was never added is skipped without raising shown, so it uses up no large
        // place.
        if (!button)
            continue;
        if (shown < m_largeButtons)
            m_largeLayout->addWidget(button);
        else
            m_smallLayout->insertWidget(m_smallLayout->count() - 1, button);
        button->setChecked(module == m_active);
        button->show();
        ++shown;
    }
}

void NavigationBar::setScheme(const ColorScheme &scheme)
{
    m_scheme = scheme;
    // The checked button's colours are fixed and do not follow the scheme; the border and the
    // other gradients do.
    setStyleSheet(
        QStringLiteral(
            "#NavBar { border-right: 1px solid %1; }"
            "QLabel#NavBarCaption { color: white; background: qlineargradient(x1:0, y1:0, "
            "x2:0, y2:1, stop:0 %2, stop:1 %3); }"
            "QToolButton[moduleButton=\"true\"] { text-align: left; padding: 4px; border-top: 1px solid %1; "
            "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %5); }"
            "QToolButton[moduleButton=\"true\"]:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
            "stop:0 #FFE7A2, stop:1 #FFBE5A); }"
            "#NavBarShortcuts { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
            "stop:0 %4, stop:1 %5); }")
            .arg(scheme.divider.name(), scheme.captionFrom.name(), scheme.captionTo.name(), scheme.buttonFrom.name(),
                 scheme.buttonTo.name()));
    // Only panels added so far are reached, so a panel added later needs another setScheme call.
    for (ModulePanel *panel : std::as_const(m_panels))
        panel->setScheme(scheme);
}
