#include "store/Catalogue.h"

#include "core/FileChecks.h"
#include "core/Parallel.h"
#include "core/SafeFileWriter.h"
#include "store/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies a damaged table file to the copy path, or to that path with "-2", "-3", ...
// when it is taken. A file that is gone by now needs no copy.
Result keepDamagedFile(const QString &path, const QString &copyPath)
{
    if (FileChecks::kindOf(path) == FileChecks::Kind::Missing)
        return Result::success();
    QString target = copyPath;
    // QFileInfo::exists() follows links and is false for a link to nothing, so links are tested
    // separately and their names count as taken. With the copy path and its "-2" form in use, the
    // copy goes to "-3".
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = copyPath + u'-' + QString::number(n);
    // QFile::copy() neither creates folders nor overwrites, hence the mkpath() first and the free
    // name found above.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target))
        return Result::failure(QCoreApplication::translate("Catalogue", "Cannot Create ") + target +
                               QCoreApplication::translate("Catalogue", ": the damaged table file ") + path +
                               QCoreApplication::translate("Catalogue", " is left as it is and not saved over."));
    return Result::success();
}

constexpr char kCommitMagic[] = "shelvana save-commit 1";
constexpr char kNewSuffix[] = ".new";

QString databasesFolder(const QString &dataDir)
{
    QString dir = dataDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("databases/");
}

// The file a table's save replaces: the table file, or the file a link of that name
// leads to (the link stays a link, as SafeFileWriter keeps it).
QString replacedFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && FileChecks::kindOf(path) == FileChecks::Kind::Regular)
        return info.canonicalFilePath();
    return path;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The files a committed save replaces, as its commit file names them; empty when there
// is no commit file or it is not one.
QStringList committedFiles(const QString &dataDir)
{
    QFile file(Catalogue::commitPath(dataDir));
    if (FileChecks::kindOf(file.fileName()) != FileChecks::Kind::Regular || !file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kCommitMagic || !lines.contains("end"))
        return {};
    QStringList files;
    for (const QByteArray &line : lines.sliced(1)) {
        if (line == "end")
            break;
        if (!line.isEmpty())
            files.append(QString::fromUtf8(line));
    }
    return files;
}

// Writes the commit file whole (temporary file, sync, rename, folder synced).
bool writeCommitFile(const QString &dataDir, const QStringList &files, QString &error)
{
    QByteArray text = QByteArray(kCommitMagic) + '\n';
    for (const QString &file : files)
        text += file.toUtf8() + '\n';
    text += "end\n";
    SafeFileWriter writer(Catalogue::commitPath(dataDir));
    if (!writer.open() || !writer.write(text) || !writer.commit()) {
        error = writer.errorString();
        return false;
    }
    return true;
}

} // namespace

// Each table starts with its built-in content and no entry in m_saved, so a new catalogue counts
// as unsaved until it is loaded or saved.
Catalogue::Catalogue()
    : Database_Books(Schema::builtInTable(TableId::Books)), Database_History(Schema::builtInTable(TableId::History)),
      Database_Series(Schema::builtInTable(TableId::Series)), Database_Authors(Schema::builtInTable(TableId::Authors)),
      Database_Publishers(Schema::builtInTable(TableId::Publishers)),
      Database_Stores(Schema::builtInTable(TableId::Stores)),
      Database_Bindings(Schema::builtInTable(TableId::Bindings)),
      Database_Locations(Schema::builtInTable(TableId::Locations)),
      Database_Categories(Schema::builtInTable(TableId::Categories)),
      Database_WishList(Schema::builtInTable(TableId::WishList)), Database_Tags(Schema::builtInTable(TableId::Tags))
{
}

// Which tables match their files has to be worked out before the tables move, because assigning a
// table gives it a new generation: 5 taking over 9 becomes 10. The recorded numbers of the other
// catalogue would then match nothing, and every table would be written again.
Catalogue &Catalogue::operator=(Catalogue &&other) noexcept
{
    if (this == &other)
        return *this;
    QSet<TableId> saved;
    for (const TableId id : Schema::allTables()) {
        const auto generation = other.m_saved.constFind(id);
        if (generation != other.m_saved.constEnd() && *generation == other.table(id).Generation())
            saved.insert(id);
    }
    for (const TableId id : Schema::allTables())
        table(id) = std::move(other.table(id));
    m_unread = std::move(other.m_unread);
    m_damaged = std::move(other.m_damaged);
    m_savedDir = std::move(other.m_savedDir);
    m_saved.clear();
    // Records the generations the tables have after the move, for just those that matched before
    // it.
    for (const TableId id : std::as_const(saved))
        m_saved.insert(id, table(id).Generation());
    return *this;
}

