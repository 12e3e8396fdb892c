// The catalogue's life in the main window: first start, loading failures, damaged
// tables, leftovers of killed saves, saving on command, on the timer and at close, a
// close that cannot save, and the pages migration that waits for a save.
#include "app/AutosaveController.h"
#include "app/ui/TmainForm.h"
#include "core/SafeFileWriter.h"
#include "services/BackupArchive.h"
#include "store/Journal.h"
#include "store/Schema.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The two pages migration tests use this, since they work on a CatalogueSession without a window.
DataDirectory dataDir(const TestDataDir &dir)
{
    return DataDirectory::locate(QString(), dir.path());
}

// Gives the names in table order and keeps duplicates, because the reading location cases expect
// "Reading" twice.
QStringList locationNames(const Catalogue &catalogue)
{
    QStringList names;
    // Row 0 holds no location, so a table with a RowCount() of 1 gives an empty list.
    for (int r = 1; r < catalogue.Database_Locations.RowCount(); ++r)
        names.append(catalogue.Database_Locations.GetCell(1, r));
    return names;
}

// The captions the status bar's progress showed, one for each time it appeared.
class ProgressShows : public QObject
{
public:
    // Watching begins with construction, so an appearance before that is not recorded. The label
    // and the panel belong to the form, which has to outlive this object's use of them.
    explicit ProgressShows(TmainForm &form) : m_caption(form.findChild<QLabel *>("Field_Progress"))
    {
        form.findChild<QWidget *>("Panel_Progress")->installEventFilter(this);
    }
    QStringList captions;

protected:
    // The caption is read at the moment the panel gets its Show event. A text set after that, or
    // changed while the panel stays visible, adds no entry.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            captions.append(m_caption->text());
        // False lets the panel handle the event itself; true would swallow it.
        return false;
    }

