/*
 * Drives the backup progress window, the manager window and the start-up backup step on real files
 * in a test data folder. Dialogs are answered by a script: an answer is set before the click that
 * asks, because the click runs the whole handler before it returns. Recorded replaces the clock,
 * the trash and the opener, so archive names and removed files can be compared exactly. The module
 * tests that need a backup made at once inject a maker that writes it before returning; the last
 * test sets no maker, so the backup runs in the background and has to be waited for.
 */
#include "catalog/CatalogueSession.h"
#include "services/BackupArchive.h"
#include "services/BackupFolder.h"
#include "services/ui/BackupsModule.h"
#include "services/ui/TbackupForm.h"
#include "services/ui/TbackupsCleanForm.h"
#include "settings/MainWindowSettings.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// restoreFromTheManager compares the restored table with these 20000 bytes, so the size and the
// letter must stay the same in both places.
void fillData(const TestDataDir &dir)
{
    dir.write(QStringLiteral("databases/books.db"), QByteArray(20000, 'b'));
    dir.write(QStringLiteral("images/101.jpg"), "cover");
    dir.write(QStringLiteral("settings/settings.ini"), "[Backups]\r\n");
}

// One name a day from 1 November 2026, oldest first: a count of 2 gives 20261101.zip and
// 20261102.zip. The trash is compared in this order too. November ends the valid range at 30.
QStringList dailyNames(int count)
{
    QStringList names;
    for (int day = 1; day <= count; ++day)
        names.append(BackupArchive::dailyName(QDate(2026, 11, day)));
    return names;
}

// Seams that name archives after a set moment and send files to a list instead of the trash.
struct Recorded
{
    // The archive names the tests expect follow from this moment: 20261216.zip for the daily
    // archive, 20261216-090000.zip for the one made before a restore.
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    QStringList trashed;
    // Filled by the backup maker of startupBackupOncePerDay, not by the seams below.
    QStringList backups;

    // The functions refer to this object and do not copy its values, so a later change of now
    // reaches a module that already holds them. The object must still exist whenever one of them
    // is called.
    BackupManager::Seams seams()
    {
        BackupManager::Seams seams;
        seams.now = [this] { return now; };
        seams.trash = [this](const QString &path) {
            trashed.append(QFileInfo(path).fileName());
            // The file really goes, so a listing made after the delete is shorter, and a failed
            // removal is reported to the caller.
            return QFile::remove(path);
        };
        seams.open = [](const QUrl &) { return true; };
        return seams;
    }
};

MainWindowOptions backupOptions(const TestDataDir &dir, bool create, bool clean)
{
    MainWindowOptions options;
    options.createBackups = create;
    options.cleanBackups = clean;
    // No slash is added, because dir.path() already ends in one; the tests build their other paths
    // the same way.
    options.backupFolder = dir.path() + QStringLiteral("backups");
    options.ignoreDrive = true;
    return options;
}

} // namespace

// Qt Test runs the slots in the order declared here. Each one makes its own data folder, so none
// depends on what another left behind.
class TestBackupWindows : public QObject
{
    Q_OBJECT

private slots:
    void backupWindowShowsProgressAndCloses();
    void backupWindowWaitsForItsBackup();
    void backupWindowShowsThePercentBesideTheBar();
    void failedBackupKeepsTheWindow();
    void managerWindowShowsTheFolder();
    void managerWindowCleansAndCloses();
    void startupBackupOncePerDay();
    void startupCleanKeepsFive();
    void restoreFromTheManager();
    void startupBackupRunsInTheBackground();
};

