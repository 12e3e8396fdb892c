/*
 * Turns the bytes at the front of a connection's buffer into one of three outcomes: more bytes are
 * needed, a request is ready, or the request is refused with a status. The parser keeps nothing
 * between calls, so the caller passes the same bytes again with the new ones added. It first finds
 * the end of the head, then checks the request line, the header lines and finally what the service
 * accepts. The header lookups on the result serve both the parser's own body check and the
 * caller's keep-alive decision.
 */
#include "lookupd/HttpRequestHead.h"

namespace {

bool isTokenCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Bytes outside ASCII match neither the ranges nor this list, so they are refused in methods
    // and header names.
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenCharacter(c))
            return false;
    }
    return true;
}

// The head stays at its defaults and length at 0, so a refusal tells the caller nothing about
// where a next request would start.
HttpHeadParse refused(int status, const QByteArray &reason)
{
    HttpHeadParse parse;
    parse.state = HttpHeadParse::State::Refused;
    parse.status = status;
    parse.reason = reason;
    return parse;
}

// Where the head ends ("\r\n\r\n", or "\n\n" from a lenient client) and how long the end mark is.
qsizetype headEnd(QByteArrayView bytes, qsizetype &markLength)
{
    // The index returned is that of the newline ending the last line, not of the mark's first
    // byte. In "GET / HTTP/1.1\r\n\r\n" it is 15 with a mark length of 3, which together give the
    // full 18 bytes.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (bytes[i + 1] == '\n') {
            markLength = 2;
            return i;
        }
        if (bytes[i + 1] == '\r' && i + 2 < bytes.size() && bytes[i + 2] == '\n') {
            markLength = 3;
            return i;
        }
    }
    return -1;
}

} // namespace

QByteArray HttpRequestHead::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

// Needed beside header(), which returns an empty array both for a missing header and for one with
// an empty value.
bool HttpRequestHead::hasHeader(QByteArrayView name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool HttpRequestHead::keepAlive() const
{
    bool close = false;
    bool keep = false;
    for (const auto &[key, value] : headers) {
        if (key.compare("Connection", Qt::CaseInsensitive) != 0)
            continue;
        // The value is a comma-separated list and the header may be repeated, so the words of all
        // such lines are gathered before deciding. "keep-alive, close" closes, because close wins.
        for (const QByteArray &option : value.split(',')) {
            const QByteArray word = option.trimmed().toLower();
            close = close || word == "close";
            keep = keep || word == "keep-alive";
        }
    }
    if (close)
        return false;
    return minorVersion >= 1 || keep;
}

HttpHeadParse parseHttpRequestHead(QByteArrayView bytes, qsizetype maximumBytes)
{
    // Empty lines before a request are allowed and skipped.
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    qsizetype markLength = 0;
    const qsizetype end = headEnd(bytes.sliced(start), markLength);
    // The caller has to offer at least one byte more than the limit, or an endless head would stay
    // Incomplete for good.
    if (end < 0) {
        if (bytes.size() > maximumBytes)
            return refused(431, "the request line and headers are too long");
        return HttpHeadParse();
    }
    // Skipped empty lines count towards the limit as well.
    if (start + end + 1 > maximumBytes)
        return refused(431, "the request line and headers are too long");

    const QList<QByteArray> lines = bytes.sliced(start, end + 1).toByteArray().split('\n');
    HttpRequestHead head;
    QByteArray requestLine = lines.first();
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    // Exactly one space must stand between the parts: a doubled space yields an empty fourth part
    // and a 400.
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty())
        return refused(400, "not an HTTP request line");
    if (parts[2] == "HTTP/1.1")
        head.minorVersion = 1;
    else if (parts[2] == "HTTP/1.0")
        head.minorVersion = 0;
    else if (parts[2].startsWith("HTTP/"))
        return refused(505, "only HTTP/1.0 and HTTP/1.1 are served");
    else
        return refused(400, "not an HTTP request line");
    head.method = parts[0];
    head.target = parts[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the piece after the final newline is empty here, since an empty line earlier would
        // have ended the head.
        if (line.isEmpty())
            continue;
        // The first colon splits the line, so "Host: a:80" gives the value "a:80". Testing for
        // colon <= 0 first keeps first() from getting -1.
        const qsizetype colon = line.indexOf(':');
        // A name is a token right before its colon; a folded line (starting with white
        // space) is refused as the standard asks of servers.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return refused(400, "a header line is malformed");
        head.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    // Checked before the body, so a POST with a body gets 405 rather than 413. A malformed header
    // line still gives 400 first, whatever the method.
    if (head.method != "GET")
        return refused(405, "only GET is served");
    const QByteArray contentLength = head.header("Content-Length");
    if (head.hasHeader("Transfer-Encoding") || (!contentLength.isEmpty() && contentLength != "0"))
        return refused(413, "a request body is not accepted");

    HttpHeadParse parse;
    parse.state = HttpHeadParse::State::Complete;
    parse.head = head;
    // Counted from the start of bytes, skipped empty lines included, so that removing this many
    // leaves a pipelined request at the front.
    parse.length = start + end + markLength;
    return parse;
}
