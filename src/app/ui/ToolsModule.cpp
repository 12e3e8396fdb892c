/*
 * Builds the pages and buttons of the Tools module and keeps them in step with the shell and the
 * options. mount() creates the pages and connects them, so it has to run before the other methods,
 * which use the page pointers without checking them. From then on a page button only asks the
 * shell for its page; the shell's stateChanged signal comes back to mark the active button and to
 * start the statistics count. Requests to save or to browse books leave as signals.
 */
#include "app/ui/ToolsModule.h"

#include "app/ShellController.h"
#include "app/ui/TaboutForm.h"
#include "browse/Statistics.h"
#include "browse/ui/stats/StatisticsPage.h"
#include "catalog/CatalogueSession.h"
#include "core/RegionalFormats.h"
#include "core/ui/ModuleButton.h"
#include "settings/MainWindowOptionsModel.h"
#include "settings/ui/OptionsPage.h"
#include "store/ReadingLocations.h"
#include "store/ui/DatabaseEditorPage.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

ToolsModule::ToolsModule(CatalogueSession &session, Dialogs &dialogs, MainWindowOptionsModel &options,
                         ShellController &shell, QObject *parent)
    : WindowModule(parent), m_session(session), m_dialogs(dialogs), m_options(options), m_shell(shell)
{
}

void ToolsModule::mount(Mount &mount)
{
    // Kept because showStatistics() switches the busy indicator through it long after this call
    // has returned, so the mount must outlive that use.
    m_mount = &mount;
    const QString tools = ModuleCaption(Module::Tools);
    TabSheet_Databases = new DatabaseEditorPage(m_session.catalogue(), m_dialogs);
    mount.addPage(tools, ToolsPageTitle(ToolsPage::Editor), TabSheet_Databases);
    TabSheet_Options = new OptionsPage(m_options);
    mount.addPage(tools, ToolsPageTitle(ToolsPage::Options), TabSheet_Options);
    auto *stats = new QWidget;
    stats->setObjectName(QStringLiteral("TabSheet_Stats"));
    m_stats = new StatisticsPage(stats);
    auto *statsLayout = new QVBoxLayout(stats);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->addWidget(m_stats);
    mount.addPage(tools, ToolsPageTitle(ToolsPage::Stats), stats);

    connect(mount.addButton(tools, QCoreApplication::translate("Section", "Common Actions"),
                            QStringLiteral("Button_About"), tr("  About Shelvana")),
            &QPushButton::clicked, this, [this] {
                // window() is asked at the click, not while mounting, so the dialog gets the
                // window the options page sits in by then.
                TaboutForm about(TabSheet_Options->window());
                about.exec();
            });
    // The order matters: onShellStateChanged() compares a button's index with int(toolsPage), so
    // the entry at index 0 must be the page whose value is 0.
    const QList<QPair<ToolsPage, QString>> pages = {{ToolsPage::Options, QStringLiteral("Button_ToolOptions")},
                                                    {ToolsPage::Editor, QStringLiteral("Button_ToolEditor")},
                                                    {ToolsPage::Stats, QStringLiteral("Button_ToolStats")}};
    for (const auto &[page, name] : pages) {
        QPushButton *button = mount.addButton(tools, QCoreApplication::translate("Section", "Tools"), name,
                                              QStringLiteral("  ") + ToolsPageText(page));
        m_pageButtons.append(button);
        connect(button, &QPushButton::clicked, this, [this, page = page] { m_shell.showToolsPage(page); });
    }

    connect(TabSheet_Options, &OptionsPage::saveDatabaseNowRequested, this, &ToolsModule::saveRequested);
    connect(TabSheet_Options, &OptionsPage::locationListAboutToOpen, this, &ToolsModule::showLocationNames);
    // Records removed in the database editor show in the counts at once; the lists
    // show them when they are next built.
    connect(TabSheet_Databases, &DatabaseEditorPage::tablesChanged, &m_session.changes(),
            &CatalogueChanges::announceTable);
    // A choice other than Author goes out as a category, so a further kind of row would need its
    // own case here.
    connect(m_stats, &StatisticsPage::browseRequested, this, [this](StatBrowseChoice choice, const QString &name) {
        emit browseRequested(
            choice == StatBrowseChoice::Author ? QStringLiteral(" Author") : QStringLiteral(" Category"), name);
    });
    connect(&m_shell, &ShellController::stateChanged, this, &ToolsModule::onShellStateChanged);
}

void ToolsModule::onShellStateChanged()
{
    const ShellState &s = m_shell.state();
    for (int i = 0; i < m_pageButtons.size(); ++i)
        setModuleButtonActive(m_pageButtons[i], s.active == Module::Tools && int(s.toolsPage) == i);
    // The statistics are counted each time their page is shown.
    if (s.active == Module::Tools && s.page == Page::Stats && !m_statsShown) {
        // Set before the count, so a state change raised meanwhile does not start a second one.
        // Later changes with the page still open take neither branch.
        m_statsShown = true;
        showStatistics();
    } else if (s.page != Page::Stats) {
        // Leaving for another page arms the next count. If only the module changes while page
        // stays at Stats, the flag is left as it is.
        m_statsShown = false;
    }
}

void ToolsModule::showStatistics()
{
    m_mount->setWorking(true);
    m_stats->setOptions(m_shell.state().wishListShown, m_options.values().showHistory, m_options.values().enableTags);
    m_stats->showStatistics(ComputeStatistics(m_session.catalogue(), RegionalFormats::current()));
    m_mount->setWorking(false);
}

void ToolsModule::followOptions(const MainWindowOptions &previous, bool all)
{
    // Takes a pointer to an option's member: with showHistory false in previous and true now, the
    // History tab is updated; with equal values it is skipped unless all is set.
    const MainWindowOptions &o = m_options.values();
    const auto changed = [&](auto member) { return all || previous.*member != o.*member; };
    // Either option triggers the update, but the value comes from the shell, so the shell's state
    // must be current before this call.
    if (changed(&MainWindowOptions::showReadBooks) || changed(&MainWindowOptions::showWishList))
        TabSheet_Databases->setTabVisible(TableId::WishList, m_shell.state().wishListShown);
    if (changed(&MainWindowOptions::showHistory))
        TabSheet_Databases->setTabVisible(TableId::History, o.showHistory);
    if (changed(&MainWindowOptions::enableTags))
        TabSheet_Databases->setTabVisible(TableId::Tags, o.enableTags);
}

void ToolsModule::showLocationNames()
{
    TabSheet_Options->setLocationNames(LocationNames(m_session.catalogue()));
}

void ToolsModule::setSchemeColor(const QColor &color)
{
    TabSheet_Options->setSchemeColor(color);
    m_stats->setSchemeColor(color);
}
