#include "app/ui/PlannedModules.h"

#include "settings/OptionsRules.h"

#include <QPushButton>

namespace {

const QString kTools = OptionsRules::kTools;

} // namespace

void UpdateModule::mount(Mount &mount)
{
    mount
        .addButton(kTools, QStringLiteral("Common Actions"), QStringLiteral("Button_Update"),
                   QStringLiteral("  Update Shelvana"))
        ->setEnabled(false);
}
