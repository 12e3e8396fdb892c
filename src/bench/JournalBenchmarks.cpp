/*
 * Measures what journalling costs a window that works on a large catalogue, in three stages that
 * share dataDir. First the same commands run on two loaded copies, one of them logging its
 * changes; the log is handed to a JournalWriter at intervals, while a SyncWatcher thread notes
 * when each batch is on disk. Then a journal of known length is written and replayed on freshly
 * loaded tables. Last, the whole-catalogue save is timed against a save table by table. The edited
 * copies are never saved, and the journal is removed before the saves, so the test edits don't
 * reach the tables on disk.
 */
#include "bench/JournalBenchmarks.h"

#include "bench/Timing.h"
#include "catalog/BookCommands.h"
#include "catalog/History.h"
#include "catalog/ReadingCommands.h"
#include "core/Parallel.h"
#include "core/SafeFileWriter.h"
#include "store/Catalogue.h"
#include "store/Journal.h"
#include "store/JournalWriter.h"
#include "store/Schema.h"
#include "store/TableFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

// How often the window hands what was logged to the journal's writer.
constexpr qint64 kHandOverNs = 250'000'000;
// How far apart the commands come, about as fast as a person clicks.
constexpr qint64 kCommandSpacingNs = 40'000'000;

// Nanoseconds since the first call. The main thread and the SyncWatcher thread both read this one
// clock, so their times can be subtracted from each other. The static is initialised once, even if
// two threads make the first call together.
qint64 nowNs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

struct Spread
{
    qint64 median = 0;
    qint64 max = 0;
};

// Takes its own copy because sorting would otherwise break the pairing by index between the
// callers' lists. With an even count the median is the upper of the two middle values: 1, 2, 3, 4
// gives 3. An empty list gives zeros.
Spread spreadOf(std::vector<qint64> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

QString describe(const Spread &spread)
{
    return QStringLiteral("median %1, max %2").arg(milliseconds(spread.median), milliseconds(spread.max));
}

// Milliseconds with three decimals, for what takes microseconds.
QString fineMilliseconds(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 3) + QStringLiteral(" ms");
}

QString describeFine(const Spread &spread)
{
    return QStringLiteral("median %1, max %2").arg(fineMilliseconds(spread.median), fineMilliseconds(spread.max));
}

// The book commands of the window, on the tables alone: command n acts on the book of row
// `row` (each command on a book of its own) and names what it adds after n.
class Commands
{
public:
    explicit Commands(Catalogue &catalogue) : m_catalogue(catalogue) {}

    // The remainder of n picks the command, so five in a row cover add, edit, delete, rate and
    // import. The book is found by row once and from then on known by its key. For equal n and
    // row, two copies in the same state get the same changes.
    void run(int n, int row)
    {
        CatalogTable &books = m_catalogue.Database_Books;
        const QString key = books.GetCell(BookCol::RecordKey, std::min(row, books.RowCount() - 1));
        switch (n % 5) {
        case 0:
            addBook(QStringLiteral("Added %1").arg(n));
            break;
        case 1: {
            // What the book editor's save changes: a few cells of the row, and its history.
            const int at = books.FirstRowWithValue(BookCol::RecordKey, key);
            // Row 0 holds the headers, so only a row after it is edited.
            if (at > 0) {
                books.SetCell(BookCol::Title, at, QStringLiteral("Edited %1").arg(n));
                books.SetCell(BookCol::Pages, at, QString::number(100 + n));
                books.SetCell(BookCol::Store, at, QStringLiteral("Edited by the benchmark"));
                AddHistoryRecord(m_catalogue, key, HistoryType::EditField, HistoryField::Title, key,
                                 QStringLiteral("Edited %1").arg(n));
            }
            break;
        }
        case 2:
            BookCommands::DeleteBook(m_catalogue, key);
            break;
        case 3:
            // In this branch n % 5 is 3, so the value passed is always 4.
            RateBook(m_catalogue, key, n % 5 + 1);
            break;
        // Two books in one command, so the timing covers a double append with its history records.
        default:
            addBook(QStringLiteral("Imported %1 a").arg(n));
            addBook(QStringLiteral("Imported %1 b").arg(n));
            break;
        }
    }

private:
    void addBook(const QString &title)
    {
        CatalogTable &books = m_catalogue.Database_Books;
        // The counter gives each added book a new key within this object. Each catalogue has its
        // own Commands, so both copies get the same keys in the same order.
        const QString key = QString::number(900000000 + m_added++);
        const int row = books.AppendRow();
        books.SetCell(BookCol::RecordKey, row, key);
        books.SetCell(BookCol::Title, row, title);
        // Borrows the author of the first book, so the new row refers to one the catalogue already
        // holds.
        books.SetCell(BookCol::Author, row, books.GetCell(BookCol::Author, 1));
        AddHistoryRecord(m_catalogue, key, HistoryType::AddBook);
    }

