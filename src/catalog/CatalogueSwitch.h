#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"

#include <QString>
#include <QStringList>

// Puts a whole catalogue in place of the one in the data folder, as one set: the files
// lying directly in databases/, images/, authors/ and settings/ are replaced by those of a
// staged copy of the same folders in ".restore-incoming/". The switch is a series of
// renames on the data folder's own file system, and before each part of it the step
// reached is written to ".restore-step" (atomically). A program killed at any moment
// leaves a step that the next start finishes or undoes before it reads anything, so the
// catalogue it then opens is wholly the one before or wholly the new one.
//
// The steps, each a move of every file from one set of folders to another, resumed where
// it stopped:
//   "incoming ready"  the staged copy is whole; the files in place move to ".restore-previous/"
//   "old moved aside" the staged files move into place
//   "new in place"    the two folders beside the data are removed, then the step file
// and, when a move fails part-way while switching:
//   "new moving out"  the files put in place move back to ".restore-incoming/"
//   "old moving back" the files moved aside move back into place; then as at the end
namespace CatalogueSwitch {

// Where the new catalogue is staged, and where the one replaced waits until the switch
// is over: folders beside the catalogue's in the data folder, so that moves are renames.
QString incomingPath(const DataDirectory &data);
QString previousPath(const DataDirectory &data);
// The file naming the step a switch has reached.
QString stepPath(const DataDirectory &data);

// Whether a switch or its staging was left unfinished: the step file or one of the two
// folders is there.
bool interrupted(const DataDirectory &data);

// Makes the staging folder afresh, with an empty folder for each of the catalogue's.
Result prepareIncoming(const DataDirectory &data);
// Removes the staging folder of a switch that is not going to happen.
void discardIncoming(const DataDirectory &data);

// Switches to the staged catalogue, which must be whole. On a failure the catalogue in
// place is put back and the failure returned.
Result switchToIncoming(const DataDirectory &data);

// At the start of a program that holds the data folder's lock, before anything of the
// catalogue is read: finishes a switch that was interrupted once its staged copy was
// whole, undoes one interrupted while it was being undone, and removes a staging folder
// that never became whole. Says what it did in the result's warnings; fails (and the
// catalogue must not be opened) when a move fails.
Result finishInterrupted(const DataDirectory &data);

} // namespace CatalogueSwitch
