#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// The request line and headers of one HTTP/1.x request, as the lookup service reads them.
struct HttpRequestHead
{
    QByteArray method;
    QByteArray target;                            // path and query, as sent
    int minorVersion = 1;                         // 0 for HTTP/1.0, 1 for HTTP/1.1
    QList<QPair<QByteArray, QByteArray>> headers; // names as sent, values trimmed

    // The value of the first header of that name (names compared without case).
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // Whether the connection stays open after the answer: HTTP/1.1 unless the request
    // says "Connection: close", HTTP/1.0 only when it says "Connection: keep-alive".
    bool keepAlive() const;
};

// What reading the start of a connection's bytes gave.
struct HttpHeadParse
{
    enum class State
    {
        Incomplete, // the head has not ended yet and is within the limit
        Complete,   // head holds the request; length bytes were used
        Refused,    // the request is answered with status and the connection closed
    };
    State state = State::Incomplete;
    HttpRequestHead head;
    qsizetype length = 0;
    int status = 0;
    QByteArray reason; // a short text for the refusal's body
};

// Reads one request head from the start of bytes. A head (request line and headers) longer
// than maximumBytes is refused with 431 as soon as that many bytes have come without its end,
// so no more than maximumBytes of it are ever kept. This service serves GET only and reads no
// request body: another method is refused with 405, a GET announcing a body with 413.
HttpHeadParse parseHttpRequestHead(QByteArrayView bytes, qsizetype maximumBytes);