    Catalogue &m_catalogue;
    int m_added = 0;
};

// Waits, after each hand-over, until the writer has synced everything handed over so far,
// and keeps how long each command of the hand-over took to reach the disk.
class SyncWatcher
{
public:
    explicit SyncWatcher(JournalWriter &writer) : m_writer(writer), m_thread([this] { run(); }) {}
    // Stopping doesn't drop work: run() returns only once the queue is empty, so the join waits
    // for the batches still pending. The flag is set under the lock so that the wake-up can't fall
    // between the thread's check and its wait.
    ~SyncWatcher()
    {
        {
            const std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // Call it after the batch was appended to the writer; otherwise the wait for the sync could
    // end before these commands were part of it.
    void handedOver(std::vector<qint64> commandTimes)
    {
        {
            const std::lock_guard guard(m_lock);
            m_pending.push_back(std::move(commandTimes));
        }
        m_wake.notify_one();
    }

    // Blocks until the queue is empty and no batch is in progress. The queue alone isn't enough,
    // as run() takes a batch out before it waits for the sync.
    std::vector<qint64> latencies()
    {
        std::unique_lock guard(m_lock);
        m_idle.wait(guard, [this] { return m_pending.empty() && !m_busy; });
        return m_latencies;
    }

private:
    void run()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            m_wake.wait(guard, [this] { return m_stopping || !m_pending.empty(); });
            if (m_pending.empty())
                return;
            const std::vector<qint64> times = std::move(m_pending.front());
            m_pending.pop_front();
            m_busy = true;
            // The lock is released during the wait for the disk, so handedOver() on the timed
            // thread isn't held up by a slow sync.
            guard.unlock();
            m_writer.waitUntilSynced();
            const qint64 synced = nowNs();
            guard.lock();
            // All commands of a batch share one sync time. Commands finished at 0, 40 and 80 ms
            // and synced at 260 ms give 260, 220 and 180 ms.
            for (const qint64 made : times)
                m_latencies.push_back(synced - made);
            m_busy = false;
            m_idle.notify_all();
        }
    }

    JournalWriter &m_writer;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::vector<qint64>> m_pending;
    std::vector<qint64> m_latencies;
    bool m_busy = false;
    bool m_stopping = false;
    // Declared last because members are built in this order: the thread starts at once and uses
    // the lock, the conditions and the queue above.
    std::thread m_thread;
};

// Gives each table the same log, with its own id as the tag. A null log detaches the tables again.
void attachLog(Catalogue &catalogue, TableChangeLog *log)
{
    for (const TableId id : Schema::allTables())
        catalogue.table(id).SetChangeLog(log, quint8(id));
}

