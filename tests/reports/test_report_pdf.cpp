// shelvana-cli report: each report written as a PDF file, read back with pdftotext and
// pdfinfo: its pages, texts and document properties.
#include "core/RegionalFormats.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Appended to the report runs that are expected to succeed, so that the header on the pages holds
// a known moment; printedAt() spells that same moment for comparison.
const QStringList kPrintedAt = {"--printed-at", "2024-01-02T15:04:05"};

// Gives the program's standard output, or an empty string when it does not start, runs longer than
// 60 seconds or ends with an exit code other than 0. A broken tool therefore shows up as a failed
// comparison in the calling test.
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
    // The same number after -f and -l limits the output to one page, and the last "-" sends the
    // text to standard output, where run() picks it up.
    const QString text =
        run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    // The line breaks and the form feed after the page become blanks too, and those at the ends
    // go, which is what lets tests use startsWith and endsWith.
    return text.simplified();
}

// Gives -1 when there is no "Pages:" line, also when run() came back empty, so an unreadable file
// cannot be mistaken for a report with some number of pages.
int pageCount(const QString &pdf)
{
    const QString info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Spells 2024-01-02 15:04:05 in the regional formats in force, so the tests do not depend on one
// fixed way of writing dates and times.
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
    b.book("2", {{BookCol::Title, "Book 02"}, {BookCol::Author, "1"}, {BookCol::Series, "5"}});
    b.book("3", {{BookCol::Title, "Book 03"},
                 {BookCol::Author, "1"},
                 {BookCol::Rating, "0"},
                 {BookCol::PurchasePrice, "about 5"}});
    // Two digits with a leading zero make the order by name equal to the order by number: i = 4
    // gives "Book 04", which sorts before "Book 10".
    for (int i = 4; i <= 30; ++i)
        b.book(QString::number(i),
               {{BookCol::Title, QStringLiteral("Book %1").arg(i, 2, 10, QChar('0'))}, {BookCol::Author, "1"}});
    b.saveTo(dir);
}

} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    // When initTestCase fails, Qt Test skips the other tests, so a missing tool gives one plain
    // message and not a row of unequal texts.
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
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, "3 pages written to " + pdf + "\n");
        // Ten books under the title and column captions, twelve on each further page.
        QCOMPARE(pageCount(pdf), 3);
        const QString first = pageText(pdf, 1);
        QVERIFY2(first.startsWith("Page 1 of 3 " + printedAt() + " Shelvana Book List"), qPrintable(first));
        QVERIFY(first.contains("Publisher Binding Page ISBN Year Store Purchase"));
        // Ace fills the publisher column; the dashes after it are the columns from binding on that
        // have no value for this book.
        QVERIFY2(first.contains("Book 01: Frank Herbert (Dune #2) Ace - - - - - -"), qPrintable(first));
        // A series without a number keeps the blank where "#2" stands for book 1, hence "(Dune )".
        QVERIFY(first.contains("Book 02: Frank Herbert (Dune )"));
        // No series: nothing after the author; rating 0 and missing values print "-".
        QVERIFY(first.contains("Book 03: Frank Herbert - - - - - - - about 5 - - - No -"));
        QVERIFY(first.contains("Book 10: Frank Herbert"));
        QVERIFY(!first.contains("Book 11"));
        // The 30 books split into 10, 12 and 8: books 1 to 10, 11 to 22 and 23 to 30. The next
        // check also shows that the report title is not repeated, as book 11 follows the header
        // directly.
        const QString second = pageText(pdf, 2);
        QVERIFY(second.startsWith("Page 2 of 3 " + printedAt() + " Book 11: Frank Herbert"));
        QVERIFY(second.contains("Book 22:") && !second.contains("Book 23:"));
        QVERIFY(pageText(pdf, 3).contains("Book 30: Frank Herbert"));

        const QString info = run("pdfinfo", {pdf});
        QVERIFY(info.contains(QRegularExpression("Author:\\s+Shelvana\n")));
        QVERIFY(info.contains(QRegularExpression("Subject:\\s+Shelvana Printed Report\n")));
        QVERIFY(info.contains(QRegularExpression("Creator:\\s+Shelvana\n")));
        // Wider than high: the list is printed on A4 in landscape.
        QVERIFY(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)")));
    }

    void bookReportGrowsOverPages()
    {
        QStringList lines;
        // 80 lines are more than one page holds, so the description has to be split.
        for (int i = 1; i <= 80; ++i)
            lines.append(QStringLiteral("Line %1 of the description").arg(i));
        TestDataDir dir;
        writeBooks(dir, lines.join("\r\n"));
        const QString pdf = dir.filePath("book.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report", "book", "1", "--pdf", pdf} + kPrintedAt);
        QCOMPARE(r.status, 0);
        QCOMPARE(pageCount(pdf), 2);
        const QString first = pageText(pdf, 1);
        QVERIFY2(first.startsWith("Page 1 of 2 " + printedAt() +
                                  " Shelvana Book Report Book 01 Dune Frank Herbert "
                                  "Book #2 Publisher Ace Binding - Pages -"),
                 qPrintable(first));
        QVERIFY(first.contains("Rating 4"));
        QVERIFY(first.contains("Description Line 1 of the description Line 2 of"));
        // The description goes on over the next page, no line lost or cut.
        const QString second = pageText(pdf, 2);
        QVERIFY(second.startsWith("Page 2 of 2 " + printedAt() + " Line "));
        QVERIFY(second.endsWith("Line 80 of the description"));
        // The blank keeps the last line of page 1 apart from the header of page 2, so that line is
        // still found with a blank behind it.
        const QString both = first + ' ' + second;
        for (const QString &line : lines)
            QVERIFY2(both.count(line + ' ') + both.endsWith(line) == 1, qPrintable(line));

        // A book without publisher and series.
        QCOMPARE(runCliOn(dir, QStringList{"report", "book", "3", "--pdf", pdf} + kPrintedAt).status, 0);
        QCOMPARE(pageCount(pdf), 1);
        QVERIFY(pageText(pdf, 1).contains("Shelvana Book Report Book 03 Frank Herbert Publisher - Binding -"));
    }

    void wishReports_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // Authors sort without regard to case: by character code "Zed Sea" would come before "ann
        // Tide". The second author has no wishes and is still printed, with captions and nothing
        // below them.
        QTest::newRow("standard") << "wish"
                                  << "Shelvana Wish List ann Tide Title Series Book # Release Date Store Ordered Date "
                                     "Shipped Date Category ISBN Zed Sea Title Series Book # Release Date Store "
                                     "Ordered Date Shipped Date Category ISBN Cove Saga Book 3 - Shop - - - - "
                                     "Drift - - - - - - - -";
        QTest::newRow("compact") << "wish-compact"
                                 << "Shelvana Wish List ann Tide Zed Sea Cove Saga (Book 3) Drift";
    }
    void wishReports()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        TestDataDir dir;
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
        // Has to be written before the run. With 0 the author without wishes stays in the report,
        // and the expected texts name that author.
        dir.write("settings/settings.ini", "[Wish List]\r\nHide Empty Groups=0\r\n");
        const QString pdf = dir.filePath("wish.pdf");
        const CliRun r = runCliOn(dir, QStringList{"report", kind, "--pdf", pdf} + kPrintedAt);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(pageCount(pdf), 1);
        const QString page = pageText(pdf, 1);
        QVERIFY2(page.contains(text), qPrintable(page));
    }

    // Status 2 stands for a command line that is refused as such, status 1 for a well-formed one
    // whose book key is not in the catalogue.
    void usageAndErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no file") << QStringList{"report", "list", "all"} << 2;
        QTest::newRow("no kind") << QStringList{"report", "--pdf", "x.pdf"} << 2;
        QTest::newRow("unknown list") << QStringList{"report", "list", "some", "--pdf", "x.pdf"} << 2;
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
        // The rows are made before the data folder exists, so "x.pdf" holds the place of a path
        // that is filled in here. QFETCH made a local copy, so the row itself keeps its text.
        for (QString &arg : args) {
            if (arg == "x.pdf")
                arg = dir.filePath("x.pdf");
        }
        QCOMPARE(runCliOn(dir, args).status, status);
        QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
    }
};

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
