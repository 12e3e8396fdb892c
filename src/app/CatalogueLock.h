#pragma once

#include "catalog/DataDirectory.h"

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps one program at a time writing a data folder. The window holds the lock for
// its whole run; command-line commands that write take it for their run; commands
// that only read never take it. A lock left by a program that died is recognised
// as stale and taken over.
class CatalogueLock
{
public:
    explicit CatalogueLock(const DataDirectory &dataDirectory);
    ~CatalogueLock();

    // Takes the lock without waiting. False when another program holds it.
    bool tryLock();
    bool isLocked() const;
    void unlock();

    // Whether a running program holds the lock now; looks without taking it.
    static bool isHeldElsewhere(const DataDirectory &dataDirectory);
    // The lock file: ".shelvana.lock" in the data folder.
    static QString lockPath(const DataDirectory &dataDirectory);
    // What the user is told when another program holds the lock.
    static QString heldElsewhereMessage(const DataDirectory &dataDirectory);
    // What the user is told when the lock cannot be made: the data folder is read-only
    // or cannot be written for another reason, so nothing could be saved there.
    static QString cannotWriteMessage(const DataDirectory &dataDirectory);
    // After a failed tryLock(): the message that tells why.
    QString refusalMessage() const;

private:
    DataDirectory m_dataDirectory;
    std::unique_ptr<QLockFile> m_lock;
};
