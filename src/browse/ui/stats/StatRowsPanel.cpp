/*
 * Shows counted rows as a grid beside a paged bar chart and keeps the two in one order. setRows()
 * stores the rows and sorts them by name; each sort reorders m_rows in place, refills the grid,
 * rebuilds m_bars from the rows that have a count and returns to page 1. showPage() then copies
 * one slice of m_bars into the chart. The chart's series, bar set and axes are created once in the
 * constructor, and later calls replace only their contents.
 */
#include "browse/ui/stats/StatRowsPanel.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor kBarColor(128, 0, 0); // maroon

// The category axis needs distinct labels, but rows of equal names are not merged and
// the padding of the last page has no names: repeated labels get invisible suffixes.
QStringList DistinctLabels(const QStringList &labels)
{
    QHash<QString, int> seen;
    QStringList result;
    result.reserve(labels.size());
    for (const QString &label : labels) {
        // A label not seen before starts at 0 and stays unchanged; its second occurrence gets one
        // zero-width space, its third two.
        const int repeats = seen[label]++;
        result.append(label + QString(repeats, QChar(0x200B)));
    }
    return result;
}

// A whole-number tick step that gives about five ticks up to max.
int TickStep(int max)
{
    // For max 37 rough is 7, magnitude stays 1 and the step becomes 10; for max 120 rough is 24,
    // magnitude is 10 and the step becomes 50. The lower bound of 1 keeps the step whole for small
    // counts, so max 3 gives step 1.
    const int rough = std::max(1, max / 5);
    int magnitude = 1;
    while (magnitude * 10 <= rough)
        magnitude *= 10;
    // magnitude is now the largest power of ten not above rough, so factor 10 is always large
    // enough.
    for (const int factor : {1, 2, 5, 10}) {
        if (factor * magnitude >= rough)
            return factor * magnitude;
    }
    return 10 * magnitude;
}

} // namespace

StatRowsPanel::StatRowsPanel(const StatRowsPanelNames &names, QWidget *parent) : QWidget(parent)
{
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(names.grid);
    m_grid->setHorizontalHeaderLabels({names.nameHeader, tr("# of Books")});
    m_grid->setColumnWidth(0, 157);
    m_grid->setColumnWidth(1, 70);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // Room for both columns, the frame on both sides and a vertical scroll bar, so that the
    // columns fit without scrolling sideways. The 157 and 70 repeat the column widths set above
    // and must change with them.
    m_grid->setFixedWidth(157 + 70 + m_grid->frameWidth() * 2 +
                          m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    auto *set = new QBarSet(tr("Book Count"));
    set->setColor(kBarColor);
    set->setBorderColor(kBarColor);
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    // The series and each axis must belong to the chart before attachAxis() can link them.
    // showPage() takes the first series, its first bar set and the first axis of each direction,
    // so another one added ahead of these would break its casts or fill the wrong object.
    m_chart->addSeries(series);
    auto *labels = new QBarCategoryAxis;
    labels->setTruncateLabels(false);
    QFont labelFont = labels->labelsFont();
    labelFont.setPointSizeF(labelFont.pointSizeF() * 0.85); // 30 labels fit one above the other
    labels->setLabelsFont(labelFont);
    m_chart->addAxis(labels, Qt::AlignLeft);
    series->attachAxis(labels);
    auto *values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks are placed from the anchor at the interval showPage() sets, here at 0 and the
    // multiples of the step.
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    m_chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);

    m_chartView = new QChartView(m_chart, this); // takes ownership of the chart
    m_chartView->setObjectName(names.chart);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setRubberBand(QChartView::NoRubberBand);

    m_nameSort = new QPushButton(names.nameSortText, this);
    m_nameSort->setObjectName(names.nameSort);
    m_countSort = new QPushButton(tr("Sort By Count"), this);
    m_countSort->setObjectName(names.countSort);
    for (QPushButton *button : {m_nameSort, m_countSort})
        button->setCheckable(true);
    m_sortGroup = new QButtonGroup(this);
    m_sortGroup->setExclusive(true);
    m_sortGroup->addButton(m_nameSort);
    m_sortGroup->addButton(m_countSort);

    m_previous = new QPushButton(tr("Previous Page"), this);
    m_previous->setObjectName(names.previous);
    m_next = new QPushButton(tr("Next Page"), this);
    m_next->setObjectName(names.next);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(names.pageLabel);
    m_pageLabel->setAlignment(Qt::AlignCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_nameSort);
    buttons->addWidget(m_countSort);
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_pageLabel);
    buttons->addWidget(m_next);

    auto *chartSide = new QVBoxLayout;
    chartSide->addWidget(m_chartView, 1);
    chartSide->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    layout->addLayout(chartSide, 1);

    // clicked comes from the user and not from setChecked(), so the sort methods can check their
    // button without being called again.
    connect(m_nameSort, &QPushButton::clicked, this, &StatRowsPanel::sortByName);
    connect(m_countSort, &QPushButton::clicked, this, &StatRowsPanel::sortByCount);
    connect(m_next, &QPushButton::clicked, this, &StatRowsPanel::nextPage);
    connect(m_previous, &QPushButton::clicked, this, &StatRowsPanel::previousPage);
    // Sorting from the header runs the same methods as the buttons, which keeps the checked button
    // in step with the order.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0)
            sortByName();
        else
            sortByCount();
    });
    // The blank row shown for an empty list has no entry in m_rows, so a double click on it
    // reports an empty name.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { emit rowActivated(row < m_rows.size() ? m_rows[row].name : QString()); });

    // Brings the empty panel into a valid state: one blank grid row, page 1 of 1, both page
    // buttons disabled and the chart hidden. It has to come last because it uses the widgets
    // created above.
    setRows({}, false);
}

