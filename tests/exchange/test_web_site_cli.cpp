// shelvana-cli site: a site from a template set (the shipped one included) or from templates
// given one by one, the book of the reading page, and the refusals.
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Books 101 and 102 are at the reading location and 100 is not. The default reading book is
// therefore 101 and not simply the first in the catalogue, and 102 is left as a choice that
// differs from the default.
void writeCatalogue(const TestDataDir &dir)
{
    CatalogueBuilder()
        .author("1", "Jane Austen")
        .location("7", "Reading")
        .book("100", {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}})
        .book("101", {{BookCol::Title, "Persuasion"}, {BookCol::Author, "1"}, {BookCol::Location, "7"}})
        .book("102", {{BookCol::Title, "Sanditon"}, {BookCol::Author, "1"}, {BookCol::Location, "7"}})
        .wish("50", {{WishCol::Author, "1"}, {WishCol::Title, "Sequel"}, {WishCol::EntryStatus, "3"}})
        .saveTo(dir);
}

QString shippedSet()
{
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/default.ini");
}

// Returns a marker for a file that cannot be opened, so a missing page shows up as such in a
// failed comparison and cannot be mistaken for an empty one.
QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

// The tests that run the tool judge it by exit status, error text and the files it leaves. Status
// 2 is expected where the arguments themselves are refused, and 1 where they are well formed but
// the work fails, as with an unknown book or a missing set.
class TestWebSiteCli : public QObject
{
    Q_OBJECT

private slots:
    void shippedSetMakesEveryPage()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir out;
        const CliRun run = runCliOn(dir, {"site", "--template-set", shippedSet(), "--out", out.path()});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.out.startsWith("Site written to "));
        // An author's page is named with an "a" before the key, so author 1 gets a1.html, while a
        // book's page has the bare key.
        for (const char *page : {"index.html", "index-authors.html", "wishlist.html", "reading.html", "books/100.html",
                                 "authors/a1.html", "style.css", "site.js"})
            QVERIFY2(QFileInfo::exists(out.path() + '/' + page), page);
        // Without --reading, the first book at the reading location.
        QVERIFY(read(out.path() + "/reading.html").contains("<h1>Persuasion</h1>"));
        QVERIFY(read(out.path() + "/books/100.html").contains("<meta charset=\"utf-8\">"));
    }

    // The shipped templates use every token of their page kind.
    void shippedSetUsesEveryToken_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("tokens");
        const QStringList common = {"%NUMBOOKDB%", "%NUMAUTHORSDB%", "%NUMWISHDB%",
                                    "%INDEX%",     "%INDEXAUTHORS%", "%INDEXWISH%"};
        // Used for two rows: the reading page is held to the same tokens as the book page.
        const QStringList book =
            common +
            QStringList{"%TITLE%",        "%SERIES%",        "%BOOKNUMBER%", "%SERIESSTART%", "%SERIESEND%",
                        "%BOOKNUMSTART%", "%BOOKNUMEND%",    "%AUTHOR%",     "%PUBLISHER%",   "%ISBN%",
                        "%YEAR%",         "%NUMBEROFPAGES%", "%STORE%",      "%LISTPRICE%",   "%PURCHASEPRICE%",
                        "%PURCHASEDATE%", "%BINDING%",       "%LOCATION%",   "%CATEGORY%",    "%READ%",
                        "%DESCRIPTION%",  "%LARGEIMAGE%",    "%SMALLIMAGE%", "%TAGS%",        "%RATING%"};
        QTest::newRow("book") << "book.html" << book;
        QTest::newRow("reading") << "reading.html" << book;
        QTest::newRow("index") << "index.html" << common + QStringList{"%LINKS%", "%READINGLINKS%"};
        QTest::newRow("author") << "author.html"
                                << common + QStringList{"%AUTHOR%",      "%WEBSITE%",  "%WISHLIST%",    "%COUNTRY%",
                                                        "%AUTHORIMAGE%", "%NUMBOOKS%", "%NUMWISHLIST%", "%LINKS%"};
        QTest::newRow("author index") << "authors.html" << common + QStringList{"%LINKS%"};
        QTest::newRow("wish list") << "wishlist.html" << common + QStringList{"%WISHLIST%"};
    }
    void shippedSetUsesEveryToken()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, tokens);
        // Reads the template itself and not a generated page, because tokens are replaced during
        // generation. A file that is not there reads as "<missing>" and fails at the charset
        // check.
        const QString text = read(QFileInfo(shippedSet()).absolutePath() + '/' + file);
        QVERIFY(text.contains("<meta charset=\"utf-8\">"));
        // Both percent signs belong to the token, so %INDEXWISH% does not pass for %INDEX%, nor
        // %READINGLINKS% for %LINKS%.
        for (const QString &token : tokens)
            QVERIFY2(text.contains(token), qPrintable(token));
    }

    void shippedSetIsFoundFromTheBuildTree()
    {
        // The folder passed in does not exist, so the templates have to be found by another way.
        // The returned path must end in a slash, as the file name is appended directly.
        QVERIFY(QFileInfo::exists(WebTemplatesFolder("/nonexistent") + "default/default.ini"));
    }

    void readingBookChosen()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir out;
        const CliRun run =
            runCliOn(dir, {"site", "--template-set", shippedSet(), "--out", out.path(), "--reading", "102"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(read(out.path() + "/reading.html").contains("<h1>Sanditon</h1>"));
        // No book has the key 999, and the run must fail instead of falling back to the default
        // book.
        QCOMPARE(
            runCliOn(dir, {"site", "--template-set", shippedSet(), "--out", out.path(), "--reading", "999"}).status, 1);
    }

    void templatesOneByOne()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // Each template is a single token, so the output can be compared exactly.
        dir.write("tpl/book.html", "%TITLE%");
        dir.write("tpl/toc.html", "%LINKS%");
        QTemporaryDir out;
        const CliRun run =
            runCliOn(dir, {"site", "--book", dir.filePath("tpl/book.html"), "--index", dir.filePath("tpl/toc.html"),
                           "--index-name", "start.html", "--xhtml", "--books-subdir", "--sort", "creation",
                           "--no-small-covers", "--no-large-covers", "--no-author-pictures", "--out", out.path()});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The template has no line break, so the CRLF at the end comes from the generator.
        QCOMPARE(read(out.path() + "/books/101.html"), "Persuasion\r\n");
        QVERIFY(read(out.path() + "/start.html")
                    .startsWith("<a href=\"books/100.html\" class=\"bookLink\">Jane Austen: Emma</a><br />\r\n"));
        // The catalogue does hold a wish, so the page is absent because no template was given for
        // it, not because the list is empty.
        QVERIFY(!QFileInfo::exists(out.path() + "/wishlist.html"));
        QVERIFY(!QFileInfo::exists(out.path() + "/images"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no output folder") << QStringList{"site", "--template-set", shippedSet()} << 2;
        // OUT is a placeholder: the real folder is created only when the row runs, and refusals()
        // puts its path in.
        QTest::newRow("no templates") << QStringList{"site", "--out", "OUT"} << 2;
        // --xhtml belongs to the way of giving templates one by one, so a single such option
        // beside a set is enough for a refusal.
        QTest::newRow("set and templates")
            << QStringList{"site", "--template-set", shippedSet(), "--xhtml", "--out", "OUT"} << 2;
        QTest::newRow("unknown option") << QStringList{"site", "--frames", "--out", "OUT"} << 2;
        QTest::newRow("missing set") << QStringList{"site", "--template-set", "/nonexistent/set.ini", "--out", "OUT"}
                                     << 1;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir out;
        // The anchors limit the replacement to arguments that are exactly OUT, leaving paths that
        // happen to contain those letters alone.
        args.replaceInStrings(QRegularExpression("^OUT$"), out.path());
        const CliRun run = runCliOn(dir, args);
        QTEST(run.status, "status");
        QVERIFY(!run.err.isEmpty());
        QVERIFY(QDir(out.path()).isEmpty());
    }

    void setLeadingOutOfItsFolderWritesNothing()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // From sets/a, the path ../../databases climbs to the databases folder of the data
        // directory. The book template is valid, so the resource line is the one reason for the
        // refusal.
        dir.write("sets/a/set.ini", "[files]\nbook=book.html\n[resources]\nsecret=../../databases\n");
        dir.write("sets/a/book.html", "%TITLE%");
        QTemporaryDir out;
        const CliRun run =
            runCliOn(dir, {"site", "--template-set", dir.filePath("sets/a/set.ini"), "--out", out.path()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("outside its folder"), qPrintable(run.err));
        // The book pages could have been made from this set, so an empty folder shows that the
        // resources are checked before anything is written.
        QVERIFY(QDir(out.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWebSiteCli)
#include "test_web_site_cli.moc"
