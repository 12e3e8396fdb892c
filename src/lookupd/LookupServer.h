#pragma once

#include "lookup/LookupProxy.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QString>

// The lookup proxy served over HTTP: every GET goes to LookupProxy, which answers from
// Open Library. It keeps nothing between requests, so any number of servers can run
// behind an ordinary load balancer. A product page's address names the host the
// request was sent to, so links work through whatever address clients use.
class LookupServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Options
    {
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 8620;
        QString source = QStringLiteral("https://openlibrary.org");
        QString covers = QStringLiteral("https://covers.openlibrary.org");
        int readTimeoutMilliseconds = 30000;
    };

    explicit LookupServer(const Options &options, QObject *parent = nullptr);

    // Starts listening; returns the port (0 when it failed).
    quint16 start();

    // Reads "ADDR:PORT" (or ":PORT", or "PORT"); false when it names no address.
    static bool parseListen(const QString &text, QHostAddress &address, quint16 &port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Options m_options;
    quint16 m_port = 0;
};
