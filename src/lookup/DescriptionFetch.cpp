/*
 * Requests a book's description from one of three services and reports the outcome through the
 * finished signal. start() gives the HTTP client a callback that sorts out failures, passes the
 * body to the extractor for that service and ends in finishWith. LibraryThing needs a second
 * request, made from within the first one's callback. The callbacks use this object, so it has to
 * exist for as long as an answer may arrive.
 */
#include "lookup/DescriptionFetch.h"

#include "lookup/DescriptionText.h"
#include "lookup/LookupHttpClient.h"
#include "lookup/LookupMessages.h"
#include "lookup/LookupRequests.h"

#include <QUrl>

// The client is held by reference and must outlive this object; the services and the folder are
// copied.
DescriptionFetch::DescriptionFetch(LookupHttpClient &client, const LookupServices &services,
                                   const QString &scratchFolder, QObject *parent)
    : QObject(parent), m_client(client), m_services(services), m_scratchFolder(scratchFolder)
{
}

QString DescriptionFetch::scratch(const char *name) const
{
    // Folder and name are joined without a separator, so the folder has to end with one. Without a
    // folder the name stays empty too.
    return m_scratchFolder.isEmpty() ? QString() : m_scratchFolder + QLatin1String(name);
}

QString DescriptionFetch::progressMessage(DescriptionService service)
{
    switch (service) {
    case DescriptionService::LibraryThing:
        return LookupMessages::ImportingFromLibraryThing;
    case DescriptionService::Isbndb:
        return LookupMessages::ImportingFromIsbndb;
    case DescriptionService::Amazon:
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enumeration.
        break;
    }
    return LookupMessages::ImportingFromAmazon;
}

void DescriptionFetch::start(DescriptionService service, const QString &ean, const QString &productUrl)
{
    // The first LibraryThing callback captures this by value, because it passes the name on to the
    // second request when start()'s own variables may be gone.
    const QString page = scratch("description.html");
    switch (service) {
    case DescriptionService::LibraryThing:
        m_client.get(
            libraryThingIsbnUrl(m_services, ean),
            [this, page](const HttpAnswer &first) {
                // The site answers with a redirect to the book's page; anything else
                // leaves no address to ask next.
                const QUrl next = first.status >= 300 && first.status < 400
                                      ? libraryThingDescriptionsUrl(m_services, first.location)
                                      : QUrl();
                // Catches an answer that is no redirect as well as a redirect whose location gives
                // no usable address. The status decides here, not the ok flag: a 302 goes on,
                // while a 200 ends in the failure message.
                if (!next.isValid() || next.isEmpty()) {
                    finishWith({true, LookupMessages::UnableToConnectToLibraryThing, QString()});
                    return;
                }
                m_client.get(
                    next,
                    [this](const HttpAnswer &second) {
                        if (!second.ok) {
                            finishWith({true, LookupMessages::UnableToConnectToLibraryThing, QString()});
                            return;
                        }
                        // A page without a description is no failure: the text is then empty and
                        // failed stays false.
                        finishWith({false, QString(), libraryThingDescription(second.body)});
                    },
                    page);
            },
            page);
        return;
    case DescriptionService::Isbndb:
        m_client.get(
            isbndbBookUrl(m_services, ean),
            [this](const HttpAnswer &answer) {
                if (!answer.ok) {
                    finishWith({true, LookupMessages::UnableToConnectToIsbndb, QString()});
                    return;
                }
                // A successful HTTP answer can still carry an error in its XML, so the outcome is
                // checked a second time.
                const IsbndbDescription description = isbndbDescription(answer.body);
                switch (description.outcome) {
                // An answer that cannot be parsed is reported with the same message as a failed
                // connection.
                case IsbndbDescription::Outcome::Unreadable:
                    finishWith({true, LookupMessages::UnableToConnectToIsbndb, QString()});
                    return;
                case IsbndbDescription::Outcome::LimitReached:
                    finishWith({true, LookupMessages::IsbndbLimitExceeded, QString()});
                    return;
                case IsbndbDescription::Outcome::Description:
                    // Goes on to the success report below the switch.
                    break;
                }
                finishWith({false, QString(), description.text});
            },
            scratch("description.xml"));
        return;
    case DescriptionService::Amazon:
        // The product page address comes with the result itself, so the EAN plays no part here.
        m_client.get(
            QUrl(productUrl),
            [this](const HttpAnswer &answer) {
                if (!answer.ok) {
                    finishWith({true, LookupMessages::UnableToConnectToAmazon, QString()});
                    return;
                }
                finishWith({false, QString(), productPageDescription(answer.body)});
            },
            page);
        return;
    }
}
