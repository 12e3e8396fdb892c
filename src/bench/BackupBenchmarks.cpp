/*
 * Runs the catalogue's daily backup twice, under two consecutive dates, and measures what each run
 * costs in time and disk space. The picture and table sizes are read first, as the yardstick for
 * the results. Each round then copies the tables, writes the archive from that copy and the
 * pictures, deletes the copy and compares the size of the backup folder with its size before the
 * round. The second round's growth decides the exit status, since nothing changed in between.
 */
#include "bench/BackupBenchmarks.h"

#include "bench/Timing.h"
#include "catalog/DataDirectory.h"
#include "services/BackupArchive.h"
#include "services/PictureStore.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The bytes of every file in a folder and its subfolders.
qint64 treeBytes(const QString &folder)
{
    qint64 total = 0;
    // Hidden files are listed only when asked for. A folder that doesn't exist yields no entries
    // and so counts as 0 bytes, which the first day relies on.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

QString megabytesText(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 2) + QStringLiteral(" MB");
}

} // namespace

int RunBackupBenchmarks(const QString &dataDir, QTextStream &out, QTextStream &err)
{
    const DataDirectory data = DataDirectory::at(dataDir);
    if (!QFileInfo(data.databasesPath()).isDir()) {
        err << "backup: no catalogue in " << dataDir << Qt::endl;
        return 1;
    }
    qint64 pictures = 0;
    qint64 pictureFiles = 0;
    for (const QString &folder : PictureStore::storedFolders()) {
        const QFileInfoList files = QDir(data.path + folder).entryInfoList(QDir::Files);
        pictureFiles += files.size();
        for (const QFileInfo &file : files)
            pictures += file.size();
    }
    const qint64 tables = treeBytes(data.databasesPath()) + treeBytes(data.settingsFolderPath());
    out << "backup: " << pictureFiles << " picture files, " << megabytesText(pictures) << "; tables and settings "
        << megabytesText(tables) << Qt::endl;

    const QString folder = data.path + QStringLiteral("bench-backups");
    QDir(folder).removeRecursively();
    int status = 0;
    // A fixed start date keeps the run independent of today's date.
    const QDate first(2027, 1, 4);
    qint64 secondDayAdded = 0;
    for (int day = 0; day < 2 && status == 0; ++day) {
        const qint64 before = treeBytes(folder);
        const QString archive = folder + u'/' + BackupArchive::dailyName(first.addDays(day));
        // As the window does it: the tables copied first (the window waits for that), then
        // the archive written from the copy and the pictures.
        const QString tables = archive + QStringLiteral(".tables/");
        QElapsedTimer timer;
        timer.start();
        const Result copied = BackupArchive::copyTables(data, tables);
        const qint64 copyNs = timer.nsecsElapsed();
        // After a failed copy an empty path is passed, not the folder of an incomplete copy.
        const BackupArchive::Written written = BackupArchive::write(data, archive, {}, copied ? tables : QString());
        // The timer isn't restarted after the copy, so this total includes copyNs: a 30 ms copy
        // and a 200 ms write show as 230 ms.
        const qint64 ns = timer.nsecsElapsed();
        // The copy must be gone before the folder is measured again, or its tables would count as
        // growth.
        QDir(tables).removeRecursively();
        if (!written.result || !written.kept) {
            err << "backup: " << written.result.error << Qt::endl;
            status = 1;
            break;
        }
        const qint64 added = treeBytes(folder) - before;
        if (day == 1)
            secondDayAdded = added;
        out << "backup: " << (day == 0 ? "first day, empty folder:     " : "second day, nothing changed: ")
            << milliseconds(ns) << " (the tables copied in " << milliseconds(copyNs) << "), " << written.entries
            << " files, added " << megabytesText(added) << " (archive " << megabytesText(QFileInfo(archive).size())
            << ", pictures stored " << megabytesText(written.pictureBytesAdded) << ")" << Qt::endl;
    }
    if (status == 0) {
        // With 200 MB of pictures, 1 MB added gives 0.5 %, which passes. Without pictures the
        // share is 0, avoiding a division by zero.
        const double share = pictures > 0 ? 100.0 * double(secondDayAdded) / double(pictures) : 0.0;
        out << "backup: the second day added " << QString::number(share, 'f', 3) << " % of the pictures' size"
            << Qt::endl;
        if (share > 1.0)
            status = 1;
    }
    QDir(folder).removeRecursively();
    return status;
}
