/*
 * Tells what lies at a path and whether a relative path stays inside a root folder. kindOf follows
 * links, while the checks below a root go through partKind, which sees a link as a link.
 * staysBelow only looks and makeFoldersBelow also creates; both split the path with partsBelow
 * first. The answers describe the disk at the moment of the call.
 */
#include "core/FileChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace FileChecks {

Kind kindOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // stat follows links, so a link to a file counts as Regular. When it fails, lstat looks at the
    // link itself; a failure without a link, even one for lack of permission, gives Missing.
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

QStringList regularFilesIn(const QString &folder)
{
    QStringList names;
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : all) {
        // The name is joined as it is, so folder has to end with a slash.
        if (isRegularFile(folder + name))
            names.append(name);
    }
    return names;
}

QString notRegularReason(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return QCoreApplication::translate("FileChecks", "it does not exist");
    case Kind::Regular:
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

namespace {

// The parts of a relative path, or none for one that is empty, absolute or climbs.
QStringList partsBelow(const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    // cleanPath resolves inner steps first: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and gives no parts.
    const QStringList parts = QDir::cleanPath(relative).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return {};
    }
    return parts;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

enum class PartKind
{
    Missing,
    Folder,
    Link,
    Other
};

PartKind partKind(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return PartKind::Missing;
    if (S_ISLNK(info.st_mode))
        return PartKind::Link;
    return S_ISDIR(info.st_mode) ? PartKind::Folder : PartKind::Other;
}

} // namespace

bool staysBelow(const QString &root, const QString &relative)
{
    const QStringList parts = partsBelow(relative);
    if (parts.isEmpty())
        return false;
    QString path = withSlash(root);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += parts[i];
        const PartKind kind = partKind(path);
        // Refused wherever the link points, even back inside the root. The root itself is not
        // looked at and may be a link.
        if (kind == PartKind::Link)
            return false;
        // Nothing exists below a missing part or a file: whatever is written there fails or
        // is made inside.
        if (kind != PartKind::Folder)
            return true;
        path += u'/';
    }
    return true;
}

bool makeFoldersBelow(const QString &root, const QString &relative)
{
    const QStringList parts = partsBelow(relative);
    if (parts.isEmpty())
        return false;
    QString path = withSlash(root);
    // Every part becomes a folder, the last one too, so a file's own name must not be in the path.
    // A failure leaves the folders made so far.
    for (const QString &part : parts) {
        path += part;
        const QByteArray name = QFile::encodeName(path);
        switch (partKind(path)) {
        case PartKind::Folder:
            break;
        case PartKind::Missing:
            // mkdir never follows a link: a link made in the meantime makes it fail.
            if (::mkdir(name.constData(), 0777) != 0 && !(errno == EEXIST && partKind(path) == PartKind::Folder))
                return false;
            break;
        case PartKind::Link:
        case PartKind::Other:
            return false;
        }
        path += u'/';
    }
    return true;
}

bool resolvesInside(const QString &folder, const QString &path)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // A canonical path is empty when nothing exists there, so both must exist.
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The slash keeps "/data/pics2/a" from counting as inside "/data/pics". The folder itself does
    // not count as inside either.
    return canonicalPath.startsWith(withSlash(canonicalFolder));
}

} // namespace FileChecks
