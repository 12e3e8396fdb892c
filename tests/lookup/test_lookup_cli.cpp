/*
 * Runs the lookup and describe commands against a loopback web server and checks what a user of
 * the command line sees: output, error text and exit status. Each test sets up the server's
 * routes, writes a settings file that points the services at that server and then runs the
 * command. The server's request log shows afterwards what was asked and how often. Server and log
 * are new for each test, so request counts start at zero.
 */
#include "support/CliRun.h"
#include "support/EncodedQueries.h"
#include "support/FakeWebServer.h"
#include "support/TestDataDir.h"

#include <QTest>

// The command line runs its lookup on the event loop of the test, so the loopback
// server answers while the command waits.
class TestLookupCli : public QObject
{
    Q_OBJECT

    FakeWebServer *m_server = nullptr;

    // Valid only between init() and cleanup(), since it asks the current server for its address.
    QString base() const { return m_server->baseAddress(); }

    // The services text has to end with a line break, because the "[Amazon]" header follows
    // directly and would otherwise become part of the last value.
    void writeSettings(const TestDataDir &dir, const QByteArray &services, const QByteArray &amazon = QByteArray())
    {
        dir.write(QStringLiteral("settings/settings.ini"), "[Services]\r\n" + services + "[Amazon]\r\n" + amazon);
    }

private slots:
    void init()
    {
        m_server = new FakeWebServer(this);
        // QtTest skips the test function when a check in init() fails, so no test runs without a
        // listening server.
        QVERIFY(m_server->listen());
    }

    void cleanup()
    {
        // The test object is the server's parent and would keep it until the end of the run.
        // Deleting it here closes the port and drops its log before the next test.
        delete m_server;
        m_server = nullptr;
    }

