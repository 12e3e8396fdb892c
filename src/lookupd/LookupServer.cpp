#include "lookupd/LookupServer.h"

#include "lookup/LookupProxy.h"
#include "lookup/LookupServices.h"
#include "lookupd/HttpRequestHead.h"
#include "lookupd/UpstreamPool.h"

#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

namespace {

// Threads answering from Open Library, each with a network manager that keeps up to six
// connections to a host: eight give Open Library 48 connections.
constexpr int kUpstreamThreads = 8;
// After a refusal or a "Connection: close" answer the connection is shut for writing and
// what the client still sends is read and dropped for at most this long, so that the
// answer is not lost to a reset.
constexpr int kLingerMilliseconds = 2000;
// A connection refused for the caps is given this long to take its short answer.
constexpr int kRefusedMilliseconds = 1000;
// When no descriptor is left for a new connection, accepting pauses for this long.
constexpr int kAcceptPauseMilliseconds = 100;

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

QByteArray plainText(const QByteArray &text)
{
    return text + '\n';
}

const QByteArray kPlainType = QByteArrayLiteral("text/plain; charset=utf-8");

} // namespace

// One client connection: reads one request head at a time within the bounds, hands the
// request to a LookupProxy of its own and writes the answer before it reads the next
// request, so pipelined requests are answered in order.
class LookupServer::Connection : public QObject
{
public:
    Connection(LookupServer *server, QTcpSocket *socket);
    ~Connection() override;

    // Called by the server's sweep: acts on the running time once it has passed.
    void checkTime(qint64 now);

private:
    enum class State
    {
        Waiting, // between requests: the idle time runs
        Reading, // part of a request head is in: the request time runs
        Busy,    // the proxy is answering
        Closing, // the last answer is written; what comes is dropped
    };

    void readMore();
    void handle(const HttpRequestHead &head);
    void respond(int status, const QByteArray &contentType, const QByteArray &body, bool keepAlive,
                 const QByteArray &extraHeaders = QByteArray());
    void refuse(int status, const QByteArray &reason, const QByteArray &extraHeaders = QByteArray());
    void close();
    void timedOut();
    void shutWritingWhenFlushed();
    void dropProxy();
    // The idle, request or linger time: when it passes, timedOut() acts on the state.
    void runFor(int milliseconds) { m_deadline = m_server->m_clock.elapsed() + milliseconds; }
    void stopTime() { m_deadline = -1; }

    LookupServer *m_server;
    QTcpSocket *m_socket;
    QHostAddress m_peer;
    QByteArray m_buffer;
    qint64 m_deadline = -1; // on the server's clock; -1 while no time runs
    State m_state = State::Waiting;
    int m_minorVersion = 1;
    bool m_keepAlive = true;
    bool m_writingShut = false;
    quint64 m_request = 0; // the request at Open Library; 0 for none
};

LookupServer::Connection::Connection(LookupServer *server, QTcpSocket *socket)
    : QObject(server), m_server(server), m_socket(socket), m_peer(socket->peerAddress())
{
    socket->setParent(this);
    // Qt reads from the system no more than this ahead of the parser, which bounds what a
    // connection holds whatever the client sends.
    socket->setReadBufferSize(m_server->m_options.maxHeadBytes + 1);
    ++m_server->m_connectionCount;
    ++m_server->m_connectionsPerAddress[m_peer];
    m_server->m_connections.insert(this);
    connect(socket, &QTcpSocket::readyRead, this, [this] { readMore(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_state == State::Closing)
            shutWritingWhenFlushed();
        else
            readMore();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        dropProxy();
        stopTime();
        deleteLater();
    });
    runFor(m_server->m_options.idleTimeoutMilliseconds);
    readMore();
}

LookupServer::Connection::~Connection()
{
    m_server->m_connections.remove(this);
    dropProxy();
    m_server->connectionGone(m_peer);
}

void LookupServer::Connection::dropProxy()
{
    if (m_request == 0)
        return;
    m_server->m_upstream->cancel(m_request);
    m_request = 0;
    --m_server->m_inFlight;
}

