/*
 * Shows one catalogue table in a read-only grid and runs the delete, clean and search commands on
 * it. The buttons and the find bar signal this class, which asks the shared rules object to change
 * the table and then reloads the model and tells its listeners. Column widths travel both ways
 * between the header and the table, and m_applyingWidths blocks the way back while the grid is
 * being set from the table. Model rows and table rows are numbered differently, so each crossing
 * goes through CatalogTableModel::tableRow or modelRow.
 */
#include "store/ui/DatabaseTableTab.h"

#include "store/CatalogTableModel.h"
#include "store/CellSearch.h"
#include "store/DatabaseEditorRules.h"
#include "store/ui/GridFindBar.h"
#include "store/ui/GridHighlightDelegate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The desktop theme's icon is preferred; the fallback serves platforms and themes that have none
// of that name.
QIcon themedIcon(const char *name, const QIcon &fallback)
{
    return QIcon::fromTheme(QLatin1String(name), fallback);
}

} // namespace

DatabaseTableTab::DatabaseTableTab(const DatabaseTabDef &def, CatalogTable &records, DatabaseEditorRules &rules,
                                   QWidget *parent)
    : QWidget(parent), m_table(def.table), m_records(records), m_rules(rules),
      m_model(new CatalogTableModel(records, this))
{
    // The table's object name from the schema ends the names of the tab, label, grid and find bar,
    // which keeps them distinct between tabs.
    const QString tableName = QLatin1String(Schema::table(def.table).objectName);
    setObjectName(QStringLiteral("TabSheet_") + tableName);

    m_label = new QLabel(QCoreApplication::translate("DatabaseEditorPage", def.label), this);
    m_label->setObjectName(QStringLiteral("Label_") + tableName);
    QFont labelFont = m_label->font();
    labelFont.setBold(true);
    m_label->setFont(labelFont);

    const QString deleteHint = QCoreApplication::translate("DatabaseEditorPage", def.deleteHint);
    m_delete = makeButton(this, def.deleteName, deleteHint, deleteHint,
                          themedIcon("edit-delete", style()->standardIcon(QStyle::SP_TrashIcon)));
    // Without a clean name m_clean stays null, so the layout and the connections below test it
    // before use.
    if (def.cleanName) {
        m_clean = makeButton(this, def.cleanName, tr("Clean Table"), tr("Clean Table"),
                             themedIcon("edit-clear", style()->standardIcon(QStyle::SP_DialogResetButton)));
    }
    m_search = makeButton(this, def.searchName, tr("Search Table"), tr("Search Table"),
                          themedIcon("edit-find", style()->standardIcon(QStyle::SP_FileDialogContentsView)));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid_") + tableName);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new GridHighlightDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one row selectable at most, DeleteSelected can take the first selected row as the only
    // one.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSortingEnabled(false);
    // Every row is one line high, so a table of a million rows needs no measuring.
    QHeaderView *rows = m_grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The height is taken once from the grid's font, plus six pixels of room.
    rows->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    rows->hide();
    QHeaderView *columns = m_grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // A stretched last section would be resized by the header itself, and ColumnResized would
    // store that width as if the user had chosen it.
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int col, int, int newSize) { ColumnResized(col, newSize); });

    m_findBar = new GridFindBar(this);
    m_findBar->setObjectName(QStringLiteral("FindBar_") + tableName);

    auto *top = new QHBoxLayout;
    top->addWidget(m_label);
    top->addStretch(1);
    top->addWidget(m_delete);
    if (m_clean)
        top->addWidget(m_clean);
    top->addWidget(m_search);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_findBar);

    connect(m_delete, &QToolButton::clicked, this, &DatabaseTableTab::DeleteSelected);
    if (m_clean)
        connect(m_clean, &QToolButton::clicked, this, &DatabaseTableTab::Clean);
    connect(m_search, &QToolButton::clicked, this, &DatabaseTableTab::ToggleFindBar);
    connect(m_findBar, &GridFindBar::findRequested, this, [this](bool forward) { Find(forward); });
    connect(m_findBar, &GridFindBar::highlightChanged, this, &DatabaseTableTab::UpdateHighlight);
    connect(m_findBar, &GridFindBar::closed, m_grid, [this] { m_grid->setFocus(Qt::OtherFocusReason); });

    // The header is already connected to ColumnResized here; the guard inside keeps these first
    // widths from being written back.
    ApplyColumnWidths();
}

