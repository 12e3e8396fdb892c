// The web site generator: every token of every page kind, the link styles and line ends, the
// book order, the series blocks, the wish list markup, picture and resource copies, template
// sets, and the safe forms: escaping, no second replacement, paths kept in their folders.
#include "core/RegionalFormats.h"
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/TestDataDir.h"

#include <QDirIterator>
#include <QtTest>

#include <cmath>

namespace {

// The fixture for tests that do not build their own catalogue. Its three books, three authors and
// three wishes give the counts 3, 3, 3 that many expected pages hold. Book 100 fills nearly every
// column, while 101 and 102 leave most of them empty, so both forms of a value can be tested.
// Author 3 has neither book nor wish. A new record here changes counts and link lists in many
// tests.
Catalogue sampleCatalogue()
{
    // Records refer to one another by key: series "5" in book 100 is "Harbour & Sea" and tags
    // "3,4," are Fantasy and Signed. The ampersands and angle brackets in the names, the address
    // and the description are deliberate input for the escaping tests. Wishes differ from books in
    // that their series is plain text, "Serial", and not a key.
    return CatalogueBuilder()
        .author("1", "Jane Austen")
        .author("2", "Charles Dickens")
        .author("3", "Anne Brontë")
        .set(TableId::Authors, "1", AuthorCol::Url, "http://austen.example/?a=1&b=2")
        .set(TableId::Authors, "1", AuthorCol::Country, "UK")
        .set(TableId::Authors, "1", AuthorCol::WishListStatus, "1")
        .series("5", "Harbour & Sea")
        .publisher("8", "Penguin")
        .store("6", "Books <Co>")
        .binding("3", "Paperback")
        .location("7", "Reading")
        .location("8", "Shelf")
        .category("9", "Classics")
        .tag("3", "Fantasy")
        .tag("4", "Signed")
        .book("100", {{BookCol::Title, "Emma"},
                      {BookCol::Series, "5"},
                      {BookCol::BookNumber, "2"},
                      {BookCol::Author, "1"},
                      {BookCol::Publisher, "8"},
                      {BookCol::Isbn, "0140439587"},
                      {BookCol::Year, "1815"},
                      {BookCol::Pages, "474"},
                      {BookCol::Store, "6"},
                      {BookCol::ListPrice, "9.99"},
                      {BookCol::PurchasePrice, "7.50"},
                      {BookCol::PurchaseDate, "05/03/2008"},
                      {BookCol::Binding, "3"},
                      {BookCol::Location, "7"},
                      {BookCol::Category, "9"},
                      {BookCol::Read, "Y"},
                      {BookCol::Description, "{\\rtf1 First line\\par Second & <more>}"},
                      {BookCol::Tags, "3,4,"},
                      {BookCol::Rating, "4"}})
        .book("101", {{BookCol::Title, "Persuasion"}, {BookCol::Author, "1"}, {BookCol::Location, "8"}})
        .book("102", {{BookCol::Title, "Bleak House"}, {BookCol::Author, "2"}, {BookCol::Location, "7"}})
        .wish("201", {{WishCol::Author, "2"}, {WishCol::Title, "Hard Times"}, {WishCol::EntryStatus, "3"}})
        .wish("202", {{WishCol::Author, "2"},
                      {WishCol::Title, "Little Dorrit"},
                      {WishCol::Series, "Serial"},
                      {WishCol::BookNumber, "4"},
                      {WishCol::EntryStatus, "2"}})
        .wish("203", {{WishCol::Author, "1"}, {WishCol::Title, "Sanditon & Co"}, {WishCol::EntryStatus, "1"}})
        .build();
}

// A site in a temporary folder: its templates under tpl/, its pages under out/.
class Site
{
public:
    // Starts from nothing switched on: no module, no picture copy and no launch of the finished
    // site. A test then turns on just what it looks at, mostly through setTemplate(), so an output
    // folder holds no pages that the test did not ask for.
    Site()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        QDir(m_dir.path()).mkpath(QStringLiteral("tpl"));
        options.outputFolder = out();
        // Empty braces set the flags of all the modules to false. The defaults of WebSiteOptions
        // have modules switched on, as startPage() shows, and these would ask for templates that a
        // test never wrote.
        options.modules = {};
        options.copySmallCovers = options.copyLargeCovers = options.copyAuthorPictures = false;
        options.launch = false;
    }

    // The folder getters end in a slash, so callers append a relative path directly. They read
    // m_dir at the time of the call and therefore hold for as long as the Site lives.
    QString out() const { return m_dir.path() + QStringLiteral("/out/"); }
    QString tpl() const { return m_dir.path() + QStringLiteral("/tpl/"); }
    // A folder beside the output and template folders, which nothing may reach through a link.
    QString elsewhere() const { return m_dir.path() + QStringLiteral("/elsewhere/"); }

    // Makes missing parent folders first, since QFile does not create them, and replaces a file
    // that is already there. A failed QVERIFY in a helper marks the running test as failed but
    // returns from the helper alone, so the test itself goes on.
    void write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Names the file after the module's number, so that templates for several modules lie side by
    // side: BookPages is 0 and gives tpl/0.html. Calling it again for the same module replaces the
    // text, which lets one test generate twice with different templates.
    void setTemplate(WebModule module, const QString &text)
    {
        const QString path = tpl() + QString::number(int(module)) + QStringLiteral(".html");
        write(path, text.toUtf8());
        options.templates[size_t(module)] = path;
        options.modules[size_t(module)] = true;
    }

    // The default data directory does not exist, so there are no pictures to copy unless a test
    // passes a folder of its own. Options and catalogue are read afresh at each call, so a test
    // may change them and generate again into the same folder.
    Result generate(const DataDirectory &data = DataDirectory::at(QStringLiteral("/nonexistent")))
    {
        return GenerateWebSite(catalogue, data, options);
    }

    // Reads the bytes without text translation, so CR LF line ends stay visible to the
    // comparisons. A page that cannot be opened gives "<missing>", which keeps it apart from a
    // page that exists and is empty, as seriesBlocks() needs.
    QString page(const QString &relative) const
    {
        QFile file(out() + relative);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    Catalogue catalogue = sampleCatalogue();
    WebSiteOptions options;

private:
    // Owns the folder that holds the templates and the output, and removes it with its contents
    // when the Site goes out of scope. Tests therefore find nothing left behind by an earlier one,
    // even when a check fails and returns early.
    QTemporaryDir m_dir;
};

// The template set that comes with the program.
QString shippedTemplateSet()
{
    // The path is built from the folder of the test sources, fixed when the test is compiled, so
    // the test can be started from any working directory.
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/default.ini");
}

// Everything below a folder, links not followed, by path relative to it.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    // Hidden and System bring in dot files and links whose target is gone, so that a stray entry
    // of either kind shows up when a listing from before is compared with one from after.
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator gives entries in whatever order the file system holds them. Sorting makes two
    // listings of the same folder equal as lists.
    entries.sort();
    return entries;
}

// Makes a link at path to target, with the folders on the way.
void makeLink(const QString &target, const QString &path)
{
    // The target should be an absolute path, because a relative one would be resolved from the
    // folder of the link. QFile::link() does not replace an existing entry, so the link's name
    // must still be free when this is called.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY2(QFile::link(target, path), qPrintable(path));
}

