/*
 * Lets a table view read and edit a CatalogTable that the model holds by reference. Cells are
 * fetched live, but the row and column counts are copies, so code that resizes the table from
 * outside has to call reload() before the view asks for cells again. An edit of row 0 goes through
 * setData(), which writes the table first and then signals the view and the form's validation.
 */
#include "exchange/ui/ImportTableModel.h"

#include "exchange/CsvImport.h"
#include "store/CatalogTable.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

ImportTableModel::ImportTableModel(CatalogTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
    reload();
}

int ImportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ImportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant ImportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.GetCell(index.column(), row);
    case Qt::FontRole:
        if (row == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // Checked against the live table whenever a cell is painted, so no colour state is stored
        // that an edit could leave out of date.
        if (row > 0 && ImportRowInvalid(m_table, row))
            return QBrush(QColor(255, 128, 128));
        return {};
    default:
        return {};
    }
}

bool ImportTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() != 0 || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // Unchanged text counts as success but sends no signals, which spares a validation.
    if (text == m_table.GetCell(index.column(), 0))
        return true;
    m_table.SetCell(index.column(), 0, text);
    emit dataChanged(index, index);
    // A renamed column can change the colour of every record row.
    emit dataChanged(this->index(0, 0), this->index(m_rows - 1, m_cols - 1));
    emit headerEdited();
    return true;
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QVariant(section + 1) : QVariant(section);
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.row() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

void ImportTableModel::removeRecordRows(QList<int> rows)
{
    rows.removeIf([this](int row) { return row <= 0 || row >= m_rows; });
    if (rows.isEmpty())
        return;
    // The predicate below walks this list once beside the table, so it has to be ascending and
    // without duplicates: 5, 2, 2 becomes 2, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    beginResetModel();
    int next = 0;
    // The position in the list moves forward only, which relies on rows being passed in ascending
    // order. With 2 and 5, row 3 moves it on to 5.
    m_table.RemoveRowsWhere([&](int row) {
        while (next < rows.size() && rows[next] < row)
            ++next;
        return next < rows.size() && rows[next] == row;
    });
    m_rows = m_table.RowCount();
    endResetModel();
}

void ImportTableModel::reload()
{
    beginResetModel();
    m_rows = m_table.RowCount();
    m_cols = m_table.ColCount();
    endResetModel();
}
