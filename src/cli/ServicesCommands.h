#pragma once

#include "cli/CliArguments.h"

#include <QStringList>
#include <QTextStream>

// shelvana-cli backup [--dir DIR] and restore ARCHIVE. Returns -1 when the arguments name
// neither command, else the exit status as RunCli does.
int RunServicesCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err);
