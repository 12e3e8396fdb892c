#pragma once

#include "services/BackupManager.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Manage Backup Files": shows the backup manager's folder and archives and runs its
// commands. The rules live in BackupManager; this window shows them.
class TbackupsCleanForm : public QDialog
{
    Q_OBJECT

public:
    TbackupsCleanForm(const DataDirectory &data, Dialogs &dialogs, BackupManager::Seams seams,
                      QWidget *parent = nullptr);

    BackupManager &manager() { return m_manager; }
    // Whether "Restore Backup..." replaced the data folder; the catalogue must then be
    // opened again.
    bool restored() const { return m_restored; }

    QListWidget *FileList = nullptr;
    QPushButton *Button_DeleteBackup = nullptr;
    QPushButton *Button_ViewBackup = nullptr;
    QPushButton *Button_RestoreBackup = nullptr;
    QPushButton *Button_CleanBackups = nullptr;
    QSpinBox *Option_Days = nullptr;
    QLabel *Label_OldestBackups = nullptr;
    QPushButton *Button_BrowseBackups = nullptr;
    QPushButton *Button_ManualBackup = nullptr;
    QLabel *Label_FileNumber = nullptr;
    QLabel *Label_FileSize = nullptr;
    QLineEdit *BackupDirectory = nullptr;
    QPushButton *Button_BackupDirectory = nullptr;
    QCheckBox *Option_Drive = nullptr;
    QPushButton *Button_Close = nullptr;

public slots:
    // Every way of closing writes the folder and the drive option.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildWindow();
    void ShowManager();
    void Button_RestoreBackupClick();

    BackupManager m_manager;
    bool m_opened = false;
    bool m_closing = false;
    bool m_restored = false;
};
