#pragma once

#include <QString>

class QLockFile;

namespace LockFiles {

// Takes `lock` (whose file is `path`) without waiting, as QLockFile::tryLock(0) does,
// and also takes over what a program killed while creating a lock leaves behind. Such
// a program leaves the lock file, or QLockFile's ".rmlock" helper beside it, empty:
// with no program named in it, QLockFile cannot see that it is stale, and the lock
// would be refused for good (or for half a minute, for the helper). A live program
// holds a file lock on its lock file from the moment it creates it, so an empty file
// that nobody holds is such a leftover; it is removed and the lock tried again.
bool tryLock(QLockFile &lock, const QString &path);

// Whether a live program holds the lock whose file is `path`, found without taking it or
// writing anything: the lock file is there and a file lock is held on it.
bool isHeld(const QString &path);

} // namespace LockFiles
