/*
 * Answers GET requests by passing each one's URL to a new LookupProxy and writing the proxy's
 * answer back through a responder. start() has to run first, and the port it stores also goes into
 * product page addresses when a request carries no Host header. parseListen turns a text into the
 * address and port that Options needs. An answer may come after handleRequest has returned, so
 * nothing the callback uses may live on that method's stack.
 */
#include "lookupd/LookupServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

LookupServer::LookupServer(const Options &options, QObject *parent) : QAbstractHttpServer(parent), m_options(options) {}

quint16 LookupServer::start()
{
    m_port = listen(m_options.address, m_options.port);
    return m_port;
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

bool LookupServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A responder can be moved but not copied; the shared pointer lets the callback below be
    // copied and keeps the responder alive until the answer is written.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (request.method() != QHttpServerRequest::Method::Get) {
        responder->write(QByteArrayLiteral("only GET is served\n"), QByteArrayLiteral("text/plain"),
                         QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    QByteArray host = request.value(QByteArrayLiteral("Host"));
    if (host.isEmpty())
        host = QStringLiteral("%1:%2").arg(m_options.address.toString()).arg(m_port).toUtf8();
    const LookupProxyAddresses addresses{m_options.source, m_options.covers,
                                         QStringLiteral("http://") + QString::fromUtf8(host) +
                                             QStringLiteral("/product/")};
    LookupHttpClient::Settings settings;
    settings.readTimeoutMilliseconds = m_options.readTimeoutMilliseconds;
    // One proxy per request: nothing is shared between requests.
    auto *proxy = new LookupProxy(addresses, settings, this);
    QPointer<QTcpSocket> guarded(socket);
    QUrl target = request.url();
    proxy->answer(target, [proxy, responder, guarded](const LookupProxyAnswer &answer) {
        // The guarded pointer turns null when the socket is destroyed, so an answer for a closed
        // connection is dropped.
        if (guarded)
            responder->write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
        // Deletion waits for the event loop because the proxy may still be running the code that
        // called this.
        proxy->deleteLater();
    });
    return true;
}

void LookupServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
