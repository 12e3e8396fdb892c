// Key and name lookups give what a plain scan of the table gives, whatever edits
// come in between, and the table's own operations behave as a grid.
#include "store/CatalogTable.h"
#include "store/Lookups.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"

#include <QtTest>

namespace {

// The lookups written as the plain scans they stand for.
QString scanNameForKey(const CatalogTable &t, const QString &key, const QString &header)
{
    // Neither loop stops at a match, so the last equal header and the last equal key win. Row 0
    // holds the headers, which is why keys are sought from row 1. If either is not found, its -1
    // leads to an empty string.
    int col = -1, row = -1;
    for (int c = 0; c < t.ColCount(); ++c)
        if (t.GetCell(c, 0) == header)
            col = c;
    for (int r = 1; r < t.RowCount(); ++r)
        if (t.GetCell(0, r) == key)
            row = r;
    return col >= 0 && row >= 0 ? t.GetCell(col, row) : QString();
}

QString scanKeyForName(const CatalogTable &t, const QString &name, const QString &header)
{
    // Unlike the scan above, this one lowers both sides of the header and of the name before
    // comparing. The last match still wins, so with "Tide" in row 2 and "TIDE" in row 5 the key of
    // row 5 is returned.
    int col = -1, row = -1;
    for (int c = 0; c < t.ColCount(); ++c)
        if (t.GetCell(c, 0).toLower() == header.toLower())
            col = c;
    if (col < 0)
        return QString();
    for (int r = 1; r < t.RowCount(); ++r)
        if (t.GetCell(col, r).toLower() == name.toLower())
            row = r;
    return row >= 0 ? t.GetCell(0, row) : QString();
}

int scanFirstRow(const CatalogTable &t, int col, const QString &value)
{
    // The first match counts here, compared with case. An empty value is sought like any other and
    // finds the first blank cell.
    for (int r = 1; r < t.RowCount(); ++r)
        if (t.GetCell(col, r) == value)
            return r;
    return -1;
}

QList<int> scanAllRows(const CatalogTable &t, int col, const QString &value)
{
    QList<int> rows;
    // An empty value gives no rows at all, though scanFirstRow does find blank cells. The lookups
    // checked against these two scans have to keep that difference.
    for (int r = 1; r < t.RowCount() && !value.isEmpty(); ++r)
        if (t.GetCell(col, r) == value)
            rows.append(r);
    return rows;
}

// "1" and "01" are equal as numbers but must stay different keys, "x7" is no number at all, and
// the empty key matches blank rows.
const QStringList kKeys = {"", "1", "2", "3", "10", "01", "9999998", "x7"};
// Many names differ only in letter case, so that edits often create ties where the last row must
// win. The set includes letters outside ASCII and outside the BMP, and a capital whose lower case
// is two characters. "tide " differs from "Tide" by its trailing space as well, so those two never
// match.
const QStringList kNames = {"",       "Harbour Tales", "harbour tales", "HARBOUR TALES", "Zoë",      "ZOË", "zoë", "Ōe",
                            "Straße", "Tide",          "tide ",         "İstanbul",      "i̇stanbul", "𐐀sa", "𐐨SA"};

struct Random
{
    quint32 state;
    // The bound must be above zero, since it is a divisor. The result lies between 0 and bound -
    // 1.
    int next(int bound)
    {
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same run of edits everywhere
        // and a failing step can be repeated. The low eight bits are dropped because they repeat
        // after short periods in this kind of generator.
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(bound));
    }
};

} // namespace

class TestLookups : public QObject
{
    Q_OBJECT

