// Saves killed part-way: a program saving a large catalogue, the CSV import, the upgrade of
// an older catalogue, the backup, a restore and the web site are each killed with SIGKILL at
// random moments, again and again. Every file must then be the old or the new version, whole,
// what a killed save left behind must not confuse the next start, and once the next start has
// finished what the kill left, `shelvana-cli check` finds the catalogue whole.
// SHELVANA_LONG_TESTS=1 uses a larger catalogue and more kills; SHELVANA_KILL_SEED repeats
// the moments of an earlier run.
#include "KillTestCatalogue.h"

#include "catalog/CatalogueSwitch.h"
#include "catalog/DataDirectory.h"
#include "core/SafeFileWriter.h"
#include "services/BackupArchive.h"
#include "store/Schema.h"
#include "store/TableFile.h"
#include "support/KillMoments.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs a program to its end; returns how long it took in milliseconds.
qint64 runWhole(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << args << process.readAllStandardError();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return timer.elapsed();
}

// What `shelvana-cli check` finds in the data folder; empty when the catalogue is whole.
QString checkProblems(const QString &dataDir)
{
    QProcess process;
    process.start(QStringLiteral(SHELVANA_CLI), {"--data-dir", dataDir, "check"});
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("check did not end");
    if (process.exitCode() == 0)
        return QString();
    return QStringLiteral("check: ") + QString::fromLocal8Bit(process.readAllStandardOutput()) +
           QString::fromLocal8Bit(process.readAllStandardError());
}

// Starts the program and kills it with SIGKILL after a random moment within window
// milliseconds (or lets it end when it is quicker). Returns what it printed.
QByteArray runAndKill(const QString &program, const QStringList &args, qint64 window)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(30000))
        return QByteArray();
    const int delay = int(killMoments().bounded(quint32(qMax<qint64>(window, 1))));
    if (!process.waitForFinished(delay)) {
        process.kill();
        process.waitForFinished(30000);
    }
    return process.readAllStandardOutput();
}

// The files of a folder that are neither the expected ones nor the temporary files of a
// save of one of them; empty when the folder holds nothing else.
QStringList strangers(const QString &folder, const QStringList &expected, int *temporaries)
{
    QStringList others;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (expected.contains(name))
            continue;
        const bool temporary = std::any_of(expected.cbegin(), expected.cend(), [&name](const QString &target) {
            return SafeFileWriter::isTemporaryNameFor(name, target);
        });
        if (temporary)
            ++*temporaries;
        else
            others.append(name);
    }
    return others;
}

QStringList tableFileNames()
{
    QStringList names;
    for (const TableId id : Schema::allTables())
        names.append(QLatin1String(Schema::table(id).fileName));
    return names;
}

// What a killed save may leave in databases/ besides the tables: the new files of a save
// under way and its commit file, which the next start puts in place or removes.
QStringList tableFileNamesAndSaveLeftovers()
{
    QStringList names = tableFileNames();
    for (const TableId id : Schema::allTables())
        names.append(QLatin1String(Schema::table(id).fileName) + QLatin1String(".new"));
    names.append(QStringLiteral("save-commit"));
    return names;
}

// The new files and the commit file of a save, which a finished save leaves none of.
QStringList saveLeftovers(const QString &folder)
{
    QStringList left = QDir(folder).entryList({QStringLiteral("*.new"), QStringLiteral("save-commit")}, QDir::Files);
    return left;
}

int lastSaved(const QByteArray &output, int none)
{
    int last = none;
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("saved "))
            last = line.mid(6).toInt();
    return last;
}

// The files directly in the catalogue's folders with their bytes: tables, settings and
// pictures, what a restore replaces as a set.
QMap<QString, QByteArray> catalogueFiles(const DataDirectory &data)
{
    QMap<QString, QByteArray> files;
    for (const QString &folder : DataDirectory::catalogueFolders()) {
        const QString path = data.path + folder + u'/';
        for (const QString &name : QDir(path).entryList(QDir::Files))
            files.insert(folder + u'/' + name, readFile(path + name));
    }
    return files;
}

