// The lookup windows on a loopback server: the query window hands its query to a book
// editor, the results window lists two pages of results, shows a description from
// each service and imports into the editor, which then saves the book.
#include "editing/ui/TbookForm.h"
#include "lookup/LookupMessages.h"
#include "lookup/ui/LookupWindows.h"
#include "lookup/ui/TamazonAddForm.h"
#include "lookup/ui/TamazonForm.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/FakeWebServer.h"
#include "support/HistoryLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"
#include "support/WaitUntil.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Searches the whole tree below the parent by object name and type. A missing widget ends the run
// through qFatal, so callers use the result without a null check. The names are the widgets'
// object names, so renaming one in a form stops these tests.
template <typename T> T *child(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Encodes a plain 60 by 90 image as JPEG in memory, so the cover replies carry a real, decodable
// picture without needing a fixture file. QImage needs Qt's JPEG support for this.
QByteArray pictureBytes()
{
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Keeps the text of a label each time it is painted, once for a run of equal texts.
class PaintedTexts : public QObject
{
public:
    // The filter sees only what happens after it is installed, so it has to be constructed before
    // the label is first shown. The label is not owned.
    explicit PaintedTexts(QLabel *label) : m_label(label) { label->installEventFilter(this); }

    QStringList texts;

protected:
    // Records on paint events rather than on text changes, so a text that is replaced before the
    // label repaints does not appear. Paints of A, A, B leave the list A, B, while A, B, A keeps
    // all three. Returning false lets the label handle the event and draw itself as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The emptiness test has to come before last(), which may not be called on an empty list.
        if (watched == m_label && event->type() == QEvent::Paint && m_label->isVisible() &&
            (texts.isEmpty() || texts.last() != m_label->text()))
            texts.append(m_label->text());
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

// Qt Test runs each private slot as a test, apart from init and cleanup, which surround every test
// and every data row, and the slots ending in _data, which supply the rows. Each run therefore
// gets its own server and data folder, and no routes, settings or pictures carry over.
class TestLookupWindows : public QObject
{
    Q_OBJECT

    FakeWebServer *m_server = nullptr;
    TestDataDir *m_dir = nullptr;

    // Points all three services at the one loopback server, where the request path tells them
    // apart. It reads m_server and m_dir, so it works only after init has run. The default of 20
    // items goes with the two result pages routed in init; the tests that serve just the first
    // page ask for 10.
    TamazonForm::Setup setup(int items = 20) const
    {
        TamazonForm::Setup setup;
        setup.options.itemsToRetrieve = items;
        setup.options.readTimeoutOverrideMilliseconds = 300;
        setup.services.lookupProxy = m_server->baseAddress();
        setup.services.libraryThing = m_server->baseAddress();
        setup.services.isbndb = m_server->baseAddress();
        setup.settingsPath = m_dir->dataDirectory().settingsPath();
        setup.scratchFolder = m_dir->dataDirectory().amazonPath();
        return setup;
    }

private slots:
    void init()
    {
        m_server = new FakeWebServer(this);
        QVERIFY(m_server->listen());
        m_dir = new TestDataDir;
        // The lookup's scratch folder and the folder for imported covers both have to exist before
        // a window uses them.
        QDir().mkpath(m_dir->dataDirectory().amazonPath());
        QDir().mkpath(m_dir->dataDirectory().imagesPath());
        // The proxy has a single path, so the itempage parameter decides which page of results is
        // sent back: 1 gives the first fixture and 2 the second.
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("1"));
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page2.xml"), "text/xml"),
                            QStringLiteral("itempage"), QStringLiteral("2"));
        // Any cover address gets the same picture, so the fixtures may name as many cover files as
        // they like.
        m_server->route([](const FakeWebServer::Request &request) { return request.path.startsWith("/covers/"); },
                        FakeWebServer::body(pictureBytes(), "image/jpeg"));
        // The ISBN address answers only with a redirect to the work, and the descriptions are
        // served below that work's path. The lookup has to take the work number 2413 from the
        // redirect to reach them.
        m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::redirect("/work/2413"));
        m_server->routePath(QStringLiteral("/work/2413/descriptions"),
                            m_server->file(QStringLiteral("lookup/librarything/descriptions.html"), "text/html"));
        m_server->routePath(QStringLiteral("/api/books.xml"),
                            m_server->file(QStringLiteral("lookup/isbndb/books.xml"), "text/xml"));
        m_server->routePath(QStringLiteral("/product/OL27482W"),
                            m_server->file(QStringLiteral("lookup/amazon/product.html"), "text/html"));
    }

    // The server is also a child of the test object, but deleting it here stops it between tests,
    // and Qt then takes it off the parent's list, so it is not deleted twice. Windows and forms
    // are locals of the tests and are already gone by now.
    void cleanup()
    {
        delete m_server;
        delete m_dir;
    }

    // Follows a query from the keyboard to the search text: typed ISBN, callback, prefilled book
    // fields and finally the string to search for.
    void queryWindowHandsTheBareIsbnToTheEditor()
    {
        AddQuery received;
        // The callback writes to received by reference, so received is declared before the window
        // and outlives it.
        TamazonAddForm window(
            m_dir->dataDirectory().settingsPath(), {QStringLiteral("Mark Twain"), QStringLiteral("Jane Austen")},
            QStringLiteral("United States"), [&received](const AddQuery &query) { received = query; });
        window.show();
        QPushButton *import = child<QPushButton>(window, "Button_Import");
        QVERIFY(!import->isEnabled());
        QLineEdit *isbn = child<QLineEdit>(window, "Edit_ISBN");
        // Typing goes in key by key, as from a user, and the field drops the hyphens:
        // 978-0-618-26030-0 becomes the 13 digits 9780618260300. The same text enables the import
        // button, which was disabled while the field was empty.
        QTest::keyClicks(isbn, QStringLiteral("978-0-618-26030-0"));
        QCOMPARE(isbn->text(), QStringLiteral("9780618260300"));
        QVERIFY(import->isEnabled());
        QCOMPARE(child<QComboBox>(window, "Edit_Author")->itemText(1), QStringLiteral("Jane Austen"));
        // Return in the field does the work of the import button. The callback has run by the time
        // keyClick returns, so the result is checked without waiting.
        QTest::keyClick(isbn, Qt::Key_Return);
        QCOMPARE(received.mode, int(AddQuery::ByIsbn));
        QCOMPARE(received.isbn, QStringLiteral("9780618260300"));
        QVERIFY(window.importRan());
        QVERIFY(!window.isVisible());

        BookFields fields;
        // With author and title left empty, the ISBN alone becomes the search text.
        received.prefill(fields);
        QCOMPARE(fields.isbn, QStringLiteral("9780618260300"));
        QCOMPARE(buildSearchText(fields.author, fields.title, fields.isbn).search, QStringLiteral("9780618260300"));
    }

    void queryWindowKeepsItsModeAndEscapeAddsNothing()
    {
        SettingsFile settings(m_dir->dataDirectory().settingsPath());
        // A stored mode of 7 opens the window with the keyword option checked.
        QVERIFY(settings.writeInteger(QStringLiteral("Amazon"), QStringLiteral("Add From Mode Integer"), 7));
        bool opened = false;
        TamazonAddForm window(settings.path(), {}, QString(), [&opened](const AddQuery &) { opened = true; });
        window.show();
        QVERIFY(child<QRadioButton>(window, "Option_Keyword")->isChecked());
        QTest::keyClicks(child<QLineEdit>(window, "Edit_Keyword"), QStringLiteral("middle earth"));
        // The keyword text stays behind in its own field, but the button follows the chosen mode,
        // and that mode's author and title are still empty.
        child<QRadioButton>(window, "Option_AuthorTitle")->click();
        QVERIFY(!child<QPushButton>(window, "Button_Import")->isEnabled());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!opened);
        QVERIFY(!window.importRan());
        // Escape skips the callback yet the chosen mode is still stored. The fallback passed here
        // is 0, so a 1 can only have come from the settings file.
        QCOMPARE(settings.readInteger(QStringLiteral("Amazon"), QStringLiteral("Add From Mode Integer"), 0), 1);
    }

    // Runs the full path from a prefilled editor through search, description sources and import to
    // the saved catalogue row. The catalogue starts with one author under key 1, which the saved
    // book has to refer to at the end.
    void oneBookFoundOnlineIsImportedAndSaved()
    {
        Catalogue catalogue = CatalogueBuilder().author("1", "J.R.R. Tolkien").build();
        ScriptedDialogs dialogs;
        TbookForm form(catalogue, dialogs, m_dir->dataDirectory());
        AddQuery query;
        query.mode = AddQuery::ByAuthorTitle;
        query.title = QStringLiteral("Hobbit");
        query.author = QStringLiteral("Tolkien");
        // The query is written into the editor's fields before the search, so Hobbit and Tolkien
        // later show up as the old values in the history.
        query.prefill(form.editor().fields());
        form.show();

        BookFormImportTarget target(form);
        const BookFields &fields = form.editor().fields();
        TamazonForm window(setup(), target, fields.author, fields.title, fields.isbn, &form);
        window.show();
        QListWidget *list = child<QListWidget>(window, "Thumbnails");
        QPlainTextEdit *description = child<QPlainTextEdit>(window, "Field_Description");
        // The list and the description are filled by separate requests, so both are awaited. The
        // three entries come from the two result pages together.
        QVERIFY(waitUntil([&] { return list->count() == 3 && !description->toPlainText().isEmpty(); }));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(2)->text(), QStringLiteral("The Annotated Hobbit"));
        QCOMPARE(list->iconSize(), QSize(75, 124));
        QCOMPARE(child<QLineEdit>(window, "Field_Title")->text(), QStringLiteral("The Hobbit"));
        QCOMPARE(child<QLineEdit>(window, "Field_ISBN")->text(), QStringLiteral("9780618260300"));
        QVERIFY(description->toPlainText().startsWith(QLatin1String("Description\nBilbo Baggins")));
        QVERIFY(child<QLabel>(window, "Working")->isHidden());
        // The search text puts the author before the title and encodes the space between them as
        // %20.
        QVERIFY(m_server->requests().first().target.endsWith("&keywords=Tolkien%20Hobbit"));

        QComboBox *source = child<QComboBox>(window, "Field_Source");
        // The three sources start with different texts, so each wait can end only when the new
        // description is in place. The first one begins with a Description heading, which keeps it
        // from matching the text expected from the second.
        source->setCurrentIndex(1);
        QVERIFY(waitUntil([&] { return description->toPlainText().startsWith(QLatin1String("Bilbo Baggins is")); }));
        source->setCurrentIndex(2);
        QVERIFY(waitUntil([&] { return description->toPlainText().startsWith(QLatin1String("In a hole")); }));

        for (const char *box :
             {"Option_BookCover", "Option_Title", "Option_Author", "Option_ISBN", "Option_Pages", "Option_Description"})
            child<QCheckBox>(window, box)->setChecked(true);
        QPushButton *import = child<QPushButton>(window, "Button_Import");
        QVERIFY(import->isEnabled());
        QTest::mouseClick(import, Qt::LeftButton);
        // The import finishes through the event loop and the window then closes itself. The
        // Accepted result tells this apart from a cancelled window.
        QVERIFY(waitUntil([&] { return !window.isVisible(); }));
        QCOMPARE(window.result(), int(QDialog::Accepted));

        const QString key = form.editor().bookKey();
        // One history line per ticked box, in this order, each giving source, field, old value and
        // new value. ISBN and page count had no old value, so that part is empty; the cover and
        // the description are noted only as changed, without their content.
        QCOMPARE(HistoryLines(catalogue, key),
                 (QStringList{QStringLiteral("Amazon Import|Cover Image||Changed Image"),
                              QStringLiteral("Amazon Import|Title|Hobbit|The Hobbit"),
                              QStringLiteral("Amazon Import|Author|Tolkien|J.R.R. Tolkien"),
                              QStringLiteral("Amazon Import|ISBN||9780618260300"),
                              QStringLiteral("Amazon Import|Number of Pages||310"),
                              QStringLiteral("Amazon Import|Description||Changed Description")}));
        QCOMPARE(child<QLineEdit>(form, "Field_Title")->text(), QStringLiteral("The Hobbit"));
        // The cover is on disk under the book's key before Save is clicked, so the key is already
        // fixed while the book is being edited.
        QVERIFY(QFile::exists(m_dir->dataDirectory().imagesPath() + key + QStringLiteral("-large.jpg")));

        QTest::mouseClick(child<QPushButton>(form, "Button_Save"), Qt::LeftButton);
        QCOMPARE(form.savedKey(), key);
        const CatalogTable &books = catalogue.Database_Books;
        const int row = books.LastRowWithValue(BookCol::RecordKey, key);
        QVERIFY(row > 0);
        QCOMPARE(books.GetCell(BookCol::Title, row), QStringLiteral("The Hobbit"));
        QCOMPARE(books.GetCell(BookCol::Isbn, row), QStringLiteral("9780618260300"));
        QCOMPARE(books.GetCell(BookCol::Pages, row), QStringLiteral("310"));
        // The author column holds the key of the catalogue's author, not the name: the imported
        // J.R.R. Tolkien was matched to the existing entry 1.
        QCOMPARE(books.GetCell(BookCol::Author, row), QStringLiteral("1"));
        // The image column keeps the web address the cover came from, not the path of the local
        // file.
        QCOMPARE(books.GetCell(BookCol::AmazonImage, row),
                 m_server->baseAddress() + QStringLiteral("/covers/hobbit-L.jpg"));
    }

    // Each step of the search is painted in the status line while the list fills.
    void statusLineShowsTheProgress_data()
    {
        QTest::addColumn<bool>("descriptions");
        QTest::addColumn<QStringList>("painted");
        // Both rows share these five texts, with the counter running from 1 to 3 of 3. Turning
        // descriptions on adds a sixth for the description service.
        const QStringList downloads = {LookupMessages::ImportingFromAmazon, LookupMessages::downloadingItem(1, 3),
                                       LookupMessages::downloadingItem(2, 3), LookupMessages::downloadingItem(3, 3),
                                       LookupMessages::ProcessingDownloadedData};
        QTest::newRow("with descriptions")
            << true << downloads + QStringList{LookupMessages::ImportingFromLibraryThing};
        QTest::newRow("without descriptions") << false << downloads;
    }

    void statusLineShowsTheProgress()
    {
        QFETCH(bool, descriptions);
        QFETCH(QStringList, painted);
        Catalogue catalogue = CatalogueBuilder().build();
        ScriptedDialogs dialogs;
        TbookForm form(catalogue, dialogs, m_dir->dataDirectory());
        BookFormImportTarget target(form);
        TamazonForm::Setup windowSetup = setup();
        windowSetup.options.enableDescriptions = descriptions;
        TamazonForm window(windowSetup, target, QStringLiteral("Tolkien"), QStringLiteral("Hobbit"), QString());
        QLabel *working = child<QLabel>(window, "Working");
        // Installed before show() so that the very first painted text is caught.
        PaintedTexts seen(working);
        window.show();
        // Being idle is not enough by itself; a selected row 0 shows that the results have arrived
        // as well.
        QVERIFY(waitUntil([&] { return !window.controller().busy() && window.controller().selected() == 0; }));
        // The whole list is compared, so a step that is never painted, an extra one or a changed
        // order fails the test.
        QCOMPARE(seen.texts, painted);
        QVERIFY(working->isHidden());
    }

    // The window is 509 pixels high, and 392 once the description controls are hidden.
    void windowHeights_data()
    {
        QTest::addColumn<bool>("descriptions");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("height");
        QTest::newRow("with descriptions") << true << false << 509;
        QTest::newRow("descriptions off") << false << false << 392;
        QTest::newRow("description skipped") << true << true << 392;
    }

    // The window opens at full height in every row, even with descriptions off, and gives up the
    // 117 pixels only later: during the search when descriptions are disabled, or on Skip when the
    // description failed.
    void windowHeights()
    {
        QFETCH(bool, descriptions);
        QFETCH(bool, skip);
        if (skip) {
            // Drops the routes from init so that the ISBN address no longer redirects. A plain
            // page in its place leads to no work, which makes the description step fail while the
            // search itself succeeds.
            m_server->clearRoutes();
            m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                                m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"));
            m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::body("<html/>", "text/html"));
        }
        Catalogue catalogue = CatalogueBuilder().build();
        ScriptedDialogs dialogs;
        TbookForm form(catalogue, dialogs, m_dir->dataDirectory());
        BookFormImportTarget target(form);
        TamazonForm::Setup windowSetup = setup(10);
        windowSetup.options.enableDescriptions = descriptions;
        TamazonForm window(windowSetup, target, QString(), QStringLiteral("hobbit"), QString());
        window.show();
        QCOMPARE(window.height(), 509);
        QVERIFY(waitUntil([&] { return !window.controller().busy(); }));
        if (skip) {
            // A failed description alone does not shrink the window, because the user may still
            // retry.
            QCOMPARE(window.height(), 509);
            QVERIFY(window.controller().retryOffered());
            QTest::mouseClick(child<QPushButton>(window, "Button_Skip"), Qt::LeftButton);
        }
        // QTEST compares with the height column of the current data row.
        QTEST(window.height(), "height");
        QCOMPARE(child<QPlainTextEdit>(window, "Field_Description")->isVisible(), descriptions && !skip);
        // Everything still has its room.
        QVERIFY(window.minimumSizeHint().height() <= window.height());
        // A widget's geometry is relative to its parent, so this comparison holds for direct
        // children of the window. The name is passed along to show which widget fell outside.
        for (const char *name : {"Thumbnails", "Field_Year", "Button_Cancel"})
            QVERIFY2(window.rect().contains(child<QWidget>(window, name)->geometry()), name);
    }

    // An unreadable search reply leaves nothing to choose from, so the list, the check boxes and
    // the import button are disabled and no retry is offered. The status line stays visible with
    // the error, whereas after a successful search it is hidden.
    void searchFailureLeavesOnlyCancel()
    {
        m_server->clearRoutes();
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            FakeWebServer::misbehaving(FakeWebServer::Behaviour::Garbage));
        Catalogue catalogue = CatalogueBuilder().build();
        ScriptedDialogs dialogs;
        TbookForm form(catalogue, dialogs, m_dir->dataDirectory());
        BookFormImportTarget target(form);
        TamazonForm window(setup(), target, QString(), QStringLiteral("x"), QString());
        window.show();
        QLabel *working = child<QLabel>(window, "Working");
        QVERIFY(waitUntil([&] { return working->text() == LookupMessages::UnableToConnectToAmazon; }));
        QVERIFY(working->isVisible());
        QVERIFY(!child<QListWidget>(window, "Thumbnails")->isEnabled());
        QVERIFY(!child<QCheckBox>(window, "Option_Title")->isEnabled());
        QVERIFY(!child<QPushButton>(window, "Button_Import")->isEnabled());
        QVERIFY(child<QPushButton>(window, "Button_Retry")->isHidden());
        QVERIFY(child<QPushButton>(window, "Button_Cancel")->isEnabled());
    }

    // Unlike a failed search, a failed description leaves usable results. Retry and Skip appear,
    // and Skip hides itself and the description while the list stays enabled.
    void descriptionFailureOffersRetryAndSkipButtons()
    {
        m_server->clearRoutes();
        m_server->routePath(QStringLiteral("/amazon/aws_generate.php"),
                            m_server->file(QStringLiteral("lookup/proxy/hobbit-page1.xml"), "text/xml"));
        m_server->routePath(QStringLiteral("/isbn/9780618260300"), FakeWebServer::body("<html/>", "text/html"));
        Catalogue catalogue = CatalogueBuilder().build();
        ScriptedDialogs dialogs;
        TbookForm form(catalogue, dialogs, m_dir->dataDirectory());
        BookFormImportTarget target(form);
        TamazonForm window(setup(10), target, QString(), QStringLiteral("hobbit"), QString());
        window.show();
        QPushButton *skip = child<QPushButton>(window, "Button_Skip");
        QVERIFY(waitUntil([&] { return skip->isVisible(); }));
        QCOMPARE(child<QLabel>(window, "Working")->text(), LookupMessages::UnableToConnectToLibraryThing);
        QVERIFY(child<QPushButton>(window, "Button_Retry")->isVisible());
        QTest::mouseClick(skip, Qt::LeftButton);
        QVERIFY(skip->isHidden());
        QVERIFY(!child<QPlainTextEdit>(window, "Field_Description")->isVisible());
        QVERIFY(child<QListWidget>(window, "Thumbnails")->isEnabled());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestLookupWindows)
#include "test_lookup_windows.moc"
