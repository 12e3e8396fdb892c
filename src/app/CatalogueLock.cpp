/*
 * Guards a data folder with a QLockFile kept inside it, so that one program at a time writes
 * there. An object is bound to one folder when it is made; tryLock() creates the folder if needed
 * and takes the lock, and refusalMessage() then turns the lock's last error into text for the
 * user. The static functions need no lock object and work from the folder alone.
 */
#include "app/CatalogueLock.h"

#include "core/LockFiles.h"

#include <QCoreApplication>
#include <QDir>

CatalogueLock::CatalogueLock(const DataDirectory &dataDirectory)
    : m_dataDirectory(dataDirectory), m_lock(std::make_unique<QLockFile>(lockPath(dataDirectory)))
{
    // Only a lock whose program is gone counts as stale, however long the other
    // program has been running.
    m_lock->setStaleLockTime(0);
}

CatalogueLock::~CatalogueLock() = default;

bool CatalogueLock::tryLock()
{
    // A repeated call succeeds here, since QLockFile does not allow locking again without
    // unlocking first.
    if (m_lock->isLocked())
        return true;
    // The lock file lies in the data folder, so the folder has to exist first.
    QDir().mkpath(m_dataDirectory.path);
    return LockFiles::tryLock(*m_lock, lockPath(m_dataDirectory));
}

bool CatalogueLock::isLocked() const
{
    return m_lock->isLocked();
}

void CatalogueLock::unlock()
{
    m_lock->unlock();
}

bool CatalogueLock::isHeldElsewhere(const DataDirectory &dataDirectory)
{
    return LockFiles::isHeld(lockPath(dataDirectory));
}

QString CatalogueLock::lockPath(const DataDirectory &dataDirectory)
{
    // The path is joined as it stands and must end with a separator: "/books/" gives
    // "/books/.shelvana.lock", but "/books" would give "/books.shelvana.lock", outside the folder.
    return dataDirectory.path + QStringLiteral(".shelvana.lock");
}

QString CatalogueLock::cannotWriteMessage(const DataDirectory &dataDirectory)
{
    return QCoreApplication::translate("CatalogueLock",
                                       "The catalogue in %1 cannot be opened for changes: the folder is read-only or "
                                       "cannot be written. Nothing was changed.")
        .arg(QDir::toNativeSeparators(dataDirectory.path));
}

QString CatalogueLock::refusalMessage() const
{
    // Any error other than LockFailedError gives the cannot-write text, even no error, so ask only
    // after a failed tryLock().
    return m_lock->error() == QLockFile::LockFailedError ? heldElsewhereMessage(m_dataDirectory)
                                                         : cannotWriteMessage(m_dataDirectory);
}

QString CatalogueLock::heldElsewhereMessage(const DataDirectory &dataDirectory)
{
    return QCoreApplication::translate("CatalogueLock",
                                       "The catalogue in %1 is open in another Shelvana program. Close it there first.")
        .arg(QDir::toNativeSeparators(dataDirectory.path));
}
