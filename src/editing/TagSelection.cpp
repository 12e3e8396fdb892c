/*
 * Keeps the tag names and their ticks in two lists that share an index, and turns a book's key
 * list into ticks and back. The names have to be filled first, because loading a book drops any
 * name not found in the list. Ticks then change by hand or by adding a tag, and saving looks up
 * the key of each ticked name in the table it is given.
 */
#include "editing/TagSelection.h"

#include "catalog/BookNames.h"
#include "store/CatalogTable.h"
#include "store/Lookups.h"
#include "store/TypedNames.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString kTagHeader = QStringLiteral("Tag");

bool lessIgnoringCase(const QString &a, const QString &b)
{
    // Names that differ only in case fall back to an exact comparison, so "Apple" comes before
    // "apple" and the order is fixed.
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

void TagSelection::fill(const CatalogTable &tags)
{
    m_names.clear();
    for (int row = 1; row < tags.RowCount(); ++row) {
        if (!tags.CellIsEmpty(0, row))
            m_names.append(tags.GetCell(1, row));
    }
    std::sort(m_names.begin(), m_names.end(), lessIgnoringCase);
    m_ticked = QList<bool>(m_names.size(), false);
    m_filled = true;
}

void TagSelection::setTicked(int index, bool ticked)
{
    if (index >= 0 && index < m_ticked.size())
        m_ticked[index] = ticked;
}

void TagSelection::clear()
{
    m_ticked.fill(false);
}

int TagSelection::tickedCount() const
{
    return int(std::count(m_ticked.cbegin(), m_ticked.cend(), true));
}

QString TagSelection::countText() const
{
    const int count = tickedCount();
    return count == 1 ? QCoreApplication::translate("TagSelection", "1 Tag Selected")
                      : QCoreApplication::translate("TagSelection", "%n Tags Selected", nullptr, count);
}

int TagSelection::indexOf(const QString &name) const
{
    return int(m_names.indexOf(name));
}

// Ticks already set stay set, so clear() or fill() has to run before another book is loaded.
void TagSelection::loadBook(const CatalogTable &tags, const QString &tagsCell)
{
    m_original.clear();
    for (const QString &name : BookNames::TagNames(tags, tagsCell, TagRows::Keys)) {
        const int index = name.isEmpty() ? -1 : indexOf(name);
        if (index < 0)
            continue;
        m_ticked[index] = true;
        m_original += name + QStringLiteral(", ");
    }
}

int TagSelection::addTag(CatalogTable &tags, const QString &typed)
{
    if (typed.isEmpty())
        return -1;
    int index = -1;
    for (int i = 0; i < m_names.size() && index < 0; ++i) {
        if (m_names[i].compare(typed, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0) {
        AddLookupRecord(tags, typed);
        // The binary search relies on the ordering fill() sorted by; both lists then grow at the
        // same index to stay paired.
        const auto at = std::upper_bound(m_names.begin(), m_names.end(), typed, lessIgnoringCase);
        index = int(at - m_names.begin());
        m_names.insert(index, typed);
        m_ticked.insert(index, false);
    }
    m_ticked[index] = true;
    return index;
}

TagSelection::Saved TagSelection::save(const CatalogTable &tags, const QString &storedCell) const
{
    Saved saved;
    for (int i = 0; i < m_names.size(); ++i) {
        if (!m_ticked[i])
            continue;
        saved.keys += KeyForName(tags, m_names[i], kTagHeader) + u',';
        saved.names += m_names[i] + QStringLiteral(", ");
    }
    saved.names.chop(saved.names.isEmpty() ? 0 : 2);
    saved.original = m_original;
    saved.original.chop(saved.original.isEmpty() ? 0 : 2);
    // This compares text, so order counts: Apple with key 7 and Zebra with key 3 give "7,3,",
    // which differs from a stored "3,7,".
    saved.changed = saved.keys != storedCell;
    return saved;
}