void DatabaseTableTab::reload()
{
    // All of this is read before the model reloads, because a model reset clears the current cell
    // and the selection.
    const QModelIndex current = m_grid->currentIndex();
    const bool selected = m_grid->selectionModel()->hasSelection();
    const int down = m_grid->verticalScrollBar()->value();
    const int across = m_grid->horizontalScrollBar()->value();

    {
        // The header can report new section sizes while the model reloads. Without the guard they
        // would overwrite the widths stored with the table.
        const QScopedValueRollback guard(m_applyingWidths, true);
        m_model->reload();
    }
    ApplyColumnWidths();

    // The position is kept by number and cut to the new size. With ten rows and the last one (row
    // 9) deleted, min(9, 8) makes row 8 current. An empty table gets no current cell.
    if (current.isValid() && m_model->rowCount() > 0) {
        const QModelIndex same = m_model->index(std::min(current.row(), m_model->rowCount() - 1),
                                                std::min(current.column(), m_model->columnCount() - 1));
        // The view's setCurrentIndex also selects the row. When nothing was selected, NoUpdate
        // moves only the current cell, so that the delete button does not gain a target.
        if (selected)
            m_grid->setCurrentIndex(same);
        else
            m_grid->selectionModel()->setCurrentIndex(same, QItemSelectionModel::NoUpdate);
    }
    // Bring the scroll bars up to the new size before putting them back.
    m_grid->doItemsLayout();
    // A scroll bar limits the value to its range, so an old position beyond a shortened table ends
    // at the bottom.
    m_grid->verticalScrollBar()->setValue(down);
    m_grid->horizontalScrollBar()->setValue(across);
}

void DatabaseTableTab::DeleteSelected()
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // A false result means that no record was deleted, so neither the reload nor the signal
    // follows.
    if (!m_rules.DeleteRecord(m_table, CatalogTableModel::tableRow(selected.first().row())))
        return;
    // The grid is brought up to date before listeners hear of the change, as they may read it.
    reload();
    emit tableChanged();
}

void DatabaseTableTab::Clean()
{
    if (!m_rules.CleanTable(m_table))
        return;
    // Cleaning can move other records up into the selected row's number. Clearing the selection
    // first makes reload() restore the current cell without selecting whatever record is there
    // now.
    m_grid->clearSelection();
    reload();
    emit tableChanged();
}

void DatabaseTableTab::ToggleFindBar()
{
    if (m_findBar->isVisible())
        m_findBar->closeBar();
    else
        m_findBar->open();
}

// The search runs over the table itself, not the model, starting from the current cell or from a
// default CellPos when there is none. If nothing is found the current cell stays where it is.
bool DatabaseTableTab::Find(bool forward)
{
    const QModelIndex current = m_grid->currentIndex();
    const CellPos from =
        current.isValid() ? CellPos{current.column(), CatalogTableModel::tableRow(current.row())} : CellPos{};
    const CellPos found = FindCell(m_records, from, m_findBar->text(), forward, m_findBar->matchCase());
    if (!found.isValid())
        return false;
    // The table may have grown since the grid last looked at it.
    if (CatalogTableModel::modelRow(found.row) >= m_model->rowCount() || found.col >= m_model->columnCount())
        reload();
    // The index is made after the possible reload, since one taken before a model reset would no
    // longer be valid.
    const QModelIndex cell = m_model->index(CatalogTableModel::modelRow(found.row), found.col);
    m_grid->setCurrentIndex(cell);
    m_grid->scrollTo(cell);
    return true;
}

void DatabaseTableTab::ApplyColumnWidths()
{
    const QScopedValueRollback guard(m_applyingWidths, true);
    QHeaderView *columns = m_grid->horizontalHeader();
    // A stored width below the header's minimum is shown at the minimum: 0 with a minimum of 30
    // gives 30. The guard leaves the stored 0 as it was.
    for (int col = 0; col < m_records.ColCount(); ++col)
        columns->resizeSection(col, std::max(m_records.ColumnWidth(col), columns->minimumSectionSize()));
}

void DatabaseTableTab::ColumnResized(int col, int newSize)
{
    if (!m_applyingWidths && col < m_records.ColCount())
        m_records.SetColumnWidth(col, newSize);
}

// Runs on each change of the highlight button and, while that is down, of the text or case rule.
// An empty text counts as not highlighting and clears the marks.
void DatabaseTableTab::UpdateHighlight()
{
    if (m_findBar->isHighlighting())
        m_model->setHighlight(m_findBar->text(), m_findBar->matchCase());
    else
        m_model->clearHighlight();
}
