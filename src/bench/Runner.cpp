#include "bench/Runner.h"

#include "bench/FindingBenchmarks.h"
#include "bench/ScaleBenchmarks.h"
#include "bench/Timing.h"

#include "core/SafeFileWriter.h"

#include "store/Catalogue.h"
#include "store/Lookups.h"
#include "store/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

struct Memory
{
    qint64 peakKb = -1;     // VmHWM: the most resident memory so far
    qint64 residentKb = -1; // VmRSS: resident now
};

Memory readMemory()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    // /proc files report a size of 0, so read line by line until the end.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        const auto value = [&] { return line.mid(6).simplified().split(' ').value(0).toLongLong(); };
        if (line.startsWith("VmHWM:"))
            memory.peakKb = value();
        else if (line.startsWith("VmRSS:"))
            memory.residentKb = value();
    }
    return memory;
}

// Megabytes of 10^6 bytes, the same unit for files and memory so ratios are plain.
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

QString ratio(double value, double base, const QString &what)
{
    const QString number = base > 0 ? QString::number(value / base, 'f', 2) : QStringLiteral("-");
    return number + QStringLiteral(" x ") + what;
}

struct TableFileEntry
{
    TableId id;
    QString path;
};

// The table files present in the folder, in load order.
std::vector<TableFileEntry> tableFiles(const QString &dataDir)
{
    std::vector<TableFileEntry> files;
    for (const TableId id : Schema::loadOrder()) {
        const QString path = Catalogue::tablePath(dataDir, id);
        if (QFileInfo::exists(path))
            files.push_back({id, path});
    }
    return files;
}

bool writeFile(const QString &path, const QByteArray &bytes, bool sync)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    if (sync && ::fsync(file.handle()) != 0)
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

// An empty folder for the writes, with the disk settled so one run's dirty pages do
// not land in the next run's time.
bool freshFolder(const QString &path)
{
    QDir(path).removeRecursively();
    const bool made = QDir().mkpath(path);
    ::sync();
    return made;
}

struct LookupTiming
{
    qint64 ns = 0;
    qint64 calls = 0;
    qint64 misses = 0; // results that were not what the catalogue holds
};

QString lookupLine(const LookupTiming &timing)
{
    return milliseconds(timing.ns) +
           QStringLiteral(" (%1 calls, %2 ns per call)")
               .arg(timing.calls)
               .arg(QString::number(double(timing.ns) / double(std::max<qint64>(1, timing.calls)), 'f', 1));
}

// Resolves every lookup key of every book to its name, as the book list does to show
// a row. The keys are taken out of the table in batches outside the timer, so the
// figure is the lookups alone without holding millions of strings at once.
LookupTiming resolveBookLookups(const Catalogue &catalogue)
{
    struct Column
    {
        int bookCol;
        const CatalogTable *table;
        QString header;
    };
    std::vector<Column> columns;
    const std::pair<int, TableId> pairs[] = {
        {BookCol::Series, TableId::Series},        {BookCol::Author, TableId::Authors},
        {BookCol::Publisher, TableId::Publishers}, {BookCol::Store, TableId::Stores},
        {BookCol::Binding, TableId::Bindings},     {BookCol::Location, TableId::Locations},
        {BookCol::Category, TableId::Categories}};
    for (const auto &[col, id] : pairs)
        columns.push_back({col, &catalogue.table(id), QString::fromLatin1(Schema::table(id).nameHeader)});

    constexpr int kBatch = 1 << 16;
    const CatalogTable &books = catalogue.Database_Books;
    std::vector<QString> keys;
    std::vector<const Column *> owners;
    LookupTiming timing;
    for (int first = 1; first < books.RowCount(); first += kBatch) {
        keys.clear();
        owners.clear();
        const int last = std::min(books.RowCount(), first + kBatch);
        for (int row = first; row < last; ++row) {
            for (const Column &column : columns) {
                if (!books.CellIsEmpty(column.bookCol, row)) {
                    keys.push_back(books.GetCell(column.bookCol, row));
                    owners.push_back(&column);
                }
            }
        }
        QElapsedTimer timer;
        timer.start();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (NameForKey(*owners[i]->table, keys[i], owners[i]->header).isEmpty())
                ++timing.misses;
        }
        timing.ns += timer.nsecsElapsed();
        timing.calls += qint64(keys.size());
    }
    return timing;
}