    void lookupListsTheResultsOfEveryPage()
    {
        // Both pages have the same path, so the itempage value in the query decides which file is
        // served.
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("1"));
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page2.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("2"));
        TestDataDir dir;
        // Twenty items at ten to a page allow two pages. Site number 3 reaches the proxy as the
        // country "fr", as checked below.
        writeSettings(dir, "Lookup Proxy=" + base().toUtf8() + "\r\n", "Items To Retrieve=20\r\nCountry Site=3\r\n");
        const CliRun run = runCliOn(dir, {QStringLiteral("lookup"), QStringLiteral("Tolkien & Hobbit")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Each result is a line of seven columns separated by tabs: EAN, title, author, publisher,
        // binding, pages and year. An unknown value leaves its column empty but keeps the tab, so
        // the second line ends in a tab.
        QCOMPARE(run.out,
                 QStringLiteral("9780618260300\tThe Hobbit\tJ.R.R. Tolkien\tHoughton Mifflin\tPaperback\t310\t2004\n"
                                "9780345339683\tThe Hobbit, or There and Back Again\tJ.R.R. Tolkien\t"
                                "Ballantine Books\tMass Market Paperback\t287\t\n"
                                "9780618134700\tThe Annotated Hobbit\tJ.R.R. Tolkien\tHoughton Mifflin\t"
                                "Hardcover\t398\t2002\n"));
        const FakeWebServer::Request &first = m_server->requests().first();
        // The "&" was typed as part of the search and must arrive escaped, or the proxy would see
        // the keywords end after "Tolkien ".
        QVERIFY(first.target.endsWith("&keywords=Tolkien%20%26%20Hobbit"));
        QCOMPARE(first.query.queryItemValue(QStringLiteral("country")), QStringLiteral("fr"));
        QCOMPARE(m_server->requests().size(), 2); // no thumbnails on the command line
    }

    void lookupThroughTheBuiltinProxy()
    {
        m_server->routePath(
            QStringLiteral("/search.json"),
            m_server->file(QStringLiteral("lookup/openlibrary/search-hobbit-1.json"), "application/json"));
        TestDataDir dir;
        // With no Lookup Proxy line the built-in proxy is used, and only the address of Open
        // Library has to point at the test server.
        writeSettings(dir, "Open Library=" + base().toUtf8() + "\r\n");
        const CliRun run = runCliOn(dir, {QStringLiteral("lookup"), QStringLiteral("hobbit")});
        QCOMPARE(run.status, 0);
        // This answer names no binding, so two tabs stand side by side before the page count.
        QCOMPARE(run.out, QStringLiteral("9780618260300\tThe Hobbit\tJ.R.R. Tolkien\tHoughton Mifflin\t\t310\t1937\n"
                                         "9780345339683\tThere and Back Again <Illustrated>\tJ.R.R. Tolkien\t"
                                         "Ballantine Books\t\t287\t1966\n"));
        QCOMPARE(m_server->requests().size(), 1); // ten items wanted: one page
    }

    // The query arrives as typed: at the lookup proxy every byte outside the unreserved
    // characters is escaped, and the built-in proxy hands Open Library the same text.
    void lookupSendsTheQueryEncoded_data() { addEncodedQueryRows(); }

    void lookupSendsTheQueryEncoded()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, encoded);
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"));
        m_server->routePath(
            QStringLiteral("/search.json"),
            m_server->file(QStringLiteral("lookup/openlibrary/search-hobbit-1.json"), "application/json"));
        TestDataDir remote;
        writeSettings(remote, "Lookup Proxy=" + base().toUtf8() + "\r\n");
        // Both runs use the same server, so the request counts below add up: one after the first
        // run, two after the second.
        const CliRun viaProxy = runCliOn(remote, {QStringLiteral("lookup"), query});
        QCOMPARE(viaProxy.err, QString());
        QCOMPARE(viaProxy.status, 0);
        QCOMPARE(m_server->requests().size(), 1);
        // The keywords come last in the request, so comparing the end of the target covers them
        // completely. The message shows the actual target when the check fails.
        QVERIFY2(m_server->requests().first().target.endsWith("&keywords=" + encoded),
                 m_server->requests().first().target.constData());

        TestDataDir builtin;
        writeSettings(builtin, "Open Library=" + base().toUtf8() + "\r\n");
        const CliRun viaBuiltin = runCliOn(builtin, {QStringLiteral("lookup"), query});
        QCOMPARE(viaBuiltin.err, QString());
        QCOMPARE(viaBuiltin.status, 0);
        QCOMPARE(m_server->requests().size(), 2);
        // The built-in proxy decodes the keywords and escapes them again for Open Library, and the
        // text must come out byte for byte the same.
        QVERIFY2(m_server->requests().last().target.startsWith("/search.json?q=" + encoded + "&page=1&"),
                 m_server->requests().last().target.constData());
    }

    void lookupFailuresGoToStandardError_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A readable page with a total of 0 is not a broken answer and has a message of its own.
        QTest::newRow("no results") << QByteArray("<a><b/><Items><r/><TotalResults>0</TotalResults></Items></a>")
                                    << "No Search Results Found\n";
        QTest::newRow("not xml") << QByteArray("{]") << "Unable To Process Response From Amazon\n";
        // An empty body tells the test below to answer with an error status instead of a page.
        QTest::newRow("down") << QByteArray() << "Unable To Connect To Amazon\n";
    }

    void lookupFailuresGoToStandardError()
    {
        QFETCH(QByteArray, body);
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            body.isEmpty() ? FakeWebServer::misbehaving(FakeWebServer::Behaviour::ErrorStatus)
                                           : FakeWebServer::body(body, "text/xml"));
        TestDataDir dir;
        writeSettings(dir, "Lookup Proxy=" + base().toUtf8() + "\r\n");
        const CliRun run = runCliOn(dir, {QStringLiteral("lookup"), QStringLiteral("x")});
        // A failed lookup exits with 1 and leaves standard output empty, so a script never takes
        // the message for a result.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
        QTEST(run.err, "message");
    }

    void describePrintsEachServicesDescription()
    {
        // LibraryThing takes two requests: the ISBN address answers with a redirect to the work,
        // and the description is then read from the path of that work.
        m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::redirect("/work/2413"));
        m_server->routePath(QStringLiteral("/work/2413/descriptions"),
                            m_server->file(QStringLiteral("lookup/librarything/descriptions.html"), "text/html"));
        m_server->routePath(QStringLiteral("/api/books.xml"),
                            m_server->file(QStringLiteral("lookup/isbndb/books.xml"), "text/xml"));
        m_server->routePath(QStringLiteral("/product/OL27482W"),
                            m_server->file(QStringLiteral("lookup/amazon/product.html"), "text/html"));
        TestDataDir dir;
        writeSettings(dir, "LibraryThing=" + base().toUtf8() + "\r\nISBNdb=" + base().toUtf8() + "\r\n");
        const CliRun thing = runCliOn(
            dir, {QStringLiteral("describe"), QStringLiteral("library-thing"), QStringLiteral("9780618260300")});
        QCOMPARE(thing.status, 0);
        QVERIFY(thing.out.startsWith(QLatin1String("Description\nBilbo Baggins  -  a hobbit")));
        const CliRun isbndb =
            runCliOn(dir, {QStringLiteral("describe"), QStringLiteral("isbndb"), QStringLiteral("9780618260300")});
        QCOMPARE(isbndb.out, QStringLiteral("Bilbo Baggins is a hobbit who enjoys a comfortable life.\n"));
        // The amazon service takes a product page's full address instead of an ISBN, so it needs
        // no line in the settings.
        const CliRun amazon = runCliOn(
            dir, {QStringLiteral("describe"), QStringLiteral("amazon"), base() + QStringLiteral("/product/OL27482W")});
        QCOMPARE(amazon.out,
                 QStringLiteral("In a hole in the ground there lived a hobbit.\nNot a nasty, dirty, wet hole.\n"));
    }

    void describeFailures()
    {
        m_server->routePath(QStringLiteral("/api/books.xml"),
                            m_server->file(QStringLiteral("lookup/isbndb/error.xml"), "text/xml"));
        TestDataDir dir;
        writeSettings(dir, "LibraryThing=" + base().toUtf8() + "\r\nISBNdb=" + base().toUtf8() + "\r\n");
        const CliRun limit = runCliOn(dir, {QStringLiteral("describe"), QStringLiteral("isbndb"), QStringLiteral("1")});
        QCOMPARE(limit.status, 1);
        QCOMPARE(limit.err, QStringLiteral("ISBNdb Daily Limited Exceeded\n"));
        // No route leads from /isbn/1 to a work, so the lookup ends at its first step.
        const CliRun thing =
            runCliOn(dir, {QStringLiteral("describe"), QStringLiteral("library-thing"), QStringLiteral("1")});
        QCOMPARE(thing.status, 1);
        QCOMPARE(thing.err, QStringLiteral("Unable To Connect To Library Thing\n"));
        // An unknown service name is a mistake in the call and exits with 2, apart from the 1 of a
        // lookup that failed.
        const CliRun usage = runCliOn(dir, {QStringLiteral("describe"), QStringLiteral("google"), QStringLiteral("1")});
        QCOMPARE(usage.status, 2);
    }
};

QTEST_GUILESS_MAIN(TestLookupCli)
#include "test_lookup_cli.moc"
