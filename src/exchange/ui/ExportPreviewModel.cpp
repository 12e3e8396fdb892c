/*
 * Presents a CatalogTable as the preview of an export, and sorts and trims the table itself
 * instead of keeping a separate row map. With m_header on, table row 0 supplies the column
 * headings and the data rows follow it. m_rows and m_cols hold the counts last announced to the
 * view, so after a change of the table's size from outside reload() must run, while cellsChanged()
 * is enough for new texts.
 */
#include "exchange/ui/ExportPreviewModel.h"

#include "store/CatalogTable.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A table holding the rows of source in the order given, each row whole.
CatalogTable Rearranged(const CatalogTable &source, const std::vector<int> &rows)
{
    // At least one row is asked for, so an empty list of rows gives one blank row. The widths are
    // copied because a new table does not have them.
    CatalogTable result(source.ColCount(), std::max(int(rows.size()), 1));
    for (int c = 0; c < source.ColCount(); ++c)
        result.SetColumnWidth(c, source.ColumnWidth(c));
    QList<QByteArrayView> cells;
    for (int r = 0; r < int(rows.size()); ++r) {
        source.RowUtf8(rows[size_t(r)], cells);
        result.SetRowUtf8(r, cells.constData(), int(cells.size()));
    }
    return result;
}

} // namespace

ExportPreviewModel::ExportPreviewModel(CatalogTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    reload();
}

int ExportPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant ExportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_table.GetCell(index.column(), tableRow(index.row()));
}

QVariant ExportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Data rows are numbered from 1, and so are the columns when there is no heading row.
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_header ? QVariant(m_table.GetCell(section, 0)) : QVariant(section + 1);
}

Qt::ItemFlags ExportPreviewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void ExportPreviewModel::sort(int column, Qt::SortOrder order)
{
    if (!m_header || column < 0 || column >= m_cols || m_rows < 2)
        return;
    // Ignores case and compares digits as numbers, so "9" comes before "10".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const int first = tableRow(0);
    // One key per row, made before sorting, saves collating the same texts again in each
    // comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(m_rows));
    for (int r = 0; r < m_rows; ++r)
        keys.push_back(collator.sortKey(m_table.GetCell(column, first + r)));
    std::vector<int> sorted(static_cast<size_t>(m_rows));
    std::iota(sorted.begin(), sorted.end(), 0);
    // Rows with equal keys keep their order in both directions, so sorting by title and then by
    // author leaves each author's titles in order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const int cmp = keys[size_t(a)].compare(keys[size_t(b)]);
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    // The heading stays in front: with first = 1 and sorted {2, 0, 1}, the table rows become {0,
    // 3, 1, 2}.
    std::vector<int> rows;
    rows.reserve(size_t(m_rows + first));
    for (int r = 0; r < first; ++r)
        rows.push_back(r);
    for (const int r : sorted)
        rows.push_back(first + r);
    emit layoutAboutToBeChanged();
    m_table = Rearranged(m_table, rows);
    emit layoutChanged();
}

void ExportPreviewModel::setHeaderRow(bool on)
{
    beginResetModel();
    m_header = on;
    m_rows = std::max(m_table.RowCount() - (m_header ? 1 : 0), 0);
    m_cols = m_table.ColCount();
    endResetModel();
}

void ExportPreviewModel::removeDataRows(QList<int> rows)
{
    rows.removeIf([this](int row) { return row < 0 || row >= m_rows; });
    if (rows.isEmpty())
        return;
    // The single pass below needs ascending rows without duplicates; a second 3 would never match
    // again and would block every later removal.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> kept;
    kept.reserve(size_t(m_table.RowCount()));
    for (int r = 0, next = 0; r < m_table.RowCount(); ++r) {
        // The heading becomes -1 and is always kept. With a heading, four table rows and rows {0,
        // 2}, table rows 1 and 3 go.
        const int modelRow = m_header ? r - 1 : r;
        if (modelRow >= 0 && next < rows.size() && rows[next] == modelRow) {
            ++next;
            continue;
        }
        kept.push_back(r);
    }
    beginResetModel();
    if (kept.empty()) {
        // A table keeps one row: with every data row gone it is one empty row.
        m_table = CatalogTable(m_table.ColCount(), 1);
        // Set by hand, since counting the table would show its blank row as data.
        m_rows = 0;
    } else {
        m_table = Rearranged(m_table, kept);
        m_rows = std::max(m_table.RowCount() - (m_header ? 1 : 0), 0);
    }
    endResetModel();
}

void ExportPreviewModel::removeColumn(int column)
{
    beginResetModel();
    // The last column stays: an export of no columns would write empty lines.
    if (m_table.ColCount() > 1)
        m_table.RemoveColumn(column);
    m_rows = std::max(m_table.RowCount() - (m_header ? 1 : 0), 0);
    m_cols = m_table.ColCount();
    endResetModel();
}

void ExportPreviewModel::reload()
{
    setHeaderRow(m_header);
}

void ExportPreviewModel::cellsChanged()
{
    // Without rows or columns there is no valid index to report. The headings are announced
    // separately, as they can change even when no data row exists.
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}