CatalogTable &Catalogue::table(TableId id)
{
    // The cast is sound because this overload runs only on a non-const catalogue; it lets both
    // overloads share one switch.
    return const_cast<CatalogTable &>(std::as_const(*this).table(id));
}

const CatalogTable &Catalogue::table(TableId id) const
{
    switch (id) {
    case TableId::Books:
        return Database_Books;
    case TableId::History:
        return Database_History;
    case TableId::Series:
        return Database_Series;
    case TableId::Authors:
        return Database_Authors;
    case TableId::Publishers:
        return Database_Publishers;
    case TableId::Stores:
        return Database_Stores;
    case TableId::Bindings:
        return Database_Bindings;
    case TableId::Locations:
        return Database_Locations;
    case TableId::Categories:
        return Database_Categories;
    case TableId::WishList:
        return Database_WishList;
    case TableId::Tags:
        break;
    }
    return Database_Tags;
}

// The folder may come with or without its final slash: "/data" and "/data/" give the same path.
QString Catalogue::tablePath(const QString &dataDir, TableId id)
{
    QString dir = dataDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("databases/") + QLatin1String(Schema::table(id).fileName);
}

QString Catalogue::damagedFolder(const QString &dataDir)
{
    QString dir = dataDir;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + QStringLiteral("databases/damaged/");
}

