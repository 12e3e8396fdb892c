#pragma once

#include "core/ui/WindowModule.h"

#include <functional>

class CatalogueSession;
class Dialogs;
class QString;
class QWidget;
class TimportExportForm;

// "Import && Export" among the Tools functions: runs the data management wizard modally
// and, once it closes, announces the books table so that the lists and counts follow an
// import.
class ImportExportModule : public WindowModule
{
    Q_OBJECT

public:
    ImportExportModule(CatalogueSession &session, Dialogs &dialogs, QObject *parent = nullptr);

    void mount(Mount &mount) override;

    // How the wizard runs: modally, unless a test drives it and returns its result.
    using Runner = std::function<int(TimportExportForm &)>;
    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // Opens the wizard over the window of parent; with a file, at that file's import.
    void Button_ImportDataClick(QWidget *parent, const QString &importFile = QString());

signals:
    // The wizard has closed: the catalogue may hold new books and lookup names.
    void catalogueChanged();

private:
    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    Runner m_runner;
};