void StatRowsPanel::setRows(const QList<StatRow> &rows, bool chartVisible)
{
    m_rows = rows;
    m_chartView->setVisible(chartVisible);
    sortByName();
}

void StatRowsPanel::sortByName()
{
    sortRows(StatSortOrder::ByName);
    m_nameSort->setChecked(true);
}

void StatRowsPanel::sortByCount()
{
    sortRows(StatSortOrder::ByCount);
    m_countSort->setChecked(true);
}

void StatRowsPanel::sortRows(StatSortOrder order)
{
    // Sorting comes first, as the grid and the bars are both copied from m_rows. The double-click
    // handler also relies on grid row and list index being the same.
    SortStatRows(m_rows, order);
    fillGrid();
    rebuildBars();
}

int StatRowsPanel::pageCount() const
{
    // Rounds up: 61 bars give (61 + 29) / 30 = 3 pages. Without bars the division gives 0, and the
    // minimum of 1 keeps the range in showPage() valid.
    return std::max<int>(1, (m_bars.size() + kBarsPerPage - 1) / kBarsPerPage);
}

void StatRowsPanel::nextPage()
{
    // The method is public, so it checks the limit itself and does not rely on the button being
    // disabled.
    if (m_page < pageCount())
        showPage(m_page + 1);
}

void StatRowsPanel::previousPage()
{
    if (m_page > 1)
        showPage(m_page - 1);
}

void StatRowsPanel::fillGrid()
{
    // Removes the old items but leaves the header captions in place.
    m_grid->clearContents();
    // Without rows the grid still shows one blank row under its header.
    m_grid->setRowCount(std::max<int>(1, m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        auto *name = new QTableWidgetItem(m_rows[row].name);
        auto *count = new QTableWidgetItem(StatCountText(m_rows[row]));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, 0, name); // the grid owns its items
        m_grid->setItem(row, 1, count);
    }
}

void StatRowsPanel::rebuildBars()
{
    m_bars.clear();
    for (const StatRow &row : std::as_const(m_rows)) {
        // Rows without a count stay in the grid but take no place in the chart, so page numbers
        // count bars and not grid rows.
        if (row.hasCount)
            m_bars.append(row);
    }
    showPage(1);
}

void StatRowsPanel::showPage(int page)
{
    m_page = std::clamp(page, 1, pageCount());
    // Page 3 of 61 bars starts at index 60, and last is cut from 90 to 61, so one bar is copied.
    const int first = (m_page - 1) * kBarsPerPage;
    const int last = std::min<int>(m_bars.size(), first + kBarsPerPage);

    QList<qreal> values;
    QStringList labels;
    // Taken from this page alone, so the value axis can change its scale from page to page.
    int max = 0;
    for (int i = first; i < last; ++i) {
        values.append(m_bars[i].books);
        labels.append(m_bars[i].name);
        max = std::max(max, m_bars[i].books);
    }
    // A short last page keeps the bar size of a full one.
    if (m_bars.size() > kBarsPerPage) {
        while (values.size() < kBarsPerPage) {
            values.append(0);
            labels.append(QString());
        }
    }

    // The chart draws its first category at the bottom: hand it the page bottom up, so
    // that the first grid row is the top bar and the padding lies below the last bar.
    std::reverse(values.begin(), values.end());
    std::reverse(labels.begin(), labels.end());

    auto *series = static_cast<QHorizontalBarSeries *>(m_chart->series().constFirst());
    QBarSet *set = series->barSets().constFirst();
    // Old values and categories are removed first; appending alone would leave the previous page
    // in the chart.
    set->remove(0, set->count());
    set->append(values);
    auto *labelAxis = static_cast<QBarCategoryAxis *>(m_chart->axes(Qt::Vertical).constFirst());
    labelAxis->clear();
    labelAxis->append(DistinctLabels(labels));
    auto *valueAxis = static_cast<QValueAxis *>(m_chart->axes(Qt::Horizontal).constFirst());
    const int step = TickStep(std::max(1, max));
    valueAxis->setTickInterval(step);
    // Rounds the end of the axis up to a whole step, so the last tick lies on the edge: 37 with
    // step 10 gives 40. An empty page or one with only zeros counts as 1, which avoids a range of
    // no width.
    valueAxis->setRange(0, ((std::max(1, max) + step - 1) / step) * step);

    m_pageLabel->setText(QString::asprintf("Page %d of %d", m_page, pageCount()));
    m_next->setEnabled(m_page < pageCount());
    m_previous->setEnabled(m_page > 1);
}
