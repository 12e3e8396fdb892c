#pragma once

#include "core/ui/WindowModule.h"
#include "services/BackupManager.h"

#include <QDateTime>

#include <functional>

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

    void mount(Mount &mount) override;

    // The start-up step: today's archive when backups are on and the folder has none
    // for today, then the clean when it is on.
    void runStartupBackups(const MainWindowOptions &options, QWidget *parent);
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
    // An archive replaced the data folder: the catalogue must be opened again, and what
    // the window holds must not be saved over it.
    void restored();

private:
    BackupManager::Seams seams(QWidget *parent);

    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    BackupMaker m_backupMaker;
    ManagerRunner m_managerRunner;
    BackupManager::Seams m_seams;
    std::function<bool()> m_save;
};
