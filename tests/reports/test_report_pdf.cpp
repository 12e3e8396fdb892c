// shelvana-cli report: each report written as a PDF file, read back with pdftotext and
// pdfinfo: its pages, texts and document properties.
#include "core/RegionalFormats.h"
#include "reports/ReportData.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Added to the report commands whose header text is checked, so that it does not depend on the
// clock. It must stay the same moment that printedAt() spells out.
const QStringList kPrintedAt = {"--printed-at", "2024-01-02T15:04:05"};

// A program that cannot be started, runs longer than 60 seconds or exits with an error gives a
// null string. Callers cannot tell that from empty output, so a missing tool shows up as a failed
// text comparison.
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (from 1), laid out as printed, with runs of blanks made one.
QString pageText(const QString &pdf, int page)
{
    // The same number as first and last page limits the output to one page, and the closing "-"
    // sends it to standard output, where run() reads it.
    const QString text =
        run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    // Line breaks count as blanks here and both ends are trimmed, so the tests can use
    // startsWith() and endsWith() and match phrases across columns and lines.
    return text.simplified();
}

int pageCount(const QString &pdf)
{
    // If pdfinfo fails, its output is empty, the pattern finds nothing and the result is -1, which
    // no expected page count equals.
    const QString info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const RegionalFormats &formats()
{
    return RegionalFormats::current();
}

// Built with the current regional formats rather than written out, so the expected header follows
// the formats in use. The time and date must match kPrintedAt.
QString printedAt()
{
    const RegionalFormats &formats = RegionalFormats::current();
    return "Printed at " + formats.formatTime(QTime(15, 4, 5)) + " on " + formats.formatDate(QDate(2024, 1, 2));
}

// 30 books by one author: book 1 is in a series with a number, book 2 in one without,
// book 3 has rating 0 and a price that is no number; the others are plain.
void writeBooks(const TestDataDir &dir, const QString &description = QString())
{
    CatalogueBuilder b;
    b.author("1", "Frank Herbert").series("5", "Dune").publisher("20", "Ace");
    b.book("1", {{BookCol::Title, "Book 01"},
                 {BookCol::Author, "1"},
                 {BookCol::Series, "5"},
                 {BookCol::BookNumber, "2"},
                 {BookCol::Publisher, "20"},
                 {BookCol::Rating, "4"},
                 {BookCol::Description, description}});
    // A series without a book number: the list report then prints the series in brackets with
    // nothing after the blank, "(Dune )".
    b.book("2", {{BookCol::Title, "Book 02"}, {BookCol::Author, "1"}, {BookCol::Series, "5"}});
    b.book("3", {{BookCol::Title, "Book 03"},
                 {BookCol::Author, "1"},
                 {BookCol::Rating, "0"},
                 {BookCol::PurchasePrice, "about 5"}});
    // Numbers are padded to two digits, so sorting by title gives the numeric order: "Book 04"
    // comes before "Book 10", which plain "Book 4" would not. The page checks of the list report
    // depend on it.
    for (int i = 4; i <= 30; ++i)
        b.book(QString::number(i),
               {{BookCol::Title, QStringLiteral("Book %1").arg(i, 2, 10, QChar('0'))}, {BookCol::Author, "1"}});
    b.saveTo(dir);
}

// The whole text of page 1 in the order it is drawn, without any blank: a text set on two
// lines reads as one.
QString drawnText(const QString &pdf)
{
    // Raw mode follows the order in which the texts were drawn instead of their place on the page,
    // so a value wrapped in a narrow column is not mixed with the columns beside it.
    QString text = run("pdftotext", {"-raw", "-f", "1", "-l", "1", pdf, "-"});
    text.remove(QRegularExpression("\\s"));
    return text;
}

// The expected value has to go through the same removal as the text from drawnText(), otherwise
// any value with a blank in it would not be found.
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression("\\s"));
    return text;
}

