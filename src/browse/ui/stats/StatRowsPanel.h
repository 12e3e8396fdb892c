#pragma once

#include "browse/Statistics.h"

#include <QList>
#include <QString>
#include <QWidget>

class QBarSet;
class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

// Object names and captions of one grid-and-chart tab of the statistics page.
struct StatRowsPanelNames
{
    QString grid;         // "Stat_Authors"
    QString nameHeader;   // "Author Name"
    QString chart;        // "Chart_Author"
    QString nameSort;     // button object name
    QString nameSortText; // "Sort By Author"
    QString countSort;
    QString previous;
    QString next;
    QString pageLabel;
};

// A grid of names with their number of books and a paged horizontal bar chart of the
// same rows, with the two sort buttons and the page buttons. Both the grid and the
// chart show the rows in the same order.
class StatRowsPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBarsPerPage = 30;

    explicit StatRowsPanel(const StatRowsPanelNames &names, QWidget *parent = nullptr);

    // Shows the rows sorted by name on page 1; hides the chart when chartVisible is false.
    void setRows(const QList<StatRow> &rows, bool chartVisible);

    void sortByName();
    void sortByCount();
    void nextPage();
    void previousPage();

    const QList<StatRow> &rows() const { return m_rows; }
    int currentPage() const { return m_page; }
    int pageCount() const;

signals:
    // A grid row was double clicked; the row's name.
    void rowActivated(const QString &name);

private:
    void sortRows(StatSortOrder order);
    void fillGrid();
    void rebuildBars();
    void showPage(int page);

    QTableWidget *m_grid = nullptr;
    QChart *m_chart = nullptr;
    QChartView *m_chartView = nullptr;
    QPushButton *m_nameSort = nullptr;
    QPushButton *m_countSort = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_pageLabel = nullptr;
    QButtonGroup *m_sortGroup = nullptr;

    QList<StatRow> m_rows;
    // The rows that have a bar (a count), in grid order.
    QList<StatRow> m_bars;
    int m_page = 1;
};
