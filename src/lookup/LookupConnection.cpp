/*
 * Sets up one lookup's HTTP client from the options and service addresses, and decides whether a
 * program-internal proxy answers for it. With the built-in proxy, the constructor hooks that proxy
 * into the client, so the same get() call serves both local and network addresses. searchRequest()
 * then points searches at the matching base address, so the choice made in the constructor and the
 * one in proxyBase() must agree.
 */
#include "lookup/LookupConnection.h"

#include "lookup/LookupProxy.h"
#include "lookup/LookupRequests.h"

LookupConnection::LookupConnection(const LookupOptions &options, const LookupServices &services, QObject *parent)
    : QObject(parent), m_options(options), m_services(services),
      m_client(new LookupHttpClient(clientSettings(options, services), this))
{
    if (m_services.builtinProxy()) {
        const LookupProxyAddresses addresses{m_services.openLibrary, m_services.openLibraryCovers,
                                             serviceBase(m_services.openLibrary) + QStringLiteral("/works/")};
        // The proxy gets its own client with the same time-out and network proxy. That client has
        // no local answerer, so its requests to Open Library go out to the network instead of
        // coming back here.
        m_proxy = new LookupProxy(addresses, clientSettings(options, services), this);
        m_client->setLocalAnswerer([proxy = m_proxy](const QUrl &url, std::function<void(const HttpAnswer &)> done) {
            return proxy->answerLocally(url, done);
        });
    }
}

LookupConnection::~LookupConnection() = default;

LookupHttpClient::Settings LookupConnection::clientSettings(const LookupOptions &options,
                                                            const LookupServices &services)
{
    LookupHttpClient::Settings settings;
    settings.readTimeoutMilliseconds = options.readTimeoutMilliseconds();
    settings.useProxy = options.proxy;
    settings.proxyHost = options.proxyName;
    settings.proxyPort = options.proxyPort;
    settings.referer = services.libraryThing + u'/';
    return settings;
}

QString LookupConnection::proxyBase() const
{
    return m_services.builtinProxy() ? builtinProxyBase() : m_services.lookupProxy;
}

SearchRequest LookupConnection::searchRequest(const QString &searchText, const QString &scratchFolder) const
{
    SearchRequest request;
    request.proxyBase = proxyBase();
    request.siteCode = lookupSiteCode(m_options.countrySite);
    request.searchText = searchText;
    // Whole pages only: 25 items to retrieve give 25 / 10 = 2 pages, and anything below 10 still
    // gives 1.
    request.maximumPages = m_options.maximumPages();
    request.lowQualityThumbnails = m_options.lowQualityThumbnails;
    request.scratchFolder = scratchFolder;
    return request;
}
