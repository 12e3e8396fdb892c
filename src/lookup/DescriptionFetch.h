#pragma once

#include "lookup/LookupOptions.h"
#include "lookup/LookupServices.h"

#include <QObject>
#include <QString>

class LookupHttpClient;

// The outcome of one description request.
struct DescriptionOutcome
{
    bool failed = false;
    QString message; // the failure message for the status line
    QString text;    // the description (empty when the page holds none)
};

// Fetches the description of one result from the chosen service and extracts it:
// LibraryThing in two requests (its "/isbn/" page redirects to the book, whose
// "/descriptions" page is read), ISBNdb's books API, or the result's product page.
class DescriptionFetch : public QObject
{
    Q_OBJECT

public:
    DescriptionFetch(LookupHttpClient &client, const LookupServices &services, const QString &scratchFolder,
                     QObject *parent = nullptr);

    // ean is the result's EAN, productUrl its product page address.
    void start(DescriptionService service, const QString &ean, const QString &productUrl);

    // The status line shown while a service is asked.
    static QString progressMessage(DescriptionService service);

signals:
    void finished(const DescriptionOutcome &outcome);

private:
    void finishWith(const DescriptionOutcome &outcome) { emit finished(outcome); }
    QString scratch(const char *name) const;

    LookupHttpClient &m_client;
    LookupServices m_services;
    QString m_scratchFolder;
};
