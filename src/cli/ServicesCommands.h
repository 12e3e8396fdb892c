#pragma once

#include "catalog/DataDirectory.h"
#include "cli/CliArguments.h"

#include <QStringList>
#include <QTextStream>

// shelvana-cli backup [--dir DIR] and restore ARCHIVE. Returns -1 when the arguments name
// neither command, else the exit status as RunCli does.
int RunServicesCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err);

// Before a command opens the catalogue: finishes or undoes a restore that was interrupted
// (FinishInterruptedRestore) and tells what it did on err. False, with the message, when
// the catalogue must not be opened.
bool FinishInterruptedRestoreFirst(const DataDirectory &data, QTextStream &err);
