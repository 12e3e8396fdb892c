/*
 * Fills and inspects a temporary folder tree for tests. Relative names go through filePath(), and
 * the methods that create something make the missing parent folders first, so a test can name a
 * nested path directly.
 */
#include "support/TestDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

TestDataDir::TestDataDir()
{
    for (const char *folder : {"databases", "settings", "images", "authors", "amazon"})
        QDir(m_dir.path()).mkpath(QLatin1String(folder));
}

QString TestDataDir::path() const
{
    return m_dir.path() + u'/';
}

QString TestDataDir::filePath(const QString &relative) const
{
    return path() + relative;
}

void TestDataDir::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TestDataDir::read(const QString &relative) const
{
    QFile file(filePath(relative));
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestDataDir::link(const QString &relative, const QString &target) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The target is not checked, so a link may lead nowhere. The call fails when the name is
    // already taken.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool TestDataDir::makePipe(const QString &relative) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

QMap<QString, QByteArray> TestDataDir::snapshot() const
{
    QMap<QString, QByteArray> files;
    // Without QDir::System the listing leaves out named pipes, whose reading below would wait for
    // a writer.
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(m_dir.path()).relativeFilePath(file);
        QFile f(file);
        // Folders are entered with a marker, so an added or removed empty folder also shows as a
        // difference.
        files.insert(relative, QFileInfo(file).isDir() ? QByteArray("<dir>")
                                                       : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()));
    }
    return files;
}

QString testDataPath(const QString &relative)
{
    return qEnvironmentVariable("SHELVANA_TEST_DATA") + u'/' + relative;
}
