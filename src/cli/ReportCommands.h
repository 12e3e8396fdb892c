#pragma once

#include "cli/CliArguments.h"

#include <QStringList>
#include <QTextStream>

// "report": the printed reports written as PDF files.
//
//   report book KEY --pdf FILE
//   report list KIND [--sort CAPTION] [--descending] --pdf FILE
//   report wish --pdf FILE
//   report wish-compact --pdf FILE
//
// FILE - writes the PDF document to standard output.
//
// --printed-at YYYY-MM-DDTHH:MM:SS sets the time and date the pages show (default: now).

// Whether the command of these arguments is "report".
bool IsReportCommand(const CliArguments &arguments);
// Runs it; the exit status as RunCli gives it.
int RunReportCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err);
