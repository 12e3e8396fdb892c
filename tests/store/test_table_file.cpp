// The table file format: the bytes written, the reading rules, damaged input and
// saves that fail part-way.
#include "core/SafeFileWriter.h"
#include "store/CatalogTable.h"
#include "store/Schema.h"
#include "store/TableFile.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Ends every line with CR LF, the last one too, so crlf({"2,2"}) is the five bytes 2 , 2 CR LF.
// Comparisons with serialize rely on that closing line end.
QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// Takes the table by value and returns it after the load, so the caller's own table stays as it
// was and whatever the file does not name comes from the table passed in. A failed load is only
// logged here; the caller's comparisons have to show it.
CatalogTable loaded(const QByteArray &bytes, CatalogTable table = CatalogTable(2, 2))
{
    const Result result = TableFile::loadBytes(table, bytes, QStringLiteral("test.db"));
    if (!result)
        qWarning() << result.error;
    return table;
}

// Two columns and two rows: row 0 holds the headers and row 1 is still blank, so the tests put
// their first record into row 1.
CatalogTable seriesTable()
{
    return Schema::builtInTable(TableId::Series);
}

} // namespace

// QtTest runs each private slot as a test of its own. A slot whose name ends in _data only
// supplies rows: the slot without that ending runs once per row and fetches the columns by the
// names given in addColumn.
class TestTableFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheSeriesExampleByteForByte()
    {
        CatalogTable table = seriesTable();
        table.SetCell(0, 1, QStringLiteral("812"));
        table.SetCell(1, 1, QStringLiteral("Harbour Tales"));
        // The counts come first, columns before rows, then one width line per column, then the
        // cells row by row as column,row,text. So "0,1,812" is column 0 of row 1.
        const QByteArray expected =
            crlf({"2,2", "cw 0,84", "cw 1,480", "0,0,Record Key", "1,0,Series Name", "0,1,812", "1,1,Harbour Tales"});
        QCOMPARE(TableFile::serialize(table), expected);

        // Starting from one column and one row shows that counts, widths and headers all come from
        // the bytes and are not left over from the table.
        CatalogTable fresh(1, 1);
        QVERIFY(TableFile::loadBytes(fresh, expected, QStringLiteral("series.db")).ok);
        QCOMPARE(TableFile::serialize(fresh), expected);
    }

    void emptyTableWritesCountsWidthsAndHeaders()
    {
        const CatalogTable table = seriesTable();
        const QByteArray bytes = TableFile::serialize(table);
        QCOMPARE(bytes, crlf({"2,2", "cw 0,84", "cw 1,480", "0,0,Record Key", "1,0,Series Name"}));
        const CatalogTable back = loaded(bytes, CatalogTable(1, 1));
        // The header row and one blank row make the count 2, yet the table counts as empty, since
        // headers are no records.
        QCOMPARE(back.RowCount(), 2);
        QVERIFY(back.IsEmpty());
        QCOMPARE(TableFile::serialize(back), bytes);
    }

    void countLineOfABooksTable()
    {
        CatalogTable books(24, 151);
        // The column count stands before the row count. No width was set, so 64 is what a new
        // column starts with.
        QVERIFY(TableFile::serialize(books).startsWith("24,151\r\ncw 0,64\r\n"));
    }

    void escapesLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("readBack");
        // CR is written as TAB and LF as BS, so a text with line breaks stays on one line of the
        // file. Reading reverses both.
        QTest::newRow("CR LF") << QByteArray("first\r\nsecond") << QByteArray("first\t\bsecond")
                               << QByteArray("first\r\nsecond");
        // A TAB is turned back into CR only in a text that also holds a BS. Without one it stays a
        // TAB, so a lone CR comes back as TAB.
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\tb") << QByteArray("a\tb");
        // The other side of that rule: the BS of the line break makes every TAB of the text a CR,
        // so the real TAB between a and b reads back as CR.
        QTest::newRow("TAB with CR LF") << QByteArray("a\tb\r\nc") << QByteArray("a\tb\t\bc")
                                        << QByteArray("a\rb\r\nc");
        QTest::newRow("TAB alone") << QByteArray("a\tb") << QByteArray("a\tb") << QByteArray("a\tb");
        // Only the first two commas of a line separate fields; the text runs to the end of the
        // line and needs no quoting.
        QTest::newRow("commas") << QByteArray("Lovelace, Ada, Countess") << QByteArray("Lovelace, Ada, Countess")
                                << QByteArray("Lovelace, Ada, Countess");
        // Our own choices for what the format cannot otherwise carry.
        QTest::newRow("bare LF survives") << QByteArray("one\ntwo") << QByteArray("one\btwo") << QByteArray("one\ntwo");
        // In the file a BS stands for LF, so a real one would read back as a line break. It is
        // dropped on writing instead.
        QTest::newRow("BS left out") << QByteArray("a\bb") << QByteArray("ab") << QByteArray("ab");
        // Ctrl+Z ends the file for the reader, so writing one would cut off all that follows. The
        // literal is split because b is a hex digit and would otherwise become part of the escape.
        QTest::newRow("Ctrl+Z left out") << QByteArray("a\x1a"
                                                       "b")
                                         << QByteArray("ab") << QByteArray("ab");
        QTest::newRow("non-ASCII") << QByteArray("Zoë Ōe") << QByteArray("Zoë Ōe") << QByteArray("Zoë Ōe");
    }

    void escapesLineBreaks()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, readBack);
        CatalogTable table(2, 2);
        table.SetCellUtf8(1, 1, text);
        table.SetCell(0, 1, QStringLiteral("5"));
        // The five line ends counted below are the count line, two width lines, the key "5" and
        // the text. The headers are empty and get no line.
        const QByteArray bytes = TableFile::serialize(table);
        QVERIFY2(bytes.contains("\r\n1,1," + written + "\r\n"), bytes.constData());
        // Only this line and the key line: the text never spans two lines.
        QCOMPARE(bytes.count("\r\n"), 5);
        const CatalogTable back = loaded(bytes, CatalogTable(1, 1));
        // Compared with readBack and not with text, because a lone CR, BS and Ctrl+Z do not
        // survive the round trip.
        QCOMPARE(back.CellUtf8(1, 1), QByteArrayView(readBack));
        QCOMPARE(back.GetCell(0, 1), QStringLiteral("5"));
    }

    // Texts are copied in whole words: every length, with a control character at its
    // start, middle or end, and neighbouring cells of other lengths, is written as the
    // rules say and nothing around it is overwritten.
    void textsOfEveryLengthAreWrittenWhole()
    {
        // LF and CR are escaped, BS and Ctrl+Z are left out, and 0x1f and TAB are written
        // unchanged, so each way of treating a control character is covered.
        const QByteArray controls("\n\b\x1a\x1f\t\r");
        // Lengths 1 to 20 fall below, on and above 8 and 16 bytes, so texts that fill whole words
        // and texts with a remainder are both met.
        for (int length = 1; length <= 20; ++length) {
            for (const char control : controls) {
                // For length 9 the places are 0, 4 and 8; for length 1 all three are 0 and the
                // control character is the whole text.
                for (const int at : {0, length / 2, length - 1}) {
                    QByteArray text;
                    for (int i = 0; i < length; ++i)
                        text.append(char('a' + i));
                    text[at] = control;
                    // What the file should hold: BS and Ctrl+Z left out, line breaks escaped.
                    QByteArray written;
                    for (const char c : std::as_const(text)) {
                        // With length 1 and a BS nothing remains, and the expected line is "1,0,"
                        // with no text: a filled cell keeps its line even when all its characters
                        // are left out.
                        if (c == '\b' || c == '\x1a')
                            continue;
                        written.append(c == '\n' ? '\b' : c == '\r' ? '\t' : c);
                    }
                    CatalogTable table(4, 1);
                    table.SetCellUtf8(0, 0, "Zo\xc3\xab");
                    table.SetCellUtf8(1, 0, text);
                    // Seven bytes longer than the text under test, so the two never have the same
                    // length; at length 1 this neighbour has 8 bytes.
                    table.SetCellUtf8(2, 0, QByteArray(length + 7, 'q'));
                    table.SetCellUtf8(3, 0, "x");
                    const QByteArray expected =
                        "0,0,Zo\xc3\xab\r\n1,0," + written + "\r\n2,0," + QByteArray(length + 7, 'q') + "\r\n3,0,x\r\n";
                    const QByteArray bytes = TableFile::serialize(table);
                    // Only the end is compared, because the count line and four width lines come
                    // before the cells.
                    QVERIFY2(bytes.endsWith(expected),
                             qPrintable(
                                 QStringLiteral("length %1, control %2 at %3").arg(length).arg(int(control)).arg(at)));
                }
            }
        }
    }

    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("cells"); // "col,row=text" expected
        QTest::newRow("LF line ends") << QByteArray("2,2\n0,1,7\n1,1,x\n") << 2 << 2 << QStringList{"0,1=7", "1,1=x"};
        QTest::newRow("lone CR dropped") << QByteArray("2,2\r\n1,1,a\rb\r\n") << 2 << 2 << QStringList{"1,1=ab"};
        // Nothing after Ctrl+Z is read, so the 9 never reaches cell (0, 1). The literal is split
        // to keep the 0 out of the hex escape.
        QTest::newRow("Ctrl+Z ends the file") << QByteArray("2,2\r\n1,1,a\r\n\x1a"
                                                            "0,1,9\r\n")
                                              << 2 << 2 << QStringList{"1,1=a", "0,1="};
        // The part of the line before Ctrl+Z still counts: the cell gets "ab".
        QTest::newRow("Ctrl+Z inside a line") << QByteArray("2,2\r\n1,1,ab\x1a"
                                                            "cd\r\n")
                                              << 2 << 2 << QStringList{"1,1=ab"};
        QTest::newRow("no final line end") << QByteArray("2,2\r\n1,1,end") << 2 << 2 << QStringList{"1,1=end"};
        QTest::newRow("later line wins") << QByteArray("2,3\r\n1,1,a\r\n1,2,b\r\n1,1,c\r\n") << 2 << 3
                                         << QStringList{"1,1=c", "1,2=b"};
        QTest::newRow("any order") << QByteArray("2,3\r\n1,2,b\r\n0,2,k\r\n1,1,a\r\n") << 2 << 3
                                   << QStringList{"1,1=a", "0,2=k", "1,2=b"};
        QTest::newRow("column out of range")
            << QByteArray("2,2\r\n30,1,x\r\n1,1,y\r\n") << 2 << 2 << QStringList{"1,1=y"};
        // A row beyond the count is skipped; the table does not grow to take it in.
        QTest::newRow("row out of range") << QByteArray("2,2\r\n1,500,x\r\n") << 2 << 2 << QStringList{"1,1="};
        QTest::newRow("negative column") << QByteArray("2,2\r\n-1,1,x\r\n") << 2 << 2 << QStringList{"1,1="};
        // A number ends at the first character that is no digit: 2x is 2, 3y is 3 and 1abc is 1.
        QTest::newRow("leading digits") << QByteArray("2x,3y\r\n1abc,2def,text\r\n") << 2 << 3
                                        << QStringList{"1,2=text"};
        QTest::newRow("blanks and sign") << QByteArray(" 2, +3\r\n +1, 2,t\r\n") << 2 << 3 << QStringList{"1,2=t"};
        QTest::newRow("field without digits is 0")
            << QByteArray("2,2\r\nx,1,text\r\n") << 2 << 2 << QStringList{"0,1=text"};
        // A table has at least one column and one row, so counts of zero are raised to 1.
        QTest::newRow("counts of zero") << QByteArray("0,0\r\n") << 1 << 1 << QStringList{};
        // With one comma in the line, the text is what follows it and the row field counts as
        // empty, which gives 0. So "1,hello" fills column 1 of row 0.
        QTest::newRow("missing comma leaves the field before it empty")
            << QByteArray("2,2\r\n1,hello\r\n") << 2 << 2 << QStringList{"1,0=hello"};
        // Read by the general rules, an empty line would mean column 0, row 0 and no text, and
        // would clear the header. It has to be skipped, so H0 stays.
        QTest::newRow("empty line names no cell")
            << QByteArray("2,2\r\n\r\n1,1,a\r\n") << 2 << 2 << QStringList{"0,0=H0", "1,1=a"};
    }

    void readingRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QStringList, cells);
        CatalogTable table(2, 2);
        // Gives the header cell a text, so that a line wrongly read as cell (0, 0) would show.
        table.SetCell(0, 0, QStringLiteral("H0"));
        table = loaded(file, table);
        QCOMPARE(table.ColCount(), cols);
        QCOMPARE(table.RowCount(), rows);
        for (const QString &cell : cells) {
            // An entry such as "1,1=ab" splits at the first equals sign into place and text.
            // "0,1=" therefore expects an empty cell.
            const QString place = cell.section(u'=', 0, 0);
            QCOMPARE(table.GetCell(place.section(u',', 0, 0).toInt(), place.section(u',', 1, 1).toInt()),
                     cell.section(u'=', 1));
        }
    }

    void columnWidthLines()
    {
        // A width line is cw column,width and follows the same number rules: 480junk is 480 and
        // the blank before 77 is skipped. Columns 40 and -1 do not exist, so their lines change
        // nothing.
        const CatalogTable table =
            loaded(crlf({"3,2", "cw 0,84", "cw 1,480junk", "cw 40,99", "cw -1,5", "cw 2, 77"}), CatalogTable(3, 2));
        QCOMPARE(table.ColumnWidth(0), 84);
        QCOMPARE(table.ColumnWidth(1), 480);
        QCOMPARE(table.ColumnWidth(2), 77);
    }

    void loadKeepsWhatTheFileDoesNotMention()
    {
        CatalogTable books = Schema::builtInTable(TableId::Books);
        // The file has neither header nor width lines. The headers and the width 45 checked below
        // can only come from the built-in table passed in.
        books = loaded(crlf({"21,3", "0,1,11", "1,1,Title One", "0,2,22"}), books);
        QCOMPARE(books.GetCell(0, 0), QStringLiteral("Record Key"));
        QCOMPARE(books.GetCell(8, 0), QStringLiteral("Number of Pages"));
        QCOMPARE(books.ColumnWidth(1), 45);
        QCOMPARE(books.GetCell(1, 1), QStringLiteral("Title One"));
        QCOMPARE(books.RowCount(), 3);

        // Loading over a filled row replaces only the cells named.
        CatalogTable filled(3, 2);
        filled.SetCell(0, 1, QStringLiteral("a"));
        filled.SetCell(1, 1, QStringLiteral("b"));
        filled.SetCell(2, 1, QStringLiteral("c"));
        filled = loaded(crlf({"3,2", "2,1,z", "0,1,y"}), filled);
        QCOMPARE(filled.GetCell(0, 1), QStringLiteral("y"));
        QCOMPARE(filled.GetCell(1, 1), QStringLiteral("b"));
        QCOMPARE(filled.GetCell(2, 1), QStringLiteral("z"));
    }

    void emptyFileLeavesTheTableAsItWas()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("databases/series.db"), QByteArray());
        CatalogTable table = seriesTable();
        table.SetCell(1, 1, QStringLiteral("kept"));
        // A file of zero bytes is no error: the load succeeds and changes neither counts nor
        // cells.
        QVERIFY(table.LoadFromFile(dir.filePath(QStringLiteral("databases/series.db"))).ok);
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("kept"));
        QCOMPARE(table.RowCount(), 2);
        QCOMPARE(table.ColCount(), 2);

        // An empty first line keeps the counts too.
        table = loaded(crlf({"", "1,1,x"}), table);
        // The empty line took the place of the count line. The cell line after it was still read
        // as a cell, not as counts.
        QCOMPARE(table.RowCount(), 2);
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("x"));
    }

    void windows1252FileIsReadAsSuch()
    {
        // None of these bytes forms valid UTF-8 where it stands: 0xE9 would need two continuation
        // bytes but is followed by a blank.
        const CatalogTable table = loaded(crlf({"2,2", "1,1,Caf\xe9 \x80 \x93quoted\x94"}));
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("Café € “quoted”"));
        // Written back, it is UTF-8.
        QVERIFY(TableFile::serialize(table).contains("1,1,Caf\xc3\xa9 \xe2\x82\xac"));
    }

    void byteOrderMarkIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cell"); // cell (1, 1)
        const QByteArray mark = "\xEF\xBB\xBF";
        // Left in place, the mark would stand before the digits and the column field would read as
        // 0, by the rule for fields without digits.
        QTest::newRow("before the count line") << mark + crlf({"24,3", "1,1,Title"}) << 24 << 3 << "Title";
        QTest::newRow("before Windows-1252 text") << mark + crlf({"2,2", "1,1,Caf\xe9"}) << 2 << 2 << "Café";
        // With the mark taken off no bytes remain, so this behaves as an empty file: counts and
        // cells stay.
        QTest::newRow("nothing after it") << mark << 2 << 2 << "kept";
    }

    void byteOrderMarkIsSkipped()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QString, cell);
        CatalogTable table(2, 2);
        table.SetCell(1, 1, QStringLiteral("kept"));
        // The same bytes go through loadBytes and, below, through a real file, since both ways in
        // have to skip the mark.
        const CatalogTable fromBytes = loaded(file, table);
        TestDataDir dir;
        dir.write(QStringLiteral("databases/t.db"), file);
        CatalogTable fromFile = table;
        QVERIFY(fromFile.LoadFromFile(dir.filePath(QStringLiteral("databases/t.db"))).ok);
        for (const CatalogTable &t : {fromBytes, fromFile}) {
            QCOMPARE(t.ColCount(), cols);
            QCOMPARE(t.RowCount(), rows);
            QCOMPARE(t.GetCell(1, 1), cell);
            QVERIFY(!TableFile::serialize(t).startsWith("\xEF\xBB\xBF"));
        }
    }

    void encodingIsDecidedLineByLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cells"); // rows 1, 2, ... of column 1
        // The bad byte in row 2 must not change how its neighbours are read. Decoded as
        // Windows-1252, row 1 would become "CafÃ©". The last literal is split because e is a hex
        // digit.
        QTest::newRow("UTF-8 names beside one Windows-1252 byte") << crlf({"2,4", "1,1,Caf\xc3\xa9", "1,2,Caf\xe9",
                                                                           "1,3,\xc5\x8c"
                                                                           "e"})
                                                                  << QStringList{"Café", "Café", "Ōe"};
        // Decoding and the TAB and BS escapes have to work together in both encodings.
        QTest::newRow("Windows-1252 text with a line break")
            << crlf({"2,3", "1,1,Caf\xe9\t\bZo\xeb", "1,2,Zo\xc3\xab\t\bCaf\xc3\xa9"})
            << QStringList{"Café\r\nZoë", "Zoë\r\nCafé"};
        // The blanks before the numbers take these lines off the plain column,row,text form; the
        // encoding must be decided the same way there.
        QTest::newRow("lines read by the general rules")
            << crlf({"2,3", " 1, 1,Caf\xe9", " 1, 2,Caf\xc3\xa9"}) << QStringList{"Café", "Café"};
        // 0xC3 opens a two-byte sequence, but the line ends right after it. The line is therefore
        // not UTF-8 and the byte is read as Ã.
        QTest::newRow("UTF-8 cut short is Windows-1252") << crlf({"2,2", "1,1,caf\xc3"}) << QStringList{"cafÃ"};
    }

    void encodingIsDecidedLineByLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cells);
        TestDataDir dir;
        dir.write(QStringLiteral("databases/t.db"), file);
        CatalogTable fromFile(2, 2);
        QVERIFY(fromFile.LoadFromFile(dir.filePath(QStringLiteral("databases/t.db"))).ok);
        for (const CatalogTable &t : {loaded(file), fromFile}) {
            for (int r = 0; r < cells.size(); ++r)
                QCOMPARE(t.GetCell(1, r + 1), cells[r]);
            // Saved again, every name is written once in UTF-8, never encoded twice.
            QCOMPARE(loaded(TableFile::serialize(t)).GetCell(1, 1), cells[0]);
        }
    }

    void damagedFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("damage"); // in the warning; empty: no warning
        QTest::addColumn<QString>("cell");   // cell (0, 1) as the reading rules give it
        // Sound data to damage: six rows, the header row and five records, with keys 801 to 805.
        // Every line lies inside the counts.
        QByteArray series = crlf({"2,6", "cw 0,84", "cw 1,480", "0,0,Record Key", "1,0,Series Name"});
        for (int r = 1; r <= 5; ++r)
            series += crlf({"0," + QByteArray::number(r) + "," + QByteArray::number(800 + r),
                            "1," + QByteArray::number(r) + ",Harbour Tales " + QByteArray::number(r)});
        QTest::newRow("sound file") << series << QString() << "801";
        QTest::newRow("LF line ends") << QByteArray(series).replace("\r\n", "\n") << QString() << "801";
        // Odd lines that still name a cell inside the table raise no warning. "x,1,text" lands in
        // column 0, row 1.
        QTest::newRow("empty lines and odd numbers") << crlf({"2,2", "", "x,1,text", " 1, 1,y"}) << QString() << "text";
        // A lone CR is dropped and ends no line, so the whole file is a single line, the count
        // line. No cell is read and (0, 1) stays empty.
        QTest::newRow("CR line ends") << QByteArray(series).replace("\r\n", "\r") << "not separated by line breaks"
                                      << "";
        QTest::newRow("no line breaks") << QByteArray(series).replace("\r\n", "") << "not separated by line breaks"
                                        << "";
        QTest::newRow("CR line ends, small file")
            << QByteArray("2,2\r0,1,5\r1,1,Tide\r") << "not separated by line breaks"
            << "";
        // One CR LF at the very end separates nothing: the file is still one line, and the warning
        // must still come.
        QTest::newRow("CR line ends, last one whole") << QByteArray(series).replace("\r\n", "\r") + "\r\n"
                                                      << "not separated by line breaks"
                                                      << "";
        // With one column only column 0 exists, so the two lines for column 1 fall outside while
        // "0,1,5" is still read.
        QTest::newRow("column count damaged")
            << crlf({"1,2", "0,1,5", "1,1,Name", "1,0,Header"}) << "2 of its lines lie outside the 1 columns and 2 rows"
            << "5";
        // Four rows are rows 0 to 3. Records 4 and 5 have two lines each, which makes the four
        // lines outside.
        QTest::newRow("row count damaged")
            << QByteArray(series).replace("2,6\r\n", "2,4\r\n") << "4 of its lines lie outside the 2 columns and 4 rows"
            << "801";
        // Width lines count as well: there is no column 5.
        QTest::newRow("width line outside")
            << crlf({"2,2", "cw 5,64", "0,1,5"}) << "1 of its lines lie outside the 2 columns and 2 rows"
            << "5";
    }

    void damagedFilesAreReported()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, damage);
        QFETCH(QString, cell);
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("databases/series.db"));
        dir.write(QStringLiteral("databases/series.db"), file);
        CatalogTable fromFile = seriesTable();
        const Result fileResult = fromFile.LoadFromFile(path);
        CatalogTable fromBytes = seriesTable();
        const Result bytesResult = TableFile::loadBytes(fromBytes, file, path);
        for (const Result &result : {fileResult, bytesResult}) {
            // Damage of this kind is a warning, not a failure: the load succeeds and keeps what
            // could be read.
            QVERIFY(result.ok);
            if (damage.isEmpty()) {
                QCOMPARE(result.warnings, QStringList());
            } else {
                // One warning sums up the file, however many lines are outside, and it names the
                // path so that the user can find the file.
                QCOMPARE(result.warnings.size(), 1);
                QVERIFY2(result.warnings.first().startsWith(QStringLiteral("The table file ") + path + u' '),
                         qPrintable(result.warnings.first()));
                QVERIFY2(result.warnings.first().contains(damage), qPrintable(result.warnings.first()));
            }
        }
        // The reading rules stay as they are.
        QCOMPARE(fromFile.GetCell(0, 1), cell);
        // Reading from disk and reading from memory must give the same table, damage included.
        QCOMPARE(TableFile::serialize(fromBytes), TableFile::serialize(fromFile));
    }

    void largeFilesReadInPieces()
    {
        // Over a megabyte of plain lines, then one line longer than a piece, then a
        // Windows-1252 byte near the end: that line alone is read as Windows-1252.
        QByteArray bytes = "3,30002\r\n";
        for (int r = 1; r <= 30000; ++r)
            bytes += "0," + QByteArray::number(r) + "," + QByteArray::number(r) + "\r\n1," + QByteArray::number(r) +
                     ",Tr\xc3\xa9sor " + QByteArray(20, 'x') + "\r\n";
        // 3 << 20 is 3 MiB, all of it the text of one cell.
        const QByteArray longText(3 << 20, 'L');
        bytes += "2,30000," + longText + "\r\n";
        bytes += "1,30001,Caf\xe9\r\n";
        TestDataDir dir;
        dir.write(QStringLiteral("databases/t.db"), bytes);
        CatalogTable table(3, 2);
        // No line of the file names row 0, so this header must still be there after the load.
        table.SetCell(2, 0, QStringLiteral("Kept header"));
        QVERIFY(table.LoadFromFile(dir.filePath(QStringLiteral("databases/t.db"))).ok);
        QCOMPARE(table.RowCount(), 30002);
        QCOMPARE(table.GetCell(2, 0), QStringLiteral("Kept header"));
        QCOMPARE(table.GetCell(1, 30001), QStringLiteral("Café"));
        // A row from the early part of the file: the Windows-1252 byte in the last line must not
        // change how it is read.
        QCOMPARE(table.GetCell(1, 7), QStringLiteral("Trésor ") + QString(20, u'x'));
        QCOMPARE(table.CellUtf8(2, 30000).size(), longText.size());
        QCOMPARE(table.LastRowWithValue(0, QStringLiteral("29999")), 29999);

        // The same file without the Windows-1252 line is UTF-8.
        bytes.chop(QByteArray("1,30001,Caf\xe9\r\n").size());
        dir.write(QStringLiteral("databases/t.db"), bytes);
        CatalogTable utf8(3, 2);
        QVERIFY(utf8.LoadFromFile(dir.filePath(QStringLiteral("databases/t.db"))).ok);
        QCOMPARE(utf8.GetCell(1, 7), QStringLiteral("Trésor ") + QString(20, u'x'));
        // Saving adds width lines, so the sizes are not equal. A lost long text would fall
        // millions of bytes below this limit.
        QCOMPARE(TableFile::serialize(utf8).size() > bytes.size() - 100, true);
    }

    // A big table, with rows without cells, escaped line breaks and a row longer than a
    // block, is written back as the file it was read from, saved or serialized.
    void bigTablesAreWrittenBackAsRead()
    {
        constexpr int kRows = 40000;
        // The row count includes the header row. The headers are empty and get no lines. The cells
        // follow in the order serialize writes them, without which the bytes could not match.
        QByteArray bytes = "3," + QByteArray::number(kRows + 1) + "\r\ncw 0,64\r\ncw 1,120\r\ncw 2,7\r\n";
        for (int r = 1; r <= kRows; ++r) {
            // Rows 1000, 2000 and so on have no line at all. Only the row count keeps them, and
            // the rows after them must not move up.
            if (r % 1000 == 0)
                continue; // a row without cells
            bytes += "0," + QByteArray::number(r) + "," + QByteArray::number(r) + "\r\n";
            if (r % 3 == 0)
                bytes += "1," + QByteArray::number(r) + ",two\tlines\x08here\r\n";
            else if (r == 20000)
                bytes += "1," + QByteArray::number(r) + "," + QByteArray(3 << 20, 'L') + "\r\n";
            else
                bytes += "1," + QByteArray::number(r) + ",Tr\xc3\xa9sor " + QByteArray::number(r * 7) + "\r\n";
            if (r % 5 == 0)
                bytes += "2," + QByteArray::number(r) + ",x\r\n";
        }
        CatalogTable table(1, 1);
        QVERIFY(TableFile::loadBytes(table, bytes, QStringLiteral("big.db")).ok);
        // The BS in the text makes its TAB a CR, so both come back as line breaks and are escaped
        // the same way on saving.
        QCOMPARE(table.GetCell(1, 3), QStringLiteral("two\rlines\nhere"));
        QCOMPARE(TableFile::serialize(table), bytes);
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("big.db"));
        QVERIFY(TableFile::save(table, path).ok);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // serialize and save have to give the same bytes, so the file on disk is compared as well.
        QCOMPARE(saved.readAll(), bytes);
    }

    void damagedCountLineIsRefused()
    {
        CatalogTable table = seriesTable();
        table.SetCell(1, 1, QStringLiteral("kept"));
        // The row count does not fit in 32 bits. Unlike a count that merely leaves lines outside,
        // it makes the load fail, and before anything in the table has changed.
        const Result result =
            TableFile::loadBytes(table, crlf({"2,999999999999", "1,1,x"}), QStringLiteral("/data/series.db"));
        QVERIFY(!result.ok);
        QVERIFY(result.error.startsWith(QStringLiteral("/data/series.db")));
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("kept"));
        QCOMPARE(table.RowCount(), 2);
    }

    void garbageNeverCrashes()
    {
        // Random bytes, truncated lines and binary noise: the rules give some table.
        QByteArray noise;
        // A fixed start value gives the same noise in every run, so a failure can be repeated.
        // Unsigned arithmetic wraps round without undefined behaviour.
        quint32 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245 + 12345;
            const char pool[] = "0123456789,,,\r\n\n\t\b\x1a cwx\xff\xc3";
            // The high bits are used because the low bits of such a generator repeat quickly.
            // Taking 1 from sizeof leaves out the closing zero byte of the pool.
            noise.append(pool[(seed >> 16) % (sizeof(pool) - 1)]);
        }
        CatalogTable table(5, 5);
        // A sound count line in front keeps the noise from being read as counts; it can only
        // become cells, widths or skipped lines.
        QVERIFY(TableFile::loadBytes(table, "5,40\r\n" + noise, QStringLiteral("noise.db")).ok);
        const CatalogTable back = loaded(TableFile::serialize(table), CatalogTable(1, 1));
        QCOMPARE(back.RowCount(), table.RowCount());
        // Saving leaves out BS and Ctrl+Z, so both are removed on each side before comparing. All
        // else must survive the round trip.
        for (int r = 0; r < table.RowCount(); ++r)
            for (int c = 0; c < table.ColCount(); ++c)
                QCOMPARE(back.GetCell(c, r).remove(u'\b').remove(u'\x1a'),
                         table.GetCell(c, r).remove(u'\b').remove(u'\x1a'));
    }

    void missingFileCannotBeOpened()
    {
        TestDataDir dir;
        CatalogTable table = seriesTable();
        const QString path = dir.filePath(QStringLiteral("databases/none.db"));
        const Result result = table.LoadFromFile(path);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("Cannot open file ") + path);
        // A path that exists but is a folder has to fail too, not load as an empty file.
        const Result folder = table.LoadFromFile(dir.filePath(QStringLiteral("databases")));
        QVERIFY(!folder.ok);
    }

    void saveReplacesTheFileAtomically()
    {
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("databases/series.db"));
        CatalogTable table = seriesTable();
        table.SetCell(0, 1, QStringLiteral("1"));
        table.SetCell(1, 1, QStringLiteral("Old"));
        QVERIFY(table.SaveToFile(path).ok);
        const QByteArray before = dir.read(QStringLiteral("databases/series.db"));

        table.SetCell(1, 1, QStringLiteral("New"));
        // The write fails after 10 bytes, before the new content is complete. The old file must
        // stay whole, so the new bytes may not go straight into it.
        SafeFileWriter::setFaultsForTesting({/*failWriteAfterBytes*/ 10, false});
        const Result full = table.SaveToFile(path);
        // Faults are cleared before any check: a failed QVERIFY leaves the slot at once, and a
        // fault still set would break the saves of later tests.
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!full.ok);
        QVERIFY2(full.error.startsWith(path), qPrintable(full.error));
        QCOMPARE(dir.read(QStringLiteral("databases/series.db")), before);

        // Here the fault lies in the last step: the new content is written, but putting it in the
        // place of the old file fails.
        SafeFileWriter::setFaultsForTesting({-1, /*failRename*/ true});
        const Result refused = table.SaveToFile(path);
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!refused.ok);
        QCOMPARE(dir.read(QStringLiteral("databases/series.db")), before);

        // No temporary files are left behind.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("databases"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("series.db")});

        // The failed saves must not have harmed the table or blocked the path: the same save now
        // goes through.
        QVERIFY(table.SaveToFile(path).ok);
        QVERIFY(dir.read(QStringLiteral("databases/series.db")).contains("1,1,New\r\n"));
    }

    void saveIntoAMissingFolderCannotCreate()
    {
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("nowhere/series.db"));
        // Saving does not make missing folders; it fails and names the path.
        const Result result = seriesTable().SaveToFile(path);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("Cannot Create ") + path);
    }

    void linesInAnyOrderGiveTheSameTable()
    {
        // Columns out of order, a column twice (the later wins), a row split by another
        // row, an empty text clearing what an earlier line gave, and 3,000 columns written
        // from the last to the first.
        QByteArray bytes = "3000,4\r\n2,1,c\r\n0,1,a\r\n1,1,b\r\n0,1,A\r\n0,2,x\r\n1,1,\r\n2,2,z\r\n";
        // Going from 2999 down to 0, each cell belongs before all those already in its row, the
        // worst order for code that expects rising columns.
        for (int c = 2999; c >= 0; --c)
            bytes += "" + QByteArray::number(c) + ",3,v" + QByteArray::number(c) + "\r\n";
        CatalogTable table(1, 1);
        QVERIFY(TableFile::loadBytes(table, bytes, QStringLiteral("order.db")).ok);
        QCOMPARE(table.GetCell(0, 1), QStringLiteral("A"));
        // "1,1,b" came first and "1,1," later. An empty text is a value like any other, so it
        // clears the cell.
        QCOMPARE(table.GetCell(1, 1), QString());
        QCOMPARE(table.GetCell(2, 1), QStringLiteral("c"));
        QCOMPARE(table.GetCell(0, 2), QStringLiteral("x"));
        QCOMPARE(table.GetCell(2, 2), QStringLiteral("z"));
        for (const int c : {0, 1, 1500, 2999})
            QCOMPARE(table.GetCell(c, 3), QStringLiteral("v%1").arg(c));
        // Saved, the lines come in order and read back the same.
        CatalogTable again(1, 1);
        QVERIFY(TableFile::loadBytes(again, TableFile::serialize(table), QStringLiteral("again.db")).ok);
        QCOMPARE(TableFile::serialize(again), TableFile::serialize(table));
    }

    void countLineBeyondTheFileMakesOnlyTheRowsItsLinesName()
    {
        // Almost fifty million rows claimed by a few bytes: no memory for rows the file
        // does not hold, and the cells it does hold are read.
        QByteArray bytes = "2,49999999\r\n0,1,5\r\n1,1,Title\r\n0,3000,7\r\n";
        CatalogTable table(2, 2);
        const Result result = TableFile::loadBytes(table, bytes, QStringLiteral("claims.db"));
        QVERIFY(result.ok);
        QVERIFY(result.warnings.isEmpty());
        // The highest row named is 3000, so rows 0 to 3000 are made, 3001 in all, whatever the
        // count line claims.
        QCOMPARE(table.RowCount(), 3001);
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("Title"));
        QCOMPARE(table.GetCell(0, 3000), QStringLiteral("7"));

        // A count the file could hold is made in full, blank rows included.
        CatalogTable blank(2, 2);
        QVERIFY(TableFile::loadBytes(blank, "2,40\r\n0,1,5\r\n", QStringLiteral("blank.db")).ok);
        // Only row 1 has a line, but 40 rows is a modest claim and is kept.
        QCOMPARE(blank.RowCount(), 40);
    }

    void progressIsReported()
    {
        QByteArray bytes = "2,200001\r\n";
        for (int r = 1; r <= 200000; ++r)
            bytes += "0," + QByteArray::number(r) + "," + QByteArray::number(r) + "\r\n";
        CatalogTable table(2, 2);
        // Starting at -1 lets a first report of 0 bytes done count as ascending.
        qint64 last = -1, total = 0;
        int calls = 0;
        bool ascending = true;
        QVERIFY(TableFile::loadBytes(table, bytes, QStringLiteral("big.db"), [&](qint64 done, qint64 all) {
                    ascending = ascending && done >= last;
                    last = done;
                    total = all;
                    ++calls;
                    return true;
                }).ok);
        QVERIFY(ascending);
        // At least two reports are wanted, so one single call at the end would not pass. The last
        // one must reach the total.
        QVERIFY(calls >= 2);
        QCOMPARE(last, total);
        QCOMPARE(table.GetCell(0, 200000), QStringLiteral("200000"));
    }
};

// Runs the slots with a core application only, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTableFile)
#include "test_table_file.moc"
