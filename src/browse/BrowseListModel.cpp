/*
 * Serves a replaceable list of entries to a view, finding each icon by its kind in a table that
 * stays when the entries change.
 */
#include "browse/BrowseListModel.h"

BrowseListModel::BrowseListModel(QObject *parent) : QAbstractListModel(parent) {}

void BrowseListModel::setEntries(std::vector<BrowseEntry> entries)
{
    // The reset makes attached views drop their indexes into the old entries.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QString BrowseListModel::textAt(int row) const
{
    // Row -1, as for no selection, gives an empty text.
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)].text : QString();
}

int BrowseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant BrowseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return QVariant();
    const BrowseEntry &entry = m_entries[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return entry.text;
    // A kind with no icon set gives a null icon.
    if (role == Qt::DecorationRole)
        return m_icons.value(int(entry.icon));
    return QVariant();
}
