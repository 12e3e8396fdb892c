// shelvana-cli import-csv and export-csv: what they print, write and save, and their
// refusals.
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/CliRun.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Saves a small catalogue into the data directory. Book 100 has an ISBN and book 101 has none, so
// an ISBN export gives one row for two books. The quotes in one title and the comma in the
// author's name make the export enclose those cells. The import tests count on these two books
// filling rows 1 and 2 and on the author having key 1.
void writeCatalogue(const TestDataDir &dir)
{
    CatalogueBuilder()
        .author("1", "Austen, Jane")
        .book("100", {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}, {BookCol::Isbn, "0140439587"}})
        .book("101", {{BookCol::Title, "Say \"Hi\""}, {BookCol::Author, "1"}})
        .wish("50", {{WishCol::Author, "1"}, {WishCol::Title, "Sequel"}, {WishCol::EntryStatus, "3"}})
        .saveTo(dir);
}

// Takes each row as alternating field names and values, such as AUTHOR, A, TITLE, T. A name
// without a value after it at the end of a row is ignored.
QByteArray importFile(const QList<QStringList> &rows)
{
    // The header names every import field, so a file built here is not refused for missing fields,
    // even when it has no rows.
    QByteArray csv = ImportFieldNames().join(u',').toUtf8() + "\r\n";
    for (const QStringList &cells : rows) {
        // One empty cell per import field, so fields a row does not mention are written as empty
        // and the columns stay in line with the header.
        QStringList row(ImportFieldNames().size());
        for (int i = 0; i + 1 < cells.size(); i += 2)
            row[ImportFieldNames().indexOf(cells[i])] = cells[i + 1];
        // CsvLine ends its line itself, which is why only the header above adds a CR LF by hand.
        csv += CsvLine(row);
    }
    return csv;
}

} // namespace