void TestBackupWindows::backupWindowShowsProgressAndCloses()
{
    const TestDataDir dir;
    fillData(dir);
    ScriptedDialogs dialogs;
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    TbackupForm form(dir.dataDirectory(), archive, dialogs);
    QCOMPARE(form.windowTitle(), QStringLiteral("Creating Backup File"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_Title"))->text(), QStringLiteral("Creating Backup File"));
    // Both spies are attached before show(), so that neither the first progress value nor the end
    // signal can be missed.
    QSignalSpy values(form.Progress, &QProgressBar::valueChanged);
    QSignalSpy finished(&form, &TbackupForm::finished);
    form.show();
    // The signal tells that the backup ended, not that the window closed:
    // failedBackupKeepsTheWindow gets it while the window stays open. That is why visibility is
    // polled afterwards.
    QVERIFY(finished.wait());
    QTRY_VERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(form.written().kept);
    QVERIFY(QFileInfo::exists(archive));
    // valueChanged is emitted only when the value differs from the one before, so the first
    // recorded value is the first real step and not the starting 0.
    QCOMPARE(values.first().first().toInt(), 15);
    QCOMPARE(form.Progress->value(), 100);
    QVERIFY(dialogs.shown().isEmpty());
}

void TestBackupWindows::backupWindowWaitsForItsBackup()
{
    const TestDataDir dir;
    fillData(dir);
    ScriptedDialogs dialogs;
    TbackupForm form(dir.dataDirectory(), dir.path() + QStringLiteral("backups/20261216.zip"), dialogs);
    QList<bool> visibleAfterClose;
    // The first progress arrives while the backup still runs: closing then is refused.
    connect(form.Progress, &QProgressBar::valueChanged, &form, [&](int value) {
        if (value == 15) {
            // reject() is what Escape calls on a dialog, so this tries to close the window in the
            // middle of the backup.
            form.reject();
            visibleAfterClose.append(form.isVisible());
        }
    });
    QSignalSpy finished(&form, &TbackupForm::finished);
    form.show();
    QVERIFY(finished.wait());
    // The single entry also proves that the handler ran: had the value 15 never come, the list
    // would be empty and the comparison would fail.
    QCOMPARE(visibleAfterClose, QList<bool>{true});
    QTRY_VERIFY(!form.isVisible());
}

// The share done is written beside the bar, where the bar's filled part cannot run through it.
void TestBackupWindows::backupWindowShowsThePercentBesideTheBar()
{
    const TestDataDir dir;
    ScriptedDialogs dialogs;
    TbackupForm form(dir.dataDirectory(), dir.path() + QStringLiteral("backups/20261216.zip"), dialogs);
    QVERIFY(!form.Progress->isTextVisible());
    auto *percent = form.findChild<QLabel *>(QStringLiteral("Label_Percent"));
    QVERIFY(percent);
    QCOMPARE(percent->text(), QStringLiteral("0%"));
    // No backup runs in this test; the bar is set by hand, so that the label can be compared at
    // known values.
    form.Progress->setValue(65);
    QCOMPARE(percent->text(), QStringLiteral("65%"));
    // 100% is the longest text the label has to hold, so its width is measured at this value.
    form.Progress->setValue(100);
    // The window is never shown here, so the layout has not placed its widgets yet. Activating it
    // gives them the positions compared below.
    form.layout()->activate();
    QVERIFY(!percent->geometry().intersects(form.Progress->geometry()));
    QVERIFY(percent->width() >= percent->fontMetrics().horizontalAdvance(percent->text()));
}

void TestBackupWindows::failedBackupKeepsTheWindow()
{
    const TestDataDir dir;
    fillData(dir);
    // A plain file with the name of a parent folder makes it impossible to create blocked/backups,
    // so the backup fails before any archive exists.
    dir.write(QStringLiteral("blocked"), "a file where the folder should be");
    ScriptedDialogs dialogs;
    TbackupForm form(dir.dataDirectory(), dir.path() + QStringLiteral("blocked/backups/20261216.zip"), dialogs);
    QSignalSpy finished(&form, &TbackupForm::finished);
    form.show();
    QVERIFY(finished.wait());
    QCOMPARE(dialogs.last().kind, QStringLiteral("error"));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Creating Backup File"));
    QVERIFY(form.isVisible());
    // The same call is refused while a backup runs; once it has ended, even in failure, the window
    // can be closed.
    form.reject();
    QVERIFY(!form.isVisible());
}

void TestBackupWindows::managerWindowShowsTheFolder()
{
    const TestDataDir dir;
    for (const QString &name : dailyNames(4))
        dir.write(QStringLiteral("backups/") + name, "zip");
    ScriptedDialogs dialogs;
    Recorded recorded;
    TbackupsCleanForm form(dir.dataDirectory(), dialogs, recorded.seams());
    QCOMPARE(form.windowTitle(), QStringLiteral("Manage Backup Files"));
    // Four archives already lie in the folder, yet the count is 0: the folder is read when the
    // window is shown, not when it is built.
    QCOMPARE(form.Label_FileNumber->text(), QStringLiteral("0 Backup Files"));
    form.show();
    QCOMPARE(form.FileList->count(), 4);
    QCOMPARE(form.FileList->item(0)->text(), dailyNames(1).constFirst());
    QCOMPARE(form.Label_FileNumber->text(), QStringLiteral("4 Backup Files"));
    // Four files of three bytes are 12 bytes, which round to 0 MB.
    QCOMPARE(form.Label_FileSize->text(), QStringLiteral("0 MB Used Disk Space"));
    QCOMPARE(form.BackupDirectory->text(), dir.path() + QStringLiteral("backups"));
    QVERIFY(form.Option_Drive->isChecked());
    QVERIFY(!form.Button_DeleteBackup->isEnabled());
    QVERIFY(!form.Button_ViewBackup->isEnabled());
    // A clean keeps five archives, so with four there is nothing to remove and its controls stay
    // disabled.
    QVERIFY(!form.Button_CleanBackups->isEnabled());
    QVERIFY(!form.Option_Days->isEnabled());
    QVERIFY(!form.Label_OldestBackups->isEnabled());
    form.FileList->setCurrentRow(2);
    QVERIFY(form.Button_DeleteBackup->isEnabled());
    QVERIFY(form.Button_ViewBackup->isEnabled());
    QVERIFY(form.Button_RestoreBackup->isEnabled());

    // Row 2 is the third name, 20261103.zip. The answer has to be ready before the click, which
    // asks and deletes before it returns.
    dialogs.answer(Dialogs::Answer::Yes);
    form.Button_DeleteBackup->click();
    QCOMPARE(recorded.trashed, QStringList{dailyNames(3)[2]});
    QCOMPARE(form.FileList->count(), 3);
    QCOMPARE(form.Label_FileNumber->text(), QStringLiteral("3 Backup Files"));
    // Deleting drops the selection, so the buttons that act on one file are disabled again until
    // another row is chosen.
    QVERIFY(!form.Button_DeleteBackup->isEnabled());
}

void TestBackupWindows::managerWindowCleansAndCloses()
{
    const TestDataDir dir;
    for (const QString &name : dailyNames(8))
        dir.write(QStringLiteral("backups/") + name, "zip");
    ScriptedDialogs dialogs;
    Recorded recorded;
    TbackupsCleanForm form(dir.dataDirectory(), dialogs, recorded.seams());
    form.show();
    QVERIFY(form.Button_CleanBackups->isEnabled());
    // Eight archives less the five kept leave three to remove, and the count starts at that
    // maximum.
    QCOMPARE(form.Option_Days->maximum(), 3);
    QCOMPARE(form.Option_Days->value(), 3);
    form.Option_Days->setValue(2);
    dialogs.answer(Dialogs::Answer::Yes);
    form.Button_CleanBackups->click();
    QCOMPARE(dialogs.last().text, QStringLiteral("Are you sure you wish to delete the 2 oldest backup files?"));
    QCOMPARE(recorded.trashed, dailyNames(2));
    QCOMPARE(form.FileList->count(), 6);
    // Six archives are left after two went, so at most one more can go.
    QCOMPARE(form.Option_Days->maximum(), 1);

    // The option is on by default, so switching it off shows that the value written at the close
    // is the user's choice.
    form.Option_Drive->setChecked(false);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    const SettingsFile settings(dir.dataDirectory().settingsPath());
    QCOMPARE(settings.readString(QStringLiteral("Backups"), QStringLiteral("Directory")), dir.path() + "backups");
    QCOMPARE(settings.readString(QStringLiteral("Backups"), QStringLiteral("Ignore Drive")), QStringLiteral("0"));
}

void TestBackupWindows::startupBackupOncePerDay()
{
    const TestDataDir dir;
    fillData(dir);
    ScriptedDialogs dialogs;
    CatalogueSession session(dir.dataDirectory());
    BackupsModule module(session, dialogs);
    Recorded recorded;
    module.setSeams(recorded.seams());
    // This maker writes a complete archive before it returns, so the result can be checked
    // straight after each start step.
    module.setBackupMaker([&](const QString &path) {
        recorded.backups.append(QFileInfo(path).fileName());
        return BackupArchive::write(dir.dataDirectory(), path);
    });
    module.runStartupBackups(backupOptions(dir, false, false), nullptr);
    QVERIFY(recorded.backups.isEmpty());
    module.runStartupBackups(backupOptions(dir, true, false), nullptr);
    QCOMPARE(recorded.backups, QStringList{"20261216.zip"});
    // A second start the same day makes none; the next day's start does.
    module.runStartupBackups(backupOptions(dir, true, false), nullptr);
    QCOMPARE(recorded.backups.size(), 1);
    recorded.now = recorded.now.addDays(1);
    module.runStartupBackups(backupOptions(dir, true, false), nullptr);
    QCOMPARE(recorded.backups, (QStringList{"20261216.zip", "20261217.zip"}));
    // The recorded names show which backups were asked for; the folder shows that the same ones
    // were really written.
    QCOMPARE(BackupFolder::archives(dir.path() + QStringLiteral("backups")), recorded.backups);
}

void TestBackupWindows::startupCleanKeepsFive()
{
    const TestDataDir dir;
    for (const QString &name : dailyNames(7))
        dir.write(QStringLiteral("backups/") + name, "zip");
    ScriptedDialogs dialogs;
    CatalogueSession session(dir.dataDirectory());
    BackupsModule module(session, dialogs);
    Recorded recorded;
    module.setSeams(recorded.seams());
    // Seven archives with five kept: the two oldest go, and unlike the button in the manager
    // window the start step asks nothing.
    module.runStartupBackups(backupOptions(dir, false, true), nullptr);
    QCOMPARE(recorded.trashed, dailyNames(2));
    QVERIFY(dialogs.shown().isEmpty());
}

void TestBackupWindows::restoreFromTheManager()
{
    const TestDataDir dir;
    fillData(dir);
    QVERIFY(BackupArchive::write(dir.dataDirectory(), dir.path() + QStringLiteral("backups/20261101.zip")).kept);
    dir.write(QStringLiteral("databases/books.db"), "later");
    ScriptedDialogs dialogs;
    CatalogueSession session(dir.dataDirectory());
    BackupsModule module(session, dialogs);
    Recorded recorded;
    module.setSeams(recorded.seams());
    int saves = 0;
    // Counts the call and reports success, as the count is above 0 from the first call on. The
    // check below expects the restore to have saved exactly once.
    module.setSaver([&] { return ++saves > 0; });
    module.setBackupMaker([&](const QString &path) { return BackupArchive::write(dir.dataDirectory(), path); });
    // Replaces running the manager as a modal window, which would block the test: the form is
    // shown, used and its result handed back to the module.
    module.setManagerRunner([&](TbackupsCleanForm &form) {
        form.show();
        form.FileList->setCurrentRow(0);
        dialogs.answer(Dialogs::Answer::Yes);
        form.Button_RestoreBackup->click();
        return form.result();
    });
    QSignalSpy restored(&module, &BackupsModule::restored);
    module.Button_CleanBackupsClick(nullptr);
    QCOMPARE(restored.size(), 1);
    QCOMPARE(saves, 1);
    QCOMPARE(dir.read(QStringLiteral("databases/books.db")), QByteArray(20000, 'b'));
    // The second archive holds the data as it was just before the restore, named with the time
    // 09:00:00.
    QCOMPARE(BackupFolder::archives(dir.path() + QStringLiteral("backups")),
             (QStringList{"20261101.zip", "20261216-090000.zip"}));
}

// The day's backup at start is written while the window is used: the step returns at once,
// the progress goes to the status bar, the clean follows the backup, and a close waits for
// it with the backup window.
void TestBackupWindows::startupBackupRunsInTheBackground()
{
    const TestDataDir dir;
    fillData(dir);
    for (const QString &name : dailyNames(7))
        dir.write(QStringLiteral("backups/") + name, "zip");
    ScriptedDialogs dialogs;
    CatalogueSession session(dir.dataDirectory());
    BackupsModule module(session, dialogs);
    Recorded recorded;
    module.setSeams(recorded.seams());
    QSignalSpy progress(&module, &BackupsModule::backupProgress);
    QSignalSpy ended(&module, &BackupsModule::backupEnded);
    module.runStartupBackups(backupOptions(dir, true, true), nullptr);
    // No maker is set in this test, so the call has returned while the archive is still being
    // written.
    QVERIFY(module.backupRunning());
    QVERIFY(recorded.trashed.isEmpty()); // the clean waits for the backup
    QCOMPARE(progress.first().first().toString(), QStringLiteral("Creating Backup File"));
    // Another start step meanwhile does not begin a second one.
    module.runStartupBackups(backupOptions(dir, true, false), nullptr);
    // What the window saves meanwhile is not mixed into the tables of the archive.
    const QByteArray books = dir.read(QStringLiteral("databases/books.db"));
    // books was read after the start step returned but before this write, so the archive must hold
    // those bytes and not the new ones.
    dir.write(QStringLiteral("databases/books.db"), "saved while the backup was written");
    dir.write(QStringLiteral("settings/settings.ini"), "[Changed]\r\n");

    module.waitForBackup(nullptr);
    QVERIFY(!module.backupRunning());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(progress.last().last().toInt(), 100);
    const QString archive = dir.path() + QStringLiteral("backups/20261216.zip");
    QStringList names;
    QVERIFY(BackupArchive::checkEntries(archive, &names));
    QCOMPARE(names, BackupArchive::entryNames(dir.dataDirectory()));
    QuaZip zip(archive);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("databases/books.db")));
    QuaZipFile entry(&zip);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(entry.readAll(), books);
    entry.close();
    // The background backup works from a copy of the tables in a folder beside the archive;
    // nothing of it may remain once the backup has ended.
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".tables")));
    // The new archive counts as well: seven old ones and today's make eight, and keeping five
    // sends three to the trash.
    QCOMPARE(recorded.trashed, dailyNames(3));
    QVERIFY(dialogs.shown().isEmpty());
    // Nothing left to wait for.
    module.waitForBackup(nullptr);
    QCOMPARE(ended.size(), 1);
}

// Creates a QApplication, which the widgets need. The moc file is included because the test class
// is declared in this source file and not in a header.
QTEST_MAIN(TestBackupWindows)
#include "test_backup_windows.moc"
