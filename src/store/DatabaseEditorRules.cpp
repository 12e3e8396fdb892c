/*
 * Deletes one record, or all records no book refers to, after asking the user. Both paths take
 * their wording from one table of texts, and an empty warning there also tells the delete path to
 * skip the in-use check. Whether a record is in use is read from the live tables at each call,
 * through the key in column 0, except for history records, which point at a book themselves. Row 0
 * is never treated as a record, and a table whose last record goes keeps one emptied record row.
 */
#include "store/DatabaseEditorRules.h"

#include "core/Dialogs.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// The books column that refers to each lookup table.
int bookColumnFor(TableId table)
{
    switch (table) {
    case TableId::Series:
        return BookCol::Series;
    case TableId::Authors:
        return BookCol::Author;
    case TableId::Publishers:
        return BookCol::Publisher;
    case TableId::Stores:
        return BookCol::Store;
    case TableId::Bindings:
        return BookCol::Binding;
    case TableId::Locations:
        return BookCol::Location;
    case TableId::Categories:
        return BookCol::Category;
    default:
        // IsInUse answers for books, wish list, history and tags before it asks for a column, so
        // -1 does not reach its search.
        return -1;
    }
}

// Every key named in the books' "Tags" cells. Joining the cells with commas and
// splitting at commas gives the same pieces as splitting each cell on its own.
QSet<QString> tagKeysInUse(const CatalogTable &books)
{
    QSet<QString> keys;
    for (int row = 1; row < books.RowCount(); ++row) {
        const QByteArrayView cell = books.CellUtf8(BookCol::Tags, row);
        qsizetype start = 0;
        for (;;) {
            // A cell "3,7" gives "3" and "7". An empty cell gives one empty key, and so does the
            // end of "3,": start then equals the cell's size, which sliced still accepts.
            const qsizetype comma = cell.sliced(start).indexOf(',');
            const qsizetype end = comma < 0 ? cell.size() : start + comma;
            keys.insert(QString::fromUtf8(cell.sliced(start, end - start)));
            if (comma < 0)
                break;
            start = end + 1;
        }
    }
    return keys;
}

} // namespace

DatabaseEditorRules::Texts DatabaseEditorRules::TextsFor(TableId table)
{
    auto guarded = [](const char *what, const char *caption, const char *plural, const char *cleanCaption) {
        const QString thing = QString::fromLatin1(what);
        // Testing for 'a' alone is enough for the names passed below: "an author", but "a history
        // record".
        const QString article = thing.front() == u'a' ? QCoreApplication::translate("DatabaseEditorRules", "an ")
                                                      : QCoreApplication::translate("DatabaseEditorRules", "a ");
        return Texts{
            QString::fromLatin1(caption),
            QCoreApplication::translate("DatabaseEditorRules", "Are you sure you wish to delete the selected %1?")
                .arg(thing),
            QCoreApplication::translate("DatabaseEditorRules", "You can only delete ") + article + thing +
                QCoreApplication::translate("DatabaseEditorRules",
                                            " that is not assigned to any books in the database."),
            QString::fromLatin1(cleanCaption),
            QCoreApplication::translate("DatabaseEditorRules", "Are you sure you want to remove all unused ") +
                QLatin1String(plural) + u'?'};
    };
    switch (table) {
    case TableId::Books:
    case TableId::WishList:
        // The empty warning makes DeleteRecord go straight to the question; the empty clean texts
        // are not shown, because CanClean refuses these two tables first.
        return {
            QCoreApplication::translate("DatabaseEditorRules", "Delete Book"),
            QCoreApplication::translate("DatabaseEditorRules", "Are you sure you wish to delete the selected book?"),
            QString(), QString(), QString()};
    case TableId::History:
        return guarded("history record", "Delete History Record", "history records", "Cleanup History Records");
    case TableId::Series:
        return guarded("series", "Delete Series", "series", "Cleanup Series");
    case TableId::Authors:
        return guarded("author", "Delete Author", "authors", "Cleanup Authors");
    case TableId::Publishers:
        return guarded("publisher", "Delete Publisher", "publishers", "Cleanup Publishers");
    case TableId::Stores:
        return guarded("store", "Delete Store", "stores", "Cleanup Stores");
    case TableId::Bindings:
        return guarded("binding", "Delete Binding", "bindings", "Cleanup Bindings");
    case TableId::Locations:
        return guarded("location", "Delete Location", "locations", "Cleanup Locations");
    case TableId::Categories:
        return guarded("category", "Delete Category", "categories", "Cleanup Categories");
    case TableId::Tags:
        return guarded("tag", "Delete Tag", "tags", "Cleanup Tags");
    }
    return {};
}