// The save of earlier versions: every table written to a temporary file beside its own,
// side by side, then each put in place on its own in save order.
Result perTableSave(const Catalogue &catalogue, const QString &dataDir)
{
    struct Pending
    {
        TableId id;
        std::unique_ptr<SafeFileWriter> writer;
        Result written;
    };
    std::vector<Pending> pending;
    for (const TableId id : Schema::saveOrder())
        pending.push_back({id, std::make_unique<SafeFileWriter>(Catalogue::tablePath(dataDir, id)), Result::success()});
    // Sorts indexes, not the entries, so that pending itself stays in save order for the commits
    // below.
    std::vector<int> largestFirst(pending.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    // The big tables start first, so that a long write is less likely to run on alone at the end.
    // Equal sizes keep their save order.
    std::stable_sort(largestFirst.begin(), largestFirst.end(), [&](int a, int b) {
        return catalogue.table(pending[size_t(a)].id).CellBytes() > catalogue.table(pending[size_t(b)].id).CellBytes();
    });
    // Each task touches only its own entry of pending, so the results need no lock.
    RunInParallel(largestFirst, [&](int index) {
        Pending &table = pending[size_t(index)];
        table.written = TableFile::write(catalogue.table(table.id), *table.writer);
    });
    // Commits start after all the parallel writes have ended. The first failure ends the loop, and
    // the tables committed before it stay in place.
    for (Pending &table : pending) {
        if (!table.written)
            return table.written;
        if (!table.writer->commit())
            return TableFile::commitFailure(*table.writer);
    }
    return Result::success();
}

} // namespace

