#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CatalogTable;

// The tag list of the book editor: every tag name, sorted, each ticked or not, with
// what the book carried when it was loaded.
class TagSelection
{
public:
    // Every name of a tag record with a key, sorted without regard to case.
    void fill(const CatalogTable &tags);
    bool isFilled() const { return m_filled; }

    const QStringList &names() const { return m_names; }
    bool isTicked(int index) const { return m_ticked.value(index); }
    void setTicked(int index, bool ticked);
    void toggle(int index) { setTicked(index, !isTicked(index)); }
    // "Clear Tags".
    void clear();
    int tickedCount() const;
    // "1 Tag Selected", "0 Tags Selected", "3 Tags Selected".
    QString countText() const;

    // Ticks the tags of a book's "Tags" cell and remembers their names; keys whose
    // name is not listed are dropped.
    void loadBook(const CatalogTable &tags, const QString &tagsCell);
    QString originalNames() const { return m_original; }

    // "Add Tag": a name not listed (compared without regard to case) becomes a tag
    // record at once and joins the list; the entry is ticked. Returns its index, or
    // -1 for an empty name.
    int addTag(CatalogTable &tags, const QString &typed);

    // What saving writes: the keys of the ticked entries in list order, each followed
    // by a comma, and the names for the history record.
    struct Saved
    {
        QString keys;
        QString names;        // "Apple, Zebra"
        QString original;     // as loaded, same form
        bool changed = false; // the keys differ from the stored cell
    };
    Saved save(const CatalogTable &tags, const QString &storedCell) const;

private:
    int indexOf(const QString &name) const;

    QStringList m_names;
    QList<bool> m_ticked;
    QString m_original;
    bool m_filled = false;
};