    void compareWithScan(const CatalogTable &t, const QString &step)
    {
        // A failed check returns from this helper only, not from the test that called it. A caller
        // that goes on editing must therefore ask whether the test has failed.
        for (const QString &key : kKeys) {
            const QString indexed = NameForKey(t, key, QStringLiteral("Series Name"));
            QVERIFY2(indexed == scanNameForKey(t, key, QStringLiteral("Series Name")),
                     qPrintable(step + " NameForKey " + key));
            // The count and the last row are separate answers to whether the key is present, and
            // they have to agree. Records start at row 1, so a found row is above zero.
            QCOMPARE(t.CountRowsWithValue(0, key) > 0, t.LastRowWithValue(0, key) > 0);
            QVERIFY2(t.FirstRowWithValue(0, key) == scanFirstRow(t, 0, key),
                     qPrintable(step + " FirstRowWithValue " + key));
        }
        for (const QString &name : kNames) {
            // The header is given in lower case here, while FindColumn below gets it as stored:
            // KeyForName ignores the case of headers.
            const QString indexed = KeyForName(t, name, QStringLiteral("series name"));
            QVERIFY2(indexed == scanKeyForName(t, name, QStringLiteral("series name")),
                     qPrintable(step + " KeyForName " + name));
            const int col = t.FindColumn(QStringLiteral("Series Name"));
            QVERIFY2(t.FirstRowWithValue(col, name) == scanFirstRow(t, col, name),
                     qPrintable(step + " FirstRowWithValue " + name));
            QVERIFY2(t.RowsWithValue(col, name) == scanAllRows(t, col, name),
                     qPrintable(step + " RowsWithValue " + name));
        }
    }

private slots:
    void indexedLookupsEqualAScan_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        for (quint32 seed : {1u, 2u, 3u, 17u, 99u, 2024u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 400;
    }

    void indexedLookupsEqualAScan()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        Random random{seed};
        CatalogTable t = Schema::builtInTable(TableId::Series);
        for (int step = 0; step < steps; ++step) {
            const int rows = t.RowCount();
            // Draws a record row and leaves the header out: with 5 rows the result is 1 to 4. When
            // only the header is left, qMax keeps the bound above zero and the row drawn lies just
            // past the end, so edits outside the table are tried as well.
            const int row = 1 + random.next(qMax(1, rows - 1));
            QString what;
            // Of nine equal chances, key edits and name edits have two each and every other
            // operation has one.
            switch (random.next(9)) {
            case 0:
            case 1:
                t.SetCell(0, row, kKeys[random.next(int(kKeys.size()))]);
                what = "key";
                break;
            case 2:
            case 3:
                t.SetCell(1, row, kNames[random.next(int(kNames.size()))]);
                what = "name";
                break;
            case 4: {
                const int added = t.AppendRow();
                t.SetCell(0, added, kKeys[random.next(int(kKeys.size()))]);
                t.SetCell(1, added, kNames[random.next(int(kNames.size()))]);
                what = "append";
                break;
            }
            case 5:
                // About half of the removals take the last row, where no row moves up. The others
                // take a drawn row, and the rows below it change their numbers.
                t.RemoveRow(random.next(2) ? rows - 1 : row);
                what = "remove";
                break;
            case 6:
                t.ClearRow(row);
                what = "clear";
                break;
            case 7:
                t.MoveRow(row, 1 + random.next(qMax(1, rows - 1)));
                what = "move";
                break;
            case 8:
                // The count changes by -1, 0 or +1: 5 rows become 4, 5 or 6.
                t.SetRowCount(rows + random.next(3) - 1);
                what = "row count";
                break;
            }
            // Comparing after every step, not once at the end, names the first edit that put an
            // index out of line with the cells.
            compareWithScan(t, QStringLiteral("step %1 (%2)").arg(step).arg(what));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Enough names that the index grows and drops removed ones while renames and removals
    // go on, each lookup checked against a scan.
    void manyNamesRenamedAndRemoved()
    {
        CatalogTable t = Schema::builtInTable(TableId::Series);
        const QString header = QStringLiteral("Series Name");
        QStringList names;
        // The built-in table already has a blank row 1, so the first name goes into row 2. Key and
        // name are one apart: "Name 7" has key 8, as the lookup after the loop expects.
        for (int i = 0; i < 300; ++i) {
            const int row = t.AppendRow();
            t.SetCell(0, row, QString::number(i + 1));
            names.append(QStringLiteral("Name %1").arg(i));
            t.SetCell(1, row, names.last());
        }
        QCOMPARE(KeyForName(t, QStringLiteral("NAME 7"), header), QStringLiteral("8"));
        for (int round = 0; round < 3; ++round) {
            // Going from the bottom up means a removal only moves rows that have been visited
            // already, so each row is handled once per round.
            for (int row = t.RowCount() - 1; row >= 1; --row) {
                // In round 0 row 6 is removed, row 4 gets the suffix and row 5 stays as it is. The
                // remainder removed changes with the round, so each round takes a different share
                // of the rows.
                if (row % 3 == round)
                    t.RemoveRow(row);
                else if (row % 2 == 0)
                    t.SetCell(1, row, t.GetCell(1, row) + QStringLiteral(" é"));
            }
            for (int i = 0; i < 300; ++i) {
                // The old name, the renamed form and the upper case form are all looked up. The
                // suffix was stored as a small é and is sought as a capital, so the lookup has to
                // lower a letter outside ASCII. Names that are gone must give an empty key in
                // both.
                for (const QString &name : {names[i], names[i] + QStringLiteral(" É"), names[i].toUpper()}) {
                    QVERIFY2(KeyForName(t, name, header) == scanKeyForName(t, name, header),
                             qPrintable(QStringLiteral("round %1: %2").arg(round).arg(name)));
                }
            }
        }
    }

    void headersAndLetterCase()
    {
        CatalogTable series = Schema::builtInTable(TableId::Series);
        series.SetCell(0, 1, QStringLiteral("7"));
        series.SetCell(1, 1, QStringLiteral("Harbour Tales"));
        // Names without regard to case; headers with case for NameForKey only.
        QCOMPARE(KeyForName(series, QStringLiteral("harbour tales"), QStringLiteral("Series Name")),
                 QStringLiteral("7"));
        QCOMPARE(KeyForName(series, QStringLiteral("Harbour Tales"), QStringLiteral("SERIES NAME")),
                 QStringLiteral("7"));
        QCOMPARE(NameForKey(series, QStringLiteral("7"), QStringLiteral("series name")), QString());
        QCOMPARE(NameForKey(series, QStringLiteral("7"), QStringLiteral("Series Name")),
                 QStringLiteral("Harbour Tales"));
        QCOMPARE(NameForKey(series, QStringLiteral("8"), QStringLiteral("Series Name")), QString());
        QCOMPARE(KeyForName(series, QStringLiteral("Harbour Tales"), QStringLiteral("No Such")), QString());

        // The last of two equal headers is used; renaming a header is seen at once.
        series.SetCell(0, 0, QStringLiteral("Series Name"));
        QCOMPARE(NameForKey(series, QStringLiteral("7"), QStringLiteral("Series Name")),
                 QStringLiteral("Harbour Tales"));
        // Column 0 is now the only one headed "Series Name", so the lookup returns the key's own
        // cell, "7".
        series.SetCell(1, 0, QStringLiteral("Other"));
        QCOMPARE(NameForKey(series, QStringLiteral("7"), QStringLiteral("Series Name")), QStringLiteral("7"));
    }

    void findListIndex_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        const QStringList picks = {"", "Paperback", "Hardcover", "paperback", "Ōe"};
        QTest::newRow("exact") << picks << "Hardcover" << 2;
        // Entries 1 and 3 both match once case is ignored, and the later one is returned.
        QTest::newRow("other case, last wins") << picks << "PAPERBACK" << 3;
        QTest::newRow("empty entry") << picks << "" << 0;
        QTest::newRow("non-ASCII case") << picks << "ōE" << 4;
        // A whole entry has to match. The start of "Paperback" is not enough.
        QTest::newRow("absent") << picks << "Paper" << -1;
    }

    void findListIndex()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(FindListIndex(PickList(entries), text), index);
    }

