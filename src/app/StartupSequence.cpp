#include "app/StartupSequence.h"

#include "app/WindowPlacement.h"
#include "catalog/CatalogueSession.h"

namespace {

template <typename F, typename... Args> void call(const F &step, const Args &...args)
{
    if (step)
        step(args...);
}

} // namespace

Result RunStartupSequence(CatalogueSession &session, const MainWindowReadContext &context, MainWindowOptions &options,
                          const StartupSteps &steps)
{
    BeginStartupSequence(session);
    const Result loaded = session.loadTables();
    return FinishStartupSequence(session, loaded, context, options, steps);
}

void BeginStartupSequence(CatalogueSession &session)
{
    session.createFolders();
    session.finishInterruptedSave();
    session.removeStaleTemporaryFiles();
}

Result FinishStartupSequence(CatalogueSession &session, const Result &loaded, const MainWindowReadContext &context,
                             MainWindowOptions &options, const StartupSteps &steps)
{
    if (!loaded)
        return loaded;
    call(steps.preparePages);

    const SettingsFile settings = session.settingsFile();
    readMainWindowOptions(settings, options, context);
    fitWindowOptionsToScreen(options, context.availableGeometry);
    session.migratePages();
    call(steps.makeDailyBackup, options);
    call(steps.restoreWindow, options);
    call(steps.restoreOptions, options);
    session.ensureReadingLocations(options.readingLocation, options.readLocation);
    call(steps.showReadingLocations);
    call(steps.activateModule, options);
    call(steps.restoreSplitters, options);
    call(steps.showCounts);
    return loaded;
}

Result RunCloseSequence(CatalogueSession &session, const MainWindowOptions &options)
{
    const Result saved = session.save();
    if (!saved)
        return saved;
    SettingsFile settings = session.settingsFile();
    return writeMainWindowOptions(settings, options);
}