// Finds every author's key from its name, as adding a book by a typed author does.
LookupTiming findAuthorKeys(const CatalogTable &authors, const QStringList &names, const QStringList &keys)
{
    const QString header = QString::fromLatin1(Schema::table(TableId::Authors).nameHeader);
    LookupTiming timing;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (KeyForName(authors, names[i], header) != keys[i])
            ++timing.misses;
    }
    timing.ns = timer.nsecsElapsed();
    timing.calls = names.size();
    return timing;
}

// Finds every author's key from its name, first while the index is built, then the best
// of `repeat` passes. Returns the lookups that missed.
int runKeyLookups(const Catalogue &catalogue, int repeat, QTextStream &out)
{
    const CatalogTable &authors = catalogue.Database_Authors;
    const int nameCol = authors.FindColumn(QString::fromLatin1(Schema::table(TableId::Authors).nameHeader));
    QStringList authorNames, authorKeys;
    for (int row = 1; row <= authors.RecordCount(); ++row) {
        authorNames.append(authors.GetCell(nameCol, row));
        authorKeys.append(authors.GetCell(0, row));
    }
    const LookupTiming firstKeys = findAuthorKeys(authors, authorNames, authorKeys);
    LookupTiming keys;
    keys.ns = std::numeric_limits<qint64>::max();
    for (int i = 0; i < repeat; ++i) {
        const LookupTiming pass = findAuthorKeys(authors, authorNames, authorKeys);
        if (pass.ns < keys.ns)
            keys = pass;
    }
    out << "KeyForName first pass (builds indexes): " << lookupLine(firstKeys) << Qt::endl;
    out << "KeyForName: " << lookupLine(keys) << Qt::endl;

    return int(firstKeys.misses + keys.misses);
}

// The memory figures of a load in a process of its own; see RunLoadOnly.
struct LoadMemory
{
    bool ok = false;
    qint64 beforeKb = 0;
    qint64 peakKb = 0;
    qint64 residentKb = 0;
    qint64 cellBytes = 0;
};

LoadMemory measureLoadInFreshProcess(const QString &dataDir, QTextStream &err)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kLoadOnlyCommand), dataDir});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    LoadMemory memory;
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        err << "The memory measurement failed: " << child.errorString() << Qt::endl;
        return memory;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const qint64 value = parts[1].toLongLong();
        if (parts[0] == "before-kb")
            memory.beforeKb = value;
        else if (parts[0] == "peak-kb")
            memory.peakKb = value;
        else if (parts[0] == "resident-kb")
            memory.residentKb = value;
        else if (parts[0] == "cell-bytes")
            memory.cellBytes = value;
    }
    memory.ok = memory.peakKb > 0;
    return memory;
}

} // namespace

int RunLoadOnly(const QString &dataDir, QTextStream &out, QTextStream &err)
{
    const Memory before = readMemory();
    Catalogue catalogue;
    const Result loaded = catalogue.load(dataDir);
    const Memory after = readMemory();
    if (!loaded) {
        err << loaded.error << Qt::endl;
        return 1;
    }
    qint64 cellBytes = 0;
    for (const TableId id : Schema::allTables())
        cellBytes += catalogue.table(id).CellBytes();
    out << "before-kb " << before.residentKb << "\npeak-kb " << after.peakKb << "\nresident-kb " << after.residentKb
        << "\ncell-bytes " << cellBytes << Qt::endl;
    return 0;
}

