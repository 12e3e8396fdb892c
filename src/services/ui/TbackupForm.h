#pragma once

#include "catalog/DataDirectory.h"
#include "services/BackupArchive.h"

#include <QDialog>

class BackupJob;
class Dialogs;
class QLabel;
class QProgressBar;

// "Creating Backup File": starts the backup shortly after it is on screen, shows its
// progress while it is written on a thread of its own, and closes itself when it has
// finished. A failure is shown, and the window then stays until the user closes it; it
// never closes before the backup it started has finished.
class TbackupForm : public QDialog
{
    Q_OBJECT

public:
    TbackupForm(const DataDirectory &data, const QString &archivePath, Dialogs &dialogs, QWidget *parent = nullptr);
    // Shows the progress of a backup started elsewhere and closes itself when it has
    // finished; its failure is told by whoever started it.
    TbackupForm(BackupJob &job, Dialogs &dialogs, QWidget *parent = nullptr);
    ~TbackupForm() override;

    static QString caption() { return tr("Creating Backup File"); }

    // What the backup did; valid once finished was signalled.
    const BackupArchive::Written &written() const;
    bool running() const;

    QProgressBar *Progress = nullptr;
    QLabel *Label_Percent = nullptr; // the share done, beside the bar

signals:
    void finished();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void backupFinished();

    Dialogs &m_dialogs;
    void build();

    std::unique_ptr<BackupJob> m_ownJob;
    BackupJob *m_job = nullptr;
    bool m_following = false;
    bool m_started = false;
    bool m_busyCursor = false;
};
