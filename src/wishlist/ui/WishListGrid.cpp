/*
 * Shows the wish list as a table of author and book rows and turns mouse and keyboard input into
 * signals, leaving the records themselves to whoever listens. Column widths are kept in one list,
 * which is applied to the header and updated when the user drags a column. Row heights depend on
 * the kind of row, so they are set again whenever the model resets, moves or rearranges its rows.
 * Widths and model may be set in either order, because setting the model applies the stored widths
 * again.
 */
#include "wishlist/ui/WishListGrid.h"

#include "wishlist/WishListModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

const QColor kHighlight(255, 226, 110);

// Paints the cells the grid's search matches on the highlight colour, inside the
// selected row too.
class HighlightDelegate : public QStyledItemDelegate
{
public:
    explicit HighlightDelegate(WishListGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    // The base call comes first because it fills in the text that is matched. The matcher is read
    // from the grid at each paint, so a new search needs only a repaint.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const CellMatcher &matcher = m_grid->highlight();
        if (matcher.isEmpty() || !matcher.matches(option->text.toUtf8()))
            return;
        option->backgroundBrush = kHighlight;
        option->palette.setColor(QPalette::Text, Qt::black);
        // A selected cell would be painted in the selection colours, hiding the highlight brush,
        // so the cell is drawn as unselected.
        option->state.setFlag(QStyle::State_Selected, false);
    }

private:
    WishListGrid *m_grid;
};

} // namespace

WishListGrid::WishListGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("WishList"));
    setItemDelegate(new HighlightDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setSortingEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);

    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Lets rows be lower than the style's own minimum height.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kBookRowHeight);
    rows->hide();

    QHeaderView *columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setFixedHeight(WishListModel::kHeaderRowHeight);
    columns->setMinimumSectionSize(0);
    // Records a width the user dragged. The list starts at the title column, so column 4 is stored
    // at index 2. Resizes made by applyColumnWidths, hidden columns and columns outside the list
    // are ignored.
    connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        const int index = column - WishGridCol::Title;
        if (m_applyingWidths || WishGridColumnHidden(column) || index < 0 || index >= m_widths.size())
            return;
        m_widths[index] = size;
        emit columnWidthsChanged(m_widths);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit activateRequested(index.row());
    });
    setHeaderShown(false);
}

// The connections follow setModel for two reasons: it creates the selection model used here, and
// it connects the header first, so the header already knows the new rows when the heights are
// applied.
void WishListGrid::setWishListModel(WishListModel *model)
{
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &WishListGrid::applyRowHeights);
    connect(model, &QAbstractItemModel::rowsMoved, this, &WishListGrid::applyRowHeights);
    connect(model, &QAbstractItemModel::layoutChanged, this, &WishListGrid::applyRowHeights);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectedRowChanged(selectedRow()); });
    applyColumnWidths();
    applyRowHeights();
}

// A list of three widths is padded with seven zeros to reach ten, while a longer list keeps its
// extra entries.
void WishListGrid::setColumnWidths(const QList<int> &widths)
{
    m_widths = widths;
    // Columns 2 to 11 each have a place, whatever the list held.
    while (m_widths.size() < WishGridCol::Spare - WishGridCol::Title + 1)
        m_widths.append(0);
    applyColumnWidths();
}

void WishListGrid::applyColumnWidths()
{
    // Without this flag every resize below would be taken for a user's drag and announced through
    // columnWidthsChanged.
    const QScopedValueRollback guard(m_applyingWidths, true);
    QHeaderView *columns = horizontalHeader();
    for (int column = 0; column < WishGridCol::Count; ++column) {
        const bool hidden = WishGridColumnHidden(column);
        setColumnHidden(column, hidden);
        if (!hidden)
            columns->resizeSection(column, WishGridColumnWidth(column, m_widths));
    }
}

void WishListGrid::setHeaderShown(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

bool WishListGrid::headerShown() const
{
    // Asks whether the header itself was hidden. isVisible() would also be false while the window
    // is not yet on screen.
    return !horizontalHeader()->isHidden();
}

void WishListGrid::applyRowHeights()
{
    if (!m_model)
        return;
    QHeaderView *rows = verticalHeader();
    {
        // Told one by one, the view would lay itself out again after every row, and the
        // header would place every row anew to repaint it: both wait until all are set.
        const QSignalBlocker quiet(rows);
        rows->setUpdatesEnabled(false);
        for (int row = 0; row < m_model->count(); ++row) {
            const int height = m_model->isAuthorRow(row) ? WishListModel::kAuthorRowHeight : kBookRowHeight;
            if (rows->sectionSize(row) != height)
                rows->resizeSection(row, height);
        }
        rows->setUpdatesEnabled(true);
    }
    // The view heard none of the resizes, so its scroll ranges and contents are brought up to date
    // here, once for all rows.
    updateGeometries();
    viewport()->update();
}

// Returns -1 when there is no selection or no model yet. Single selection makes the first entry
// the only one.
int WishListGrid::selectedRow() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A row outside the model, including the -1 from selectedRow(), clears the selection. Otherwise
// the row also becomes the current one, so arrow keys continue from it.
void WishListGrid::selectModelRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->count()) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, WishGridCol::Title);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void WishListGrid::setHighlight(const CellMatcher &matcher)
{
    m_highlight = matcher;
    viewport()->update();
}

void WishListGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys on the numeric keypad carry KeypadModifier and count as plain keys. Combinations such
    // as Ctrl+Enter go on to the table.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Insert:
            emit addRequested();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selectedRow() >= 0)
                emit activateRequested(selectedRow());
            // Enter is consumed even when no row is selected, so it does not travel on to the
            // parent widget.
            event->accept();
            return;
        case Qt::Key_Delete:
            emit deleteRequested();
            event->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void WishListGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // The global position is mapped because indexAt expects viewport coordinates.
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // The clicked row is selected before the menu is requested, so commands that work on the
    // selection apply to it. A click on empty space keeps the selection and reports that row, or
    // -1 if there is none.
    if (index.isValid())
        selectModelRow(index.row());
    emit menuRequested(index.isValid() ? index.row() : selectedRow(), event->globalPos());
    event->accept();
}
