#include "core/LockFiles.h"

#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the file at `path` when no program holds it. A live QLockFile holds a file lock on
// its file from the moment it is made, before it writes its number and name, and keeps it
// until it lets go; a file nobody holds is a leftover of a program that is gone, whatever it
// says. QLockFile itself judges by the number written in the file, and so takes a killed
// program's lock for live once that number is given to another program of the same name.
// The file is unlinked while held, and only when the name still leads to it, so that a lock
// made afresh by another program in the meantime is left alone.
bool removeUnheldLeftover(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat held = {};
    struct stat named = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

namespace LockFiles {

bool tryLock(QLockFile &lock, const QString &path)
{
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    const bool lockLeftover = removeUnheldLeftover(path);
    const bool helperLeftover = removeUnheldLeftover(path + QStringLiteral(".rmlock"));
    return (lockLeftover || helperLeftover) && lock.tryLock(0);
}

bool isHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace LockFiles
