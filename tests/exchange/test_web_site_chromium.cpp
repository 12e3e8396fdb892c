// The site made from the shipped template set, loaded page by page in headless Chromium: every
// page loads, every picture loads, every link to a page or file of the site leads to one, no
// link is empty, no list of links is shown empty, an author's web or mail address is a link
// and no other address (a javascript: one) is.
// Skipped, with the reason, where Chromium is not installed or cannot start.
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/TestDataDir.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Turns a small catalogue with awkward values into a site in a temporary folder and lets a browser
// judge it. The pages found on disk are listed in a checking page stored beside them; Chromium
// runs its script and prints the finished DOM, from which the test reads a report. Pictures must
// be in place before the site is made, and the pages listed before the checking page joins them. A
// browser that exits with 0 but reports no DONE fails the test.
Catalogue library()
{
    // Ampersand, double quotes and angle brackets inside RTF exercise the escaping. Persuasion has
    // nothing but a title and an author, so a page with most fields empty is checked too. Authors
    // 4 and 5 have neither a book nor a wish, yet count among the five author pages.
    return CatalogueBuilder()
        .author("1", "Jane Austen")
        .author("2", "Charles Dickens")
        .author("3", "Mary Shelley") // on the wish list only
        .author("4", "Anne Brontë")
        .author("5", "Wilkie Collins")
        .set(TableId::Authors, "1", AuthorCol::Url, "https://austen.example/")
        .set(TableId::Authors, "4", AuthorCol::Url, "mailto:anne@bronte.example")
        .set(TableId::Authors, "5", AuthorCol::Url, "javascript:alert(document.domain)")
        .set(TableId::Authors, "1", AuthorCol::Country, "United Kingdom")
        .series("5", "Chronicles & Tales")
        .location("7", "Reading")
        .tag("3", "Classic")
        .book("100", {{BookCol::Title, "Emma"},
                      {BookCol::Author, "1"},
                      {BookCol::Series, "5"},
                      {BookCol::BookNumber, "2"},
                      {BookCol::Location, "7"},
                      {BookCol::Tags, "3,"},
                      {BookCol::Rating, "5"},
                      {BookCol::Description, "{\\rtf1 A clever <heroine>.\\par Second paragraph.}"}})
        .book("101", {{BookCol::Title, "Persuasion"}, {BookCol::Author, "1"}})
        .book("102", {{BookCol::Title, "Bleak House"}, {BookCol::Author, "2"}, {BookCol::Read, "Y"}})
        .book("103", {{BookCol::Title, "Salt & Pepper \"Quoted\""}, {BookCol::Author, "2"}})
        .wish("201", {{WishCol::Author, "3"}, {WishCol::Title, "Frankenstein"}, {WishCol::EntryStatus, "2"}})
        .wish("202", {{WishCol::Author, "2"}, {WishCol::Title, "Hard Times"}, {WishCol::EntryStatus, "3"}})
        .build();
}

// Must return void, since a failed QVERIFY is a bare return: it marks the test as failed and
// leaves this helper, but the caller runs on. The folder is made first because QImage::save does
// not create it.
void writePicture(const QString &path, int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(image.save(path, "JPG"));
}

} // namespace

class TestWebSiteChromium : public QObject
{
    Q_OBJECT

private slots:
    // With a book being read and with none: then the index shows no empty reading section.
    void everyLinkAndPictureOfTheShippedSiteWorks_data()
    {
        QTest::addColumn<QString>("readingBook");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("a book read") << "100" << 4 + 5 + 4; // the books, the authors and the four other pages
        // Emma stands at the location Reading in both rows, so the location alone must not bring a
        // reading page: 4 + 5 + 3 = 12 pages here against 13 above.
        QTest::newRow("nothing read") << QString() << 4 + 5 + 3;
    }

