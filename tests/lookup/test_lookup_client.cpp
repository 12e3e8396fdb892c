/*
 * Tests the network side of lookup against a loopback server: single requests, the paged search,
 * the descriptions and the built-in proxy. These classes answer later through callbacks or
 * signals, so the helpers at the top run the event loop until the answer is there and hand it back
 * as a plain value. A test sets up routes, makes a client, calls a helper and then compares both
 * the result and the server's request log. Servers that never answer are paired with a 300
 * millisecond timeout, far below the helpers' own limit, so that it is the client that gives up.
 */
#include "lookup/DescriptionFetch.h"
#include "lookup/LookupConnection.h"
#include "lookup/LookupHttpClient.h"
#include "lookup/LookupMessages.h"
#include "lookup/SearchLoop.h"
#include "support/FakeWebServer.h"
#include "support/TestDataDir.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

// Lets the enum be kept in a QVariant, which the test tables need for a column of this type. The
// macro has to stand outside any namespace and ahead of the first such use.
Q_DECLARE_METATYPE(FakeWebServer::Behaviour)

namespace {

using Behaviour = FakeWebServer::Behaviour;

// Waits for the client's answer to one GET; the wait ends with the answer, the bound
// only keeps a broken build from hanging.
HttpAnswer fetch(LookupHttpClient &client, const QUrl &url, const QString &scratch = QString())
{
    // The optional keeps "nothing has come yet" apart from an answer that came and reports a
    // failure.
    std::optional<HttpAnswer> answer;
    client.get(
        url, [&answer](const HttpAnswer &got) { answer = got; }, scratch);
    // The status -1 marks a wait that ran out. misbehavingServersFail checks for it, so that a
    // client that never answers is not mistaken for one that reports a failure.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000))
        return HttpAnswer{false, -1, {}, {}, QStringLiteral("no answer")};
    return *answer;
}

// The same for a picture's GET, which follows redirects.
HttpAnswer fetchPicture(LookupHttpClient &client, const QUrl &url, const QString &scratch = QString())
{
    std::optional<HttpAnswer> answer;
    client.getPicture(
        url, [&answer](const HttpAnswer &got) { answer = got; }, scratch);
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000))
        return HttpAnswer{false, -1, {}, {}, QStringLiteral("no answer")};
    return *answer;
}

// Tests with a silent server pass a short timeout, while the others keep a long one so that a slow
// machine does not fail them. The body limit is 256 KiB, or 262144 bytes, and HugeBody answers are
// expected to break it.
LookupHttpClient::Settings quickSettings(int timeoutMs = 20000)
{
    LookupHttpClient::Settings settings;
    settings.readTimeoutMilliseconds = timeoutMs;
    settings.referer = QStringLiteral("http://lt.test/");
    settings.maximumBodyBytes = 256 * 1024;
    return settings;
}

// What one search reported, in the order of its signals. thumbnails counts each thumbnail signal
// and pictures only those that carried data, so the difference is the number of results left
// without a picture.
struct SearchRun
{
    QStringList captions;
    QList<int> itemNumbers;
    QList<int> totals;
    int thumbnails = 0;
    int pictures = 0;
    QString failure;
    bool finished = false;
};

// Connects before start(), so that no signal can be missed, and waits for either finished or
// failed. An empty failure text means that no failure was reported.
SearchRun runSearch(LookupHttpClient &client, const SearchRequest &request)
{
    SearchRun run;
    SearchLoop loop(client, request);
    QObject::connect(&loop, &SearchLoop::resultFound, [&run](int number, int total, const LookupResult &result) {
        run.captions.append(result.caption);
        run.itemNumbers.append(number);
        run.totals.append(total);
    });
    QObject::connect(&loop, &SearchLoop::thumbnailFetched, [&run](int, const QByteArray &picture) {
        ++run.thumbnails;
        // A result without a picture still sends its signal, with empty data.
        if (!picture.isEmpty())
            ++run.pictures;
    });
    QObject::connect(&loop, &SearchLoop::failed, [&run](const QString &message) { run.failure = message; });
    QObject::connect(&loop, &SearchLoop::finished, [&run] { run.finished = true; });
    loop.start();
    if (!QTest::qWaitFor([&run] { return run.finished || !run.failure.isEmpty(); }, 20000))
        run.failure = QStringLiteral("no answer");
    return run;
}

