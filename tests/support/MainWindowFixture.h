#pragma once

#include "app/ui/TmainForm.h"
#include "support/CatalogueBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <memory>

// The main window as a test meets it: a temporary data folder holding a catalogue, dialogs
// answered by script, and the window on that folder. The window is made by open() or show(),
// so that a test can first add files to the folder (a settings file, pictures) and the window
// can be made again on the same folder, as at a restart.
class MainWindowFixture
{
public:
    // A data folder holding the catalogue's tables; without one the folder is empty, as at
    // the first start.
    explicit MainWindowFixture(const CatalogueBuilder &catalogue = CatalogueBuilder()) { catalogue.saveTo(dir); }

    TestDataDir dir;
    ScriptedDialogs dialogs;

    // Makes the main window on the data folder, not shown yet. A window made before is
    // destroyed first.
    TmainForm &open();
    // Makes the main window, shows it and waits until its catalogue has loaded (or failed
    // to) and the start-up sequence has run.
    TmainForm &show();
    // Waits for a window shown by the test itself as show() does; false when it never ends.
    static bool waitForStart(TmainForm &window);
    // The window made last.
    TmainForm &form() { return *m_form; }
    // Destroys the window (close() it first for the close sequence).
    void destroy() { m_form.reset(); }

private:
    std::unique_ptr<TmainForm> m_form;
};
