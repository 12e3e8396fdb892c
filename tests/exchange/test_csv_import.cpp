// The import: loading a file into the import table, its validation and row commands,
// and the import of its rows as books with every conversion of each column.
#include "catalog/History.h"
#include "editing/TagSelection.h"
#include "exchange/CsvImport.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"
#include "support/CatalogueBuilder.h"
#include "support/HistoryLines.h"
#include "support/TableRows.h"
#include "support/TestDataDir.h"
#include "support/TestFormats.h"

#include <QtTest>

namespace {

// An import table from rows of cells, row 0 the header.
CatalogTable tableOf(const QList<QStringList> &rows)
{
    // Starts at 1 so that even an empty list gives a table one column wide. The type is qsizetype
    // because std::max needs both arguments to be of the same type.
    qsizetype columns = 1;
    for (const QStringList &row : rows)
        columns = std::max(columns, row.size());
    // The table is as wide as its longest row. Cells beyond the end of a shorter row are not set
    // and stay empty, which the tests use for incomplete records. Both the constructor and SetCell
    // take the column before the row.
    CatalogTable table(int(columns), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            table.SetCell(c, r, rows[r][c]);
    }
    return table;
}

// A table with every import field and one record whose cells are the given ones, by name.
CatalogTable oneBook(const QMap<QString, QString> &cells)
{
    // The header comes from ImportFieldNames, so the cells follow its order whatever the order in
    // the map. A field left out of the map becomes an empty cell, and a key that is no import
    // field, such as TAGS, is dropped without a word.
    QStringList header = ImportFieldNames();
    QStringList row;
    for (const QString &name : header)
        row.append(cells.value(name));
    return tableOf({header, row});
}

// The books' cells in one column, in table order.
QStringList bookColumn(const Catalogue &catalogue, int column)
{
    QStringList cells;
    // Row 0 holds the column headers, so the records run from 1 up to and including RecordCount.
    for (int row = 1; row <= catalogue.Database_Books.RecordCount(); ++row)
        cells.append(catalogue.Database_Books.GetCell(column, row));
    return cells;
}

// The names of a lookup table in record order, which is the order in which the import added them
// after the ones already there. Column 1 holds the name in each of the tables passed here.
QStringList names(const CatalogTable &table)
{
    QStringList cells;
    for (int row = 1; row <= table.RecordCount(); ++row)
        cells.append(table.GetCell(1, row));
    return cells;
}

} // namespace

// Most tests build a catalogue and an import table in memory, call ImportBooks and compare the
// catalogue's tables afterwards; the loading tests go through a real file in a temporary
// directory. The row numbers used throughout count the header as 0, so the first record is 1.
class TestCsvImport : public QObject
{
    Q_OBJECT

    const QDateTime m_now{QDate(2024, 5, 31), QTime(14, 5, 6)};

private slots:
    // QtTest calls this before each test and again before each data row, so every one starts with
    // United States formats and a clock that stands still.
    void init()
    {
        RegionalFormats::setCurrent(usFormats());
        SetHistoryClock([this] { return m_now; });
    }
    // The clock set in init holds this, so it is taken out after each test and cannot be called
    // once the test object is gone.
    void cleanup() { SetHistoryClock({}); }