private:
    QLabel *m_caption;
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. A typical test prepares a data directory, starts the window,
// acts on it and then reads the files back. Tests that compare files after the window's end
// destroy it first, so that what it writes while closing counts too.
class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesEverything()
    {
        QTemporaryDir root;
        // Neither "new" nor "catalogue" exists yet, so the start has to make the whole path and
        // not just the last folder.
        const QString path = root.filePath(QStringLiteral("new/catalogue"));
        // Declared outside the block below, so that it outlives the window that holds its address
        // and can still be asked at the end.
        ScriptedDialogs dialogs;
        {
            TmainForm form(DataDirectory::locate(QString(), path), &dialogs);
            form.show();
            QVERIFY(MainWindowFixture::waitForStart(form));
            QVERIFY(form.started());
            for (const char *folder : {"images", "authors", "databases", "settings", "amazon"})
                QVERIFY(QFileInfo(path + u'/' + QLatin1String(folder)).isDir());
            QCOMPARE(locationNames(form.session().catalogue()), (QStringList{"Reading", "Shelf"}));
            QCOMPARE(form.findChild<QLabel *>("Field_CountTotal")->text(), QStringLiteral("0 Books In Database"));
            QCOMPARE(form.findChild<QLabel *>("Field_WishTotal")->text(), QStringLiteral("0 Books In Wish List"));
            QVERIFY(form.autoSave().isRunning());
            // With no settings file to read, the interval is the default of five minutes, 300000
            // ms.
            QCOMPARE(form.autoSave().intervalMs(), 5 * 60000);
            QVERIFY(form.close());
        }
        // Counted after the window is gone, so the files of the save at close are included.
        QCOMPARE(QDir(path + QStringLiteral("/databases")).entryList(QDir::Files).size(), 11);
        QVERIFY(QFile::exists(path + QStringLiteral("/settings/settings.ini")));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void readingLocationSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("named locations exist")
            << QByteArray("[Current View]\r\nReading Location=Desk\r\nRead Location=Cellar\r\n")
            << QStringList{"Desk", "Cellar", "Reading"};
        // "Gone" matches no location, so a literal "Reading" is appended although row 3 has that
        // name already. No read location is set and no "Shelf" exists, so "Shelf" follows it.
        QTest::newRow("missing name adds the literal one")
            << QByteArray("[Current View]\r\nReading Location=Gone\r\n")
            << QStringList{"Desk", "Cellar", "Reading", "Reading", "Shelf"};
        // "cellar" does not match "Cellar", so "Shelf" is appended. No reading location is named
        // here, and the existing "Reading" serves without a second one.
        QTest::newRow("names compared with case") << QByteArray("[current view]\r\nread location=cellar\r\n")
                                                  << QStringList{"Desk", "Cellar", "Reading", "Shelf"};
    }

    void readingLocationSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, locations);
        MainWindowFixture app(
            CatalogueBuilder().location("1", "Desk").location("2", "Cellar").location("3", "Reading"));
        // Has to be written before app.show(), because the start reads the settings and adds the
        // missing locations.
        app.dir.write(QStringLiteral("settings/settings.ini"), settings);
        TmainForm &form = app.show();
        QCOMPARE(locationNames(form.session().catalogue()), locations);
        const CatalogueSession &session = form.session();
        // value() gives an empty string for an index outside the list, so this one check catches
        // both a selection out of range and a blank name.
        QCOMPARE(session.readingChoice().entries.value(session.readingChoice().selected).isEmpty(), false);
        QVERIFY(session.readChoice().selected >= 0);
    }

    void interruptedRestoreIsFinishedBeforeTheLoad()
    {
        // The old catalogue has one book and the restored one has two, so the total shown later
        // tells which of them was loaded.
        MainWindowFixture app(CatalogueBuilder().book("101", {{BookCol::Title, "Old"}}));
        TestDataDir restored;
        CatalogueBuilder().book("201", {{BookCol::Title, "A"}}).book("202", {{BookCol::Title, "B"}}).saveTo(restored);
        // Killed when the old tables had gone aside and one restored table was in place.
        const QString databases = QStringLiteral("databases/");
        // Copying and then removing each file leaves the state of a finished move. The list of
        // names is complete before the loop starts, so removing files does not disturb it.
        for (const QString &name : QDir(app.dir.filePath(databases)).entryList(QDir::Files)) {
            app.dir.write(QStringLiteral(".restore-previous/") + databases + name, app.dir.read(databases + name));
            QFile::remove(app.dir.filePath(databases + name));
        }
        // Only books.db goes to its final place; the other restored tables still wait in
        // .restore-incoming. The start has to move those and must not take the single table for a
        // whole catalogue.
        for (const QString &name : QDir(restored.filePath(databases)).entryList(QDir::Files))
            app.dir.write(
                (name == QLatin1String("books.db") ? databases : QStringLiteral(".restore-incoming/") + databases) +
                    name,
                restored.read(databases + name));
        // This file records how far the restore had come, and the start goes on from that step.
        app.dir.write(QStringLiteral(".restore-step"), "old moved aside\n");
        TmainForm &form = app.show();
        QVERIFY(form.started());
        QCOMPARE(form.findChild<QLabel *>("Field_CountTotal")->text(), QStringLiteral("2 Books In Database"));
        // The warning may come only after the start has ended, so the test keeps processing events
        // until it is there.
        QTRY_VERIFY(!app.dialogs.shown().isEmpty());
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("warning"));
        QVERIFY2(app.dialogs.last().text.contains(QStringLiteral("completed")), qPrintable(app.dialogs.last().text));
        // The names begin with a dot, which makes them hidden on Unix; without QDir::Hidden the
        // list would be empty there even if something had been left behind.
        QCOMPARE(QDir(app.dir.path()).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    void unfinishableRestoreStopsTheStart()
    {
        MainWindowFixture app(CatalogueBuilder().book("101", {{BookCol::Title, "Old"}}));
        // A step the program does not know gives it no way to decide which tables are the right
        // ones, so it must stop and not guess.
        app.dir.write(QStringLiteral(".restore-step"), "no such step\n");
        const auto before = app.dir.snapshot();
        TmainForm &form = app.show();
        QVERIFY(!form.started());
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("error"));
        QVERIFY2(app.dialogs.last().text.contains(QStringLiteral("interrupted")), qPrintable(app.dialogs.last().text));
        // Closing and destroying come before the comparison, so a write during either of them
        // would show up as a difference.
        form.close();
        app.destroy();
        QCOMPARE(app.dir.snapshot(), before);
    }

    void unreadableTableStopsTheStart()
    {
        MainWindowFixture app(CatalogueBuilder().author("5", "Kept"));
        // A folder in the place of the table cannot be opened as a file whatever rights the user
        // has, which makes the failure the same on each machine.
        QDir(app.dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        const auto before = app.dir.snapshot();
        TmainForm &form = app.show();
        QVERIFY(!form.started());
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("error"));
        QCOMPARE(app.dialogs.last().text, QStringLiteral("Cannot open file ") +
                                              app.dir.filePath(QStringLiteral("databases/books.db")) +
                                              QStringLiteral(": it is a folder"));
        // The window says so too, behind the message.
        QVERIFY(form.findChild<QWidget *>("Panel_Progress")->isVisible());
        QCOMPARE(form.findChild<QLabel *>("Field_Progress")->text(),
                 QStringLiteral("The catalogue could not be loaded."));
        // Saving has to be refused after a failed load: the catalogue in memory is incomplete and
        // would overwrite tables on disk such as the author kept here.
        QVERIFY(!form.DataSave());
        form.close();
        app.destroy();
        QCOMPARE(app.dir.snapshot(), before);
    }

    void damagedTableIsReportedAndKept()
    {
        MainWindowFixture app;
        // Line ends changed to CR only: read by the rules, the file holds no books.
        QByteArray books = "24,3\r";
        for (int c = 0; c < 24; ++c)
            books += "cw " + QByteArray::number(c) + ",64\r";
        books += "0,1,11\r1,1,First Book\r0,2,12\r1,2,Second Book\r";
        app.dir.write(QStringLiteral("databases/books.db"), books);
        // open() leaves the window unshown, so the clock can be set before the start needs it. The
        // fixed time 2024-03-05 06:07:08 becomes the ending 20240305-060708 of the kept file's
        // name.
        TmainForm &form = app.open();
        form.session().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)); });
        form.show();
        QVERIFY(MainWindowFixture::waitForStart(form));
        QVERIFY(form.started());
        QTRY_COMPARE(app.dialogs.shown().size(), 1);
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("warning"));
        QVERIFY2(app.dialogs.last().text.contains(app.dir.filePath(QStringLiteral("databases/books.db"))),
                 qPrintable(app.dialogs.last().text));
        QVERIFY(form.close());
        app.destroy();
        // The damaged file is kept byte for byte, CR line ends included, so its books can still be
        // recovered by hand.
        QCOMPARE(app.dir.read(QStringLiteral("databases/damaged/books.db.20240305-060708")), books);
        // The new table has 2 rows where the damaged file announced 3, and its lines end in CR LF
        // again.
        QVERIFY(app.dir.read(QStringLiteral("databases/books.db")).startsWith("24,2\r\n"));
    }

    void staleTemporaryFilesAreRemovedAtStart()
    {
        MainWindowFixture app;
        const QDateTime killed(QDate(2024, 3, 5), QTime(6, 7, 8));
        // Both have the form of a leftover: a dot, the name of the real file, another dot and a
        // six-character ending.
        const QStringList leftovers = {"databases/.books.db.a1B2c3", "settings/.settings.ini.Zz9Yy8"};
        // Each of these departs from that form in one point: the base name, the ending or the
        // folder. They have to survive, as they may belong to someone else.
        const QStringList others = {"databases/.notes.db.a1B2c3", "settings/.settings.ini.bak",
                                    "images/.1-large.jpg.a1B2c3"};
        for (const QString &name : leftovers + others) {
            app.dir.write(name, "partial");
            QFile file(app.dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Writing the file has just given it the current time, so the old time is set
            // afterwards. setFileTime() needs an open file; nothing is written through this
            // handle, and it closes at the end of the loop's turn.
            QVERIFY(file.setFileTime(killed, QFileDevice::FileModificationTime));
        }
        TmainForm &form = app.open();
        // The session's clock stands one day after the files' time, so their age does not depend
        // on when the test runs.
        form.session().setClock([killed] { return killed.addDays(1); });
        form.show();
        QVERIFY(MainWindowFixture::waitForStart(form));
        QVERIFY(form.started());
        for (const QString &name : leftovers)
            QVERIFY2(!QFile::exists(app.dir.filePath(name)), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFile::exists(app.dir.filePath(name)), qPrintable(name));
    }

    void pagesMigrationIsRecordedOnlyAfterTheBooksAreSaved()
    {
        TestDataDir dir;
        // A page count stored with a thousands comma, as older versions wrote it.
        CatalogueBuilder().book("5", {{BookCol::Pages, "1,024"}}).saveTo(dir);
        CatalogueSession session(dataDir(dir));
        QVERIFY(session.loadTables().ok);
        // Changes the table in memory only. The migration counts as done once the books are on
        // disk; recorded earlier, a crash before the save would leave "1,024" there for good.
        session.migratePages();
        QCOMPARE(session.catalogue().Database_Books.GetCell(8, 1), QStringLiteral("1024"));
        const SettingsFile settings = session.settingsFile();
        // Asked again at each call. The same settings object answers false before the successful
        // save and true after it.
        const auto migrated = [&] {
            return settings.readBool(QStringLiteral("Migration"), QStringLiteral("Pages"), false);
        };
        QVERIFY(!migrated());

        // A save that fails (a full disk) leaves the migration to run again next time.
        SafeFileWriter::setFaultsForTesting({/*failWriteAfterBytes*/ 0, false});
        const Result failed = session.save();
        // Reset before the first check, because a failing QVERIFY leaves the function at once and
        // the fault would then spoil the tests that follow.
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!failed.ok);
        QVERIFY(!migrated());
        // Column 8, row 1, and then the rest of the line as the text: the comma in "1,024" is part
        // of the value and not another separator.
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).contains("8,1,1,024\r\n"));

        // No second migratePages() is needed: the failed save left the record pending, and this
        // one completes it.
        QVERIFY(session.save().ok);
        QVERIFY(migrated());
        QVERIFY(dir.read(QStringLiteral("databases/books.db")).contains("8,1,1024\r\n"));
    }

    // With no page count to change, nothing of the migration waits for a save: it is
    // recorded in the settings file at once.
    void pagesMigrationWithNothingToChangeIsRecordedAtOnce_data()
    {
        // The page counts of the books, one book each; none at all is a new installation.
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("new installation") << QStringList();
        // The empty text is a book without a page count, which must not be taken for something to
        // change.
        QTest::newRow("no thousands commas") << QStringList{"1024", "", "350"};
    }

    void pagesMigrationWithNothingToChangeIsRecordedAtOnce()
    {
        QFETCH(QStringList, pages);
        TestDataDir dir;
        CatalogueBuilder catalogue;
        // Keys count from "1". With an empty list the loop adds no book, which is the case of the
        // new installation.
        for (int i = 0; i < pages.size(); ++i)
            catalogue.book(QString::number(i + 1), {{BookCol::Pages, pages[i]}});
        catalogue.saveTo(dir);
        CatalogueSession session(dataDir(dir));
        session.createFolders();
        QVERIFY(session.loadTables().ok);
        // Taken after the folders are made and the tables loaded, so the later comparison covers
        // what migratePages() writes and nothing from those two steps.
        const auto before = dir.snapshot();
        session.migratePages();
        QVERIFY(session.settingsFile().readBool(QStringLiteral("Migration"), QStringLiteral("Pages"), false));
        // Only the settings file is written; the tables stay as they were.
        auto after = dir.snapshot();
        // Exactly one entry must go: this shows that the settings file was written, and the
        // comparison below that it is the only difference.
        QVERIFY(after.remove(QStringLiteral("settings/settings.ini")) == 1);
        QCOMPARE(after, before);
    }

    // The first start of a new installation backs up the one file it has by then: the
    // settings file (the tables are written at the first save).
    void firstStartBacksUpTheSettingsFile()
    {
        MainWindowFixture app;
        app.show();
        const QStringList archives =
            QDir(app.dir.filePath(QStringLiteral("backups"))).entryList({QStringLiteral("*.zip")}, QDir::Files);
        // One archive and no more, so the start must not back up twice.
        QCOMPARE(archives.size(), 1);
        QStringList entries;
        // Checks the archive's entries and also fills the list of their names, which is compared
        // whole: a table in the archive would fail the test.
        QVERIFY(
            BackupArchive::checkEntries(app.dir.filePath(QStringLiteral("backups/") + archives.first()), &entries).ok);
        QCOMPARE(entries, QStringList{QStringLiteral("settings/settings.ini")});
    }

    void windowIsUsableAfterLoadingInTheBackground()
    {
        MainWindowFixture app(CatalogueBuilder()
                                  .book("11", {{BookCol::Title, "First Book"}})
                                  .book("12", {{BookCol::Title, "Second Book"}})
                                  .location("1", "Reading")
                                  .location("2", "Shelf"));
        app.dir.write(QStringLiteral("settings/settings.ini"),
                      "[Window Size]\r\nWidth=640\r\nHeight=480\r\nTop=20\r\nLeft=30\r\n");
        TmainForm &form = app.open();
        form.show();
        // At once: the remembered place, the layout and the progress, and no commands until
        // the tables are in.
        QCOMPARE(form.pos(), QPoint(30, 20));
        const QRect placed = form.geometry();
        QVERIFY(form.isLoading());
        QVERIFY(!form.started());
        QVERIFY(form.findChild<QWidget *>("Panel_Progress")->isVisible());
        QVERIFY(!form.findChild<QWidget *>("NavBar")->isEnabled());
        // The list is empty while the tables load, but that does not mean an empty catalogue, so
        // the hint has to wait.
        QVERIFY(!form.findChild<QWidget *>("Panel_EmptyHint")->isVisible());

        QVERIFY(MainWindowFixture::waitForStart(form));
        QVERIFY(form.started());
        QCOMPARE(form.geometry(), placed); // it does not move once loaded
        QVERIFY(!form.findChild<QWidget *>("Panel_Progress")->isVisible());
        QVERIFY(form.findChild<QWidget *>("NavBar")->isEnabled());
        QCOMPARE(form.findChild<QLabel *>("Field_CountTotal")->text(), QStringLiteral("2 Books In Database"));
        QTest::mouseClick(form.findChild<QPushButton *>("Button_ViewAllBooks"), Qt::LeftButton);
        QCOMPARE(form.bookList().count(), 2);

        // Nothing changed: the close writes no table, only the window's settings.
        const QDir tables(app.dir.filePath(QStringLiteral("databases")));
        // This text differs from the two books in memory, so a table written at close would
        // replace it and be noticed.
        app.dir.write(QStringLiteral("databases/books.db"), "1,2\r\n0,1,unchanged\r\n");
        QVERIFY(form.close());
        QCOMPARE(app.dir.read(QStringLiteral("databases/books.db")), QByteArray("1,2\r\n0,1,unchanged\r\n"));
        QVERIFY(app.dir.read(QStringLiteral("settings/settings.ini")).contains("[Window Size]"));
    }

    void closingWhileLoadingStopsTheLoadAndSavesNothing()
    {
        MainWindowFixture app(CatalogueBuilder().book("11", {{BookCol::Title, "First Book"}}));
        const auto before = app.dir.snapshot();
        TmainForm &form = app.open();
        form.show();
        QVERIFY(form.isLoading());
        // close() returns false because the window puts the closing off; it may go only when the
        // background load has stopped using it.
        QVERIFY(!form.close()); // waits for the load to stop
        // Returns once the loading is over, even when the start was given up, as the next checks
        // show: the window is gone and never counted as started.
        QVERIFY(MainWindowFixture::waitForStart(form));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.started());
        QVERIFY(app.dialogs.shown().isEmpty());
        app.destroy();
        QCOMPARE(app.dir.snapshot(), before);
    }

    void closeThatCannotSaveKeepsTheWindowOpen()
    {
        MainWindowFixture app;

        TmainForm &form = app.show();
        QVERIFY(form.started());
        // A change that the close has to save (the start saved the new catalogue already).
        form.session().catalogue().Database_Authors.SetCell(0, 1, QStringLiteral("7"));
        SafeFileWriter::setFaultsForTesting({-1, true});
        // The result is kept so that the faults can be taken back before the first check; a
        // failing QVERIFY would otherwise leave them set for later tests.
        const bool closed = form.close();
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!closed);
        QVERIFY(form.isVisible());
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("error"));
        QVERIFY(app.dialogs.last().text.startsWith(app.dir.filePath(QStringLiteral("databases/authors.db"))));
        // The settings are written only after the tables, so none were written.
        QVERIFY(!app.dir.read(QStringLiteral("settings/settings.ini")).contains("[Window Size]"));
        // With the fault gone the same window closes, so a failed close does not block the next
        // one.
        QVERIFY(form.close());
    }

    // A window that ends without closing loses no change journalled before: the next
    // start makes it again, says so once and saves; a close leaves no journal.
    void changesOfARunThatDidNotEndAreRecovered()
    {
        MainWindowFixture app(CatalogueBuilder().book("11", {{BookCol::Title, "First Book"}}));
        TmainForm &form = app.show();
        QVERIFY(form.journal().isRunning());
        // The interval bounds what a crash can cost: edits of the last two seconds at most wait to
        // be handed over.
        QVERIFY(form.journal().intervalMs() <= 2000);
        form.session().catalogue().Database_Books.SetCell(BookCol::Title, 1, QStringLiteral("Renamed"));
        // The two steps belong together: handOver() passes the change to the writer, and waiting
        // until it is synced makes sure it is on disk before the window goes. Without them the
        // result would depend on the timer.
        form.journal().handOver();
        form.journal().writer().waitUntilSynced();
        app.destroy(); // as if killed: no close sequence

        // The old reference is dead after destroy(); from here on only the new window may be used.
        TmainForm &again = app.show();
        QCOMPARE(again.session().catalogue().Database_Books.GetCell(BookCol::Title, 1), QStringLiteral("Renamed"));
        // The message is shown from the event loop, after the start itself has returned.
        QCoreApplication::processEvents();
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("information"));
        QCOMPARE(app.dialogs.last().text, Journal::recoveredMessage(1));
        // A second catalogue read from the directory shows what is really in the tables, apart
        // from the window's memory.
        Catalogue disk;
        QVERIFY(disk.load(app.dir.path()).ok);
        QCOMPARE(disk.Database_Books.GetCell(BookCol::Title, 1), QStringLiteral("Renamed"));
        // Nothing is left to replay, so the name on disk comes from the save after the recovery
        // and a further start would not report it again.
        QCOMPARE(Journal::replay(disk, app.dir.path()).changes, 0);
        QVERIFY(again.close());
        QVERIFY(!QFile::exists(Catalogue::journalPath(app.dir.path())));
    }

    void saveOnCommandAndOnTheTimer()
    {
        MainWindowFixture app;

        TmainForm &form = app.show();
        // Nothing has been edited, so the save has to notice that the file is missing and write it
        // again. A file that is still there is left alone when nothing changed, as the loading
        // test checks.
        QFile::remove(app.dir.filePath(QStringLiteral("databases/books.db")));
        // Called directly, which runs what the timer would run without waiting minutes for it.
        form.autoSave().tick();
        QVERIFY(QFile::exists(app.dir.filePath(QStringLiteral("databases/books.db"))));
        QFile::remove(app.dir.filePath(QStringLiteral("databases/books.db")));
        // The save button is on the Tools page, which has to be showing before the button can be
        // clicked.
        form.NavBarPanelActivate(Module::Tools);
        QTest::mouseClick(form.findChild<QPushButton *>("Button_SaveNow"), Qt::LeftButton);
        QVERIFY(QFile::exists(app.dir.filePath(QStringLiteral("databases/books.db"))));
        form.close();
    }

    void saveThatWritesShowsItsProgress()
    {
        MainWindowFixture app(CatalogueBuilder().book("11", {{BookCol::Title, "First Book"}}));
        TmainForm &form = app.show();
        form.NavBarPanelActivate(Module::Tools);
        const auto saveNow = [&] {
            QTest::mouseClick(form.findChild<QPushButton *>("Button_SaveNow"), Qt::LeftButton);
        };
        // Made only after the start, so the progress of loading is not among the captions.
        ProgressShows shows(form);
        CatalogTable &books = form.session().catalogue().Database_Books;
        books.SetCell(1, 1, QStringLiteral("Renamed"));
        saveNow();
        QCOMPARE(shows.captions, QStringList{"Saving catalogue..."});
        QVERIFY(!form.findChild<QWidget *>("Panel_Progress")->isVisible());
        // isHidden() tells whether the panel itself was hidden, while isVisible() would also be
        // false because of a hidden parent.
        QVERIFY(form.findChild<QWidget *>("Panel_Status")->isHidden()); // the Tools page has none

        shows.captions.clear();
        // A save with nothing to write must not flash the progress panel.
        saveNow(); // nothing changed since
        QVERIFY(shows.captions.isEmpty());

        books.SetCell(1, 1, QStringLiteral("Renamed Again"));
        QVERIFY(form.close());
        QCOMPARE(shows.captions, QStringList{"Saving catalogue..."});
        QVERIFY(app.dir.read(QStringLiteral("databases/books.db")).contains("Renamed Again"));
    }

    void autosaveOptions()
    {
        int saves = 0;
        AutosaveController autosave([&] { ++saves; });
        QVERIFY(!autosave.isRunning());
        autosave.setMinutes(1);
        // The interval is held between 3 and 59 minutes: 1 becomes 3, which is 180000 ms, and 90
        // becomes 59, which is 3540000 ms.
        QCOMPARE(autosave.intervalMs(), 3 * 60000);
        autosave.setMinutes(90);
        QCOMPARE(autosave.intervalMs(), 59 * 60000);
        autosave.setEnabled(true);
        QVERIFY(autosave.isRunning());
        // A new interval on a running timer takes effect without stopping it.
        autosave.setMinutes(7);
        QVERIFY(autosave.isRunning());
        QCOMPARE(autosave.intervalMs(), 7 * 60000);
        autosave.setEnabled(false);
        QVERIFY(!autosave.isRunning());
        // tick() saves even while the timer is off; setEnabled() decides only whether the timer
        // calls it. The count of 1 also shows that switching on and off and changing the interval
        // did not save.
        autosave.tick();
        QCOMPARE(saves, 1);
    }

    void autosaveSettingsAreApplied()
    {
        MainWindowFixture app;
        app.dir.write(QStringLiteral("settings/settings.ini"), "[Backups]\r\nAutosave=0\r\nAutosave Time=12\r\n");
        TmainForm &form = app.show();
        QVERIFY(!form.autoSave().isRunning());
        // The interval is read and kept even though autosave is off, so switching it on later uses
        // the user's 12 minutes, 720000 ms.
        QCOMPARE(form.autoSave().intervalMs(), 12 * 60000);
        QVERIFY(form.close());
        // Both values go back as they were read; closing must not replace them with the defaults.
        QVERIFY(app.dir.read(QStringLiteral("settings/settings.ini")).contains("Autosave=0\r\nAutosave Time=12\r\n"));
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
