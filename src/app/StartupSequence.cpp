/*
 * Runs the data steps and the window's steps of starting and closing in a fixed order. Starting
 * has two halves around the loading of the tables, and RunStartupSequence joins them for a caller
 * that loads in between on the same thread. A failed Result ends a sequence early, while warnings
 * travel along in a successful one.
 */
#include "app/StartupSequence.h"

#include "app/CatalogueLock.h"
#include "app/WindowPlacement.h"
#include "catalog/CatalogueSession.h"
#include "catalog/CatalogueSwitch.h"

#include <QCoreApplication>

namespace {

// Calling an empty std::function would throw, so a step left empty is skipped.
template <typename F, typename... Args> void call(const F &step, const Args &...args)
{
    if (step)
        step(args...);
}

} // namespace

Result RunStartupSequence(CatalogueSession &session, const MainWindowReadContext &context, MainWindowOptions &options,
                          const StartupSteps &steps)
{
    const Result begun = BeginStartupSequence(session);
    if (!begun)
        return begun;
    Result loaded = session.loadTables();
    // FinishStartupSequence returns only the load's result, so the warnings of the first half are
    // put in front of it here.
    loaded.warnings = begun.warnings + loaded.warnings;
    return FinishStartupSequence(session, loaded, context, options, steps);
}

Result BeginStartupSequence(CatalogueSession &session)
{
    // Comes before all other steps, so that a failed recovery leaves folders and temporary files
    // untouched.
    const Result recovered = session.finishInterruptedRestore();
    if (!recovered)
        return recovered;
    session.createFolders();
    session.finishInterruptedSave();
    session.removeStaleTemporaryFiles();
    return recovered;
}

Result FinishInterruptedRestore(const DataDirectory &data)
{
    // Without an interrupted restore no lock is taken, so a command that only reads can run beside
    // an open window.
    if (!CatalogueSwitch::interrupted(data))
        return Result::success();
    CatalogueLock lock(data);
    if (!lock.tryLock()) {
        Result busy = Result::success();
        busy.warnings.append(QCoreApplication::translate("StartupSequence",
                                                         "A restore of the catalogue is under way in another program; "
                                                         "what is read now may be incomplete."));
        return busy;
    }
    return CatalogueSwitch::finishInterrupted(data);
}

Result FinishStartupSequence(CatalogueSession &session, const Result &loaded, const MainWindowReadContext &context,
                             MainWindowOptions &options, const StartupSteps &steps)
{
    // After a failed load no window step runs and no page counts are migrated.
    if (!loaded)
        return loaded;
    call(steps.preparePages);

    const SettingsFile settings = session.settingsFile();
    readMainWindowOptions(settings, options, context);
    // Must come before restoreWindow, which receives the adjusted options.
    fitWindowOptionsToScreen(options, context.availableGeometry);
    session.migratePages();
    call(steps.makeDailyBackup, options);
    call(steps.restoreWindow, options);
    call(steps.restoreOptions, options);
    // The locations have to exist before showReadingLocations shows them.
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