    void newRecordKeyAvoidsKeysInUse()
    {
        CatalogTable t = Schema::builtInTable(TableId::Tags);
        // A generator whose first draws repeat: the key in use is drawn again.
        QRandomGenerator first(42);
        const QString key = NewRecordKey(t, first);
        const int added = t.AppendRow();
        t.SetCell(0, added, key);
        // The same seed makes this generator draw the key that is now in the table first, so a
        // different result shows that the draw was repeated.
        QRandomGenerator again(42);
        const QString next = NewRecordKey(t, again);
        QVERIFY(next != key);
        for (int i = 0; i < 2000; ++i) {
            const QString k = NewRecordKey(t);
            const int v = k.toInt();
            QVERIFY(v >= 1 && v <= 9999998);
            // Turning the number back into text rules out leading zeros, signs and spaces, which
            // toInt alone would let through.
            QCOMPARE(QString::number(v), k);
            // Checked before the key is stored, so each of the 2000 keys is compared with all
            // earlier ones.
            QCOMPARE(t.LastRowWithValue(0, k), -1);
            t.SetCell(0, t.AppendRow(), k);
        }
    }

    void gridOperations()
    {
        CatalogTable t(3, 2);
        QCOMPARE(t.GetCell(5, 5), QString());
        QCOMPARE(t.GetCell(-1, 0), QString());
        // Writing outside the grid does nothing and does not make the table larger, as the row
        // count after it shows.
        t.SetCell(9, 9, QStringLiteral("ignored"));
        QCOMPARE(t.RowCount(), 2);
        QVERIFY(t.IsEmpty());

        for (const char *key : {"a", "b", "c"})
            t.SetCell(0, t.AppendRow(), QString::fromLatin1(key));
        // The empty row 1 stays in front of appended records.
        QCOMPARE(t.RowCount(), 5);
        // Three records lie below, yet the table still counts as empty while row 1 is blank.
        QVERIFY(t.IsEmpty());
        // Rows 2 to 4 hold a, b, c. Moving row 4 to row 2 gives c, a, b. The move back names the
        // row where c ends up, not a gap between rows.
        t.MoveRow(4, 2);
        QCOMPARE(t.GetCell(0, 2), QStringLiteral("c"));
        QCOMPARE(t.GetCell(0, 3), QStringLiteral("a"));
        t.MoveRow(2, 4);
        QCOMPARE(t.GetCell(0, 4), QStringLiteral("c"));
        t.RemoveRow(1);
        QCOMPARE(t.GetCell(0, 1), QStringLiteral("a"));
        QCOMPARE(t.RecordCount(), 3);

        t.SetCell(2, 1, QStringLiteral("wide"));
        // Narrowing has to drop the cell's text, or "wide" would come back when the column is
        // added again.
        t.SetColCount(2);
        t.SetColCount(3);
        QCOMPARE(t.GetCell(2, 1), QString());
        QCOMPARE(t.ColumnWidth(2), 64);
        // A table keeps at least one column, and the text in it survives. The row count has the
        // same lower limit further down, where the header row stays.
        t.SetColCount(0);
        QCOMPARE(t.ColCount(), 1);
        QCOMPARE(t.GetCell(0, 1), QStringLiteral("a"));

        t.ClearRow(1);
        QVERIFY(t.IsEmpty());
        QCOMPARE(t.RowCount(), 4);
        t.SetRowCount(0);
        QCOMPARE(t.RowCount(), 1);
    }

