#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"
#include "settings/MainWindowSettings.h"

#include <functional>

class CatalogueSession;

// The window's parts of the start-up sequence; each one may be left empty.
struct StartupSteps
{
    std::function<void()> preparePages;                              // pages and browse choices
    std::function<void(const MainWindowOptions &)> makeDailyBackup;  // daily backup and cleaning
    std::function<void(const MainWindowOptions &)> restoreWindow;    // position, size, state
    std::function<void(const MainWindowOptions &)> restoreOptions;   // option controls and their handlers
    std::function<void()> showReadingLocations;                      // the two location choices
    std::function<void(const MainWindowOptions &)> activateModule;   // start-up module
    std::function<void(const MainWindowOptions &)> restoreSplitters; // splitter positions
    std::function<void()> showCounts;                                // status bar counts
};

// Runs the start-up sequence in its order: an interrupted restore finished or undone,
// folders, tables (upgrade and sweep
// included), the window's pages, the settings, the pages migration, the daily
// backup, window state and options, the reading locations, the start-up module,
// the splitters and the counts. Stops at a table that cannot be read and returns its
// message; otherwise returns success with the warnings of the load (damaged tables).
Result RunStartupSequence(CatalogueSession &session, const MainWindowReadContext &context, MainWindowOptions &options,
                          const StartupSteps &steps);

// The same sequence in two parts, for a window that loads the tables on another thread
// in between (CatalogueSession::loadTablesApart, then adoptTables): the steps before
// the tables (an interrupted restore, folders, stale temporary files), and the steps
// after them, given the load's outcome. When the first part fails the tables must not
// be loaded; its warnings are for the user as those of the load are.
Result BeginStartupSequence(CatalogueSession &session);
Result FinishStartupSequence(CatalogueSession &session, const Result &loaded, const MainWindowReadContext &context,
                             MainWindowOptions &options, const StartupSteps &steps);

// For a program that does not hold the data folder's lock (the command-line tool): when a
// restore of the catalogue was interrupted, takes the lock and finishes or undoes it, as
// the window's start does. When another program holds the lock (which may be the one
// restoring) nothing is touched and a warning says so.
Result FinishInterruptedRestore(const DataDirectory &data);

// The close sequence: save every table, then write the window's settings. Returns the
// first failure; the window stays open then, and settings are not written after a
// failed save.
Result RunCloseSequence(CatalogueSession &session, const MainWindowOptions &options);
