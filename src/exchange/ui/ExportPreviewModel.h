#pragma once

#include <QAbstractTableModel>
#include <QList>

class CatalogTable;

// The export preview as the "Export - Finish" page shows it. While the header row is on,
// row 0 of the table holds the column names and is shown as the view's column header, so
// that it stays in place while the rows scroll and sorts the rows when clicked; the other
// rows are the data rows. While it is off, every row of the table is a data row. No cell
// can be edited. Cells are read from the table when the view asks for them.
class ExportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ExportPreviewModel(CatalogTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sorts the data rows by the column, without regard to case and with numbers in
    // numeric order; rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Whether row 0 of the table is the header row. Say so after the table gained or lost it.
    void setHeaderRow(bool on);
    bool headerRow() const { return m_header; }
    int tableRow(int modelRow) const { return m_header ? modelRow + 1 : modelRow; }

    // Removes these data rows (model rows).
    void removeDataRows(QList<int> rows);
    void removeColumn(int column);
    // Takes the table's size again after it changed.
    void reload();
    // Shows the cells again after their texts changed in place, keeping the view's current
    // cell and selection.
    void cellsChanged();

private:
    CatalogTable &m_table;
    bool m_header = false;
    int m_rows = 0;
    int m_cols = 0;
};

// The table without one of its columns.
void RemoveTableColumn(CatalogTable &table, int column);