    void rowsInOneStepKeepTheIndexes()
    {
        CatalogTable t = Schema::builtInTable(TableId::Series);
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("Dune")), -1); // builds the index
        const QByteArrayView first[] = {"5", "Dune", "beyond the columns"};
        // The row number comes back as 2 because the blank row 1 stays in front. The third cell
        // has no column in this table and is dropped without widening it.
        QCOMPARE(t.AppendRowUtf8(first, 3), 2);
        QCOMPARE(t.GetCell(1, 2), QStringLiteral("Dune"));
        QCOMPARE(t.ColCount(), 2);
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("Dune")), 2);
        const QByteArrayView second[] = {"6"};
        // A row given with fewer cells than the table has columns blanks the rest. The index built
        // for column 1 must then forget "Dune".
        t.SetRowUtf8(2, second, 1);
        QCOMPARE(t.GetCell(1, 2), QString());
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("Dune")), -1);
        QCOMPARE(t.LastRowWithValueIgnoringCase(0, QStringLiteral("6")), 2);
        const QByteArrayView header[] = {"Key", "Series Name"};
        // The second header stays "Series Name" because compareWithScan looks it up by that text.
        t.SetRowUtf8(0, header, 2);
        QCOMPARE(t.FindColumn(QStringLiteral("Key")), 0);
        compareWithScan(t, QStringLiteral("after whole rows"));
    }

    void removeColumn()
    {
        CatalogTable t(3, 3);
        for (int row = 0; row < 3; ++row) {
            // Each text names its own place, "b1" being column 1, row 1, so a cell that ends up
            // elsewhere is easy to tell.
            for (int col = 0; col < 3; ++col)
                t.SetCell(col, row, QStringLiteral("%1%2").arg(QChar(u'a' + col)).arg(row));
        }
        t.SetColumnWidth(2, 99);
        // This lookup comes before the removal so that column 1 has been indexed. Afterwards the
        // same column number must find "c1" and no longer "b1".
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("b1")), 1);
        t.RemoveColumn(1);
        QCOMPARE(t.ColCount(), 2);
        QCOMPARE(t.GetCell(0, 2), QStringLiteral("a2"));
        QCOMPARE(t.GetCell(1, 2), QStringLiteral("c2"));
        QCOMPARE(t.ColumnWidth(1), 99);
        QCOMPARE(t.FindColumn(QStringLiteral("c0")), 1);
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("b1")), -1);
        QCOMPARE(t.LastRowWithValue(1, QStringLiteral("c1")), 1);
        // There is no column 5, so nothing is removed.
        t.RemoveColumn(5);
        QCOMPARE(t.ColCount(), 2);
        t.RemoveColumn(1);
        t.RemoveColumn(0);
        // The last column stays, emptied.
        QCOMPARE(t.ColCount(), 1);
        QCOMPARE(t.RowCount(), 3);
        QCOMPARE(t.GetCell(0, 1), QString());
    }
};

QTEST_GUILESS_MAIN(TestLookups)
#include "test_lookups.moc"