// Every page of a site, by its path in the output folder.
QMap<QString, QString> sitePages(const QString &folder)
{
    // A page that cannot be opened is left out of the map, so callers first check that a page they
    // rely on is among the keys.
    QMap<QString, QString> pages;
    for (QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            pages.insert(QDir(folder).relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
    return pages;
}

// The rules of a style sheet as selector, declarations (property to value), in file order;
// rules inside @media blocks are listed with their own selectors.
QList<std::pair<QString, QMap<QString, QString>>> cssRules(QString css)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Comments go first, because a brace or semicolon inside one would be taken for the structure
    // of a rule. The sheet is passed by value so that this cut touches only the local copy.
    css.remove(comments);
    QList<std::pair<QString, QMap<QString, QString>>> rules;
    // Neither part may contain a brace, so the pattern finds innermost blocks. In "@media (x) {
    // :root { --a: 1 } }" the try from "@media" fails at the second opening brace, and the match
    // found is ":root" with "--a: 1". The closing brace left over belongs to no match.
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        const auto match = it.next();
        QMap<QString, QString> declarations;
        for (const QString &declaration : match.captured(2).split(u';')) {
            // The first colon divides name and value, so a value may hold colons of its own. The
            // piece after the last semicolon has no colon and is dropped. When a property stands
            // twice in a block the later value replaces the earlier, as in a browser: "color: red;
            // color: blue" gives blue.
            const qsizetype colon = declaration.indexOf(u':');
            if (colon > 0)
                declarations.insert(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
        }
        // simplified() turns a line break between two selectors into one space, so ".a,\n.b"
        // becomes ".a, .b". The tests that split a selector list at a comma and a space depend on
        // this.
        rules.append({match.captured(1).simplified(), declarations});
    }
    return rules;
}

// Red, green and blue as fractions from 0 to 1, in the encoded form in which a style sheet gives
// them. luminance() does the conversion to linear light itself, so do not pass values that are
// already linear.
struct Rgb
{
    double r, g, b;
};

// The relative luminance of a colour and the contrast of two, as the Web Content
// Accessibility Guidelines define them.
double luminance(const Rgb &c)
{
    // Undoes the encoding of one channel: a straight line near black and a power curve above it. 0
    // stays 0 and 1 stays 1, and as the three weights below add up to 1, white has luminance 1 and
    // black 0.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The lighter colour always goes on top, so the order of the arguments does not matter and the
// result is never below 1. Black and white give 1.05 / 0.05 = 21, and two equal colours give 1.
double contrast(const Rgb &a, const Rgb &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is no test itself: it fills the table for the slot of the same name without that ending, which
// then runs once for each row. The tests that generate pages build their own Site and share no
// files. The regional formats are process-wide, and the one test that changes them puts them back.
class TestWebSite : public QObject
{
    Q_OBJECT

private slots:
    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dashes");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("ampersand") << "Salt & Pepper" << false << "Salt &amp; Pepper";
        QTest::newRow("quote") << "say \"hi\"" << false << "say &quot;hi&quot;";
        QTest::newRow("angle brackets") << "<b>bold</b>" << false << "&lt;b&gt;bold&lt;/b&gt;";
        // Text that looks like an entity is escaped like any other, so escaping twice is not the
        // same as escaping once. Callers must hand over the raw value, and do so a single time.
        QTest::newRow("entity kept as text") << "&amp;" << false << "&amp;amp;";
        QTest::newRow("empty with dashes") << "" << true << "-";
        QTest::newRow("empty without dashes") << "" << false << "";
        // A dash stands for a value of length zero. A single space counts as content and stays as
        // it is.
        QTest::newRow("dash only for empty") << " " << true << " ";
    }
    void escape()
    {
        QFETCH(QString, text);
        QFETCH(bool, dashes);
        QTEST(EscapeWebValue(text, dashes), "escaped");
    }

    void bookTokens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("value");
        // Keys and tokens are read as Latin-1, which is enough for the plain ASCII used here. The
        // expected value is a QString, so it may hold any text.
        const auto row = [](const char *name, const char *key, const char *token, const QString &value) {
            QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(token) << value;
        };
        row("books count", "100", "%NUMBOOKDB%", "3");
        row("authors count", "100", "%NUMAUTHORSDB%", "3");
        row("wish list count", "100", "%NUMWISHDB%", "3");
        row("title", "100", "%TITLE%", "Emma");
        row("series name escaped", "100", "%SERIES%", "Harbour &amp; Sea");
        row("book number", "100", "%BOOKNUMBER%", "2");
        row("author", "100", "%AUTHOR%", "Jane Austen");
        row("publisher", "100", "%PUBLISHER%", "Penguin");
        row("isbn", "100", "%ISBN%", "0140439587");
        row("year", "100", "%YEAR%", "1815");
        row("pages", "100", "%NUMBEROFPAGES%", "474");
        row("store escaped", "100", "%STORE%", "Books &lt;Co&gt;");
        row("list price", "100", "%LISTPRICE%", "9.99");
        row("purchase price", "100", "%PURCHASEPRICE%", "7.50");
        row("purchase date", "100", "%PURCHASEDATE%", "05/03/2008");
        row("binding", "100", "%BINDING%", "Paperback");
        row("location", "100", "%LOCATION%", "Reading");
        row("category", "100", "%CATEGORY%", "Classics");
        row("read Y", "100", "%READ%", "Yes");
        // The RTF of the sample is turned into plain lines first: "\\par" splits it into "First
        // line" and "Second & <more>". Each line is escaped and ends with CR LF, and a break tag
        // goes in front of the second. The tag arrives unescaped, so it must be added after the
        // escaping and not before.
        row("description lines, escaped, break pieces after escaping", "100", "%DESCRIPTION%",
            "First line\r\n<br />Second &amp; &lt;more&gt;\r\n");
        // The picture names are made from the book's key alone. No picture exists in this test,
        // and the tokens still give the paths.
        row("large image", "100", "%LARGEIMAGE%", "images/100-large.jpg");
        row("small image", "100", "%SMALLIMAGE%", "images/100-small.jpg");
        row("index", "100", "%INDEX%", "index.html");
        row("author index", "100", "%INDEXAUTHORS%", "index-authors.html");
        row("wish list", "100", "%INDEXWISH%", "wishlist.html");
        // The cell holds the keys "3,4," and the page shows names joined with "; ". The comma that
        // ends the list adds no third, empty name.
        row("tags", "100", "%TAGS%", "Fantasy; Signed");
        row("rating", "100", "%RATING%", "4");
        // Book 101 has no ISBN. With dashes left off the token simply disappears, so the page
        // holds just the two brackets.
        row("empty value", "101", "%ISBN%", "");
        row("empty description", "101", "%DESCRIPTION%", "");
        // A token the generator does not know is left standing, so a percent sign pair in a
        // template's own text survives.
        row("unknown token kept", "100", "%UNKNOWN%", "%UNKNOWN%");
    }
    void bookTokens()
    {
        QFETCH(QString, key);
        QFETCH(QString, token);
        QFETCH(QString, value);
        Site site;
        // The description row expects the XHTML form of the line break, so the style is fixed here
        // for the whole table.
        site.options.xhtml = true;
        // The brackets mark where the value begins and ends, so surplus spaces or line ends within
        // a value would show in the comparison. The CR LF after the closing bracket is the line
        // end that the generator gives to a last line without one.
        site.setTemplate(WebModule::BookPages, u'[' + token + u']');
        QVERIFY(site.generate());
        QCOMPARE(site.page(key + ".html"), u'[' + value + QStringLiteral("]\r\n"));
    }

    // Lookup columns and tags show the name of the last record with the key, and nothing
    // for a key that no record has.
    void lookupNames_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("value");
        // The test adds a second publisher with key 8 after "Penguin", and the later record gives
        // the name.
        QTest::newRow("publisher held twice") << int(BookCol::Publisher) << "8"
                                              << "%PUBLISHER%"
                                              << "Puffin";
        QTest::newRow("unknown publisher") << int(BookCol::Publisher) << "99"
                                           << "%PUBLISHER%"
                                           << "";
        QTest::newRow("tag held twice") << int(BookCol::Tags) << "4,"
                                        << "%TAGS%"
                                        << "Signed Copy";
        // An unknown tag keeps its place with an empty name: "3,99,4," gives "Fantasy", nothing
        // and "Signed Copy", joined to "Fantasy; ; Signed Copy". In front, as in the next row, it
        // leaves the separator at the start.
        QTest::newRow("unknown tag between") << int(BookCol::Tags) << "3,99,4,"
                                             << "%TAGS%"
                                             << "Fantasy; ; Signed Copy";
        QTest::newRow("unknown tag first") << int(BookCol::Tags) << "99,3,"
                                           << "%TAGS%"
                                           << "; Fantasy";
    }
    void lookupNames()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, token);
        QFETCH(QString, value);
        Site site;
        // In these lookup tables column 0 is the key and column 1 the name. Adding rows straight
        // to the built catalogue is what gives two records the same key.
        const auto append = [](CatalogTable &table, const QString &key, const QString &name) {
            const int row = table.AppendRow();
            table.SetCell(0, row, key);
            table.SetCell(1, row, name);
        };
        append(site.catalogue.Database_Publishers, "8", "Puffin");
        append(site.catalogue.Database_Tags, "4", "Signed Copy");
        // Row 1 is the first book, with key 100. The tests that change one cell of the sample rely
        // on this numbering and then read 100.html.
        site.catalogue.Database_Books.SetCell(column, 1, cell);
        site.setTemplate(WebModule::BookPages, u'[' + token + u']');
        QVERIFY(site.generate());
        QCOMPARE(site.page("100.html"), u'[' + value + QStringLiteral("]\r\n"));
    }

    // A catalogue saved under en_US, published under de_DE: the prices keep their
    // stored amounts.
    void pricesSavedUnderAnotherLocale()
    {
        // The regional formats belong to the whole process and not to the Site, so the earlier
        // ones are kept here to be put back.
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        Site site;
        site.options.xhtml = true;
        site.setTemplate(WebModule::BookPages, QStringLiteral("[%LISTPRICE%|%PURCHASEPRICE%]"));
        // The outcome is stored and checked after the old formats are back. A QVERIFY placed here
        // would return at once on failure and leave the tests that follow running with German
        // formats.
        const bool generated = bool(site.generate());
        RegionalFormats::setCurrent(previous);
        QVERIFY(generated);
        // German formatting would write 9,99 and 7,50. The points show that the cell text reaches
        // the page without being formatted anew.
        QCOMPARE(site.page("100.html"), QStringLiteral("[9.99|7.50]\r\n"));
    }

    void readValues_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("dashes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Y") << "Y" << false << "Yes";
        QTest::newRow("N") << "N" << false << "No";
        // Only the exact letters Y and N are turned into words. Any other text, such as "yes",
        // goes to the page as stored.
        QTest::newRow("lower case stays") << "yes" << false << "yes";
        QTest::newRow("empty with dashes") << "" << true << "-";
    }
    void readValues()
    {
        QFETCH(QString, read);
        QFETCH(bool, dashes);
        Site site;
        site.catalogue.Database_Books.SetCell(BookCol::Read, 1, read);
        site.options.dashes = dashes;
        site.setTemplate(WebModule::BookPages, "%READ%");
        QVERIFY(site.generate());
        // Trimming takes off the line end that closes the page, so the table can list bare values.
        QTEST(site.page("100.html").trimmed(), "shown");
    }

    // A value is put in once: token texts inside it are never replaced again.
    void valuesAreNotScannedAgain()
    {
        Site site;
        site.catalogue.Database_Books.SetCell(BookCol::Title, 1, "%AUTHOR% and %SERIESEND%");
        // The title now holds a token known to the page and the end mark of a block that is really
        // used further on. Had the value been searched again, %AUTHOR% within it would have become
        // the author's name, and its %SERIESEND% could have been paired with the wrong start.
        site.setTemplate(WebModule::BookPages, "%TITLE%|%AUTHOR%|%SERIESSTART%x%SERIESEND%");
        QVERIFY(site.generate());
        QCOMPARE(site.page("100.html"), "%AUTHOR% and %SERIESEND%|Jane Austen|x\r\n");

        // The same rule for a link list: the title is placed inside the text that replaces
        // %LINKS%, and must not be taken for another list. The second run writes into the same
        // folder, with the book page template still switched on.
        site.catalogue.Database_Books.SetCell(BookCol::Title, 1, "%LINKS%");
        site.setTemplate(WebModule::BookIndex, "%LINKS%");
        QVERIFY(site.generate());
        QVERIFY(site.page("index.html").contains(">Jane Austen: %LINKS%</A>"));
    }

    void seriesBlocks_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("dashes");
        QTest::addColumn<QString>("page");
        // The first block of the template uses series and number and the second the number alone.
        // The rows show that each block depends on its own cell: the series block stays without a
        // number, and the number block stays without a series.
        const QString both = "(Harbour &amp; Sea #2)[No. 2]";
        QTest::newRow("series and number") << "5"
                                           << "2" << false << both;
        QTest::newRow("no series") << ""
                                   << "2" << false << "[No. 2]";
        QTest::newRow("no number") << "5"
                                   << "" << false << "(Harbour &amp; Sea #)";
        QTest::newRow("neither") << ""
                                 << "" << false << "";
        // A block is kept when the cell itself holds something. The dash that stands for an empty
        // value is put in for display and does not count.
        QTest::newRow("dashes do not keep the block") << ""
                                                      << "" << true << "";
        // The cell holds "99", so the series block is kept although no series has that key. The
        // name found is empty and so is the number, and both show as a dash, which gives "(- #-)".
        QTest::newRow("unknown series key keeps the block") << "99"
                                                            << "" << true << "(- #-)";
    }
    void seriesBlocks()
    {
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(bool, dashes);
        Site site;
        site.catalogue.Database_Books.SetCell(BookCol::Series, 1, series);
        site.catalogue.Database_Books.SetCell(BookCol::BookNumber, 1, number);
        site.options.dashes = dashes;
        site.setTemplate(WebModule::BookPages, "%SERIESSTART%(%SERIES% #%BOOKNUMBER%)%SERIESEND%"
                                               "%BOOKNUMSTART%[No. %BOOKNUMBER%]%BOOKNUMEND%");
        QVERIFY(site.generate());
        QFETCH(QString, page);
        // With both blocks gone nothing is left of the template, and an empty page gets no line
        // end. Otherwise the closing CR LF is expected as usual.
        QCOMPARE(site.page("100.html"), page.isEmpty() ? QString() : page + "\r\n");
    }

    void templateWithoutTokensIsCopied()
    {
        Site site;
        // This template already ends with CR LF, so the comparison also shows that no second line
        // end is added.
        site.setTemplate(WebModule::BookPages, "<p>plain</p>\r\n<p>text</p>\r\n");
        // Both kinds of page go to the same folder here. Author pages carry an "a" before the key,
        // so author 1 and a book with key 1 would not overwrite each other.
        site.setTemplate(WebModule::AuthorPages, "<p>plain</p>\r\n<p>text</p>\r\n");
        QVERIFY(site.generate());
        for (const char *page : {"100.html", "101.html", "102.html", "a1.html", "a2.html", "a3.html"})
            QCOMPARE(site.page(page), "<p>plain</p>\r\n<p>text</p>\r\n");
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\r\nb\r\n";
        QTest::newRow("LF") << "a\nb\n"
                            << "a\r\nb\r\n";
        QTest::newRow("CR") << "a\rb"
                            << "a\r\nb\r\n";
        // CR LF is a single line end, but in the reverse order each character ends a line by
        // itself. "a\n\rb" therefore becomes "a", an empty line and "b".
        QTest::newRow("LF CR is two line ends") << "a\n\rb"
                                                << "a\r\n\r\nb\r\n";
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        Site site;
        site.setTemplate(WebModule::BookPages, text);
        QVERIFY(site.generate());
        QTEST(site.page("100.html"), "written");
    }

    void indexLinks_data()
    {
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("subFolder");
        QTest::addColumn<QString>("firstLink");
        // The expected text is the start of the list, which is book 100. This holds because the
        // sort order is left at its default, which follows the table. By author, Charles Dickens
        // would come first.
        QTest::newRow("text xhtml") << true << false << false
                                    << "<a href=\"100.html\" class=\"bookLink\">Jane Austen: Emma</a><br />\r\n\r\n";
        QTest::newRow("text html in books") << false << false << true
                                            << "<A HREF=\"books/100.html\" class=\"bookLink\">Jane Austen: "
                                               "Emma</A><BR>\r\n\r\n";
        // An image link has no break tag after it, and the label moves into the alt and title
        // attributes of the picture. The plain HTML form differs in its upper-case names and in
        // the tag that is not closed.
        QTest::newRow("image xhtml") << true << true << false
                                     << "<a href=\"100.html\" class=\"bookLink\"><img src=\"images/100-small.jpg\" "
                                        "class=\"bookImage\" alt=\"Jane Austen: Emma\" title=\"Jane Austen: Emma\" "
                                        "/></a>\r\n\r\n";
        QTest::newRow("image html") << false << true << false
                                    << "<A HREF=\"100.html\" class=\"bookLink\"><IMG SRC=\"images/100-small.jpg\" "
                                       "class=\"bookImage\" alt=\"Jane Austen: Emma\" title=\"Jane Austen: "
                                       "Emma\"></A>\r\n\r\n";
    }
    void indexLinks()
    {
        QFETCH(bool, xhtml);
        QFETCH(bool, image);
        QFETCH(bool, subFolder);
        QFETCH(QString, firstLink);
        Site site;
        site.options.xhtml = xhtml;
        site.options.linkStyle = image ? WebLinkStyle::Image : WebLinkStyle::Text;
        site.options.booksInSubFolder = subFolder;
        site.setTemplate(WebModule::BookIndex, "[%LINKS%]");
        QVERIFY(site.generate());
        const QString page = site.page("index.html");
        QVERIFY2(page.startsWith(u'[' + firstLink), qPrintable(page));
        // The class stands once in each link, so three hits mean that all three books are listed,
        // whatever the style of the rest.
        QCOMPARE(page.count(QStringLiteral("class=\"bookLink\"")), 3);
    }

    void indexTokens()
    {
        Site site;
        // In text style the reading list is the single book named by this key. Its link leads to
        // the page for the book being read, reading.html, and not to 102.html.
        site.options.readingBook = "102";
        site.setTemplate(WebModule::BookIndex, "%LINKS%|%LINKS%|%NUMBOOKDB% %NUMAUTHORSDB% %NUMWISHDB%|%READINGLINKS%|"
                                               "%READINGLINKS%|%INDEX% %INDEXAUTHORS% %INDEXWISH%");
        QVERIFY(site.generate());
        // The template separates its tokens with bars, which occur in no value of the sample, so a
        // part's position tells which token it came from.
        const QStringList parts = site.page("index.html").split(u'|');
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts[1], "%LINKS%"); // first only
        QCOMPARE(parts[2], "3 3 3");
        QCOMPARE(parts[3], "<A HREF=\"reading.html\" class=\"bookLink\">Charles Dickens: Bleak House</A><BR>\r\n\r\n");
        QCOMPARE(parts[4], "%READINGLINKS%");
        QCOMPARE(parts[5], "index.html index-authors.html wishlist.html\r\n");
    }

    void imageReadingLinksFollowTheLocation()
    {
        Site site;
        site.options.linkStyle = WebLinkStyle::Image;
        // The option holds the name of a location as the books show it, not its key, which is 7 in
        // the sample. In image style this location picks the books, while in text style
        // readingBook does.
        site.options.readingLocation = "Reading";
        site.setTemplate(WebModule::BookIndex, "%READINGLINKS%");
        QVERIFY(site.generate());
        const QString page = site.page("index.html");
        QCOMPARE(page.count("HREF=\"reading.html\""), 2); // Emma and Bleak House lie at "Reading"
        QVERIFY(page.contains("images/102-small.jpg"));
        QVERIFY(!page.contains("images/101-small.jpg"));
    }

    void readingPage()
    {
        Site site;
        site.setTemplate(WebModule::Reading, "%TITLE%");
        site.options.readingBook = "101";
        QVERIFY(site.generate());
        QCOMPARE(site.page("reading.html"), "Persuasion\r\n");

        // Asking for the reading page with no book chosen is not an error: the run succeeds and
        // the page is simply not made.
        Site none;
        none.setTemplate(WebModule::Reading, "%TITLE%");
        QVERIFY(none.generate());
        QVERIFY(!QFileInfo::exists(none.out() + "reading.html"));
    }

    void bookOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("titles");
        QTest::newRow("creation date") << int(WebSortOrder::CreationDate) << "Emma,Zeta,Bleak House,Alpha,Zeta";
        // Authors are compared by the full name as written, so Charles Dickens comes before Jane
        // Austen although D follows A. Within Austen the titles then run Alpha, Emma, Zeta, Zeta.
        QTest::newRow("author, title") << int(WebSortOrder::AuthorTitle) << "Bleak House,Alpha,Emma,Zeta,Zeta";
        // A book without a series sorts as if its series were empty, before any named one. So
        // Alpha and both Zetas come ahead of Emma, the one book in the series "Sea".
        QTest::newRow("author, series, title")
            << int(WebSortOrder::AuthorSeriesTitle) << "Bleak House,Alpha,Zeta,Zeta,Emma";
    }
    void bookOrder()
    {
        QFETCH(int, order);
        Site site;
        // Two books have the same author, the same title and no series, so nothing but their place
        // in the table tells 2 from 5. Their keys are compared at the end to see that sorting
        // leaves such pairs as they were.
        site.catalogue = CatalogueBuilder()
                             .author("1", "Jane Austen")
                             .author("2", "Charles Dickens")
                             .series("5", "Sea")
                             .book("1", {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}, {BookCol::Series, "5"}})
                             .book("2", {{BookCol::Title, "Zeta"}, {BookCol::Author, "1"}})
                             .book("3", {{BookCol::Title, "Bleak House"}, {BookCol::Author, "2"}})
                             .book("4", {{BookCol::Title, "Alpha"}, {BookCol::Author, "1"}})
                             .book("5", {{BookCol::Title, "Zeta"}, {BookCol::Author, "1"}})
                             .build();
        site.options.sortOrder = WebSortOrder(order);
        // The pattern below looks for the lower-case href of the XHTML form and would find no link
        // in the other style.
        site.options.xhtml = true;
        site.setTemplate(WebModule::BookIndex, "%LINKS%");
        QVERIFY(site.generate());
        QStringList titles;
        QStringList keys;
        // The first group is the book's key from the link target, the second its title. The part
        // between skips the author up to the colon, so no author name used here may contain one.
        static const QRegularExpression link("href=\"(\\d+).html\" class=\"bookLink\">[^:]*: ([^<]*)<");
        for (auto it = link.globalMatch(site.page("index.html")); it.hasNext();) {
            const auto m = it.next();
            keys.append(m.captured(1));
            titles.append(m.captured(2));
        }
        QTEST(titles.join(u','), "titles");
        // Equal author and title keep their table order.
        QVERIFY(keys.indexOf("2") < keys.indexOf("5"));
    }

    void authorTokens()
    {
        Site site;
        site.options.dashes = true;
        // On an author page %WISHLIST% is the author's own wish list status, "1" for Jane Austen,
        // and not the list that the wish list page puts in for the same token. %NUMBOOKDB% counts
        // the whole catalogue, while %NUMBOOKS% and %NUMWISHLIST% count this author's: 2 books and
        // 1 wish.
        site.setTemplate(WebModule::AuthorPages, "%NUMBOOKDB%|%AUTHOR%|%WEBSITE%|%WISHLIST%|%COUNTRY%|%AUTHORIMAGE%|"
                                                 "%NUMBOOKS%|%NUMWISHLIST%|%INDEX%|%INDEXAUTHORS%|%INDEXWISH%");
        QVERIFY(site.generate());
        QCOMPARE(site.page("a1.html"), "3|Jane Austen|http://austen.example/?a=1&amp;b=2|1|UK|images-author/1.jpg|2|1|"
                                       "index.html|index-authors.html|wishlist.html\r\n");
        // An author with no books: 0 and dashes for what is empty.
        QCOMPARE(site.page("a3.html"),
                 "3|Anne Brontë|-|-|-|images-author/3.jpg|0|0|index.html|index-authors.html|wishlist.html\r\n");
    }

    void authorLinks_data()
    {
        QTest::addColumn<bool>("books");
        QTest::addColumn<bool>("authors");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        // Targets are relative to the author page. From authors/ the link first goes up one folder
        // and then down into books/, if books have a folder. When authors lie at the top no step
        // up is needed.
        QTest::newRow("both in sub-folders") << true << true << "authors/a2.html"
                                             << "../books/102.html";
        QTest::newRow("books only") << true << false << "a2.html"
                                    << "books/102.html";
        QTest::newRow("authors only") << false << true << "authors/a2.html"
                                      << "../102.html";
        QTest::newRow("neither") << false << false << "a2.html"
                                 << "102.html";
    }
    void authorLinks()
    {
        QFETCH(bool, books);
        QFETCH(bool, authors);
        QFETCH(QString, target);
        Site site;
        site.options.booksInSubFolder = books;
        site.options.authorsInSubFolder = authors;
        site.options.modules[size_t(WebModule::BookPages)] = true;
        site.setTemplate(WebModule::BookPages, "x");
        // Author 2 has one book, so each list is a single link and the expected page can be put
        // together from it. The doubled token shows a difference from the two index pages, where
        // only the first %LINKS% is filled in.
        site.setTemplate(WebModule::AuthorPages, "[%LINKS%][%LINKS%]");
        QVERIFY(site.generate());
        QFETCH(QString, page);
        const QString link =
            "<A HREF=\"" + target + "\" class=\"bookLink\">Charles Dickens: Bleak House</A><BR>\r\n\r\n";
        // Every %LINKS% of an author page is replaced.
        QCOMPARE(site.page(page), "[" + link + "][" + link + "]\r\n");
    }

    void authorIndex()
    {
        Site site;
        site.options.xhtml = true;
        site.options.authorsInSubFolder = true;
        // The second %LINKS% stays as text, as on the book index. Anne Brontë is listed although
        // she has no books, so the index covers the author table and not just authors in use.
        site.setTemplate(WebModule::AuthorIndex, "%LINKS%|%LINKS%|%NUMWISHDB%");
        QVERIFY(site.generate());
        // Authors in name order, links to the author pages in authors/.
        QCOMPARE(site.page("index-authors.html"),
                 "<a href=\"authors/a3.html\" class=\"bookLink\">Anne Brontë</a><br />\r\n\r\n"
                 "<a href=\"authors/a2.html\" class=\"bookLink\">Charles Dickens</a><br />\r\n\r\n"
                 "<a href=\"authors/a1.html\" class=\"bookLink\">Jane Austen</a><br />\r\n\r\n"
                 "|%LINKS%|3\r\n");
    }

    void namesSortAsPeopleReadThem()
    {
        Site site;
        // Sorting by character code would give the exact reverse: "Z" is 0x5A, "b" is 0x62 and "Á"
        // is 0xC1. The order must ignore case and place the accented letter with its base letter.
        site.catalogue =
            CatalogueBuilder().author("1", "Zoe Ray").author("2", "Ángel Ruiz").author("3", "bob Lee").build();
        site.setTemplate(WebModule::AuthorIndex, "%LINKS%");
        QVERIFY(site.generate());
        const QString page = site.page("index-authors.html");
        QVERIFY(page.indexOf("Ángel Ruiz") < page.indexOf("bob Lee"));
        QVERIFY(page.indexOf("bob Lee") < page.indexOf("Zoe Ray"));
    }

    void wishList()
    {
        Site site;
        // Wishes are gathered under their author, and the authors follow name order although the
        // first wish and the last belong to different people. The status codes 3, 2 and 1 show as
        // Ordered, Available and Not Available. A number follows the series in square brackets,
        // and without a series the span stays but is empty.
        site.setTemplate(WebModule::WishList, "%WISHLIST%|%INDEXWISH%|%NUMWISHDB%");
        QVERIFY(site.generate());
        QCOMPARE(site.page("wishlist.html"),
                 "<div class=\"author\">Charles Dickens</div> <div class=\"books\">"
                 "<p>Hard Times <span class=\"series\"></span> <span class=\"status\">Ordered</span></p>"
                 "<p>Little Dorrit <span class=\"series\">Serial [4]</span> <span class=\"status\">Available</span></p>"
                 "</div>"
                 "<div class=\"author\">Jane Austen</div> <div class=\"books\">"
                 "<p>Sanditon &amp; Co <span class=\"series\"></span> <span class=\"status\">Not Available</span></p>"
                 "</div>|wishlist.html|3\r\n");
    }

    // A wish whose author key names no author is listed under an empty name, which gets a
    // dash like any other empty value when dashes are on.
    void wishListAuthorThatNamesNoAuthor_data()
    {
        QTest::addColumn<bool>("dashes");
        QTest::addColumn<QString>("heading");
        QTest::newRow("dashes") << true << "<div class=\"author\">-</div>";
        QTest::newRow("no dashes") << false << "<div class=\"author\"></div>";
    }

    void wishListAuthorThatNamesNoAuthor()
    {
        QFETCH(bool, dashes);
        QFETCH(QString, heading);
        Site site;
        site.catalogue = CatalogueBuilder()
                             .author("1", "Jane Austen")
                             .wish("201", {{WishCol::Author, "99"}, {WishCol::Title, "Lost"}})
                             .build();
        site.options.dashes = dashes;
        site.setTemplate(WebModule::WishList, "%WISHLIST%");
        QVERIFY(site.generate());
        QVERIFY2(site.page("wishlist.html").startsWith(heading + " <div class=\"books\"><p>Lost"),
                 qPrintable(site.page("wishlist.html")));
    }

    void skipExistingBookPages()
    {
        Site site;
        site.options.skipExistingBooks = true;
        site.setTemplate(WebModule::BookPages, "%TITLE%");
        // This stands for a page from an earlier run. It has no line end, so its unchanged text
        // shows that the file was neither written anew nor adjusted, while the missing page of
        // book 101 is still made.
        site.write(site.out() + "100.html", "kept");
        QVERIFY(site.generate());
        QCOMPARE(site.page("100.html"), "kept");
        QCOMPARE(site.page("101.html"), "Persuasion\r\n");
    }

    void copiesPictures()
    {
        TestDataDir data;
        // Pictures are stored under the key of their record. Covers keep their path below the
        // output folder, and author pictures move from authors/ to images-author/, the path that
        // %AUTHORIMAGE% gives.
        data.write("images/100-large.jpg", "L");
        data.write("images/100-small.jpg", "S");
        data.write("authors/2.jpg", "A");
        Site site;
        site.options.copyLargeCovers = site.options.copySmallCovers = site.options.copyAuthorPictures = true;
        // An older picture is put in place first, since copying over an existing file is a case of
        // its own: QFile::copy() refuses when the target exists. A book without a picture, such as
        // 101, is passed over and does not make the run fail.
        site.write(site.out() + "images/100-large.jpg", "old");
        QVERIFY(site.generate(data.dataDirectory()));
        QCOMPARE(site.page("images/100-large.jpg"), "L"); // replaced
        QCOMPARE(site.page("images/100-small.jpg"), "S");
        QCOMPARE(site.page("images-author/2.jpg"), "A");
        QVERIFY(!QFileInfo::exists(site.out() + "images/101-small.jpg"));
    }

    void pathsThatLeaveTheOutputFolder_data()
    {
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QString>("bookKey");
        QTest::newRow("index name with ..") << "../index.html"
                                            << "100";
        QTest::newRow("absolute index name") << "/tmp/index.html"
                                             << "100";
        // Outside Windows a backslash is an ordinary character in a file name, yet this name is
        // refused there too. A site therefore gets the same answer on every platform.
        QTest::newRow("backslash ..") << "..\\index.html"
                                      << "100";
        QTest::newRow("book key with ..") << "index.html"
                                          << "../../escaped";
        // Starting in a folder below does not help: x/.. is the output folder again, and the next
        // step up leaves it. The whole path has to be resolved before it is judged, and not just
        // its first part.
        QTest::newRow("book key with a folder") << "index.html"
                                                << "x/../../escaped";
    }
    void pathsThatLeaveTheOutputFolder()
    {
        QFETCH(QString, indexName);
        QFETCH(QString, bookKey);
        Site site;
        // Column 0 is the key, and the key becomes the file name of the book's page. Data from the
        // catalogue therefore has to pass the same check as a name from the options.
        site.catalogue.Database_Books.SetCell(0, 1, bookKey);
        site.options.indexName = indexName;
        site.setTemplate(WebModule::BookPages, "x");
        site.setTemplate(WebModule::BookIndex, "x");
        const QString parent = QFileInfo(site.out() + "..").canonicalFilePath();
        // The listing covers the folder that holds out/ and tpl/, where a page one level too high
        // would appear. It is taken before the run and has to be the same after it.
        const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const Result r = site.generate();
        QVERIFY(!r);
        QVERIFY2(r.error.contains("outside the output folder"), qPrintable(r.error));
        QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // An author's web address goes into a page as text wherever the template puts it; where
    // it lands inside a tag or a script, only an address that cannot run anything is kept.
    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("link");
        QTest::newRow("javascript") << "javascript:alert(document.domain)" << false;
        QTest::newRow("mixed case") << "JavaScript:alert(1)" << false;
        // Browsers drop spaces and control characters at the start of an address, and tabs
        // anywhere in it. Such forms therefore count as the scheme they end up as, and this row
        // and the next two cover them.
        QTest::newRow("leading space") << " javascript:alert(1)" << false;
        QTest::newRow("tab inside") << "java\tscript:alert(1)" << false;
        // The hexadecimal escape ends before the "j", which is not a hexadecimal digit, so the
        // text is one control character followed by the word.
        QTest::newRow("control character first") << "\x01javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
        QTest::newRow("vbscript") << "vbscript:msgbox(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("http") << "http://austen.example/?a=1&b=2" << true;
        QTest::newRow("https upper case") << "HTTPS://austen.example/" << true;
        QTest::newRow("mailto") << "mailto:jane@austen.example" << true;
        QTest::newRow("www") << "www.austen.example" << true;
        QTest::newRow("no scheme, colon later") << "austen.example/a:b" << true;
    }
    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, link);
        QCOMPARE(IsWebLinkAddress(address), link);

        // A template that puts the address in text, in attributes and in a script.
        Site site;
        site.catalogue.Database_Authors.SetCell(AuthorCol::Url, 1, address);
        // The ">" inside the quoted title does not end the tag, so the generator has to follow
        // quotes to know that the first %WEBSITE% is in text. Attributes in both kinds of quotes,
        // a comment and a script come next, with text after each to show that the state returns to
        // normal.
        site.setTemplate(WebModule::AuthorPages, "<p title='a > b'>%WEBSITE%</p><a href=\"%WEBSITE%\">x</a>"
                                                 "<a href='%WEBSITE%'>y</a><!-- %WEBSITE% --><b>%WEBSITE%</b>"
                                                 "<script>var w = \"%WEBSITE%\";</script><i>%WEBSITE%</i>");
        QVERIFY(site.generate());
        const QString text = EscapeWebValue(address, false);
        // In markup an accepted address is still escaped, and a refused one leaves nothing, so the
        // attribute stays in place with an empty value. In text the address is shown either way.
        const QString inMarkup = link ? text : QString();
        QCOMPARE(site.page("a1.html"), "<p title='a > b'>" + text + "</p><a href=\"" + inMarkup + "\">x</a><a href='" +
                                           inMarkup + "'>y</a><!-- " + inMarkup + " --><b>" + text +
                                           "</b><script>var w = \"" + inMarkup + "\";</script><i>" + text + "</i>\r\n");

        // The shipped author page shows the address as text; its script makes the link.
        Site shipped;
        shipped.catalogue.Database_Authors.SetCell(AuthorCol::Url, 1, address);
        // Applying a set also sets the output folder and the launch flag among the options. Both
        // are therefore given after this call, or the site could be written elsewhere or opened
        // when done.
        QVERIFY(ApplyWebTemplateSet(shippedTemplateSet(), shipped.options));
        shipped.options.templateSet = shippedTemplateSet();
        shipped.options.outputFolder = shipped.out();
        shipped.options.launch = false;
        QVERIFY(shipped.generate());
        const QString page = shipped.page("authors/a1.html");
        QVERIFY2(page.contains("<dd class=\"web-address\">" + text + "</dd>"), qPrintable(page));
        static const QRegularExpression scriptLink(QStringLiteral("(href|src)\\s*=\\s*[\"']?\\s*(java|vb)script:"),
                                                   QRegularExpression::CaseInsensitiveOption);
        QVERIFY(!scriptLink.match(page).hasMatch());
    }

    // A link in the output folder, to a folder elsewhere, is never written or made through:
    // a page or resource whose path leads through one is refused before anything is written.
    void linksInTheOutputFolder_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QString>("resource");
        QTest::newRow("page in a linked folder") << "sub"
                                                 << "sub/index.html" << QString();
        QTest::newRow("page in a deeper linked folder") << "a/b"
                                                        << "a/b/index.html" << QString();
        QTest::newRow("resource below a linked folder") << "sub"
                                                        << "index.html"
                                                        << "sub/deep/site.js";
        QTest::newRow("resource below a deeper linked folder") << "a/b"
                                                               << "index.html"
                                                               << "a/b/c/site.js";
    }
    void linksInTheOutputFolder()
    {
        QFETCH(QString, link);
        QFETCH(QString, indexName);
        QFETCH(QString, resource);
        Site site;
        QVERIFY(QDir().mkpath(site.elsewhere()));
        // The link is made before the first listing, so it is itself part of what must remain
        // unchanged. It is a working link to a real, empty folder, so writing through it would
        // succeed if it were tried.
        makeLink(site.elsewhere(), site.out() + link);
        QString set = "[files]\nbook=book.html\ntoc=index.html\n[options]\nname_toc=" + indexName + "\n";
        if (!resource.isEmpty()) {
            set += "[resources]\njs=" + resource + "\n";
            // The resource really exists in the set's folder. The refusal can then come from the
            // path it would be copied to, and not from a source that is missing.
            site.write(site.tpl() + resource, "js");
        }
        site.write(site.tpl() + "set.ini", set.toUtf8());
        site.write(site.tpl() + "book.html", "%TITLE%");
        site.write(site.tpl() + "index.html", "%LINKS%");
        QVERIFY(ApplyWebTemplateSet(site.tpl() + "set.ini", site.options));
        site.options.templateSet = site.tpl() + "set.ini";
        // Just the two modules for which the set has templates are switched on. The book pages
        // have ordinary paths and could be written, which is what makes the last comparison
        // meaningful.
        site.options.modules = {true, true, false, false, false, false};
        site.options.outputFolder = site.out();
        site.options.launch = false;
        const QStringList before = entriesBelow(site.out());

        const Result r = site.generate();
        QVERIFY(!r);
        QVERIFY2(r.error.contains("outside the output folder"), qPrintable(r.error));
        QCOMPARE(entriesBelow(site.elsewhere()), QStringList());
        // Not even the pages with good paths may be there. This requires that the paths of pages
        // and resources are checked before the first one is written.
        QCOMPARE(entriesBelow(site.out()), before);
    }

    // The templates and resources of a set may be links to other files of the set, never to
    // files elsewhere.
    void linksInATemplateSet_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("link");   // a link made in the set's folder ...
        QTest::addColumn<QString>("target"); // ... to this, relative to the temporary folder
        QTest::addColumn<bool>("accepted");
        QTest::newRow("template linked to a file elsewhere") << "[files]\nbook=linkbook.html\n"
                                                             << "linkbook.html"
                                                             << "elsewhere/secret.txt" << false;
        QTest::newRow("template in a linked folder") << "[files]\nbook=sub/book.html\n"
                                                     << "sub"
                                                     << "elsewhere" << false;
        QTest::newRow("resource linked to a file elsewhere") << "[files]\nbook=book.html\n[resources]\ncss=style.css\n"
                                                             << "style.css"
                                                             << "elsewhere/secret.txt" << false;
        QTest::newRow("template linked to another file of the set") << "[files]\nbook=linkbook.html\n"
                                                                    << "linkbook.html"
                                                                    << "tpl/book.html" << true;
        QTest::newRow("resource linked to another file of the set")
            << "[files]\nbook=book.html\n[resources]\ncss=style.css\n"
            << "style.css"
            << "tpl/real.css" << true;
    }
    void linksInATemplateSet()
    {
        QFETCH(QString, set);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        Site site;
        site.write(site.elsewhere() + "secret.txt", "secret");
        // This file lets the row with a linked folder lead to something that exists. Otherwise the
        // set might be refused because book.html cannot be found.
        site.write(site.elsewhere() + "book.html", "secret");
        site.write(site.tpl() + "book.html", "%TITLE%");
        site.write(site.tpl() + "real.css", "body{}");
        site.write(site.tpl() + "set.ini", set.toUtf8());
        // The link is made from an absolute target, as a relative one would be looked up from the
        // folder of the template set. out() followed by ".." leads to the temporary folder, from
        // which the table's targets are counted.
        makeLink(QFileInfo(site.out() + "../" + target).absoluteFilePath(), site.tpl() + link);
        WebSiteOptions options = site.options;
        const Result r = ApplyWebTemplateSet(site.tpl() + "set.ini", options);
        QCOMPARE(bool(r), accepted);
        if (!accepted) {
            QVERIFY2(r.error.contains("outside its folder"), qPrintable(r.error));
            // A refused set leaves the caller's template paths as they were, so the paths are
            // checked before they are taken over. The options are a copy so that there is
            // something to compare with.
            QCOMPARE(options.templates, site.options.templates);
            return;
        }
        options.templateSet = site.tpl() + "set.ini";
        options.modules = {true, false, false, false, false, false};
        site.options = options;
        QVERIFY(site.generate());
        QCOMPARE(site.page("100.html"), "Emma\r\n");
        // The resource arrives under the name in the set, style.css, with the content of real.css
        // to which the link points.
        if (set.contains("css"))
            QCOMPARE(site.page("style.css"), "body{}");
    }

    void missingTemplateNamesTheFile()
    {
        Site site;
        site.options.modules[size_t(WebModule::WishList)] = true;
        // The module is switched on by hand, because setTemplate() would also write the file. The
        // error must name the file, since a set has several templates and the user has to know
        // which one is gone.
        site.options.templates[size_t(WebModule::WishList)] = site.tpl() + "gone.html";
        const Result r = site.generate();
        QVERIFY(!r);
        QVERIFY(r.error.contains("gone.html"));
    }

    void templateSetResourcesGetNewNames()
    {
        Site site;
        // A resource may be a single file or a whole folder. The set is written with CR LF line
        // ends here and with LF in other tests, and both are read.
        site.write(site.tpl() + "set.ini", "[files]\r\nbook=book.html\r\n[resources]\r\ncss=style.css\r\n"
                                           "pictures=img\r\n");
        site.write(site.tpl() + "book.html", "%TITLE%");
        site.write(site.tpl() + "style.css", "body{}");
        site.write(site.tpl() + "img/logo.png", "png");
        QVERIFY(ApplyWebTemplateSet(site.tpl() + "set.ini", site.options));
        site.options.templateSet = site.tpl() + "set.ini";
        site.options.modules = {true, false, false, false, false, false};
        site.options.outputFolder = site.out();
        // A set that says nothing about picture copies turns them on, so they are switched off
        // again after it has been applied.
        site.options.copySmallCovers = site.options.copyLargeCovers = site.options.copyAuthorPictures = false;
        QVERIFY(site.generate());
        QCOMPARE(site.page("style.css"), "body{}");
        QCOMPARE(site.page("img/logo.png"), "png");
        // Resources are not overwritten, in contrast to pictures. The second run finds style.css
        // and img taken and writes "style - Copy.css" and "img - Copy"; the third finds those
        // taken too and adds "(2)". The suffix goes before the extension, and a folder is renamed
        // as a whole.
        QVERIFY(site.generate());
        QCOMPARE(site.page("style - Copy.css"), "body{}");
        QCOMPARE(site.page("img - Copy/logo.png"), "png");
        QVERIFY(site.generate());
        QCOMPARE(site.page("style - Copy (2).css"), "body{}");
    }

    void templateSetPathsStayInItsFolder_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("file with ..") << "[files]\nbook=../outside.html\n";
        QTest::newRow("absolute file") << "[files]\ntoc=/etc/hostname\n";
        QTest::newRow("resource with ..") << "[resources]\na=../../x\n";
        QTest::newRow("resource with backslashes") << "[resources]\na=..\\x\n";
    }
    void templateSetPathsStayInItsFolder()
    {
        QFETCH(QString, set);
        Site site;
        // The set lies one folder deeper than usual, so that "../outside.html" names a file that
        // really exists. The refusal then rests on where the file is and not on whether it is
        // there.
        site.write(site.tpl() + "set/set.ini", set.toUtf8());
        site.write(site.tpl() + "outside.html", "x");
        WebSiteOptions options = site.options;
        const Result r = ApplyWebTemplateSet(site.tpl() + "set/set.ini", options);
        QVERIFY(!r);
        QVERIFY2(r.error.contains("outside its folder"), qPrintable(r.error));
        QCOMPARE(options.templates, site.options.templates);
    }

    void templateSetReadDefaults()
    {
        Site site;
        site.write(site.tpl() + "set.ini", "[template]\nname=Plain\n[modules]\nindexbooks=0\n");
        WebSiteOptions options;
        // The options start out opposite to what a sparse set should give. If applying the set
        // left a value alone where the file has no entry, the old value would remain and be
        // noticed.
        options.xhtml = options.dashes = options.launch = false;
        options.sortOrder = WebSortOrder::CreationDate;
        options.indexName = "other.html";
        QVERIFY(ApplyWebTemplateSet(site.tpl() + "set.ini", options));
        QCOMPARE(options.sortOrder, WebSortOrder::AuthorTitle);
        QVERIFY(options.xhtml && options.dashes && options.launch);
        QVERIFY(options.copySmallCovers && options.copyLargeCovers && options.copyAuthorPictures);
        QCOMPARE(options.indexName, "index.html");
        // The module named in the file with 0 is off, and one that the file does not mention is
        // on. A set has to switch off the pages it does not want.
        QVERIFY(!options.module(WebModule::BookIndex));
        QVERIFY(options.module(WebModule::WishList));
        const WebTemplateSetInfo info = ReadWebTemplateSetInfo(site.tpl() + "set.ini");
        QCOMPARE(info.name, "Plain");
        // Missing details of a set read as a dash, and so do those of an empty path, which means
        // that a list of sets can be shown without testing for gaps first.
        QCOMPARE(info.author, "-");
        QCOMPARE(ReadWebTemplateSetInfo(QString()).name, "-");
    }

    void templateSetSavedAndRestored()
    {
        Site site;
        for (int m = 0; m < kWebModuleCount; ++m)
            site.setTemplate(WebModule(m), "x");
        // The file already exists with sections of its own. Saving must update its entries in
        // place and keep the rest, which the resource list and "kept=yes" show afterwards. The
        // style sheet named here is never made, so applying a set does not require its resources
        // to exist.
        site.write(site.tpl() + "saved.ini", "[resources]\ncss=style.css\n[other]\nkept=yes\n");
        WebSiteOptions options = site.options;
        // These values differ from what a set gives when an entry is missing, such as dashes and
        // launch being on. Finding them again proves that they were written and read, and not
        // filled in.
        options.modules[size_t(WebModule::Reading)] = false;
        options.sortOrder = WebSortOrder::AuthorSeriesTitle;
        options.linkStyle = WebLinkStyle::Image;
        options.booksInSubFolder = options.skipExistingAuthors = options.xhtml = true;
        options.dashes = options.launch = false;
        options.wishListName = "wants.html";
        QVERIFY(SaveWebTemplateSet(site.tpl() + "saved.ini", options));

        // A fresh object takes the values, so nothing can carry over from the options that were
        // saved.
        WebSiteOptions restored;
        QVERIFY(ApplyWebTemplateSet(site.tpl() + "saved.ini", restored));
        QCOMPARE(restored.templates, options.templates);
        QCOMPARE(restored.modules, options.modules);
        QCOMPARE(restored.sortOrder, options.sortOrder);
        QCOMPARE(restored.linkStyle, options.linkStyle);
        QCOMPARE(restored.booksInSubFolder, true);
        QCOMPARE(restored.skipExistingAuthors, true);
        QCOMPARE(restored.dashes, false);
        QCOMPARE(restored.launch, false);
        QCOMPARE(restored.wishListName, "wants.html");
        QCOMPARE(restored.outputFolder, options.outputFolder);
        const WebTemplateSetInfo info = ReadWebTemplateSetInfo(site.tpl() + "saved.ini");
        // The file had no details of a set, and saving filled in these standard ones.
        QCOMPARE(info.name, "Saved Template");
        QCOMPARE(info.author, "Shelvana User");
        QCOMPARE(info.version, "1.0");
        QStringList resources;
        QVERIFY(ReadWebTemplateSetResources(site.tpl() + "saved.ini", resources));
        QCOMPARE(resources, QStringList{"style.css"});
        QVERIFY(site.page("../tpl/saved.ini").contains("kept=yes"));
        // A template in the folder of the set is stored by its bare name, and applying the set
        // turns it back into the full path compared above. The set's folder can therefore be moved
        // as a whole.
        QVERIFY(site.page("../tpl/saved.ini").contains("book=0.html"));
    }

    // The shipped templates make no empty link or picture address: an author without a web
    // address shows none, with dashes off and on.
    void shippedSiteHasNoEmptyAddresses_data()
    {
        QTest::addColumn<bool>("dashes");
        QTest::newRow("no dashes") << false;
        QTest::newRow("dashes") << true;
    }

    void shippedSiteHasNoEmptyAddresses()
    {
        QFETCH(bool, dashes);
        Site site;
        QVERIFY(ApplyWebTemplateSet(shippedTemplateSet(), site.options));
        site.options.templateSet = shippedTemplateSet();
        site.options.outputFolder = site.out();
        site.options.launch = false;
        // This comes after the set has been applied, which would otherwise replace the value from
        // the table with its own.
        site.options.dashes = dashes;
        QVERIFY(site.generate());
        const QMap<QString, QString> pages = sitePages(site.out());
        QVERIFY(pages.contains("authors/a2.html")); // Dickens, who has no web address
        // With dashes on, an empty value becomes "-", which would make a link to a page of that
        // name. The pattern therefore treats a lone dash in quotes like an empty address.
        static const QRegularExpression empty(QStringLiteral("(href|src|srcset)\\s*=\\s*\"-?\""),
                                              QRegularExpression::CaseInsensitiveOption);
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            QVERIFY2(!empty.match(it.value()).hasMatch(), qPrintable(it.key()));
        // The address that is there still reaches the page.
        QVERIFY(pages.value("authors/a1.html").contains("http://austen.example/?a=1&amp;b=2"));
    }

    // With no book being read, the index's "Currently reading" section holds nothing at all,
    // not even spaces, so that the style sheet's rule for an empty list leaves it out.
    void shippedIndexLeavesOutAnEmptyReadingSection_data()
    {
        QTest::addColumn<QString>("readingBook");
        QTest::addColumn<bool>("links");
        QTest::newRow("nothing read") << QString() << false;
        QTest::newRow("a book read") << "100" << true;
    }

    void shippedIndexLeavesOutAnEmptyReadingSection()
    {
        QFETCH(QString, readingBook);
        QFETCH(bool, links);
        Site site;
        QVERIFY(ApplyWebTemplateSet(shippedTemplateSet(), site.options));
        site.options.templateSet = shippedTemplateSet();
        site.options.outputFolder = site.out();
        site.options.launch = false;
        site.options.readingBook = readingBook;
        QVERIFY(site.generate());
        // The shortest match ends at the first closing tag, so the group holds just what is inside
        // this list, including any spaces or line breaks. The list must not contain a div of its
        // own.
        static const QRegularExpression list(QStringLiteral("<div class=\"links reading-links\">(.*?)</div>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        const auto match = list.match(site.page("index.html"));
        QVERIFY(match.hasMatch());
        QCOMPARE(match.captured(1).contains(QStringLiteral("<a ")), links);
        if (!links)
            QCOMPARE(match.captured(1), QString());

        QFile css(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/style.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        bool hidden = false;
        // The second half checks the style sheet, since an empty list is hidden only if a rule
        // says so. The selector may share its rule with others, hence the split, and one matching
        // rule that hides the section is enough.
        for (const auto &[selector, declarations] : cssRules(QString::fromUtf8(css.readAll()))) {
            if (selector.split(QStringLiteral(", ")).contains(QStringLiteral(".reading-now:has(.reading-links:empty)")))
                hidden = hidden || declarations.value("display") == "none";
        }
        QVERIFY(hidden);
    }

    // The footer's small "Made with" line keeps a contrast of at least 4.5:1 against the page,
    // in the light and the dark scheme: its colour, faded by any opacity, over the background.
    void shippedFooterContrast_data()
    {
        QTest::addColumn<int>("scheme"); // which :root block sets the colours: 0 light, 1 dark
        QTest::newRow("light") << 0;
        QTest::newRow("dark") << 1;
    }

    void shippedFooterContrast()
    {
        QFETCH(int, scheme);
        QFile css(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/style.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        QMap<QString, QString> variables;
        int roots = 0;
        QString color, background;
        double opacity = 1;
        for (const auto &[selector, declarations] : cssRules(QString::fromUtf8(css.readAll()))) {
            const QStringList selectors = selector.split(QStringLiteral(", "));
            // The dark scheme builds on the light one, so its run takes both blocks and the second
            // overwrites variables of the same name. For light, 0 <= 0 takes the first block and 1
            // <= 0 leaves the second. For dark, 0 <= 1 and 1 <= 1 take both. The counter goes up
            // for blocks that are not taken too.
            if (selector == ":root" && roots++ <= scheme)
                variables.insert(declarations);
            if (selector == "body" && declarations.contains("background"))
                background = declarations.value("background");
            // The footer's colour first, then the line's own, which wins.
            for (const QString name : {".site-footer", ".made-with"}) {
                if (!selectors.contains(name))
                    continue;
                if (declarations.contains("color"))
                    color = declarations.value("color");
                // Opacity multiplies down the page: a line at 0.8 within a footer at 0.9 is shown
                // at 0.72. Colour is different, as the inner value simply replaces the outer one.
                if (declarations.contains("opacity"))
                    opacity *= declarations.value("opacity").toDouble();
            }
        }
        // The scheme numbers stand for the order of the blocks in the file. With one block missing
        // or a third one added, the choice above would no longer mean light and dark.
        QCOMPARE(roots, 2);
        // Accepts a plain colour or a single var(--name). The lookup goes one step, so the
        // variable has to hold a colour and not refer to another variable.
        const auto resolve = [&variables](QString value) {
            static const QRegularExpression var(QStringLiteral("^var\\((--[\\w-]+)\\)$"));
            if (const auto m = var.match(value); m.hasMatch())
                value = variables.value(m.captured(1));
            const QColor c = QColor::fromString(value);
            return Rgb{c.redF(), c.greenF(), c.blueF()};
        };
        const Rgb page = resolve(background);
        const Rgb text = resolve(color);
        // Mixes text and page as a browser does for a faded element. Black text at opacity 0.8 on
        // white gives 0.2 in each channel, and it is this grey that the reader sees and that has
        // to be measured.
        const Rgb shown{opacity * text.r + (1 - opacity) * page.r, opacity * text.g + (1 - opacity) * page.g,
                        opacity * text.b + (1 - opacity) * page.b};
        const double ratio = contrast(shown, page);
        // On failure the message gives the two colours as written in the sheet, the combined
        // opacity and the ratio reached, which is enough to see which of them to change.
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2 at opacity %3: %4:1")
                                              .arg(color, background)
                                              .arg(opacity)
                                              .arg(ratio, 0, 'f', 2)));
    }

    void startPage()
    {
        WebSiteOptions options;
        // The folder has no slash at its end, and the result still has one between folder and
        // page. Nothing is generated, so the folder does not need to exist.
        options.outputFolder = "/site";
        QCOMPARE(WebSiteStartPage(options), "/site/index.html");
        // The start page is the book index, then the author index if that is the one made. With
        // both off the result is empty, and a caller must be ready for a site without a page to
        // open.
        options.modules[size_t(WebModule::BookIndex)] = false;
        QCOMPARE(WebSiteStartPage(options), "/site/index-authors.html");
        options.modules[size_t(WebModule::AuthorIndex)] = false;
        QCOMPARE(WebSiteStartPage(options), QString());
    }
};

// Runs the tests with a core application and no window system, so they also work on a machine
// without a display. QColor is a plain value type and needs no more than that. The class is
// declared in this source file, which is why its meta-object code is included below.
QTEST_GUILESS_MAIN(TestWebSite)
#include "test_web_site.moc"
