#pragma once

#include "cli/CliArguments.h"

#include <QStringList>
#include <QTextStream>

// shelvana-cli site: makes the web site as the data management wizard's "Export Website"
// does, from a template set or from templates and options given one by one.

// Whether the arguments ask for the site command (its options are its own).
bool IsSiteCommand(const CliArguments &arguments);

// Runs the command on the whole argument list (--data-dir included). Returns the exit status:
// 0 done, 1 an error (told on err), 2 a usage error.
int RunSiteCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err);
