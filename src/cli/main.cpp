/*
 * Makes the application object the command needs, runs the command through RunCli and returns its
 * status.
 */
#include "cli/CliCommands.h"
#include "cli/ReportCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Decoded by hand, as no application object exists yet and the command decides which kind to
    // make.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    // Reports lay out text with fonts, which need the GUI application; it runs without a
    // display unless told otherwise.
    std::unique_ptr<QCoreApplication> app;
    if (IsReportCommand(CliArguments::parse(given))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Taken again from the application, which has removed the options meant for Qt itself; the
    // first entry is the program name.
    QStringList arguments = app->arguments();
    arguments.removeFirst();
    const int status = RunCli(arguments, QCoreApplication::applicationDirPath(), out, err);
    out.flush();
    err.flush();
    return status;
}
