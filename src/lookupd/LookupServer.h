#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;
class UpstreamPool;

// The lookup proxy served over HTTP: every GET goes to LookupProxy, which answers from
// Open Library. It keeps nothing between requests, so any number of servers can run
// behind an ordinary load balancer. Product pages are named under the public address
// (--public-url), never under what a request's headers claim.
//
// The HTTP layer is this program's own, on QTcpServer, because it must hold bounds Qt's
// HTTP server of Debian 12 does not: a request line and headers of at most 16 KB, read
// no further than that; no request body; connections closed when idle or when a request
// stays unfinished; a cap on connections per address and in total; one request per
// connection at a time, so answers keep the order of the requests; and a cap on requests
// waiting on Open Library. Those requests are answered on a small fixed pool of threads
// (UpstreamPool), so a slow source costs a socket each, not a thread.
class LookupServer : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QHostAddress address = QHostAddress::LocalHost;
        quint16 port = 8620;
        QString source = QStringLiteral("https://openlibrary.org");
        QString covers = QStringLiteral("https://covers.openlibrary.org");
        QString publicUrl; // where clients reach this service; empty: http://ADDRESS:PORT of listening
        int readTimeoutMilliseconds = 30000;    // Open Library silent this long: 502
        int sourceTimeoutMilliseconds = 30000;  // Open Library's whole answer not in by then: 502
        int idleTimeoutMilliseconds = 10000;    // a connection without a request is closed after this
        int requestTimeoutMilliseconds = 10000; // a request's head must be in within this of its first byte
        int maxInFlight = 256;                  // requests waiting on Open Library; more get 503
        int maxConnections = 1024;
        int maxConnectionsPerAddress = 128;
        qsizetype maxHeadBytes = 16 * 1024; // request line and headers
    };

    explicit LookupServer(const Options &options, QObject *parent = nullptr);
    ~LookupServer() override;

    // Starts listening; returns the port (0 when it failed).
    quint16 start();

    // Reads "ADDR:PORT" (or ":PORT", or "PORT"); false when it names no address.
    static bool parseListen(const QString &text, QHostAddress &address, quint16 &port);
    // True for an http or https address with a host, as --public-url takes.
    static bool isPublicUrl(const QString &text);

    // The address product pages are named under: --public-url, or where it listens.
    QString publicBase() const;

    int connectionCount() const { return m_connectionCount; }
    int inFlight() const { return m_inFlight; }

private:
    class Connection;
    friend class Connection;

    void acceptConnections();
    void connectionGone(const QHostAddress &peer);

    Options m_options;
    QTcpServer m_listener;
    UpstreamPool *m_upstream;
    QString m_publicBase; // publicBase() once listening
    QHash<QHostAddress, int> m_connectionsPerAddress;
    QSet<Connection *> m_connections;
    QElapsedTimer m_clock;
    QTimer m_sweep;
    int m_connectionCount = 0;
    int m_inFlight = 0;
};
