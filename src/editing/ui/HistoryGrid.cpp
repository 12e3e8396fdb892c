/*
 * Shows one book's history records in a read-only table with a count line below. The table and
 * label are built once around a HistoryGridModel; fill and clear pass the work to the model and
 * then copy its count line into the label. The label does not follow the model by itself, so a
 * change made directly through the model needs showCount afterwards.
 */
#include "editing/ui/HistoryGrid.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

HistoryGrid::HistoryGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryGrid"));
    m_model = new HistoryGridModel(this);

    auto *group = new QGroupBox(tr("History Records"), this);
    group->setObjectName(QStringLiteral("Group_History"));

    m_grid = new QTableView(group);
    m_grid->setObjectName(QStringLiteral("Grid_History"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    // Row height follows the font, with 6 pixels to spare, as measured once here.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The last column takes the remaining width, so its entry in the width table does not decide
    // its final size.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (int col = 0; col < HistoryGridModel::kColumnCount; ++col)
        m_grid->setColumnWidth(col, HistoryGridModel::kColumnWidths[std::size_t(col)]);

    m_count = new QLabel(group);
    m_count->setObjectName(QStringLiteral("Label_HistoryCount"));

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_grid, 1);
    groupLayout->addWidget(m_count);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // Gives the label the unfilled model's line before the first fill.
    showCount();
}

void HistoryGrid::fill(const CatalogTable &history, const QString &bookKey)
{
    m_model->fill(history, bookKey);
    showCount();
}

void HistoryGrid::clear()
{
    m_model->clear();
    showCount();
}

QString HistoryGrid::countLine() const
{
    return m_count->text();
}

void HistoryGrid::showCount()
{
    m_count->setText(m_model->countLine());
}
