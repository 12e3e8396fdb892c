#pragma once

#include "cli/CliCommands.h"
#include "support/TestDataDir.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// One run of the command-line tool as a script sees it: the exit status and what it
// printed on standard output and standard error.
struct CliRun
{
    int status;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList &args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunCli(args, QStringLiteral("/nonexistent"), outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

// The tool run on a test's data folder.
inline CliRun runCliOn(const TestDataDir &dir, const QStringList &args)
{
    return runCli(QStringList{QStringLiteral("--data-dir"), dir.path()} + args);
}
