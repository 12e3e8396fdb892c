#pragma once

#include "lookup/LookupHttpClient.h"
#include "lookup/LookupOptions.h"
#include "lookup/LookupServices.h"
#include "lookup/SearchLoop.h"

#include <QObject>

class LookupProxy;

// The HTTP client of one lookup window (or one command), set up from the lookup
// options and the service addresses. With the "builtin" lookup proxy the client's
// search requests and the product pages they name are answered inside the program.
class LookupConnection : public QObject
{
    Q_OBJECT

public:
    LookupConnection(const LookupOptions &options, const LookupServices &services, QObject *parent = nullptr);
    ~LookupConnection() override;

    LookupHttpClient &client() { return *m_client; }
    const LookupServices &services() const { return m_services; }
    const LookupOptions &options() const { return m_options; }

    // The base address search requests go to.
    QString proxyBase() const;

    // The search of a search text, as far as the options allow.
    SearchRequest searchRequest(const QString &searchText, const QString &scratchFolder) const;

    static LookupHttpClient::Settings clientSettings(const LookupOptions &options, const LookupServices &services);

private:
    LookupOptions m_options;
    LookupServices m_services;
    LookupHttpClient *m_client = nullptr;
    LookupProxy *m_proxy = nullptr;
};
