#include "support/MainWindowFixture.h"

TmainForm &MainWindowFixture::open()
{
    m_form.reset();
    m_form = std::make_unique<TmainForm>(DataDirectory::locate(QString(), dir.path()), &dialogs);
    return *m_form;
}

TmainForm &MainWindowFixture::show()
{
    TmainForm &window = open();
    window.show();
    return window;
}
