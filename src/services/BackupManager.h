#pragma once

#include "catalog/DataDirectory.h"
#include "core/Result.h"
#include "services/BackupArchive.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class Dialogs;

// The rules of the backup manager window without its widgets: the folder and its
// archives, the counts, the clean count, and what each button does to the files.
class BackupManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKeptByClean = 5;

    // How the manager reaches the system; each has a working default, and tests replace
    // them.
    struct Seams
    {
        // The moment that names today's archive and the one made before a restore.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // Sends a file to the trash; false when it could not.
        std::function<bool(const QString &path)> trash;
        // Opens a file or folder with the program the desktop associates with it.
        std::function<bool(const QUrl &url)> open;
        // Makes a backup into an archive path: with the backup window where there is one.
        std::function<BackupArchive::Written(const QString &archivePath)> backup;
        // Writes what the catalogue holds in memory before a restore keeps today's data;
        // false stops the restore.
        std::function<bool()> beforeRestore;
        // The program's folder, for the drive rule.
        QString programFolder;
    };

    // The clean count: how many of the oldest archives a clean removes.
    struct CleanCount
    {
        bool enabled = false; // more than five archives listed
        int maximum = 1;
        int value = 1;
    };
    // The count after the list changed to that many files; the first change after the
    // window was shown sets it to its maximum.
    static CleanCount cleanCountFor(int files, const CleanCount &current, bool first);

    BackupManager(const DataDirectory &data, Dialogs &dialogs, Seams seams, QObject *parent = nullptr);

    static QString caption() { return tr("Manage Backup Files"); }

    // The steps when the window is shown: reads the folder and its drive option, lists
    // the folder and sets the clean count to its maximum.
    void open();
    // Writes the folder as shown and the drive option to the settings.
    Result close();

    QString folder() const { return m_folder; }
    bool ignoreDrive() const { return m_ignoreDrive; }
    void setIgnoreDrive(bool on) { m_ignoreDrive = on; }
    const QStringList &files() const { return m_files; }
    int selected() const { return m_selected; }
    void select(int row);
    bool fileButtonsEnabled() const { return m_selected >= 0 && m_selected < m_files.size(); }
    QString fileCountText() const;
    QString sizeText() const;
    const CleanCount &cleanCount() const { return m_count; }
    void setCleanCount(int value);

    // "Clean Backup Files": sends the count's oldest archives to the trash; asks first
    // unless it runs by itself at start.
    void clean(bool automatic);
    // The clean at start: all archives but the five newest go to the trash, without a
    // question, and the settings are written as when the window closes.
    void cleanAtStart();
    void deleteSelected();
    void viewSelected();
    void browse();
    void manualBackup();
    // Asks for a new folder, offers to move the archives there, and shows it.
    void changeFolder();
    // Restores the selected archive after a question, once today's data is kept in an
    // archive named with the time. Returns true when the data folder was replaced.
    bool restoreSelected();
    // Lists the folder again, keeping the selected name when it is still there.
    void refill();

    QString selectedPath() const;

signals:
    // The list, selection, counts or folder changed.
    void changed();

private:
    QString archivePath(const QString &name) const;

    DataDirectory m_data;
    Dialogs &m_dialogs;
    Seams m_seams;
    QString m_folder;
    bool m_ignoreDrive = true;
    QStringList m_files;
    int m_selected = -1;
    qint64 m_bytes = 0;
    CleanCount m_count;
    bool m_firstChange = true;
};
