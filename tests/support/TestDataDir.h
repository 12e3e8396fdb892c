#pragma once

#include "catalog/DataDirectory.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A temporary data folder with the usual subfolders, removed when it goes out of scope.
class TestDataDir
{
public:
    TestDataDir();

    bool isValid() const { return m_dir.isValid(); }
    // The folder, ending with '/'.
    QString path() const;
    // The folder as the catalog layer names it; a test calling this links shelvana_catalog.
    DataDirectory dataDirectory() const { return DataDirectory::at(path()); }
    QString filePath(const QString &relative) const;

    // Writes bytes to a file under the folder, creating its folders.
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    // Makes a symbolic link under the folder that leads to target (as written: a
    // relative target is relative to the link's folder).
    bool link(const QString &relative, const QString &target) const;
    // Makes a named pipe under the folder; reading it would wait for a writer.
    bool makePipe(const QString &relative) const;

    // Every file under the folder with its bytes, to prove that nothing changed.
    QMap<QString, QByteArray> snapshot() const;

private:
    QTemporaryDir m_dir;
};

// A fixture file from tests/data.
QString testDataPath(const QString &relative);
