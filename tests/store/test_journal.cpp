// The journal: the changes a window logs, written as records, made again on the tables as
// they were saved; a cut-off or damaged record and everything after it dropped whole.
#include "store/Catalogue.h"
#include "store/Journal.h"
#include "store/JournalWriter.h"
#include "store/TableFile.h"
#include "support/TestDataDir.h"

#include <QtTest>

#include <functional>

namespace {

using Change = std::function<void(Catalogue &)>;

// Row 0 is the header row, so a row count of 4 makes room for series 1 to 3. The books table is
// written without setting a count, as a new table already has a row 1.
Catalogue startingCatalogue()
{
    Catalogue catalogue;
    CatalogTable &series = catalogue.Database_Series;
    series.SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        series.SetCell(0, r, QString::number(r));
        series.SetCell(1, r, QStringLiteral("Series %1").arg(r));
    }
    catalogue.Database_Books.SetCell(0, 1, QStringLiteral("101"));
    catalogue.Database_Books.SetCell(1, 1, QStringLiteral("Tide"));
    return catalogue;
}

// The tables share one log, and each passes its own id, so a change can be led back to its table
// and the order across tables is kept. The tables hold a pointer: the log must stay in place while
// they are being changed.
void attach(Catalogue &catalogue, TableChangeLog &log)
{
    for (const TableId id : Schema::allTables())
        catalogue.table(id).SetChangeLog(&log, quint8(id));
}

// The base record is made from the files in the data directory as they are at this moment, so the
// tables must be saved before this is called.
QByteArray journalOf(const QString &dataDir, const std::vector<TableChangeLog> &records)
{
    QByteArray bytes = Journal::baseRecord(dataDir);
    for (const TableChangeLog &record : records)
        bytes += Journal::changesRecord(record);
    return bytes;
}

// Tables are compared by the bytes they would be saved as. A failed QCOMPARE returns from this
// helper only; the calling test is marked as failed but carries on with its next line.
void compareTables(const Catalogue &actual, const Catalogue &expected)
{
    for (const TableId id : Schema::allTables())
        QCOMPARE(TableFile::serialize(actual.table(id)), TableFile::serialize(expected.table(id)));
}

} // namespace

