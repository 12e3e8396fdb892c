// Saving the whole catalogue, protecting tables that were not read or were read
// damaged, table files that are not files, and the sweep of blank records.
#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "store/BlankRecordSweep.h"
#include "store/Catalogue.h"
#include "store/TableFile.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Builds a two-column table from rows written "key|name".
CatalogTable nameTable(const QStringList &rows)
{
    // Starts from the built-in Series table so that the columns are real ones, then fills the
    // first two. The column count stays that of the schema.
    CatalogTable t = Schema::builtInTable(TableId::Series);
    // Row 0 is no record, so n records need n + 1 rows and entry r of the list goes to table row r
    // + 1.
    t.SetRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        // The part in front of the bar is the key, the part behind it the name. "6|" gives an
        // empty name and "|" gives two empty cells.
        t.SetCell(0, r + 1, rows[r].section(u'|', 0, 0));
        t.SetCell(1, r + 1, rows[r].section(u'|', 1, 1));
    }
    return t;
}

// The reverse of nameTable for the first two columns, skipping row 0, so that tables can be
// compared as readable lists.
QStringList rowsOf(const CatalogTable &t)
{
    QStringList rows;
    for (int r = 1; r < t.RowCount(); ++r)
        rows.append(t.GetCell(0, r) + u'|' + t.GetCell(1, r));
    return rows;
}

} // namespace

