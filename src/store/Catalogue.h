#pragma once

#include "core/Result.h"
#include "store/CatalogTable.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

// The eleven tables of one installation. Each starts with its built-in layout and
// one empty record row until its file is loaded.
class Catalogue
{
public:
    Catalogue();
    Catalogue(const Catalogue &) = default;
    Catalogue(Catalogue &&) = default;
    Catalogue &operator=(const Catalogue &) = default;
    // Takes the other's tables with what it knows of their files: a table that held
    // what was saved still counts as saved.
    Catalogue &operator=(Catalogue &&other) noexcept;

    CatalogTable Database_Books;
    CatalogTable Database_History;
    CatalogTable Database_Series;
    CatalogTable Database_Authors;
    CatalogTable Database_Publishers;
    CatalogTable Database_Stores;
    CatalogTable Database_Bindings;
    CatalogTable Database_Locations;
    CatalogTable Database_Categories;
    CatalogTable Database_WishList;
    CatalogTable Database_Tags;

    CatalogTable &table(TableId id);
    const CatalogTable &table(TableId id) const;

    // The file of a table inside a data folder: databases/<file>.
    static QString tablePath(const QString &dataDir, TableId id);
    // Where the first save after loading a damaged table keeps the file it replaces:
    // databases/damaged/<file>.yyyyMMdd-hhmmss.
    static QString damagedFolder(const QString &dataDir);
    static QString damagedCopyPath(const QString &dataDir, TableId id, const QDateTime &when);

    // Loads every table whose file exists, in load order; a missing file leaves its
    // table empty. Stops at the first file that cannot be read (a folder, a pipe or a
    // device, a link to nothing included) and names it in the error; the files of a save
    // that was committed but not finished are read in place of those they replace; failedTable then
    // tells which one (the tables before it are loaded, those after it stay empty). A
    // file that held lines the reading rules ignored is read all the same and named in
    // a warning. The files are read side by side on the machine's processors; progress
    // hears of the bytes read of all files together, from those threads, one call at a
    // time, and stops the load (which then fails as cancelled) by returning false.
    Result load(const QString &dataDir, TableId *failedTable = nullptr, const LoadProgress &progress = {});

    // Writes every table in save order that changed since it was loaded or last saved
    // in this folder, or whose file is missing (or is no regular file), in one step (see
    // commitPath). When a table cannot be written ("Cannot Create " + path, the first one
    // in save order), no table file changes. A table
    // whose file exists but was not read (its load failed, or loading stopped before
    // it) is never written, so that a save cannot replace it with an empty table. The
    // file of a table that was loaded damaged is first copied to damagedCopyPath (with
    // the time now), once, and the table written.
    Result save(const QString &dataDir, TableId *failedTable = nullptr,
                const QDateTime &now = QDateTime::currentDateTime());
    // A save is one step for the whole catalogue. Every table that changed is written to
    // NAME.db.new first; then the small file databases/save-commit, naming that set, is
    // put in place atomically (the moment the save happens), the journal is emptied, each
    // .db.new is renamed over its .db and the commit file is removed. A kill at any moment
    // leaves the tables of one save on disk: finishInterruptedSave() completes a committed
    // set (roll forward) and removes the files of a set that was never committed (roll
    // back); a load that must not write reads the .db.new files of a committed set in
    // place of their .db files.
    static QString commitPath(const QString &dataDir);
    // The journal of the changes made since the last save: databases/journal.
    static QString journalPath(const QString &dataDir);
    // The file a load reads for the table: its file, or the new file of a committed save
    // that is not finished.
    static QString fileToRead(const QString &dataDir, TableId id);
    // Completes or undoes a save that a kill interrupted; a writing program calls it, with
    // the catalogue lock held, before it loads. Returns whether there was one to finish.
    static bool finishInterruptedSave(const QString &dataDir);
    // What the save does at its commit point in place of removing the journal file: the
    // window's journal writer empties its journal there.
    void setCommitHook(std::function<void()> hook) { m_commitHook = std::move(hook); }

    // Whether a save into the folder would write anything.
    bool hasUnsavedChanges(const QString &dataDir) const;
    // Forgets what was saved, so that the next save writes every table (the benchmark's
    // full save).
    void forgetSavedState() { m_saved.clear(); }

    bool wasLeftUnread(TableId id) const { return m_unread.contains(id); }
    // The table was loaded from a damaged file that the next save keeps a copy of.
    bool isDamaged(TableId id) const { return m_damaged.contains(id); }

private:
    bool needsWriting(const QString &dataDir, TableId id) const;

    QSet<TableId> m_unread;
    QSet<TableId> m_damaged;
    // The folder last loaded or saved, and each table's generation then.
    QString m_savedDir;
    QHash<TableId, quint64> m_saved;
    std::function<void()> m_commitHook;
};