// Each test, and each data row, runs the program on a data directory of its own, so no result
// depends on an earlier one. The exit status tells the outcomes apart: 0 for success, 1 for a file
// that cannot be opened, created or imported, 2 for a wrong command line.
class TestCsvCli : public QObject
{
    Q_OBJECT

private slots:
    void exportsEachKind_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("simple") << QStringList{"export-csv", "simple", "-"}
                                << "TITLE,AUTHOR\r\nEmma,\"Austen, Jane\"\r\n\"Say \"\"Hi\"\"\",\"Austen, Jane\"\r\n";
        // Book 101 has no ISBN and is left out altogether, rather than giving an empty line.
        QTest::newRow("isbn without header")
            << QStringList{"export-csv", "isbn", "-", "--no-header"} << "0140439587\r\n";
        // The wish list has 13 columns. Author and title are followed by eight empty cells, then
        // the stored status 3 written as the word Ordered, then two more empty cells.
        QTest::newRow("wish list") << QStringList{"export-csv", "wishlist", "-", "--no-header"}
                                   << "\"Austen, Jane\",Sequel,,,,,,,,,Ordered,,\r\n";
    }
    void exportsEachKind()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        writeCatalogue(dir);
        // Taken after the catalogue is saved and compared after the run, so an export that changes
        // the data directory fails here.
        const auto before = dir.snapshot();
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(dir.snapshot(), before);
    }

    // A catalogue whose one book has no values still gives that book's row on standard output,
    // as in a file; a catalogue without books gives none.
    void onlyEmptyRecordToStandardOutput_data()
    {
        QTest::addColumn<bool>("oneBook");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty book, no header")
            << true << QStringList{"export-csv", "simple", "-", "--no-header"} << ",\r\n";
        QTest::newRow("empty book, header")
            << true << QStringList{"export-csv", "simple", "-"} << "TITLE,AUTHOR\r\n,\r\n";
        // Without a book and without the header there is nothing to write, not even a line end.
        QTest::newRow("no book, no header") << false << QStringList{"export-csv", "simple", "-", "--no-header"} << "";
        QTest::newRow("no book, header") << false << QStringList{"export-csv", "simple", "-"} << "TITLE,AUTHOR\r\n";
    }
    void onlyEmptyRecordToStandardOutput()
    {
        QFETCH(bool, oneBook);
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        CatalogueBuilder builder;
        // The book gets a key but no values, which makes it a record whose exported cells are
        // empty. That differs from a catalogue with no record at all.
        if (oneBook)
            builder.book("100", {});
        builder.saveTo(dir);
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
    }

    // Values a spreadsheet would open as formulas go out with a "'" in front; --raw writes
    // them as stored, with the other options and wherever it stands.
    void rawWritesValuesAsStored_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // The price-like title -5.00 keeps its form because it is a plain signed number. The
        // author +44 20 gets the quote, as the blank inside stops it from being one.
        const QString safe = "'=SUM(A1),'@home\r\n-5.00,'+44 20\r\n";
        const QString raw = "=SUM(A1),@home\r\n-5.00,+44 20\r\n";
        QTest::newRow("default") << QStringList{"export-csv", "simple", "-"} << "TITLE,AUTHOR\r\n" + safe;
        QTest::newRow("default, no header") << QStringList{"export-csv", "simple", "-", "--no-header"} << safe;
        QTest::newRow("raw") << QStringList{"export-csv", "simple", "-", "--raw"} << "TITLE,AUTHOR\r\n" + raw;
        QTest::newRow("raw, no header") << QStringList{"export-csv", "simple", "-", "--raw", "--no-header"} << raw;
        QTest::newRow("no header, raw") << QStringList{"export-csv", "simple", "-", "--no-header", "--raw"} << raw;
        // The option is accepted before the command name as well as after it, and the row below
        // places it between the kind and the file.
        QTest::newRow("raw first") << QStringList{"--raw", "export-csv", "simple", "-"} << "TITLE,AUTHOR\r\n" + raw;
        QTest::newRow("raw isbn") << QStringList{"export-csv", "isbn", "--raw", "-", "--no-header"} << "-978-0\r\n";
        QTest::newRow("isbn") << QStringList{"export-csv", "isbn", "-", "--no-header"} << "'-978-0\r\n";
        QTest::newRow("raw wish list") << QStringList{"export-csv", "wishlist", "-", "--no-header", "--raw"}
                                       << "@home,=Next,,,,,,,,,Ordered,,\r\n";
    }
    void rawWritesValuesAsStored()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TestDataDir dir;
        CatalogueBuilder()
            .author("1", "@home")
            .author("2", "+44 20")
            .book("100", {{BookCol::Title, "=SUM(A1)"}, {BookCol::Author, "1"}})
            .book("101", {{BookCol::Title, "-5.00"}, {BookCol::Author, "2"}, {BookCol::Isbn, "-978-0"}})
            .wish("50", {{WishCol::Author, "1"}, {WishCol::Title, "=Next"}, {WishCol::EntryStatus, "3"}})
            .saveTo(dir);
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);

        // The file holds what standard output shows.
        QStringList toFile = args;
        // The list is searched for a whole element equal to a single dash, so --raw and
        // --no-header do not match. Each data row must contain that dash, or there would be no
        // element to replace.
        toFile[toFile.indexOf(QStringLiteral("-"))] = dir.filePath(QStringLiteral("out.csv"));
        const CliRun written = runCliOn(dir, toFile);
        QCOMPARE(written.status, 0);
        QCOMPARE(QString::fromUtf8(dir.read("out.csv")), out);
    }

    // What export-csv writes, import-csv reads back as it was stored.
    void quotedValuesImportAsStored()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // The first two values carry the quote that the export puts before a formula. The third
        // begins with a quote that belongs to the title of the series.
        dir.write("in.csv", importFile({{"AUTHOR", "'@home", "TITLE", "'=SUM(A1)", "SERIES", "'Tis"}}));
        const CliRun r = runCli({"--data-dir", dir.path(), "import-csv", dir.filePath("in.csv")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        Catalogue saved;
        QVERIFY(saved.load(dir.path()));
        // Cells are addressed by column, then row. The two books already saved fill rows 1 and 2,
        // so the imported one is in row 3.
        QCOMPARE(saved.Database_Books.GetCell(BookCol::Title, 3), QStringLiteral("=SUM(A1)"));
        QCOMPARE(saved.Database_Authors.GetCell(1, 2), QStringLiteral("@home"));
        // What follows this quote would not open as a formula, so the import leaves it in place.
        QCOMPARE(saved.Database_Series.GetCell(1, 1), QStringLiteral("'Tis"));
    }

    // Covers the full export to a named file, where standard output stays empty, and a path in a
    // directory that does not exist.
    void exportsToAFile()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        const QString file = dir.filePath("out.csv");
        const CliRun r = runCli({"--data-dir", dir.path(), "export-csv", "database", file});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString());
        const QByteArray written = dir.read("out.csv");
        QVERIFY(written.startsWith("TITLE,SERIES,BOOKNUM,AUTHOR,"));
        // One line end for the header and one for each of the two books, as none of their values
        // holds a line break.
        QCOMPARE(written.count("\r\n"), 3);
        const CliRun failed = runCli({"--data-dir", dir.path(), "export-csv", "isbn", "/nonexistent/out.csv"});
        QCOMPARE(failed.status, 1);
        QCOMPARE(failed.err, QStringLiteral("shelvana-cli: Cannot Create file /nonexistent/out.csv\n"));
    }

    // Runs the import as a separate step and then loads the directory afresh, so the checks below
    // see what was saved and not what was in memory.
    void importsAndSaves()
    {
        TestDataDir dir;
        writeCatalogue(dir);
        // The first author differs from the stored one in case only and must be matched to it. The
        // second author and the series are new and must be created.
        dir.write("in.csv", importFile({{"AUTHOR", "AUSTEN, JANE", "TITLE", "Persuasion", "BOOKNUM", "7"},
                                        {"AUTHOR", "New One", "TITLE", "Other", "SERIES", "Tides"}}));
        const CliRun r =
            runCli({"--data-dir", dir.path(), "import-csv", dir.filePath("in.csv"), "--book-number-plain"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2 books imported\n"));
        Catalogue saved;
        QVERIFY(saved.load(dir.path()));
        QCOMPARE(saved.Database_Books.RecordCount(), 4);
        QCOMPARE(saved.Database_Books.GetCell(BookCol::Title, 3), QStringLiteral("Persuasion"));
        // The book points to the existing author's key 1. With the one new author this makes two
        // author records, where a match by exact case would give three.
        QCOMPARE(saved.Database_Books.GetCell(BookCol::Author, 3), QStringLiteral("1"));
        QCOMPARE(saved.Database_Books.GetCell(BookCol::BookNumber, 3), QStringLiteral("7"));
        QCOMPARE(saved.Database_Authors.RecordCount(), 2);
        QCOMPARE(saved.Database_Series.RecordCount(), 1);
        // The catalogue was saved without history, so both records come from the two imported
        // books.
        QCOMPARE(saved.Database_History.RecordCount(), 2);
    }

    void refusesAFileThatIsNotReady_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("err");
        // Three of the eighteen import fields are present and the message lists the other fifteen.
        // The value is made a QByteArray by hand because QtTest would take a bare literal as a
        // QString, which does not match the column.
        QTest::newRow("missing fields") << QByteArray("TITLE,AUTHOR,ISBN\r\nEmma,Jane,1\r\n")
                                        << "missing import fields: PUBLISHER, PAGES, PURCHDATE, LOCATION, "
                                           "BOOKFORMAT, BOOKNUM, SERIES, PUBDATE, PURCHPRICE, LISTPRICE, COMMENTS, "
                                           "READ, CATEGORY, STORENAME, RATING\n";
        // Rows are counted from 1 without the header. Row 2 has no title and row 4 has no author,
        // so the message names 2 and 4.
        QTest::newRow("rows without author or title")
            << importFile(
                   {{"AUTHOR", "A", "TITLE", "T"}, {"AUTHOR", "A"}, {"AUTHOR", "B", "TITLE", "U"}, {"TITLE", "V"}})
            << "rows without author or title: 2, 4\n";
        QTest::newRow("no rows") << importFile({}) << "no rows to import\n";
    }
    void refusesAFileThatIsNotReady()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, err);
        TestDataDir dir;
        writeCatalogue(dir);
        dir.write("in.csv", csv);
        // The snapshot comes after in.csv is written. Taken earlier, it would differ by that file
        // and the last comparison would fail even for a proper refusal.
        const auto before = dir.snapshot();
        const CliRun r = runCli({"--data-dir", dir.path(), "import-csv", dir.filePath("in.csv")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        // The whole text is compared: these refusals come without the program name in front,
        // unlike the one for a file that cannot be opened.
        QCOMPARE(r.err, err);
        QCOMPARE(dir.snapshot(), before);
    }

    void refusesAMissingFile()
    {
        TestDataDir dir;
        const CliRun r = runCli({"--data-dir", dir.path(), "import-csv", "/nonexistent/in.csv"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("shelvana-cli: Cannot open file /nonexistent/in.csv\n"));
    }

    // The messages are beginnings only, since the usage text follows them.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("import without file") << QStringList{"import-csv"} << "import-csv needs one file";
        // An unknown kind and a missing file give the same message, which starts with the list of
        // kinds.
        QTest::newRow("export unknown kind") << QStringList{"export-csv", "books", "-"} << "export-csv needs database";
        QTest::newRow("export without file") << QStringList{"export-csv", "isbn"} << "export-csv needs database";
        QTest::newRow("plain elsewhere") << QStringList{"export-csv", "isbn", "-", "--book-number-plain"}
                                         << "--book-number-plain applies to import-csv only";
        // No x.csv is written by the test, yet status 2 is expected and not 1: a misplaced option
        // is reported before the file is opened.
        QTest::newRow("no header elsewhere")
            << QStringList{"import-csv", "x.csv", "--no-header"} << "--no-header applies to export-csv only";
        QTest::newRow("raw elsewhere") << QStringList{"import-csv", "x.csv", "--raw"}
                                       << "--raw applies to export-csv only";
        // The option takes no value, so the form with an equals sign counts as an unknown option.
        QTest::newRow("raw with a value")
            << QStringList{"export-csv", "isbn", "-", "--raw=yes"} << "unknown option --raw=yes";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestDataDir dir;
        const CliRun r = runCliOn(dir, args);
        QCOMPARE(r.status, 2);
        // On failure this prints the actual error text, which a plain QVERIFY would not show.
        QVERIFY2(r.err.startsWith(QStringLiteral("shelvana-cli: ") + message), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("export-csv database|simple|isbn|wishlist FILE [--no-header]")));
    }
};

// Makes a main function with a QCoreApplication, so the test runs without a display. The moc file
// is included below because the class with Q_OBJECT is defined in this source file, and its name
// must follow the file's name.
QTEST_GUILESS_MAIN(TestCsvCli)
#include "test_csv_cli.moc"
