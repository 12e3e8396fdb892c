// The export: the preview of each kind with its conversions, the header row, writing the
// file, and a catalogue exported whole and imported back.
#include "exchange/CsvExport.h"
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/TableRows.h"
#include "support/TestDataDir.h"
#include "support/TestFormats.h"

#include <QFile>
#include <QtTest>

namespace {

// Finds the column by its header name, so the tests do not depend on column positions. Row 0 is
// the first record only while no header row has been inserted, and the preview must still have its
// full set of columns.
QString cellOf(const CatalogTable &preview, ExportKind kind, const QString &header, int row = 0)
{
    return preview.GetCell(int(ExportHeader(kind).indexOf(header)), row);
}

// A catalogue of many books with varied values, the same on every run, as the program
// stores them in the given regional formats: prices with decimals, purchase dates, book
// numbers, several tags in the order the book editor saves them, accented names, commas
// and quotes in titles and names, and empty cells.
Catalogue generatedCatalogue(int count, const RegionalFormats &formats)
{
    const QStringList authors = {"Austen, Jane",
                                 QString::fromUtf8("Mikha\u00efl Boulgakov"),
                                 QString::fromUtf8("Bront\u00eb, \"Charlotte\""),
                                 "O'Brien, Flann",
                                 QString::fromUtf8("\u00c9mile Zola"),
                                 "Lee, Ann",
                                 "Tolkien, J. R. R."};
    // The semicolon in the first name is the character that joins tags in an export. In a series
    // name it must stay plain text. The last name begins like a formula and gets the export's
    // quote.
    const QStringList series = {"Harbour; Tales", "Discworld", QString::fromUtf8("Les Rougon-Macquart"), "A, B & C",
                                "-dash"};
    const QStringList publishers = {"Penguin", QString::fromUtf8("Gallimard \u00c9ditions"), "Faber & Faber", "@home"};
    const QStringList stores = {"Shop", "Books, Etc.", QString::fromUtf8("Librairie du Caf\u00e9"), "+44 20"};
    const QStringList bindings = {"Paperback", QString::fromUtf8("Broch\u00e9"), "Hardcover"};
    const QStringList locations = {"Shelf", "Reading", "Attic, box 2"};
    const QStringList categories = {"Fiction", QString::fromUtf8("Po\u00e9sie"), "History"};
    // None of these names holds a semicolon, because the export joins tag names with it. The comma
    // in one of them does no harm in the catalogue, where a book stores the tags' keys and not
    // their names.
    const QStringList tags = {"Fantasy",
                              "Signed",
                              QString::fromUtf8("B\u00fccher"),
                              "first edition",
                              QString::fromUtf8("\u00c9migr\u00e9"),
                              "to read",
                              "Sci-Fi, classic",
                              "zebra"};
    CatalogueBuilder builder;
    // Gives each table its own hundred: the first author is 101 and the third tag is 803. Keys
    // stay distinct between tables as long as no list reaches a hundred names.
    const auto key = [](int table, int index) { return QString::number(table * 100 + index + 1); };
    for (int i = 0; i < authors.size(); ++i)
        builder.author(key(1, i), authors[i], authors[i]);
    // The position in this list fixes the table number used in the keys: series are 2, publishers
    // 3, stores 4, bindings 5, locations 6, categories 7 and tags 8. The calls to lookup and the
    // tag keys below repeat these numbers, so reordering the list would break the links from books
    // to names.
    const QList<QPair<TableId, QStringList>> named = {
        {TableId::Series, series},     {TableId::Publishers, publishers}, {TableId::Stores, stores},
        {TableId::Bindings, bindings}, {TableId::Locations, locations},   {TableId::Categories, categories},
        {TableId::Tags, tags}};
    for (int t = 0; t < named.size(); ++t) {
        for (int i = 0; i < named[t].second.size(); ++i)
            builder.named(named[t].first, key(t + 2, i), named[t].second[i]);
    }
    // Cycles through the keys of a table, with one extra step for an empty cell where that is
    // allowed. With the five series, book 4 gets key 205, book 5 gets an empty cell and book 6
    // starts again at 201. Without the extra step pick never reaches size, so authors are never
    // empty, which matters because the import refuses rows without an author.
    const auto lookup = [&key](int i, int table, int size, bool canBeEmpty) {
        const int pick = i % (size + (canBeEmpty ? 1 : 0));
        return pick == size ? QString() : key(table, pick);
    };
    // Titles and names that a spreadsheet would open as formulas, and ones that already
    // begin with the quote the export puts in front of those.
    const QStringList titles = {"Emma",
                                "Say \"Hi\", Emma",
                                "One, Two",
                                QString::fromUtf8("L'\u00c9tranger"),
                                "The \"Quoted\" One",
                                "Plain",
                                "=SUM(A1)",
                                "'Tis the Season",
                                "'=quoted already",
                                "-"};
    // Empty book numbers stand beside whole and decimal ones, so the round trip also shows that an
    // empty number stays empty.
    const QStringList bookNumbers = {"", "1", "12", "2.5", "3", ""};
    // Covers an ampersand, a CR LF inside a cell, rich text markup, double quotes, a leading tab
    // and a formula. The double quotes are the one part that the export drops, so a comparison
    // with the stored text has to drop them too.
    const QStringList descriptions = {"",
                                      "Tom & Jerry",
                                      "Line one\r\nLine two, with a comma",
                                      "{\\rtf1\\ansi Rich \\b text\\b0 }",
                                      "She said \"no\", then left",
                                      "\tA note after a tab",
                                      "=HYPERLINK(\"http://x\", \"y\")"};
    // The values depend on the book's number alone. The differing divisors and cycle lengths below
    // make the fields change at different paces, so that many combinations occur, empty cells
    // among them.
    for (int i = 0; i < count; ++i) {
        // Each book carries the tags of the bits of its number, in the editor's order.
        QStringList tagNames;
        for (int t = 0; t < tags.size(); ++t) {
            // The shift binds tighter than the bit test, and that tighter than the logical and.
            // Book 2 gives 14, binary 1110, so it takes tags 1, 2 and 3. Book 0 gives 0 and has no
            // tags. After three tags the higher bits are ignored.
            if ((i * 7 + i / 3) >> t & 1 && tagNames.size() < 3)
                tagNames.append(tags[t]);
        }
        // The tags cell is later compared byte for byte after an import, so the order counts. Book
        // 2 collects Signed, Bücher and first edition, and the sort puts Signed last.
        std::sort(tagNames.begin(), tagNames.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // Each key is followed by a comma, the last one included. Since the names have been
        // sorted, the key comes from the name's position in the original list: book 2 ends up with
        // 803,804,802 and a closing comma.
        QString tagKeys;
        for (const QString &name : tagNames)
            tagKeys += key(8, int(tags.indexOf(name))) + u',';
        // Starting at 1000 keeps book keys above the lookup keys, which end at 808.
        const QString bookKey = QString::number(1000 + i);
        // Moves on by 37 days for each book and wraps before 9000, so dates run from 1998 into
        // 2022. Book 2 was bought 74 days after the start, on 16 March 1998.
        const QDate bought = QDate(1998, 1, 1).addDays((i * 37) % 9000);
        // The number at the end of the title makes each title unique and lets a test find a given
        // book, as in =SUM(A1) 6. Every eleventh list price is negative: book 11 has 1441
        // hundredths, so -14.41. The ISBN is computed from a 64-bit constant because it does not
        // fit in an int. Ratings run from 1 to 5 and are empty for every sixth book.
        builder.book(bookKey,
                     {{BookCol::Title, titles[i % titles.size()] + u' ' + QString::number(i)},
                      {BookCol::Series, lookup(i, 2, int(series.size()), true)},
                      {BookCol::BookNumber, bookNumbers[i % bookNumbers.size()]},
                      {BookCol::Author, lookup(i / 2, 1, int(authors.size()), false)},
                      {BookCol::Publisher, lookup(i / 3, 3, int(publishers.size()), true)},
                      {BookCol::Isbn, i % 4 == 0 ? QString() : QString::number(9780140439580LL + i)},
                      {BookCol::Year, i % 5 == 0 ? QString() : QString::number(1800 + i % 220)},
                      {BookCol::Pages, i % 6 == 0 ? QString() : QString::number(90 + i % 900)},
                      {BookCol::Store, lookup(i / 5, 4, int(stores.size()), true)},
                      {BookCol::ListPrice, formats.formatPrice((i % 11 == 0 ? -1 : 1) * (i * 131 % 6000) / 100.0)},
                      {BookCol::PurchasePrice, i % 3 == 0 ? QString() : formats.formatPrice((i * 97 % 4000) / 100.0)},
                      {BookCol::PurchaseDate, i % 7 == 0 ? QString() : formats.formatDate(bought)},
                      {BookCol::Binding, lookup(i / 7, 5, int(bindings.size()), true)},
                      {BookCol::Location, lookup(i / 2, 6, int(locations.size()), true)},
                      {BookCol::Category, lookup(i / 4, 7, int(categories.size()), true)},
                      {BookCol::Read, i % 2 == 0 ? "Y" : "N"},
                      {BookCol::Description, descriptions[i % descriptions.size()]},
                      {BookCol::LargeImage, bookKey + "-large.jpg"},
                      {BookCol::SmallImage, bookKey + "-small.jpg"},
                      {BookCol::Tags, tagKeys},
                      {BookCol::Rating, i % 6 == 0 ? QString() : QString::number(i % 6)}});
    }
    return builder.build();
}

// Every row of a CSV file, each as its fields' bytes.
QList<QList<QByteArray>> csvRows(const QString &path)
{
    QFile file(path);
    // A file that does not open gives no rows instead of an error, so a caller has to check the
    // number of rows before it trusts a comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads the cells as they stand in the file, before the import changes anything: the quote in
    // front of a formula is still there, which lets the tests look for it.
    CsvReader reader(file);
    CsvFields fields;
    QList<QList<QByteArray>> rows;
    while (reader.readRowUtf8(fields))
        rows.append(fields.toList());
    return rows;
}

// The export of the whole catalogue, header row on, written to the file.
bool exportAll(const Catalogue &catalogue, const QString &path)
{
    // The preview is an ordinary table, and the header goes in as its first row before writing.
    // WriteCsvFile adds no header of its own, so without this step the file could not be imported
    // again.
    CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Database);
    InsertExportHeader(preview, ExportKind::Database);
    return bool(WriteCsvFile(path, preview));
}

} // namespace

