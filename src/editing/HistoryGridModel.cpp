/*
 * Presents one book's history records as a read-only table for a Qt view. The fill method takes a
 * list from HistoryOfBook and keeps it, and the view then reads counts and cells from that list
 * alone. Filling and clearing replace key and list together inside a model reset, so views drop
 * their old indexes.
 */
#include "editing/HistoryGridModel.h"

#include <QCoreApplication>

QString HistoryGridModel::columnHeader(int column)
{
    // Built on the first call and kept, so the headers stay in the language active then.
    static const std::array<QString, kColumnCount> headers{
        QCoreApplication::translate("HistoryGridModel", "Date"),
        QCoreApplication::translate("HistoryGridModel", "Time"),
        QCoreApplication::translate("HistoryGridModel", "Type"),
        QCoreApplication::translate("HistoryGridModel", "Field"),
        QCoreApplication::translate("HistoryGridModel", "Old Value"),
        QCoreApplication::translate("HistoryGridModel", "New Value")};
    // Columns outside 0 to 5 give an empty text instead of reading past the array.
    return column >= 0 && column < kColumnCount ? headers[std::size_t(column)] : QString();
}

HistoryGridModel::HistoryGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void HistoryGridModel::fill(const CatalogTable &history, const QString &bookKey)
{
    beginResetModel();
    m_bookKey = bookKey;
    m_entries = HistoryOfBook(history, bookKey);
    endResetModel();
}

void HistoryGridModel::clear()
{
    beginResetModel();
    m_bookKey.clear();
    m_entries.clear();
    endResetModel();
}

int HistoryGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent reports no rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int HistoryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant HistoryGridModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the present list before it is used to index it. Tooltips get the
    // same text as the cell.
    if (!index.isValid() || index.row() >= m_entries.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const HistoryEntry &entry = m_entries[index.row()];
    switch (index.column()) {
    case 0:
        return entry.date;
    case 1:
        return entry.time;
    case 2:
        return entry.type;
    case 3:
        return entry.field;
    case 4:
        return entry.oldValue;
    case 5:
        return entry.newValue;
    default:
        return {};
    }
}

QVariant HistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's default behaviour.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnHeader(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags HistoryGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
