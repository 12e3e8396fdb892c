#pragma once

#include <QString>

class QLockFile;

namespace LockFiles {

// Takes `lock` (whose file is `path`) without waiting, as QLockFile::tryLock(0) does,
// and also takes over what a killed program leaves behind where QLockFile cannot see it is
// stale: a lock file, or QLockFile's ".rmlock" helper beside it, left empty by a program
// killed while making it, or one whose program number has since been given to another
// program of the same name. A live QLockFile holds a file lock on its file from the moment
// it creates it, so a file that nobody holds is such a leftover; it is removed and the
// lock tried again.
bool tryLock(QLockFile &lock, const QString &path);

// Whether a live program holds the lock whose file is `path`, found without taking it or
// writing anything: the lock file is there and a file lock is held on it.
bool isHeld(const QString &path);

} // namespace LockFiles
