/*
 * Serves a table to Qt views as a flat grid, turning model rows into table rows by adding one. The
 * size comes from stored counts that takeSize() fills, while cell text is read live, so the two
 * agree only if reload() follows a change to the table. The table is held by reference and must
 * outlive the model.
 */
#include "store/CatalogTableModel.h"

#include <algorithm>

CatalogTableModel::CatalogTableModel(const CatalogTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    takeSize();
}

void CatalogTableModel::takeSize()
{
    // A header with three records gives 4 - 1 = 3 model rows; a header alone gives 0.
    m_rows = std::max(m_table.RowCount() - 1, 0);
    m_cols = m_table.ColCount();
}

int CatalogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CatalogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant CatalogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_table.GetCell(index.column(), tableRow(index.row()));
    case HighlightRole:
        return !m_highlight.isEmpty() && m_highlight.matches(m_table.CellUtf8(index.column(), tableRow(index.row())));
    default:
        return {};
    }
}

QVariant CatalogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table.GetCell(section, 0);
    // Row labels are table row numbers, so the first record is labelled 1.
    return tableRow(section);
}

Qt::ItemFlags CatalogTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void CatalogTableModel::setHighlight(const QString &text, bool matchCase)
{
    m_highlight = CellMatcher(text, matchCase);
    // Without a row and a column there is no valid corner index to report.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {HighlightRole});
}

void CatalogTableModel::reload()
{
    beginResetModel();
    takeSize();
    endResetModel();
}