// A catalogue of the kill-test tables of one generation, its settings, and pictures: covers
// of the books from `first` on and photos of some authors, each marked with the generation.
void writeCatalogue(const DataDirectory &data, const Catalogue &base, int generation, int first, int pictures)
{
    Catalogue catalogue = base;
    KillTestCatalogue::markGeneration(catalogue, generation);
    QVERIFY(catalogue.save(data.path).ok);
    writeFile(data.settingsPath(), KillTestCatalogue::settingsBytes(generation));
    const QByteArray mark = "generation " + QByteArray::number(generation) + " ";
    for (int i = first; i < first + pictures; ++i) {
        writeFile(data.imagesPath() + QString::number(i) + QStringLiteral(".jpg"),
                  (mark + QByteArray::number(i)).repeated(60));
        if (i % 4 == 0)
            writeFile(data.authorsPath() + QString::number(i / 4) + QStringLiteral(".jpg"), mark.repeated(40));
    }
}

} // namespace

class TestCrashSafeSaves : public QObject
{
    Q_OBJECT

private slots:
    void killedCatalogueSavesLeaveOldOrNewFiles();
    void killedCsvImportLeavesOldOrNewTables();
    void killedUpgradeLeavesOldOrNewTables();
    void killedBackupLeavesNoDamagedArchive();
    void killedRestoreLeavesOldOrRestoredCatalogue();
    void killedWebSiteLeavesWholePages();
};

void TestCrashSafeSaves::killedCatalogueSavesLeaveOldOrNewFiles()
{
    const int books = longKillRun() ? 60000 : 4000;
    const int kills = longKillRun() ? 400 : 100;
    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    const Catalogue base = KillTestCatalogue::make(books);
    writeFile(data.settingsPath(), KillTestCatalogue::kSettingsBefore);

    // Three whole generations first: how long one run takes, and the files as they start.
    const QStringList child = {data.path, QString::number(books)};
    const qint64 whole = runWhole(QStringLiteral(SHELVANA_SAVE_CHILD), child + QStringList{"1", "3"});
    QVERIFY(whole > 0);
    // Kills within the start and the first two saves of a run.
    const qint64 window = whole * 2 / 3;
    QHash<QPair<int, int>, QByteArray> expected;
    const auto bytesOf = [&](TableId id, int g) -> const QByteArray & {
        const QPair<int, int> key(int(id), g);
        if (!expected.contains(key))
            expected.insert(key, KillTestCatalogue::tableBytes(base, id, g));
        return expected[key];
    };
    QHash<TableId, int> generation;
    for (const TableId id : Schema::allTables())
        generation[id] = 3;
    int settingsGeneration = 3;

    int landedInside = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int first = 1000 * (kill + 1);
        const QByteArray output =
            runAndKill(QStringLiteral(SHELVANA_SAVE_CHILD), child + QStringList{QString::number(first)}, window);
        const int saved = lastSaved(output, first - 1);
        int temporaries = 0;
        QCOMPARE(strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &temporaries), QStringList());
        // A program that only reads sees the catalogue the next start will have.
        Catalogue read;
        QVERIFY(read.load(data.path).ok);
        // The next start completes a committed save or drops one that was not; then the
        // catalogue is whole.
        Catalogue::finishInterruptedSave(data.path);
        const QString problems = checkProblems(data.path);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(problems)));
        // Each file holds the generation it held before, the last one saved whole, or the
        // one being saved when the kill came.
        const QList<int> candidates = {saved, saved + 1};
        QSet<int> generations;
        for (const TableId id : Schema::allTables()) {
            const QByteArray bytes = readFile(Catalogue::tablePath(data.path, id));
            std::optional<int> found;
            for (const int g : QList<int>{generation[id]} + candidates) {
                if (bytes == bytesOf(id, g)) {
                    found = g;
                    break;
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("kill %1: %2 is neither old nor new (%3 bytes)")
                                           .arg(kill)
                                           .arg(QLatin1String(Schema::table(id).fileName))
                                           .arg(bytes.size())));
            generations.insert(*found);
            generation[id] = *found;
            QVERIFY2(TableFile::serialize(read.table(id)) == bytes,
                     qPrintable(QStringLiteral("kill %1: a reading program sees another %2")
                                    .arg(kill)
                                    .arg(QLatin1String(Schema::table(id).fileName))));
        }
        // The tables are all from one save.
        QVERIFY2(generations.size() == 1,
                 qPrintable(QStringLiteral("kill %1: the tables are from %2 saves").arg(kill).arg(generations.size())));
        if (saved + 1 == *generations.cbegin() || temporaries > 0)
            ++landedInside;
        const QByteArray settings = readFile(data.settingsPath());
        std::optional<int> found;
        for (const int g : QList<int>{settingsGeneration} + candidates) {
            if (settings == KillTestCatalogue::settingsBytes(g)) {
                found = g;
                break;
            }
        }
        QVERIFY2(found, qPrintable(QStringLiteral("kill %1: settings.ini is neither old nor new").arg(kill)));
        settingsGeneration = *found;

        // What the kill left once the save is finished: only temporary files of the saves,
        // which the next start removes once they are old, and a catalogue that loads
        // without a complaint.
        QCOMPARE(strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &temporaries), QStringList());
        QCOMPARE(saveLeftovers(data.databasesPath()), QStringList());
        QCOMPARE(strangers(data.settingsFolderPath(), {QStringLiteral("settings.ini")}, &temporaries), QStringList());
        // Only the generations the files now hold can be the old ones of the next kill.
        QHash<QPair<int, int>, QByteArray> kept;
        for (const TableId id : Schema::allTables())
            kept.insert({int(id), generation[id]}, bytesOf(id, generation[id]));
        expected = std::move(kept);
        data.removeStaleTemporaryFiles(QDateTime::currentDateTime().addSecs(SafeFileWriter::kStaleSeconds + 1));
        int left = 0;
        strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &left);
        strangers(data.settingsFolderPath(), {QStringLiteral("settings.ini")}, &left);
        QCOMPARE(left, 0);
        Catalogue loaded;
        const Result load = loaded.load(data.path);
        QVERIFY2(load.ok && load.warnings.isEmpty(), qPrintable(load.error + load.warnings.join(u' ')));
    }
    qInfo("%d of %d kills came while files were being written", landedInside, kills);
    QVERIFY2(landedInside > 0, "no kill came inside a save");
}

