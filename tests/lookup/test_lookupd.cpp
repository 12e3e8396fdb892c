/*
 * Runs a LookupServer on a free local port in front of a fake Open Library and checks what comes
 * back over HTTP. init() builds both afresh for every test row and leaves the server's address in
 * m_serverBase. A test then makes a LookupConnection, builds a URL and passes it to fetch(), which
 * turns the client's callback into a return value. Two tests also send the same query through the
 * built-in proxy and compare what reached the fake source. The source has to listen before the
 * server is made, because the server's options carry its address.
 */
#include "lookup/LookupConnection.h"
#include "lookup/LookupRequests.h"
#include "lookupd/LookupServer.h"
#include "support/EncodedQueries.h"
#include "support/FakeWebServer.h"

#include <QTest>

#include <optional>

namespace {

// Waits by running the event loop, because the server and the fake source live in this same thread
// and could not answer a blocked caller. After 20 seconds it gives a failed answer with the error
// "no answer", which the checks on ok then print.
HttpAnswer fetch(LookupHttpClient &client, const QUrl &url)
{
    std::optional<HttpAnswer> answer;
    client.get(url, [&answer](const HttpAnswer &got) { answer = got; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000))
        return HttpAnswer{false, -1, {}, {}, QStringLiteral("no answer")};
    return *answer;
}

} // namespace

// The stand-alone server and the built-in proxy are one library used two ways; for the
// same Open Library data they give the same answer.
class TestLookupd : public QObject
{
    Q_OBJECT

