/*
 * Runs the two online commands, a book search and a description fetch, and prints what comes back.
 * RunLookupCommand checks the arguments before it reads any settings, then hands over to lookup or
 * describe. Both start an asynchronous request and wait in a local event loop until a signal ends
 * it, so the handlers run inside exec() and leave their outcome in local variables that are
 * examined afterwards.
 */
#include "cli/LookupCommands.h"

#include "lookup/DescriptionFetch.h"
#include "lookup/LookupConnection.h"
#include "lookup/LookupRequests.h"
#include "lookup/SearchLoop.h"
#include "settings/MainWindowSettings.h"
#include "settings/SettingsFile.h"

#include <QEventLoop>

namespace {

constexpr int kOk = 0;
constexpr int kError = 1;
constexpr int kUsage = -1;

struct LookupSetup
{
    LookupOptions options;
    LookupServices services;
};

LookupSetup readSetup(const DataDirectory &dataDir)
{
    const SettingsFile settings(dataDir.settingsPath());
    MainWindowOptions mainOptions;
    readMainWindowOptions(settings, mainOptions, MainWindowReadContext());
    return {LookupOptions::from(mainOptions), LookupServices::read(settings)};
}

// Keeps a result on one line with seven columns: each tab, line feed or carriage return inside a
// value becomes one space, so a title with a tab in it does not shift the columns after it.
QString field(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

int lookup(const LookupSetup &setup, const QString &query, QTextStream &out, QTextStream &err)
{
    LookupConnection connection(setup.options, setup.services);
    SearchRequest request = connection.searchRequest(searchTextOfQuery(query).search, QString());
    // Only text is printed, so no pictures are needed.
    request.downloadThumbnails = false;
    SearchLoop loop(connection.client(), request);
    QEventLoop events;
    QString failure;
    // Results are printed as they arrive. Lines already written stay on out even if the search
    // fails later and the status is 1.
    QObject::connect(&loop, &SearchLoop::resultFound, [&out](int, int, const LookupResult &result) {
        out << field(result.ean) << '\t' << field(result.caption) << '\t' << field(result.author) << '\t'
            << field(result.publisher) << '\t' << field(result.binding) << '\t' << field(result.pages) << '\t'
            << field(result.year) << "\n";
    });
    QObject::connect(&loop, &SearchLoop::failed, &events, [&failure, &events](const QString &message) {
        failure = message;
        events.quit();
    });
    QObject::connect(&loop, &SearchLoop::finished, &events, &QEventLoop::quit);
    // The handlers are connected before this call, so the first signal already finds them in
    // place.
    loop.start();
    events.exec();
    if (!failure.isEmpty()) {
        err << failure << "\n";
        return kError;
    }
    return kOk;
}

int describe(const LookupSetup &setup, DescriptionService service, const QString &value, QTextStream &out,
             QTextStream &err)
{
    LookupConnection connection(setup.options, setup.services);
    DescriptionFetch fetch(connection.client(), setup.services, QString());
    QEventLoop events;
    DescriptionOutcome outcome;
    QObject::connect(&fetch, &DescriptionFetch::finished, &events, [&outcome, &events](const DescriptionOutcome &got) {
        // Copied, because the reference is only sure to hold while the signal is being handled.
        outcome = got;
        events.quit();
    });
    // For Amazon the value goes in as the last argument, the page address; for the other services
    // it goes in as the second, the EAN. The unused one stays empty.
    const bool product = service == DescriptionService::Amazon;
    fetch.start(service, product ? QString() : value, product ? value : QString());
    events.exec();
    if (outcome.failed) {
        err << outcome.message << "\n";
        return kError;
    }
    // Finding no description is not an error: nothing is printed and the status is 0.
    if (!outcome.text.isEmpty())
        out << outcome.text << "\n";
    return kOk;
}

} // namespace

bool IsLookupCommand(const QString &command)
{
    return command == QLatin1String("lookup") || command == QLatin1String("describe");
}

int RunLookupCommand(const DataDirectory &dataDir, const QString &command, const QStringList &arguments,
                     QTextStream &out, QTextStream &err)
{
    if (command == QLatin1String("lookup")) {
        if (arguments.size() != 1 || arguments.first().trimmed().isEmpty())
            return kUsage;
        // Trimming served only the test for a blank query; the query is passed on as typed,
        // whereas describe gets its value trimmed.
        return lookup(readSetup(dataDir), arguments.first(), out, err);
    }
    DescriptionService service = DescriptionService::LibraryThing;
    // The size is tested first because first() and at(1) need both arguments to be there. The
    // second test also fills in service, which describe then uses.
    if (arguments.size() != 2 || !descriptionServiceForCommandName(arguments.first(), service) ||
        arguments.at(1).trimmed().isEmpty())
        return kUsage;
    return describe(readSetup(dataDir), service, arguments.at(1).trimmed(), out, err);
}