    // Trimming takes off blanks, the tab and also the control character 01 at the end of author.
    // The header has three cells, so Only is filled up with two empty ones, and the blank line
    // stays in the table as a row of three empty cells.
    void loadTrimsCellsAndPadsShortRows()
    {
        TestDataDir dir;
        dir.write("in.csv", " Title ;\tauthor\x01;x\r\n  Emma;Jane \r\nOnly\r\n\r\n");
        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("in.csv"), table));
        QCOMPARE(rowsOf(table),
                 (QList<QStringList>{{"Title", "author", "x"}, {"Emma", "Jane", ""}, {"Only", "", ""}, {"", "", ""}}));
    }

    // The "'" that the export puts before a value a spreadsheet would open as a formula
    // comes off, exactly one, and only there.
    void loadTakesOffTheFormulaQuote_data()
    {
        // The quote comes off before an equals, plus or minus sign, an at sign or a tab. Before
        // anything else it belongs to the value, as in 'Tis the Season.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("cell");
        QTest::newRow("equals") << QByteArray("'=SUM(A1)") << "=SUM(A1)";
        QTest::newRow("plus") << QByteArray("'+44 20") << "+44 20";
        QTest::newRow("minus") << QByteArray("'-dash") << "-dash";
        QTest::newRow("number quoted elsewhere") << QByteArray("'-5.00") << "-5.00";
        QTest::newRow("at") << QByteArray("'@home") << "@home";
        // The tab is still there afterwards, so the cell is trimmed before the quote comes off and
        // not again after it.
        QTest::newRow("tab kept") << QByteArray("'\tnote") << "\tnote";
        // The field's double quotes are undone by the splitting first. Only then does the single
        // quote stand at the start of the value, followed by the equals sign.
        QTest::newRow("quoted field") << QByteArray("\"'=1,2\"") << "=1,2";
        // One quote is removed and the other stays: a value that itself began with '= gains a
        // second quote on the way out and has to keep its own. Two quotes with nothing after them
        // both stay.
        QTest::newRow("one of two quotes") << QByteArray("''=x") << "'=x";
        QTest::newRow("title with a quote") << QByteArray("'Tis the Season") << "'Tis the Season";
        QTest::newRow("quote alone") << QByteArray("'") << "'";
        QTest::newRow("quotes alone") << QByteArray("''") << "''";
        QTest::newRow("quote inside") << QByteArray("a'=b") << "a'=b";
        QTest::newRow("formula without quote") << QByteArray("=1+2") << "=1+2";
        // The blanks go first. Otherwise the quote would not be the first character and would be
        // left in place.
        QTest::newRow("after trimming") << QByteArray("  '=x ") << "=x";
    }
    void loadTakesOffTheFormulaQuote()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, cell);
        TestDataDir dir;
        dir.write("in.csv", "TITLE,AUTHOR\r\n" + field + ",Ann\r\n");
        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("in.csv"), table));
        // Two columns show that the comma in the quoted field '=1,2 did not split it.
        QCOMPARE(table.ColCount(), 2);
        QCOMPARE(table.GetCell(0, 1), cell);
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("Ann"));
    }

    void loadOfAMissingFileFails()
    {
        // The table is filled beforehand to show that a failed load does not leave the former rows
        // in place: it comes back as a single empty cell.
        CatalogTable table = tableOf({{"a", "b"}, {"c", "d"}});
        const Result result = LoadImportFile(QStringLiteral("/nonexistent/books.csv"), table);
        QVERIFY(!result);
        QCOMPARE(result.error, QStringLiteral("Cannot open file /nonexistent/books.csv"));
        QCOMPARE(table.RowCount(), 1);
        QCOMPARE(table.ColCount(), 1);
        QCOMPARE(table.GetCell(0, 0), QString());
    }

    void findColumnByHeader_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("column");
        QTest::newRow("exact") << QStringList{"TITLE", "AUTHOR"} << "AUTHOR" << 1;
        QTest::newRow("lower case") << QStringList{"title", "author"} << "AUTHOR" << 1;
        // TITLE in column 0 and Title in column 2 both match, since case is ignored, and the
        // result is 2. Every caller that looks a field up this way reads the rightmost of several
        // columns of the same name.
        QTest::newRow("last wins") << QStringList{"TITLE", "x", "Title"} << "TITLE" << 2;
        QTest::newRow("missing") << QStringList{"TITLE"} << "AUTHOR" << -1;
    }
    void findColumnByHeader()
    {
        QFETCH(QStringList, header);
        QFETCH(QString, name);
        QFETCH(int, column);
        QCOMPARE(FindColumnByHeader(tableOf({header}), name), column);
    }

    void validation_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("rowsComplete");
        QTest::addColumn<bool>("ready");
        QStringList all = ImportFieldNames();
        // A record of empty cells, one per field. Author and title are put in by the position of
        // their names, so the rows stay right if the order of the fields changes.
        QStringList full(all.size());
        full[all.indexOf("AUTHOR")] = "Jane";
        full[all.indexOf("TITLE")] = "Emma";
        QStringList noTitle = full;
        noTitle[all.indexOf("TITLE")] = "";
        QStringList lower;
        for (const QString &name : all)
            lower.append(name.toLower());
        QTest::newRow("complete") << QList<QStringList>{all, full} << QStringList() << true << true;
        QTest::newRow("names in any case") << QList<QStringList>{lower, full} << QStringList() << true << true;
        QTest::newRow("row without title") << QList<QStringList>{all, full, noTitle} << QStringList() << false << false;
        // With no records no row lacks anything, so rowsHaveAuthorAndTitle is true. The import is
        // still not ready, which is why ImportReady needs the table as well as the validation.
        QTest::newRow("no record rows") << QList<QStringList>{all} << QStringList() << true << false;
        QStringList withoutRating = all;
        // Other at the end makes up for the column taken out, so header and record keep the same
        // width. The cells of full stay under AUTHOR and TITLE only while both come before RATING
        // in the field list, because every name after RATING moves one place to the left.
        withoutRating.removeAll("RATING");
        withoutRating.append("Other");
        QTest::newRow("missing rating") << QList<QStringList>{withoutRating, full} << QStringList{"RATING"} << true
                                        << false;
        // The pattern keeps each name that is not exactly TITLE, so the missing fields are
        // expected in the order of ImportFieldNames. Without an AUTHOR column no row can be
        // complete, even though its title is filled in.
        QTest::newRow("only title") << QList<QStringList>{{"TITLE"}, {"Emma"}}
                                    << QStringList(all.begin(), all.end()).filter(QRegularExpression("^(?!TITLE$)"))
                                    << false << false;
    }
    void validation()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, missing);
        QFETCH(bool, rowsComplete);
        QFETCH(bool, ready);
        const CatalogTable table = tableOf(rows);
        const ImportValidation validation = ValidateImport(table);
        QCOMPARE(validation.missingFields(), missing);
        QCOMPARE(validation.rowsHaveAuthorAndTitle, rowsComplete);
        QCOMPARE(ImportReady(table, validation), ready);
    }

    void addMissingColumnsInTheirOrder()
    {
        // The lower-case title and the mixed-case Author count as present, so neither is added
        // again. The present columns keep their places and spelling, the unknown X included, and
        // the new ones follow on the right.
        CatalogTable table = tableOf({{"title", "X", "Author"}, {"Emma", "1", "Jane"}});
        AddMissingImportColumns(table);
        QStringList header = rowsOf(table).first();
        QCOMPARE(header, (QStringList{"title", "X", "Author", "PUBLISHER", "STORENAME", "BOOKFORMAT", "LOCATION",
                                      "CATEGORY", "SERIES", "BOOKNUM", "RATING", "ISBN", "PUBDATE", "PAGES",
                                      "LISTPRICE", "PURCHPRICE", "PURCHDATE", "READ", "COMMENTS"}));
        // Column 3 is the new PUBLISHER, which is empty in the record that was already there.
        QCOMPARE(table.GetCell(3, 1), QString());
        // The validation is made anew from the changed table; one taken before the columns were
        // added would still list them as missing.
        QVERIFY(ImportReady(table, ValidateImport(table)));
    }

    void rowCommands()
    {
        CatalogTable table = tableOf({{"TITLE", "AUTHOR", "x"},
                                      {"Emma", "Jane", ""},
                                      {"", "", ""},
                                      {"", "Anon", ""},
                                      {"Persuasion", "Jane", ""},
                                      {"", "", "note"},
                                      {"", "", ""}});
        // Rows 2 and 6 are blank, row 3 has an author but no title, and row 5 has only a note. A
        // row is invalid as soon as either author or title is empty. The header, row 0, never
        // counts as invalid.
        QCOMPARE(InvalidImportRows(table), (QList<int>{2, 3, 5, 6}));
        QVERIFY(!ImportRowInvalid(table, 0));
        QVERIFY(!ImportRowInvalid(table, 1));
        QVERIFY(ImportRowInvalid(table, 3));
        // The search begins after the given row: from 3 it answers 5, although row 3 is itself
        // invalid. From the last row it answers -1 and does not start again at the top.
        QCOMPARE(NextInvalidImportRow(table, 0), 2);
        QCOMPARE(NextInvalidImportRow(table, 3), 5);
        QCOMPARE(NextInvalidImportRow(table, 6), -1);
        // Blank means that every cell is empty. Rows 2 and 6 go, while the row with only a note
        // stays although it is still invalid. The rows below a deleted one move up, so row numbers
        // found earlier no longer hold.
        DeleteBlankImportRows(table);
        QCOMPARE(rowsOf(table), (QList<QStringList>{{"TITLE", "AUTHOR", "x"},
                                                    {"Emma", "Jane", ""},
                                                    {"", "Anon", ""},
                                                    {"Persuasion", "Jane", ""},
                                                    {"", "", "note"}}));
        // Deleting every record row leaves the import not ready.
        while (table.RowCount() > 1)
            table.RemoveRow(1);
        QVERIFY(!ImportReady(table, ValidateImport(table)));
    }

    void aMissingColumnMakesEveryRowTheNextInvalidOne()
    {
        const CatalogTable table = tableOf({{"TITLE"}, {"Emma"}, {"Persuasion"}});
        // The search counts a missing AUTHOR column as an empty author in each row, so it steps
        // from 0 to 1 and from 1 to 2 although both titles are there.
        QCOMPARE(NextInvalidImportRow(table, 0), 1);
        QCOMPARE(NextInvalidImportRow(table, 1), 2);
        // Drawn on red only where the column exists.
        QVERIFY(!ImportRowInvalid(table, 1));
    }

    // Each row names the import field, the cell as it stands in the import table, the plain
    // option, and the book column with the text expected in it. All of them run with United States
    // formats, which the expected dates and prices depend on.
    void conversions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("title") << "TITLE"
                               << "Emma" << false << int(BookCol::Title) << "Emma";
        // Without the plain option the text before the number is dropped, however long it is: Book
        // 7, #3 and Vol. 12 give 7, 3 and 12. What remains must be a number to its end, so Book 7a
        // gives an empty cell, as does text with no number in it.
        QTest::newRow("book number after text") << "BOOKNUM"
                                                << "Book 7" << false << int(BookCol::BookNumber) << "7";
        QTest::newRow("book number alone") << "BOOKNUM"
                                           << "7" << false << int(BookCol::BookNumber) << "7";
        QTest::newRow("book number with a decimal part") << "BOOKNUM"
                                                         << "2.5" << false << int(BookCol::BookNumber) << "2.5";
        QTest::newRow("book number after text with a decimal part")
            << "BOOKNUM"
            << "Book 2.5" << false << int(BookCol::BookNumber) << "2.5";
        QTest::newRow("book number after a sign") << "BOOKNUM"
                                                  << "#3" << false << int(BookCol::BookNumber) << "3";
        QTest::newRow("book number after a long text")
            << "BOOKNUM" << QString::fromUtf8("Num\u00e9ro 12") << false << int(BookCol::BookNumber) << "12";
        QTest::newRow("book number text only") << "BOOKNUM"
                                               << "Omnibus" << false << int(BookCol::BookNumber) << "";
        QTest::newRow("book number plain") << "BOOKNUM"
                                           << "7" << true << int(BookCol::BookNumber) << "7";
        // The plain option takes the cell over as it is, text included, so nothing is lost when
        // the number cannot be picked out.
        QTest::newRow("book number plain text") << "BOOKNUM"
                                                << "Book 7" << true << int(BookCol::BookNumber) << "Book 7";
        QTest::newRow("book number vol") << "BOOKNUM"
                                         << "Vol. 12" << false << int(BookCol::BookNumber) << "12";
        QTest::newRow("book number not whole") << "BOOKNUM"
                                               << "Book 7a" << false << int(BookCol::BookNumber) << "";
        QTest::newRow("rating 4") << "RATING"
                                  << "4" << false << int(BookCol::Rating) << "4";
        // Only the whole numbers 1 to 5 are ratings. 0, 6, a word and 2.5 leave the cell empty;
        // they are not rounded or moved to the nearest allowed value, and the book is still
        // imported.
        QTest::newRow("rating 0") << "RATING"
                                  << "0" << false << int(BookCol::Rating) << "";
        QTest::newRow("rating 6") << "RATING"
                                  << "6" << false << int(BookCol::Rating) << "";
        QTest::newRow("rating five") << "RATING"
                                     << "five" << false << int(BookCol::Rating) << "";
        QTest::newRow("rating 2.5") << "RATING"
                                    << "2.5" << false << int(BookCol::Rating) << "";
        // A currency sign in front is dropped along with a blank after it, and the amount is
        // stored as it was written, with its zeros: $12.50 gives 12.50. A leading minus or decimal
        // point belongs to the amount and stays.
        QTest::newRow("list price") << "LISTPRICE"
                                    << "$12.50" << false << int(BookCol::ListPrice) << "12.50";
        QTest::newRow("list price without sign") << "LISTPRICE"
                                                 << "12.50" << false << int(BookCol::ListPrice) << "12.50";
        QTest::newRow("price below ten without sign") << "LISTPRICE"
                                                      << "7.05" << false << int(BookCol::ListPrice) << "7.05";
        QTest::newRow("negative price") << "LISTPRICE"
                                        << "-3.00" << false << int(BookCol::ListPrice) << "-3.00";
        QTest::newRow("price from its decimal point") << "LISTPRICE"
                                                      << ".50" << false << int(BookCol::ListPrice) << ".50";
        QTest::newRow("sign and a blank") << "LISTPRICE"
                                          << "$ 4.00" << false << int(BookCol::ListPrice) << "4.00";
        QTest::newRow("purchase price") << "PURCHPRICE" << QString::fromUtf8("\u20ac7") << false
                                        << int(BookCol::PurchasePrice) << "7";
        QTest::newRow("price not a number") << "PURCHPRICE"
                                            << "$abc" << false << int(BookCol::PurchasePrice) << "";
        // The comma is not the decimal sign of these formats, yet it is accepted before exactly
        // two digits and kept as written. With one digit after it, as in the next case, the cell
        // is left empty.
        QTest::newRow("price with comma, two decimals") << "PURCHPRICE"
                                                        << "$1,50" << false << int(BookCol::PurchasePrice) << "1,50";
        QTest::newRow("price with comma, one decimal") << "PURCHPRICE"
                                                       << "$1,5" << false << int(BookCol::PurchasePrice) << "";
        // Four digits, two and two with dashes are rearranged by position: 25, 03 and 2007 are
        // joined with slashes. The result has the day first even though the formats here put the
        // month first.
        QTest::newRow("purchase date") << "PURCHDATE"
                                       << "2007-03-25" << false << int(BookCol::PurchaseDate) << "25/03/2007";
        QTest::newRow("purchase date in the user's format")
            << "PURCHDATE"
            << "3/25/2007" << false << int(BookCol::PurchaseDate) << "3/25/2007";
        // 03/05/2007 can be read in the user's format, month first, so it is the 5th of March and
        // is written again without zeros. Only a date that this reading refuses is tried with the
        // day first, as in the next case, where 25 can be no month.
        QTest::newRow("purchase date in the user's format with zeros")
            << "PURCHDATE"
            << "03/05/2007" << false << int(BookCol::PurchaseDate) << "3/5/2007";
        QTest::newRow("purchase date day first where only that reads")
            << "PURCHDATE"
            << "25/03/2007" << false << int(BookCol::PurchaseDate) << "3/25/2007";
        // With a one-digit month the positions do not fit, so this is read as a date and written
        // in the user's format. Compare 2007-03-25 above, which comes out as 25/03/2007.
        QTest::newRow("purchase date year-month-day without zeros")
            << "PURCHDATE"
            << "2007-3-25" << false << int(BookCol::PurchaseDate) << "3/25/2007";
        QTest::newRow("purchase date empty") << "PURCHDATE"
                                             << "" << false << int(BookCol::PurchaseDate) << "";
        // The rearranging by position also meets a year alone: day and month are empty, and the
        // two slashes stay in front of 2007.
        QTest::newRow("purchase date year") << "PURCHDATE"
                                            << "2007" << false << int(BookCol::PurchaseDate) << "//2007";
        // What follows the first ten characters is kept, so the time stands after the year.
        QTest::newRow("purchase date with a time")
            << "PURCHDATE"
            << "2007-03-25 10:30" << false << int(BookCol::PurchaseDate) << "25/03/2007 10:30";
        QTest::newRow("read") << "READ"
                              << "Y" << false << int(BookCol::Read) << "Y";
        // An empty cell is stored as N, so an imported book has a definite answer in this column.
        QTest::newRow("read empty") << "READ"
                                    << "" << false << int(BookCol::Read) << "N";
        QTest::newRow("comments") << "COMMENTS"
                                  << "Line one&newline;&newline;Line two" << false << int(BookCol::Description)
                                  << "Line one\n\rLine two";
        // Two newline markers in a row make a single LF CR, as in the case before. Three make two
        // of them, since the one left over from the pair gives its own. Each doublequote marker
        // becomes a quote.
        QTest::newRow("comments markers") << "COMMENTS"
                                          << "a&newline;&newline;&newline;b &doublequote;c&doublequote;" << false
                                          << int(BookCol::Description) << "a\n\r\n\rb \"c\"";
        // The markers are matched by exact case, unlike the column headers, so this one stays as
        // ordinary text.
        QTest::newRow("comments markers in capitals")
            << "COMMENTS"
            << "a&NEWLINE;b" << false << int(BookCol::Description) << "a&NEWLINE;b";
        // The number is carried over as text, which keeps its leading zero.
        QTest::newRow("isbn") << "ISBN"
                              << "0140439587" << false << int(BookCol::Isbn) << "0140439587";
        QTest::newRow("year") << "PUBDATE"
                              << "1815" << false << int(BookCol::Year) << "1815";
        QTest::newRow("pages") << "PAGES"
                               << "474" << false << int(BookCol::Pages) << "474";
    }
    void conversions()
    {
        QFETCH(QString, field);
        QFETCH(QString, cell);
        QFETCH(bool, plain);
        QFETCH(int, column);
        QFETCH(QString, stored);
        Catalogue catalogue = CatalogueBuilder().build();
        // The tested cell is listed last, so where the field is TITLE itself it replaces the
        // default title. The other fields are empty and do not touch the column being checked.
        CatalogTable table = oneBook({{"AUTHOR", "Jane"}, {"TITLE", "Emma"}, {field, cell}});
        QCOMPARE(ImportBooks(catalogue, table, ImportOptions{plain}, usFormats()), 1);
        QCOMPARE(catalogue.Database_Books.RecordCount(), 1);
        QCOMPARE(catalogue.Database_Books.GetCell(column, 1), stored);
        const QString key = catalogue.Database_Books.GetCell(BookCol::RecordKey, 1);
        QVERIFY(!key.isEmpty());
        // The book gets one history entry, found by its new key, with nothing after its
        // separators.
        QCOMPARE(HistoryLines(catalogue, key), QStringList{"Import Book|||"});
        // No field of this import table fills these columns, and they must hold empty text. Tags
        // is among them because TAGS is not one of the names in ImportFieldNames.
        for (const int empty :
             {BookCol::LargeImage, BookCol::SmallImage, BookCol::AmazonImage, BookCol::Tags, BookCol::EbookFile}) {
            QCOMPARE(catalogue.Database_Books.GetCell(empty, 1), QString());
        }
    }

    void pricesInTheUserLocale()
    {
        Catalogue catalogue = CatalogueBuilder().build();
        CatalogTable table = oneBook({{"AUTHOR", "A"},
                                      {"TITLE", "T"},
                                      {"LISTPRICE", QString::fromUtf8("\u20ac12,50")},
                                      {"PURCHPRICE", QString::fromUtf8("\u20ac12.5")}});
        // The formats passed in are the ones that count: the current ones set in init are still
        // those of the United States, where 12,50 would be read by other rules.
        ImportBooks(catalogue, table, {}, RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::ListPrice, 1), QStringLiteral("12,50"));
        // A point before one decimal is no amount where decimals follow a comma.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchasePrice, 1), QString());
    }

    // Cells as the export writes them in the user's locale come back as they went out.
    void cellsInTheUserLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        // In this format 05/06/2020 is the 5th of June. Read with the month first it would be
        // another day, and nothing in the text would show it.
        QTest::newRow("day first") << uk << "PURCHDATE"
                                   << "05/06/2020" << int(BookCol::PurchaseDate) << "05/06/2020";
        QTest::newRow("day first, price") << uk << "PURCHPRICE"
                                          << "18.11" << int(BookCol::PurchasePrice) << "18.11";
        QTest::newRow("dots") << german << "PURCHDATE"
                              << "05.06.2020" << int(BookCol::PurchaseDate) << "05.06.2020";
        QTest::newRow("decimal comma") << german << "LISTPRICE"
                                       << "18,11" << int(BookCol::ListPrice) << "18,11";
        // As .50 does with a decimal point, an amount may begin with the decimal comma, so the
        // comma must not be dropped together with a currency sign.
        QTest::newRow("decimal comma from the comma") << german << "LISTPRICE"
                                                      << ",50" << int(BookCol::ListPrice) << ",50";
        // The user's own format wins over the rearranging by position.
        QTest::newRow("year first") << swedish << "PURCHDATE"
                                    << "2020-06-05" << int(BookCol::PurchaseDate) << "2020-06-05";
        // Here the year-month-day text is not the user's own format, so it is put day first. The
        // Swedish case before has the same text and keeps it, because there it already is the
        // user's format.
        QTest::newRow("year-month-day in another format") << uk << "PURCHDATE"
                                                          << "2020-06-05" << int(BookCol::PurchaseDate) << "05/06/2020";
    }
    void cellsInTheUserLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, field);
        QFETCH(QString, cell);
        QFETCH(int, column);
        QFETCH(QString, stored);
        Catalogue catalogue = CatalogueBuilder().build();
        CatalogTable table = oneBook({{"AUTHOR", "A"}, {"TITLE", "T"}, {field, cell}});
        QCOMPARE(ImportBooks(catalogue, table, {}, RegionalFormats(locale)), 1);
        QCOMPARE(catalogue.Database_Books.GetCell(column, 1), stored);
    }

    // TAGS holds names separated by ";"; each book gets the tags as the editor saves them,
    // and a name that no tag has becomes a tag record, once.
    void tagsAreImported()
    {
        Catalogue catalogue = CatalogueBuilder().tag("3", "Fantasy").tag("7", "signed").build();
        QStringList header = ImportFieldNames();
        // TAGS is optional: it is not in ImportFieldNames, so its absence makes no import unready,
        // and it has to be added by hand here.
        header.append("TAGS");
        // The header is captured by reference and already contains TAGS, so the row is wide enough
        // and indexOf finds the column.
        const auto row = [&header](const QString &title, const QString &tags) {
            QStringList r(header.size());
            r[header.indexOf("AUTHOR")] = "A";
            r[header.indexOf("TITLE")] = title;
            r[header.indexOf("TAGS")] = tags;
            return r;
        };
        // Blanks round a name are dropped and case is ignored, so Signed and fantasy find the tags
        // 7 and 3. Zebra is new in the first book, and the second book's zebra finds that record,
        // which keeps its first spelling. Sorted without regard to case, the first book has
        // Fantasy, signed, Zebra. Empty pieces, as in the text of two semicolons, make no tag.
        CatalogTable table = tableOf({header, row("One", "Zebra;Signed; fantasy"), row("Two", "zebra"),
                                      row("Three", ""), row("Four", ";;"), row("Five", "Fantasy")});
        QCOMPARE(ImportBooks(catalogue, table, {}, usFormats()), 5);
        QCOMPARE(names(catalogue.Database_Tags), (QStringList{"Fantasy", "signed", "Zebra"}));
        // The import makes this key itself, so it is looked up by name instead of being written
        // into the expected text.
        const QString zebra = KeyForName(catalogue.Database_Tags, "Zebra", "Tag");
        QVERIFY(!zebra.isEmpty());
        // In the order of the editor's list (names sorted), each key followed by a comma.
        QCOMPARE(bookColumn(catalogue, BookCol::Tags), (QStringList{"3,7," + zebra + ",", zebra + ",", "", "", "3,"}));
        // As the editor would load and save them: nothing to change.
        TagSelection editorList;
        // The list must hold all tags before a book's keys can be selected in it, and save then
        // compares the selection with the stored text. If the import wrote the keys in another
        // order or without the last comma, merely opening and saving the book would count as a
        // change.
        editorList.fill(catalogue.Database_Tags);
        editorList.loadBook(catalogue.Database_Tags, catalogue.Database_Books.GetCell(BookCol::Tags, 1));
        QCOMPARE(editorList.save(catalogue.Database_Tags, catalogue.Database_Books.GetCell(BookCol::Tags, 1)).changed,
                 false);
    }

    void lookupsResolveToKeys()
    {
        // Authors 1 and 3 differ only in case, so the name SMITH, JOHN matches both and the test
        // can tell which of them is taken.
        Catalogue catalogue = CatalogueBuilder()
                                  .author("1", "Smith, John")
                                  .author("2", "Other")
                                  .author("3", "smith, john")
                                  .series("10", "Harbour")
                                  .location("20", "Shelf")
                                  .build();
        QStringList header = ImportFieldNames();
        // Builds a record from cells given by field name; the fields not named stay empty, which
        // is how the later checks get their cells without a key.
        const auto row = [&header](const QMap<QString, QString> &cells) {
            QStringList r;
            for (const QString &name : header)
                r.append(cells.value(name));
            return r;
        };
        // The first row adds Tides and Fiction and finds Shelf under another spelling. The second
        // adds New Writer and must find the Tides added one row before it, written TIDES. The
        // third finds New Writer, Harbour and Fiction, each in lower case, so names added during
        // the import have to be found by the rows that follow.
        CatalogTable table =
            tableOf({header,
                     row({{"AUTHOR", "SMITH, JOHN"},
                          {"TITLE", "A"},
                          {"SERIES", "Tides"},
                          {"LOCATION", "shelf"},
                          {"CATEGORY", "Fiction"}}),
                     row({{"AUTHOR", "New Writer"},
                          {"TITLE", "B"},
                          {"SERIES", "TIDES"},
                          {"PUBLISHER", "Penguin"},
                          {"STORENAME", "Shop"},
                          {"BOOKFORMAT", "Paper"}}),
                     row({{"AUTHOR", "new writer"}, {"TITLE", "C"}, {"SERIES", "harbour"}, {"CATEGORY", "fiction"}})});
        QCOMPARE(ImportBooks(catalogue, table, {}, usFormats()), 3);

        // The last author of that name wins; a new name is added once, at its first row.
        const QStringList authorKeys = bookColumn(catalogue, BookCol::Author);
        QCOMPARE(authorKeys.at(0), QStringLiteral("3"));
        QCOMPARE(authorKeys.at(1), authorKeys.at(2));
        QCOMPARE(names(catalogue.Database_Authors), (QStringList{"Smith, John", "Other", "smith, john", "New Writer"}));
        QCOMPARE(NameForKey(catalogue.Database_Authors, authorKeys.at(1), "Display Name"),
                 QStringLiteral("New Writer"));
        // TIDES in the second row adds no record, and the series keeps the spelling of the first
        // row.
        QCOMPARE(names(catalogue.Database_Series), (QStringList{"Harbour", "Tides"}));
        const QStringList seriesKeys = bookColumn(catalogue, BookCol::Series);
        QCOMPARE(seriesKeys.at(0), seriesKeys.at(1));
        QCOMPARE(seriesKeys.at(2), QStringLiteral("10"));
        // An empty cell adds nothing and gives no key.
        QCOMPARE(bookColumn(catalogue, BookCol::Location), (QStringList{"20", "", ""}));
        // Two of the three books have no location. They must not add a record with an empty name,
        // which further empty cells would then find and use.
        QCOMPARE(names(catalogue.Database_Locations), QStringList{"Shelf"});
        QCOMPARE(names(catalogue.Database_Categories), QStringList{"Fiction"});
        QCOMPARE(bookColumn(catalogue, BookCol::Category).at(2), bookColumn(catalogue, BookCol::Category).at(0));
        QCOMPARE(bookColumn(catalogue, BookCol::Category).at(1), QString());
        // Each field has a table of its own: PUBLISHER goes to the publishers, STORENAME to the
        // stores and BOOKFORMAT to the bindings.
        QCOMPARE(names(catalogue.Database_Publishers), QStringList{"Penguin"});
        QCOMPARE(names(catalogue.Database_Stores), QStringList{"Shop"});
        QCOMPARE(names(catalogue.Database_Bindings), QStringList{"Paper"});
        QCOMPARE(NameForKey(catalogue.Database_Bindings, bookColumn(catalogue, BookCol::Binding).at(1), "Binding Name"),
                 QStringLiteral("Paper"));
        // The keys go to the books; the import table keeps the names it was given.
        QCOMPARE(table.GetCell(FindColumnByHeader(table, "AUTHOR"), 1), QStringLiteral("SMITH, JOHN"));
        // The blank placeholder records are swept away.
        QCOMPARE(catalogue.Database_Books.RowCount(), 4);
        // One history entry for each book; the authors, series and other names added along the way
        // make none.
        QCOMPARE(catalogue.Database_History.RecordCount(), 3);
    }

    void importingTwiceAddsTwice()
    {
        Catalogue catalogue = CatalogueBuilder().book("5", {{BookCol::Title, "Old"}}).build();
        // A book is not compared with those already there, so the same author and title are added
        // again in the second round. The author is matched by name, which is why a single record A
        // serves both books.
        for (int round = 0; round < 2; ++round) {
            CatalogTable table = oneBook({{"AUTHOR", "A"}, {"TITLE", "T"}});
            QCOMPARE(ImportBooks(catalogue, table, {}, usFormats()), 1);
        }
        QCOMPARE(bookColumn(catalogue, BookCol::Title), (QStringList{"Old", "T", "T"}));
        QCOMPARE(catalogue.Database_Authors.RecordCount(), 1);
    }

    void theRightHandColumnOfTwoIsUsed()
    {
        TestDataDir dir;
        // The extra title column makes two that match the field TITLE. Both lines hold equally
        // many semicolons, which settles the delimiter even though those between empty cells stand
        // in runs.
        QByteArray csv = ImportFieldNames().join(u';').toUtf8() + ";title\r\n";
        QStringList row(ImportFieldNames().size());
        row[ImportFieldNames().indexOf("AUTHOR")] = "A";
        row[ImportFieldNames().indexOf("TITLE")] = "Left";
        csv += row.join(u';').toUtf8() + ";Right\r\n";
        dir.write("in.csv", csv);
        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("in.csv"), table));
        // The two title columns do not count against the import. Validation and import must look
        // at the same one of them, or a row could pass with a title that is not the one stored.
        QVERIFY(ImportReady(table, ValidateImport(table)));
        Catalogue catalogue = CatalogueBuilder().build();
        ImportBooks(catalogue, table, {}, usFormats());
        QCOMPARE(bookColumn(catalogue, BookCol::Title), QStringList{"Right"});
    }

    void progressReachesTheEnd()
    {
        Catalogue catalogue = CatalogueBuilder().build();
        CatalogTable table = oneBook({{"AUTHOR", "A"}, {"TITLE", "T"}});
        // Both start at -1, so a callback that is never called cannot pass. Each call overwrites
        // the values, and those of the last one remain.
        qint64 lastDone = -1, lastTotal = -1;
        ImportBooks(catalogue, table, {}, usFormats(), [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        });
        // The progress is counted in records here: one row ends at 1 of 1, without the header.
        QCOMPARE(lastDone, 1);
        QCOMPARE(lastTotal, 1);
    }
};

// As the import needs no window, a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "test_csv_import.moc"
