/*
 * Makes the main window on the fixture's folder with scripted dialogs, and optionally shows it and
 * waits for loading to end.
 */
#include "support/MainWindowFixture.h"

#include "support/WaitUntil.h"

TmainForm &MainWindowFixture::open()
{
    m_form.reset();
    const DataDirectory data = DataDirectory::locate(QString(), dir.path());
    // The backup maker below holds its own copy of data, since it is called after open() has
    // returned.
    m_form = std::make_unique<TmainForm>(data, &dialogs);
    // The daily backup is written at once, without its window.
    m_form->setBackupMaker([data](const QString &path) { return BackupArchive::write(data, path); });
    return *m_form;
}

TmainForm &MainWindowFixture::show()
{
    TmainForm &window = open();
    window.show();
    waitForStart(window);
    return window;
}

bool MainWindowFixture::waitForStart(TmainForm &window)
{
    return waitUntil([&window] { return !window.isLoading(); });
}
