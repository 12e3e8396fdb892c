// A backup archive on any bytes: its entries are checked and it is restored into a data
// folder. A refused archive must leave the data folder's files as they were.
#include "FuzzScratch.h"

#include "catalog/DataDirectory.h"
#include "services/BackupArchive.h"

#include <QDir>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzScratch scratch;
    const QString archive = scratch.write(QStringLiteral("backup.zip"), FuzzBytes(data, size));

    const DataDirectory dataDirectory = DataDirectory::at(scratch.freshFolder(QStringLiteral("data")));
    QDir().mkpath(dataDirectory.databasesPath());
    QDir().mkpath(dataDirectory.settingsFolderPath());
    scratch.write(QStringLiteral("data/databases/books.db"), "1,1\r\n");
    scratch.write(QStringLiteral("data/settings/settings.ini"), "[Settings]\r\n");

    QStringList names;
    (void)BackupArchive::checkEntries(archive, &names);
    if (!BackupArchive::restore(dataDirectory, archive)) {
        if (readAll(dataDirectory.databasesPath() + QStringLiteral("books.db")) != "1,1\r\n" ||
            readAll(dataDirectory.settingsPath()) != "[Settings]\r\n")
            std::abort();
    }
    return 0;
}