// Most tests build a catalogue in memory, turn it into a preview table and check its cells, or go
// on to write the file and check its bytes. The round trips then load that file, validate it,
// import it into an empty catalogue and compare the two. Header and formula handling change the
// preview table itself, so the order of those calls shows in the result.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. The current formats are
    // shared by the whole process, and one test below switches them to German, so setting them
    // here keeps the tests independent of their order.
    void init() { RegionalFormats::setCurrent(usFormats()); }

    void headers()
    {
        // Four more than the eighteen import fields, which the loop below requires to be among
        // them.
        QCOMPARE(ExportHeader(ExportKind::Database).size(), 22);
        QCOMPARE(ExportHeader(ExportKind::Simple), (QStringList{"TITLE", "AUTHOR"}));
        QCOMPARE(ExportHeader(ExportKind::Isbn), QStringList{"ISBN"});
        QCOMPARE(ExportHeader(ExportKind::WishList).size(), 13);
        // A full export carries every import field name.
        for (const QString &name : ImportFieldNames())
            QVERIFY2(ExportHeader(ExportKind::Database).contains(name), qPrintable(name));
    }

    // Each row puts one value into one book column and names the export column where the result is
    // expected, since the two tables order and name their columns differently.
    void databaseConversions_data()
    {
        // QtTest checks the type of each value against its column, so the column constants are
        // cast to int in the rows below.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("exported");
        QTest::newRow("series key") << int(BookCol::Series) << "5"
                                    << "SERIES"
                                    << "Harbour";
        // A key without a record is exported as it stands, so the reference is not silently lost.
        QTest::newRow("unknown key stays") << int(BookCol::Series) << "99"
                                           << "SERIES"
                                           << "99";
        // Two authors share key 1 in the test's catalogue, and the name of the first one is
        // expected.
        QTest::newRow("author first match") << int(BookCol::Author) << "1"
                                            << "AUTHOR"
                                            << "Jane Austen";
        // Keys are compared as text. The publisher's key is 8, so 08 does not find it and goes out
        // unchanged.
        QTest::newRow("key compared exactly") << int(BookCol::Publisher) << "08"
                                              << "PUBLISHER"
                                              << "08";
        QTest::newRow("publisher") << int(BookCol::Publisher) << "8"
                                   << "PUBLISHER"
                                   << "Penguin";
        QTest::newRow("store") << int(BookCol::Store) << "6"
                               << "STORENAME"
                               << "Shop";
        QTest::newRow("binding") << int(BookCol::Binding) << "9"
                                 << "BOOKFORMAT"
                                 << "Paper";
        QTest::newRow("location") << int(BookCol::Location) << "7"
                                  << "LOCATION"
                                  << "Shelf";
        QTest::newRow("category") << int(BookCol::Category) << "4"
                                  << "CATEGORY"
                                  << "Fiction";
        QTest::newRow("empty lookup") << int(BookCol::Category) << ""
                                      << "CATEGORY"
                                      << "";
        // The stored list is separated by commas and the exported one by semicolons. A list
        // without the closing comma is read too.
        QTest::newRow("tags") << int(BookCol::Tags) << "3,7"
                              << "TAGS"
                              << "Fantasy;Signed";
        // The closing comma ends the last key and does not start another, so no semicolon follows
        // the name.
        QTest::newRow("tags trailing comma") << int(BookCol::Tags) << "3,"
                                             << "TAGS"
                                             << "Fantasy";
        // Unlike an unknown series or publisher, an unknown tag does not go out as its key. It
        // leaves an empty name, and both separators around it stay.
        QTest::newRow("unknown tag is empty") << int(BookCol::Tags) << "3,99,7"
                                              << "TAGS"
                                              << "Fantasy;;Signed";
        // Tags take the last record of a key, unlike the other lookup columns.
        QTest::newRow("tag last match") << int(BookCol::Tags) << "7,"
                                        << "TAGS"
                                        << "Signed";
        // The empty name of an unknown tag keeps its place at the front as well, so the text
        // starts with a semicolon.
        QTest::newRow("unknown tag first") << int(BookCol::Tags) << "99,3,"
                                           << "TAGS"
                                           << ";Fantasy";
        QTest::newRow("rating 4") << int(BookCol::Rating) << "4"
                                  << "RATING"
                                  << "4";
        // A number outside the ratings, such as 9 here or 0 in the next row, goes out as an empty
        // cell, while text that is not a number is kept.
        QTest::newRow("rating 9") << int(BookCol::Rating) << "9"
                                  << "RATING"
                                  << "";
        QTest::newRow("rating 0") << int(BookCol::Rating) << "0"
                                  << "RATING"
                                  << "";
        QTest::newRow("rating not a number") << int(BookCol::Rating) << "good"
                                             << "RATING"
                                             << "good";
        // The double quotes are removed and not doubled, and the comma stays. This is a conversion
        // of the preview, separate from the enclosing that happens when the file is written.
        QTest::newRow("description quotes") << int(BookCol::Description) << "say \"hi\", then"
                                            << "COMMENTS"
                                            << "say hi, then";
        QTest::newRow("price unchanged") << int(BookCol::ListPrice) << "9.99"
                                         << "LISTPRICE"
                                         << "9.99";
        QTest::newRow("images") << int(BookCol::AmazonImage) << "http://x/c"
                                << "AMAZONIMG"
                                << "http://x/c";
    }
    // Prices go out as stored, whichever locale wrote them and whichever is current, so
    // that no amount is lost or read with the other separator on the way out.
    void pricesGoOutAsStoredUnderAnotherLocale()
    {
        // The two prices use different decimal signs, so whichever locale is current, one of them
        // is foreign to it. Any parsing and formatting on the way out would show in at least one
        // of the cells.
        const Catalogue catalogue =
            CatalogueBuilder()
                .book("100",
                      {{BookCol::Title, "Emma"}, {BookCol::ListPrice, "18.11"}, {BookCol::PurchasePrice, "7,50"}})
                .build();
        // Changes the formats for the whole process. Nothing here sets them back, as init does so
        // before the next test.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        const CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Database);
        QCOMPARE(cellOf(preview, ExportKind::Database, "LISTPRICE"), QStringLiteral("18.11"));
        QCOMPARE(cellOf(preview, ExportKind::Database, "PURCHPRICE"), QStringLiteral("7,50"));
    }

    void databaseConversions()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, header);
        QFETCH(QString, exported);
        // Key 1 has two authors and key 7 has two tags, which is what tells a first match from a
        // last match. The value under test is added to a book that otherwise has only a title.
        const Catalogue catalogue = CatalogueBuilder()
                                        .author("1", "Jane Austen")
                                        .author("1", "Second Jane")
                                        .series("5", "Harbour")
                                        .publisher("8", "Penguin")
                                        .store("6", "Shop")
                                        .binding("9", "Paper")
                                        .location("7", "Shelf")
                                        .category("4", "Fiction")
                                        .tag("3", "Fantasy")
                                        .tag("7", "Signed Copy")
                                        .tag("7", "Signed")
                                        .book("100", {{BookCol::Title, "Emma"}, {column, cell}})
                                        .build();
        const CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Database);
        // The record alone makes one row, as the preview comes without a header row until one is
        // inserted.
        QCOMPARE(preview.RowCount(), 1);
        QCOMPARE(preview.ColCount(), 22);
        QCOMPARE(cellOf(preview, ExportKind::Database, header), exported);
    }

    // What a title is written as in the file: with the formula quote by default, exactly
    // as stored when asked.
    void formulaQuotes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("safe");
        QTest::addColumn<QByteArray>("raw");
        // The parameter types turn the literals into the types of the columns. Passed on directly,
        // a literal would become a QString and not match the two QByteArray columns.
        const auto row = [](const char *name, const QString &stored, const QByteArray &safe, const QByteArray &raw) {
            QTest::newRow(name) << stored << safe << raw;
        };
        row("equals", "=SUM(A1)", "'=SUM(A1)", "=SUM(A1)");
        row("sum", "=1+2", "'=1+2", "=1+2");
        row("plus", "+44 20", "'+44 20", "+44 20");
        row("minus", "-dash", "'-dash", "-dash");
        row("at", "@home", "'@home", "@home");
        row("tab", "\tnote", "'\tnote", "\tnote");
        // A carriage return is written as a vertical tab and the cell is enclosed. The formula
        // quote stands inside the enclosing quotes, in front of the converted character.
        row("carriage return", "\rnote", "\"'\vnote\"", "\"\vnote\"");
        // The formula quote is part of the value, so it goes inside the enclosing quotes that the
        // comma makes necessary.
        row("enclosed", "=1,2", "\"'=1,2\"", "\"=1,2\"");
        // A sign followed by a plain number is left alone, so that negative prices stay numbers in
        // a spreadsheet.
        row("negative price", "-5.00", "-5.00", "-5.00");
        row("negative whole number", "-3", "-3", "-3");
        row("plus one", "+1", "+1", "+1");
        // Digits before the decimal sign are not required.
        row("negative fraction", "-.5", "-.5", "-.5");
        // A comma counts as a decimal sign too, so this is a number and gets no formula quote. It
        // is enclosed only because the comma also separates cells.
        row("decimal comma", "-7,50", "\"-7,50\"", "\"-7,50\"");
        // A second sign makes this a calculation and no longer a number, so it gets the quote.
        row("two numbers", "-1-2", "'-1-2", "-1-2");
        // One decimal sign at most is allowed. A thousands separator together with a point is
        // therefore not taken as a plain number, and two points in the next row are not either.
        row("two separators", "-1,000.50", "\"'-1,000.50\"", "\"-1,000.50\"");
        row("two points", "-1.2.3", "'-1.2.3", "-1.2.3");
        // A sign without any digit is not a number. The same holds for the next three rows, with
        // two signs or a sign and a point.
        row("sign alone", "-", "'-", "-");
        row("plus alone", "+", "'+", "+");
        row("two signs", "--", "'--", "--");
        row("sign and point", "-.", "'-.", "-.");
        // The letter after the quote starts no formula, so the title cannot be mistaken for one
        // quoted by the export and needs no second quote.
        row("title with a quote", "'Tis the Season", "'Tis the Season", "'Tis the Season");
        // The stored quote looks just like one added by the export. A second one is put in front,
        // so that the import can take one off and still return the stored value.
        row("already quoted formula", "'=x", "''=x", "'=x");
        // The number -5 alone would go out unquoted, but once a quote stands before a sign the
        // import could not tell whose it is. Hence the second quote, although the rest is a
        // number.
        row("quoted number", "'-5", "''-5", "'-5");
        row("quote alone", "'", "'", "'");
        // The equals sign matters at the front only. In the next row even one leading blank is
        // enough to leave the value as it is.
        row("formula inside", "a=b", "a=b", "a=b");
        row("space first", " =x", " =x", " =x");
        row("empty", "", "", "");
    }
    void formulaQuotes()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, safe);
        QFETCH(QByteArray, raw);
        const Catalogue catalogue = CatalogueBuilder()
                                        .author("1", "Ann")
                                        .book("100", {{BookCol::Title, stored}, {BookCol::Author, "1"}})
                                        .build();
        TestDataDir dir;
        // Written without a header, so the file is a single line: the title under test, then the
        // fixed author.
        QVERIFY(WriteCsvFile(dir.filePath("safe.csv"), BuildExportPreview(catalogue, ExportKind::Simple)));
        QCOMPARE(dir.read("safe.csv"), safe + ",Ann\r\n");
        QVERIFY(WriteCsvFile(dir.filePath("raw.csv"),
                             BuildExportPreview(catalogue, ExportKind::Simple, ExportValues::ExactlyAsStored)));
        QCOMPARE(dir.read("raw.csv"), raw + ",Ann\r\n");

        // The import reads back what was stored, a leading tab included; a leading blank
        // is trimmed and a carriage return comes back as a line break (CR LF) there.
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Simple);
        // The import finds its fields by the header, so the second file needs one. It replaces the
        // first safe.csv.
        InsertExportHeader(preview, ExportKind::Simple);
        QVERIFY(WriteCsvFile(dir.filePath("safe.csv"), preview));
        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("safe.csv"), table));
        // The loaded table keeps the header as row 0, so the book is in row 1 and its title in
        // column 0.
        QCOMPARE(table.RowCount(), 2);
        // The two kinds of value left out here are changed by the import itself and so cannot be
        // equal. The row count above is still checked for them.
        if (!stored.startsWith(u' ') && !stored.contains(u'\r'))
            QCOMPARE(table.GetCell(0, 1), stored);
    }

    // Every kind of export quotes its values, names of keys and converted values included.
    void everyKindQuotesFormulas_data()
    {
        // The kind travels as an int and is cast back in the test. The raw text is the expected
        // cell without its quote, and the test puts the quote in front of each, so a row with a
        // value that needs none, such as -5, would fail.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("raw");
        const auto row = [](const char *name, ExportKind kind, const char *header, const QString &raw) {
            QTest::newRow(name) << int(kind) << header << raw;
        };
        row("database title", ExportKind::Database, "TITLE", "=T");
        row("database author name", ExportKind::Database, "AUTHOR", "@A");
        row("database series name", ExportKind::Database, "SERIES", "+S");
        row("database description", ExportKind::Database, "COMMENTS", "\tD");
        // The joined text is judged as one cell: the first tag begins with an equals sign, so the
        // whole cell gets one quote at its front.
        row("database tags", ExportKind::Database, "TAGS", "=tag;x");
        row("database images", ExportKind::Database, "LARGEIMG", "-L");
        row("simple title", ExportKind::Simple, "TITLE", "=T");
        row("simple author", ExportKind::Simple, "AUTHOR", "@A");
        row("isbn", ExportKind::Isbn, "ISBN", "-I");
        row("wish author", ExportKind::WishList, "AUTHOR", "@A");
        row("wish title", ExportKind::WishList, "TITLE", "=W");
        // This status is not one of the known numbers, so it passes through as stored and must
        // still be quoted.
        row("wish entry status", ExportKind::WishList, "ENTRYTYPE", "-x");
    }
    void everyKindQuotesFormulas()
    {
        QFETCH(int, kind);
        QFETCH(QString, header);
        QFETCH(QString, raw);
        const Catalogue catalogue =
            CatalogueBuilder()
                .author("1", "@A")
                .series("5", "+S")
                .tag("3", "=tag")
                .tag("4", "x")
                .book("100", {{BookCol::Title, "=T"},
                              {BookCol::Author, "1"},
                              {BookCol::Series, "5"},
                              {BookCol::Isbn, "-I"},
                              {BookCol::Description, "\tD"},
                              {BookCol::LargeImage, "-L"},
                              {BookCol::Tags, "3,4,"}})
                .wish("50", {{WishCol::Author, "1"}, {WishCol::Title, "=W"}, {WishCol::EntryStatus, "-x"}})
                .build();
        // The same catalogue serves all kinds, as it has a book with an ISBN as well as a wish
        // list entry.
        const ExportKind exportKind = ExportKind(kind);
        QCOMPARE(cellOf(BuildExportPreview(catalogue, exportKind), exportKind, header), u'\'' + raw);
        QCOMPARE(cellOf(BuildExportPreview(catalogue, exportKind, ExportValues::ExactlyAsStored), exportKind, header),
                 raw);
    }

    // A preview turned from one way to the other is the preview built that way, its header
    // row, deletions and order kept; and back again.
    void aPreviewChangesWayInPlace()
    {
        const Catalogue catalogue = CatalogueBuilder()
                                        .book("100", {{BookCol::Title, "=b"}})
                                        .book("101", {{BookCol::Title, "'=a"}})
                                        .book("102", {{BookCol::Title, "-5.00"}})
                                        .book("103", {{BookCol::Title, "'Tis"}})
                                        .build();
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Simple);
        InsertExportHeader(preview, ExportKind::Simple);
        // With the header in row 0 the first book is in row 1. Moving it to row 4 puts it last, an
        // order that a preview built afresh would not have. A conversion that rebuilt the table
        // would therefore be noticed.
        preview.MoveRow(1, 4);
        const QList<QStringList> safe = {{"TITLE", "AUTHOR"}, {"''=a", ""}, {"-5.00", ""}, {"'Tis", ""}, {"'=b", ""}};
        QCOMPARE(rowsOf(preview), safe);
        // Takes off one quote where it stands before a formula: ''=a becomes '=a and '=b becomes
        // =b. The quote of 'Tis belongs to the title and stays, and -5.00 never had one.
        ConvertExportValues(preview, ExportValues::ExactlyAsStored);
        QCOMPARE(rowsOf(preview),
                 (QList<QStringList>{{"TITLE", "AUTHOR"}, {"'=a", ""}, {"-5.00", ""}, {"'Tis", ""}, {"=b", ""}}));
        // Converting back must restore the same cells. The stored '=a gets its second quote again,
        // which works only because the step before removed exactly one.
        ConvertExportValues(preview, ExportValues::SafeForSpreadsheets);
        QCOMPARE(rowsOf(preview), safe);
    }

    void kindsAndRows()
    {
        const Catalogue catalogue =
            CatalogueBuilder()
                .author("1", "Jane Austen")
                .book("100", {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}, {BookCol::Isbn, "0140439587"}})
                .book("101", {{BookCol::Title, "Persuasion"}, {BookCol::Author, "1"}})
                .book("102", {{BookCol::Title, "Sanditon"}, {BookCol::Isbn, "123"}})
                .build();
        // A book without an author still gives its row, with an empty cell.
        QCOMPARE(rowsOf(BuildExportPreview(catalogue, ExportKind::Simple)),
                 (QList<QStringList>{{"Emma", "Jane Austen"}, {"Persuasion", "Jane Austen"}, {"Sanditon", ""}}));
        // The book without an ISBN is skipped, so the rows of this preview do not match the
        // catalogue's rows one to one.
        QCOMPARE(rowsOf(BuildExportPreview(catalogue, ExportKind::Isbn)),
                 (QList<QStringList>{{"0140439587"}, {"123"}}));
        QCOMPARE(BuildExportPreview(catalogue, ExportKind::Database).RowCount(), 3);
    }

    void wishList()
    {
        // Gives each of the 13 columns a value, so that a swapped or dropped column shows in the
        // comparison of the whole row.
        const QList<CatalogueBuilder::Cell> cells = {{WishCol::Author, "1"},
                                                     {WishCol::Title, "Sequel"},
                                                     {WishCol::Series, "Harbour"},
                                                     {WishCol::BookNumber, "2"},
                                                     {WishCol::ReleaseMonth, "April"},
                                                     {WishCol::OrderedFrom, "Shop"},
                                                     {WishCol::OrderedDate, "1/2/2024"},
                                                     {WishCol::ShippedDate, "1/3/2024"},
                                                     {WishCol::Available, "Y"},
                                                     {WishCol::ReleaseYear, "2024"},
                                                     {WishCol::EntryStatus, "2"},
                                                     {WishCol::Isbn, "978"},
                                                     {WishCol::Category, "Fiction"}};
        // The other entries cover an author key without a record and the statuses 1, 3 and 4.
        // Status 2 is in the first entry.
        const Catalogue catalogue = CatalogueBuilder()
                                        .author("1", "Jane Austen")
                                        .wish("50", cells)
                                        .wish("51", {{WishCol::Author, "77"}, {WishCol::EntryStatus, "1"}})
                                        .wish("52", {{WishCol::EntryStatus, "3"}})
                                        .wish("53", {{WishCol::EntryStatus, "4"}})
                                        .build();
        const CatalogTable preview = BuildExportPreview(catalogue, ExportKind::WishList);
        QCOMPARE(rowsOf(preview).first(),
                 (QStringList{"Jane Austen", "Sequel", "Harbour", "2", "April", "Shop", "1/2/2024", "1/3/2024", "Y",
                              "2024", "Available", "978", "Fiction"}));
        QCOMPARE(ExportHeader(ExportKind::WishList).at(4), QStringLiteral("RELYEAR"));
        // As with books, an author key without a record goes out as it is.
        QCOMPARE(cellOf(preview, ExportKind::WishList, "AUTHOR", 1), QStringLiteral("77"));
        QCOMPARE(cellOf(preview, ExportKind::WishList, "ENTRYTYPE", 1), QStringLiteral("Not Available"));
        QCOMPARE(cellOf(preview, ExportKind::WishList, "ENTRYTYPE", 2), QStringLiteral("Ordered"));
        // There is no word for status 4, so the number itself is exported and does not become an
        // empty cell.
        QCOMPARE(cellOf(preview, ExportKind::WishList, "ENTRYTYPE", 3), QStringLiteral("4"));
    }

    void headerRowOnAndOff()
    {
        const Catalogue catalogue = CatalogueBuilder().book("100", {{BookCol::Title, "Emma"}}).build();
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Simple);
        // Inserting pushes the records down by one row, and removing takes the first row away
        // again, so the two calls have to be used in pairs.
        InsertExportHeader(preview, ExportKind::Simple);
        QCOMPARE(rowsOf(preview), (QList<QStringList>{{"TITLE", "AUTHOR"}, {"Emma", ""}}));
        RemoveExportHeader(preview);
        QCOMPARE(rowsOf(preview), (QList<QStringList>{{"Emma", ""}}));
    }

    void anEmptyCatalogueWritesTheHeaderOnly()
    {
        TestDataDir dir;
        // The preview has its columns but no rows, which lets the header be inserted even when
        // there is nothing to export.
        CatalogTable preview = BuildExportPreview(CatalogueBuilder().build(), ExportKind::Simple);
        QVERIFY(WriteCsvFile(dir.filePath("none.csv"), preview));
        QCOMPARE(dir.read("none.csv"), QByteArray());
        InsertExportHeader(preview, ExportKind::Simple);
        // The header is the sole row. A blank row kept for an empty table would be counted here
        // and would appear in the file.
        QCOMPARE(preview.RowCount(), 1);
        QVERIFY(WriteCsvFile(dir.filePath("header.csv"), preview));
        QCOMPARE(dir.read("header.csv"), QByteArray("TITLE,AUTHOR\r\n"));
        RemoveExportHeader(preview);
        QVERIFY(WriteCsvFile(dir.filePath("none.csv"), preview));
        QCOMPARE(dir.read("none.csv"), QByteArray());
    }

    // A record whose exported cells are all empty still gives its row, with the header row
    // on or off and after the header row was turned off and on again.
    void anEmptyOnlyRowIsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QByteArray>("written");
        // An empty record is its separators alone: one comma for two columns, 21 for the 22 of the
        // full export and 12 for the 13 of the wish list. The ISBN kind is not in the rows below,
        // as it leaves out a book without an ISBN.
        const QByteArray simpleRow = ",\r\n";
        const QByteArray databaseRow = QByteArray(21, ',') + "\r\n";
        const QByteArray wishRow = QByteArray(12, ',') + "\r\n";
        // CsvLine includes the line end, so the expected row can be appended directly.
        const auto headerLine = [](ExportKind kind) { return CsvLine(ExportHeader(kind)); };
        QTest::newRow("simple, no header") << int(ExportKind::Simple) << false << simpleRow;
        QTest::newRow("simple, header") << int(ExportKind::Simple) << true
                                        << headerLine(ExportKind::Simple) + simpleRow;
        QTest::newRow("database, no header") << int(ExportKind::Database) << false << databaseRow;
        QTest::newRow("database, header")
            << int(ExportKind::Database) << true << headerLine(ExportKind::Database) + databaseRow;
        QTest::newRow("wish list, no header") << int(ExportKind::WishList) << false << wishRow;
        QTest::newRow("wish list, header")
            << int(ExportKind::WishList) << true << headerLine(ExportKind::WishList) + wishRow;
    }
    void anEmptyOnlyRowIsWritten()
    {
        QFETCH(int, kind);
        QFETCH(bool, header);
        QFETCH(QByteArray, written);
        const ExportKind exportKind = ExportKind(kind);
        // One empty book and one empty wish, so each of the three kinds gives exactly one row.
        const Catalogue catalogue = CatalogueBuilder().book("100", {}).wish("50", {}).build();
        CatalogTable preview = BuildExportPreview(catalogue, exportKind);
        QCOMPARE(preview.RowCount(), 1);
        TestDataDir dir;
        // The second round works on a preview whose header has been inserted and removed before,
        // and must write the same bytes as the first.
        for (int round = 0; round < 2; ++round) {
            if (header)
                InsertExportHeader(preview, exportKind);
            QVERIFY(WriteCsvFile(dir.filePath("out.csv"), preview));
            QCOMPARE(dir.read("out.csv"), written);
            if (header)
                RemoveExportHeader(preview);
            // Off and on again: the header comes back above the row, not over it.
            InsertExportHeader(preview, exportKind);
            // Leaves the preview without a header, the state in which the first round began.
            // Otherwise the next round would insert a second one.
            RemoveExportHeader(preview);
        }
    }

    void writesTheFile()
    {
        const Catalogue catalogue =
            CatalogueBuilder()
                .author("1", "Austen, Jane")
                .book("100", {{BookCol::Title, "Say \"Hi\""}, {BookCol::Author, "1"}})
                .book("101", {{BookCol::Title, "One, Two"}, {BookCol::Description, "A \"b\", c\r\nline two"}})
                .build();
        TestDataDir dir;
        CatalogTable simple = BuildExportPreview(catalogue, ExportKind::Simple);
        InsertExportHeader(simple, ExportKind::Simple);
        QVERIFY(WriteCsvFile(dir.filePath("simple.csv"), simple));
        // Quotes inside a cell are doubled and the cell is enclosed, and a comma also calls for
        // enclosing. The second book has no author, so its line ends right after the separator.
        QCOMPARE(dir.read("simple.csv"),
                 QByteArray("TITLE,AUTHOR\r\n\"Say \"\"Hi\"\"\",\"Austen, Jane\"\r\n\"One, Two\",\r\n"));
        const CatalogTable full = BuildExportPreview(catalogue, ExportKind::Database);
        QVERIFY(WriteCsvFile(dir.filePath("full.csv"), full));
        const QByteArray written = dir.read("full.csv");
        // The description lost its double quotes in the preview, and its CR LF was written as one
        // vertical tab. The quotes seen here are those that enclose the cell because of its comma.
        QVERIFY(written.contains(",\"A b, c\vline two\","));
        // One line end for each of the two books, without a header. A line break written as it is
        // stored would make a third.
        QCOMPARE(written.count("\r\n"), 2);
    }

    void aFileThatCannotBeWrittenFails()
    {
        const CatalogTable preview = BuildExportPreview(CatalogueBuilder().build(), ExportKind::Isbn);
        // The directory does not exist, so the file cannot be created. The failure comes back as a
        // Result that tests false and carries the message, to which the command line program adds
        // its own name.
        const Result result = WriteCsvFile(QStringLiteral("/nonexistent/out.csv"), preview);
        QVERIFY(!result);
        QCOMPARE(result.error, QStringLiteral("Cannot Create file /nonexistent/out.csv"));
    }

    void removeColumnOfThePreview()
    {
        const Catalogue catalogue = CatalogueBuilder().book("100", {{BookCol::Title, "Emma"}}).build();
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Simple);
        InsertExportHeader(preview, ExportKind::Simple);
        // Removes the column from the header row and the record alike, as the header is a row of
        // the table. What is left is the empty author, which is written as an empty line and not
        // skipped.
        preview.RemoveColumn(0);
        TestDataDir dir;
        QVERIFY(WriteCsvFile(dir.filePath("out.csv"), preview));
        QCOMPARE(dir.read("out.csv"), QByteArray("AUTHOR\r\n\r\n"));
    }

    // A catalogue exported whole and imported into an empty one gives the same books.
    void exportedAndImportedBack()
    {
        // The first book fills each import field but the description, and the second has little
        // more than a title and an author, so absent values are tried as well.
        const Catalogue source =
            CatalogueBuilder()
                .author("1", "Austen, Jane")
                .author("2", QString::fromUtf8("Bront\u00eb, \"Charlotte\""))
                .series("5", "Harbour; Tales")
                .publisher("8", "Penguin")
                .store("6", "Shop")
                .binding("9", "Paper")
                .location("7", "Shelf")
                .category("4", "Fiction")
                .book("100", {{BookCol::Title, "Emma, a Novel"},
                              {BookCol::Series, "5"},
                              {BookCol::BookNumber, "Book 3"},
                              {BookCol::Author, "1"},
                              {BookCol::Publisher, "8"},
                              {BookCol::Isbn, "0140439587"},
                              {BookCol::Year, "1815"},
                              {BookCol::Pages, "474"},
                              {BookCol::Store, "6"},
                              {BookCol::ListPrice, "$9.99"},
                              {BookCol::PurchasePrice, "$7.50"},
                              {BookCol::PurchaseDate, "2008-03-05"},
                              {BookCol::Binding, "9"},
                              {BookCol::Location, "7"},
                              {BookCol::Category, "4"},
                              {BookCol::Read, "Y"},
                              {BookCol::Rating, "4"}})
                .book("101", {{BookCol::Title, "Jane \"Eyre\""}, {BookCol::Author, "2"}, {BookCol::Read, "N"}})
                .build();
        TestDataDir dir;
        CatalogTable preview = BuildExportPreview(source, ExportKind::Database);
        InsertExportHeader(preview, ExportKind::Database);
        QVERIFY(WriteCsvFile(dir.filePath("all.csv"), preview));

        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("all.csv"), table));
        // Validation looks at the loaded table before anything is imported, and its result decides
        // whether the table is ready.
        QVERIFY(ImportReady(table, ValidateImport(table)));
        Catalogue target = CatalogueBuilder().build();
        // The target starts with no authors, series or other names, so the import has to create
        // each record the books refer to.
        QCOMPARE(ImportBooks(target, table, ImportOptions{true}, usFormats()), 2);

        // The import gives out keys of its own, so a key in the target need not equal the one in
        // the source. This follows the key to its record, column 0 holding the key and column 1
        // the name, and returns the name, or an empty text when there is no record.
        const auto name = [](const Catalogue &c, TableId id, int bookRow, int column) {
            const CatalogTable &names = c.table(id);
            const int row = names.LastRowWithValue(0, c.Database_Books.GetCell(column, bookRow));
            return row < 0 ? QString() : names.GetCell(1, row);
        };
        for (int row = 1; row <= 2; ++row) {
            // These columns hold plain values and not keys, so they can be compared directly.
            // Record rows begin at 1 in both catalogues and the import keeps the order of the
            // books.
            for (const int column : {BookCol::Title, BookCol::BookNumber, BookCol::Isbn, BookCol::Year, BookCol::Pages,
                                     BookCol::Read, BookCol::Rating}) {
                QCOMPARE(target.Database_Books.GetCell(column, row), source.Database_Books.GetCell(column, row));
            }
            const QList<QPair<TableId, int>> lookups = {
                {TableId::Authors, BookCol::Author},       {TableId::Series, BookCol::Series},
                {TableId::Publishers, BookCol::Publisher}, {TableId::Stores, BookCol::Store},
                {TableId::Bindings, BookCol::Binding},     {TableId::Locations, BookCol::Location},
                {TableId::Categories, BookCol::Category}};
            for (const auto &[id, column] : lookups)
                QCOMPARE(name(target, id, row, column), name(source, id, row, column));
        }
        // Prices lose their first character on the way in, as the import expects a sign.
        QCOMPARE(target.Database_Books.GetCell(BookCol::ListPrice, 1), QStringLiteral("9.99"));
        QCOMPARE(target.Database_Books.GetCell(BookCol::PurchaseDate, 1), QStringLiteral("05/03/2008"));
        // A book without a series gets no series record.
        QCOMPARE(target.Database_Series.RecordCount(), 1);
        QCOMPARE(target.Database_Books.GetCell(BookCol::Series, 2), QString());
    }

    // A catalogue exported, imported into an empty catalogue and exported again writes the
    // same eighteen import fields and tags, byte for byte.
    void aGeneratedCatalogueComesBackAsItWent_data()
    {
        // The locales differ in the order of day and month and in the decimal sign. German prices
        // hold a comma, so their cells also have to be enclosed.
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany);
    }
    void aGeneratedCatalogueComesBackAsItWent()
    {
        QFETCH(QLocale, locale);
        // The generator and the import get the same formats by argument, while the current ones
        // stay those set by init. Different formats on the two sides would misread dates and
        // prices.
        const RegionalFormats formats(locale);
        constexpr int kBooks = 10'000;
        const Catalogue source = generatedCatalogue(kBooks, formats);
        TestDataDir dir;
        QVERIFY(exportAll(source, dir.filePath("first.csv")));

        CatalogTable table;
        QVERIFY(LoadImportFile(dir.filePath("first.csv"), table));
        QVERIFY(ImportReady(table, ValidateImport(table)));
        Catalogue target = CatalogueBuilder().build();
        QCOMPARE(ImportBooks(target, table, {}, formats), kBooks);
        // The second file is made from the imported catalogue alone, so whatever the import lost
        // or altered shows as a difference from the first file.
        QVERIFY(exportAll(target, dir.filePath("second.csv")));

        const QList<QList<QByteArray>> first = csvRows(dir.filePath("first.csv"));
        const QList<QList<QByteArray>> second = csvRows(dir.filePath("second.csv"));
        // One row per book and one for the header. This also catches a file that could not be
        // opened, for which csvRows returns no rows.
        QCOMPARE(first.size(), kBooks + 1);
        QCOMPARE(second.size(), first.size());
        QCOMPARE(second.first(), first.first());
        const QStringList header = ExportHeader(ExportKind::Database);
        // Limits the comparison to what the import reads. The full export has further columns,
        // such as the images, that are not import fields and are not expected to come back.
        QList<int> compared;
        for (const QString &name : ImportFieldNames() + QStringList{"TAGS"})
            compared.append(int(header.indexOf(name)));
        QCOMPARE(compared.size(), 19);
        for (int row = 1; row < first.size(); ++row) {
            for (const int column : compared) {
                // The value call gives an empty cell when a row is shorter than expected, where
                // indexing would stop the program. A short row is then reported as a difference
                // like any other.
                if (second[row].value(column) != first[row].value(column)) {
                    QFAIL(qPrintable(QStringLiteral("row %1, %2: \"%3\" came back as \"%4\"")
                                         .arg(row)
                                         .arg(header[column], QString::fromUtf8(first[row].value(column)),
                                              QString::fromUtf8(second[row].value(column)))));
                }
            }
        }
        // Every title, price and description came back as stored (descriptions without
        // their double quotes, which the export removes), formulas and quotes included,
        // and went out with the formula quote.
        for (int row = 1; row <= kBooks; ++row) {
            // Compares the catalogues themselves, since two files could agree while both differ
            // from what was stored. Row n holds the same book in both, as records start at row 1
            // and keep their order.
            for (const int col : {BookCol::Title, BookCol::Description, BookCol::ListPrice}) {
                QString stored = source.Database_Books.GetCell(col, row);
                // Applies to the expected text what the export did to it. Titles are compared with
                // their quotes, as those are doubled in the file and restored on reading.
                if (col == BookCol::Description)
                    stored.remove(u'"');
                if (target.Database_Books.GetCell(col, row) != stored) {
                    QFAIL(qPrintable(QStringLiteral("book %1, column %2: \"%3\" came back as \"%4\"")
                                         .arg(row)
                                         .arg(col)
                                         .arg(stored, target.Database_Books.GetCell(col, row))));
                }
            }
        }
        // Leaves out the header, so position i in the result is the book with number i. The column
        // helper further down counts rows of the file instead, where row 2 is book 1.
        const auto firstCells = [&](const char *name) {
            QList<QByteArray> cells;
            for (int row = 1; row < first.size(); ++row)
                cells.append(first[row].value(int(header.indexOf(name))));
            return cells;
        };
        const QList<QByteArray> titles = firstCells("TITLE");
        // Book 6 has the seventh title, with its number added at the end.
        QVERIFY(titles.contains("'=SUM(A1) 6"));
        QVERIFY(titles.contains("'Tis the Season 7"));
        // The title was stored with one quote, and the file shows the second one that the export
        // adds.
        QVERIFY(titles.contains("''=quoted already 8"));
        // The title is a dash followed by the number 9, with a blank between them. That blank
        // keeps it from being a signed number, so it is quoted.
        QVERIFY(titles.contains("'- 9"));
        QVERIFY(firstCells("SERIES").contains("'-dash"));
        QVERIFY(firstCells("PUBLISHER").contains("'@home"));
        QVERIFY(firstCells("STORENAME").contains("'+44 20"));
        QVERIFY(firstCells("COMMENTS").contains("'\tA note after a tab"));
        // Book 11 has a negative price of 1441 hundredths, so -14.41 in the locale's own form. It
        // is expected without a formula quote, and the next line makes sure the sign really comes
        // first.
        QCOMPARE(firstCells("LISTPRICE").at(11), formats.formatPrice(-(11 * 131 % 6000) / 100.0).toUtf8());
        QVERIFY(firstCells("LISTPRICE").at(11).startsWith('-'));
        // The values were there to be lost.
        const auto column = [&](const char *name, int row) { return first[row].value(int(header.indexOf(name))); };
        // Row 2 of the file is book 1, bought 37 days after 1 January 1998, which is 7 February.
        QCOMPARE(column("PURCHDATE", 2), formats.formatDate(QDate(1998, 1, 1).addDays(37)).toUtf8());
        QCOMPARE(column("BOOKNUM", 2), QByteArray("1"));
        // Book 1 gives 7, binary 111, so it has the first three tags and its cell must hold
        // separators.
        QVERIFY(column("TAGS", 2).contains(';'));
        // The price is 1.31, at least four characters long. A shorter cell would mean that the
        // decimals were missing already in the first file.
        QVERIFY(column("LISTPRICE", 2).size() > 3);
        // The import has to reuse a tag it has created before. A new record for each book's tags
        // would give far more than the eight of the source, and a tag that got lost would give
        // fewer.
        QCOMPARE(target.Database_Tags.RecordCount(), source.Database_Tags.RecordCount());
    }
};

// Runs the tests with a QCoreApplication and no display, as nothing here shows a window. The
// generated moc file has to come after the class it describes.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csv_export.moc"
