/*
 * Checks the parts of book lookup that turn one piece of data into another without a network:
 * settings into service addresses, typed text into search URLs, service answers into results and
 * descriptions, and Open Library JSON into the answers of the built-in proxy. Input is a literal
 * or a file from the test data folder, and the result is compared field by field. What
 * LookupProxyAnswers writes is read back with parseSearchPage and productPageDescription, so a
 * change to the written format has to be matched in the readers. Slots whose name ends in _data
 * fill the table of rows for the slot of the same name, which runs once per row.
 */
#include "lookup/DescriptionText.h"
#include "lookup/LookupProxy.h"
#include "lookup/LookupRequests.h"
#include "lookup/LookupServices.h"
#include "lookup/SearchResults.h"
#include "settings/SettingsFile.h"
#include "support/TestDataDir.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

namespace {

// A missing file ends the whole test program through qFatal, because the QtTest check macros
// return without a value and so do not fit a function that has to return bytes.
QByteArray fixture(const QString &name)
{
    QFile file(testDataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    // Fixtures write their own host as a placeholder. Replacing it with a fixed name lets the
    // tests spell out whole picture and product addresses.
    return file.readAll().replace("@BASE@", "http://proxy.test");
}

const LookupProxyAddresses kAddresses{QStringLiteral("http://ol.test"), QStringLiteral("http://covers.test"),
                                      QStringLiteral("http://proxy.test/product/")};

} // namespace

// The tests share no members, so their order does not matter and each builds the input it needs.
class TestLookupAnswers : public QObject
{
    Q_OBJECT

private slots:
    void servicesComeFromTheSettingsFile()
    {
        TestDataDir dir;
        // Nothing has written none.ini in this fresh folder, so what is read here are the
        // defaults.
        LookupServices defaults = LookupServices::read(SettingsFile(dir.filePath(QStringLiteral("none.ini"))));
        QCOMPARE(defaults.lookupProxy, QStringLiteral("builtin"));
        QVERIFY(defaults.builtinProxy());
        QCOMPARE(defaults.isbndbKey, QStringLiteral("K7QP4MXD"));
        QCOMPARE(defaults.libraryThing, QStringLiteral("https://www.librarything.com"));

        // Two rules meet in this file: a slash at the end of an address is dropped, and a key with
        // nothing after the equals sign counts as not set.
        dir.write(QStringLiteral("settings.ini"), "[Services]\r\nLookup Proxy=http://127.0.0.1:8620/\r\n"
                                                  "ISBNdb=http://127.0.0.1:9/\r\nOpen Library=\r\n");
        const LookupServices set = LookupServices::read(SettingsFile(dir.filePath(QStringLiteral("settings.ini"))));
        QCOMPARE(set.lookupProxy, QStringLiteral("http://127.0.0.1:8620"));
        // Any address in place of the word "builtin" switches the built-in proxy off.
        QVERIFY(!set.builtinProxy());
        QCOMPARE(set.isbndb, QStringLiteral("http://127.0.0.1:9"));
        // The empty "Open Library=" line must not leave an empty address, so the default comes
        // back.
        QCOMPARE(set.openLibrary, QStringLiteral("https://openlibrary.org"));
    }

    void searchText_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("isbn");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("display");
        // The ISBN is used only when author and title are both empty, and then it serves as search
        // text and display text alike.
        QTest::newRow("isbn only") << ""
                                   << ""
                                   << "9780618260300"
                                   << "9780618260300"
                                   << "9780618260300";
        // With an author or a title present the ISBN is ignored: "123" shows up in neither output.
        QTest::newRow("author and title") << "J.R.R. Tolkien"
                                          << "The Hobbit"
                                          << "123"
                                          << "J.R.R.%20Tolkien%20The%20Hobbit"
                                          << "J.R.R. Tolkien The Hobbit";
        // Author and title are joined with a space even when one of them is empty. The search text
        // keeps that space as a leading "%20", while the display text is trimmed.
        QTest::newRow("keyword") << ""
                                 << "middle earth"
                                 << ""
                                 << "%20middle%20earth"
                                 << "middle earth";
        // The ampersand has to be escaped as "%26", or it would end the keywords parameter in the
        // request and start a new one.
        QTest::newRow("ampersand") << "Smith & Jones"
                                   << "Tales"
                                   << ""
                                   << "Smith%20%26%20Jones%20Tales"
                                   << "Smith & Jones Tales";
        // The joining space is kept at this end too, so an author alone is searched as
        // "Tolkien%20".
        QTest::newRow("author only") << "Tolkien"
                                     << ""
                                     << ""
                                     << "Tolkien%20"
                                     << "Tolkien";
    }

