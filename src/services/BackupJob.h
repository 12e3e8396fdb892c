#pragma once

#include "catalog/DataDirectory.h"
#include "services/BackupArchive.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

// One backup written on a thread of its own, so that the window that waits for it stays
// responsive however large the catalogue is. Progress and the end are signalled to the
// thread that owns the job.
class BackupJob : public QObject
{
    Q_OBJECT

public:
    BackupJob(const DataDirectory &data, const QString &archivePath, QObject *parent = nullptr);
    // Waits for a backup still being written.
    ~BackupJob() override;

    // Copies the tables and settings beside the archive (tablesFolder) and writes the
    // archive from that copy and the pictures on a thread of its own.
    void start();
    // Where the copy of the tables waits while the archive is written.
    static QString tablesFolder(const QString &archivePath);
    bool running() const { return m_running; }
    // The last progress reported, in percent.
    int percent() const { return m_percent; }
    // What the backup did; valid once finished was signalled.
    const BackupArchive::Written &written() const { return m_written; }
    QString archivePath() const { return m_archivePath; }

signals:
    void progress(int percent);
    void finished();

private:
    DataDirectory m_data;
    QString m_archivePath;
    BackupArchive::Written m_written;
    std::unique_ptr<QThread> m_thread;
    bool m_running = false;
    std::atomic<int> m_percent{0};
};