bool DatabaseEditorRules::CanClean(TableId table)
{
    return table != TableId::Books && table != TableId::WishList;
}

bool DatabaseEditorRules::IsInUse(TableId table, int row) const
{
    const CatalogTable &books = m_catalogue.Database_Books;
    const CatalogTable &records = m_catalogue.table(table);
    const QString key = records.GetCell(0, row);
    switch (table) {
    case TableId::Books:
    case TableId::WishList:
        return false;
    case TableId::History:
        // The reference runs the other way here: the record names a book, and is in use as long as
        // a book with that key exists. Comparing with 0 rules out both a failed search, which is
        // negative, and row 0.
        return books.LastRowWithValue(0, records.GetCell(HistoryCol::BookKey, row)) > 0;
    case TableId::Tags:
        // Collects the keys of all books on every call, which suits a single record; CleanTable
        // collects them once for its whole pass.
        return tagKeysInUse(books).contains(key);
    case TableId::Authors:
        // Wish list entries refer to their author by key too: removing such an
        // author would orphan the entries and lose the author's wish list details.
        if (m_catalogue.Database_WishList.LastRowWithValue(WishCol::Author, key) > 0)
            return true;
        break;
    default:
        break;
    }
    return books.LastRowWithValue(bookColumnFor(table), key) > 0;
}

bool DatabaseEditorRules::DeleteRecord(TableId table, int row)
{
    CatalogTable &records = m_catalogue.table(table);
    if (row < 1 || row >= records.RowCount())
        return false;
    const Texts texts = TextsFor(table);
    // Checked before the question, so that the user is not asked to confirm a deletion that would
    // then be refused.
    if (!texts.warning.isEmpty() && IsInUse(table, row)) {
        m_dialogs.warning(texts.caption, texts.warning);
        return false;
    }
    if (m_dialogs.question(texts.caption, texts.question) != Dialogs::Answer::Yes)
        return false;
    // Two rows mean row 0 and a single record, which is emptied so that the table keeps a record
    // row. With three rows, removing one still leaves a record row.
    if (records.RowCount() < 3)
        records.ClearRow(row);
    else
        records.RemoveRow(row);
    return true;
}

bool DatabaseEditorRules::CleanTable(TableId table)
{
    if (!CanClean(table))
        return false;
    const Texts texts = TextsFor(table);
    if (m_dialogs.question(texts.cleanCaption, texts.cleanQuestion) != Dialogs::Answer::Yes)
        return false;

    CatalogTable &records = m_catalogue.table(table);
    // Gathered once for the whole pass, since IsInUse would go through all books again for each
    // tag.
    const QSet<QString> tagKeys = table == TableId::Tags ? tagKeysInUse(m_catalogue.Database_Books) : QSet<QString>();
    // Every row is judged before the first is removed. Entry 0 stays false, so row 0 is not marked
    // for removal.
    std::vector<bool> unused(size_t(records.RowCount()), false);
    bool anyUsed = false;
    for (int row = 1; row < records.RowCount(); ++row) {
        const bool used = table == TableId::Tags ? tagKeys.contains(records.GetCell(0, row)) : IsInUse(table, row);
        unused[size_t(row)] = !used;
        anyUsed = anyUsed || used;
    }
    // Removing unused records from the last up, with the last remaining record
    // emptied instead of removed: all of them go when one record is used, else
    // row 1 is emptied and the rest go.
    if (anyUsed) {
        // With records in rows 1 to 3 and only row 2 in use, rows 1 and 3 go and at least one
        // record is left, so nothing needs emptying.
        records.RemoveRowsWhere([&](int row) { return unused[size_t(row)]; });
    } else {
        records.RemoveRowsWhere([](int row) { return row > 1; });
        // A table with nothing but row 0 also ends up in this branch and has no record to empty.
        if (records.RowCount() > 1)
            records.ClearRow(1);
    }
    // Tells that the user agreed, even when every record was in use and nothing was removed.
    return true;
}
