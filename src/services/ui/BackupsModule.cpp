/*
 * Runs the backup work around the main window: a daily archive and a clean at start, and a manager
 * window opened from a button. runStartupBackups() normally hands the archive to m_startupJob and
 * returns; startupBackupFinished() then reports a failure and does the clean kept in
 * m_cleanAfterBackup. The manager first waits for that job. seams() prepares the callbacks for
 * both paths, so the setters must be called before them to have an effect.
 */
#include "services/ui/BackupsModule.h"

#include "catalog/CatalogueSession.h"
#include "core/Dialogs.h"
#include "services/BackupFolder.h"
#include "services/BackupJob.h"
#include "services/ui/TbackupForm.h"
#include "services/ui/TbackupsCleanForm.h"
#include "settings/MainWindowSettings.h"
#include "settings/OptionsRules.h"

#include <QCoreApplication>
#include <QPushButton>

BackupsModule::BackupsModule(CatalogueSession &session, Dialogs &dialogs, QObject *parent)
    : WindowModule(parent), m_session(session), m_dialogs(dialogs)
{
    // setSeams() replaces the whole structure, this folder included.
    m_seams.programFolder = QCoreApplication::applicationDirPath();
}

// Defined here because BackupJob is only declared in the header, and the unique_ptr needs the full
// type to delete it.
BackupsModule::~BackupsModule() = default;

void BackupsModule::mount(Mount &mount)
{
    QPushButton *button = mount.addButton(OptionsRules::kTools, QCoreApplication::translate("Section", "Functions"),
                                          QStringLiteral("Button_CleanBackups"), tr("  Backup Manager"));
    // The window is looked up at the click, not at mounting, so the dialogs get the window the
    // button is in by then.
    if (button)
        connect(button, &QPushButton::clicked, this, [this, button] { Button_CleanBackupsClick(button->window()); });
}

BackupManager::Seams BackupsModule::seams(QWidget *parent)
{
    // A copy of m_seams in which backup and beforeRestore are replaced, whatever setSeams() gave
    // for them. The default backup callback captures this and parent as pointers, so both must
    // outlive the returned value. It returns a copy of the form's result, as the form is destroyed
    // on return.
    BackupManager::Seams seams = m_seams;
    const DataDirectory data = m_session.dataDirectory();
    seams.backup = m_backupMaker ? m_backupMaker : [this, data, parent](const QString &path) {
        TbackupForm form(data, path, m_dialogs, parent);
        form.exec();
        return form.written();
    };
    seams.beforeRestore = m_save;
    return seams;
}

void BackupsModule::runStartupBackups(const MainWindowOptions &options, QWidget *parent)
{
    const BackupManager::Seams made = seams(parent);
    const QString folder = BackupFolder::applyDriveRule(options.backupFolder, options.ignoreDrive, made.programFolder);
    // Taken once, so that the check for a due backup and the archive's name agree on the day even
    // around midnight.
    const QDate today = made.now().date();
    BackupFolder::removeStalePartFiles(folder, made.now());
    if (BackupFolder::dailyBackupDue(options.createBackups, folder, today) && !backupRunning()) {
        const QString path = BackupFolder::filePath(folder, BackupArchive::dailyName(today));
        if (!m_backupMaker) {
            m_startupJob = std::make_unique<BackupJob>(m_session.dataDirectory(), path);
            connect(m_startupJob.get(), &BackupJob::progress, this,
                    [this](int percent) { emit backupProgress(TbackupForm::caption(), percent); });
            connect(m_startupJob.get(), &BackupJob::finished, this, &BackupsModule::startupBackupFinished);
            // The clean cannot run yet, as the archive is still to be written. The callbacks are
            // kept for startupBackupFinished(), and the return below skips the immediate clean.
            if (options.cleanBackups)
                m_cleanAfterBackup = made;
            emit backupProgress(TbackupForm::caption(), 0);
            m_startupJob->start();
            return;
        }
        made.backup(path);
    }
    // Reached when no backup was started or when a backup maker has already finished its work.
    if (options.cleanBackups) {
        BackupManager manager(m_session.dataDirectory(), m_dialogs, made);
        manager.cleanAtStart();
    }
}

bool BackupsModule::backupRunning() const
{
    // The job object stays after it has finished, so the pointer alone does not tell whether it is
    // running.
    return m_startupJob && m_startupJob->running();
}

void BackupsModule::waitForBackup(QWidget *parent)
{
    if (!backupRunning())
        return;
    // This constructor follows the existing job without owning it, and leaves its failure for
    // startupBackupFinished() to report.
    TbackupForm form(*m_startupJob, m_dialogs, parent);
    form.exec();
}

void BackupsModule::startupBackupFinished()
{
    const Result &result = m_startupJob->written().result;
    if (!result)
        m_dialogs.error(TbackupForm::caption(), result.error);
    if (m_cleanAfterBackup) {
        BackupManager manager(m_session.dataDirectory(), m_dialogs, *m_cleanAfterBackup);
        // Emptied before the clean starts, so the stored request is used once.
        m_cleanAfterBackup.reset();
        manager.cleanAtStart();
    }
    // Sent last, after the error message and the clean.
    emit backupEnded();
}

void BackupsModule::Button_CleanBackupsClick(QWidget *parent)
{
    // The manager's backups and restores wait for the one of the start.
    waitForBackup(parent);
    TbackupsCleanForm form(m_session.dataDirectory(), m_dialogs, seams(parent), parent);
    if (m_managerRunner)
        m_managerRunner(form);
    else
        form.exec();
    // Announced only after the manager has finished running, so listeners do not reopen the
    // catalogue underneath it.
    if (form.restored())
        emit restored();
}