void LookupServer::Connection::readMore()
{
    if (m_state == State::Closing) {
        m_socket->readAll();
        return;
    }
    // The next request is read only when the last answer has gone out in full: a client
    // that does not read its answers cannot make the server hold more of them.
    if (m_state == State::Busy || m_socket->bytesToWrite() > 0)
        return;
    const qsizetype limit = m_server->m_options.maxHeadBytes;
    const qsizetype room = limit + 1 - m_buffer.size();
    if (room > 0)
        m_buffer += m_socket->read(room);
    if (m_buffer.isEmpty())
        return;
    const HttpHeadParse parse = parseHttpRequestHead(m_buffer, limit);
    switch (parse.state) {
    case HttpHeadParse::State::Incomplete:
        if (m_state == State::Waiting) {
            m_state = State::Reading;
            runFor(m_server->m_options.requestTimeoutMilliseconds);
        }
        return;
    case HttpHeadParse::State::Refused:
        refuse(parse.status, parse.reason, parse.status == 405 ? QByteArrayLiteral("Allow: GET\r\n") : QByteArray());
        return;
    case HttpHeadParse::State::Complete:
        m_buffer.remove(0, parse.length);
        handle(parse.head);
        return;
    }
}

void LookupServer::Connection::handle(const HttpRequestHead &head)
{
    stopTime();
    m_minorVersion = head.minorVersion;
    m_keepAlive = head.keepAlive();
    if (!head.target.startsWith('/')) {
        refuse(400, "the request target is not a path");
        return;
    }
    if (m_server->m_inFlight >= m_server->m_options.maxInFlight) {
        respond(503, kPlainType, plainText("too many requests at once, try again shortly"), m_keepAlive,
                QByteArrayLiteral("Retry-After: 1\r\n"));
        return;
    }
    const Options &options = m_server->m_options;
    const LookupProxyAddresses addresses{options.source, options.covers,
                                         m_server->m_publicBase + QStringLiteral("/product/")};
    LookupHttpClient::Settings settings;
    settings.readTimeoutMilliseconds = options.readTimeoutMilliseconds;
    settings.deadlineMilliseconds = options.sourceTimeoutMilliseconds;
    m_state = State::Busy;
    ++m_server->m_inFlight;
    // The path and query only: a target such as "//host/x" stays a path.
    const QUrl target(QStringLiteral("http://lookupd") + QString::fromLatin1(head.target));
    m_request = m_server->m_upstream->answer(addresses, settings, target, [this](const LookupProxyAnswer &answer) {
        m_request = 0;
        --m_server->m_inFlight;
        respond(answer.status, answer.contentType, answer.body, m_keepAlive);
    });
}

void LookupServer::Connection::respond(int status, const QByteArray &contentType, const QByteArray &body,
                                       bool keepAlive, const QByteArray &extraHeaders)
{
    QByteArray head = (m_minorVersion == 0 ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(status) + ' ' +
                      reasonOf(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!keepAlive)
        head += "Connection: close\r\n";
    else if (m_minorVersion == 0)
        head += "Connection: keep-alive\r\n";
    head += extraHeaders;
    head += "\r\n";
    m_socket->write(head + body);
    if (!keepAlive) {
        close();
        return;
    }
    if (m_buffer.isEmpty()) {
        m_state = State::Waiting;
        runFor(m_server->m_options.idleTimeoutMilliseconds);
    } else {
        m_state = State::Reading;
        runFor(m_server->m_options.requestTimeoutMilliseconds);
    }
    // A pipelined request already read is taken up on the next turn of the event loop.
    QTimer::singleShot(0, this, [this] { readMore(); });
}

void LookupServer::Connection::refuse(int status, const QByteArray &reason, const QByteArray &extraHeaders)
{
    // The rest of the request is not read, so the connection cannot go on.
    respond(status, kPlainType, plainText(reason), false, extraHeaders);
}

void LookupServer::Connection::close()
{
    m_state = State::Closing;
    m_buffer.clear();
    runFor(kLingerMilliseconds);
    shutWritingWhenFlushed();
    m_socket->readAll();
}

void LookupServer::Connection::shutWritingWhenFlushed()
{
    if (m_writingShut || m_socket->bytesToWrite() > 0)
        return;
    m_writingShut = true;
    // The client sees the end of the answer and closes its side; its bytes until then
    // are dropped.
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
}

void LookupServer::Connection::checkTime(qint64 now)
{
    if (m_deadline < 0 || now < m_deadline)
        return;
    stopTime();
    timedOut();
}

void LookupServer::Connection::timedOut()
{
    switch (m_state) {
    case State::Reading:
        refuse(408, "the request was not complete in time");
        return;
    case State::Waiting:
    case State::Closing:
    case State::Busy:
        m_socket->abort();
        deleteLater();
        return;
    }
}

LookupServer::LookupServer(const Options &options, QObject *parent)
    : QObject(parent), m_options(options), m_upstream(new UpstreamPool(kUpstreamThreads, this))
{
    connect(&m_listener, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    // One sweep over the connections keeps their times, instead of a timer each: Qt keeps
    // timers in a list that every start and stop walks, which at hundreds of connections
    // took more of the event loop than the requests themselves.
    m_clock.start();
    const int shortest =
        std::min({options.idleTimeoutMilliseconds, options.requestTimeoutMilliseconds, kLingerMilliseconds});
    m_sweep.setInterval(std::clamp(shortest / 4, 10, 1000));
    connect(&m_sweep, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        const QList<Connection *> connections(m_connections.cbegin(), m_connections.cend());
        for (Connection *connection : connections) {
            if (m_connections.contains(connection))
                connection->checkTime(now);
        }
    });
    m_sweep.start();
    // Out of descriptors, QTcpServer pauses accepting; it takes up again shortly, when
    // connections that timed out have freed some.
    connect(&m_listener, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        QTimer::singleShot(kAcceptPauseMilliseconds, this, [this] { m_listener.resumeAccepting(); });
    });
}

