/*
 * Runs the lookup server as a command-line program. Options are read from left to right into
 * LookupServer::Options, the server is started, and the event loop then does the serving. The exit
 * status is 2 for a bad option, 1 when listening fails and 0 after help or version output.
 */
#include "lookupd/LookupServer.h"

#include "core/ShelvanaVersion.h"
#include "help/HelpText.h"
#include "lookup/LookupServices.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const HelpDocument &help()
{
    // The help is read at the first call only, so a normal start never loads it.
    static const HelpDocument document = ReadHelpFile(QStringLiteral(":/help/shelvana-lookupd.help")).document;
    return document;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);
    LookupServer::Options options;
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out << HelpText(help());
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            out << "shelvana-lookupd " << SHELVANA_VERSION << "\n";
            return 0;
        }
        // Options that take no value have returned by now, so a missing value and an unknown name
        // end in the same message; past this test, at(++i) is within the list.
        if (!hasValue || (arg != QLatin1String("--listen") && arg != QLatin1String("--source") &&
                          arg != QLatin1String("--covers"))) {
            err << "shelvana-lookupd: unknown or incomplete option " << arg << "\n\n" << UsageText(help());
            return 2;
        }
        const QString value = arguments.at(++i);
        if (arg == QLatin1String("--listen")) {
            if (!LookupServer::parseListen(value, options.address, options.port)) {
                err << "shelvana-lookupd: --listen needs ADDR:PORT, not " << value << "\n";
                return 2;
            }
        } else if (arg == QLatin1String("--source")) {
            options.source = serviceBase(value);
        } else {
            options.covers = serviceBase(value);
        }
    }
    LookupServer server(options);
    const quint16 port = server.start();
    if (port == 0) {
        err << "shelvana-lookupd: cannot listen on " << options.address.toString() << ":" << options.port << "\n";
        return 1;
    }
    // Prints the port that start() returned, which differs from the requested one when port 0
    // leaves the choice to the system.
    out << "shelvana-lookupd listening on " << options.address.toString() << ":" << port << "\n";
    // exec() does not return while the server runs, so without the flush the line could stay in
    // the buffer.
    out.flush();
    return app.exec();
}
