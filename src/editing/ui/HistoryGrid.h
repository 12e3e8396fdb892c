#pragma once

#include "editing/HistoryGridModel.h"

#include <QWidget>

class CatalogTable;
class QLabel;
class QTableView;

// The history page of the book editor: the group "History Records" with a read-only
// grid of one book's records ("Grid_History") and the count line under it
// ("Label_HistoryCount").
class HistoryGrid : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryGrid(QWidget *parent = nullptr);

    // Lists the book's records from the history table and updates the count line;
    // called when a book is loaded and again after records were added.
    void fill(const CatalogTable &history, const QString &bookKey);
    void clear();

    HistoryGridModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QString countLine() const;

private:
    void showCount();

    HistoryGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
};
