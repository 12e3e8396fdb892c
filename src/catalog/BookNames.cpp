/*
 * Turns stored record keys into the names shown for them. The constructor notes, for each table
 * whose schema has a name header, where its names are found; name and nameUtf8 then go through
 * lookup and apply the chosen rule. Both tag functions share tagNamesOf, which needs only a tags
 * table.
 */
#include "catalog/BookNames.h"

#include "store/Catalogue.h"
#include "store/Lookups.h"

namespace {

QStringList tagNamesOf(const CatalogTable &tags, const QString &tagsCell, TagRows rows)
{
    static const QString header = BookNames::NameHeader(TableId::Tags);
    QStringList names;
    for (const QString &key : tagsCell.split(u',')) {
        if (rows == TagRows::Keys && key.isEmpty())
            continue;
        names.append(NameForKey(tags, key, header));
    }
    // The test is on names, not keys: "a,b," splits into "a", "b" and "", and the last gives an
    // empty name that is dropped. An empty cell leaves nothing after the first removal, hence the
    // second isEmpty check.
    if (rows == TagRows::DetailsRows) {
        if (!names.isEmpty() && names.first().isEmpty())
            names.removeFirst();
        if (!names.isEmpty() && names.last().isEmpty())
            names.removeLast();
    }
    return names;
}

} // namespace

// Keeps pointers to the catalogue's tables, so the catalogue must outlive this object.
BookNames::BookNames(const Catalogue &catalogue)
{
    for (const TableId id : Schema::allTables()) {
        if (!Schema::table(id).nameHeader)
            continue;
        // The table id is the array index, so ids of tables with names must stay below the array's
        // size.
        Lookup &entry = m_lookups[size_t(id)];
        entry.table = &catalogue.table(id);
        entry.header = NameHeader(id);
        const int column = entry.table->FindColumnIgnoringCase(entry.header);
        entry.csvNameColumn = column < 0 ? 1 : column;
    }
}

const BookNames::Lookup *BookNames::lookup(TableId table) const
{
    const size_t index = size_t(table);
    // A null table marks an entry the constructor skipped.
    return index < m_lookups.size() && m_lookups[index].table ? &m_lookups[index] : nullptr;
}

QString BookNames::NameHeader(TableId table)
{
    const char *header = Schema::table(table).nameHeader;
    return header ? QString::fromLatin1(header) : QString();
}

QString BookNames::name(TableId table, const QString &key, NameRule rule) const
{
    const Lookup *found = lookup(table);
    if (!found) // not a table of names: nothing to show
        return QString();
    const Lookup &entry = *found;
    if (rule == NameRule::Display)
        return NameForKey(*entry.table, key, entry.header);
    if (key.isEmpty())
        return key;
    const int row = entry.table->FirstRowWithValue(0, key);
    return row < 0 ? key : entry.table->GetCell(entry.csvNameColumn, row);
}

QByteArrayView BookNames::nameUtf8(TableId table, QByteArrayView key, NameRule rule) const
{
    const Lookup *found = lookup(table);
    if (!found)
        return QByteArrayView();
    const Lookup &entry = *found;
    if (rule == NameRule::Display) {
        const CatalogTable &t = *entry.table;
        const int column = t.FindColumn(entry.header);
        // With a key in rows 2 and 5, this reads row 5 and the CSV rule below row 2.
        const int row = column < 0 ? -1 : t.LastRowWithValueUtf8(0, key);
        return row < 0 ? QByteArrayView() : t.CellUtf8(column, row);
    }
    if (key.isEmpty())
        return key;
    const int row = entry.table->FirstRowWithValueUtf8(0, key);
    // A returned key still points at the caller's bytes.
    return row < 0 ? key : entry.table->CellUtf8(entry.csvNameColumn, row);
}

QStringList BookNames::tagNames(const QString &tagsCell, TagRows rows) const
{
    // Relies on the schema giving the tags table a name header; otherwise lookup returns null.
    return tagNamesOf(*lookup(TableId::Tags)->table, tagsCell, rows);
}

QStringList BookNames::TagNames(const CatalogTable &tags, const QString &tagsCell, TagRows rows)
{
    return tagNamesOf(tags, tagsCell, rows);
}
