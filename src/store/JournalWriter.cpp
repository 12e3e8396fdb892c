/*
 * Passes logged changes through a queue to one thread that writes and syncs them. start opens the
 * file and writes the base record before that thread exists; append, restart and stop do nothing
 * while no file is open. m_lock guards the queue and the thread's flags, m_fileLock the writing of
 * the file, and where both are needed m_lock is taken first.
 */
#include "store/JournalWriter.h"

#include "store/Catalogue.h"
#include "store/Journal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

JournalWriter::~JournalWriter()
{
    stop(false);
}

bool JournalWriter::start(const QString &dataDir)
{
    stop(false);
    m_dataDir = dataDir;
    m_path = Catalogue::journalPath(dataDir);
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_errno = errno;
        return false;
    }
    if (!writeAll(Journal::baseRecord(dataDir)) || ::fdatasync(m_fd) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

bool JournalWriter::writeAll(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; a call
        // broken off by a signal is tried again.
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_errno = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void JournalWriter::append(TableChangeLog changes)
{
    if (m_fd < 0 || changes.empty())
        return;
    {
        const std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(changes));
    }
    m_wake.notify_one();
}

void JournalWriter::run()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
        // Stopping is looked at only once the queue is empty, so changes queued before stop are
        // still written.
        if (m_queue.empty()) {
            if (m_stopping)
                return;
            continue;
        }
        // Everything queued goes out as one record and one sync.
        TableChangeLog changes = std::move(m_queue.front());
        m_queue.pop_front();
        while (!m_queue.empty()) {
            for (TableChange &change : m_queue.front())
                changes.push_back(std::move(change));
            m_queue.pop_front();
        }
        m_busy = true;
        std::unique_lock file(m_fileLock);
        guard.unlock();
        const QByteArray record = Journal::changesRecord(changes);
        const bool written = writeAll(record) && ::fdatasync(m_fd) == 0;
        // Released before m_lock is taken again: restart holds m_lock while it waits for the file,
        // and the two would otherwise wait for each other.
        file.unlock();
        changes.clear();
        guard.lock();
        m_busy = false;
        if (written)
            ++m_synced;
        m_done.notify_all();
    }
}

// Call it after the save has put its table files in place, because the new base record takes their
// fingerprints from disk.
void JournalWriter::restart()
{
    if (m_fd < 0)
        return;
    std::unique_lock guard(m_lock);
    m_queue.clear();
    // A record being written is of changes the save holds too; it is dropped with the rest.
    std::unique_lock file(m_fileLock);
    ::ftruncate(m_fd, 0);
    ::lseek(m_fd, 0, SEEK_SET);
    writeAll(Journal::baseRecord(m_dataDir));
    ::fdatasync(m_fd);
}

void JournalWriter::waitUntilSynced()
{
    std::unique_lock guard(m_lock);
    // The queue alone is not enough: run empties it before it writes, and m_busy covers that time.
    m_done.wait(guard, [this] { return m_fd < 0 || (m_queue.empty() && !m_busy); });
}

void JournalWriter::stop(bool removeFile)
{
    if (m_fd < 0)
        return;
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_fd);
    // Closed only after the join, since the thread writes to this descriptor until it ends.
    m_fd = -1;
    if (removeFile)
        QFile::remove(m_path);
}

quint64 JournalWriter::syncedRecords() const
{
    const std::lock_guard guard(m_lock);
    return m_synced;
}

QString JournalWriter::errorString() const
{
    const int error = m_errno;
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}
