#pragma once

#include "cli/CliArguments.h"
#include "help/HelpDocument.h"

#include <QStringList>
#include <QTextStream>

// The help of shelvana-cli, read from shelvana-cli.help (built in as a resource), the one
// source of its --help text, its manual page and its shell completions.
const HelpDocument &CliHelp();

// "--help" or "-h" anywhere, or the command "help": prints the whole help, or the help of
// the command named, on out. Returns the exit status, or -1 when the arguments ask for no
// help.
int RunCliHelp(const CliArguments &arguments, QTextStream &out, QTextStream &err);

// A usage error: "shelvana-cli: PROBLEM" and, after an empty line, every usage line.
int CliUsageError(QTextStream &err, const QString &problem);
// A usage error of one command: "shelvana-cli: PROBLEM", then that command's usage lines.
int CliCommandUsageError(QTextStream &err, const QString &command, const QString &problem);
