#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// A folder of the fuzzing process's own for the readers that take a path; it lives in
// memory (/dev/shm) where that exists, so that writing each input costs next to nothing.
class FuzzScratch
{
public:
    FuzzScratch()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/shelvana-fuzz-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/shelvana-fuzz-XXXXXX"))
    {
        if (!m_dir.isValid())
            std::abort();
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes the bytes to the file, replacing it.
    QString write(const QString &name, QByteArrayView bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        out.write(bytes.data(), bytes.size());
        return file;
    }

    // Empties a folder inside the scratch folder, creating it when missing.
    QString freshFolder(const QString &name) const
    {
        QDir folder(path(name));
        folder.removeRecursively();
        QDir(m_dir.path()).mkpath(name);
        return folder.path();
    }

private:
    QTemporaryDir m_dir;
};

inline QByteArrayView FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}