    FakeWebServer *m_openLibrary = nullptr;
    LookupServer *m_server = nullptr;
    QString m_serverBase;

private slots:
    void init()
    {
        m_openLibrary = new FakeWebServer(this);
        QVERIFY(m_openLibrary->listen());
        m_openLibrary->routePath(
            QStringLiteral("/search.json"),
            m_openLibrary->file(QStringLiteral("lookup/openlibrary/search-hobbit-1.json"), "application/json"),
            QStringLiteral("page"), QStringLiteral("1"));
        // Page 9 answers with HTML where JSON is expected, and page 3 has no route at all; the two
        // 502 rows of badRequestsGetAnErrorStatus() depend on that.
        m_openLibrary->routePath(QStringLiteral("/search.json"), FakeWebServer::body("<html>down</html>", "text/html"),
                                 QStringLiteral("page"), QStringLiteral("9"));
        m_openLibrary->routePath(
            QStringLiteral("/works/OL27482W.json"),
            m_openLibrary->file(QStringLiteral("lookup/openlibrary/work-OL27482W.json"), "application/json"));
        LookupServer::Options options;
        // Port 0 lets the system pick a free port, so the real number is known only from start(),
        // which gives 0 on failure.
        options.port = 0;
        options.source = m_openLibrary->baseAddress();
        options.covers = QStringLiteral("http://covers.test");
        m_server = new LookupServer(options, this);
        const quint16 port = m_server->start();
        QVERIFY(port != 0);
        m_serverBase = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    void cleanup()
    {
        // The server goes first, since it is the one that talks to the source. The shared parent
        // outlives a single test, so leaving both to it would pile up servers.
        delete m_server;
        delete m_openLibrary;
    }

    void serverAndBuiltinProxyAgree()
    {
        LookupServices remote;
        remote.lookupProxy = m_serverBase;
        LookupConnection viaServer((LookupOptions()), remote);
        const HttpAnswer served = fetch(viaServer.client(), searchRequestUrl(m_serverBase, QStringLiteral("com"), 1,
                                                                             QStringLiteral("%20Tolkien%20Hobbit")));
        QVERIFY2(served.ok, qPrintable(served.error));

        LookupServices builtin;
        builtin.openLibrary = m_openLibrary->baseAddress();
        builtin.openLibraryCovers = QStringLiteral("http://covers.test");
        LookupConnection inProcess((LookupOptions()), builtin);
        const HttpAnswer answered =
            fetch(inProcess.client(), searchRequestUrl(builtinProxyBase(), QStringLiteral("com"), 1,
                                                       QStringLiteral("%20Tolkien%20Hobbit")));
        QVERIFY2(answered.ok, qPrintable(answered.error));

        // Only the address of the product pages differs: the server names itself, the
        // built-in proxy names the work's Open Library page, which it also answers.
        QByteArray normalized = answered.body;
        // With the source on port 5000 and the server on port 6000, "...:5000/works/OL27482W" and
        // "...:6000/product/OL27482W" both become "PRODUCT/OL27482W", and the rest must match byte
        // for byte.
        normalized.replace((m_openLibrary->baseAddress() + QStringLiteral("/works/")).toUtf8(), "PRODUCT/");
        QByteArray servedNormalized = served.body;
        servedNormalized.replace((m_serverBase + QStringLiteral("/product/")).toUtf8(), "PRODUCT/");
        QCOMPARE(servedNormalized, normalized);
        // Checked on the untouched body, because the replacement above would not show which
        // address the server had written.
        QVERIFY(served.body.contains("<DetailPageURL>" + m_serverBase.toUtf8() + "/product/OL27482W<"));
        // Request 0 came from the server and request 1 from the built-in proxy; equal targets mean
        // the same path and the same query string.
        QCOMPARE(m_openLibrary->requests().at(0).target, m_openLibrary->requests().at(1).target);
    }

    // Through the stand-alone server and through the built-in proxy alike, Open Library
    // is asked for the query as typed.
    void queryReachesOpenLibraryEncoded_data() { addEncodedQueryRows(); }

    void queryReachesOpenLibraryEncoded()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, encoded);
        LookupServices remote;
        remote.lookupProxy = m_serverBase;
        LookupServices builtin;
        builtin.openLibrary = m_openLibrary->baseAddress();
        // Both connections end at the same fake source. searchRequest() supplies the proxy base
        // that fits the services, so the loop body needs no case for either.
        for (const LookupServices &services : {remote, builtin}) {
            LookupConnection connection((LookupOptions()), services);
            const SearchRequest request = connection.searchRequest(searchTextOfQuery(query).search, QString());
            const HttpAnswer answer = fetch(
                connection.client(), searchRequestUrl(request.proxyBase, request.siteCode, 1, request.searchText));
            QVERIFY2(answer.ok, qPrintable(answer.error));
            QVERIFY(answer.body.contains("<TotalResults>"));
        }
        QCOMPARE(m_openLibrary->requests().size(), 2);
        // The "&page=1&" after the encoded text pins its end; without it a query with extra
        // characters at the end would pass too.
        for (const FakeWebServer::Request &sent : m_openLibrary->requests())
            QVERIFY2(sent.target.startsWith("/search.json?q=" + encoded + "&page=1&"), sent.target.constData());
    }

    void productPageIsServed()
    {
        LookupServices remote;
        LookupConnection connection((LookupOptions()), remote);
        const HttpAnswer page = fetch(connection.client(), QUrl(m_serverBase + QStringLiteral("/product/OL27482W")));
        QVERIFY(page.ok);
        QVERIFY(page.body.contains("id=\"productDescription\""));
        QCOMPARE(fetch(connection.client(), QUrl(m_serverBase + QStringLiteral("/product/../etc"))).status, 404);
    }

    void badRequestsGetAnErrorStatus_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::newRow("no keywords") << "/amazon/aws_generate.php?country=com&itempage=1" << 400;
        // %C3 opens a two-byte UTF-8 sequence, but %28 is "(" and not a continuation byte (80 to
        // BF), so the keywords cannot be decoded.
        QTest::newRow("bad utf-8") << "/amazon/aws_generate.php?itempage=1&keywords=%C3%28" << 400;
        QTest::newRow("bad page") << "/amazon/aws_generate.php?itempage=-1&keywords=x" << 400;
        QTest::newRow("not json from open library") << "/amazon/aws_generate.php?itempage=9&keywords=x" << 502;
        QTest::newRow("open library has no such page") << "/amazon/aws_generate.php?itempage=3&keywords=x" << 502;
        QTest::newRow("unknown path") << "/other" << 404;
    }

    void badRequestsGetAnErrorStatus()
    {
        QFETCH(QString, target);
        LookupServices remote;
        LookupConnection connection((LookupOptions()), remote);
        const HttpAnswer answer = fetch(connection.client(), QUrl(m_serverBase + target));
        QVERIFY(!answer.ok);
        QTEST(answer.status, "status");
    }

    void listenAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("address and port") << "127.0.0.1:8620" << true << "127.0.0.1" << 8620;
        QTest::newRow("port only") << "9000" << true << "127.0.0.1" << 9000;
        QTest::newRow("any") << "*:80" << true << "0.0.0.0" << 80;
        QTest::newRow("ipv6") << "[::1]:81" << true << "::1" << 81;
        // In the invalid rows the address and port are fillers; listenAddresses() compares them
        // only when valid is true.
        QTest::newRow("no port") << "127.0.0.1:" << false << "" << 0;
        QTest::newRow("bad host") << "nowhere:80" << false << "" << 0;
    }

    void listenAddresses()
    {
        QFETCH(QString, text);
        QHostAddress address;
        quint16 port = 0;
        QTEST(LookupServer::parseListen(text, address, port), "valid");
        QFETCH(bool, valid);
        if (valid) {
            QTEST(address.toString(), "address");
            // QTEST needs the type of the column, which is int, hence the cast from quint16.
            QTEST(int(port), "port");
        }
    }
};

QTEST_GUILESS_MAIN(TestLookupd)
#include "test_lookupd.moc"