// The time is cut to whole seconds, so two copies of one table within a second get the same path;
// keepDamagedFile() then numbers the later one.
QString Catalogue::damagedCopyPath(const QString &dataDir, TableId id, const QDateTime &when)
{
    return damagedFolder(dataDir) + QLatin1String(Schema::table(id).fileName) + u'.' +
           when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString Catalogue::commitPath(const QString &dataDir)
{
    return databasesFolder(dataDir) + QStringLiteral("save-commit");
}

QString Catalogue::journalPath(const QString &dataDir)
{
    return databasesFolder(dataDir) + QStringLiteral("journal");
}

QString Catalogue::fileToRead(const QString &dataDir, TableId id)
{
    const QString path = tablePath(dataDir, id);
    if (!QFileInfo::exists(commitPath(dataDir)))
        return path;
    const QString fresh = replacedFile(path) + QLatin1String(kNewSuffix);
    if (committedFiles(dataDir).contains(replacedFile(path)) && FileChecks::kindOf(fresh) == FileChecks::Kind::Regular)
        return fresh;
    return path;
}

bool Catalogue::finishInterruptedSave(const QString &dataDir)
{
    const QString commit = commitPath(dataDir);
    const QStringList committed = committedFiles(dataDir);
    bool finished = false;
    QSet<QString> folders{QDir::cleanPath(databasesFolder(dataDir))};
    if (!committed.isEmpty()) {
        // The save had happened: its files take their places, and the journal it folded in
        // goes.
        for (const QString &file : committed) {
            const QByteArray fresh = QFile::encodeName(file + QLatin1String(kNewSuffix));
            if (FileChecks::kindOf(file + QLatin1String(kNewSuffix)) == FileChecks::Kind::Regular &&
                ::rename(fresh.constData(), QFile::encodeName(file).constData()) == 0) {
                folders.insert(QFileInfo(file).absolutePath());
                finished = true;
            }
        }
        QFile::remove(journalPath(dataDir));
        for (const QString &folder : std::as_const(folders))
            syncFolder(folder);
    } else {
        // A set never committed: the tables on disk are those of the save before it.
        for (const TableId id : Schema::allTables()) {
            const QString fresh = replacedFile(tablePath(dataDir, id)) + QLatin1String(kNewSuffix);
            if (FileChecks::kindOf(fresh) == FileChecks::Kind::Regular && QFile::remove(fresh)) {
                folders.insert(QFileInfo(fresh).absolutePath());
                finished = true;
            }
        }
    }
    if (FileChecks::kindOf(commit) == FileChecks::Kind::Regular) {
        QFile::remove(commit);
        finished = true;
    }
    if (finished) {
        for (const QString &folder : std::as_const(folders))
            syncFolder(folder);
    }
    return finished;
}

Result Catalogue::load(const QString &dataDir, TableId *failedTable, const LoadProgress &progress)
{
    // A save that was committed but not switched yet: its files are read where they are,
    // without finishing it (a reading program writes nothing).
    const QStringList committedList = committedFiles(dataDir);
    const QSet<QString> committed(committedList.cbegin(), committedList.cend());
    m_unread.clear();
    m_damaged.clear();
    m_saved.clear();
    m_savedDir = QDir::cleanPath(dataDir);

    struct Job
    {
        TableId id;
        QString path;
        qint64 size = 0;
        Result result;
    };
    std::vector<Job> jobs;
    qint64 total = 0;
    for (const TableId id : Schema::loadOrder()) {
        const QString path = tablePath(dataDir, id);
        QString readPath = path;
        if (!committed.isEmpty()) {
            const QString fresh = replacedFile(path) + QLatin1String(kNewSuffix);
            if (committed.contains(replacedFile(path)) && FileChecks::kindOf(fresh) == FileChecks::Kind::Regular)
                readPath = fresh;
        }
        // A link to nothing counts as present: it is refused, never replaced.
        if (FileChecks::kindOf(readPath) == FileChecks::Kind::Missing)
            continue;
        jobs.push_back({id, readPath, QFileInfo(readPath).size(), Result::success()});
        total += jobs.back().size;
    }

    // The tables are independent: each is read on its own thread, the largest first.
    std::atomic<qint64> done{0};
    std::atomic<bool> stopped{false};
    std::mutex progressLock;
    std::vector<int> largestFirst(jobs.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [&](int a, int b) { return jobs[size_t(a)].size > jobs[size_t(b)].size; });
    RunInParallel(largestFirst, [&](int index) {
        Job &job = jobs[size_t(index)];
        qint64 told = 0;
        const LoadProgress fileProgress = [&](qint64 fileDone, qint64) {
            const qint64 all = done += fileDone - told;
            told = fileDone;
            if (stopped)
                return false;
            if (progress) {
                const std::lock_guard lock(progressLock);
                if (!progress(std::min(all, total), total)) {
                    stopped = true;
                    return false;
                }
            }
            return true;
        };
        job.result = stopped ? Result::failure(QCoreApplication::translate("Catalogue", "Loading ") + job.path +
                                               QCoreApplication::translate("Catalogue", " was cancelled."))
                             : table(job.id).LoadFromFile(job.path, fileProgress);
    });

    // The outcome in load order, as if the files had been read one after another.
    Result result = Result::success();
    QStringList warnings;
    bool failed = false;
    for (Job &job : jobs) {
        if (failed) {
            table(job.id) = Schema::builtInTable(job.id);
            m_unread.insert(job.id);
            continue;
        }
        for (const QString &warning : std::as_const(job.result.warnings)) {
            warnings.append(warning + QCoreApplication::translate("Catalogue", " The file will be kept in ") +
                            damagedFolder(dataDir) +
                            QCoreApplication::translate("Catalogue", " when the catalogue is next saved."));
        }
        if (!job.result.warnings.isEmpty())
            m_damaged.insert(job.id);
        if (job.result.ok) {
            m_saved.insert(job.id, table(job.id).Generation());
            continue;
        }
        failed = true;
        result = job.result;
        if (failedTable)
            *failedTable = job.id;
        m_unread.insert(job.id);
    }
    result.warnings = warnings;
    return result;
}

bool Catalogue::needsWriting(const QString &dataDir, TableId id) const
{
    // This test comes first so that an unread table is not written under any condition below, not
    // even to another folder.
    if (m_unread.contains(id))
        return false;
    if (m_damaged.contains(id) || QDir::cleanPath(dataDir) != m_savedDir)
        return true;
    const auto saved = m_saved.constFind(id);
    if (saved == m_saved.constEnd() || *saved != table(id).Generation())
        return true;
    // A file that is gone, or is no longer a file, does not hold the table either.
    return FileChecks::kindOf(tablePath(dataDir, id)) != FileChecks::Kind::Regular;
}

// Asks the same question as save() does for each table, so false means that a save would write
// nothing.
bool Catalogue::hasUnsavedChanges(const QString &dataDir) const
{
    for (const TableId id : Schema::saveOrder()) {
        if (needsWriting(dataDir, id))
            return true;
    }
    return false;
}

Result Catalogue::save(const QString &dataDir, TableId *failedTable, const QDateTime &now)
{
    const QString folder = QDir::cleanPath(dataDir);
    if (folder != m_savedDir) {
        // Another folder: nothing in it is known to hold these tables.
        m_saved.clear();
        m_savedDir = folder;
    }
    // A save that an earlier run left half done is completed first, so that this one
    // starts from the tables of one save.
    finishInterruptedSave(dataDir);
    struct Pending
    {
        TableId id;
        QString target; // the file replaced
        std::unique_ptr<SafeFileWriter> writer;
        Result written;
    };
    std::vector<Pending> pending;
    for (const TableId id : Schema::saveOrder()) {
        if (!needsWriting(dataDir, id))
            continue;
        const QString path = tablePath(dataDir, id);
        // A folder, a pipe or a link to nothing is refused as before, by the writer of the
        // table's own name.
        const FileChecks::Kind kind = FileChecks::kindOf(path);
        const bool refused = kind != FileChecks::Kind::Missing && kind != FileChecks::Kind::Regular;
        const QString target = replacedFile(path);
        pending.push_back({id, target,
                           std::make_unique<SafeFileWriter>(refused ? path : target + QLatin1String(kNewSuffix)),
                           Result::success()});
    }

    // The tables are written to their .db.new files side by side, the largest first;
    // none replaces its file yet.
    std::vector<qint64> sizes;
    for (const Pending &table : pending)
        sizes.push_back(this->table(table.id).CellBytes());
    std::vector<int> largestFirst(pending.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
    RunInParallel(largestFirst, [&](int index) {
        Pending &table = pending[size_t(index)];
        table.written = TableFile::write(this->table(table.id), *table.writer);
    });

    // Then every one is checked in save order: the first failure stops the save, and no
    // table file changes (the .db.new files written go again).
    const auto failed = [&](const Pending &table, Result result) {
        // The message names the table's file, not the new file written beside it.
        result.error.replace(table.target + QLatin1String(kNewSuffix), tablePath(dataDir, table.id));
        for (const Pending &other : pending)
            QFile::remove(other.target + QLatin1String(kNewSuffix));
        if (failedTable)
            *failedTable = table.id;
        return result;
    };
    for (Pending &table : pending) {
        const TableId id = table.id;
        Result result = Result::success();
        if (m_damaged.contains(id)) {
            result = keepDamagedFile(table.target, damagedCopyPath(dataDir, id, now));
            if (result)
                m_damaged.remove(id);
        }
        if (result)
            result = table.written;
        if (result && !table.writer->commit())
            result = TableFile::commitFailure(*table.writer);
        if (!result)
            return failed(table, result);
        // The new file keeps the permissions of the file it replaces.
        struct stat old;
        if (::stat(QFile::encodeName(table.target).constData(), &old) == 0)
            ::chmod(QFile::encodeName(table.target + QLatin1String(kNewSuffix)).constData(), old.st_mode & 07777);
    }

    // The one step of the save: the commit file names the set.
    QStringList targets;
    for (const Pending &table : pending)
        targets.append(table.target);
    if (!pending.empty()) {
        QString error;
        if (!writeCommitFile(dataDir, targets, error)) {
            return failed(pending.front(), Result::failure(QCoreApplication::translate("Catalogue", "Cannot Create ") +
                                                           commitPath(dataDir) + QStringLiteral(": ") + error));
        }
    }
    // Everything journalled so far is in this save.
    if (m_commitHook)
        m_commitHook();
    else if (QFileInfo::exists(journalPath(dataDir)))
        QFile::remove(journalPath(dataDir));
    if (!pending.empty()) {
        QSet<QString> folders;
        QString notSwitched;
        for (const Pending &table : pending) {
            if (::rename(QFile::encodeName(table.target + QLatin1String(kNewSuffix)).constData(),
                         QFile::encodeName(table.target).constData()) != 0 &&
                notSwitched.isEmpty())
                notSwitched = table.target + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            folders.insert(QFileInfo(table.target).absolutePath());
        }
        for (const QString &changed : std::as_const(folders))
            syncFolder(changed);
        if (!notSwitched.isEmpty()) {
            // The save stands (its commit file stays); the next start puts the rest in place.
            return Result::failure(QCoreApplication::translate("Catalogue", "Cannot Create ") + notSwitched);
        }
        QFile::remove(commitPath(dataDir));
        syncFolder(QDir::cleanPath(databasesFolder(dataDir)));
    }
    for (const Pending &table : pending)
        m_saved.insert(table.id, this->table(table.id).Generation());
    return Result::success();
}
