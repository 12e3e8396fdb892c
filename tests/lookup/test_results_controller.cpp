/*
 * Drives a book lookup from search to import against a local web server with canned answers, and
 * checks the controller's state, the outgoing request and what ends up in the editor, the history
 * and the data folder. The controller works asynchronously: a test calls start(), then waits for a
 * state with waitUntil() before it reads results or imports. init() gives every test a fresh
 * server, data folder and set of routes, and cleanup() removes them. A test that needs other
 * answers adds routes or clears the standard ones before it calls start().
 */
#include "editing/BookEditor.h"
#include "lookup/LookupMessages.h"
#include "lookup/ResultsController.h"
#include "support/CatalogueBuilder.h"
#include "support/EncodedQueries.h"
#include "support/FakeWebServer.h"
#include "support/HistoryLines.h"
#include "support/TestDataDir.h"
#include "support/WaitUntil.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A book editor without its window: the cover step records what it was given.
class EditorTarget : public LookupImportTarget
{
public:
    explicit EditorTarget(Catalogue &catalogue) : editor(catalogue) {}
    BookEditor &bookEditor() override { return editor; }
    // Only the path is kept; tests that care about the picture read the file itself from the data
    // folder.
    void setCoverFromFile(const QString &path) override { coverFiles.append(path); }
    // Counted rather than flagged, so that a test can tell one refresh for a whole import from one
    // per field.
    void fieldsImported() override { ++refreshes; }

    BookEditor editor;
    QStringList coverFiles;
    int refreshes = 0;
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so no route,
// setting or request carries over from one to the next.
class TestResultsController : public QObject
{
    Q_OBJECT

    FakeWebServer *m_server = nullptr;
    TestDataDir *m_dir = nullptr;

    // Usable only once init() has the server listening.
    QString base() const { return m_server->baseAddress(); }

    // All three services share one address, so the server tells them apart by request path alone.
    LookupServices services() const
    {
        LookupServices services;
        services.lookupProxy = base();
        services.libraryThing = base();
        services.isbndb = base();
        return services;
    }

    // The 300 millisecond limit keeps the test with a silent server short; an answer slower than
    // that would count as a failure in the other tests too.
    LookupOptions options(int items = 20) const
    {
        LookupOptions options;
        options.itemsToRetrieve = items;
        options.readTimeoutOverrideMilliseconds = 300;
        return options;
    }

    // Every controller made within one test gets the same settings file and data folder, so a
    // second one sees the choices the first one saved.
    std::unique_ptr<ResultsController> controller(const LookupOptions &options)
    {
        return std::make_unique<ResultsController>(options, services(), m_dir->filePath(QStringLiteral("settings.ini")),
                                                   m_dir->path());
    }