void TestCrashSafeSaves::killedCsvImportLeavesOldOrNewTables()
{
    const int books = longKillRun() ? 40000 : 4000;
    const int kills = longKillRun() ? 100 : 20;
    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    Catalogue base = KillTestCatalogue::make(books);
    QVERIFY(base.save(data.path).ok);
    QHash<TableId, QByteArray> before;
    for (const TableId id : Schema::allTables())
        before[id] = readFile(Catalogue::tablePath(data.path, id));
    QByteArray csv = "AUTHOR,PUBLISHER,PAGES,PURCHDATE,LOCATION,BOOKFORMAT,BOOKNUM,TITLE,SERIES,PUBDATE,ISBN,"
                     "PURCHPRICE,LISTPRICE,COMMENTS,READ,CATEGORY,STORENAME,RATING\r\n";
    const int imported = longKillRun() ? 20000 : 2000;
    for (int i = 0; i < imported; ++i)
        csv += "Author " + QByteArray::number(i % 300) + ",Publisher " + QByteArray::number(i % 50) + ",320,,Shelf " +
               QByteArray::number(i % 7) + ",Paperback,,Imported book " + QByteArray::number(i) + ",Series " +
               QByteArray::number(i % 20) + ",,,,,A comment,,Fiction,Store,3\r\n";
    dir.write(QStringLiteral("import.csv"), csv);
    const QStringList args = {"--data-dir", data.path, "import-csv", dir.filePath(QStringLiteral("import.csv"))};

    const auto restoreBefore = [&] {
        QDir(data.databasesPath()).removeRecursively();
        for (const TableId id : Schema::allTables())
            writeFile(Catalogue::tablePath(data.path, id), before[id]);
    };
    const qint64 window = runWhole(QStringLiteral(SHELVANA_CLI), args);
    QVERIFY(window > 0);
    for (int kill = 0; kill < kills; ++kill) {
        restoreBefore();
        runAndKill(QStringLiteral(SHELVANA_CLI), args, window);
        int temporaries = 0;
        QCOMPARE(strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &temporaries), QStringList());
        // The next start completes a committed save or drops one that was not: then the
        // catalogue is the one before the import or the one after it, never a mix.
        Catalogue::finishInterruptedSave(data.path);
        const QString problems = checkProblems(data.path);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(problems)));
        const bool booksNew = readFile(Catalogue::tablePath(data.path, TableId::Books)) != before[TableId::Books];
        for (const TableId id : Schema::allTables()) {
            const QString path = Catalogue::tablePath(data.path, id);
            const QByteArray bytes = readFile(path);
            if (!booksNew) {
                QVERIFY2(bytes == before[id], qPrintable(QStringLiteral("kill %1: %2 is new, the books are old")
                                                             .arg(kill)
                                                             .arg(QLatin1String(Schema::table(id).fileName))));
                continue;
            }
            if (id == TableId::History)
                QVERIFY2(bytes != before[id],
                         qPrintable(QStringLiteral("kill %1: the books are new, the history old").arg(kill)));
            if (bytes == before[id])
                continue;
            // The new version: whole, in the form a save writes, and with every import.
            CatalogTable table;
            const Result load = TableFile::loadBytes(table, bytes, path);
            QVERIFY2(load.ok && load.warnings.isEmpty(), qPrintable(path + load.warnings.join(u' ')));
            QCOMPARE(TableFile::serialize(table), bytes);
            if (id == TableId::Books || id == TableId::History)
                QCOMPARE(table.RecordCount(), base.table(id).RecordCount() + imported);
        }
        QCOMPARE(strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &temporaries), QStringList());
        QCOMPARE(saveLeftovers(data.databasesPath()), QStringList());
        // The next run takes over the lock the killed one left and imports again.
        data.removeStaleTemporaryFiles(QDateTime::currentDateTime().addSecs(SafeFileWriter::kStaleSeconds + 1));
        if (kill % 5 == 0) {
            restoreBefore();
            QByteArray output;
            QVERIFY(runWhole(QStringLiteral(SHELVANA_CLI), args, &output) > 0);
            QVERIFY2(output.contains(QByteArray::number(imported) + " books imported"), output.constData());
        }
    }
}

