#pragma once

#include "core/ui/WindowModule.h"

#include <functional>

class CatalogueSession;
class MainWindowOptionsModel;
class TupdateForm;

// "Update Shelvana" among the Tools common actions: the update window, with the proxy of
// the main window's options.
class UpdateModule : public WindowModule
{
    Q_OBJECT

public:
    UpdateModule(const CatalogueSession &session, const MainWindowOptionsModel &options, QObject *parent = nullptr);

    void mount(Mount &mount) override;
    void Button_UpdateClick(QWidget *parent);

    // How the window runs: modally, unless a test drives it.
    using Runner = std::function<int(TupdateForm &)>;
    void setRunner(Runner runner) { m_runner = std::move(runner); }

private:
    const CatalogueSession &m_session;
    const MainWindowOptionsModel &m_options;
    Runner m_runner;
};
