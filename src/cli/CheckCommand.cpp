/*
 * Gathers what is wrong with a data folder as lines of text. Leftovers of a save are looked for
 * among the files, then the tables are loaded into a local catalogue and the journal is replayed
 * onto it, so the key checks after that see the journalled changes too. A failed load ends the
 * check early, because the later steps compare the loaded tables with each other and with the
 * picture folders. Whether another program holds the catalogue is asked once, at the start, and
 * decides if a save or a journal found counts as a problem.
 */
#include "cli/CheckCommand.h"

#include "app/CatalogueLock.h"
#include "store/Catalogue.h"
#include "store/Journal.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Row 0 holds the headers and column 0 the record key. Empty keys are left out, so they can never
// match; a key stored twice counts once.
QSet<QByteArray> keysOf(const CatalogTable &table)
{
    QSet<QByteArray> keys;
    for (int r = 1; r < table.RowCount(); ++r) {
        const QByteArrayView key = table.CellUtf8(0, r);
        if (!key.isEmpty())
            keys.insert(key.toByteArray());
    }
    return keys;
}

} // namespace

QStringList CheckCatalogue(const DataDirectory &dataDirectory)
{
    QStringList problems;
    const QString dataDir = dataDirectory.path;
    const bool open = CatalogueLock::isHeldElsewhere(dataDirectory);
    if (!open && QFileInfo::exists(Catalogue::commitPath(dataDir)))
        problems.append(QStringLiteral("databases: a save was cut short; the next start finishes it"));
    for (const TableId id : Schema::allTables()) {
        const QString fresh = Catalogue::tablePath(dataDir, id) + QStringLiteral(".new");
        // Without a commit file the save never reached the point from which it can be finished.
        // With one, the message above already covers these files.
        if (!open && QFileInfo::exists(fresh) && !QFileInfo::exists(Catalogue::commitPath(dataDir)))
            problems.append(QStringLiteral("databases: %1 is left from a save that was cut short")
                                .arg(QFileInfo(fresh).fileName()));
    }

    Catalogue catalogue;
    const Result loaded = catalogue.load(dataDir);
    if (!loaded) {
        problems.append(loaded.error);
        return problems;
    }
    for (const QString &warning : loaded.warnings)
        problems.append(warning);
    // Must come before the lookups: a book and its author may both exist only in the journal. A
    // stale journal, or one with no changes, gets the second, plainer message below.
    const Journal::Replayed journal = Journal::replay(catalogue, dataDir);
    // The journal of a running program holds what it has changed since its last save.
    if (!open && journal.found && !journal.stale && journal.changes > 0)
        problems.append(
            QStringLiteral("databases: the journal holds %1 changes of a run that did not end").arg(journal.changes));
    else if (!open && journal.found)
        problems.append(QStringLiteral("databases: a journal is left from a run that did not end"));

    // A column of the books that holds keys of another table, with the word the message uses for
    // both.
    struct Lookup
    {
        int column;
        TableId table;
        const char *name;
    };
    const Lookup lookups[] = {
        {BookCol::Series, TableId::Series, "series"},           {BookCol::Author, TableId::Authors, "author"},
        {BookCol::Publisher, TableId::Publishers, "publisher"}, {BookCol::Store, TableId::Stores, "store"},
        {BookCol::Binding, TableId::Bindings, "binding"},       {BookCol::Location, TableId::Locations, "location"},
        {BookCol::Category, TableId::Categories, "category"},
    };
    const CatalogTable &books = catalogue.Database_Books;
    for (const Lookup &lookup : lookups) {
        const QSet<QByteArray> keys = keysOf(catalogue.table(lookup.table));
        int missing = 0;
        QString first;
        for (int r = 1; r < books.RowCount(); ++r) {
            const QByteArrayView key = books.CellUtf8(lookup.column, r);
            // An empty key means the book names no such record, which is no problem.
            if (key.isEmpty() || keys.contains(key.toByteArray()))
                continue;
            if (missing++ == 0)
                first = QStringLiteral("book %1, key %2").arg(books.GetCell(0, r), QString::fromUtf8(key));
        }
        if (missing > 0)
            problems.append(QStringLiteral("books: %1 books name a %2 key no %2 record holds (first: %3)")
                                .arg(missing)
                                .arg(QLatin1String(lookup.name), first));
    }

    const QSet<QByteArray> bookKeys = keysOf(books);
    const QSet<QByteArray> authorKeys = keysOf(catalogue.Database_Authors);
    const auto checkFolder = [&](const QString &folder, const QString &label, const QSet<QByteArray> &owners,
                                 bool cover) {
        const QStringList files = QDir(folder).entryList(QDir::Files);
        int orphans = 0;
        QString first;
        for (const QString &file : files) {
            // Cuts the last suffix only: "12.a.jpg" gives "12.a".
            QString key = QFileInfo(file).completeBaseName();
            if (cover) {
                // A cover's key ends at its last dash: "12-1.jpg" belongs to book "12". A name
                // without a dash, or with its only dash in front, is taken whole.
                const qsizetype dash = key.lastIndexOf(u'-');
                key = dash > 0 ? key.left(dash) : key;
            }
            if (owners.contains(key.toUtf8()))
                continue;
            if (orphans++ == 0)
                first = file;
        }
        if (orphans > 0)
            problems.append(
                QStringLiteral("%1: %2 picture files name no record (first: %3)").arg(label).arg(orphans).arg(first));
    };
    checkFolder(dataDirectory.imagesPath(), QStringLiteral("images"), bookKeys, true);
    checkFolder(dataDirectory.authorsPath(), QStringLiteral("authors"), authorKeys, false);
    return problems;
}

QString CheckOpenElsewhereNote(const DataDirectory &dataDirectory)
{
    if (!CatalogueLock::isHeldElsewhere(dataDirectory))
        return QString();
    return QStringLiteral("The catalogue is open in another Shelvana program: checked as that program has it, its "
                          "journal of changes since its last save included.");
}
