/*
 * Puts the update button among the tools and opens a new TupdateForm for each click. The session
 * and the options are held by reference, so both have to outlive the module.
 */
#include "services/ui/UpdateModule.h"

#include "catalog/CatalogueSession.h"
#include "services/ui/TupdateForm.h"
#include "settings/MainWindowOptionsModel.h"
#include "settings/OptionsRules.h"

#include <QCoreApplication>
#include <QPushButton>

UpdateModule::UpdateModule(const CatalogueSession &session, const MainWindowOptionsModel &options, QObject *parent)
    : WindowModule(parent), m_session(session), m_options(options)
{
}

void UpdateModule::mount(Mount &mount)
{
    QPushButton *button =
        mount.addButton(OptionsRules::kTools, QCoreApplication::translate("Section", "Common Actions"),
                        QStringLiteral("Button_Update"), tr("  Update Shelvana"));
    if (button)
        connect(button, &QPushButton::clicked, this, [this, button] { Button_UpdateClick(button->window()); });
}

void UpdateModule::Button_UpdateClick(QWidget *parent)
{
    const MainWindowOptions &o = m_options.values();
    // The options are read at the click, so proxy changes made since the last check count without
    // the module following their changed signal.
    TupdateForm form(m_session.dataDirectory(), {o.proxy, o.proxyName, o.proxyPort}, parent);
    if (m_runner)
        m_runner(form);
    else
        form.exec();
}
