/*
 * Builds the new file under a hidden temporary name beside the target and renames it into place.
 * open() settles the real target and creates the temporary file, write() gathers small pieces in a
 * buffer and hands large ones straight to writeOut(), finish() flushes, syncs and closes, and
 * commit() renames. Errors from writing, syncing, closing and renaming go through fail(), which
 * keeps the message and cancels. After that m_fd is -1, so later write() and finish() calls return
 * false. The faults and the sync switch are shared by all writers in the process.
 */
#include "core/SafeFileWriter.h"

#include "core/FileChecks.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBlockSize = 1 << 20;
// mkstemp replaces these six characters with letters and digits.
constexpr char kTemplateSuffix[] = "XXXXXX";
// sizeof counts the terminating null, so 7 - 1 gives 6.
constexpr qsizetype kUniqueLength = sizeof(kTemplateSuffix) - 1;
SafeFileWriter::Faults g_faults;
bool g_syncToDisk = true;

} // namespace

void SafeFileWriter::setFaultsForTesting(const Faults &faults)
{
    g_faults = faults;
}

void SafeFileWriter::setSyncToDisk(bool sync)
{
    g_syncToDisk = sync;
}

SafeFileWriter::SafeFileWriter(const QString &path) : m_path(path) {}

SafeFileWriter::~SafeFileWriter()
{
    cancel();
}

// Returns false in every case, so that a caller can record the error, clean up and report failure
// in one return statement.
bool SafeFileWriter::fail(int error)
{
    m_error = QString::fromLocal8Bit(std::strerror(error));
    cancel();
    return false;
}

bool SafeFileWriter::open()
{
    m_target = m_path;
    const FileChecks::Kind kind = FileChecks::kindOf(m_path);
    if (kind != FileChecks::Kind::Missing && kind != FileChecks::Kind::Regular) {
        m_error = FileChecks::notRegularReason(kind);
        return false;
    }
    // A rename onto a link would replace the link itself, so the target becomes the file at the
    // end of the chain.
    if (kind == FileChecks::Kind::Regular && QFileInfo(m_path).isSymLink())
        m_target = QFileInfo(m_path).canonicalFilePath();
    const QFileInfo target(m_target);
    // The same folder means the same file system, which rename() needs. For "/data/books.csv" the
    // template is "/data/.books.csv.XXXXXX".
    m_tempPath = QFile::encodeName(target.absolutePath() + QLatin1String("/.") + target.fileName() + u'.' +
                                   QLatin1String(kTemplateSuffix));
    m_fd = ::mkstemp(m_tempPath.data());
    if (m_fd < 0) {
        // errno is saved before other calls can change it, and the path is cleared so that
        // cancel() does not unlink a file that was never created.
        const int error = errno;
        m_tempPath.clear();
        return fail(error);
    }
    // The new file takes the permissions of the file it replaces, or the usual ones.
    struct stat old;
    // mkstemp creates the file readable by its owner alone, so the mode has to be set by hand; the
    // mask 07777 drops the file type bits.
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0) {
        ::fchmod(m_fd, old.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so the old value is put back at once. A mask of
        // 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    m_buffer.reserve(kBlockSize);
    m_written = 0;
    m_finished = false;
    return true;
}

bool SafeFileWriter::write(const char *data, qsizetype size)
{
    if (m_fd < 0)
        return false;
    // Large blocks go out without another copy, after what is buffered before them.
    const bool large = size >= kBlockSize / 16;
    // Buffered bytes must leave first to keep the order. With 1,000,000 bytes waiting, 60,000 more
    // would pass the 1,048,576 limit, so the buffer is flushed before they are appended.
    if ((large || m_buffer.size() + size > kBlockSize) && !m_buffer.isEmpty() && !flushBuffer())
        return false;
    if (large)
        return writeOut(data, size);
    m_buffer.append(data, size);
    return true;
}

bool SafeFileWriter::flushBuffer()
{
    if (!writeOut(m_buffer.constData(), m_buffer.size()))
        return false;
    // resize(0) keeps the reserved memory for the next block, which clear() would release.
    m_buffer.resize(0);
    return true;
}

bool SafeFileWriter::writeOut(const char *p, qsizetype left)
{
    if (g_faults.failWriteAfterBytes >= 0 && m_written + left > g_faults.failWriteAfterBytes)
        return fail(ENOSPC);
    while (left > 0) {
        // The system may take fewer bytes than asked, so the loop moves on by n and tries the
        // rest; an interrupted call is repeated.
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        p += n;
        left -= n;
        m_written += n;
    }
    return true;
}

bool SafeFileWriter::finish()
{
    if (m_finished)
        return true;
    if (m_fd < 0)
        return false;
    if (!flushBuffer())
        return false;
    if (g_syncToDisk && m_sync && ::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    // Cleared before the close, so that fail() does not close the same descriptor a second time.
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    m_finished = true;
    return true;
}

bool SafeFileWriter::commit()
{
    if (!finish())
        return false;
    // With the mark gone and no open descriptor, a second commit() fails in finish() instead of
    // renaming again.
    m_finished = false;
    if (g_faults.failRename)
        return fail(EACCES);
    if (::rename(m_tempPath.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_tempPath.clear();
    // Make the rename itself durable.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    const int dirFd = g_syncToDisk && m_sync ? ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void SafeFileWriter::cancel()
{
    m_finished = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(m_tempPath.constData());
        m_tempPath.clear();
    }
    m_buffer.clear();
}

bool SafeFileWriter::isTemporaryNameFor(const QString &fileName, const QString &targetName)
{
    // For "books.csv" the prefix is 9 + 2 = 11 characters and the whole name 17, with the second
    // dot at index 10.
    const qsizetype prefixLength = targetName.size() + 2; // "." + name + "."
    if (fileName.size() != prefixLength + kUniqueLength || !fileName.startsWith(u'.') ||
        QStringView(fileName).sliced(1, targetName.size()) != targetName || fileName[prefixLength - 1] != u'.')
        return false;
    for (const QChar c : QStringView(fileName).sliced(prefixLength)) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

int SafeFileWriter::removeStaleTemporaryFiles(const QString &folder, const QStringList &targetNames,
                                              const QDateTime &now)
{
    int removed = 0;
    const QDir dir(folder);
    // Regular files only: a link of that name is not ours to remove.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith(u'.'))
            continue;
        const bool ours = std::any_of(targetNames.begin(), targetNames.end(),
                                      [&](const QString &target) { return isTemporaryNameFor(name, target); });
        // A file dated after now gives a negative age and stays.
        if (!ours || entry.lastModified().secsTo(now) < kStaleSeconds)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}
