/*
 * Turns the command line into LookupServer::Options, fits the cap on connections to the
 * descriptors the process may open, then starts the server and runs the event loop. Arguments are
 * handled from left to right, so a repeated option overrides its earlier value, and --help or
 * --version ends the program as soon as it is reached. The exit code is 2 for a bad command line
 * and 1 when the server cannot listen.
 */
#include "lookupd/LookupServer.h"

#include "core/ShelvanaVersion.h"
#include "help/HelpText.h"
#include "lookup/LookupServices.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

namespace {

const HelpDocument &help()
{
    // Read on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const HelpDocument document = ReadHelpFile(QStringLiteral(":/help/shelvana-lookupd.help")).document;
    return document;
}

// Descriptors kept aside from client connections: the requests to Open Library, the
// listening socket, the event loops' own.
constexpr rlim_t kReservedDescriptors = 128;

// Raises the limit of open descriptors as far as the system allows and returns it.
rlim_t raiseDescriptorLimit()
{
    rlimit limit{};
    // When the limit cannot be read, 1024 is assumed, which leaves 1024 - 128 = 896 connections
    // for clients.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    // A process may raise its soft limit up to the hard one without privileges. If that fails,
    // limit still holds the old value, which is then what gets returned.
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur;
}

// Takes whole numbers from 1 up to the largest int; "0", "-5", "12x" and a number too large for
// int are refused. On failure value keeps what it held.
bool readCount(const QString &text, int &value)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || number < 1)
        return false;
    value = number;
    return true;
}

bool readSeconds(const QString &text, int &milliseconds)
{
    bool isNumber = false;
    const double seconds = text.toDouble(&isNumber);
    if (!isNumber || !(seconds > 0) || seconds > 86400)
        return false;
    // "1.5" becomes 1500. A value such as "0.0004" would be cut to 0 milliseconds and is raised to
    // 1.
    milliseconds = qMax(1, int(seconds * 1000));
    return true;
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
    // The options that take a value. The last branch of the chain below has no test of its own and
    // stands for --source-timeout, so a name added here needs its own branch there.
    const QStringList valued = {
        QStringLiteral("--listen"),          QStringLiteral("--source"),        QStringLiteral("--covers"),
        QStringLiteral("--public-url"),      QStringLiteral("--max-in-flight"), QStringLiteral("--max-connections"),
        QStringLiteral("--max-per-address"), QStringLiteral("--idle-timeout"),  QStringLiteral("--source-timeout")};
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
        if (!hasValue || !valued.contains(arg)) {
            err << "shelvana-lookupd: unknown or incomplete option " << arg << "\n\n" << UsageText(help());
            return 2;
        }
        // Steps over the value so that the loop does not read it as an option. It is taken as it
        // stands, even when it begins with dashes.
        const QString value = arguments.at(++i);
        bool valid = true;
        QString needs;
        if (arg == QLatin1String("--listen")) {
            valid = LookupServer::parseListen(value, options.address, options.port);
            needs = QStringLiteral("ADDR:PORT");
        } else if (arg == QLatin1String("--source")) {
            options.source = serviceBase(value);
        } else if (arg == QLatin1String("--covers")) {
            options.covers = serviceBase(value);
        } else if (arg == QLatin1String("--public-url")) {
            valid = LookupServer::isPublicUrl(value);
            options.publicUrl = serviceBase(value);
            needs = QStringLiteral("an http or https address");
        } else if (arg == QLatin1String("--max-in-flight")) {
            valid = readCount(value, options.maxInFlight);
            needs = QStringLiteral("a positive number");
        } else if (arg == QLatin1String("--max-connections")) {
            valid = readCount(value, options.maxConnections);
            needs = QStringLiteral("a positive number");
        } else if (arg == QLatin1String("--max-per-address")) {
            valid = readCount(value, options.maxConnectionsPerAddress);
            needs = QStringLiteral("a positive number");
        } else if (arg == QLatin1String("--idle-timeout")) {
            valid = readSeconds(value, options.idleTimeoutMilliseconds);
            // One option sets both bounds: how long a connection may stay idle and how long a
            // request's head may take.
            options.requestTimeoutMilliseconds = options.idleTimeoutMilliseconds;
            needs = QStringLiteral("a number of seconds");
        } else {
            valid = readSeconds(value, options.sourceTimeoutMilliseconds);
            // Likewise the silence allowed and the time for the whole answer move together.
            options.readTimeoutMilliseconds = options.sourceTimeoutMilliseconds;
            needs = QStringLiteral("a number of seconds");
        }
        if (!valid) {
            err << "shelvana-lookupd: " << arg << " needs " << needs << ", not " << value << "\n";
            return 2;
        }
    }

    // Every connection costs a descriptor; the cap on connections stays below the limit,
    // so that running out of descriptors refuses new clients instead of failing.
    const rlim_t descriptors = raiseDescriptorLimit();
    // The first test keeps the unsigned subtraction from wrapping around. With 1024 descriptors
    // the default cap of 1024 drops to 896. The cast to int cannot overflow, as the result is
    // smaller than maxConnections.
    if (descriptors > kReservedDescriptors && rlim_t(options.maxConnections) > descriptors - kReservedDescriptors) {
        options.maxConnections = int(descriptors - kReservedDescriptors);
        err << "shelvana-lookupd: at most " << options.maxConnections << " connections, as only " << descriptors
            << " descriptors may be open\n";
    }

    // Made after app and so destroyed before it, as its sockets and timers need the application
    // object.
    LookupServer server(options);
    const quint16 port = server.start();
    if (port == 0) {
        err << "shelvana-lookupd: cannot listen on " << options.address.toString() << ":" << options.port << "\n";
        return 1;
    }
    out << "shelvana-lookupd listening on " << options.address.toString() << ":" << port << "\n";
    // exec() does not return while the server runs, so without the flush the line would stay in
    // the stream's buffer.
    out.flush();
    return app.exec();
}
