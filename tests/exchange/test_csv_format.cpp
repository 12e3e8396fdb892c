// The CSV dialect: the delimiter choice, splitting a line, writing a row, and reading a
// file in its encoding.
#include "exchange/CsvFormat.h"

#include <QBuffer>
#include <QtTest>

namespace {

// Runs a whole CsvReader pass over bytes held in memory and returns its rows, header line
// included. The delimiter is asked for before the first readRow, so the reader must have chosen it
// by then. One list, fields, is filled again by each readRow, and the copy appended to rows is
// what the caller keeps.
QList<QStringList> readAll(const QByteArray &bytes, QChar *delimiter = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    if (delimiter)
        *delimiter = reader.delimiter();
    QList<QStringList> rows;
    QStringList fields;
    while (reader.readRow(fields))
        rows.append(fields);
    return rows;
}

} // namespace

// QtTest pairs the slots by name: a slot ending in _data fills a table, and the slot without that
// ending runs once for each table row, taking its values through QFETCH. A column name must
// therefore be spelled the same in both.
class TestCsvFormat : public QObject
{
    Q_OBJECT

private slots:
    // The cases walk down an order of preference. First come characters standing singly equally
    // often in both lines, where the higher count wins. Then come equal counts of all occurrences,
    // then the highest count in either line, and at last the comma.
    void delimiterChoice_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("commas") << "TITLE,AUTHOR,ISBN"
                                << "Emma,Jane Austen,123"
                                << ",";
        QTest::newRow("semicolons") << "TITLE;AUTHOR"
                                    << "Emma;Austen, Jane"
                                    << ";";
        QTest::newRow("tabs") << "TITLE\tAUTHOR"
                              << "Emma\tJane"
                              << "\t";
        // The comma stands twice in each line and the semicolon once in each. Both have equal
        // counts, so the higher one decides.
        QTest::newRow("equal counts beat more") << "a,b,c;d"
                                                << "a;b,c,d"
                                                << ",";
        QTest::newRow("later candidate with more equal singles") << "a,b|c|d"
                                                                 << "a,b|c|d"
                                                                 << "|";
        // The comma is 1 against 0 and the semicolon 0 against 1, so no single count matches. The
        // dashes are skipped as singles, but counting all of them gives 2 and 2, which beats the
        // unequal ones.
        QTest::newRow("runs of two count as no single") << "a--b,c"
                                                        << "x--y;z"
                                                        << "-";
        QTest::newRow("only in all counts") << "a||b"
                                            << "c||d"
                                            << "|";
        // Semicolons are 2 against 0 and commas 0 against 1. Nothing matches between the lines, so
        // the largest count in one line decides.
        QTest::newRow("highest count in either line") << "a;b;c"
                                                      << "x,y"
                                                      << ";";
        QTest::newRow("earliest on a tie") << "a#b"
                                           << "c@d"
                                           << "#";
        // A file of one line has an empty second line, so no counts can match and the first line
        // alone settles it.
        QTest::newRow("one line") << "a;b;c"
                                  << ""
                                  << ";";
        QTest::newRow("no candidate") << "plain"
                                      << "text"
                                      << ",";
    }
    void delimiterChoice()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, delimiter);
        QCOMPARE(ChooseCsvDelimiter(first, second), delimiter.at(0));
        // The byte version must agree with the QString version on every row. Its result is a
        // single byte, and fromLatin1 widens that to the QChar to compare.
        QCOMPARE(QChar::fromLatin1(ChooseCsvDelimiterUtf8(first.toUtf8(), second.toUtf8())), delimiter.at(0));
    }

    // Each line is split without its line end. Quotes are taken off here, so the expected fields
    // are the values themselves and not their written form.
    void splitting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "a,b,c"
                               << "," << QStringList{"a", "b", "c"};
        // An empty line is one empty field, not an empty list, and n delimiters always make n + 1
        // fields.
        QTest::newRow("empty line") << ""
                                    << "," << QStringList{""};
        QTest::newRow("empty fields") << ",,"
                                      << "," << QStringList{"", "", ""};
        QTest::newRow("quoted delimiter") << "\"Austen, Jane\",Emma"
                                          << "," << QStringList{"Austen, Jane", "Emma"};
        QTest::newRow("doubled quotes in quotes") << "\"say \"\"hi\"\"\",x"
                                                  << "," << QStringList{"say \"hi\"", "x"};
        // A doubled quote becomes one quote even outside a quoted field, while the lone quote of
        // the next case stays as it is.
        QTest::newRow("doubled quotes unquoted") << "a\"\"b,c"
                                                 << "," << QStringList{"a\"b", "c"};
        QTest::newRow("single quote unquoted") << "5\" disk,c"
                                               << "," << QStringList{"5\" disk", "c"};
        QTest::newRow("quoted empty") << "\"\",x"
                                      << "," << QStringList{"", "x"};
        // The closing quote ends only the quoting, not the field: cd is joined to ab, and the
        // field runs on to the next comma.
        QTest::newRow("text after closing quote") << "\"ab\"cd,e"
                                                  << "," << QStringList{"abcd", "e"};
        QTest::newRow("unclosed quote runs to the end") << "\"a,b"
                                                        << "," << QStringList{"a,b"};
        // A row is one line of the file, so a line break inside a value is stored as a vertical
        // tab. Splitting turns it back into CR LF, in quoted and unquoted fields alike.
        QTest::newRow("vertical tab is a line break") << "\"one\vtwo\",x\vy"
                                                      << "," << QStringList{"one\r\ntwo", "x\r\ny"};
        QTest::newRow("semicolons") << "a;\"b;c\";d,e"
                                    << ";" << QStringList{"a", "b;c", "d,e"};
        QTest::newRow("not ASCII") << QString::fromUtf8("Bront\u00eb,\u00c5se") << ","
                                   << QStringList{QString::fromUtf8("Bront\u00eb"), QString::fromUtf8("\u00c5se")};
    }
    void splitting()
    {
        QFETCH(QString, line);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, fields);
        QCOMPARE(SplitCsvLine(line, delimiter.at(0)), fields);
    }

    // CsvLine takes no delimiter: it joins with commas and ends the row with CR LF. A value gets
    // quotes round it only when it holds a comma, a quote or a line break.
    void writing_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << QStringList{"Emma", "1815"} << QByteArray("Emma,1815\r\n");
        QTest::newRow("empty values") << QStringList{"", "x", ""} << QByteArray(",x,\r\n");
        QTest::newRow("comma") << QStringList{"Austen, Jane"} << QByteArray("\"Austen, Jane\"\r\n");
        QTest::newRow("quote") << QStringList{"The \"Best\""} << QByteArray("\"The \"\"Best\"\"\"\r\n");
        QTest::newRow("line break") << QStringList{"one\r\ntwo"} << QByteArray("\"one\vtwo\"\r\n");
        // With a quote and a line break but no comma, the break is written as a plain LF. The next
        // case adds a comma to the same value, and the break becomes a vertical tab again.
        QTest::newRow("quote and line break")
            << QStringList{"say \"a\"\r\nthen b"} << QByteArray("\"say \"\"a\"\"\nthen b\"\r\n");
        QTest::newRow("quote, line break and comma")
            << QStringList{"say \"a\",\r\nthen b"} << QByteArray("\"say \"\"a\"\",\vthen b\"\r\n");
        // A lone LF, a lone CR and the pair LF CR each count as one break, so the three breaks
        // give three vertical tabs and not four.
        QTest::newRow("lone and reversed line breaks")
            << QStringList{"a\nb\rc\n\rd"} << QByteArray("\"a\vb\vc\vd\"\r\n");
        QTest::newRow("UTF-8") << QStringList{QString::fromUtf8("Bront\u00eb")} << QByteArray("Bront\xc3\xab\r\n");
        QTest::newRow("semicolon unquoted") << QStringList{"a;b"} << QByteArray("a;b\r\n");
    }
    void writing()
    {
        QFETCH(QStringList, values);
        QFETCH(QByteArray, line);
        QCOMPARE(CsvLine(values), line);
    }

    // What the writer writes, the reader reads back as it was (line breaks as CR LF).
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("plain") << QStringList{"a", "b"};
        // Empty values at both ends check that the outer commas survive, and the values made only
        // of quotes check that the doubling is undone exactly once.
        QTest::newRow("awkward") << QStringList{"", ",", "\"", "\"\"", "a\"b,c", "\"lead", "trail\"", "x,\"y\"", ""};
        // A value with a double quote and a line break but no comma is written with plain
        // LFs, for spreadsheets; it is the one value this reader, a row per line, cannot
        // take back.
        QTest::newRow("line breaks") << QStringList{"one\r\ntwo", "q\",\r\nr", "p,\r\n\r\nq"};
        QTest::newRow("other candidates") << QStringList{"a;b", "c|d", "e-f", "g&h"};
        QTest::newRow("not ASCII") << QStringList{QString::fromUtf8("\u00e9\u20ac\U0001F4DA"), "z"};
    }
    void roundTrip()
    {
        QFETCH(QStringList, values);
        // The delimiter is chosen from the lines themselves, so a header as wide as the row is put
        // first. Four values give H,H,H,H, whose three commas match the three in the row and
        // outweigh a semicolon, bar, dash or ampersand inside a value.
        const QByteArray header = CsvLine(QStringList(values.size(), QStringLiteral("H")));
        const QList<QStringList> rows = readAll(header + CsvLine(values));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1), values);
    }

    void encoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        const QString bronte = QString::fromUtf8("Bront\u00eb");
        const QString euro = QString::fromUtf8("\u20ac");
        QTest::newRow("UTF-8") << QByteArray("Bront\xc3\xab,\xe2\x82\xac\r\n") << QList<QStringList>{{bronte, euro}};
        // The byte EB is not followed by a continuation byte, so the line is not valid UTF-8 and
        // is read as Windows-1252. There 80 is the euro sign, which plain Latin-1 would not give.
        QTest::newRow("Windows-1252") << QByteArray("Bront\xeb,\x80\r\n") << QList<QStringList>{{bronte, euro}};
        // One line of another program's export in the old code page leaves every other
        // line of the file UTF-8.
        QTest::newRow("one stray byte decides its own line only")
            << QByteArray("AUTHOR,BINDING\r\nMikha\xc3\xafl,Broch\xc3\xa9\r\n\xe9t\xe9,x\r\nBront\xc3\xab,y\r\n")
            << QList<QStringList>{{"AUTHOR", "BINDING"},
                                  {QString::fromUtf8("Mikha\u00efl"), QString::fromUtf8("Broch\u00e9")},
                                  {QString::fromUtf8("\u00e9t\u00e9"), "x"},
                                  {bronte, "y"}};
        // A0 alone is no UTF-8 and becomes a no-break space, but the header line does not settle
        // the file: C3 89 in the next line is still read as one letter.
        QTest::newRow("a stray byte in the header line")
            << QByteArray("TITLE\xa0,AUTHOR\r\n\xc3\x89mile,Zola\r\n")
            << QList<QStringList>{{QString::fromUtf8("TITLE\u00a0"), "AUTHOR"},
                                  {QString::fromUtf8("\u00c9mile"), "Zola"}};
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfTITLE;AUTHOR\r\n")
                                         << QList<QStringList>{{"TITLE", "AUTHOR"}};
        // C3 opens a two-byte sequence that the end of the file cuts off. The whole line then
        // falls back to Windows-1252, where C3 is a letter of its own.
        QTest::newRow("cut sequence at the end")
            << QByteArray("a,b\xc3") << QList<QStringList>{{"a", QString::fromUtf8("b\u00c3")}};
    }
    void encoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(readAll(bytes), rows);
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        // No bytes give no row at all, whereas a blank line between two others counts as a row,
        // and a line end at the very end opens no further one.
        QTest::newRow("empty file") << QByteArray() << 0;
        QTest::newRow("no final line end") << QByteArray("a,b\r\nc,d") << 2;
        QTest::newRow("final line end") << QByteArray("a,b\r\nc,d\r\n") << 2;
        QTest::newRow("LF only") << QByteArray("a,b\nc,d\n") << 2;
        QTest::newRow("blank line") << QByteArray("a,b\r\n\r\nc,d\r\n") << 3;
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        const QList<QStringList> read = readAll(bytes);
        QCOMPARE(read.size(), rows);
        // Only the files of two rows end in c,d. The condition also keeps last() away from the
        // list of the empty file, which has no last element.
        if (rows == 2)
            QCOMPARE(read.last(), (QStringList{"c", "d"}));
    }

    void longFilesAreReadInPieces()
    {
        // Lines longer than a read and more lines than one read holds.
        QByteArray bytes;
        // 3 << 20 is 3,145,728 bytes, all in one cell, so this line has to be put together from
        // several reads.
        const QByteArray longCell(3 << 20, 'x');
        bytes += "a;b\r\n" + longCell + ";1\r\n";
        // For i = 7 the line is 7;"v,""7" and its second field reads back as v,"7. The quoted
        // comma and the doubled quote may fall on the border between two reads anywhere in these
        // lines.
        for (int i = 0; i < 50'000; ++i)
            bytes += QByteArray::number(i) + ";\"v,\"\"" + QByteArray::number(i) + "\"\r\n";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(buffer);
        QCOMPARE(reader.delimiter(), QChar(u';'));
        CsvFields fields;
        // The first call takes the header a;b and the second the line with the long cell, so the
        // loop below starts at the row numbered 0.
        QVERIFY(reader.readRowUtf8(fields));
        QVERIFY(reader.readRowUtf8(fields));
        QCOMPARE(fields.at(0), longCell);
        for (int i = 0; i < 50'000; ++i) {
            QVERIFY(reader.readRowUtf8(fields));
            QCOMPARE(fields.at(1), "v,\"" + QByteArray::number(i));
        }
        QVERIFY(!reader.readRowUtf8(fields));
        // At the end the count of bytes read has to meet the total exactly, including the line
        // ends and the quotes that no field contains.
        QCOMPARE(reader.bytesRead(), reader.totalBytes());
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCsvFormat)
#include "test_csv_format.moc"
