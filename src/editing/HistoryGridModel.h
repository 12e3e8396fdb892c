#pragma once

#include "catalog/History.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <array>

class CatalogTable;

// The records of one book as the book editor's history grid lists them: the columns
// "Date", "Time", "Type", "Field", "Old Value" and "New Value", one row per record in
// table order. Read-only. The records are copied when filled, so later changes of the
// table show after the next fill.
class HistoryGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kColumnCount = 6;
    // The grid's initial column widths.
    static constexpr std::array<int, kColumnCount> kColumnWidths{84, 85, 90, 100, 110, 110};
    static QString columnHeader(int column);

    explicit HistoryGridModel(QObject *parent = nullptr);

    // Lists the records of the book key; an empty key lists none.
    void fill(const CatalogTable &history, const QString &bookKey);
    void clear();

    const QString &bookKey() const { return m_bookKey; }
    const QList<HistoryEntry> &entries() const { return m_entries; }
    int recordCount() const { return int(m_entries.size()); }
    QString countLine() const { return HistoryCountLine(recordCount()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString m_bookKey;
    QList<HistoryEntry> m_entries;
};
