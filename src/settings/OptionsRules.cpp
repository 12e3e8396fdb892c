/*
 * Stateless rules that turn the options page's switches into what its controls show, and keep the
 * start-up module choice valid when the module list changes.
 */
#include "settings/OptionsRules.h"

namespace OptionsRules {

Presentation present(const Switches &switches)
{
    Presentation result;
    result.minutesEnabled = switches.autosave;
    result.startupModuleEnabled = !switches.saveActivePanel;
    result.readingGroupVisible = switches.showReadBooks;
    result.wishListGroupVisible = switches.showWishList;
    result.flagsNowOffered = switches.showFlags;
    result.lowQualityImportOffered = switches.lowQualityDownloads;
    result.descriptionProvidersVisible = switches.enableDescriptions;
    // Both switches are needed: with the proxy on but downloads off, the fields stay hidden.
    result.proxyFieldsVisible = switches.enableDownloads && switches.proxy;
    return result;
}

QStringList startupModules(bool showReadBooks, bool showWishList)
{
    QStringList result{kBrowseBooks, kSearchBooks};
    if (showReadBooks)
        result.append(kReadBooks);
    if (showWishList)
        result.append(kWishList);
    // The index of this entry varies from 2 to 4 with the optional modules, so a choice is carried
    // over by text, not by index.
    result.append(kTools);
    return result;
}

int startupModuleChoice(const QStringList &modules, const QString &chosenBefore)
{
    const qsizetype found = modules.indexOf(chosenBefore);
    // A chosen "Read Books" that is no longer listed gives -1 above, hence 0; an empty list also
    // gives 0.
    return found < 0 ? 0 : int(found);
}

} // namespace OptionsRules