// Takes the ISBN and the product address together, although a service uses only one of them:
// Amazon the address, the others the ISBN. A wait that runs out is returned as a failure with its
// own message, so it cannot pass for one of the messages in LookupMessages.
DescriptionOutcome describe(LookupHttpClient &client, const LookupServices &services, DescriptionService service,
                            const QString &ean, const QString &productUrl, const QString &scratch = QString())
{
    DescriptionFetch fetch(client, services, scratch);
    std::optional<DescriptionOutcome> outcome;
    QObject::connect(&fetch, &DescriptionFetch::finished, [&outcome](const DescriptionOutcome &got) { outcome = got; });
    fetch.start(service, ean, productUrl);
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 20000))
        return {true, QStringLiteral("no answer"), QString()};
    return *outcome;
}

} // namespace

class TestLookupClient : public QObject
{
    Q_OBJECT

    FakeWebServer *m_server = nullptr;

    QString base() const { return m_server->baseAddress(); }
    // Joins the text as it stands, so the path has to begin with a slash.
    QUrl at(const QString &path) const { return QUrl(base() + path); }

    // Serves a search of three results, two on the first page and one on the second. Any address
    // under /covers/ gives the same picture.
    void serveProxyPages()
    {
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("1"));
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page2.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("2"));
        // Goes by the beginning of the path, so covers need no route of their own. A test that
        // wants a different answer for one cover has to add its route before calling this
        // function.
        m_server->route([](const FakeWebServer::Request &request) { return request.path.startsWith("/covers/"); },
                        FakeWebServer::body("GIF89a-picture", "image/gif"));
    }

    // The search text is already escaped, as SearchLoop expects it. Five pages are more than the
    // fixtures offer, so by default the page total in the answer ends the search.
    SearchRequest proxySearch(int maximumPages = 5) const
    {
        SearchRequest request;
        request.proxyBase = base();
        request.siteCode = QStringLiteral("com");
        request.searchText = QStringLiteral("Tolkien%20Hobbit");
        request.maximumPages = maximumPages;
        return request;
    }