LookupServer::~LookupServer()
{
    // Connections go first: they give up their requests at Open Library.
    const QObjectList children = this->children();
    for (QObject *child : children)
        delete dynamic_cast<Connection *>(child);
    m_listener.close();
}

quint16 LookupServer::start()
{
    m_listener.setListenBacklogSize(1024);
    if (!m_listener.listen(m_options.address, m_options.port))
        return 0;
    m_publicBase = publicBase();
    return m_listener.serverPort();
}

void LookupServer::acceptConnections()
{
    while (QTcpSocket *socket = m_listener.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (m_connectionCount >= m_options.maxConnections ||
            m_connectionsPerAddress.value(peer) >= m_options.maxConnectionsPerAddress) {
            socket->setParent(this);
            const QByteArray body = plainText("too many connections, try again shortly");
            socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: " + kPlainType + "\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\nRetry-After: 1\r\n\r\n" + body);
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(kRefusedMilliseconds, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            continue;
        }
        new Connection(this, socket);
    }
}

void LookupServer::connectionGone(const QHostAddress &peer)
{
    --m_connectionCount;
    auto count = m_connectionsPerAddress.find(peer);
    if (count != m_connectionsPerAddress.end() && --count.value() <= 0)
        m_connectionsPerAddress.erase(count);
}

QString LookupServer::publicBase() const
{
    if (!m_options.publicUrl.isEmpty())
        return serviceBase(m_options.publicUrl);
    QString host;
    if (m_options.address == QHostAddress::Any || m_options.address == QHostAddress::AnyIPv6 ||
        m_options.address == QHostAddress::AnyIPv4)
        host = QHostInfo::localHostName();
    else if (m_options.address.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + m_options.address.toString() + u']';
    else
        host = m_options.address.toString();
    const quint16 port = m_listener.isListening() ? m_listener.serverPort() : m_options.port;
    return QStringLiteral("http://%1:%2").arg(host).arg(port);
}

bool LookupServer::isPublicUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

bool LookupServer::parseListen(const QString &text, QHostAddress &address, quint16 &port)
{
    // The last colon separates the port, so "[::1]:8620" splits into "[::1]" and 8620. Without a
    // colon the index is -1, and mid(0) below takes the whole text as the port.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString host = colon < 0 ? QString() : text.left(colon);
    bool isNumber = false;
    const uint number = text.mid(colon + 1).toUInt(&isNumber);
    if (!isNumber || number > 65535)
        return false;
    // The port is stored before the host is read, so it may have changed even when the result is
    // false.
    port = quint16(number);
    if (host.isEmpty()) {
        address = QHostAddress::LocalHost;
        return true;
    }
    if (host == QLatin1String("*")) {
        address = QHostAddress::Any;
        return true;
    }
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    if (bare == QLatin1String("localhost")) {
        address = QHostAddress::LocalHost;
        return true;
    }
    return address.setAddress(bare);
}
