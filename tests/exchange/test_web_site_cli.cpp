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

// Runs the site command on a small saved catalogue and judges it from outside, by exit status,
// error text and the files left in a temporary output folder. The tests expect status 0 for a
// finished site, 2 for a command line that is refused and 1 for a run that fails on its set, its
// reading book or its paths. Refused runs, apart from the one with an unknown reading book, are
// also checked for having written nothing. Two tests stay clear of the command and look at the
// shipped templates directly.
void writeCatalogue(const TestDataDir &dir)
{
    // Books 101 and 102 share the reading location while 100 has none. The default reading book is
    // therefore 101, which can be told apart both from the first book of the catalogue and from
    // 102, chosen by hand in another test.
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
    // Built from the source folder known at compile time, so the working directory of the test
    // does not matter.
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/default.ini");
}

// The [modules] section of a set that makes the book pages and, with "1", the index of books.
QString onlyModules(const QString &index)
{
    // Begins with its own section header, so it can be appended to any set text that ends in a
    // newline. Reading page, author pages, author index and wish list are switched off in either
    // case.
    return "[modules]\nindexbooks=" + index + "\nreading=0\nauthors=0\nindexauthors=0\nwishlist=0\n";
}

// A file that cannot be opened gives "<missing>" rather than an empty string, so a failed
// comparison shows whether the page was absent or blank. Opened without text mode, which keeps
// "\r\n" as written for the exact comparisons below.
QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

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
        // The book page is named after the key alone, the author page after the key with an "a" in
        // front: author 1 becomes a1.html.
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
        // Tokens expected in all six templates; each row below adds those of its own page kind.
        const QStringList common = {"%NUMBOOKDB%", "%NUMAUTHORSDB%", "%NUMWISHDB%",
                                    "%INDEX%",     "%INDEXAUTHORS%", "%INDEXWISH%"};
        const QStringList book =
            common +
            QStringList{"%TITLE%",        "%SERIES%",        "%BOOKNUMBER%", "%SERIESSTART%", "%SERIESEND%",
                        "%BOOKNUMSTART%", "%BOOKNUMEND%",    "%AUTHOR%",     "%PUBLISHER%",   "%ISBN%",
                        "%YEAR%",         "%NUMBEROFPAGES%", "%STORE%",      "%LISTPRICE%",   "%PURCHASEPRICE%",
                        "%PURCHASEDATE%", "%BINDING%",       "%LOCATION%",   "%CATEGORY%",    "%READ%",
                        "%DESCRIPTION%",  "%LARGEIMAGE%",    "%SMALLIMAGE%", "%TAGS%",        "%RATING%"};
        QTest::newRow("book") << "book.html" << book;
        // The reading page shows one book, so it is held to the same tokens as a book page.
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
        // Reads the template sources beside the set file; no site is made here. Since both percent
        // signs belong to the token, %READINGLINKS% does not pass for %LINKS%, nor %AUTHORIMAGE%
        // for %AUTHOR%.
        const QString text = read(QFileInfo(shippedSet()).absolutePath() + '/' + file);
        QVERIFY(text.contains("<meta charset=\"utf-8\">"));
        for (const QString &token : tokens)
            QVERIFY2(text.contains(token), qPrintable(token));
    }

    void shippedSetIsFoundFromTheBuildTree()
    {
        // The folder passed in does not exist, so the templates have to be found by another route.
        // The returned path must end in a slash, as the file name is appended directly.
        QVERIFY(QFileInfo::exists(WebTemplatesFolder("/nonexistent") + "default/default.ini"));
    }

    void readingBookChosen()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir out;
        // Book 102 is not the one taken by default, so finding Sanditon proves that the option was
        // obeyed.
        const CliRun run =
            runCliOn(dir, {"site", "--template-set", shippedSet(), "--out", out.path(), "--reading", "102"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(read(out.path() + "/reading.html").contains("<h1>Sanditon</h1>"));
        // No book has the key 999. The output folder still holds the site of the first run, so the
        // status alone is checked.
        QCOMPARE(
            runCliOn(dir, {"site", "--template-set", shippedSet(), "--out", out.path(), "--reading", "999"}).status, 1);
    }

    void templatesOneByOne()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // The template has no line end, yet the page is expected as "Persuasion\r\n": the
        // generator ends the line itself, with CR and LF.
        dir.write("tpl/book.html", "%TITLE%");
        dir.write("tpl/toc.html", "%LINKS%");
        QTemporaryDir out;
        const CliRun run =
            runCliOn(dir, {"site", "--book", dir.filePath("tpl/book.html"), "--index", dir.filePath("tpl/toc.html"),
                           "--index-name", "start.html", "--xhtml", "--books-subdir", "--sort", "creation",
                           "--no-small-covers", "--no-large-covers", "--no-author-pictures", "--out", out.path()});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(read(out.path() + "/books/101.html"), "Persuasion\r\n");
        // Several options meet in this one line: --index-name gives the file, --books-subdir the
        // books/ in the link and --xhtml the closed break tag.
        QVERIFY(read(out.path() + "/start.html")
                    .startsWith("<a href=\"books/100.html\" class=\"bookLink\">Jane Austen: Emma</a><br />\r\n"));
        // No wish list template was given, so no such page may appear although the catalogue has a
        // wish.
        QVERIFY(!QFileInfo::exists(out.path() + "/wishlist.html"));
        QVERIFY(!QFileInfo::exists(out.path() + "/images"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no output folder") << QStringList{"site", "--template-set", shippedSet()} << 2;
        // OUT stands for the output folder, which does not exist until the test itself runs;
        // refusals() puts the real path in.
        QTest::newRow("no templates") << QStringList{"site", "--out", "OUT"} << 2;
        // --xhtml belongs to the way of giving templates one by one, so together with a set it is
        // refused as a wrong command line.
        QTest::newRow("set and templates")
            << QStringList{"site", "--template-set", shippedSet(), "--xhtml", "--out", "OUT"} << 2;
        QTest::newRow("unknown option") << QStringList{"site", "--frames", "--out", "OUT"} << 2;
        // The command line itself is valid here and the failure comes from the set file, hence 1
        // instead of 2.
        QTest::newRow("missing set") << QStringList{"site", "--template-set", "/nonexistent/set.ini", "--out", "OUT"}
                                     << 1;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir out;
        // The anchors limit the replacement to an argument that is exactly OUT, leaving options
        // and paths that merely contain those letters alone.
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
        // From sets/a, ../../databases climbs past sets to the data folder and names databases
        // there. The book template is valid, so the resource line alone has to stop the run, and
        // before the first page is written.
        dir.write("sets/a/set.ini", "[files]\nbook=book.html\n[resources]\nsecret=../../databases\n");
        dir.write("sets/a/book.html", "%TITLE%");
        QTemporaryDir out;
        const CliRun run =
            runCliOn(dir, {"site", "--template-set", dir.filePath("sets/a/set.ini"), "--out", out.path()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("outside its folder"), qPrintable(run.err));
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // A link that would take a page out of the output folder, or a template out of its set,
    // is refused with the message for paths that lead out, and nothing is written.
    void linksLeadingOutWriteNothing_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("link"); // made in the temporary folder ...
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // The page name sub/index.html looks harmless as text, but out/sub is a link, so the index
        // would land in elsewhere. indexbooks must be 1, or no index would be made and the link
        // never followed.
        QTest::newRow("output sub-folder linked elsewhere")
            << "[files]\nbook=book.html\ntoc=book.html\n[options]\nname_toc=sub/index.html\n" + onlyModules("1")
            << "out/sub"
            << "elsewhere"
            << "outside the output folder";
        // Here the link is the template itself. The name linkbook.html holds no "..", so the
        // refusal depends on resolving the link, not on the text of the path.
        QTest::newRow("template linked to a file elsewhere")
            << "[files]\nbook=linkbook.html\n" + onlyModules("0") << "set/linkbook.html"
            << "elsewhere/secret.html"
            << "outside its folder";
    }
    void linksLeadingOutWriteNothing()
    {
        QFETCH(QString, set);
        QFETCH(QString, link);
        QFETCH(QString, target);
        TestDataDir dir;
        writeCatalogue(dir);
        QTemporaryDir base;
        const QString root = base.path() + '/';
        // The parents of both links must exist before QFile::link is called; out/sub itself must
        // not, as it is to become the link.
        QVERIFY(QDir().mkpath(root + "out"));
        QVERIFY(QDir().mkpath(root + "set"));
        QVERIFY(QDir().mkpath(root + "elsewhere"));
        QFile secret(root + "elsewhere/secret.html");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret %TITLE%");
        secret.close();
        QFile setFile(root + "set/set.ini");
        QVERIFY(setFile.open(QIODevice::WriteOnly));
        setFile.write(set.toUtf8());
        setFile.close();
        QFile book(root + "set/book.html");
        QVERIFY(book.open(QIODevice::WriteOnly));
        book.write("%TITLE%");
        book.close();
        // The existing target comes first and the name of the new link second.
        QVERIFY(QFile::link(root + target, root + link));

        const CliRun run = runCliOn(dir, {"site", "--template-set", root + "set/set.ini", "--out", root + "out"});
        QCOMPARE(run.status, 1);
        QFETCH(QString, message);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Shows that nothing was written through the link: an index.html made by way of out/sub
        // would turn up in this list.
        QCOMPARE(QDir(root + "elsewhere").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"secret.html"});
        // The link made by the test is itself an entry of out, so the first row expects sub and
        // the second an empty folder. A book page here would mean that writing began before the
        // paths were checked.
        const QStringList made = QDir(root + "out").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        QCOMPARE(made, link.startsWith("out/") ? QStringList{"sub"} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWebSiteCli)
#include "test_web_site_cli.moc"