private slots:
    void init()
    {
        m_server = new FakeWebServer(this);
        QVERIFY(m_server->listen());
    }

    // Deleting the server here gives the next test an empty request log and no leftover routes.
    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    void requestsCarryTheHeadersAndKeepCookies()
    {
        FakeWebServer::Response first = FakeWebServer::body("one", "text/plain");
        // The cookie comes with an attribute to show that only its name and value are sent back,
        // as the last check confirms.
        first.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
        m_server->routePath(QStringLiteral("/first"), first);
        m_server->routePath(QStringLiteral("/second"), FakeWebServer::body("two", "text/plain"));
        LookupHttpClient client(quickSettings());
        QVERIFY(fetch(client, at(QStringLiteral("/first"))).ok);
        // The same client makes both requests, because the cookie has to last from one to the
        // next.
        const HttpAnswer second = fetch(client, at(QStringLiteral("/second")));
        QVERIFY(second.ok);
        QCOMPARE(second.body, QByteArray("two"));
        // The fake server is asked for header names in lower case, however they were sent.
        const auto &headers = m_server->requests().at(1).headers;
        QCOMPARE(headers.value("accept"), QByteArray("text/html, */*"));
        QCOMPARE(headers.value("referer"), QByteArray("http://lt.test/"));
        QCOMPARE(headers.value("user-agent"), LookupHttpClient::userAgent());
        QCOMPARE(headers.value("cookie"), QByteArray("session=abc"));
    }

    // A plain GET reports a redirect as a failed answer that still carries status and location.
    // The LibraryThing lookup depends on this, since it builds its next address from the location
    // itself.
    void redirectsAreNotFollowed()
    {
        m_server->routePath(QStringLiteral("/isbn/1"), FakeWebServer::redirect("/work/77"));
        LookupHttpClient client(quickSettings());
        const HttpAnswer answer = fetch(client, at(QStringLiteral("/isbn/1")));
        QVERIFY(!answer.ok);
        QCOMPARE(answer.status, 302);
        QCOMPARE(answer.location, QByteArray("/work/77"));
        // The log holds the first path alone, so the target was not fetched behind the caller's
        // back.
        QCOMPARE(m_server->requestedPaths(), QStringList{QStringLiteral("/isbn/1")});
    }

    // Picture services answer a picture's address with a redirect to where it is kept.
    void picturesFollowRedirects_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<int>("requests");
        QTest::newRow("one redirect") << "/chain/1" << true << 2;
        // Five redirects are the most that are followed, which makes six requests with the picture
        // itself.
        QTest::newRow("five redirects") << "/chain/5" << true << 6;
        // Here the sixth request is answered with a sixth redirect. It is not followed, so
        // /chain/0 is never asked for.
        QTest::newRow("six redirects") << "/chain/6" << false << 6;
        // A redirect may not leave the web for a local file, so nothing follows the first request.
        QTest::newRow("to a file") << "/to-file" << false << 1;
        QTest::newRow("to no address") << "/to-nothing" << false << 1;
        // A loop needs no detection of its own, because the same limit ends it after six requests.
        QTest::newRow("loop") << "/loop" << false << 6;
        // The size limit holds for the target of a redirect too.
        QTest::newRow("to a picture too large") << "/to-huge" << false << 2;
    }

    void picturesFollowRedirects()
    {
        QFETCH(QString, path);
        QFETCH(bool, arrives);
        QFETCH(int, requests);
        // "/chain/N" redirects to "/chain/N-1", by turns with a path relative to its own,
        // one from the root and a whole address; "/chain/0" is the picture.
        for (int n = 1; n <= 6; ++n) {
            const QByteArray previous = QByteArray::number(n - 1);
            // The remainder picks the form. 3 and 6 send the whole address, 1 and 4 a path from
            // the root, and 2 and 5 just the number, so that "4" seen from /chain/5 means
            // /chain/4.
            const QByteArray location = n % 3 == 0   ? base().toUtf8() + "/chain/" + previous
                                        : n % 3 == 1 ? "/chain/" + previous
                                                     : previous;
            m_server->routePath(QStringLiteral("/chain/%1").arg(n), FakeWebServer::redirect(location));
        }
        m_server->routePath(QStringLiteral("/chain/0"), FakeWebServer::body("JFIF-picture", "image/jpeg"));
        m_server->routePath(QStringLiteral("/to-file"), FakeWebServer::redirect("file:///etc/passwd"));
        FakeWebServer::Response nowhere = FakeWebServer::redirect(QByteArray());
        // Clearing the headers leaves a redirect status that names no location at all.
        nowhere.headers.clear();
        m_server->routePath(QStringLiteral("/to-nothing"), nowhere);
        m_server->routePath(QStringLiteral("/loop"), FakeWebServer::redirect("/loop"));
        m_server->routePath(QStringLiteral("/to-huge"), FakeWebServer::redirect("/huge"));
        m_server->routePath(QStringLiteral("/huge"), FakeWebServer::misbehaving(Behaviour::HugeBody));
        TestDataDir dir;
        const QString scratch = dir.filePath(QStringLiteral("amazon.jpg"));
        LookupHttpClient client(quickSettings());
        const HttpAnswer answer = fetchPicture(client, at(path), scratch);
        QCOMPARE(answer.ok, arrives);
        QCOMPARE(m_server->requests().size(), requests);
        // The file ends up with the picture alone, never with the body of a redirect or a part of
        // a picture that was refused.
        QCOMPARE(dir.read(QStringLiteral("amazon.jpg")), arrives ? QByteArray("JFIF-picture") : QByteArray());
        QVERIFY(!client.busy());
        if (arrives)
            QCOMPARE(answer.body, QByteArray("JFIF-picture"));
        // Other requests still take the redirect as their answer.
        const HttpAnswer plain = fetch(client, at(QStringLiteral("/chain/1")));
        QVERIFY(!plain.ok);
        QCOMPARE(plain.status, 302);
        QCOMPARE(m_server->requests().size(), requests + 1);
    }

    // Each row is a different way to fail: no answer before the timeout, bytes that are not HTTP,
    // a cut connection, too large a body, a redirect or an error status.
    void misbehavingServersFail_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::newRow("silent") << Behaviour::Silent;
        QTest::newRow("garbage") << Behaviour::Garbage;
        QTest::newRow("close") << Behaviour::Close;
        QTest::newRow("huge body") << Behaviour::HugeBody;
        QTest::newRow("redirect") << Behaviour::Redirect;
        QTest::newRow("error status") << Behaviour::ErrorStatus;
    }

    void misbehavingServersFail()
    {
        QFETCH(Behaviour, behaviour);
        m_server->routePath(QStringLiteral("/page"), FakeWebServer::misbehaving(behaviour));
        LookupHttpClient client(quickSettings(300));
        const HttpAnswer answer = fetch(client, at(QStringLiteral("/page")));
        QVERIFY2(!answer.ok, qPrintable(answer.error));
        // Rules out the helper's own "no answer", so the client must have ended the request by
        // itself.
        QVERIFY(answer.status != -1);
        // A failure has to free the client, or it would seem busy for good.
        QVERIFY(!client.busy());
    }

    void aSlowAnswerWithinTheTimeoutArrives()
    {
        FakeWebServer::Response slow = FakeWebServer::body("late", "text/plain");
        slow.behaviour = Behaviour::Slow;
        // The delay of 50 milliseconds is far below the 10 seconds allowed, so waiting alone must
        // not make the request fail.
        slow.delayMilliseconds = 50;
        m_server->routePath(QStringLiteral("/slow"), slow);
        LookupHttpClient client(quickSettings(10000));
        const HttpAnswer answer = fetch(client, at(QStringLiteral("/slow")));
        QVERIFY(answer.ok);
        QCOMPARE(answer.body, QByteArray("late"));
    }

    void cancelDropsWhatIsInFlight()
    {
        m_server->routePath(QStringLiteral("/page"), FakeWebServer::misbehaving(Behaviour::Silent));
        LookupHttpClient client(quickSettings());
        bool answered = false;
        // Calls the client directly, because fetch() would wait for an answer that never comes.
        client.get(at(QStringLiteral("/page")), [&answered](const HttpAnswer &) { answered = true; });
        QVERIFY(client.busy());
        // Cancelling only after the server has seen the request makes sure that it is really under
        // way.
        QVERIFY(QTest::qWaitFor([this] { return !m_server->requests().isEmpty(); }, 20000));
        client.cancel();
        QVERIFY(!client.busy());
        // Gives a callback that might still be queued its chance to run before the check that none
        // did.
        QCoreApplication::processEvents();
        QVERIFY(!answered);
    }

    void requestsGoThroughTheConfiguredProxy()
    {
        // Matches every request, because one sent through a proxy names a whole address instead of
        // a path.
        m_server->route([](const FakeWebServer::Request &) { return true; }, FakeWebServer::body("via", "text/plain"));
        LookupHttpClient::Settings settings = quickSettings();
        settings.useProxy = true;
        settings.proxyHost = QStringLiteral("127.0.0.1");
        settings.proxyPort = QUrl(base()).port();
        LookupHttpClient client(settings);
        // Names under .invalid never resolve, so an answer can only have come through the proxy.
        // The server sees the full address because that is how a client asks a proxy for an http
        // page.
        const HttpAnswer answer = fetch(client, QUrl(QStringLiteral("http://books.invalid/page?x=1")));
        QVERIFY2(answer.ok, qPrintable(answer.error));
        QCOMPARE(m_server->requests().first().target, QByteArray("http://books.invalid/page?x=1"));
    }

    void scratchFileHoldsTheAnswer()
    {
        TestDataDir dir;
        m_server->routePath(QStringLiteral("/x"), FakeWebServer::body("<a/>", "text/xml"));
        m_server->routePath(QStringLiteral("/down"), FakeWebServer::misbehaving(Behaviour::ErrorStatus));
        LookupHttpClient client(quickSettings());
        QVERIFY(fetch(client, at(QStringLiteral("/x")), dir.filePath(QStringLiteral("amazon.xml"))).ok);
        QCOMPARE(dir.read(QStringLiteral("amazon.xml")), QByteArray("<a/>"));
        // A failed request must also clear the file, or the "<a/>" of the request before would
        // look like the new answer.
        QVERIFY(!fetch(client, at(QStringLiteral("/down")), dir.filePath(QStringLiteral("amazon.xml"))).ok);
        QCOMPARE(dir.read(QStringLiteral("amazon.xml")), QByteArray());
    }

    void searchRunsOverTwoPages()
    {
        serveProxyPages();
        TestDataDir dir;
        LookupHttpClient client(quickSettings());
        SearchRequest request = proxySearch();
        request.scratchFolder = dir.path();
        const SearchRun run = runSearch(client, request);
        QVERIFY(run.finished);
        QCOMPARE(run.failure, QString());
        QCOMPARE(run.captions,
                 (QStringList{QStringLiteral("The Hobbit"), QStringLiteral("The Hobbit, or There and Back Again"),
                              QStringLiteral("The Annotated Hobbit")}));
        // Numbers run on across pages: the second page's only result is number 3, not 1.
        QCOMPARE(run.itemNumbers, (QList<int>{1, 2, 3}));
        // The total is that of the whole search and comes with each result.
        QCOMPARE(run.totals, (QList<int>{3, 3, 3}));
        // All three results report a thumbnail, but the second has no picture address, so its
        // signal is empty and no request is made for it.
        QCOMPARE(run.thumbnails, 3);
        QCOMPARE(run.pictures, 2);
        // The order matters: the pictures of one page are fetched before the next page is asked
        // for.
        QCOMPARE(m_server->requestedPaths(),
                 (QStringList{QStringLiteral("/amazon/aws_generate.php"), QStringLiteral("/covers/hobbit-L.jpg"),
                              QStringLiteral("/amazon/aws_generate.php"), QStringLiteral("/covers/annotated-L.jpg")}));
        const FakeWebServer::Request &first = m_server->requests().first();
        QCOMPARE(first.query.queryItemValue(QStringLiteral("country")), QStringLiteral("com"));
        QCOMPARE(first.query.queryItemValue(QStringLiteral("itempage")), QStringLiteral("1"));
        QVERIFY(first.target.endsWith("&keywords=Tolkien%20Hobbit"));
        // Each page replaces the one before in amazon.xml, so at the end it holds the second page.
        QVERIFY(dir.read(QStringLiteral("amazon.xml")).contains("The Annotated Hobbit"));
        QCOMPARE(dir.read(QStringLiteral("amazon.jpg")), QByteArray("GIF89a-picture"));
    }

    void thumbnailsFollowRedirects()
    {
        // These routes come before serveProxyPages() so that this cover's redirect wins over the
        // general route for /covers/.
        m_server->routePath(QStringLiteral("/covers/hobbit-L.jpg"), FakeWebServer::redirect("/archive/hobbit.jpg"));
        m_server->routePath(QStringLiteral("/archive/hobbit.jpg"), FakeWebServer::body("archived", "image/jpeg"));
        serveProxyPages();
        TestDataDir dir;
        LookupHttpClient client(quickSettings());
        // One page is enough here and leaves a single cover to fetch.
        SearchRequest request = proxySearch(1);
        request.scratchFolder = dir.path();
        const SearchRun run = runSearch(client, request);
        QVERIFY(run.finished);
        QCOMPARE(run.pictures, 1);
        QCOMPARE(m_server->requestedPaths(),
                 (QStringList{QStringLiteral("/amazon/aws_generate.php"), QStringLiteral("/covers/hobbit-L.jpg"),
                              QStringLiteral("/archive/hobbit.jpg")}));
        QCOMPARE(dir.read(QStringLiteral("amazon.jpg")), QByteArray("archived"));
    }

    void searchStopsAtTheWantedPages_data()
    {
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("maximumPages");
        QTest::addColumn<int>("requested");
        // The number of requests is the smaller of the two limits: min(2, 3) = 2 here, then min(7,
        // 3) = 3 and min(7, 1) = 1.
        QTest::newRow("answer has fewer") << 2 << 3 << 2;
        QTest::newRow("options want fewer") << 7 << 3 << 3;
        QTest::newRow("one page") << 7 << 1 << 1;
    }

    void searchStopsAtTheWantedPages()
    {
        QFETCH(int, totalPages);
        QFETCH(int, maximumPages);
        // Each request gets this same page with a single empty item, so the number of items equals
        // the number of pages. The item has no picture, so no other request disturbs the count.
        const QByteArray page = "<r><o/><Items><Request/><TotalResults>70</TotalResults><TotalPages>" +
                                QByteArray::number(totalPages) + "</TotalPages><Item/></Items></r>";
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"), FakeWebServer::body(page, "text/xml"));
        LookupHttpClient client(quickSettings());
        const SearchRun run = runSearch(client, proxySearch(maximumPages));
        QVERIFY(run.finished);
        QFETCH(int, requested);
        QCOMPARE(m_server->requests().size(), requested);
        QCOMPARE(run.itemNumbers.size(), requested);
        // The last number equals the page count only if numbering goes on from page to page.
        QCOMPARE(run.itemNumbers.last(), requested);
    }

    void searchFailures_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<QString>("message");
        // A row gives either a fixture or a body for a normal answer. For any other behaviour both
        // are empty and unused.
        QTest::newRow("no results") << "lookup/proxy/no-results.xml" << QByteArray() << Behaviour::Answer
                                    << LookupMessages::NoSearchResults;
        QTest::newRow("not xml") << "" << QByteArray("<html><body>busy") << Behaviour::Answer
                                 << LookupMessages::UnableToProcessResponse;
        QTest::newRow("error status") << "" << QByteArray() << Behaviour::ErrorStatus
                                      << LookupMessages::UnableToConnectToAmazon;
        // A search page is fetched without following redirects, so this counts as no connection.
        QTest::newRow("redirect") << "" << QByteArray() << Behaviour::Redirect
                                  << LookupMessages::UnableToConnectToAmazon;
        QTest::newRow("silent") << "" << QByteArray() << Behaviour::Silent << LookupMessages::UnableToConnectToAmazon;
        QTest::newRow("garbage") << "" << QByteArray() << Behaviour::Garbage << LookupMessages::UnableToConnectToAmazon;
        QTest::newRow("close") << "" << QByteArray() << Behaviour::Close << LookupMessages::UnableToConnectToAmazon;
        QTest::newRow("huge") << "" << QByteArray() << Behaviour::HugeBody << LookupMessages::UnableToConnectToAmazon;
    }

    void searchFailures()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, body);
        QFETCH(Behaviour, behaviour);
        // With no fixture named, the row's own body is served, and a behaviour other than Answer
        // then replaces both.
        FakeWebServer::Response response =
            fixture.isEmpty() ? FakeWebServer::body(body, "text/xml") : m_server->file(fixture, "text/xml");
        if (behaviour != Behaviour::Answer)
            response = FakeWebServer::misbehaving(behaviour);
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"), response);
        LookupHttpClient client(quickSettings(300));
        const SearchRun run = runSearch(client, proxySearch());
        // A failed search must not also report that it finished, because a listener would then
        // handle its end twice.
        QVERIFY(!run.finished);
        QTEST(run.failure, "message");
        // The network layer may send a request again when the connection is cut; the
        // search itself asks for no further page.
        for (const FakeWebServer::Request &request : m_server->requests())
            QCOMPARE(request.query.queryItemValue(QStringLiteral("itempage")), QStringLiteral("1"));
    }

    void threeChildrenListNothingWithoutAMessage()
    {
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/three-children.xml"), "text/xml"));
        LookupHttpClient client(quickSettings());
        const SearchRun run = runSearch(client, proxySearch());
        // An empty list beside a total of 5 is a normal end of the search. The "no results"
        // message belongs to answers such as no-results.xml.
        QVERIFY(run.finished);
        QVERIFY(run.captions.isEmpty());
        QCOMPARE(run.failure, QString());
    }

    void descriptionsFromEachService()
    {
        m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::redirect("/work/2413"));
        m_server->routePath(QStringLiteral("/work/2413/descriptions"),
                            m_server->file(QStringLiteral("lookup/librarything/descriptions.html"), "text/html"));
        // The route asks for the ISBN in value1, so a request for another book would not get this
        // answer.
        m_server->routePath(QStringLiteral("/api/books.xml"),
                            m_server->file(QStringLiteral("lookup/isbndb/books.xml"), "text/xml"),
                            QStringLiteral("value1"), QStringLiteral("9780618260300"));
        m_server->routePath(QStringLiteral("/product/OL27482W"),
                            m_server->file(QStringLiteral("lookup/amazon/product.html"), "text/html"));
        LookupServices services;
        services.libraryThing = base();
        services.isbndb = base();
        TestDataDir dir;
        LookupHttpClient client(quickSettings());

        const DescriptionOutcome thing = describe(client, services, DescriptionService::LibraryThing,
                                                  QStringLiteral("9780618260300"), QString(), dir.path());
        QVERIFY(!thing.failed);
        QVERIFY(thing.text.startsWith(QLatin1String("Description\nBilbo Baggins")));
        // The file holds the page with the descriptions, the last of the two answers in this
        // lookup.
        QVERIFY(dir.read(QStringLiteral("description.html")).contains("class=\"greenbox\""));

        const DescriptionOutcome isbndb = describe(client, services, DescriptionService::Isbndb,
                                                   QStringLiteral("9780618260300"), QString(), dir.path());
        QVERIFY(!isbndb.failed);
        QCOMPARE(isbndb.text, QStringLiteral("Bilbo Baggins is a hobbit who enjoys a comfortable life."));
        QVERIFY(dir.read(QStringLiteral("description.xml")).contains("<Summary>"));
        // LibraryThing took the first two requests, one for the ISBN and one for the work, so the
        // ISBNdb request stands at index 2.
        const FakeWebServer::Request &isbnRequest = m_server->requests().at(2);
        QCOMPARE(isbnRequest.query.queryItemValue(QStringLiteral("access_key")), QStringLiteral("K7QP4MXD"));

        // The product page is found by its address alone, so the ISBN may be empty.
        const DescriptionOutcome product = describe(client, services, DescriptionService::Amazon, QString(),
                                                    base() + QStringLiteral("/product/OL27482W"), dir.path());
        QVERIFY(!product.failed);
        QCOMPARE(product.text,
                 QStringLiteral("In a hole in the ground there lived a hobbit.\nNot a nasty, dirty, wet hole."));
    }

    void descriptionFailures_data()
    {
        QTest::addColumn<DescriptionService>("service");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<QString>("message");
        // A complete page is a failure at this step, because the work's path can only come from a
        // redirect.
        QTest::newRow("library thing answers without redirect")
            << DescriptionService::LibraryThing << "/isbn/9780618260300"
            << "lookup/amazon/product.html" << Behaviour::Answer << LookupMessages::UnableToConnectToLibraryThing;
        QTest::newRow("library thing silent")
            << DescriptionService::LibraryThing << "/isbn/9780618260300"
            << "" << Behaviour::Silent << LookupMessages::UnableToConnectToLibraryThing;
        // The server answers normally and the content is an error, which is why this row has a
        // message of its own.
        QTest::newRow("isbndb limit") << DescriptionService::Isbndb << "/api/books.xml"
                                      << "lookup/isbndb/error.xml" << Behaviour::Answer
                                      << LookupMessages::IsbndbLimitExceeded;
        // JSON is not XML, and an answer that cannot be read gets the same message as a failed
        // connection.
        QTest::newRow("isbndb garbage xml")
            << DescriptionService::Isbndb << "/api/books.xml"
            << "lookup/openlibrary/work-OL27482W.json" << Behaviour::Answer << LookupMessages::UnableToConnectToIsbndb;
        QTest::newRow("isbndb closes") << DescriptionService::Isbndb << "/api/books.xml"
                                       << "" << Behaviour::Close << LookupMessages::UnableToConnectToIsbndb;
        QTest::newRow("product page error") << DescriptionService::Amazon << "/product/OL1W"
                                            << "" << Behaviour::ErrorStatus << LookupMessages::UnableToConnectToAmazon;
    }

    void descriptionFailures()
    {
        QFETCH(DescriptionService, service);
        QFETCH(QString, path);
        QFETCH(QString, fixture);
        QFETCH(Behaviour, behaviour);
        // A row without a fixture misbehaves as its behaviour column says.
        m_server->routePath(path, fixture.isEmpty() ? FakeWebServer::misbehaving(behaviour)
                                                    : m_server->file(fixture, "text/html"));
        LookupServices services;
        services.libraryThing = base();
        services.isbndb = base();
        LookupHttpClient client(quickSettings(300));
        // ISBN and product address are passed for every service, so one call fits all rows.
        const DescriptionOutcome outcome = describe(client, services, service, QStringLiteral("9780618260300"),
                                                    base() + QStringLiteral("/product/OL1W"));
        QVERIFY(outcome.failed);
        QTEST(outcome.message, "message");
    }

    void builtinProxyAnswersFromOpenLibrary()
    {
        // The page number in the query chooses the fixture, so the built-in proxy has to pass the
        // page on to Open Library.
        m_server->routePath(
            QStringLiteral("/search.json"),
            m_server->file(QStringLiteral("lookup/openlibrary/search-hobbit-1.json"), "application/json"),
            QStringLiteral("page"), QStringLiteral("1"));
        m_server->routePath(
            QStringLiteral("/search.json"),
            m_server->file(QStringLiteral("lookup/openlibrary/search-hobbit-2.json"), "application/json"),
            QStringLiteral("page"), QStringLiteral("2"));
        m_server->routePath(
            QStringLiteral("/works/OL27482W.json"),
            m_server->file(QStringLiteral("lookup/openlibrary/work-OL27482W.json"), "application/json"));
        m_server->route([](const FakeWebServer::Request &request) { return request.path.startsWith("/b/id/"); },
                        FakeWebServer::body("picture", "image/jpeg"));
        // Only the Open Library addresses are changed. The lookup proxy keeps its default, and the
        // search below is answered by the built-in one.
        LookupServices services;
        services.openLibrary = base();
        services.openLibraryCovers = base();
        LookupOptions options;
        // Twenty items at ten to a page make two pages, which brings in the third result.
        options.itemsToRetrieve = 20;
        LookupConnection connection(options, services);
        // The text is handed over escaped, and the check on "q" below shows Open Library receiving
        // " Tolkien & Hobbit" with its leading space.
        const SearchRun run = runSearch(
            connection.client(), connection.searchRequest(QStringLiteral("%20Tolkien%20%26%20Hobbit"), QString()));
        QVERIFY2(run.finished, qPrintable(run.failure));
        QCOMPARE(run.captions,
                 (QStringList{QStringLiteral("The Hobbit"), QStringLiteral("There and Back Again <Illustrated>"),
                              QStringLiteral("The Annotated Hobbit")}));
        // The total is what Open Library reports, not the three results that these fixtures list.
        QCOMPARE(run.totals.first(), 12);
        // One of the three results has no cover.
        QCOMPARE(run.pictures, 2);
        const FakeWebServer::Request &search = m_server->requests().first();
        QCOMPARE(search.path, QStringLiteral("/search.json"));
        QCOMPARE(search.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                 QStringLiteral(" Tolkien & Hobbit"));
        QCOMPARE(search.query.queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
        // As with a remote proxy, the covers of the first page come before the second page is
        // asked for.
        QCOMPARE(m_server->requestedPaths().at(1), QStringLiteral("/b/id/14627509-L.jpg"));

        // Only the .json form of this work has a route, so the connection's client has to ask for
        // that and turn the answer into the product page that the description is read from.
        const DescriptionOutcome product = describe(connection.client(), services, DescriptionService::Amazon,
                                                    QString(), base() + QStringLiteral("/works/OL27482W"));
        QVERIFY(!product.failed);
        QVERIFY(product.text.startsWith(QLatin1String("A great modern classic & the prelude")));
    }

    void builtinProxyFailsWhenOpenLibraryDoes_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<QByteArray>("body");
        // Open Library answers here, but not with JSON. The search sees this just like an error
        // status or silence, as a proxy that failed.
        QTest::newRow("not json") << Behaviour::Answer << QByteArray("<html>maintenance</html>");
        QTest::newRow("error status") << Behaviour::ErrorStatus << QByteArray();
        QTest::newRow("silent") << Behaviour::Silent << QByteArray();
    }

    void builtinProxyFailsWhenOpenLibraryDoes()
    {
        QFETCH(Behaviour, behaviour);
        QFETCH(QByteArray, body);
        m_server->routePath(QStringLiteral("/search.json"), behaviour == Behaviour::Answer
                                                                ? FakeWebServer::body(body, "text/html")
                                                                : FakeWebServer::misbehaving(behaviour));
        LookupServices services;
        services.openLibrary = base();
        LookupOptions options;
        // The client is made inside LookupConnection, so its timeout has to be shortened through
        // the options. Without this the silent row would wait for the normal timeout.
        options.readTimeoutOverrideMilliseconds = 300;
        LookupConnection connection(options, services);
        const SearchRun run = runSearch(connection.client(), connection.searchRequest(QStringLiteral("x"), QString()));
        QCOMPARE(run.failure, LookupMessages::UnableToConnectToAmazon);
    }
};

QTEST_GUILESS_MAIN(TestLookupClient)
#include "test_lookup_client.moc"
