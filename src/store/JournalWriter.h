#pragma once

#include "store/TableChange.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Appends the changes of a running window to the journal of its data folder on a thread
// of its own: the window hands over what it logged (a move, no copy of the cells) and goes
// on, while the records are written and synced here. Only a program holding the catalogue
// lock writes a journal.
class JournalWriter
{
public:
    JournalWriter() = default;
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Starts a journal for the tables on disk now (any earlier journal is replaced). False,
    // with the reason in errorString(), when the file cannot be made.
    bool start(const QString &dataDir);
    bool isRunning() const { return m_fd >= 0; }
    // Queues changes to be written and synced.
    void append(TableChangeLog changes);
    // The save has folded everything logged so far into the tables: the queue is dropped
    // and the journal begins again for the tables as that save leaves them.
    void restart();
    // Waits until everything queued is written and synced.
    void waitUntilSynced();
    // Writes what is queued, then closes; removes the journal file when told to (after a
    // save that left nothing to replay).
    void stop(bool removeFile);

    // How many records have been synced so far.
    quint64 syncedRecords() const;
    QString errorString() const;

private:
    void run();
    bool writeAll(const QByteArray &bytes);

    QString m_dataDir;
    QString m_path;
    int m_fd = -1;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<TableChangeLog> m_queue;
    std::mutex m_fileLock; // held while the file is written
    bool m_busy = false;
    bool m_stopping = false;
    quint64 m_synced = 0;
    std::atomic<int> m_errno{0};
};
