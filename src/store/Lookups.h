#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CatalogTable;

// The cell in the column headed exactly `header` of the last record whose key is
// exactly `key`; empty when there is none.
QString NameForKey(const CatalogTable &table, const QString &key, const QString &header);

// The key of the last record whose cell in the column headed `header` equals `name`,
// headers and names compared without regard to case; empty when there is none.
QString KeyForName(const CatalogTable &table, const QString &name, const QString &header);

// The entries of an editor's pick list, with an index of their lower-cased texts.
class PickList
{
public:
    PickList() = default;
    explicit PickList(const QStringList &entries);

    const QStringList &entries() const { return m_entries; }
    void append(const QString &entry);
    void clear();
    // The last entry equal to the text without regard to case; -1 when none.
    int indexOf(const QString &text) const;

private:
    QStringList m_entries;
    QHash<QString, int> m_lastByFolded;
};

// The position of a typed text among a pick list's entries, compared without regard
// to case, the last equal entry winning; -1 when absent.
int FindListIndex(const PickList &pickList, const QString &text);
