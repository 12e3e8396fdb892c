#pragma once

#include <QAbstractTableModel>
#include <QList>

class CatalogTable;

// The import table as the "Import - Format" page shows it: model row r is table row r, so
// the header row is the first row, drawn bold, and the only one whose cells can be edited.
// Every cell of a record row without author or title is drawn on red. Cells are read from
// the table when the view asks for them, so a file of many rows copies nothing.
class ImportTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ImportTableModel(CatalogTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Removes these record rows (the header row is never removed).
    void removeRecordRows(QList<int> rows);
    // Takes the table's size again after it changed.
    void reload();

signals:
    // A header cell was edited: the validation runs again.
    void headerEdited();

private:
    CatalogTable &m_table;
    int m_rows = 0;
    int m_cols = 0;
};