class TestCatalogueFiles : public QObject
{
    Q_OBJECT

private slots:
    // The "names" column says whether a record also needs a name to count as filled. Without it
    // the key alone decides.
    void sweep_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty row in front of records")
            << QStringList{"|", "5|A", "6|B"} << true << QStringList{"5|A", "6|B"};
        // Each of the three rows lacks a key or a name, yet the table must keep one record row.
        // The first stays, with its "x" untouched.
        QTest::newRow("all blank keeps one") << QStringList{"|x", "|", "7|"} << true << QStringList{"|x"};
        QTest::newRow("name missing in a name table")
            << QStringList{"5|A", "6|", "7|C"} << true << QStringList{"5|A", "7|C"};
        // With names not required, "6|" survives because it has a key, while "|C" goes because it
        // has none.
        QTest::newRow("name not needed in books")
            << QStringList{"5|A", "6|", "|C"} << false << QStringList{"5|A", "6|"};
        QTest::newRow("only record stays") << QStringList{"5|A"} << true << QStringList{"5|A"};
        QTest::newRow("single blank stays") << QStringList{"|"} << true << QStringList{"|"};
    }

    void sweep()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, names);
        QFETCH(QStringList, after);
        CatalogTable t = nameTable(before);
        SweepBlankRecords(t, names);
        QCOMPARE(rowsOf(t), after);
        // Looks the first remaining key up by value as well. In the first data row, key 5 moves
        // from row 2 to row 1, so a lookup still using the old positions would answer 2.
        QCOMPARE(t.LastRowWithValue(0, after.first().section(u'|', 0, 0)), 1);
    }

    void catalogueSweepUsesEachTablesRule()
    {
        Catalogue catalogue;
        // Three rows are row 0 and two records. Just the second record gets a key, and neither
        // gets a name, in both tables alike.
        catalogue.Database_Books.SetRowCount(3);
        catalogue.Database_Books.SetCell(0, 2, QStringLiteral("11"));
        catalogue.Database_Series.SetRowCount(3);
        catalogue.Database_Series.SetCell(0, 2, QStringLiteral("12"));
        SweepBlankRecords(catalogue);
        // The same contents end differently. In books the key is enough, so 11 moves up to row 1;
        // in series the missing name makes both records blank, and the one row that must remain is
        // empty.
        QCOMPARE(catalogue.Database_Books.RowCount(), 2);
        QCOMPARE(catalogue.Database_Books.GetCell(0, 1), QStringLiteral("11"));
        QCOMPARE(catalogue.Database_Series.RowCount(), 2);
        QVERIFY(catalogue.Database_Series.IsEmpty());
    }

    void saveWritesEveryTableAndStopsAtAFailure()
    {
        TestDataDir dir;
        Catalogue catalogue;
        catalogue.Database_Books.SetCell(0, 1, QStringLiteral("3"));
        QVERIFY(catalogue.save(dir.path()).ok);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("databases"))).entryList(QDir::Files).size(), 11);

        // books.db replaced by a folder: the save stops there, later tables untouched.
        QFile::remove(dir.filePath(QStringLiteral("databases/history.db")));
        QFile::remove(dir.filePath(QStringLiteral("databases/books.db")));
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        // Starts with a table other than the expected one, so the check below fails if save() does
        // not set it.
        TableId failed = TableId::Tags;
        const Result result = catalogue.save(dir.path(), &failed);
        QVERIFY(!result.ok);
        QCOMPARE(failed, TableId::Books);
        // The file was removed beforehand because a missing file is otherwise written again, even
        // for an unchanged table. That it is still missing shows that the save did not get that
        // far.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("databases/history.db"))));
    }

    // What a save killed after writing its new files leaves: with the commit file the save
    // had happened and is completed, without it the old tables stand. A reading load sees
    // the same catalogue without changing a file.
    void interruptedSaveIsFinishedOrDropped_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::newRow("committed: rolled forward") << true;
        QTest::newRow("not committed: rolled back") << false;
    }

    // Builds by hand what a killed save leaves, then checks it in two steps: load() must show the
    // right catalogue and change nothing on disk, and finishInterruptedSave() must then bring the
    // files to that same state.
    void interruptedSaveIsFinishedOrDropped()
    {
        QFETCH(bool, committed);
        TestDataDir dir;
        Catalogue catalogue;
        catalogue.Database_Books.SetCell(0, 1, QStringLiteral("3"));
        catalogue.Database_Authors.SetCell(0, 1, QStringLiteral("7"));
        catalogue.Database_Authors.SetCell(1, 1, QStringLiteral("Ann Lee"));
        QVERIFY(catalogue.save(dir.path()).ok);
        const QString books = Catalogue::tablePath(dir.path(), TableId::Books);
        const QString authors = Catalogue::tablePath(dir.path(), TableId::Authors);
        const QByteArray oldBooks = dir.read(QStringLiteral("databases/books.db"));
        const QByteArray oldAuthors = dir.read(QStringLiteral("databases/authors.db"));

        // The next save as a kill may leave it: both new files written, the commit file
        // there or not, and the journal of the changes it folded in.
        Catalogue next = catalogue;
        // One change in each of two tables, so a result that takes one new file and one old one is
        // noticed.
        next.Database_Books.SetCell(0, 1, QStringLiteral("4"));
        next.Database_Authors.SetCell(1, 1, QStringLiteral("Ann Leigh"));
        dir.write(QStringLiteral("databases/books.db.new"), TableFile::serialize(next.Database_Books));
        dir.write(QStringLiteral("databases/authors.db.new"), TableFile::serialize(next.Database_Authors));
        // The last checks ask whether this file still exists, not what it says.
        dir.write(QStringLiteral("databases/journal"), QByteArray("journalled"));
        if (committed) {
            // Written out by hand: a heading, the full path of each table saved, one to a line,
            // and a closing "end". It has to match what Catalogue expects to read, so a change of
            // that format must be made here too.
            dir.write(QStringLiteral("databases/save-commit"),
                      "shelvana save-commit 1\n" + authors.toUtf8() + "\n" + books.toUtf8() + "\nend\n");
        }

        const QMap<QString, QByteArray> before = dir.snapshot();
        Catalogue read;
        QVERIFY(read.load(dir.path()).ok);
        // Loading must leave the .new files, the commit file and the journal where they are, even
        // when it takes its tables from the new files.
        QCOMPARE(dir.snapshot(), before);
        QCOMPARE(read.Database_Books.GetCell(0, 1), committed ? QStringLiteral("4") : QStringLiteral("3"));
        QCOMPARE(read.Database_Authors.GetCell(1, 1),
                 committed ? QStringLiteral("Ann Leigh") : QStringLiteral("Ann Lee"));

        // Returns true in both data rows, since dropping an uncommitted save is work done as well.
        // The second call at the end finds nothing left to do and returns false.
        QVERIFY(Catalogue::finishInterruptedSave(dir.path()));
        const QStringList left = QDir(dir.filePath(QStringLiteral("databases"))).entryList(QDir::Files);
        QVERIFY2(!left.contains(QStringLiteral("save-commit")) && !left.contains(QStringLiteral("books.db.new")) &&
                     !left.contains(QStringLiteral("authors.db.new")),
                 qPrintable(left.join(u' ')));
        // Bytes are compared, not cells: rolling back must give exactly the old file, rolling
        // forward exactly the prepared one.
        QCOMPARE(dir.read(QStringLiteral("databases/books.db")),
                 committed ? TableFile::serialize(next.Database_Books) : oldBooks);
        QCOMPARE(dir.read(QStringLiteral("databases/authors.db")),
                 committed ? TableFile::serialize(next.Database_Authors) : oldAuthors);
        // A committed save had folded the journal in; an uncommitted one had not.
        QCOMPARE(QFile::exists(Catalogue::journalPath(dir.path())), !committed);
        QVERIFY(!Catalogue::finishInterruptedSave(dir.path()));
    }

    // A table that cannot be written stops the save before any table file changes.
    void failedSaveChangesNoTable()
    {
        TestDataDir dir;
        Catalogue catalogue;
        catalogue.Database_Books.SetCell(0, 1, QStringLiteral("3"));
        catalogue.Database_Series.SetCell(0, 1, QStringLiteral("5"));
        QVERIFY(catalogue.save(dir.path()).ok);
        const QMap<QString, QByteArray> before = dir.snapshot();
        catalogue.Database_Books.SetCell(0, 1, QStringLiteral("4"));
        catalogue.Database_Series.SetCell(0, 1, QStringLiteral("6"));
        // The members of Faults are filled by position here, so reordering them would silently
        // provoke a different fault.
        SafeFileWriter::setFaultsForTesting({-1, true});
        TableId failed = TableId::Tags;
        const Result result = catalogue.save(dir.path(), &failed);
        // This class has no cleanup() to clear the faults. The reset must stay ahead of the
        // checks, or a failing one would leave the fault set for the tests that follow.
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!result.ok);
        QCOMPARE(failed, TableId::Books);
        QCOMPARE(dir.snapshot(), before);
        // The failed save must not have marked the tables as stored. If it had, this second one
        // would skip them and series would still read 5.
        QVERIFY(catalogue.save(dir.path()).ok);
        Catalogue read;
        QVERIFY(read.load(dir.path()).ok);
        QCOMPARE(read.Database_Series.GetCell(0, 1), QStringLiteral("6"));
    }

    void unchangedTablesAreNotWrittenAgain()
    {
        TestDataDir dir;
        Catalogue catalogue;
        catalogue.Database_Books.SetCell(0, 1, QStringLiteral("3"));
        // A new catalogue counts as unsaved as long as the folder holds none of its files.
        QVERIFY(catalogue.hasUnsavedChanges(dir.path()));
        QVERIFY(catalogue.save(dir.path()).ok);
        QVERIFY(!catalogue.hasUnsavedChanges(dir.path()));
        // A file the save would rewrite tells by losing its marker.
        const QByteArray marker = "1,2\r\n0,1,marker\r\n";
        dir.write(QStringLiteral("databases/series.db"), marker);
        dir.write(QStringLiteral("databases/books.db"), marker);
        QVERIFY(catalogue.save(dir.path()).ok);
        QCOMPARE(dir.read(QStringLiteral("databases/books.db")), marker);

        // A change, a missing file and a table given whole are written; nothing else.
        catalogue.Database_Books.SetCell(1, 1, QStringLiteral("Changed"));
        QFile::remove(dir.filePath(QStringLiteral("databases/tags.db")));
        // Assigning a whole table must count as a change too, although no cell of the catalogue's
        // own table was set.
        catalogue.Database_Stores = nameTable({"5|Corner Shop"});
        QVERIFY(catalogue.hasUnsavedChanges(dir.path()));
        QVERIFY(catalogue.save(dir.path()).ok);
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).contains("1,1,Changed"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("databases/tags.db"))));
        QVERIFY(dir.read(QStringLiteral("databases/stores.db")).contains("Corner Shop"));
        // Series was neither changed, removed nor replaced, so its marker has now outlasted two
        // saves.
        QCOMPARE(dir.read(QStringLiteral("databases/series.db")), marker);
        // Writing a cell its own text again is no change.
        catalogue.Database_Books.SetCell(1, 1, QStringLiteral("Changed"));
        QVERIFY(!catalogue.hasUnsavedChanges(dir.path()));

        // A table just loaded is what its file holds; another folder holds nothing yet.
        Catalogue loaded;
        QVERIFY(loaded.load(dir.path()).ok);
        QVERIFY(!loaded.hasUnsavedChanges(dir.path()));
        Catalogue taken;
        // The knowledge of what is already on disk has to move along with the tables; left behind,
        // it would make the next save write everything again.
        taken = std::move(loaded); // as a window takes tables loaded on another thread
        QVERIFY(!taken.hasUnsavedChanges(dir.path()));
        loaded = std::move(taken);
        TestDataDir other;
        // What counts as saved belongs to one folder. For another one the same tables are all
        // unsaved, and the save there writes the full set of 11 files.
        QVERIFY(loaded.hasUnsavedChanges(other.path()));
        QVERIFY(loaded.save(other.path()).ok);
        QCOMPARE(QDir(other.filePath(QStringLiteral("databases"))).entryList(QDir::Files).size(), 11);
    }

    void loadTellsProgressAndCanBeStopped()
    {
        TestDataDir dir;
        Catalogue written;
        // 3000 records and row 0. The fixed part of each title has 37 characters, so the titles
        // alone come to over 111000 bytes, which the check on the total relies on.
        written.Database_Books.SetRowCount(3001);
        for (int row = 1; row <= 3000; ++row)
            written.Database_Books.SetCell(1, row, QStringLiteral("A title long enough to fill the file %1").arg(row));
        written.Database_Books.SetCell(0, 1, QStringLiteral("1"));
        QVERIFY(written.save(dir.path()).ok);

        // Starting values that no finished load can leave: had the callback not been called, last
        // would be -1 and total 0, and the checks would fail.
        qint64 last = -1, total = 0;
        Catalogue catalogue;
        QVERIFY(catalogue
                    .load(dir.path(), nullptr,
                          [&](qint64 done, qint64 all) {
                              last = done;
                              total = all;
                              return true;
                          })
                    .ok);
        QVERIFY(total > 100000);
        // The last report must reach the total, or a progress display would stop short of its end.
        QCOMPARE(last, total);
        QCOMPARE(catalogue.Database_Books.GetCell(1, 3000), written.Database_Books.GetCell(1, 3000));

        // Stopped: the load fails, and no table counts as read, so none is saved over.
        Catalogue stopped;
        // Returning false from the callback asks the load to stop. Here it does so at the first
        // call.
        const Result result = stopped.load(dir.path(), nullptr, [](qint64, qint64) { return false; });
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("cancelled")), qPrintable(result.error));
        QVERIFY(stopped.wasLeftUnread(TableId::Books));
    }

    void unreadTablesAreNeverWrittenOver()
    {
        TestDataDir dir;
        const QByteArray damaged = "this is not\r\nwhat it seems";
        // The first line gives the number of columns and of rows, row 0 included; the others are
        // column, row and text. "1,1,Kept" is thus the name in the first record.
        dir.write(QStringLiteral("databases/series.db"), "2,2\r\n0,1,1\r\n1,1,Kept\r\n");
        dir.write(QStringLiteral("databases/tags.db"), "2,2\r\n0,1,9\r\n1,1,Also kept\r\n");
        dir.write(QStringLiteral("databases/authors.db"), "7,2\r\n0,1,4\r\n1,1,Read first\r\n");
        // locations.db cannot be read: it and everything loaded after it stay on disk as they are.
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("locations.db"));
        Catalogue catalogue;
        QVERIFY(!catalogue.load(dir.path()).ok);
        QVERIFY(catalogue.wasLeftUnread(TableId::Locations));
        QVERIFY(catalogue.wasLeftUnread(TableId::Series));
        QVERIFY(catalogue.wasLeftUnread(TableId::Tags));
        QVERIFY(!catalogue.wasLeftUnread(TableId::Authors));
        // A table without a file is not protected: there is nothing to lose, and the save below
        // creates publishers.db.
        QVERIFY(!catalogue.wasLeftUnread(TableId::Publishers)); // no file
        // The save succeeds although tables were left unread. It passes over them instead of
        // writing the empty tables the catalogue holds in their place.
        QVERIFY(catalogue.save(dir.path()).ok);
        QCOMPARE(dir.read(QStringLiteral("databases/series.db")), QByteArray("2,2\r\n0,1,1\r\n1,1,Kept\r\n"));
        QCOMPARE(dir.read(QStringLiteral("databases/tags.db")), QByteArray("2,2\r\n0,1,9\r\n1,1,Also kept\r\n"));
        QVERIFY(dir.read(QStringLiteral("databases/authors.db")).contains("1,1,Read first"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("databases/publishers.db"))));
    }

    void damagedTablesAreKeptAtTheFirstSave()
    {
        TestDataDir dir;
        // Line ends changed to CR only, and a count line damaged from "2,3" to "1,3".
        QByteArray books = "24,3\r\n";
        // One line for each of the 24 columns announced in the count line, placed between that
        // line and the cells.
        for (int c = 0; c < 24; ++c)
            books += "cw " + QByteArray::number(c) + ",64\r\n";
        books += "0,1,11\r\n1,1,First Book\r\n0,2,12\r\n1,2,Second Book\r\n";
        books.replace("\r\n", "\r");
        // The count line announces one column, yet the cells also use column 1, which holds the
        // names.
        const QByteArray series = "1,3\r\n0,1,5\r\n1,1,Harbour Tales\r\n0,2,6\r\n1,2,Tide\r\n";
        dir.write(QStringLiteral("databases/books.db"), books);
        dir.write(QStringLiteral("databases/series.db"), series);
        dir.write(QStringLiteral("databases/tags.db"), "2,2\r\n0,1,1\r\n1,1,Sound\r\n");

        Catalogue catalogue;
        const Result result = catalogue.load(dir.path());
        // Damage is no failure: what can be read is loaded, and each damaged file adds one warning
        // that names its path.
        QVERIFY(result.ok);
        QCOMPARE(result.warnings.size(), 2);
        QVERIFY(result.warnings.filter(dir.filePath(QStringLiteral("databases/books.db"))).size() == 1);
        QVERIFY(result.warnings.filter(dir.filePath(QStringLiteral("databases/series.db"))).size() == 1);
        QVERIFY(catalogue.isDamaged(TableId::Books));
        QVERIFY(!catalogue.isDamaged(TableId::Tags));

        // A fixed time makes the names of the kept copies predictable: 5 March 2024, 06:07:08
        // becomes the ending 20240305-060708.
        const QDateTime firstSave(QDate(2024, 3, 5), QTime(6, 7, 8));
        QVERIFY(catalogue.save(dir.path(), nullptr, firstSave).ok);
        // The copy must be the damaged file byte for byte, CR ends included, because the table
        // itself is written anew in the same save.
        QCOMPARE(dir.read(QStringLiteral("databases/damaged/books.db.20240305-060708")), books);
        QCOMPARE(dir.read(QStringLiteral("databases/damaged/series.db.20240305-060708")), series);
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).startsWith("24,"));
        QVERIFY(!catalogue.isDamaged(TableId::Books));

        // Later saves write the tables alone.
        QVERIFY(catalogue.save(dir.path(), nullptr, firstSave.addSecs(300)).ok);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("databases/damaged"))).entryList(QDir::Files).size(), 2);
    }

    void damagedTableIsNotSavedOverWhenItCannotBeKept()
    {
        TestDataDir dir;
        const QByteArray series = "1,3\r\n0,1,5\r\n1,1,Harbour Tales\r\n";
        dir.write(QStringLiteral("databases/series.db"), series);
        // A plain file takes the name of the folder for the copies, so the folder cannot be made
        // and the damaged table cannot be put aside.
        dir.write(QStringLiteral("databases/damaged"), "a file where the folder would go");
        Catalogue catalogue;
        QCOMPARE(catalogue.load(dir.path()).warnings.size(), 1);
        TableId failed = TableId::Books;
        const Result saved = catalogue.save(dir.path(), &failed, QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));
        QVERIFY(!saved.ok);
        QCOMPARE(failed, TableId::Series);
        QVERIFY2(saved.error.contains(dir.filePath(QStringLiteral("databases/series.db"))), qPrintable(saved.error));
        QCOMPARE(dir.read(QStringLiteral("databases/series.db")), series);
        // The mark has to outlast the failed save, so that the next attempt again tries to keep
        // the file before writing over it.
        QVERIFY(catalogue.isDamaged(TableId::Series));
    }

    // The first column is "folder", "pipe" or else the target of a link. The kind is carried as an
    // int and cast back in the test.
    void tableFilesThatAreNotFilesAreRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("kind");
        QTest::newRow("folder") << "folder" << int(FileChecks::Kind::Directory);
        QTest::newRow("pipe") << "pipe" << int(FileChecks::Kind::Special);
        // Reading this device gives zero bytes without end, so a load that opened it like a file
        // would not finish.
        QTest::newRow("link to a device") << "/dev/zero" << int(FileChecks::Kind::Special);
        QTest::newRow("link to nothing") << "gone.db" << int(FileChecks::Kind::BrokenLink);
        // The target is relative to the link's own folder, so series.db leads back to itself and
        // no file is ever reached.
        QTest::newRow("link to itself") << "series.db" << int(FileChecks::Kind::BrokenLink);
    }

    void tableFilesThatAreNotFilesAreRefused()
    {
        QFETCH(QString, what);
        QFETCH(int, kind);
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("databases/series.db"));
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (what == QLatin1String("pipe"))
            QVERIFY(dir.makePipe(QStringLiteral("databases/series.db")));
        else
            QVERIFY(dir.link(QStringLiteral("databases/series.db"), what));

        Catalogue catalogue;
        TableId failed = TableId::Books;
        const Result result = catalogue.load(dir.path(), &failed);
        QVERIFY(!result.ok);
        QCOMPARE(failed, TableId::Series);
        // The whole message is compared, path and reason included, so each kind has to be reported
        // with its own reason.
        QCOMPARE(result.error, QStringLiteral("Cannot open file ") + path + QStringLiteral(": ") +
                                   FileChecks::notRegularReason(FileChecks::Kind(kind)));
        QVERIFY(catalogue.wasLeftUnread(TableId::Series));
        // A save leaves it as it was: never replaced by an empty table.
        QVERIFY(catalogue.save(dir.path()).ok);
        QCOMPARE(int(FileChecks::kindOf(path)), kind);
        // The kind describes what a link leads to, so a pipe and a link to a device both count as
        // Special. This check tells them apart: the three link rows must still be links, the
        // folder and the pipe not.
        QCOMPARE(QFileInfo(path).isSymLink(), !what.contains(QLatin1String("folder")) && what != QLatin1String("pipe"));
    }

    void linkedTableIsReadAndSavedThrough()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("shared/series.db"), "2,2\r\n0,1,5\r\n1,1,Harbour Tales\r\n");
        // The target is resolved from the databases folder, where the link lies, hence the step up
        // to reach "shared".
        QVERIFY(dir.link(QStringLiteral("databases/series.db"), QStringLiteral("../shared/series.db")));
        Catalogue catalogue;
        QVERIFY(catalogue.load(dir.path()).ok);
        QCOMPARE(catalogue.Database_Series.GetCell(1, 1), QStringLiteral("Harbour Tales"));
        catalogue.Database_Series.SetCell(1, 1, QStringLiteral("Tide"));
        QVERIFY(catalogue.save(dir.path()).ok);
        // Renaming a new file onto the link would replace the link itself and leave the shared
        // file with the old name. Both checks are needed to show that the save went through to the
        // target.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("databases/series.db"))).isSymLink());
        QVERIFY(dir.read(QStringLiteral("shared/series.db")).contains("1,1,Tide\r\n"));
    }
};

// Runs the tests under a QCoreApplication, without a display. The .moc include must follow the
// class, since the generated code refers to it.
QTEST_GUILESS_MAIN(TestCatalogueFiles)
#include "test_catalogue_files.moc"