// Each test saves a catalogue into a directory of its own, logs further changes in memory, then
// loads the files into a fresh catalogue and replays the journal over them. Loading and replaying
// are separate steps, in that order.
class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void changesAreMadeAgain_data()
    {
        // The column holds a function, so a data row carries the very changes to be made.
        QTest::addColumn<Change>("change");
        QTest::newRow("cells of a row") << Change([](Catalogue &c) {
            // The comma and the line break are part of the text and must come back inside one
            // cell.
            c.Database_Books.SetCell(1, 1, QStringLiteral("Tide, second\r\nline"));
            c.Database_Books.SetCell(2, 1, QStringLiteral("3"));
        });
        QTest::newRow("appended rows") << Change([](Catalogue &c) {
            const int row = c.Database_Books.AppendRow();
            c.Database_Books.SetCell(0, row, QStringLiteral("102"));
            const QByteArrayView cells[] = {"103", "Harbour"};
            c.Database_Books.AppendRowUtf8(cells, 2);
        });
        // Each row number counts from the table as the step before left it, so replaying in
        // another order would hit other rows.
        QTest::newRow("removed, cleared and moved rows") << Change([](Catalogue &c) {
            c.Database_Series.MoveRow(3, 1);
            c.Database_Series.RemoveRow(2);
            c.Database_Series.ClearRow(1);
        });
        QTest::newRow("rows removed in one pass")
            << Change([](Catalogue &c) { c.Database_Series.RemoveRowsWhere([](int row) { return row != 2; }); });
        QTest::newRow("columns and widths") << Change([](Catalogue &c) {
            // The new column has to exist before its cell is set, so these changes too depend on
            // their order.
            c.Database_Series.SetColCount(3);
            c.Database_Series.SetCell(2, 1, QStringLiteral("x"));
            c.Database_Series.SetColumnWidth(1, 300);
            c.Database_Books.RemoveColumn(1);
        });
        QTest::newRow("a table replaced whole") << Change([](Catalogue &c) {
            CatalogTable other = c.Database_Series;
            other.SetCell(1, 1, QStringLiteral("Renamed"));
            // Assigning a whole table must be logged, and must leave the table attached to its
            // log, or the cell set on the next line would be missing from the journal.
            c.Database_Series = other;
            c.Database_Series.SetCell(1, 2, QStringLiteral("After"));
        });
    }

    void changesAreMadeAgain()
    {
        QFETCH(Change, change);
        TestDataDir dir;
        Catalogue saved = startingCatalogue();
        QVERIFY(saved.save(dir.path()).ok);
        Catalogue running = saved;
        TableChangeLog log;
        // Attached only after the save, so the log holds the change under test and not the
        // starting contents.
        attach(running, log);
        change(running);
        QVERIFY(!log.empty());
        dir.write(QStringLiteral("databases/journal"), journalOf(dir.path(), {log}));

        Catalogue loaded;
        QVERIFY(loaded.load(dir.path()).ok);
        const Journal::Replayed replayed = Journal::replay(loaded, dir.path());
        QVERIFY(replayed.found && !replayed.stale && !replayed.cutOff);
        QCOMPARE(replayed.changes, int(log.size()));
        compareTables(loaded, running);
        // What was replayed is in memory but not yet in the table files, so the catalogue has to
        // report it as unsaved.
        QVERIFY(loaded.hasUnsavedChanges(dir.path()));
    }

    // Records after a cut-off or damaged one are dropped with it; those before are kept.
    void damagedRecordsAreDroppedWhole_data()
    {
        QTest::addColumn<int>("damage"); // 0: cut off the last record, 1: flip a byte of the second
        QTest::addColumn<int>("kept");   // records kept
        QTest::newRow("last record cut off") << 0 << 2;
        // The third record is intact, yet it goes too, because it was logged on top of the damaged
        // one.
        QTest::newRow("middle record damaged") << 1 << 1;
    }

    void damagedRecordsAreDroppedWhole()
    {
        QFETCH(int, damage);
        QFETCH(int, kept);
        TestDataDir dir;
        Catalogue saved = startingCatalogue();
        QVERIFY(saved.save(dir.path()).ok);
        Catalogue running = saved;
        // Sized in advance: the tables keep pointers to these logs, and a growing vector would
        // move them.
        std::vector<TableChangeLog> records(3);
        std::vector<Catalogue> after;
        for (int i = 0; i < 3; ++i) {
            // Switching logs in each round gives every record exactly two changes, one book title
            // and one series name. after[i] is then the state once records 0 to i are replayed.
            attach(running, records[size_t(i)]);
            running.Database_Books.SetCell(1, 1, QStringLiteral("Title %1").arg(i));
            running.Database_Series.SetCell(1, 1, QStringLiteral("Series %1").arg(i));
            after.push_back(running);
        }
        attach(running, records[0]);
        QByteArray bytes = journalOf(dir.path(), records);
        const qsizetype base = Journal::baseRecord(dir.path()).size();
        // The first record starts at base and the second at base + one, so byte base + one + 12
        // lies in the second. Flipping a bit there keeps the length, so the third record stays
        // where it was.
        const qsizetype one = Journal::changesRecord(records[0]).size();
        if (damage == 0)
            bytes.chop(5);
        else
            bytes[base + one + 12] = char(bytes[base + one + 12] ^ 0x20);
        dir.write(QStringLiteral("databases/journal"), bytes);

        Catalogue loaded;
        QVERIFY(loaded.load(dir.path()).ok);
        const Journal::Replayed replayed = Journal::replay(loaded, dir.path());
        QVERIFY(replayed.cutOff);
        // Two changes per record: with the last one cut off, 2 records give 4 changes and the
        // state after[1]; with the middle one damaged, 1 record gives 2 changes and after[0].
        QCOMPARE(replayed.changes, kept * 2);
        compareTables(loaded, after[size_t(kept - 1)]);
    }

    // An older program saved the tables without knowing of the journal: its changes are
    // lost, the tables it saved stand.
    void journalOfReplacedFilesIsLeftUnread()
    {
        TestDataDir dir;
        Catalogue saved = startingCatalogue();
        QVERIFY(saved.save(dir.path()).ok);
        Catalogue running = saved;
        TableChangeLog log;
        attach(running, log);
        running.Database_Series.SetCell(1, 1, QStringLiteral("Journalled"));
        dir.write(QStringLiteral("databases/journal"), journalOf(dir.path(), {log}));
        CatalogTable books = saved.Database_Books;
        books.SetCell(1, 1, QStringLiteral("Saved by another"));
        // Writes this one file directly and not through Catalogue::save(), so the journal stays
        // behind with a base record that no longer fits the files.
        QVERIFY(TableFile::save(books, Catalogue::tablePath(dir.path(), TableId::Books)).ok);

        Catalogue loaded;
        QVERIFY(loaded.load(dir.path()).ok);
        const Journal::Replayed replayed = Journal::replay(loaded, dir.path());
        QVERIFY(replayed.stale);
        QCOMPARE(replayed.changes, 0);
        // The series file was not replaced, yet its logged change is not made either: a stale
        // journal is refused as a whole, not table by table.
        QCOMPARE(loaded.Database_Series.GetCell(1, 1), QStringLiteral("Series 1"));
        QCOMPARE(loaded.Database_Books.GetCell(1, 1), QStringLiteral("Saved by another"));
    }

    // The writer syncs what it is handed; a save folds it in and begins the journal again.
    void writerJournalsUntilTheNextSave()
    {
        TestDataDir dir;
        Catalogue running = startingCatalogue();
        // The files must exist before the writer starts, since the journal describes changes to
        // them.
        QVERIFY(running.save(dir.path()).ok);
        JournalWriter writer;
        QVERIFY(writer.start(dir.path()));
        TableChangeLog log;
        attach(running, log);
        // Runs as part of save(). The logged changes are in the files by then, so both the pending
        // log and the journal begin anew; otherwise they would be replayed over tables that
        // already hold them.
        running.setCommitHook([&] {
            log.clear();
            writer.restart();
        });
        running.Database_Books.SetCell(1, 1, QStringLiteral("Changed"));
        TableChangeLog taken;
        // The swap empties the log but leaves it at the address the tables know, so logging goes
        // on while the taken batch is handed to the writer.
        taken.swap(log);
        writer.append(std::move(taken));
        // The file is read back below, so the record must have reached it first.
        writer.waitUntilSynced();
        QCOMPARE(writer.syncedRecords(), quint64(1));
        {
            // Reads the directory as a new start of the program would, while the writer is still
            // running.
            Catalogue loaded;
            QVERIFY(loaded.load(dir.path()).ok);
            QCOMPARE(Journal::replay(loaded, dir.path()).changes, 1);
            QCOMPARE(loaded.Database_Books.GetCell(1, 1), QStringLiteral("Changed"));
        }
        QVERIFY(running.save(dir.path()).ok);
        running.Database_Series.SetCell(1, 1, QStringLiteral("After the save"));
        taken.swap(log);
        writer.append(std::move(taken));
        writer.waitUntilSynced();
        Catalogue loaded;
        QVERIFY(loaded.load(dir.path()).ok);
        // One change and not two: the title was folded into the files by the save, and only the
        // series name is left to replay.
        QCOMPARE(Journal::replay(loaded, dir.path()).changes, 1);
        compareTables(loaded, running);
        // Stopping with true removes the journal file, as the next line checks.
        writer.stop(true);
        QVERIFY(!QFile::exists(Catalogue::journalPath(dir.path())));
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
