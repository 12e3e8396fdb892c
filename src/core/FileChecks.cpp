/*
 * Sorts a path by what stat and lstat report about it, and words the reason when that is not a
 * regular file.
 */
#include "core/FileChecks.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

namespace FileChecks {

Kind kindOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // stat follows links, so it fails for a dead link just as for an empty path. lstat looks at
    // the link itself and tells the two apart.
    if (::stat(name.constData(), &info) != 0) {
        struct stat link;
        const bool isLink = ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode);
        return isLink ? Kind::BrokenLink : Kind::Missing;
    }
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    if (S_ISDIR(info.st_mode))
        return Kind::Directory;
    return Kind::Special;
}

QString notRegularReason(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return QCoreApplication::translate("FileChecks", "it does not exist");
    case Kind::Regular:
        // Leaves the switch for the empty text at the end, since a regular file needs no reason.
        break;
    case Kind::Directory:
        return QCoreApplication::translate("FileChecks", "it is a folder");
    case Kind::BrokenLink:
        return QCoreApplication::translate("FileChecks", "it is a link to a file that does not exist");
    case Kind::Special:
        return QCoreApplication::translate("FileChecks", "it is a pipe, socket or device, not a file");
    }
    return QString();
}

} // namespace FileChecks
