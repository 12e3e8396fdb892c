#pragma once

#include "core/ui/WindowModule.h"
#include "settings/MainWindowSettings.h"

#include <QList>

class CatalogueSession;
class DatabaseEditorPage;
class Dialogs;
class MainWindowOptionsModel;
class OptionsPage;
class QColor;
class ShellController;
class StatisticsPage;

// The "Tools" module: the options page, the database editor and the statistics page,
// the buttons that switch between them and "About Shelvana".
class ToolsModule : public WindowModule
{
    Q_OBJECT

public:
    ToolsModule(CatalogueSession &session, Dialogs &dialogs, MainWindowOptionsModel &options, ShellController &shell,
                QObject *parent = nullptr);

    void mount(Mount &mount) override;

    // Follows the options that differ from previous, or all of them.
    void followOptions(const MainWindowOptions &previous, bool all);
    // The options page lists the catalogue's locations as they are now.
    void showLocationNames();
    void setSchemeColor(const QColor &color);

signals:
    // "Save Database Now" on the options page.
    void saveRequested();
    // A double click on a statistics row: the books of that author or category.
    void browseRequested(const QString &choice, const QString &name);

private:
    void onShellStateChanged();
    void showStatistics();

    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    MainWindowOptionsModel &m_options;
    ShellController &m_shell;
    Mount *m_mount = nullptr;

    DatabaseEditorPage *TabSheet_Databases = nullptr;
    OptionsPage *TabSheet_Options = nullptr;
    StatisticsPage *m_stats = nullptr;
    QList<QPushButton *> m_pageButtons;
    bool m_statsShown = false;
};
