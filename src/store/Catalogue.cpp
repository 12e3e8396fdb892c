/*
 * Loads the tables of a catalogue from a data folder and saves back those that differ from their
 * files. Both directions do the file work in parallel and then settle the outcome table by table
 * in a fixed order, so that the first failure in that order is the one reported. Loading and
 * saving record in m_saved the generation each file holds, and needsWriting() compares against it
 * to choose what a save writes. A table whose load failed or was passed over is barred from
 * saving, which keeps its file from being overwritten.
 */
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
#include <memory>
#include <mutex>
#include <numeric>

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

Result Catalogue::load(const QString &dataDir, TableId *failedTable, const LoadProgress &progress)
{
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
        // A table without a file keeps the content it has and gets no entry in m_saved, so the
        // next save creates its file.
        const QString path = tablePath(dataDir, id);
        // A link to nothing counts as present: it is refused, never replaced.
        if (FileChecks::kindOf(path) == FileChecks::Kind::Missing)
            continue;
        jobs.push_back({id, path, QFileInfo(path).size(), Result::success()});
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
        // Each index occurs once in the list, so a thread writes only to its own job and its own
        // table, and jobs must not grow while the threads run.
        Job &job = jobs[size_t(index)];
        qint64 told = 0;
        const LoadProgress fileProgress = [&](qint64 fileDone, qint64) {
            // fileDone counts from the start of this file, so only the growth since the last
            // report goes into the shared sum: after 300, a report of 500 adds 200.
            const qint64 all = done += fileDone - told;
            told = fileDone;
            if (stopped)
                return false;
            if (progress) {
                // The lock keeps the caller's progress function from being entered by two threads
                // at once. The sum is capped because a file may have grown since its size was
                // taken.
                const std::lock_guard lock(progressLock);
                if (!progress(std::min(all, total), total)) {
                    stopped = true;
                    return false;
                }
            }
            return true;
        };
        // Once the load is stopped, files not yet begun fail here without being opened, and those
        // being read stop at their next progress report.
        job.result = stopped ? Result::failure(QCoreApplication::translate("Catalogue", "Loading ") + job.path +
                                               QCoreApplication::translate("Catalogue", " was cancelled."))
                             : table(job.id).LoadFromFile(job.path, fileProgress);
    });

    // The outcome in load order, as if the files had been read one after another.
    Result result = Result::success();
    QStringList warnings;
    bool failed = false;
    for (Job &job : jobs) {
        // Tables after the first failure go back to built-in content even if their own thread read
        // them well, and m_unread keeps a save from writing that content over their files.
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
        // Warnings mark the file as damaged even when the load succeeded, so the next save copies
        // it aside and rewrites it although the table has not changed.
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
        // Changing the folder before anything is written is harmless, as the emptied m_saved
        // leaves each readable table to be written there.
        m_savedDir = folder;
    }
    struct Pending
    {
        TableId id;
        std::unique_ptr<SafeFileWriter> writer;
        Result written;
    };
    std::vector<Pending> pending;
    for (const TableId id : Schema::saveOrder()) {
        if (needsWriting(dataDir, id))
            pending.push_back({id, std::make_unique<SafeFileWriter>(tablePath(dataDir, id)), Result::success()});
    }

    // The tables are written to their temporary files side by side, the largest first;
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
        // A failed write is only noted here; the loop below reports it when its turn in save order
        // comes.
        table.written = TableFile::write(this->table(table.id), *table.writer);
    });

    // Then put in place in save order, as if written one after another: the first
    // failure stops the save, and the files of the tables after it stay as they were
    // (their temporary files go with their writers).
    for (Pending &table : pending) {
        const TableId id = table.id;
        Result result = Result::success();
        // The copy has to be made before commit() replaces the damaged file. If it fails, the save
        // stops with that file untouched and the mark still set, so the next save tries the copy
        // again.
        if (m_damaged.contains(id)) {
            result = keepDamagedFile(table.writer->path(), damagedCopyPath(dataDir, id, now));
            if (result)
                m_damaged.remove(id);
        }
        if (result)
            result = table.written;
        if (result && !table.writer->commit())
            result = TableFile::commitFailure(*table.writer);
        // If the second of three tables fails, the first is already in place and recorded, so a
        // later save need not write it again.
        if (!result) {
            if (failedTable)
                *failedTable = id;
            return result;
        }
        // Recorded only after the commit, when the file really holds this generation; the table
        // must not change while the save runs.
        m_saved.insert(id, this->table(id).Generation());
    }
    return Result::success();
}
