/*
 * Answers HTTP/1.1 requests by hand over plain sockets, so that tests can give a client both good
 * and broken replies. An accepted socket feeds readRequest, which gathers bytes until the header
 * block is complete, records the request and picks the first matching route; respond then writes
 * that route's reply or acts out its misbehaviour. Everything runs from signals, so the server's
 * thread must run an event loop. Call listen() before baseAddress() or file(), since both use the
 * port it obtains.
 */
#include "support/FakeWebServer.h"

#include "support/TestDataDir.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A status not listed still gets a phrase, so 503 goes out as "503 Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

} // namespace

FakeWebServer::FakeWebServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            ++m_openConnections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this] { --m_openConnections; });
            // deleteLater puts the deletion off until control is back in the event loop, so code
            // still using the socket when it disconnects does not lose it midway.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool FakeWebServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeWebServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FakeWebServer::route(Matcher matcher, const Response &response)
{
    m_routes.append({std::move(matcher), response});
}

void FakeWebServer::routePath(const QString &path, const Response &response, const QString &key, const QString &value)
{
    route(
        [path, key, value](const Request &request) {
            // The value is compared after decoding: a query sent as q=a%2Bb matches the value
            // "a+b". An empty key accepts any query.
            return request.path == path &&
                   (key.isEmpty() || request.query.queryItemValue(key, QUrl::FullyDecoded) == value);
        },
        response);
}

FakeWebServer::Response FakeWebServer::file(const QString &fixture, const QByteArray &contentType) const
{
    QFile in(testDataPath(fixture));
    Response response;
    response.contentType = contentType;
    // "@BASE@" is replaced now, not when the request comes, so the port must already be known. A
    // missing fixture ends the whole test program.
    if (in.open(QIODevice::ReadOnly))
        response.body = in.readAll().replace("@BASE@", baseAddress().toUtf8());
    else
        qFatal("missing fixture %s", qPrintable(fixture));
    return response;
}

FakeWebServer::Response FakeWebServer::body(const QByteArray &body, const QByteArray &contentType)
{
    Response response;
    response.body = body;
    response.contentType = contentType;
    return response;
}

FakeWebServer::Response FakeWebServer::redirect(const QByteArray &location)
{
    Response response;
    response.status = 302;
    response.headers.append(qMakePair(QByteArray("Location"), location));
    response.body = "<html><body>Moved</body></html>";
    return response;
}

FakeWebServer::Response FakeWebServer::misbehaving(Behaviour behaviour)
{
    Response response;
    response.behaviour = behaviour;
    // respond treats these two as ordinary answers, so their status and location must be put into
    // the response here.
    if (behaviour == Behaviour::ErrorStatus)
        response.status = 500;
    if (behaviour == Behaviour::Redirect) {
        response.status = 302;
        response.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
    }
    return response;
}

QStringList FakeWebServer::requestedPaths(bool withQuery) const
{
    QStringList paths;
    for (const Request &request : m_requests)
        paths.append(withQuery ? QString::fromUtf8(request.target) : request.path);
    return paths;
}

void FakeWebServer::readRequest(QTcpSocket *socket)
{
    // A request may arrive in pieces. What has come so far waits in a property of the socket until
    // the blank line that ends the headers is found.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    // One connection gets one answer; a further request on it is neither recorded nor answered.
    if (socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // value() gives an empty array for a missing part, so a malformed request line leads to an
    // empty target instead of an index out of range. trimmed() removes the carriage return left by
    // the split.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.target = requestLine.value(1);
    const QUrl url(QString::fromLatin1(request.target));
    request.path = url.path();
    request.query = QUrlQuery(url);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Recorded before a route is sought, so requests answered with 404 are listed too.
    m_requests.append(request);

    Response response;
    response.status = 404;
    response.body = "not found";
    for (const auto &[matcher, routed] : std::as_const(m_routes)) {
        if (matcher(request)) {
            response = routed;
            break;
        }
    }
    respond(socket, response);
}

void FakeWebServer::respond(QTcpSocket *socket, const Response &response)
{
    // The client may hang up during a delay and the socket be deleted; the pointer then turns null
    // and the late answer is dropped.
    QPointer<QTcpSocket> guarded(socket);
    switch (response.behaviour) {
    case Behaviour::Silent:
        return;
    case Behaviour::Close:
        socket->abort();
        return;
    case Behaviour::Garbage:
        socket->write("\x01\x02garbage that is not HTTP\xff\xfe\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Behaviour::Slow: {
        Response later = response;
        // Without this change the second call would wait again instead of answering.
        later.behaviour = Behaviour::Answer;
        QTimer::singleShot(response.delayMilliseconds, this, [this, guarded, later] {
            if (guarded)
                respond(guarded, later);
        });
        return;
    }
    case Behaviour::Drip: {
        socket->write("HTTP/1.1 200 OK\r\nX-Drip: ");
        // The timer belongs to the socket and ends with it. No line end is ever sent, so the
        // client never sees the header finished.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        timer->start(qMax(1, response.delayMilliseconds));
        return;
    }
    case Behaviour::HugeBody: {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(response.hugeBytes) + "\r\n\r\n";
        socket->write(head);
        const QByteArray chunk(64 * 1024, 'x');
        // The last chunk is cut to fit the promised length: 100000 bytes go out as 65536 and
        // 34464.
        for (qint64 sent = 0; sent < response.hugeBytes; sent += chunk.size())
            socket->write(chunk.left(int(qMin<qint64>(chunk.size(), response.hugeBytes - sent))));
        socket->disconnectFromHost();
        return;
    }
    case Behaviour::Answer:
    case Behaviour::Redirect:
    case Behaviour::ErrorStatus:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonOf(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + response.body);
    // The socket closes only after the bytes still queued have been written.
    socket->disconnectFromHost();
}
