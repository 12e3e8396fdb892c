#include "app/ui/PlannedModules.h"

#include "settings/OptionsRules.h"

#include <QPushButton>
#include <QWidget>

namespace {

const QString kTools = OptionsRules::kTools;

} // namespace

void WishListModule::mount(Mount &mount)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_WishList"));
    mount.setPage(OptionsRules::kWishList, page);
    mount.section(OptionsRules::kWishList, QStringLiteral("Common Actions"));
    mount.section(OptionsRules::kWishList, QStringLiteral("Wish List"));
}

void ImportExportModule::mount(Mount &mount)
{
    mount
        .addButton(kTools, QStringLiteral("Functions"), QStringLiteral("Button_ImportData"),
                   QStringLiteral("  Import && Export"))
        ->setEnabled(false);
}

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
