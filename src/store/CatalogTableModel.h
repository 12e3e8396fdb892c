#pragma once

#include "store/CatalogTable.h"
#include "store/CellSearch.h"

#include <QAbstractTableModel>

// A table as a grid shows it: row 0 of the table is the header, record row r + 1 is
// model row r, one model column per table column. Read-only; cells are read from
// the table when a view asks for them, so a view of a million rows copies nothing.
// The model keeps the table's size as it was at construction or the last reload();
// call reload() after the table changed.
class CatalogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // True for the cells that contain the highlighted text.
    static constexpr int HighlightRole = Qt::UserRole + 1;

    explicit CatalogTableModel(const CatalogTable &table, QObject *parent = nullptr);

    const CatalogTable &table() const { return m_table; }
    static int tableRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int tableRow) { return tableRow - 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Marks the cells that contain the text (an empty text marks none).
    void setHighlight(const QString &text, bool matchCase);
    void clearHighlight() { setHighlight(QString(), false); }
    bool isHighlighting() const { return !m_highlight.isEmpty(); }

    void reload();

private:
    void takeSize();

    const CatalogTable &m_table;
    int m_rows = 0;
    int m_cols = 0;
    CellMatcher m_highlight;
};
