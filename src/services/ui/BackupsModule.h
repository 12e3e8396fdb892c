#pragma once

#include "core/ui/WindowModule.h"
#include "services/BackupManager.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class BackupJob;
class CatalogueSession;
class Dialogs;
class TbackupsCleanForm;
struct MainWindowOptions;

// "Backup Manager" among the Tools functions, and the backups of the start-up sequence:
// the daily archive through the backup window and the automatic clean.
class BackupsModule : public WindowModule
{
    Q_OBJECT

public:
    BackupsModule(CatalogueSession &session, Dialogs &dialogs, QObject *parent = nullptr);
    // Waits for a backup still being written.
    ~BackupsModule() override;

    void mount(Mount &mount) override;

    // The start-up step: today's archive when backups are on and the folder has none
    // for today, then the clean when it is on. The archive is written in the background,
    // telling its progress with backupProgress, while the window is used; the clean
    // follows once it is written. With a backup maker set, both happen before it returns.
    void runStartupBackups(const MainWindowOptions &options, QWidget *parent);
    // Whether the background backup of the start is still being written.
    bool backupRunning() const;
    // Shows "Creating Backup File" with the background backup's progress until it has
    // been written; returns at once when none is being written.
    void waitForBackup(QWidget *parent);
    // Opens the backup manager over the window of parent.
    void Button_CleanBackupsClick(QWidget *parent);

    // How a backup into an archive path is made: with the backup window, unless a test
    // makes it directly.
    using BackupMaker = std::function<BackupArchive::Written(const QString &archivePath)>;
    void setBackupMaker(BackupMaker maker) { m_backupMaker = std::move(maker); }
    // How the manager runs: modally, unless a test drives it.
    using ManagerRunner = std::function<int(TbackupsCleanForm &)>;
    void setManagerRunner(ManagerRunner runner) { m_managerRunner = std::move(runner); }
    // The moment that names the archives, the trash and the opening of files.
    void setSeams(BackupManager::Seams seams) { m_seams = std::move(seams); }
    // Writes the catalogue before a restore; false stops the restore.
    void setSaver(std::function<bool()> save) { m_save = std::move(save); }

signals:
    // The background backup of the start: its caption and progress, and its end.
    void backupProgress(const QString &caption, int percent);
    void backupEnded();
    // An archive replaced the data folder: the catalogue must be opened again, and what
    // the window holds must not be saved over it.
    void restored();

private:
    BackupManager::Seams seams(QWidget *parent);
    void startupBackupFinished();

    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    BackupMaker m_backupMaker;
    ManagerRunner m_managerRunner;
    BackupManager::Seams m_seams;
    std::function<bool()> m_save;
    std::unique_ptr<BackupJob> m_startupJob;
    std::optional<BackupManager::Seams> m_cleanAfterBackup;
};