int RunBenchmarks(const RunOptions &options, QTextStream &out, QTextStream &err)
{
    const QString dataDir = QDir(options.dataDir).absolutePath();
    const int repeat = std::max(1, options.repeat);
    const std::vector<TableFileEntry> files = tableFiles(dataDir);
    if (!QFileInfo::exists(Catalogue::tablePath(dataDir, TableId::Books))) {
        err << "No catalogue in " << dataDir << ": " << Catalogue::tablePath(dataDir, TableId::Books) << " is missing."
            << Qt::endl;
        return 1;
    }
    qint64 fileBytes = 0;
    for (const TableFileEntry &file : files)
        fileBytes += QFileInfo(file.path).size();

    // First, while nothing else has run: the memory a load takes, in a fresh process.
    const LoadMemory memory = options.listsOnly ? LoadMemory() : measureLoadInFreshProcess(dataDir, err);
    const ScaleOptions scale{dataDir, options.cliProgram, options.appProgram};
    if (!options.listsOnly)
        RunCommandLineBenchmarks(scale, out, err);

    // 1. The floor for loading: the bytes of every table file read into memory.
    qint64 bytesRead = 0;
    const qint64 rawReadNs = bestOf(
        repeat, [] {},
        [&] {
            bytesRead = 0;
            for (const TableFileEntry &file : files) {
                QFile f(file.path);
                if (f.open(QIODevice::ReadOnly))
                    bytesRead += f.readAll().size();
            }
        });

    // 2. The real load into a fresh catalogue each time.
    std::unique_ptr<Catalogue> catalogue;
    Result loaded;
    const qint64 loadNs = bestOf(
        repeat,
        [&] {
            catalogue.reset();
            catalogue = std::make_unique<Catalogue>();
        },
        [&] { loaded = catalogue->load(dataDir); });
    if (!loaded) {
        err << loaded.error << Qt::endl;
        return 1;
    }

    out << "catalogue: " << catalogue->Database_Books.RecordCount() << " books, " << files.size() << " files, "
        << megabytes(fileBytes) << Qt::endl;
    out << "raw read: " << milliseconds(rawReadNs) << " (" << bytesRead << " bytes)" << Qt::endl;
    out << "load: " << milliseconds(loadNs) << " ("
        << ratio(double(loadNs), double(rawReadNs), QStringLiteral("raw read")) << ")" << Qt::endl;

    // 3. Memory, from the fresh process above.
    if (memory.ok) {
        const qint64 peak = memory.peakKb * 1024, resident = memory.residentKb * 1024;
        const QString ofFiles = QStringLiteral("table files");
        out << "peak memory after loading: " << megabytes(peak) << " ("
            << ratio(double(peak), double(fileBytes), ofFiles) << ")" << Qt::endl;
        out << "resident memory after loading: " << megabytes(resident) << " ("
            << ratio(double(resident), double(fileBytes), ofFiles) << ")" << Qt::endl;
        out << "resident memory before loading: " << megabytes(memory.beforeKb * 1024) << Qt::endl;
        out << "cell bytes held: " << megabytes(memory.cellBytes) << " ("
            << ratio(double(memory.cellBytes), double(fileBytes), ofFiles) << ")" << Qt::endl;
    }

    if (options.listsOnly) {
        const int misses = int(resolveBookLookups(*catalogue).misses);
        const int keyMisses = runKeyLookups(*catalogue, repeat, out);
        RunListBenchmarks(*catalogue, out);
        return misses + keyMisses > 0 ? 1 : 0;
    }

    // 4. The floor for saving: the same bytes written plainly, with and without fsync.
    std::vector<std::pair<QString, QByteArray>> serialized;
    qint64 serializedBytes = 0;
    bool identical = true;
    for (const TableFileEntry &file : files) {
        QByteArray bytes = TableFile::serialize(catalogue->table(file.id));
        QFile original(file.path);
        identical = identical && original.open(QIODevice::ReadOnly) && original.readAll() == bytes;
        serializedBytes += bytes.size();
        serialized.emplace_back(QLatin1String(Schema::table(file.id).fileName), std::move(bytes));
    }
    out << "serialized tables: " << serializedBytes << " bytes ("
        << (identical ? "identical to the files" : "differ from the files") << ")" << Qt::endl;

    const QString scratch = dataDir + QStringLiteral("/.bench-scratch");
    const QString rawDir = scratch + QStringLiteral("/raw");
    bool rawOk = true;
    const auto rawWrite = [&](bool sync) {
        return bestOf(
            repeat, [&] { rawOk = freshFolder(rawDir) && rawOk; },
            [&] {
                for (const auto &[name, bytes] : serialized)
                    rawOk = writeFile(rawDir + u'/' + name, bytes, sync) && rawOk;
            });
    };
    const qint64 rawSyncNs = rawWrite(true);
    const qint64 rawNoSyncNs = rawWrite(false);
    serialized.clear();
    if (!rawOk) {
        err << "Writing to " << rawDir << " failed." << Qt::endl;
        QDir(scratch).removeRecursively();
        return 1;
    }
    out << "raw write with fsync: " << milliseconds(rawSyncNs) << Qt::endl;
    out << "raw write without fsync: " << milliseconds(rawNoSyncNs) << Qt::endl;

    // 5. The real save, table by table: serialise, temporary file, fsync, rename,
    // fsync the folder.
    const QString saveDir = scratch + QStringLiteral("/save");
    Result saved;
    const qint64 saveNs = bestOf(
        repeat, [&] { freshFolder(saveDir + QStringLiteral("/databases")); },
        [&] {
            const Result result = catalogue->save(saveDir);
            if (!result)
                saved = result;
        });
    // The same save without flushing to disk, to compare with the plain raw write.
    SafeFileWriter::setSyncToDisk(false);
    const qint64 saveNoSyncNs = bestOf(
        repeat, [&] { freshFolder(saveDir + QStringLiteral("/databases")); },
        [&] {
            const Result result = catalogue->save(saveDir);
            if (!result)
                saved = result;
        });
    SafeFileWriter::setSyncToDisk(true);
    QDir(scratch).removeRecursively();
    if (!saved) {
        err << saved.error << Qt::endl;
        return 1;
    }
    out << "save: " << milliseconds(saveNs) << " ("
        << ratio(double(saveNs), double(rawSyncNs), QStringLiteral("raw write with fsync")) << ")" << Qt::endl;
    out << "save without fsync: " << milliseconds(saveNoSyncNs) << " ("
        << ratio(double(saveNoSyncNs), double(rawNoSyncNs), QStringLiteral("raw write without fsync")) << ")"
        << Qt::endl;

    // 6. Names for keys. The first pass builds the key indexes the tables keep, so it
    // is shown apart from the passes that find them built.
    int lookupMisses = 0;
    const LookupTiming firstNames = resolveBookLookups(*catalogue);
    LookupTiming names;
    names.ns = std::numeric_limits<qint64>::max();
    for (int i = 0; i < repeat; ++i) {
        const LookupTiming pass = resolveBookLookups(*catalogue);
        if (pass.ns < names.ns)
            names = pass;
    }
    lookupMisses += int(firstNames.misses + names.misses);
    out << "NameForKey first pass (builds indexes): " << lookupLine(firstNames) << Qt::endl;
    out << "NameForKey: " << lookupLine(names) << Qt::endl;

    // 7. Keys for names, every author once.
    lookupMisses += runKeyLookups(*catalogue, repeat, out);

    if (lookupMisses > 0) {
        err << lookupMisses << " lookups did not give the record the catalogue holds." << Qt::endl;
        return 1;
    }

    // 8. The catalogue as its user meets it: lists, an unchanged save, the command line
    // and the window.
    RunScaleBenchmarks(*catalogue, scale, out, err);

    // 9. Finding books: searches, browse picks, statistics, details. Last, because it
    // adds history records that the saves above must not write.
    if (const int differences = RunFindingBenchmarks(*catalogue, repeat, out); differences > 0) {
        err << differences << " results differ from their plain scan." << Qt::endl;
        return 1;
    }
    return 0;
}