    void everyLinkAndPictureOfTheShippedSiteWorks()
    {
        QFETCH(QString, readingBook);
        QFETCH(int, pageCount);
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("Chromium is not installed (scripts/install-deps installs Debian's chromium package)");

        TestDataDir data;
        const Catalogue catalogue = library();
        for (const QString key : {"100", "101", "102", "103"}) {
            writePicture(data.filePath("images/" + key + "-large.jpg"), 150, 225, Qt::darkCyan);
            writePicture(data.filePath("images/" + key + "-small.jpg"), 75, 112, Qt::darkCyan);
        }
        for (const QString key : {"1", "2", "3", "4", "5"})
            writePicture(data.filePath("authors/" + key + ".jpg"), 120, 120, Qt::darkRed);

        QTemporaryDir site;
        WebSiteOptions options;
        options.templateSet = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/default.ini");
        QVERIFY(ApplyWebTemplateSet(options.templateSet, options));
        // Assigned after the template set has been applied to the same options, so these two
        // values stand whatever the set filled in.
        options.outputFolder = site.path();
        options.readingBook = readingBook;
        const Result made = GenerateWebSite(catalogue, data.dataDirectory(), options);
        QVERIFY2(made, qPrintable(made.error));

        QStringList pages;
        // Runs before check-site.html is written into the same folder; otherwise that page would
        // be counted and would be told to check itself.
        for (QDirIterator it(site.path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            pages.append(QDir(site.path()).relativeFilePath(it.next()));
        pages.sort();
        QCOMPARE(pages.size(), pageCount);

        QFile harness(testDataPath("web/check-site.html"));
        QVERIFY(harness.open(QIODevice::ReadOnly));
        QByteArray check = harness.readAll();
        // Makes the list a JavaScript array: a.html and b.html become ["a.html", "b.html"]. The
        // names go in unescaped, so they must not contain quotes or backslashes.
        check.replace("PAGES", "[\"" + pages.join("\", \"").toUtf8() + "\"]");
        // Lies in the root of the site, so the relative page names resolve from there.
        QFile checkFile(site.path() + "/check-site.html");
        QVERIFY(checkFile.open(QIODevice::WriteOnly));
        checkFile.write(check);
        checkFile.close();

        QTemporaryDir profile;
        QProcess browser;
        // Pages opened from disk may not read each other without --allow-file-access-from-files,
        // and Chromium refuses to run as root without --no-sandbox. The temporary profile keeps
        // the run apart from a user's own browser data.
        browser.start(chromium, {"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                 "--disable-dev-shm-usage", "--allow-file-access-from-files",
                                 "--user-data-dir=" + profile.path(), "--virtual-time-budget=60000", "--dump-dom",
                                 QUrl::fromLocalFile(checkFile.fileName()).toString()});
        if (!browser.waitForStarted(30'000))
            QSKIP(qPrintable("Chromium cannot start: " + browser.errorString()));
        if (!browser.waitForFinished(180'000)) {
            browser.kill();
            // Waits for the killed process to end before QFAIL returns and the temporary folders
            // it was using are removed.
            browser.waitForFinished();
            QFAIL("Chromium did not finish checking the site");
        }
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        // A non-zero exit counts as a failed start only when no report came out; with DONE in the
        // output the report is still judged.
        if (browser.exitCode() != 0 && !dom.contains("DONE")) {
            const QByteArray why = browser.readAllStandardError().left(600);
            QSKIP(qPrintable("Chromium cannot start: " + QString::fromUtf8(why)));
        }
        static const QRegularExpression result("<pre id=\"out\">(.*?)</pre>",
                                               QRegularExpression::DotMatchesEverythingOption);
        // Without a match the capture is empty, so the DONE check below fails rather than passing
        // on no report.
        const QString report = result.match(dom).captured(1).trimmed();
        QVERIFY2(report.startsWith("DONE"), qPrintable(report.left(300)));
        const QStringList lines = report.split(u'\n');
        qInfo().noquote() << "Chromium:" << lines.first();
        // Any line after the first is a problem found by the checking page and becomes the failure
        // message.
        QVERIFY2(lines.size() == 1, qPrintable(lines.mid(1).join(u'\n')));
        // Pictures of every book and author page and links on every page were seen.
        static const QRegularExpression counts("links=(\\d+) images=(\\d+)");
        const auto m = counts.match(lines.first());
        // Lower bounds, so that a check which saw hardly anything cannot pass. If the counts are
        // absent from the line, the captures are empty, toInt gives 0 and this fails.
        QVERIFY(m.captured(1).toInt() > 40);
        QVERIFY(m.captured(2).toInt() >= 4 + 3 + 1);
    }
};

// No display is needed: QImage works without a GUI application, and the browser is a separate
// headless process.
QTEST_GUILESS_MAIN(TestWebSiteChromium)
#include "test_web_site_chromium.moc"