int RunJournalBenchmarks(const QString &dataDir, int commands, int repeat, QTextStream &out, QTextStream &err)
{
    Catalogue catalogue;
    QElapsedTimer timer;
    timer.start();
    const Result loaded = catalogue.load(dataDir);
    if (!loaded) {
        err << loaded.error << Qt::endl;
        return 1;
    }
    const int books = catalogue.Database_Books.RecordCount();
    out << "journal: " << books << " books loaded in " << milliseconds(timer.nsecsElapsed()) << Qt::endl;
    // Leaves at least two books per command and some to spare: 300 commands need 610 books.
    if (books < commands * 2 + 10) {
        err << "the catalogue has too few books for " << commands << " commands" << Qt::endl;
        return 1;
    }

    // Every command runs twice, on two copies of the catalogue in the same state, the one
    // without a journal and the other with one: the difference is the journal's part (the
    // row copies the tables log), the rest is the command's own work.
    Catalogue twin;
    if (!twin.load(dataDir)) {
        err << "cannot load " << dataDir << Qt::endl;
        return 1;
    }
    Commands run(catalogue);
    Commands runPlain(twin);
    std::vector<qint64> plain;
    std::vector<qint64> journalPart;

    JournalWriter writer;
    if (!writer.start(dataDir)) {
        err << "cannot write the journal: " << writer.errorString() << Qt::endl;
        return 1;
    }
    TableChangeLog log;
    // Attached only after loading, so the log holds the commands' changes and not the loaded rows.
    attachLog(catalogue, &log);
    std::vector<qint64> journalled;
    std::vector<qint64> handOvers;
    std::vector<qint64> madeSinceHandOver;
    {
        // Lives in a block of its own, so its thread is joined before the writer it waits on is
        // stopped.
        SyncWatcher watcher(writer);
        qint64 nextHandOver = nowNs() + kHandOverNs;
        const auto handOver = [&] {
            const qint64 began = nowNs();
            TableChangeLog taken;
            // The swap empties the log while the tables keep their pointer to the same object, so
            // logging goes on without attaching again.
            taken.swap(log);
            writer.append(std::move(taken));
            // Timed before the watcher is told, so the benchmark's own bookkeeping isn't counted
            // as part of the hand-over.
            handOvers.push_back(nowNs() - began);
            watcher.handedOver(std::move(madeSinceHandOver));
            madeSinceHandOver.clear();
        };
        for (int n = 0; n < commands; ++n) {
            const qint64 plainBegan = nowNs();
            // The multiplier scatters the commands over rows 1 to books instead of taking
            // neighbours. With 1000 books, n = 0, 1, 2 gives rows 1, 920 and 839.
            runPlain.run(n, 1 + (n * 7919) % books);
            plain.push_back(nowNs() - plainBegan);
            const qint64 began = nowNs();
            run.run(n, 1 + (n * 7919) % books);
            const qint64 done = nowNs();
            journalled.push_back(done - began);
            // Noise can make the journalled run the faster one; 4.9 ms against 5.0 ms counts as 0,
            // not as a negative cost.
            journalPart.push_back(std::max<qint64>(0, journalled.back() - plain.back()));
            madeSinceHandOver.push_back(done);
            // The window's event loop between commands: the hand-over timer fires when due.
            const qint64 next = done + kCommandSpacingNs;
            while (nowNs() < next) {
                if (nowNs() >= nextHandOver) {
                    if (!log.empty())
                        handOver();
                    // Counted from the last due time, not from now, so a late hand-over doesn't
                    // shift the ones after it. At one command per 40 ms, about six share a
                    // hand-over.
                    nextHandOver += kHandOverNs;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // Hands over what came after the last timer tick, so that the latencies read next include
        // the final commands.
        if (!log.empty())
            handOver();
        const Spread synced = spreadOf(watcher.latencies());
        const Spread without = spreadOf(plain);
        const Spread with = spreadOf(journalled);
        const Spread part = spreadOf(journalPart);
        const Spread handOverSpread = spreadOf(handOvers);
        out << "journal: command without the journal (" << commands << " commands): " << describe(without) << Qt::endl;
        out << "journal: the same command with the journal: " << describe(with) << Qt::endl;
        out << "journal: the journal's part of a command (row copies): " << describeFine(part) << Qt::endl;
        const auto largest = std::max_element(journalPart.begin(), journalPart.end()) - journalPart.begin();
        // Uses the raw sums, without the clamp to 0 above, so noise in both directions can cancel
        // out in the average.
        const qint64 total = std::accumulate(journalled.begin(), journalled.end(), qint64(0)) -
                             std::accumulate(plain.begin(), plain.end(), qint64(0));
        out << "journal: (the largest difference came in a command of " << milliseconds(plain[size_t(largest)])
            << " without the journal; on average the journal adds "
            << fineMilliseconds(total / qMax<qint64>(1, qint64(plain.size()))) << " a command)" << Qt::endl;
        out << "journal: hand-over to the writer (" << handOvers.size()
            << " hand-overs): " << describeFine(handOverSpread) << Qt::endl;
        // Adds the slowest command's part to the slowest hand-over, even if the two didn't
        // coincide, which makes it a worst case.
        out << "journal: the journal's pause on the window's thread: max "
            << fineMilliseconds(part.max + handOverSpread.max) << " (goal: at most 16 ms)" << Qt::endl;
        out << "journal: command to its record synced: " << describe(synced) << " (goal: at most 2000 ms)" << Qt::endl;
    }
    writer.stop(false);
    // The log was declared after the catalogue and is destroyed before it, so the tables must let
    // go of it here.
    attachLog(catalogue, nullptr);

    // A journal of 10,000 changes, as a window that ran a while leaves it, then replayed
    // on the tables as the next start loads them.
    constexpr int kReplayed = 10000;
    {
        Catalogue fresh;
        if (!fresh.load(dataDir)) {
            err << "cannot load " << dataDir << Qt::endl;
            return 1;
        }
        JournalWriter journal;
        if (!journal.start(dataDir)) {
            err << "cannot write the journal: " << journal.errorString() << Qt::endl;
            return 1;
        }
        TableChangeLog changes;
        CatalogTable &bookTable = fresh.Database_Books;
        bookTable.SetChangeLog(&changes, quint8(TableId::Books));
        for (int i = 0; i < kReplayed; ++i) {
            // The product fits an int here: the largest is 9999 * 104729 = 1,047,185,271. It would
            // overflow from i = 20506 on, so a larger kReplayed needs a wider type.
            bookTable.SetCell(BookCol::Title, 1 + (i * 104729) % books, QStringLiteral("Journalled %1").arg(i));
            // Hands over in batches of 250, at i = 249, 499 and so on, which makes 40 batches.
            if (i % 250 == 249) {
                TableChangeLog taken;
                taken.swap(changes);
                journal.append(std::move(taken));
            }
        }
        // Takes the remainder of a count that isn't a multiple of 250; with 10,000 changes the log
        // is already empty here.
        journal.append(std::move(changes));
        // The file size and the replays below need the complete journal, so wait for the disk
        // before stopping.
        journal.waitUntilSynced();
        journal.stop(false);
        bookTable.SetChangeLog(nullptr, 0);
    }
    out << "journal: file of " << kReplayed << " changes: " << QFile(Catalogue::journalPath(dataDir)).size() << " bytes"
        << Qt::endl;
    qint64 bestReplay = std::numeric_limits<qint64>::max();
    int replayedChanges = 0;
    for (int i = 0; i < repeat; ++i) {
        // Replaying changes the tables, so each run starts from a fresh load. The timer is
        // restarted after it and leaves the loading out.
        Catalogue fresh;
        if (!fresh.load(dataDir)) {
            err << "cannot load " << dataDir << Qt::endl;
            return 1;
        }
        timer.restart();
        replayedChanges = Journal::replay(fresh, dataDir).changes;
        bestReplay = std::min(bestReplay, timer.nsecsElapsed());
    }
    out << "journal: replay of " << replayedChanges << " journalled changes at start: " << milliseconds(bestReplay)
        << " (best of " << repeat << ")" << Qt::endl;
    // Left in place, the journal would bring the test titles into the tables at the next replay of
    // this folder.
    QFile::remove(Catalogue::journalPath(dataDir));

    // Both saves write every table of the catalogue as loaded, so the folder keeps its
    // contents.
    Catalogue whole;
    if (!whole.load(dataDir)) {
        err << "cannot load " << dataDir << Qt::endl;
        return 1;
    }
    // Every table counts as changed: its header cell is set to another text and back.
    const auto touchEveryTable = [](Catalogue &catalogue) {
        for (const TableId id : Schema::allTables()) {
            CatalogTable &table = catalogue.table(id);
            const QString header = table.GetCell(0, 0);
            table.SetCell(0, 0, header + QStringLiteral("*"));
            table.SetCell(0, 0, header);
        }
    };
    Catalogue saving;
    if (!saving.load(dataDir)) {
        err << "cannot load " << dataDir << Qt::endl;
        return 1;
    }
    std::vector<qint64> oneStepTimes;
    std::vector<qint64> perTableTimes;
    for (int i = 0; i < repeat; ++i) {
        // In turns, so that both meet the disk in the same state.
        touchEveryTable(saving);
        // Started after the tables were touched, so that only the save is timed.
        timer.restart();
        if (!saving.save(dataDir)) {
            err << "the whole-catalogue save failed" << Qt::endl;
            return 1;
        }
        oneStepTimes.push_back(timer.nsecsElapsed());
        // No touching is needed for this one: perTableSave writes each table whether it changed or
        // not.
        timer.restart();
        const Result old = perTableSave(saving, dataDir);
        if (!old) {
            err << old.error << Qt::endl;
            return 1;
        }
        perTableTimes.push_back(timer.nsecsElapsed());
    }
    // The fastest run is the one least disturbed by other work on the machine. Both lists need an
    // entry, so repeat must be at least 1.
    const qint64 newSave = *std::min_element(oneStepTimes.begin(), oneStepTimes.end());
    const qint64 oldSave = *std::min_element(perTableTimes.begin(), perTableTimes.end());
    out << "journal: whole-catalogue save, every table: " << milliseconds(newSave)
        << "; per-table save as before: " << milliseconds(oldSave) << "; ratio "
        << QString::number(double(newSave) / double(oldSave), 'f', 2) << "x (goal: at most 1.1x, best of " << repeat
        << ")" << Qt::endl;
    // The goals are printed for the reader but not enforced: a missed one still returns 0, while
    // failed loads, journal starts and saves return 1 above.
    return 0;
}
