#include "app/ui/PlannedModules.h"

#include "settings/OptionsRules.h"

#include <QPushButton>

namespace {

const QString kTools = OptionsRules::kTools;

} // namespace

void BackupsModule::mount(Mount &mount)
{
    mount
        .addButton(kTools, QStringLiteral("Functions"), QStringLiteral("Button_CleanBackups"),
                   QStringLiteral("  Backup Manager"))
        ->setEnabled(false);
}

void UpdateModule::mount(Mount &mount)
{
    mount
        .addButton(kTools, QStringLiteral("Common Actions"), QStringLiteral("Button_Update"),
                   QStringLiteral("  Update Shelvana"))
        ->setEnabled(false);
}