void TestCrashSafeSaves::killedUpgradeLeavesOldOrNewTables()
{
    const int books = longKillRun() ? 40000 : 4000;
    const int kills = longKillRun() ? 100 : 20;
    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    // A catalogue of an older layout: books of 21 columns, authors of 6, the wish list of
    // 12, page counts with thousands commas, and the reading locations already there.
    Catalogue older = KillTestCatalogue::make(books);
    older.Database_Books.SetColCount(21);
    for (int row = 1; row <= books; row += 3)
        older.Database_Books.SetCell(BookCol::Pages, row, QStringLiteral("1,%1").arg(row % 1000, 3, 10, QChar(u'0')));
    older.Database_Authors.SetColCount(6);
    older.Database_WishList.SetColCount(12);
    CatalogTable &locations = older.Database_Locations;
    const int reading = locations.RowCount();
    locations.SetRowCount(reading + 2);
    locations.SetCell(0, reading, QStringLiteral("900"));
    locations.SetCell(1, reading, QStringLiteral("Reading"));
    locations.SetCell(0, reading + 1, QStringLiteral("901"));
    locations.SetCell(1, reading + 1, QStringLiteral("Shelf"));
    QVERIFY(older.save(data.path).ok);
    writeFile(data.settingsPath(), KillTestCatalogue::kSettingsBefore);
    QCOMPARE(checkProblems(data.path), QString());
    QHash<TableId, QByteArray> before;
    for (const TableId id : Schema::allTables())
        before[id] = readFile(Catalogue::tablePath(data.path, id));
    const QByteArray settingsBefore = readFile(data.settingsPath());
    const auto restoreBefore = [&] {
        QDir(data.databasesPath()).removeRecursively();
        for (const TableId id : Schema::allTables())
            writeFile(Catalogue::tablePath(data.path, id), before[id]);
        writeFile(data.settingsPath(), settingsBefore);
    };
    const QStringList args = {"--data-dir", data.path, "upgrade"};

    // One whole upgrade: how long it takes, and the tables it leaves.
    const qint64 window = runWhole(QStringLiteral(SHELVANA_CLI), args);
    QVERIFY(window > 0);
    QHash<TableId, QByteArray> after;
    QList<TableId> upgraded;
    for (const TableId id : Schema::allTables()) {
        after[id] = readFile(Catalogue::tablePath(data.path, id));
        if (after[id] != before[id])
            upgraded.append(id);
    }
    QVERIFY(upgraded.contains(TableId::Books) && upgraded.contains(TableId::Authors) &&
            upgraded.contains(TableId::WishList));
    QVERIFY(readFile(data.settingsPath()).contains("Pages=1"));

    int endedOld = 0;
    int endedNew = 0;
    for (int kill = 0; kill < kills; ++kill) {
        restoreBefore();
        runAndKill(QStringLiteral(SHELVANA_CLI), args, window);
        int temporaries = 0;
        QCOMPARE(strangers(data.databasesPath(), tableFileNamesAndSaveLeftovers(), &temporaries), QStringList());
        // The next start completes a committed save or drops one that was not: every table
        // is then of the old layout or every one of the new.
        Catalogue::finishInterruptedSave(data.path);
        const QString problems = checkProblems(data.path);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(problems)));
        const bool isNew = readFile(Catalogue::tablePath(data.path, TableId::Books)) == after[TableId::Books];
        for (const TableId id : Schema::allTables()) {
            const QByteArray bytes = readFile(Catalogue::tablePath(data.path, id));
            QVERIFY2(bytes == (isNew ? after[id] : before[id]),
                     qPrintable(QStringLiteral("kill %1: %2 is %3, the books are %4")
                                    .arg(kill)
                                    .arg(QLatin1String(Schema::table(id).fileName))
                                    .arg(bytes == after[id] ? QStringLiteral("new") : QStringLiteral("neither"))
                                    .arg(isNew ? QStringLiteral("new") : QStringLiteral("old"))));
        }
        // The pages migration is recorded only once the books it changed are saved.
        if (readFile(data.settingsPath()).contains("Pages=1"))
            QVERIFY2(
                isNew,
                qPrintable(QStringLiteral("kill %1: the pages migration is recorded, the books are old").arg(kill)));
        QCOMPARE(saveLeftovers(data.databasesPath()), QStringList());
        isNew ? ++endedNew : ++endedOld;
        // An upgrade over what the kill left ends with the new tables.
        if (kill % 5 == 0) {
            QVERIFY(runWhole(QStringLiteral(SHELVANA_CLI), args) > 0);
            for (const TableId id : Schema::allTables())
                QVERIFY(readFile(Catalogue::tablePath(data.path, id)) == after[id]);
        }
    }
    qInfo("%d killed upgrades: %d left the old tables, %d the new ones", kills, endedOld, endedNew);
}

