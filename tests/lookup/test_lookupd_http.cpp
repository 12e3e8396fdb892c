/*
 * Talks to LookupServer through bare TCP sockets, so that broken, partial and pipelined requests
 * can be sent and the exact bytes of the answers checked. A test puts routes on the fake Open
 * Library made by init(), changes a bound or two in options() and calls startServer(), which
 * records the port. A RawClient then sends bytes, and its answer() collects what arrives until
 * takeAnswer() can cut one whole answer off the front. Client, server and source share one thread,
 * so progress depends on waits that run the event loop.
 */
#include "lookupd/LookupServer.h"
#include "support/FakeWebServer.h"
#include "support/WaitUntil.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace {

// One answer as a client sees it on the wire.
struct RawAnswer
{
    // Stays empty when the connection ended without an answer, which the "idle" row of
    // silentConnectionsAreClosed() expects.
    QByteArray statusLine;
    QByteArray headers; // lower-cased, one "name: value" a line
    QByteArray body;
    bool complete = false;
};

// Takes one whole answer (head and Content-Length body) from the front of buffer.
bool takeAnswer(QByteArray &buffer, RawAnswer &answer)
{
    // Nothing is removed from buffer until the whole answer is there, so after false the caller
    // can add bytes and try again. The status line and headers may be filled in by then; complete
    // tells whether the answer is whole.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QByteArray head = buffer.left(end);
    const qsizetype lineEnd = head.indexOf("\r\n");
    answer.statusLine = lineEnd < 0 ? head : head.left(lineEnd);
    // Lower-casing lets the tests look for "connection: close" however the server spells it.
    // Header values are lowered as well, the status line and body are not.
    answer.headers = lineEnd < 0 ? QByteArray() : head.mid(lineEnd + 2).toLower();
    qsizetype length = 0;
    // Splitting at the line feed leaves a carriage return at the end of a line, which trimmed()
    // takes off: "content-length: 42\r" gives 42. The name with its colon is 15 characters long.
    // Without this header the body counts as empty.
    for (const QByteArray &line : answer.headers.split('\n')) {
        if (line.startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes with a body of 50 needs 154 bytes
    // in the buffer.
    if (buffer.size() < end + 4 + length)
        return false;
    answer.body = buffer.mid(end + 4, length);
    // What follows stays in the buffer, since the next pipelined answer may have come in the same
    // read.
    buffer.remove(0, end + 4 + length);
    answer.complete = true;
    return true;
}

// A client on a raw socket that sends what a test tells it, well-formed or not.
class RawClient
{
public:
    // From the loopback address "from" (any of 127.0.0.0/8), or the usual one.
    explicit RawClient(quint16 port, const QHostAddress &from = QHostAddress())
        : m_disconnected(&m_socket, &QTcpSocket::disconnected)
    {
        // Binding has to come before connecting; it sets the source address that the server sees
        // and counts connections by.
        if (!from.isNull())
            m_socket.bind(from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        // The system completes the handshake for a listening socket, so this can succeed before
        // the server has accepted the connection. Tests that depend on the server's count wait for
        // connectionCount() as well.
        m_connected = m_socket.waitForConnected(5000);
    }

    bool connected() const { return m_connected; }
    QTcpSocket &socket() { return m_socket; }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // Hands the bytes to the system now as far as it takes them; the remainder goes out once
        // the event loop runs.
        m_socket.flush();
    }

    // The next answer, waiting for it as long as the socket stays open.
    RawAnswer answer()
    {
        RawAnswer answer;
        waitUntil([this, &answer] {
            m_buffer += m_socket.readAll();
            // A closed socket ends the wait too, or a connection dropped without an answer would
            // hold the test until the timeout.
            return takeAnswer(m_buffer, answer) || m_socket.state() != QAbstractSocket::ConnectedState;
        });
        // The last bytes can arrive together with the close, so they are read once more. The test
        // of complete keeps this from overwriting a finished answer with the next one in the
        // buffer.
        if (!answer.complete) {
            m_buffer += m_socket.readAll();
            takeAnswer(m_buffer, answer);
        }
        return answer;
    }

    // True once the server has closed the connection.
    bool closedByServer() { return m_disconnected.count() > 0 || m_disconnected.wait(20000); }

private:
    QTcpSocket m_socket;
    // Declared after m_socket because it is built on it. It records from before the connection is
    // made, so closedByServer() also notices a close that happened before it was called; waiting
    // for the signal alone would miss that.
    QSignalSpy m_disconnected;
    // Kept between calls of answer(), so bytes of a later answer are not lost.
    QByteArray m_buffer;
    bool m_connected = false;
};

// The keywords go into the request line as they are, so a caller must percent-encode them. Extra
// headers must each end in "\r\n", because the final "\r\n" here is the blank line that closes the
// head.
QByteArray searchRequest(const QByteArray &keywords, const QByteArray &version = "HTTP/1.1",
                         const QByteArray &headers = QByteArray())
{
    return "GET /amazon/aws_generate.php?country=com&itempage=1&version=1.72&keywords=" + keywords + ' ' + version +
           "\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// The answer repeats the keywords it was asked for, which lets a test tell which request it
// belongs to. An empty string means that none were found.
QString keywordsOf(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("Keywords"))
            return reader.readElementText();
        if (!reader.isStartElement())
            reader.readNext();
    }
    return QString();
}

} // namespace