    void searchText()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, isbn);
        const SearchText text = buildSearchText(author, title, isbn);
        // QTEST compares with the named column of the current row and needs no QFETCH for it.
        QTEST(text.search, "search");
        QTEST(text.display, "display");
    }

    void searchRequestKeepsItsKeysInOrder()
    {
        // The keywords arrive already escaped, so "%20" must not turn into "%2520". The bare "#"
        // does need escaping, since it would otherwise start the URL's fragment and cut the search
        // text to " a&b".
        const QUrl url = searchRequestUrl(QStringLiteral("http://proxy.test/"), QStringLiteral("co.uk"), 2,
                                          QStringLiteral("%20a%26b#c"));
        QVERIFY(url.isValid());
        const QString text = url.toString(QUrl::FullyEncoded);
        // The comparison stops after "version=" and resumes at the keywords, which leaves the
        // version's value free to change. Country, page, version and keywords must stay in this
        // order.
        QVERIFY2(text.startsWith(QLatin1String("http://proxy.test/amazon/aws_generate.php?country=co.uk&itempage=2&"
                                               "version=")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1String("&keywords=%20a%26b%23c")), qPrintable(text));
    }

    void descriptionRequests()
    {
        LookupServices services;
        services.libraryThing = QStringLiteral("http://lt.test");
        services.isbndb = QStringLiteral("http://isbndb.test");
        QCOMPARE(libraryThingIsbnUrl(services, QStringLiteral("9780618260300")).toString(),
                 QStringLiteral("http://lt.test/isbn/9780618260300"));
        // The second argument is the location a redirect names. Relative or absolute, only its
        // path is used and the configured host is put in front, so the absolute address below ends
        // up at lt.test as well.
        QCOMPARE(libraryThingDescriptionsUrl(services, "/work/1234").toString(),
                 QStringLiteral("http://lt.test/work/1234/descriptions"));
        QCOMPARE(libraryThingDescriptionsUrl(services, "https://www.librarything.com/work/1234").toString(),
                 QStringLiteral("http://lt.test/work/1234/descriptions"));
        // Without a location there is no work to ask about, and the caller can tell this from the
        // empty URL.
        QVERIFY(libraryThingDescriptionsUrl(services, "").isEmpty());
        // The test sets no access key, so the one in the URL is the default of a newly made
        // LookupServices.
        QCOMPARE(isbndbBookUrl(services, QStringLiteral("9780618260300")).toString(),
                 QStringLiteral("http://isbndb.test/api/books.xml?access_key=K7QP4MXD&results=texts&index1=isbn&"
                                "value1=9780618260300"));
    }

    void searchPageIsRead()
    {
        // The second argument chooses which picture becomes the thumbnail: false takes the large
        // one, true the small one.
        const SearchPage page = parseSearchPage(fixture(QStringLiteral("lookup/proxy/hobbit-page1.xml")), false);
        QVERIFY(page.readable);
        QCOMPARE(page.totalPages, 2);
        // The totals describe the whole search while the list holds this page alone, hence three
        // results in total but two entries.
        QCOMPARE(page.totalResults, 3);
        QCOMPARE(page.results.size(), 2);
        const LookupResult &first = page.results.first();
        QCOMPARE(first.caption, QStringLiteral("The Hobbit"));
        QCOMPARE(first.asin, QStringLiteral("0618260307"));
        QCOMPARE(first.author, QStringLiteral("J.R.R. Tolkien"));
        QCOMPARE(first.publisher, QStringLiteral("Houghton Mifflin"));
        QCOMPARE(first.ean, QStringLiteral("9780618260300"));
        QCOMPARE(first.binding, QStringLiteral("Paperback"));
        QCOMPARE(first.pages, QStringLiteral("310"));
        QCOMPARE(first.year, QStringLiteral("2004"));
        QCOMPARE(first.thumbnailUrl, QStringLiteral("http://proxy.test/covers/hobbit-L.jpg"));
        QCOMPARE(first.largeImageUrl, QStringLiteral("http://proxy.test/covers/hobbit-L.jpg"));
        QCOMPARE(first.productUrl, QStringLiteral("http://proxy.test/product/OL27482W"));
        const LookupResult &second = page.results.at(1);
        // QString treats null and empty as equal in a comparison, so a missing field may come back
        // as either.
        QCOMPARE(second.year, QString());
        QCOMPARE(second.thumbnailUrl, QString());

        const SearchPage low = parseSearchPage(fixture(QStringLiteral("lookup/proxy/hobbit-page1.xml")), true);
        // Asking for small thumbnails leaves the large picture's address as it was, so a full-size
        // cover can still be fetched.
        QCOMPARE(low.results.first().thumbnailUrl, QStringLiteral("http://proxy.test/covers/hobbit-S.jpg"));
        QCOMPARE(low.results.first().largeImageUrl, QStringLiteral("http://proxy.test/covers/hobbit-L.jpg"));
    }

    void searchPageEdges()
    {
        // A page can report five results and still list none. It counts as readable, and
        // SearchLoop then finishes without a message.
        const SearchPage three = parseSearchPage(fixture(QStringLiteral("lookup/proxy/three-children.xml")), false);
        QVERIFY(three.readable);
        QCOMPARE(three.totalResults, 5);
        QVERIFY(three.results.isEmpty());

        // Unclosed HTML is not well-formed XML, and that is what makes a page unreadable.
        const SearchPage notXml = parseSearchPage("<html><body>Oops", false);
        QVERIFY(!notXml.readable);

        // Well-formed XML with unfamiliar element names is still readable. A page count that is
        // not a number becomes 1 and a missing result total becomes 0.
        const SearchPage bare = parseSearchPage("<a><b/><c><x/><TotalPages>many</TotalPages></c></a>", false);
        QVERIFY(bare.readable);
        QCOMPARE(bare.totalPages, 1);
        QCOMPARE(bare.totalResults, 0);
    }

    void tagRemoval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "a<b>b</b>c"
                               << "abc";
        // A ">" ahead of the first "<" closes nothing, so it stays in the text.
        QTest::newRow("close before first tag") << "x > y <i>z</i>"
                                                << "x > y z";
        // A "<" that is never closed takes the rest of the text with it, here "this is cut".
        QTest::newRow("open without close") << "keep <this is cut"
                                            << "keep ";
        QTest::newRow("only opens") << "<<<<"
                                    << "";
    }

    void tagRemoval()
    {
        QFETCH(QString, text);
        QTEST(removeTags(text), "expected");
    }

    void libraryThingDescriptionIsExtracted()
    {
        const QString text = libraryThingDescription(fixture(QStringLiteral("lookup/librarything/descriptions.html")));
        // The expected text keeps "&amp;" as written, whereas the product page reader tested
        // further down yields a plain "&".
        QCOMPARE(text, QStringLiteral("Description\n"
                                      "Bilbo Baggins  -  a hobbit 'of the Shire'...\n"
                                      "He is swept into a quest  -  by Gandalf.\n"
                                      "A tale of \"dragons\"  -  and of Smaug's gold; caf\u00e9 owners &amp; all."));
        // A page without a description block gives an empty text, not an error.
        QCOMPARE(libraryThingDescription("<html><body><p>No description here</p></body></html>"), QString());
        // The block need not be closed, and the line breaks and tab around the text are trimmed
        // away.
        QCOMPARE(libraryThingDescription("<div class=\"description\">\n\nText\n\n\t\n"), QStringLiteral("Text"));
    }

    void productPageDescriptionIsExtracted()
    {
        QCOMPARE(productPageDescription(fixture(QStringLiteral("lookup/amazon/product.html"))),
                 QStringLiteral("In a hole in the ground there lived a hobbit.\nNot a nasty, dirty, wet hole."));
        // As with LibraryThing, a page that has no description yields an empty text.
        QCOMPARE(productPageDescription("<html><body>nothing</body></html>"), QString());
    }

    void isbndbAnswers()
    {
        IsbndbDescription found = isbndbDescription(fixture(QStringLiteral("lookup/isbndb/books.xml")));
        QCOMPARE(found.outcome, IsbndbDescription::Outcome::Description);
        QCOMPARE(found.text, QStringLiteral("Bilbo Baggins is a hobbit who enjoys a comfortable life."));
        // An error answer is told apart from an unreadable one, because the user gets a different
        // message for each.
        QCOMPARE(isbndbDescription(fixture(QStringLiteral("lookup/isbndb/error.xml"))).outcome,
                 IsbndbDescription::Outcome::LimitReached);
        QCOMPARE(isbndbDescription("not xml").outcome, IsbndbDescription::Outcome::Unreadable);
        // A readable answer that lists no book still counts as a description, only an empty one.
        // Callers must not take empty text for a failure.
        const IsbndbDescription empty = isbndbDescription("<ISBNdb><BookList/></ISBNdb>");
        QCOMPARE(empty.outcome, IsbndbDescription::Outcome::Description);
        QCOMPARE(empty.text, QString());
    }

    // Only a valid ISBN-10 is widened; any other text, an ISBN-10 whose check digit is
    // wrong included, is kept as given.
    void isbn10IsWidened_data()
    {
        QTest::addColumn<QString>("isbn10");
        QTest::addColumn<QString>("isbn13");
        // The ISBN-10 is valid because its digits weighted 10 down to 1 sum to 176, which is 16
        // times 11. The new number takes 978 and the first nine digits. With weights 1 and 3 by
        // turns these sum to 70, already a multiple of ten, so the new check digit is 0.
        QTest::newRow("hobbit") << "0618260307"
                                << "9780618260300";
        QTest::newRow("ballantine") << "0345339681"
                                    << "9780345339683";
        QTest::newRow("fox") << "0140328726"
                             << "9780140328721";
        // An X in last place counts as ten: the weighted sum is 199 + 10 = 209, or 19 times 11.
        // The widened digits sum to 117, so the new check digit is 3.
        QTest::newRow("x check") << "080442957X"
                                 << "9780804429573";
        QTest::newRow("lower-case x check") << "080442957x"
                                            << "9780804429573";
        // The weighted sum is 246, which leaves 4 when divided by 11. A final 7 in place of the 0
        // would have made it 253 and valid.
        QTest::newRow("wrong check digit") << "0826497520"
                                           << "0826497520";
        QTest::newRow("wrong x check") << "080442958X"
                                       << "080442958X";
        // X may stand only in the last place, so this is not an ISBN-10.
        QTest::newRow("x inside") << "08044295X7"
                                  << "08044295X7";
        QTest::newRow("nine characters") << "061826030"
                                         << "061826030";
        QTest::newRow("eleven characters") << "06182603070"
                                           << "06182603070";
        // A number that already has thirteen digits passes through untouched.
        QTest::newRow("thirteen digits") << "9780618260300"
                                         << "9780618260300";
        QTest::newRow("letters") << "06182A0307"
                                 << "06182A0307";
        QTest::newRow("empty") << ""
                               << "";
    }

    void isbn10IsWidened()
    {
        QFETCH(QString, isbn10);
        QTEST(LookupProxyAnswers::isbn13FromIsbn10(isbn10), "isbn13");
    }

    // The EAN of an answer: a thirteen-digit ISBN, else a valid ISBN-10 widened, else an
    // ISBN-10 with a wrong check digit as given.
    void proxyAnswerEan_data()
    {
        QTest::addColumn<QString>("isbns");
        QTest::addColumn<QString>("ean");
        QTest::newRow("wrong check digit kept") << R"(["0826497520"])"
                                                << "0826497520";
        // A valid ISBN-10 wins over an invalid one that stands before it in the list.
        QTest::newRow("valid one widened first") << R"(["0826497520", "0140328726"])"
                                                 << "9780140328721";
        // A thirteen-digit ISBN wins wherever it stands in the list.
        QTest::newRow("thirteen digits first") << R"(["0140328726", "9780618260300"])"
                                               << "9780618260300";
        // Text that has neither length is dropped, so the EAN stays empty.
        QTest::newRow("no ISBN-10") << R"(["12345"])"
                                    << "";
    }

    void proxyAnswerEan()
    {
        QFETCH(QString, isbns);
        QFETCH(QString, ean);
        // The document around the list is the same for each row, so the ISBNs alone decide the
        // outcome.
        const QByteArray json =
            R"({"numFound": 1, "docs": [{"key": "/works/OL1W", "title": "T", "isbn": )" + isbns.toUtf8() + "}]}";
        const LookupProxyAnswer answer = LookupProxyAnswers::searchAnswer(json, LookupProxySearch(), kAddresses);
        QCOMPARE(answer.status, 200);
        const SearchPage page = parseSearchPage(answer.body, false);
        QCOMPARE(page.results.size(), 1);
        QCOMPARE(page.results.first().ean, ean);
    }

    void proxySearchAnswerFromOpenLibrary()
    {
        LookupProxySearch search;
        search.country = QStringLiteral("com");
        search.keywords = QStringLiteral(" Tolkien Hobbit");
        const LookupProxyAnswer answer = LookupProxyAnswers::searchAnswer(
            fixture(QStringLiteral("lookup/openlibrary/search-hobbit-1.json")), search, kAddresses);
        QCOMPARE(answer.status, 200);
        QDomDocument document;
        // QDomDocument accepts only well-formed XML, so this also shows that the titles were
        // escaped when written.
        QVERIFY(document.setContent(answer.body));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("ItemSearchResponse"));

        // The answer reads back through the same parser the results window uses.
        const SearchPage page = parseSearchPage(answer.body, false);
        QCOMPARE(page.totalResults, 12);
        // Twelve results at ten to a page need two pages, although this fixture carries just two
        // entries.
        QCOMPARE(page.totalPages, 2);
        QCOMPARE(page.results.size(), 2);
        const LookupResult &first = page.results.first();
        // The ASIN field carries the Open Library work's key, and the product URL below is built
        // from the same key.
        QCOMPARE(first.asin, QStringLiteral("OL27482W"));
        QCOMPARE(first.caption, QStringLiteral("The Hobbit"));
        QCOMPARE(first.author, QStringLiteral("J.R.R. Tolkien"));
        QCOMPARE(first.publisher, QStringLiteral("Houghton Mifflin"));
        QCOMPARE(first.ean, QStringLiteral("9780618260300"));
        QCOMPARE(first.pages, QStringLiteral("310"));
        QCOMPARE(first.year, QStringLiteral("1937"));
        QCOMPARE(first.binding, QString());
        QCOMPARE(first.productUrl, QStringLiteral("http://proxy.test/product/OL27482W"));
        QCOMPARE(first.largeImageUrl, QStringLiteral("http://covers.test/b/id/14627509-L.jpg"));
        QCOMPARE(parseSearchPage(answer.body, true).results.first().thumbnailUrl,
                 QStringLiteral("http://covers.test/b/id/14627509-S.jpg"));
        const LookupResult &second = page.results.at(1);
        // The angle brackets in the title survive only if they are escaped on writing and restored
        // on reading.
        QCOMPARE(second.caption, QStringLiteral("There and Back Again <Illustrated>"));
        QCOMPARE(second.ean, QStringLiteral("9780345339683"));
        QCOMPARE(second.largeImageUrl, QString());
        // The second result has no cover and gets no picture element at all, so the two results
        // share a single SmallImage.
        QVERIFY(document.elementsByTagName(QStringLiteral("SmallImage")).count() == 1);
    }

    void proxyRefusesWhatItCannotRead()
    {
        LookupProxySearch search;
        // Bad data from Open Library becomes a 502, the status for a gateway whose source failed.
        // Text that is not JSON, an array at the top level and an object with nothing but docs are
        // all refused.
        QCOMPARE(LookupProxyAnswers::searchAnswer("<html>down</html>", search, kAddresses).status, 502);
        QCOMPARE(LookupProxyAnswers::searchAnswer("[1,2]", search, kAddresses).status, 502);
        QCOMPARE(LookupProxyAnswers::searchAnswer("{\"docs\": []}", search, kAddresses).status, 502);
        QCOMPARE(LookupProxyAnswers::productPage("nope", QStringLiteral("OL1W"), kAddresses).status, 502);
    }

    void proxySearchRequests_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("keywords");
        // Escapes are decoded only after the query has been split at its ampersands, so "%26"
        // becomes part of the keywords. The leading space is kept.
        QTest::newRow("usual") << "country=com&itempage=2&version=1&keywords=%20Tolkien%20%26%20Co" << true
                               << " Tolkien & Co";
        QTest::newRow("no keywords") << "country=com&itempage=1" << false << "";
        // Keywords made of nothing but spaces are refused like missing ones.
        QTest::newRow("blank keywords") << "itempage=1&keywords=%20%20" << false << "";
        // FF and FE never occur in UTF-8, so these bytes cannot be decoded to text.
        QTest::newRow("not utf-8") << "itempage=1&keywords=%FF%FE" << false << "";
        // Pages are counted from 1.
        QTest::newRow("page zero") << "itempage=0&keywords=a" << false << "";
        QTest::newRow("page text") << "itempage=two&keywords=a" << false << "";
    }

    void proxySearchRequests()
    {
        QFETCH(QString, query);
        LookupProxySearch search;
        // The URL has a path and a query but no host, the form in which a request names its
        // target.
        const QUrl url(QStringLiteral("/amazon/aws_generate.php?") + query);
        QTEST(LookupProxyAnswers::readSearchRequest(url, search), "readable");
        QFETCH(bool, readable);
        // A refused request says nothing about its keywords, so they are compared only for rows
        // that can be read.
        if (readable)
            QTEST(search.keywords, "keywords");
    }

    void productPageFromOpenLibrary()
    {
        const LookupProxyAnswer answer = LookupProxyAnswers::productPage(
            fixture(QStringLiteral("lookup/openlibrary/work-OL27482W.json")), QStringLiteral("OL27482W"), kAddresses);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.body.contains("<div class=\"bucket\" id=\"productDescription\">"));
        // The brackets are escaped in the page itself, and the comparison below shows them
        // restored by the reader.
        QVERIFY(answer.body.contains("&lt;rarely travelling&gt;"));
        QCOMPARE(productPageDescription(answer.body),
                 QStringLiteral("A great modern classic & the prelude to The Lord of the Rings.\n\n"
                                "Bilbo Baggins is a hobbit who enjoys a comfortable, unambitious life <rarely "
                                "travelling>."));
        const LookupProxyAnswer plain =
            LookupProxyAnswers::productPage(fixture(QStringLiteral("lookup/openlibrary/work-OL1000001W.json")),
                                            QStringLiteral("OL1000001W"), kAddresses);
        QCOMPARE(productPageDescription(plain.body), QStringLiteral("Told in plain words."));
        const LookupProxyAnswer none =
            LookupProxyAnswers::productPage(fixture(QStringLiteral("lookup/openlibrary/work-OL1000002W.json")),
                                            QStringLiteral("OL1000002W"), kAddresses);
        // A work without a description gets a page without the block. The reader then finds
        // nothing and returns an empty text.
        QVERIFY(!none.body.contains("productDescription"));
        QCOMPARE(productPageDescription(none.body), QString());
    }
};

QTEST_GUILESS_MAIN(TestLookupAnswers)
#include "test_lookup_answers.moc"