void TestCrashSafeSaves::killedBackupLeavesNoDamagedArchive()
{
    const int kills = longKillRun() ? 100 : 20;
    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    Catalogue base = KillTestCatalogue::make(longKillRun() ? 60000 : 6000);
    QVERIFY(base.save(data.path).ok);
    writeFile(data.settingsPath(), KillTestCatalogue::kSettingsBefore);
    const QString folder = dir.filePath(QStringLiteral("archives"));
    const QStringList args = {"--data-dir", data.path, "backup", "--dir", folder};
    const QStringList entries = BackupArchive::entryNames(data);

    const qint64 window = runWhole(QStringLiteral(SHELVANA_CLI), args);
    QVERIFY(window > 0);
    for (int kill = 0; kill < kills; ++kill) {
        QDir(folder).removeRecursively();
        runAndKill(QStringLiteral(SHELVANA_CLI), args, window);
        // An archive under its own name is whole; anything else is the part being written.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".zip.part")))
                continue;
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}\\.zip$")).match(name).hasMatch(), qPrintable(name));
            QStringList inside;
            const Result checked = BackupArchive::checkEntries(folder + u'/' + name, &inside);
            QVERIFY2(checked.ok, qPrintable(checked.error));
            QCOMPARE(inside, entries);
        }
        // The next backup is not confused by what the killed one left.
        QVERIFY(runWhole(QStringLiteral(SHELVANA_CLI), args) > 0);
        const QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(after.size(), 1);
        QVERIFY(BackupArchive::checkEntries(folder + u'/' + after.first()).ok);
    }
}