// The lookup service faced with clients and sources that misbehave: its bounds on
// requests and connections, the order and form of its answers, and what it makes of
// odd data from Open Library.
class TestLookupdHttp : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeWebServer> m_openLibrary;
    std::unique_ptr<LookupServer> m_server;
    // Set by startServer(); a RawClient made before that call would have no port to connect to.
    quint16 m_port = 0;

    FakeWebServer::Response searchJson() const
    {
        return m_openLibrary->file(QStringLiteral("lookup/openlibrary/search-hobbit-1.json"), "application/json");
    }

    LookupServer::Options options() const
    {
        // The fake source must be listening already, since its address includes the port it was
        // given. Tests take this as a base and override the bound they are about.
        LookupServer::Options options;
        options.port = 0;
        options.source = m_openLibrary->baseAddress();
        options.covers = QStringLiteral("http://covers.test");
        return options;
    }

    // Starts the service with the options; true when it listens.
    bool startServer(const LookupServer::Options &options)
    {
        m_server = std::make_unique<LookupServer>(options);
        m_port = m_server->start();
        return m_port != 0;
    }

private slots:
    void init()
    {
        m_openLibrary = std::make_unique<FakeWebServer>();
        QVERIFY(m_openLibrary->listen());
    }

    void cleanup()
    {
        // The server is destroyed before the source, as it may still hold a connection to it, for
        // instance after a stalled request.
        m_server.reset();
        m_openLibrary.reset();
    }

    // A head over 16 KB is refused once 16 KB have come, though the client is still sending.
    void longHeadIsRefusedBeforeItEnds_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("header") << QByteArray("GET /amazon/aws_generate.php HTTP/1.1\r\nHost: x\r\nX-Long: ");
        QTest::newRow("request line") << QByteArray("GET /amazon/aws_generate.php?keywords=");
        // No single line is long here: 3000 headers of 8 bytes make 24000 bytes, over the 16384
        // allowed, which shows that the bound covers the head as a whole.
        QTest::newRow("many headers") << QByteArray("GET / HTTP/1.1\r\n") + QByteArray("X-A: b\r\n").repeated(3000);
    }

    void longHeadIsRefusedBeforeItEnds()
    {
        QFETCH(QByteArray, start);
        QVERIFY(startServer(options()));
        RawClient client(m_port);
        QVERIFY(client.connected());
        // Adds 20480 bytes without a line end or blank line. The head therefore never finishes,
        // and an answer can come only from the size check, not from parsing a complete request.
        client.send(start + QByteArray(20 * 1024, 'a'));
        const RawAnswer answer = client.answer();
        QCOMPARE(answer.statusLine, QByteArray("HTTP/1.1 431 Request Header Fields Too Large"));
        QVERIFY(client.closedByServer());
    }

    // Only GET is served and no body is read: the answer comes before the body.
    void requestBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("status");
        // The head announces 100 MB, of which the test sends 1 KB; a server that waited for the
        // body would not answer in time.
        QTest::newRow("POST with a body") << QByteArray("POST /amazon/aws_generate.php HTTP/1.1\r\nHost: x\r\n"
                                                        "Content-Length: 104857600\r\n\r\n")
                                          << QByteArray("405");
        QTest::newRow("GET with a body") << QByteArray("GET /amazon/aws_generate.php?keywords=x HTTP/1.1\r\nHost: x\r\n"
                                                       "Content-Length: 104857600\r\n\r\n")
                                         << QByteArray("413");
        // A chunked body announces no length, so it has to be recognised by the Transfer-Encoding
        // header alone.
        QTest::newRow("GET with a chunked body")
            << QByteArray("GET /amazon/aws_generate.php?keywords=x HTTP/1.1\r\nHost: x\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n")
            << QByteArray("413");
    }

    void requestBodiesAreRefused()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, status);
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        QVERIFY(startServer(options()));
        RawClient client(m_port);
        QVERIFY(client.connected());
        client.send(head + QByteArray(1024, 'b'));
        const RawAnswer answer = client.answer();
        QVERIFY2(answer.statusLine.startsWith("HTTP/1.1 " + status + ' '), answer.statusLine.constData());
        // The connection cannot be used again: the unread body bytes would be taken for the start
        // of the next request.
        QVERIFY(answer.headers.contains("connection: close"));
        QVERIFY(client.closedByServer());
        // The refusal must come before Open Library is asked, even though the GET rows carry valid
        // keywords.
        QVERIFY(m_openLibrary->requests().isEmpty());
    }

    // A connection that sends nothing, or not a whole request, is closed after its time.
    void silentConnectionsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("status");
        // The empty status means the connection closes without a word, as no request was begun;
        // half a request earns a 408.
        QTest::newRow("idle") << QByteArray() << QByteArray();
        QTest::newRow("half a request") << QByteArray("GET /amazon/aws_generate.php?keywords=x HTTP/1.1\r\nHost:")
                                        << QByteArray("HTTP/1.1 408 Request Timeout");
    }

    void silentConnectionsAreClosed()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, status);
        LookupServer::Options shortTimes = options();
        // Both limits are cut to 200 ms, so whichever one ends the connection does so well within
        // the 20 seconds that closedByServer() waits.
        shortTimes.idleTimeoutMilliseconds = 200;
        shortTimes.requestTimeoutMilliseconds = 200;
        QVERIFY(startServer(shortTimes));
        RawClient client(m_port);
        QVERIFY(client.connected());
        if (!sent.isEmpty())
            client.send(sent);
        QVERIFY(client.closedByServer());
        // Reading after the close works because received bytes stay in the socket's buffer. For
        // the idle row the socket is no longer connected, so answer() returns at once with an
        // empty status line.
        QCOMPARE(client.answer().statusLine, status);
    }

    // An idle connection after an answer is closed too; the answer itself went out.
    void idleAfterAnAnswerIsClosed()
    {
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        LookupServer::Options shortTimes = options();
        // Only the idle limit is shortened; the time for a request keeps its default, so the close
        // must come from idling.
        shortTimes.idleTimeoutMilliseconds = 200;
        QVERIFY(startServer(shortTimes));
        RawClient client(m_port);
        QVERIFY(client.connected());
        client.send(searchRequest("hobbit"));
        QVERIFY(client.answer().statusLine.startsWith("HTTP/1.1 200"));
        QVERIFY(client.closedByServer());
    }

    // Two requests sent at once, the first answered slowly: the answers keep their order.
    void pipelinedRequestsAreAnsweredInOrder()
    {
        FakeWebServer::Response slow = searchJson();
        slow.behaviour = FakeWebServer::Behaviour::Slow;
        // The delay gives the second request time to be ready first, so the server has to hold its
        // answer back until the first has gone out.
        slow.delayMilliseconds = 300;
        m_openLibrary->routePath(QStringLiteral("/search.json"), slow, QStringLiteral("q"), QStringLiteral("slow"));
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson(), QStringLiteral("q"),
                                 QStringLiteral("fast"));
        QVERIFY(startServer(options()));
        RawClient client(m_port);
        QVERIFY(client.connected());
        client.send(searchRequest("slow") + searchRequest("fast"));
        const RawAnswer first = client.answer();
        // May already be in the client's buffer, left there by takeAnswer() when it cut off the
        // first answer.
        const RawAnswer second = client.answer();
        QVERIFY(first.statusLine.startsWith("HTTP/1.1 200"));
        QVERIFY(second.statusLine.startsWith("HTTP/1.1 200"));
        // The status lines are alike, so the echoed keywords are what shows the order.
        QCOMPARE(keywordsOf(first.body), QStringLiteral("slow"));
        QCOMPARE(keywordsOf(second.body), QStringLiteral("fast"));
    }

    // The answer speaks the request's version, and the connection stays open only when
    // the request asks for that (HTTP/1.1 by default, HTTP/1.0 with "keep-alive").
    void versionAndConnectionAreHonoured_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0") << QByteArray() << false;
        QTest::newRow("HTTP/1.0 keep-alive")
            << QByteArray("HTTP/1.0") << QByteArray("Connection: Keep-Alive\r\n") << true;
        QTest::newRow("HTTP/1.1") << QByteArray("HTTP/1.1") << QByteArray() << true;
        QTest::newRow("HTTP/1.1 close") << QByteArray("HTTP/1.1") << QByteArray("Connection: close\r\n") << false;
    }

    void versionAndConnectionAreHonoured()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, headers);
        QFETCH(bool, staysOpen);
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        QVERIFY(startServer(options()));
        RawClient client(m_port);
        QVERIFY(client.connected());
        client.send(searchRequest("hobbit", version, headers));
        const RawAnswer answer = client.answer();
        QCOMPARE(answer.statusLine, version + " 200 OK");
        // The header must be there exactly when the connection is about to close; a client that is
        // told nothing may send its next request.
        QCOMPARE(answer.headers.contains("connection: close"), !staysOpen);
        if (staysOpen) {
            // A second request on the same socket proves that it is still open, and the new
            // keywords prove that the answer is not a repeat of the first.
            client.send(searchRequest("again", version, headers));
            QCOMPARE(keywordsOf(client.answer().body), QStringLiteral("again"));
        } else {
            QVERIFY(client.closedByServer());
        }
    }

    // Past the cap of requests waiting on Open Library the answer is 503 at once.
    void requestsPastTheCapGet503()
    {
        // Only the search for "stall" hangs; the plain route below serves the other searches, so a
        // 503 cannot be blamed on the source.
        m_openLibrary->routePath(QStringLiteral("/search.json"),
                                 FakeWebServer::misbehaving(FakeWebServer::Behaviour::Silent), QStringLiteral("q"),
                                 QStringLiteral("stall"));
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        LookupServer::Options capped = options();
        capped.maxInFlight = 1;
        QVERIFY(startServer(capped));
        RawClient waiting(m_port);
        QVERIFY(waiting.connected());
        waiting.send(searchRequest("stall"));
        // The request must have reached the source before the next one is sent, or the single
        // place might still be free and the 503 would not come.
        QVERIFY(waitUntil([this] { return m_openLibrary->requests().size() == 1; }));
        RawClient next(m_port);
        QVERIFY(next.connected());
        next.send(searchRequest("hobbit"));
        const RawAnswer answer = next.answer();
        QCOMPARE(answer.statusLine, QByteArray("HTTP/1.1 503 Service Unavailable"));
        QVERIFY(answer.headers.contains("retry-after: 1"));
        // The client that waited goes away: its request to Open Library is given up,
        // which makes room again.
        waiting.socket().abort();
        // Aborting the socket frees nothing by itself: the server has to notice it in the event
        // loop and drop its own connection to the source.
        QVERIFY(waitUntil([this] { return m_openLibrary->openConnections() == 0; }));
        // Sent on the same connection that got the 503, which shows that this refusal does not
        // close it, unlike the one for too many connections.
        next.send(searchRequest("hobbit"));
        QVERIFY(next.answer().statusLine.startsWith("HTTP/1.1 200"));
    }

    // Connections past the cap, from one address or from all, get 503 and are closed;
    // those within it are served.
    void connectionsPastTheCapAreRefused_data()
    {
        QTest::addColumn<int>("perAddress");
        QTest::addColumn<int>("total");
        // One cap is 2 and the other 100, far out of reach for three clients, so each row can trip
        // only the cap it names.
        QTest::newRow("per address") << 2 << 100;
        QTest::newRow("in total") << 100 << 2;
    }

    void connectionsPastTheCapAreRefused()
    {
        QFETCH(int, perAddress);
        QFETCH(int, total);
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        LookupServer::Options capped = options();
        capped.maxConnectionsPerAddress = perAddress;
        capped.maxConnections = total;
        QVERIFY(startServer(capped));
        RawClient first(m_port);
        RawClient second(m_port);
        QVERIFY(first.connected() && second.connected());
        // The clients count as connected before the server has accepted them. Waiting for 2 makes
        // sure that the third is the one past the cap.
        QVERIFY(waitUntil([this] { return m_server->connectionCount() == 2; }));
        RawClient third(m_port);
        QVERIFY(third.connected());
        // The third client has sent nothing; the refusal is for the connection itself and comes
        // unasked.
        QCOMPARE(third.answer().statusLine, QByteArray("HTTP/1.1 503 Service Unavailable"));
        QVERIFY(third.closedByServer());
        first.send(searchRequest("hobbit"));
        QVERIFY(first.answer().statusLine.startsWith("HTTP/1.1 200"));
    }

    // The cap of one address leaves the others be.
    void anotherAddressIsServedPastOnesCap()
    {
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        LookupServer::Options capped = options();
        capped.maxConnectionsPerAddress = 2;
        // Listening on every address, IPv6 too, the clients' addresses come as IPv4 in IPv6.
        capped.address = QHostAddress::Any;
        QVERIFY(startServer(capped));
        RawClient first(m_port);
        RawClient second(m_port);
        QVERIFY(first.connected() && second.connected());
        QVERIFY(waitUntil([this] { return m_server->connectionCount() == 2; }));
        // Another loopback address of the same machine, so the server sees a different client
        // while the first address has used up its two connections.
        RawClient elsewhere(m_port, QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(elsewhere.connected());
        elsewhere.send(searchRequest("hobbit"));
        QVERIFY(elsewhere.answer().statusLine.startsWith("HTTP/1.1 200"));
    }

    // A source that sends a byte now and then is given up at the deadline, and the
    // connection to it is closed.
    void dripFromTheSourceEndsAtTheDeadline()
    {
        FakeWebServer::Response drip = FakeWebServer::misbehaving(FakeWebServer::Behaviour::Drip);
        drip.delayMilliseconds = 20;
        m_openLibrary->routePath(QStringLiteral("/search.json"), drip);
        LookupServer::Options deadline = options();
        // A byte every 20 ms means about 15 of them within the 300 ms. A timeout that restarted
        // with each byte would not fire, so the limit has to cover the whole exchange.
        deadline.sourceTimeoutMilliseconds = 300;
        QVERIFY(startServer(deadline));
        RawClient client(m_port);
        QVERIFY(client.connected());
        client.send(searchRequest("hobbit"));
        QCOMPARE(client.answer().statusLine, QByteArray("HTTP/1.1 502 Bad Gateway"));
        QVERIFY(waitUntil([this] { return m_openLibrary->openConnections() == 0; }));
    }

    // Numbers out of every range and texts XML cannot hold still give a well-formed answer
    // holding every result.
    void oddSourceDataGivesWellFormedXml()
    {
        const QByteArray json = R"({"numFound": 1e308, "docs": [
            {"key": "/works/OL1W", "title": "Nul\u0000here", "cover_i": -1e300, "number_of_pages_median": 1e300,
             "first_publish_year": "99999999999999999999"},
            {"key": "/works/OL2W", "title": "Lone \ud800 surrogate\u0001", "cover_i": 1e19,
             "author_name": ["Ann\uffff Lee"]},
            {"key": "/works/OL3W", "title": "Fine", "cover_i": 12, "number_of_pages_median": 310}]})";
        m_openLibrary->routePath(QStringLiteral("/search.json"), FakeWebServer::body(json, "application/json"));
        QVERIFY(startServer(options()));
        RawClient client(m_port);
        QVERIFY(client.connected());
        // The keywords carry a control character too, because the answer repeats them and XML 1.0
        // has no way to hold U+0001.
        client.send(searchRequest("odd%01"));
        const RawAnswer answer = client.answer();
        QVERIFY(answer.statusLine.startsWith("HTTP/1.1 200"));

        QXmlStreamReader xml(answer.body);
        QStringList titles;
        QString total;
        QString pages;
        int images = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("Title"))
                titles.append(xml.readElementText());
            else if (xml.name() == QLatin1String("TotalResults"))
                total = xml.readElementText();
            else if (xml.name() == QLatin1String("NumberOfPages"))
                pages += xml.readElementText();
            else if (xml.name() == QLatin1String("SmallImage"))
                ++images;
        }
        // atEnd() is also true after a parse error, so leaving the loop does not yet mean that the
        // document was well formed.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The forbidden characters are dropped and nothing takes their place, so "Lone" is
        // followed by the two spaces that stood around the surrogate.
        QCOMPARE(titles,
                 QStringList({QStringLiteral("Nulhere"), QStringLiteral("Lone  surrogate"), QStringLiteral("Fine")}));
        // The total is held to 1000000000; at ten results a page this gives the 100000000 pages
        // checked below.
        QCOMPARE(total, QStringLiteral("1000000000"));
        QCOMPARE(pages, QStringLiteral("310"));
        // Of the three cover numbers only 12 is usable; the negative one and 1e19 must not produce
        // an image.
        QCOMPARE(images, 1);
        // These are the leading digits of the smallest 64-bit integer, a common result of
        // converting a double that is out of range.
        QVERIFY(!answer.body.contains("-92233720368547"));
        QVERIFY(answer.body.contains("<TotalPages>100000000</TotalPages>"));
    }

    // Product page addresses come from the public address, never from the request's Host.
    void detailPagesNameThePublicAddress_data()
    {
        QTest::addColumn<QString>("publicUrl");
        QTest::addColumn<QString>("expected");
        // The expected address is left empty because the port is not known when the rows are made;
        // the test fills it in after the start.
        QTest::newRow("default: where it listens") << QString() << QString();
        // The public address ends in a slash here, and the result must not have a double one
        // before "product".
        QTest::newRow("--public-url") << QStringLiteral("https://books.example/lookup/")
                                      << QStringLiteral("https://books.example/lookup/product/OL27482W");
    }

    void detailPagesNameThePublicAddress()
    {
        QFETCH(QString, publicUrl);
        QFETCH(QString, expected);
        m_openLibrary->routePath(QStringLiteral("/search.json"), searchJson());
        LookupServer::Options named = options();
        named.publicUrl = publicUrl;
        QVERIFY(startServer(named));
        if (expected.isEmpty())
            expected = QStringLiteral("http://127.0.0.1:%1/product/OL27482W").arg(m_port);
        RawClient client(m_port);
        QVERIFY(client.connected());
        // Written out by hand because searchRequest() sets its own Host; this one names a foreign
        // site that must not turn up anywhere in the body.
        client.send("GET /amazon/aws_generate.php?country=com&itempage=1&keywords=hobbit HTTP/1.1\r\n"
                    "Host: attacker.example/phish?\r\n\r\n");
        const RawAnswer answer = client.answer();
        QVERIFY(answer.statusLine.startsWith("HTTP/1.1 200"));
        QVERIFY(!answer.body.contains("attacker.example"));
        QVERIFY2(answer.body.contains("<DetailPageURL>" + expected.toUtf8() + "</DetailPageURL>"),
                 answer.body.constData());
    }

    void publicUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("http") << "http://books.example:8620" << true;
        QTest::newRow("https with a path") << "https://books.example/lookup" << true;
        QTest::newRow("no scheme") << "books.example" << false;
        QTest::newRow("other scheme") << "ftp://books.example" << false;
        // Product paths are added to the end of the public address, so after a query they would
        // become part of the query.
        QTest::newRow("query") << "http://books.example/?x=1" << false;
        QTest::newRow("user") << "http://me@books.example" << false;
    }

    void publicUrls()
    {
        QFETCH(QString, text);
        // A static check of the text, so no server is started.
        QTEST(LookupServer::isPublicUrl(text), "valid");
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop for the sockets without
// needing a display.
QTEST_GUILESS_MAIN(TestLookupdHttp)
#include "test_lookupd_http.moc"