// One book (key "1", "Tide" by Ann Lee) or one wish ("Cove" by Zed Sea) whose `field` holds
// `value`; every other value is short.
void writeOneRecord(const TestDataDir &dir, const QString &field, const QString &value)
{
    // The field name picks the place the value goes to. "Author", "Tags" and "Wish Author" are
    // handled on their own and the others through the three tables; a name found nowhere leaves
    // the record with its short values, without an error.
    CatalogueBuilder b;
    b.author("1", field == "Author" ? value : "Ann Lee");
    QList<CatalogueBuilder::Cell> book = {{BookCol::Title, "Tide"}, {BookCol::Author, "1"}};
    const QHash<QString, int> bookCells = {{"Title", BookCol::Title},
                                           {"Book Number", BookCol::BookNumber},
                                           {"Pages", BookCol::Pages},
                                           {"ISBN", BookCol::Isbn},
                                           {"Year", BookCol::Year},
                                           {"Date", BookCol::PurchaseDate},
                                           {"Purchase Price", BookCol::PurchasePrice},
                                           {"List Price", BookCol::ListPrice}};
    // These fields hold a reference: each entry names the table that gets the name and the book
    // column that gets its key.
    const QHash<QString, std::pair<TableId, int>> bookNames = {
        {"Series", {TableId::Series, BookCol::Series}},        {"Publisher", {TableId::Publishers, BookCol::Publisher}},
        {"Binding", {TableId::Bindings, BookCol::Binding}},    {"Store", {TableId::Stores, BookCol::Store}},
        {"Location", {TableId::Locations, BookCol::Location}}, {"Category", {TableId::Categories, BookCol::Category}}};
    // For "Title" this adds a second cell for a column that already holds "Tide", so the later
    // cell has to win for the value to be printed. "Wish Title" relies on the same further down.
    if (bookCells.contains(field))
        book.append({bookCells.value(field), value});
    // The value goes into the named table under key 9, and the book stores just that key, so the
    // report has to look the name up.
    if (bookNames.contains(field)) {
        b.named(bookNames.value(field).first, "9", value);
        book.append({bookNames.value(field).second, "9"});
    }
    // A book's tags are a list of keys, each followed by a comma, so a single tag is "9," and not
    // "9".
    if (field == "Tags") {
        b.tag("9", value);
        book.append({BookCol::Tags, "9,"});
    }
    b.book("1", book);

    // The wish has an author of its own, so a long "Author" value reaches the book while the wish
    // keeps "Zed Sea", and the other way round.
    b.author("7", field == "Wish Author" ? value : "Zed Sea");
    QList<CatalogueBuilder::Cell> wish = {
        {WishCol::Author, "7"}, {WishCol::Title, "Cove"}, {WishCol::EntryStatus, "3"}};
    // Unlike in a book, the series, category and store of a wish are stored here as plain text, so
    // no table entry is needed for them.
    const QHash<QString, int> wishCells = {{"Wish Title", WishCol::Title},
                                           {"Wish Series", WishCol::Series},
                                           {"Wish Number", WishCol::BookNumber},
                                           {"Release Year", WishCol::ReleaseYear},
                                           {"Ordered From", WishCol::OrderedFrom},
                                           {"Ordered Date", WishCol::OrderedDate},
                                           {"Shipped Date", WishCol::ShippedDate},
                                           {"Wish Category", WishCol::Category},
                                           {"Wish ISBN", WishCol::Isbn}};
    if (wishCells.contains(field))
        wish.append({wishCells.value(field), value});
    b.wish("101", wish);
    b.saveTo(dir);
}
} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot first and runs none of the others if it fails, so a missing tool is
    // reported once by name instead of as a row of empty texts. pdfinfo and pdffonts, used further
    // down, come with the same poppler-utils.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "pdftotext (poppler-utils) is missing");
    }

    void listReport()
    {
        TestDataDir dir;
        writeBooks(dir);
        const QString pdf = dir.filePath("list.pdf");
        const CliRun r =
            runCliOn(dir, QStringList{"report", "list", "all", "--sort", "Book Name", "--pdf", pdf} + kPrintedAt);
        // Error output is compared before the status, so a failing command shows its message in
        // the test log and not just a number.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, "3 pages written to " + pdf + "\n");
        // Ten books under the title and column captions, twelve on each further page.
        QCOMPARE(pageCount(pdf), 3);
        const QString first = pageText(pdf, 1);
        // The header comes first and the report title after it; the page total of 3 is already
        // known on page 1.
        QVERIFY2(first.startsWith("Page 1 of 3 " + printedAt() + " Shelvana Book List"), qPrintable(first));
        QVERIFY(first.contains("Publisher Binding Page ISBN Year Store Purchase"));
        QVERIFY2(first.contains("Book 01: Frank Herbert (Dune #2) Ace - - - - - -"), qPrintable(first));
        // Book 2 has a series but no number, so the bracket keeps the blank that would separate
        // the two.
        QVERIFY(first.contains("Book 02: Frank Herbert (Dune )"));
        // No series: nothing after the author; rating 0 and missing values print "-".
        QVERIFY(first.contains("Book 03: Frank Herbert - - - - - - - about 5 - - - No -"));
        QVERIFY(first.contains("Book 10: Frank Herbert"));
        QVERIFY(!first.contains("Book 11"));
        // Further pages go straight from the page header to the next book: neither the title nor
        // the column captions are printed again. That leaves room for twelve books, 11 to 22,
        // instead of ten.
        const QString second = pageText(pdf, 2);
        QVERIFY(second.startsWith("Page 2 of 3 " + printedAt() + " Book 11: Frank Herbert"));
        QVERIFY(second.contains("Book 22:") && !second.contains("Book 23:"));
        // After 10 and 12 books, the last page holds the other eight, 23 to 30.
        QVERIFY(pageText(pdf, 3).contains("Book 30: Frank Herbert"));

        const QString info = run("pdfinfo", {pdf});
        QVERIFY(info.contains(QRegularExpression("Author:\\s+Shelvana\n")));
        QVERIFY(info.contains(QRegularExpression("Subject:\\s+Shelvana Printed Report\n")));
        QVERIFY(info.contains(QRegularExpression("Creator:\\s+Shelvana\n")));
        // A4 on its side: 297 mm / 25.4 * 72 is about 842 points and 210 mm about 595.
        QVERIFY(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)")));
    }

    void bookReportGrowsOverPages()
    {
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines.append(QStringLiteral("Line %1 of the description").arg(i));
        TestDataDir dir;
        // The lines are joined with carriage return and line feed, so the report has to treat the
        // pair as one break.
        writeBooks(dir, lines.join("\r\n"));
        const QString pdf = dir.filePath("book.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report", "book", "1", "--pdf", pdf} + kPrintedAt);
        QCOMPARE(r.status, 0);
        QCOMPARE(pageCount(pdf), 2);
        const QString first = pageText(pdf, 1);
        // One comparison fixes the order of the upper part: title, series, author, number, then
        // the captions with their values. Binding and pages are not set for book 1 and print "-".
        QVERIFY2(first.startsWith("Page 1 of 2 " + printedAt() +
                                  " Shelvana Book Report Book 01 Dune Frank Herbert "
                                  "Book #2 Publisher Ace Binding - Pages -"),
                 qPrintable(first));
        QVERIFY(first.contains("Rating 4"));
        QVERIFY(first.contains("Description Line 1 of the description Line 2 of"));
        // The description goes on over the next page, no line lost or cut.
        const QString second = pageText(pdf, 2);
        // The first word after the page header is from the description, so neither the report
        // title nor the caption "Description" is repeated on page 2.
        QVERIFY(second.startsWith("Page 2 of 2 " + printedAt() + " Line "));
        QVERIFY(second.endsWith("Line 80 of the description"));
        // The joining blank stands where the page breaks, so the last line of page 1 is followed
        // by a blank like the lines before it.
        const QString both = first + ' ' + second;
        for (const QString &line : lines)
            QVERIFY2(both.count(line + ' ') + both.endsWith(line) == 1, qPrintable(line));

        // A book without publisher and series.
        QCOMPARE(runCliOn(dir, QStringList{"report", "book", "3", "--pdf", pdf} + kPrintedAt).status, 0);
        QCOMPARE(pageCount(pdf), 1);
        // The author follows the title directly and "Publisher" follows the author: without a
        // series and a number, neither leaves a dash or a caption behind.
        QVERIFY(pageText(pdf, 1).contains("Shelvana Book Report Book 03 Frank Herbert Publisher - Binding -"));
    }

    // A description that ends near the foot of a page: its last lines go over with the rest
    // of the book's band, and no page holds the page header alone.
    void bookReportEndsWithText_data()
    {
        QTest::addColumn<int>("lines");
        // Where the description ends at the foot of the first and of the second page.
        for (const int lines : {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38})
            QTest::addRow("%d lines", lines) << lines;
        // The same thirteen counts moved on by 67 lines, so the break between pages 2 and 3 is
        // tried like the one between pages 1 and 2.
        for (const int lines : {93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105})
            QTest::addRow("%d lines", lines) << lines;
    }
    void bookReportEndsWithText()
    {
        QFETCH(int, lines);
        QStringList description;
        for (int i = 1; i <= lines; ++i)
            description.append(QStringLiteral("Line %1 of the description").arg(i));
        TestDataDir dir;
        writeBooks(dir, description.join("\r\n"));
        const QString pdf = dir.filePath("book.pdf");
        QCOMPARE(runCliOn(dir, QStringList{"report", "book", "1", "--pdf", pdf} + kPrintedAt).status, 0);
        const int pages = pageCount(pdf);
        // pageCount() gives -1 when the file cannot be read. The loop below would then not run at
        // all, so this has to fail first.
        QVERIFY(pages >= 1);
        // Each page is added with a blank behind it, so the last line of the description ends in
        // one too and a plain count is enough for all lines.
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString header = QStringLiteral("Page %1 of %2 ").arg(page).arg(pages) + printedAt();
            const QString text = pageText(pdf, page);
            QVERIFY2(text.startsWith(header), qPrintable(text));
            // The text is known to start with the header, so being longer than the header means
            // that something else stands on the page.
            QVERIFY2(text.size() > header.size(),
                     qPrintable(QStringLiteral("page %1 holds only the header").arg(page)));
            all += text + ' ';
        }
        // The last page has to end with the last line of the description; a page that took over
        // just the rest of the band would fail here.
        QVERIFY2(pageText(pdf, pages).endsWith(description.last()), qPrintable(pageText(pdf, pages)));
        for (const QString &line : std::as_const(description))
            QCOMPARE(all.count(line + ' '), 1);
    }

    // Titles in Japanese, Chinese and Korean print in a font that has their letters, and can
    // be found in the PDF's text.
    void cjkTitlesPrint_data()
    {
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Expected in these rows: DroidSansFallback for Chinese and Japanese, NotoSansCJK for
        // Korean. The test fails where a machine's fonts lead to another choice.
        QTest::addColumn<QString>("font"); // the font the PDF embeds for them
        const QStringList book = {"book", "1"};
        const QStringList list = {"list", "all"};
        QTest::newRow("book: Japanese") << book << "Title"
                                        << "ノルウェイの森"
                                        << "DroidSansFallback";
        QTest::newRow("book: Chinese author") << book << "Author"
                                              << "曹雪芹"
                                              << "DroidSansFallback";
        QTest::newRow("book: Korean") << book << "Title"
                                      << "채식주의자"
                                      << "NotoSansCJK";
        QTest::newRow("list: Chinese") << list << "Title"
                                       << "红楼梦"
                                       << "DroidSansFallback";
        QTest::newRow("list: Korean store") << list << "Store"
                                            << "교보문고"
                                            << "NotoSansCJK";
        QTest::newRow("wish: Korean") << QStringList{"wish"} << "Wish Title"
                                      << "채식주의자"
                                      << "NotoSansCJK";
        QTest::newRow("compact: Japanese") << QStringList{"wish-compact"} << "Wish Title"
                                           << "海辺のカフカ"
                                           << "DroidSansFallback";
        // Ideographs that share their glyph with a Kangxi radical in Noto Sans CJK, whose
        // text in the PDF would then be the radical.
        QTest::newRow("book: radicals") << book << "Title"
                                        << "一九八四年"
                                        << "DroidSansFallback";
        QTest::newRow("list: radicals") << list << "Publisher"
                                        << "人民文学出版社"
                                        << "DroidSansFallback";
        QTest::newRow("wish: radicals") << QStringList{"wish"} << "Wish Title"
                                        << "小王子"
                                        << "DroidSansFallback";
    }
    void cjkTitlesPrint()
    {
        QFETCH(QStringList, report);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, font);
        TestDataDir dir;
        writeOneRecord(dir, field, value);
        const QString pdf = dir.filePath("report.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report"} + report + QStringList{"--pdf", pdf} + kPrintedAt);
        QCOMPARE(r.status, 0);
        // The values contain no blanks, so they can be looked up in this text as they are, even
        // when a title was wrapped between two characters.
        const QString text = drawnText(pdf);
        QVERIFY2(text.contains(value), qPrintable(text));
        // pdffonts puts a subset prefix before the name of an embedded font and may add a style
        // after it, so the name is searched for and not compared as a whole.
        const QString fonts = run("pdffonts", {pdf});
        QVERIFY2(fonts.contains(font), qPrintable(fonts));
    }

    void wishReports_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // Nine columns for each wish: "Cove" has title, series, number and store, and the other
        // five print "-"; "Drift" has its title and eight dashes. The captions are repeated for
        // each author, also for "ann Tide", who has no wishes.
        QTest::newRow("standard") << "wish"
                                  << "Shelvana Wish List ann Tide Title Series Book # Release Date Store Ordered Date "
                                     "Shipped Date Category ISBN Zed Sea Title Series Book # Release Date Store "
                                     "Ordered Date Shipped Date Category ISBN Cove Saga Book 3 - Shop - - - - "
                                     "Drift - - - - - - - -";
        // The compact form has no captions and no dashes: series and number follow the title in
        // brackets, and "Drift", which has neither, stands alone.
        QTest::newRow("compact") << "wish-compact"
                                 << "Shelvana Wish List ann Tide Zed Sea Cove Saga (Book 3) Drift";
    }
    void wishReports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        TestDataDir dir;
        // Author 8 has no wish, which makes an empty group. The lower case "ann Tide" is expected
        // before "Zed Sea", so the order ignores case; by character code "Z" would come first.
        CatalogueBuilder()
            .author("7", "Zed Sea")
            .author("8", "ann Tide")
            .wish("101", {{WishCol::Author, "7"},
                          {WishCol::Title, "Cove"},
                          {WishCol::Series, "Saga"},
                          {WishCol::BookNumber, "3"},
                          {WishCol::OrderedFrom, "Shop"},
                          {WishCol::EntryStatus, "3"}})
            .wish("102", {{WishCol::Author, "7"}, {WishCol::Title, "Drift"}, {WishCol::EntryStatus, "1"}})
            .saveTo(dir);
        // Has to be written before the command runs. With the value 0 the author without wishes is
        // printed too, as the expected texts require.
        dir.write("settings/settings.ini", "[Wish List]\r\nHide Empty Groups=0\r\n");
        const QString pdf = dir.filePath("wish.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report", kind, "--pdf", pdf} + kPrintedAt);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(pageCount(pdf), 1);
        const QString page = pageText(pdf, 1);
        QVERIFY2(page.contains(text), qPrintable(page));
    }

    // Every text box that a value fills: a value too long for its box at its own size is set
    // smaller and printed whole; one too long even at the smallest size is cut with "…".
    void longValuesAreNeverCutUnseen_data()
    {
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("printed"); // the value as the report prints it whole
        QTest::addColumn<bool>("fits");       // whether it fits at the smallest size

        const QString tooLong = "A value far too long for its box even in the smallest letters the report prints, "
                                "which goes on and on past the edge of any column of any of the reports";
        // Adds a value that must be printed whole. `printed` is needed when the report puts other
        // words around the value, as in "Book 12.5a"; left out, it is null and the value itself is
        // expected.
        const auto row = [&](const char *name, const QStringList &report, const QString &field, const QString &value,
                             const QString &printed = QString()) {
            QTest::newRow(name) << report << field << value << (printed.isNull() ? value : printed) << true;
        };
        // The same table row with `fits` false: the text must start as given and break off with an
        // ellipsis.
        const auto cut = [&](const char *name, const QStringList &report, const QString &field, const QString &value,
                             const QString &printed = QString()) {
            QTest::newRow(name) << report << field << value << (printed.isNull() ? value : printed) << false;
        };
        // Two lines of the widest box hold more than tooLong at the smallest size.
        const QString farTooLong = tooLong + ", " + tooLong + ", " + tooLong;
        const QStringList book = {"book", "1"};
        const QStringList list = {"list", "all"};
        const QStringList wish = {"wish"};
        const QStringList compact = {"wish-compact"};
        const QString longTitle = "The Hitchhiker's Guide to the Galaxy: the Trilogy in Five Parts";
        row("book: title", book, "Title", longTitle);
        cut("book: title too long", book, "Title", farTooLong);
        row("book: author", book, "Author",
            "Gabriel Garcia Marquez and Edith Grossman, translator, with Gregory Rabassa");
        row("book: series", book, "Series", "A Song of Ice and Fire Collection");
        cut("book: series too long", book, "Series", tooLong);
        // The report prints "Book #" before the number in the same text box, so the prefix takes
        // up room too and belongs to the expected text.
        row("book: series number", book, "Book Number", "12, the second of the later novellas",
            "Book #12, the second of the later novellas");
        row("book: publisher", book, "Publisher", "Bloomsbury Publishing in association with the Folio Society");
        cut("book: publisher too long", book, "Publisher", farTooLong);
        row("book: binding", book, "Binding", "Hardcover in a slipcase with a ribbon marker, gilt edges, signed");
        row("book: pages", book, "Pages", "xxiv, 1216 pages, 48 plates, 12 folding maps and a separate index");
        row("book: ISBN", book, "ISBN", "978-0-14-043958-7 (paperback), 978-0-14-043959-4 (ebook), 1234567");
        row("book: year", book, "Year", "1815, reprinted 1816, 1833, 1841, 1866, 1892, 1909, 1922, 1966");
        // Used for the boxes of the book report from store to tags; one value is enough to make
        // each of them shrink without a cut.
        const QString wide = "Waterstones Piccadilly London, the fiction floor, from the table of new translations "
                             "by the window facing Jermyn Street, on a rainy afternoon";
        row("book: store", book, "Store", wide);
        cut("book: store too long", book, "Store", farTooLong);
        row("book: date", book, "Date", wide);
        row("book: location", book, "Location", wide);
        row("book: category", book, "Category", wide);
        row("book: tags", book, "Tags", wide);

        row("list: title line", list, "Title",
            "The Hitchhiker's Guide to the Galaxy and The Restaurant at the End of the Universe, with Life, "
            "the Universe and Everything, So Long, and Thanks for All the Fish, and Mostly Harmless, in one volume",
            "The Hitchhiker's Guide to the Galaxy and The Restaurant at the End of the Universe, with Life, "
            "the Universe and Everything, So Long, and Thanks for All the Fish, and Mostly Harmless, in one volume: "
            "Ann Lee");
        // The list prints title and author as one text, "title: author", so the author's name
        // counts towards the length and is the first part to be lost when the line is cut.
        cut("list: title line too long", list, "Title", farTooLong, farTooLong + ": Ann Lee");
        row("list: publisher", list, "Publisher", "Bloomsbury Publishing plc");
        cut("list: publisher too long", list, "Publisher", tooLong);
        row("list: binding", list, "Binding", "Mass Market Paperback");
        row("list: pages", list, "Pages", "1216 pp");
        row("list: ISBN", list, "ISBN", "978-0-14-043958-7");
        row("list: year", list, "Year", "c. 1815");
        row("list: store", list, "Store", "Waterstones Piccadilly");
        // One word more than the row before, which still fits: the pair marks both sides of the
        // limit. Such pairs depend on box width, font and smallest size, so changing one of these
        // can move a value across the limit.
        cut("list: store too long", list, "Store", "Waterstones Piccadilly London");
        row("list: date", list, "Date", "12/24/2023 (gift)");
        // A price that is a number is formatted before printing, so the expected text comes from
        // the same function and the current formats.
        row("list: purchase price", list, "Purchase Price", "1234567.89", ListPriceText("1234567.89", formats()));
        row("list: list price", list, "List Price", "1234567.89", ListPriceText("1234567.89", formats()));
        row("list: category", list, "Category", "Historical Romance");
        cut("list: category too long", list, "Category", "Science Fiction & Fantasy");
        row("list: location", list, "Location", "Living room shelf");
        cut("list: location too long", list, "Location", "Living room shelf, second row");

        row("wish: author", wish, "Wish Author", tooLong + " and again, by Gabriel Garcia Marquez");
        cut("wish: author too long", wish, "Wish Author", farTooLong);
        row("wish: title", wish, "Wish Title", "The Curious Incident of the Dog in the Night-Time");
        cut("wish: title too long", wish, "Wish Title", tooLong);
        row("wish: series", wish, "Wish Series", "A Song of Ice and Fire, the novellas");
        row("wish: book number", wish, "Wish Number", "12.5a", "Book 12.5a");
        row("wish: release date", wish, "Release Year", "Autumn 2025 or 2026");
        row("wish: store", wish, "Ordered From", "Waterstones Piccadilly");
        // The same pair of store names as in the list report, on either side of the limit here as
        // well.
        cut("wish: store too long", wish, "Ordered From", "Waterstones Piccadilly London");
        row("wish: ordered date", wish, "Ordered Date", "12/24/2023", "Ordered 12/24/2023");
        row("wish: shipped date", wish, "Shipped Date", "01/02/2024", "Shipped 01/02/2024");
        cut("wish: shipped date too long", wish, "Shipped Date", "01/02/2024, the second parcel",
            "Shipped 01/02/2024, the second parcel");
        // This category fits here, while the book list has to cut it: the limit belongs to the
        // box, not to the value.
        row("wish: category", wish, "Wish Category", "Science Fiction & Fantasy");
        row("wish: ISBN", wish, "Wish ISBN", "978-0-14-043958-7");

        row("compact: author", compact, "Wish Author",
            "Gabriel Garcia Marquez and Edith Grossman, translator, with Gregory Rabassa");
        cut("compact: author too long", compact, "Wish Author", tooLong);
        row("compact: title", compact, "Wish Title", "The Curious Incident of the Dog in the Night");
        cut("compact: title too long", compact, "Wish Title", tooLong);
        row("compact: series", compact, "Wish Series", "A Song of Ice and Fire, the Collection");
        cut("compact: series too long", compact, "Wish Series", tooLong);
    }
    void longValuesAreNeverCutUnseen()
    {
        QFETCH(QStringList, report);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, printed);
        QFETCH(bool, fits);
        TestDataDir dir;
        writeOneRecord(dir, field, value);
        const QString pdf = dir.filePath("report.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report"} + report + QStringList{"--pdf", pdf} + kPrintedAt);
        // Shrinking or cutting a value is not an error: nothing goes to the error output and the
        // status stays 0.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QString text = drawnText(pdf);
        const QString whole = withoutBlanks(printed);
        if (fits) {
            QVERIFY2(text.contains(whole), qPrintable(text));
            // No ellipsis may stand anywhere on the page, so the short values and captions around
            // the tested one must not be cut either.
            QVERIFY2(!text.contains(u'…'), qPrintable(text));
            return;
        }
        QVERIFY2(!text.contains(whole), qPrintable(text));
        // The start of the value is printed, up to an ellipsis where it is cut.
        const qsizetype at = text.indexOf(whole.left(10));
        QVERIFY2(at >= 0, qPrintable(text));
        // Counts how far the page text follows the expected text. Both ends are checked before the
        // characters are compared, so the loop stops safely where either runs out.
        qsizetype shown = 0;
        while (at + shown < text.size() && shown < whole.size() && text[at + shown] == whole[shown])
            ++shown;
        // The ellipsis must stand exactly where the two texts part. Text dropped or altered before
        // that point, or cut without a mark, fails; at the end of the page text mid() gives an
        // empty string, which fails too.
        QVERIFY2(shown >= 10 && text.mid(at + shown, 1) == u"…", qPrintable(text.mid(at)));
    }

    void usageAndErrors_data()
    {
        // Status 2 stands for a command line that is not accepted, such as a missing file, kind or
        // key, and status 1 for a correct command that asks for a book the catalogue lacks.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no file") << QStringList{"report", "list", "all"} << 2;
        QTest::newRow("no kind") << QStringList{"report", "--pdf", "x.pdf"} << 2;
        QTest::newRow("unknown list") << QStringList{"report", "list", "some", "--pdf", "x.pdf"} << 2;
        // The list report accepts --sort, but with the wish report it is refused rather than
        // ignored.
        QTest::newRow("sort of the wish list")
            << QStringList{"report", "wish", "--sort", "Title", "--pdf", "x.pdf"} << 2;
        QTest::newRow("no key") << QStringList{"report", "book", "--pdf", "x.pdf"} << 2;
        QTest::newRow("unknown book") << QStringList{"report", "book", "99", "--pdf", "x.pdf"} << 1;
    }
    void usageAndErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        TestDataDir dir;
        writeBooks(dir);
        for (QString &arg : args) {
            // The table is filled before the test's directory exists, so "x.pdf" holds the place
            // of the path, which is set here. The row without a file has nothing to replace.
            if (arg == "x.pdf")
                arg = dir.filePath("x.pdf");
        }
        QCOMPARE(runCliOn(dir, args).status, status);
        // A failed command must leave no file behind, also for the unknown book, where the command
        // line itself is accepted.
        QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
    }
};

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