void TestCrashSafeSaves::killedRestoreLeavesOldOrRestoredCatalogue()
{
    const int kills = longKillRun() ? 200 : 30;
    const int books = longKillRun() ? 40000 : 4000;
    const int pictures = longKillRun() ? 6000 : 1500;
    const Catalogue base = KillTestCatalogue::make(books);

    // The archive of another catalogue: other tables, other settings, and pictures of which
    // half have names the catalogue in place has too.
    const TestDataDir restoredDir;
    writeCatalogue(restoredDir.dataDirectory(), base, 2, pictures / 2, pictures);
    const QMap<QString, QByteArray> restored = catalogueFiles(restoredDir.dataDirectory());
    const QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath(QStringLiteral("restored.zip"));
    QVERIFY(BackupArchive::write(restoredDir.dataDirectory(), archive).kept);

    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    writeCatalogue(data, base, 1, 0, pictures);
    const QMap<QString, QByteArray> old = catalogueFiles(data);
    QVERIFY(old != restored);
    // Each run starts from the old catalogue alone, without the backups of earlier runs.
    const auto putOldBack = [&] {
        QDir(data.path).removeRecursively();
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            writeFile(data.path + it.key(), it.value());
    };
    const QStringList restore = {"--data-dir", data.path, "restore", archive};
    const QStringList info = {"--data-dir", data.path, "info"};

    const qint64 window = runWhole(QStringLiteral(SHELVANA_CLI), restore);
    QVERIFY(window > 0);
    QCOMPARE(catalogueFiles(data), restored);
    int endedOld = 0;
    int endedRestored = 0;
    int leftToFinish = 0;
    for (int kill = 0; kill < kills; ++kill) {
        putOldBack();
        runAndKill(QStringLiteral(SHELVANA_CLI), restore, window);
        if (CatalogueSwitch::interrupted(data))
            ++leftToFinish;
        // The next start finishes or undoes what the kill left, before it reads anything.
        QByteArray output;
        QVERIFY2(runWhole(QStringLiteral(SHELVANA_CLI), info, &output) > 0, qPrintable(QString::number(kill)));
        const QMap<QString, QByteArray> found = catalogueFiles(data);
        if (found == old) {
            ++endedOld;
        } else if (found == restored) {
            ++endedRestored;
        } else {
            QStringList differ;
            for (auto it = found.cbegin(); it != found.cend(); ++it)
                if (old.value(it.key()) != it.value() && restored.value(it.key()) != it.value())
                    differ.append(it.key());
            QFAIL(qPrintable(QStringLiteral("kill %1: %2 files, neither the old catalogue (%3) nor the restored "
                                            "one (%4); for example %5")
                                 .arg(kill)
                                 .arg(found.size())
                                 .arg(old.size())
                                 .arg(restored.size())
                                 .arg(differ.mid(0, 5).join(QStringLiteral(", ")))));
        }
        const QStringList left =
            QDir(data.path).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("kill %1 left %2").arg(kill).arg(left.join(u' '))));
    }
    qInfo("%d killed restores: %d ended with the old catalogue, %d with the restored one; %d left a restore for the "
          "next start to finish or undo",
          kills, endedOld, endedRestored, leftToFinish);
}

void TestCrashSafeSaves::killedWebSiteLeavesWholePages()
{
    const int kills = longKillRun() ? 100 : 20;
    TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    Catalogue base = KillTestCatalogue::make(longKillRun() ? 5000 : 600);
    QVERIFY(base.save(data.path).ok);
    const QString set = QStringLiteral(SHELVANA_SOURCE_DIR "/templates/default/default.ini");
    const auto siteArgs = [&](const QString &out) {
        return QStringList{"--data-dir", data.path, "site", "--template-set", set, "--out", out};
    };
    const QString reference = dir.filePath(QStringLiteral("reference"));
    QDir().mkpath(reference);
    const qint64 window = runWhole(QStringLiteral(SHELVANA_CLI), siteArgs(reference));
    QVERIFY(window > 0);
    const auto pages = [](const QString &folder) {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(folder).relativeFilePath(path), readFile(path));
        }
        return files;
    };
    const QMap<QString, QByteArray> whole = pages(reference);
    QVERIFY(whole.size() > 600);

    const QString out = dir.filePath(QStringLiteral("out"));
    for (int kill = 0; kill < kills; ++kill) {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        runAndKill(QStringLiteral(SHELVANA_CLI), siteArgs(out), window);
        // Every page there is whole; a page being written is under a hidden temporary name.
        const QMap<QString, QByteArray> written = pages(out);
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            QVERIFY2(whole.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(it.value() == whole.value(it.key()), qPrintable(it.key() + QStringLiteral(" is not whole")));
        }
    }
    // A run over what a killed one left makes the whole site again. A resource the killed run
    // had already copied stays, and the new copy lands beside it as "NAME - Copy.EXT", as it
    // does over any earlier site.
    QVERIFY(runWhole(QStringLiteral(SHELVANA_CLI), siteArgs(out)) > 0);
    QMap<QString, QByteArray> again = pages(out);
    for (auto it = again.begin(); it != again.end();) {
        if (!whole.contains(it.key()) && it.key().contains(QStringLiteral(" - Copy")))
            it = again.erase(it);
        else
            ++it;
    }
    QCOMPARE(again, whole);
}

QTEST_GUILESS_MAIN(TestCrashSafeSaves)
#include "test_crash_safe_saves.moc"
