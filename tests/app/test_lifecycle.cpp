// The catalogue's life in the main window: first start, loading failures, saving on
// command, on the timer and at close, and a close that cannot save.
#include "AutosaveController.h"
#include "SafeFileWriter.h"
#include "ScriptedDialogs.h"
#include "TestDataDir.h"
#include "TmainForm.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

DataDirectory dataDir(const TestDataDir &dir)
{
    return DataDirectory::locate(QString(), dir.path());
}

QStringList locationNames(const Catalogue &catalogue)
{
    QStringList names;
    for (int r = 1; r < catalogue.Database_Locations.RowCount(); ++r)
        names.append(catalogue.Database_Locations.GetCell(1, r));
    return names;
}

} // namespace

class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesEverything()
    {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("new/catalogue"));
        ScriptedDialogs dialogs;
        {
            TmainForm form(DataDirectory::locate(QString(), path), &dialogs);
            form.show();
            QVERIFY(form.started());
            for (const char *folder : {"images", "authors", "databases", "settings", "amazon"})
                QVERIFY(QFileInfo(path + u'/' + QLatin1String(folder)).isDir());
            QCOMPARE(locationNames(form.session().catalogue()), (QStringList{"Reading", "Shelf"}));
            QCOMPARE(form.findChild<QLabel *>("Field_CountTotal")->text(), QStringLiteral("0 Books In Database"));
            QCOMPARE(form.findChild<QLabel *>("Field_WishTotal")->text(), QStringLiteral("0 Books In Wish List"));
            QVERIFY(form.autoSave().isRunning());
            QCOMPARE(form.autoSave().intervalMs(), 5 * 60000);
            QVERIFY(form.close());
        }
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
        QTest::newRow("missing name adds the literal one")
            << QByteArray("[Current View]\r\nReading Location=Gone\r\n")
            << QStringList{"Desk", "Cellar", "Reading", "Reading", "Shelf"};
        QTest::newRow("names compared with case") << QByteArray("[current view]\r\nread location=cellar\r\n")
                                                  << QStringList{"Desk", "Cellar", "Reading", "Shelf"};
    }

    void readingLocationSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, locations);
        TestDataDir dir;
        dir.write(QStringLiteral("databases/locations.db"),
                  "2,4\r\n0,1,1\r\n1,1,Desk\r\n0,2,2\r\n1,2,Cellar\r\n0,3,3\r\n1,3,Reading\r\n");
        dir.write(QStringLiteral("settings/settings.ini"), settings);
        ScriptedDialogs dialogs;
        TmainForm form(dataDir(dir), &dialogs);
        form.show();
        QCOMPARE(locationNames(form.session().catalogue()), locations);
        const CatalogueSession &session = form.session();
        QCOMPARE(session.readingChoice().entries.value(session.readingChoice().selected).isEmpty(), false);
        QVERIFY(session.readChoice().selected >= 0);
    }

    void unreadableTableStopsTheStart()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("databases/authors.db"), "7,2\r\n0,1,5\r\n1,1,Kept\r\n");
        QDir(dir.filePath(QStringLiteral("databases"))).mkdir(QStringLiteral("books.db"));
        const auto before = dir.snapshot();
        ScriptedDialogs dialogs;
        {
            TmainForm form(dataDir(dir), &dialogs);
            form.show();
            QVERIFY(!form.started());
            QCOMPARE(dialogs.last().kind, QStringLiteral("error"));
            QCOMPARE(dialogs.last().text,
                     QStringLiteral("Cannot open file ") + dir.filePath(QStringLiteral("databases/books.db")));
            QVERIFY(!form.DataSave());
            form.close();
        }
        QCOMPARE(dir.snapshot(), before);
    }

    void closeThatCannotSaveKeepsTheWindowOpen()
    {
        TestDataDir dir;
        ScriptedDialogs dialogs;
        TmainForm form(dataDir(dir), &dialogs);
        form.show();
        QVERIFY(form.started());
        SafeFileWriter::setFaultsForTesting({-1, true});
        const bool closed = form.close();
        SafeFileWriter::setFaultsForTesting({});
        QVERIFY(!closed);
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.last().kind, QStringLiteral("error"));
        QVERIFY(dialogs.last().text.startsWith(dir.filePath(QStringLiteral("databases/authors.db"))));
        // The settings are written only after the tables, so none were written.
        QVERIFY(!dir.read(QStringLiteral("settings/settings.ini")).contains("[Window Size]"));
        QVERIFY(form.close());
    }

    void saveOnCommandAndOnTheTimer()
    {
        TestDataDir dir;
        ScriptedDialogs dialogs;
        TmainForm form(dataDir(dir), &dialogs);
        form.show();
        QFile::remove(dir.filePath(QStringLiteral("databases/books.db")));
        form.autoSave().tick();
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("databases/books.db"))));
        QFile::remove(dir.filePath(QStringLiteral("databases/books.db")));
        form.NavBarPanelActivate(Module::Tools);
        QTest::mouseClick(form.findChild<QPushButton *>("Button_SaveNow"), Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("databases/books.db"))));
        form.close();
    }

    void autosaveOptions()
    {
        int saves = 0;
        AutosaveController autosave([&] { ++saves; });
        QVERIFY(!autosave.isRunning());
        autosave.setMinutes(1);
        QCOMPARE(autosave.intervalMs(), 3 * 60000);
        autosave.setMinutes(90);
        QCOMPARE(autosave.intervalMs(), 59 * 60000);
        autosave.setEnabled(true);
        QVERIFY(autosave.isRunning());
        autosave.setMinutes(7);
        QVERIFY(autosave.isRunning());
        QCOMPARE(autosave.intervalMs(), 7 * 60000);
        autosave.setEnabled(false);
        QVERIFY(!autosave.isRunning());
        autosave.tick();
        QCOMPARE(saves, 1);
    }

    void autosaveSettingsAreApplied()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("settings/settings.ini"), "[Backups]\r\nAutosave=0\r\nAutosave Time=12\r\n");
        ScriptedDialogs dialogs;
        TmainForm form(dataDir(dir), &dialogs);
        form.show();
        QVERIFY(!form.autoSave().isRunning());
        QCOMPARE(form.autoSave().intervalMs(), 12 * 60000);
        QVERIFY(form.close());
        QVERIFY(dir.read(QStringLiteral("settings/settings.ini")).contains("Autosave=0\r\nAutosave Time=12\r\n"));
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
