#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

// A web server on 127.0.0.1 for the lookup tests. It answers GET requests from routes
// the test sets up (bodies from fixture files or made in the test), records every
// request it receives, and can misbehave on purpose. It speaks just enough HTTP/1.1
// by hand to do the wrong things a real server would not: stay silent, send garbage,
// cut the connection.
class FakeWebServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour
    {
        Answer,      // the response as set up
        Silent,      // reads the request and never answers
        Slow,        // waits delayMilliseconds, then answers
        Garbage,     // bytes that are no HTTP, then closes
        Close,       // closes the connection without a word
        HugeBody,    // a 200 answer whose body is hugeBytes long
        Redirect,    // 302 to the response's location
        ErrorStatus, // the response's status (500 unless set) with a short body
        Drip,        // a status line, then one header byte every delayMilliseconds, without end
    };

    struct Response
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers; // extra headers, "Location" among them
        Behaviour behaviour = Behaviour::Answer;
        int delayMilliseconds = 0;
        qint64 hugeBytes = 4 * 1024 * 1024;
    };

    struct Request
    {
        QString path;
        QUrlQuery query;
        QByteArray target;                     // as sent: path and query
        QHash<QByteArray, QByteArray> headers; // names lower-cased
    };

    using Matcher = std::function<bool(const Request &)>;

    explicit FakeWebServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    // "http://127.0.0.1:<port>".
    QString baseAddress() const;

    // The first route (in the order added) whose matcher takes the request answers it;
    // without one the answer is 404.
    void route(Matcher matcher, const Response &response);
    // A route for one path; with key and value, only when the query has that item.
    void routePath(const QString &path, const Response &response, const QString &key = QString(),
                   const QString &value = QString());
    // Drops every route.
    void clearRoutes() { m_routes.clear(); }

    // Responses with common shapes. A fixture file's "@BASE@" becomes baseAddress().
    Response file(const QString &fixture, const QByteArray &contentType) const;
    static Response body(const QByteArray &body, const QByteArray &contentType);
    static Response redirect(const QByteArray &location);
    static Response misbehaving(Behaviour behaviour);

    const QList<Request> &requests() const { return m_requests; }
    // Connections open now (a client that gave up has closed its own).
    int openConnections() const { return m_openConnections; }
    // The paths of the requests in order (with their query when withQuery is set).
    QStringList requestedPaths(bool withQuery = false) const;

private:
    void readRequest(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    QList<QPair<Matcher, Response>> m_routes;
    QList<Request> m_requests;
    int m_openConnections = 0;
};
