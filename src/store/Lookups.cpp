/*
 * Translates between a record's key in column 0 and its text in a named column, and finds list
 * entries without regard to case; a missing column or record gives an empty string, a missing
 * entry -1.
 */
#include "store/Lookups.h"

#include "store/CatalogTable.h"

QString NameForKey(const CatalogTable &table, const QString &key, const QString &header)
{
    const int col = table.FindColumn(header);
    if (col < 0)
        return QString();
    const int row = table.LastRowWithValue(0, key);
    return row < 0 ? QString() : table.GetCell(col, row);
}

QString KeyForName(const CatalogTable &table, const QString &name, const QString &header)
{
    const int col = table.FindColumnIgnoringCase(header);
    if (col < 0)
        return QString();
    const int row = table.LastRowWithValueIgnoringCase(col, name);
    return row < 0 ? QString() : table.GetCell(0, row);
}

PickList::PickList(const QStringList &entries)
{
    for (const QString &entry : entries)
        append(entry);
}

void PickList::append(const QString &entry)
{
    // The size before appending is the new entry's index. Insert replaces an equal folded text, so
    // after "Ace" and "ACE" a search for "ace" gives 1.
    m_lastByFolded.insert(CatalogTable::Fold(entry), int(m_entries.size()));
    m_entries.append(entry);
}

void PickList::clear()
{
    m_entries.clear();
    m_lastByFolded.clear();
}

int PickList::indexOf(const QString &text) const
{
    return m_lastByFolded.value(CatalogTable::Fold(text), -1);
}

int FindListIndex(const PickList &pickList, const QString &text)
{
    return pickList.indexOf(text);
}