    // This also holds after a failed search, so tests that go on to import check for Browsing as
    // well.
    static bool settled(const ResultsController &c) { return !c.busy(); }

private slots:
    void init()
    {
        m_server = new FakeWebServer(this);
        QVERIFY(m_server->listen());
        m_dir = new TestDataDir;
        // Both result pages share one path; the itempage query value decides which file is sent.
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("1"));
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page2.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("2"));
        // Every cover gets the same bytes, whatever its name, so tests can compare a thumbnail or
        // a saved cover with "picture-bytes".
        m_server->route([](const FakeWebServer::Request &request) { return request.path.startsWith("/covers/"); },
                        FakeWebServer::body("picture-bytes", "image/jpeg"));
        // The ISBN address only redirects; the descriptions are routed under the work path it
        // points to.
        m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::redirect("/work/2413"));
        m_server->routePath(QStringLiteral("/work/2413/descriptions"),
                            m_server->file(QStringLiteral("lookup/librarything/descriptions.html"), "text/html"));
        m_server->routePath(QStringLiteral("/product/OL27482W"),
                            m_server->file(QStringLiteral("lookup/amazon/product.html"), "text/html"));
    }

    void cleanup()
    {
        delete m_server;
        delete m_dir;
    }

    void searchSelectsTheFirstResultAndFetchesItsDescription()
    {
        auto c = controller(options());
        c->start(QStringLiteral("Tolkien"), QStringLiteral("The Hobbit"), QString());
        // start() returns before any answer is handled, so Searching can be seen here without a
        // race.
        QCOMPARE(c->state(), ResultsController::State::Searching);
        QVERIFY(c->busy());
        QVERIFY(waitUntil([&c] { return c->state() == ResultsController::State::Browsing; }));
        QCOMPARE(c->results().size(), 3);
        QCOMPARE(c->selected(), 0);
        QCOMPARE(c->values()[int(ValueField::Title)], QStringLiteral("The Hobbit"));
        QCOMPARE(c->values()[int(ValueField::Isbn)], QStringLiteral("9780618260300"));
        QCOMPARE(c->thumbnail(0), QByteArray("picture-bytes"));
        QVERIFY(c->thumbnail(1).isEmpty());
        // Read without another wait: the description is already there when the state becomes
        // Browsing.
        QVERIFY2(c->description().startsWith(QLatin1String("Description\nBilbo")), qPrintable(c->description()));
        QVERIFY(!c->statusVisible());
        // Author and title are joined with one space, which is escaped as %20.
        QCOMPARE(c->searchText().search, QStringLiteral("Tolkien%20The%20Hobbit"));

        // A change of source fetches again for the selected result; the different text shows that
        // the old description was replaced.
        c->setDescriptionSource(DescriptionService::Amazon);
        QVERIFY(waitUntil([&c] { return settled(*c); }));
        QCOMPARE(c->description(),
                 QStringLiteral("In a hole in the ground there lived a hobbit.\nNot a nasty, dirty, wet hole."));
    }

    // A keyword search puts the keyword into the editor's title: the search text is a
    // space and the keyword, each byte outside the unreserved characters escaped.
    void keywordIsSentEncoded_data() { addEncodedQueryRows(); }

    void keywordIsSentEncoded()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, encoded);
        LookupOptions noDescriptions = options(10);
        // With descriptions off, the search alone decides when the controller settles.
        noDescriptions.enableDescriptions = false;
        auto c = controller(noDescriptions);
        c->start(QString(), query, QString());
        QVERIFY(waitUntil([&c] { return settled(*c); }));
        QCOMPARE(c->state(), ResultsController::State::Browsing);
        // The author is empty but the joining space stays: the query "x" would be sent as "%20x",
        // while the display text remains "x".
        QCOMPARE(c->searchText().search.toLatin1(), "%20" + encoded);
        QCOMPARE(c->searchText().display, query);
        // The search is the first request sent; requests for pictures can only follow its answer.
        const FakeWebServer::Request &sent = m_server->requests().first();
        QVERIFY2(sent.target.endsWith("&keywords=%20" + encoded), sent.target.constData());
    }

    void descriptionFailureOffersRetryAndSkip()
    {
        m_server->routePath(QStringLiteral("/api/books.xml"),
                            m_server->file(QStringLiteral("lookup/isbndb/error.xml"), "text/xml"));
        LookupOptions opts = options();
        opts.descriptionService = DescriptionService::Isbndb;
        auto c = controller(opts);
        c->start(QString(), QString(), QStringLiteral("9780618260300"));
        // Ticked so that the import check below fails for the pending description and not for want
        // of a choice.
        c->setChoice(ImportItem::Title, true);
        QVERIFY(waitUntil([&c] { return c->state() == ResultsController::State::DescriptionFailed; }));
        QCOMPARE(c->status(), LookupMessages::IsbndbLimitExceeded);
        QVERIFY(c->retryOffered());
        QVERIFY(!c->controlsEnabled());
        QVERIFY(!c->importEnabled());

        // The route still answers with the error, so the retry ends in the same state.
        c->retryDownload();
        QVERIFY(waitUntil([&c] { return c->state() == ResultsController::State::DescriptionFailed; }));
        // Skipping takes effect at once, without a wait, and turns descriptions off for the later
        // selections too.
        c->skipDownload();
        QCOMPARE(c->state(), ResultsController::State::Browsing);
        QVERIFY(!c->descriptionsEnabled());
        QVERIFY(c->controlsEnabled());
        QVERIFY(c->importEnabled());
        c->select(1);
        QCOMPARE(c->state(), ResultsController::State::Browsing); // nothing fetched after a skip
    }

    void searchFailureDisablesEverything()
    {
        // The standard routes would answer the search; here the server must accept it and say
        // nothing until the read timeout ends it.
        m_server->clearRoutes();
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            FakeWebServer::misbehaving(FakeWebServer::Behaviour::Silent));
        auto c = controller(options());
        c->start(QString(), QStringLiteral("x"), QString());
        QVERIFY(waitUntil([&c] { return c->state() == ResultsController::State::SearchFailed; }));
        QCOMPARE(c->status(), LookupMessages::UnableToConnectToAmazon);
        QVERIFY(!c->controlsEnabled());
        // Unlike a failed description, a failed search leaves nothing to retry or skip.
        QVERIFY(!c->retryOffered());
        QVERIFY(!c->busy());
    }

    void importedCoverFollowsARedirect()
    {
        // Removes the catch-all for /covers/, which would serve the picture directly instead of
        // redirecting.
        m_server->clearRoutes();
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"));
        // This redirect gives a full address, where the one in init() gives only a path.
        m_server->routePath(QStringLiteral("/covers/hobbit-L.jpg"),
                            FakeWebServer::redirect(base().toUtf8() + "/archive/hobbit-L.jpg"));
        m_server->routePath(QStringLiteral("/archive/hobbit-L.jpg"), FakeWebServer::body("archived", "image/jpeg"));
        Catalogue catalogue = CatalogueBuilder().build();
        EditorTarget target(catalogue);
        LookupOptions opts = options(10);
        opts.enableDescriptions = false;
        auto c = controller(opts);
        c->start(QString(), QStringLiteral("hobbit"), QString());
        c->setChoice(ImportItem::Cover, true);
        QVERIFY(waitUntil([&c] { return settled(*c) && c->state() == ResultsController::State::Browsing; }));
        QCOMPARE(c->thumbnail(0), QByteArray("archived"));
        // The spy must exist before importBook(), or a signal sent early would be missed.
        QSignalSpy imported(c.get(), &ResultsController::imported);
        c->importBook(target);
        QVERIFY(waitUntil([&imported] { return imported.count() == 1; }));
        // The cover is saved as amazon.jpg in the data folder, and the editor is given that path.
        QCOMPARE(target.coverFiles, QStringList{m_dir->filePath(QStringLiteral("amazon.jpg"))});
        QCOMPARE(m_dir->read(QStringLiteral("amazon.jpg")), QByteArray("archived"));
        QCOMPARE(HistoryLines(catalogue, target.editor.bookKey()),
                 QStringList{QStringLiteral("Amazon Import|Cover Image||Changed Image")});
    }

    void importWritesOneHistoryRecordPerTickedBox()
    {
        Catalogue catalogue = CatalogueBuilder().build();
        EditorTarget target(catalogue);
        target.editor.fields().title = QStringLiteral("The Hobbit");
        target.editor.fields().author = QStringLiteral("j.r.r. tolkien");
        auto c = controller(options(10));
        c->start(target.editor.fields().author, target.editor.fields().title, QString());
        // The boxes are ticked from the settings when the search starts.
        c->setChoice(ImportItem::Title, true);
        c->setChoice(ImportItem::Author, true);
        c->setChoice(ImportItem::Pages, true);
        c->setChoice(ImportItem::Cover, true);
        c->setChoice(ImportItem::Description, true);
        QVERIFY(waitUntil([&c] { return settled(*c) && c->state() == ResultsController::State::Browsing; }));
        // Changed after the results are in; the import must write this value, 311, to both the
        // book and its history.
        c->setValue(ValueField::Pages, QStringLiteral("311"));
        QSignalSpy imported(c.get(), &ResultsController::imported);
        c->importBook(target);
        QVERIFY(waitUntil([&imported] { return imported.count() == 1; }));

        const QString key = target.editor.bookKey();
        QVERIFY(!key.isEmpty());
        // The cover record comes first, then the fields. A ticked box is recorded even when
        // nothing changes, as with the title, and the author record shows the found spelling
        // although the field keeps the typed one.
        QCOMPARE(HistoryLines(catalogue, key),
                 (QStringList{QStringLiteral("Amazon Import|Cover Image||Changed Image"),
                              QStringLiteral("Amazon Import|Title|The Hobbit|The Hobbit"),
                              QStringLiteral("Amazon Import|Author|j.r.r. tolkien|J.R.R. Tolkien"),
                              QStringLiteral("Amazon Import|Number of Pages||311"),
                              QStringLiteral("Amazon Import|Description||Changed Description")}));
        // Author names that differ only in case are left as typed.
        QCOMPARE(target.editor.fields().author, QStringLiteral("j.r.r. tolkien"));
        QCOMPARE(target.editor.fields().pages, QStringLiteral("311"));
        QVERIFY(target.editor.fields().description.startsWith(QLatin1String("Description\nBilbo")));
        QCOMPARE(target.editor.AmazonImageUrl, base() + QStringLiteral("/covers/hobbit-L.jpg"));
        QCOMPARE(target.coverFiles, QStringList{m_dir->filePath(QStringLiteral("amazon.jpg"))});
        QCOMPARE(m_dir->read(QStringLiteral("amazon.jpg")), QByteArray("picture-bytes"));
        // Five ticked boxes still cause a single refresh.
        QCOMPARE(target.refreshes, 1);
        QCOMPARE(c->state(), ResultsController::State::Closed);

        // The choices are kept for the next window.
        auto next = controller(options(10));
        // The saved choices are read by start(), so they can't be checked before it.
        next->start(QString(), QStringLiteral("y"), QString());
        QVERIFY(next->choices()[int(ImportItem::Title)]);
        QVERIFY(!next->choices()[int(ImportItem::Publisher)]);
        // One "=1" for each of the five ticked boxes. A new setting whose value begins with 1,
        // such as 10, would also be counted.
        QCOMPARE(m_dir->read(QStringLiteral("settings.ini")).count("=1"), 5);
    }

    void importOfTitleAloneWritesExactlyOneRecord()
    {
        Catalogue catalogue = CatalogueBuilder().build();
        EditorTarget target(catalogue);
        target.editor.fields().title = QStringLiteral("The Hobbit");
        LookupOptions opts = options(10);
        opts.enableDescriptions = false;
        auto c = controller(opts);
        c->start(QString(), QStringLiteral("The Hobbit"), QString());
        c->setChoice(ImportItem::Title, true);
        QVERIFY(waitUntil([&c] { return c->state() == ResultsController::State::Browsing; }));
        c->importBook(target);
        // Checked straight after importBook() with no wait for the signal: without a cover to
        // save, the records are written before the call returns.
        QCOMPARE(HistoryLines(catalogue, target.editor.bookKey()),
                 QStringList{QStringLiteral("Amazon Import|Title|The Hobbit|The Hobbit")});
        QVERIFY(target.coverFiles.isEmpty());
    }
};

// Supplies a QCoreApplication, whose event loop the network traffic needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestResultsController)
#include "test_results_controller.moc"
