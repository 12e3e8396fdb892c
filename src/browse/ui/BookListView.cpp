#include "browse/ui/BookListView.h"

#include "store/Catalogue.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The menu owns the new action. The object name is read as Latin-1, so it must be a plain literal.
QAction *addEntry(QMenu *menu, const QString &text, const char *name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The thumbnail cells: every item as large as the cell, its picture shown at the
// view's icon size (scaled down, keeping its proportions) and its caption on up to
// kCaptionLines lines under it.
class ThumbnailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only stores the sizes and does not make the view lay out again. The caller has to follow
    // with the view's icon and grid size, as applyThumbnailGeometry() does.
    void setCell(QSize picture, QSize cell)
    {
        m_picture = picture;
        m_cell = cell;
    }
    // The same answer for each item, which is what the view's uniform item sizes rely on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return m_cell; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Must come first: the base class can set the alignment and the decoration size from the
        // item's own data, which would undo the settings below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->showDecorationSelected = false;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
        // Only shrinks. With a limit of 100x120, a 200x300 picture is shown at 80x120, while a
        // 60x90 one keeps its size.
        if (option->decorationSize.width() > m_picture.width() || option->decorationSize.height() > m_picture.height())
            option->decorationSize = option->decorationSize.scaled(m_picture, Qt::KeepAspectRatio);
    }

private:
    // The largest size a picture may take. Like m_cell it is invalid until the first setCell(),
    // which the constructor reaches through setController().
    QSize m_picture;
    QSize m_cell;
};

// Fixes the caption height reserved in each cell. More lines leave less room for the picture when
// the list is low.
constexpr int kCaptionLines = 2;
constexpr int kCellMargin = 8;  // around the picture and caption inside a cell
constexpr int kGridPadding = 8; // between neighbouring cells

// The catalogue of a view that has not been given the window's list yet.
const Catalogue &noCatalogue()
{
    // Created on first use and kept until the program ends, so the returned reference stays valid
    // for any view that uses it.
    static const Catalogue empty;
    return empty;
}

} // namespace

BookListView::BookListView(QWidget *parent) : BookListView(nullptr, parent) {}

// buildEmptyHint() uses m_stack as parent while the members are still being initialised, so
// m_stack has to be declared before m_emptyHint. In the body, the widths, checks and views have to
// be ready before setController(), which applies all of them.
BookListView::BookListView(BookListController *controller, QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_icons(new QListView(m_stack)),
      m_report(new QTableView(m_stack)), m_emptyHint(buildEmptyHint())
{
    setObjectName(QStringLiteral("Thumbnails"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    for (const BookListColumnDef &column : bookListColumns())
        m_widths.append(column.defaultWidth);
    // Indexed by position in checklistColumns(), not by column number; m_widths is indexed by
    // column number. Each checklist column starts out shown.
    m_checks = QList<bool>(checklistColumns().size(), true);
    // The shown flags of columns outside the checklist: index 0 for RecordKey, index 1 for any
    // other. They are kept only to be handed back by reportColumns(), as applyColumns() keeps such
    // columns hidden.
    m_hiddenShownFlags = {true, true};

    buildViews();
    buildMenu();
    if (!controller) {
        m_ownController = new BookListController(noCatalogue(), this);
        controller = m_ownController;
    }
    setController(controller);
}

void BookListView::buildViews()
{
    // Thumbnails: a static grid of equal cells, laid out without asking every item for
    // its size, so that a list of any length shows at once. It is a list laid out row
    // after row, each picture over its caption: the list mode places equal items by
    // arithmetic, where the icon mode keeps a record and a place in a tree for every
    // item, a tenth of a second at a million books.
    m_icons->setObjectName(QStringLiteral("Thumbnails_Icons"));
    m_icons->setViewMode(QListView::ListMode);
    m_icons->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setFlow(QListView::LeftToRight);
    m_icons->setWrapping(true);
    m_icons->setUniformItemSizes(true);
    m_icons->setLayoutMode(QListView::SinglePass);
    m_icons->setWordWrap(true);
    m_icons->setTextElideMode(Qt::ElideRight);
    m_icons->setSpacing(4);
    // The view does not take ownership of a delegate, so the parent sees to its deletion.
    // applyThumbnailGeometry() casts the delegate back to this type, so another kind must not be
    // installed without changing that cast.
    m_icons->setItemDelegate(new ThumbnailDelegate(m_icons));
    // A change of the list's height may change the size the thumbnails are shown at.
    m_icons->viewport()->installEventFilter(this);

    m_report->setObjectName(QStringLiteral("Thumbnails_Report"));
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setShowGrid(false);
    m_report->setWordWrap(false);
    m_report->setAlternatingRowColors(true);
    m_report->verticalHeader()->hide();
    // Rows have one fixed height, a text line plus 6 pixels, so no row has to be measured by its
    // content.
    m_report->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_report->verticalHeader()->setDefaultSectionSize(m_report->fontMetrics().height() + 6);
    QHeaderView *header = m_report->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    // Looks up m_controller at the time of the click, so this connection stays right when the
    // controller is replaced.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { m_controller->sortByHeader(column); });
    // The header also sends this signal when code changes a width. m_applyingColumns tells the two
    // cases apart.
    connect(header, &QHeaderView::sectionResized, this, &BookListView::columnResized);

    m_stack->addWidget(m_icons);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_emptyHint);
    setUpView(m_icons);
    setUpView(m_report);
}

// Replaces the controller and everything taken from it. Null and the current controller are
// ignored. The views get the new model before the new selection model, because a view accepts a
// selection model only for the model it shows.
void BookListView::setController(BookListController *controller)
{
    if (!controller || controller == m_controller)
        return;
    // The old controller may live on, and its signals would otherwise keep changing this view.
    for (const QMetaObject::Connection &connection : std::as_const(m_controllerConnections))
        disconnect(connection);
    m_controllerConnections.clear();
    m_controller = controller;
    BookListModel *model = controller->model();

    // Kept until both views have the new selection model, so that neither is left with a deleted
    // one. It is null on the first call, where the delete does nothing.
    QItemSelectionModel *oldSelection = m_selection;
    m_icons->setModel(model);
    m_report->setModel(model);
    m_report->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One selection for both presentations.
    m_selection = new QItemSelectionModel(model, this);
    m_icons->setSelectionModel(m_selection);
    m_report->setSelectionModel(m_selection);
    delete oldSelection;
    if (m_ownController && m_ownController != controller) {
        // The stand-in list is not needed once the window's list is shown.
        m_ownController->deleteLater();
        m_ownController = nullptr;
    }

    // Holds just the connections that depend on this controller, its model or the selection, so
    // the next setController() can cut them.
    m_controllerConnections = {
        connect(m_selection, &QItemSelectionModel::selectionChanged, this, &BookListView::reportSelection),
        // A rebuilt list has no selection; the selection model forgets it without a word.
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] {
                    // The new list may have been built with another thumbnail size.
                    applyThumbnailGeometry();
                    updateEmptyHint();
                    reportSelection();
                }),
        connect(model, &QAbstractItemModel::layoutChanged, this, &BookListView::showSortIndicator),
        connect(controller, &BookListController::countTextChanged, this, &BookListView::countChanged),
        connect(controller, &BookListController::sortChanged, this, &BookListView::showSortIndicator),
        connect(controller, &BookListController::selectAfterChange, this,
                [this](const QString &key) {
                    if (!key.isEmpty())
                        SelectBookByKey(key);
                }),
    };

    // Brings the display in line with the new controller, whose earlier signals this view did not
    // receive.
    updateEmptyHint();
    applyThumbnailGeometry();
    applyColumns();
    showSortIndicator();
    reportSelection();
    emit countChanged(countText());
}

void BookListView::setUpView(QAbstractItemView *view)
{
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // For the keys handled in eventFilter(). Resizing is watched on the thumbnail viewport, which
    // has a filter of its own.
    view->installEventFilter(this);
    // The view is captured because the position is relative to that view's viewport.
    connect(view, &QAbstractItemView::customContextMenuRequested, this,
            [this, view](const QPoint &position) { openMenu(view, position); });
    // An empty key means that no book is selected, so there is nothing to edit.
    connect(view, &QAbstractItemView::doubleClicked, this, [this] {
        if (!selectedKey().isEmpty())
            emit editRequested();
    });
}

void BookListView::buildMenu()
{
    Menu_Grid = new QMenu(this);
    Menu_Grid->setObjectName(QStringLiteral("Menu_Grid"));
    Menu_Grid_AddBook = addEntry(Menu_Grid, tr("&Add Book..."), "Menu_Grid_AddBook");
    Menu_Grid_EditBook = addEntry(Menu_Grid, tr("&Edit Book..."), "Menu_Grid_EditBook");
    Menu_Grid_DeleteBook = addEntry(Menu_Grid, tr("&Delete Book..."), "Menu_Grid_DeleteBook");
    Menu_Grid_DuplicateBook = addEntry(Menu_Grid, tr("D&uplicate Book..."), "Menu_Grid_DuplicateBook");
    Menu_Grid->addSeparator();
    Menu_Grid_ViewAuthor = addEntry(Menu_Grid, tr("&View Author..."), "Menu_Grid_ViewAuthor");
    Menu_Grid_EditAuthor = addEntry(Menu_Grid, tr("&Edit Author..."), "Menu_Grid_EditAuthor");
    Menu_Grid_ViewWishList = addEntry(Menu_Grid, tr("View &Wish List..."), "Menu_Grid_ViewWishList");
    Menu_Grid->addSeparator();

    Menu_Grid_Reading = Menu_Grid->addMenu(tr("&Reading"));
    Menu_Grid_Reading->setObjectName(QStringLiteral("Menu_Grid_Reading"));
    Menu_Grid_MarkReading = addEntry(Menu_Grid_Reading, tr("&Start Reading"), "Menu_Grid_MarkReading");
    Menu_Grid_MarkRead = addEntry(Menu_Grid_Reading, tr("&Finish Reading"), "Menu_Grid_MarkRead");

    Menu_Grid_Rating = Menu_Grid->addMenu(tr("Ra&ting"));
    Menu_Grid_Rating->setObjectName(QStringLiteral("Menu_Grid_Rating"));
    N1Star1 = addEntry(Menu_Grid_Rating, tr("1 Star"), "N1Star1");
    N2Star1 = addEntry(Menu_Grid_Rating, tr("2 Stars"), "N2Star1");
    N3Star1 = addEntry(Menu_Grid_Rating, tr("3 Stars"), "N3Star1");
    N4Star1 = addEntry(Menu_Grid_Rating, tr("4 Stars"), "N4Star1");
    N5Star1 = addEntry(Menu_Grid_Rating, tr("5 Stars"), "N5Star1");
    Menu_Grid_Rating->addSeparator();
    None1 = addEntry(Menu_Grid_Rating, tr("None"), "None1");

    // Sets the entry again each time the menu opens. This runs after the receivers of
    // menuAboutToShow, so m_wishListShown has the last word.
    connect(Menu_Grid, &QMenu::aboutToShow, this, [this] { Menu_Grid_ViewWishList->setVisible(m_wishListShown); });
}

// Called from the constructor's initialiser list, so it may rely only on members initialised
// before m_emptyHint.
QWidget *BookListView::buildEmptyHint()
{
    auto *hint = new QWidget(m_stack);
    hint->setObjectName(QStringLiteral("Panel_EmptyHint"));
    // The list's own background, so that the hint reads as the list area's content.
    hint->setBackgroundRole(QPalette::Base);
    hint->setAutoFillBackground(true);

    auto *heading = new QLabel(tr("There are no books in the catalogue yet."), hint);
    heading->setObjectName(QStringLiteral("Label_EmptyHint"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Relative to the inherited font: 10 points become 12.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    auto *ways = new QLabel(tr("Begin in one of these ways:"), hint);

    auto hintButton = [hint](const char *name, const QString &caption, const QString &toolTip) {
        auto *button = new QPushButton(caption, hint);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(toolTip);
        return button;
    };
    QPushButton *add =
        hintButton("Button_HintAddBook", tr("Add New Book..."), tr("Enter a book's details in the book editor"));
    // The same signal as the Insert key sends, so both ways lead to the same receiver.
    connect(add, &QPushButton::clicked, this, &BookListView::addRequested);
    QPushButton *import = hintButton("Button_HintImport", tr("Import a CSV File..."),
                                     tr("Import books from a CSV file with the data management wizard"));
    connect(import, &QPushButton::clicked, this, &BookListView::importRequested);
    QPushButton *lookUp =
        hintButton("Button_HintLookUp", tr("Look a Book Up Online..."), tr("Find a book's details online and add it"));
    connect(lookUp, &QPushButton::clicked, this, &BookListView::lookUpRequested);
    m_hintLookUp = lookUp;

    auto *buttons = new QHBoxLayout;
    // With the matching stretch after the buttons, this keeps the group centred at any width.
    buttons->addStretch(1);
    for (QPushButton *button : {add, import, lookUp})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(hint);
    layout->addStretch(1);
    for (QLabel *label : {heading, ways}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return hint;
}

// These connections are not in m_controllerConnections, so they survive a change of controller and
// need to be made only once for a changes object.
void BookListView::followChanges(const CatalogueChanges &changes)
{
    connect(&changes, &CatalogueChanges::bookChanged, this, &BookListView::updateEmptyHint);
    connect(&changes, &CatalogueChanges::tableChanged, this, &BookListView::updateEmptyHint);
}

void BookListView::setLoading(bool loading)
{
    m_loading = loading;
    updateEmptyHint();
}

// The place where the visible page is switched. A change of loading state, view style, controller
// or catalogue has to end up here to be seen.
void BookListView::updateEmptyHint()
{
    // While the catalogue loads it is not known to be empty.
    m_stack->setCurrentWidget(!m_loading && m_controller->showsEmptyCatalogueHint() ? m_emptyHint : currentView());
}

QAbstractItemView *BookListView::currentView() const
{
    // The cast gives both branches one type; the two view classes do not convert to each other.
    return m_controller->thumbnailView() ? static_cast<QAbstractItemView *>(m_icons) : m_report;
}

// The key is read before the rebuild clears the selection. The page is switched before the book is
// selected again, because SelectBookByKey() scrolls and focuses the view that currentView() names.
// If the book is not in the new list, nothing is selected.
void BookListView::setViewStyle(BookViewStyle style)
{
    const QString key = selectedKey();
    m_controller->setViewStyle(style);
    updateEmptyHint();
    m_controller->RebuildCurrentList();
    if (!key.isEmpty())
        SelectBookByKey(key);
}

void BookListView::setThumbnailSize(bool small)
{
    // Starts from the current options so that the border setting is kept; setBorders() keeps the
    // size in the same way.
    ThumbnailOptions options = m_controller->thumbnailOptions();
    options.small = small;
    m_controller->setThumbnailOptions(options);
}

void BookListView::setBorders(bool border)
{
    ThumbnailOptions options = m_controller->thumbnailOptions();
    options.border = border;
    m_controller->setThumbnailOptions(options);
}

void BookListView::applyThumbnailGeometry()
{
    // The grid follows the list as it was built, so a size option changes nothing on
    // screen until the list is built again.
    //
    // A row of cells, pictures with their captions, fits the height of the list: when
    // the list is lower than a cell (large thumbnails in the list's default height)
    // the pictures are shown smaller, down to half their size, rather than having
    // their captions cut off.
    const QSize full = model()->presentation().thumbnails.size();
    const int captionHeight = kCaptionLines * m_icons->fontMetrics().lineSpacing();
    // The height left for a picture. With a viewport of 200, spacing 4 and 15-pixel text lines it
    // is 200 - 8 - 8 - 30 - 16 = 138. It can be negative in a very low list.
    const int room =
        m_icons->viewport()->height() - 2 * m_icons->spacing() - kGridPadding - captionHeight - 2 * kCellMargin;
    // For a full size of 100x150 the limits are 75 and 150, so a room of 138 is taken as it is and
    // a negative room gives 75.
    const int height = qBound(full.height() / 2, room, full.height());
    // Continuing the example, 100x150 becomes 92x138. The cell is then 108x184 and the grid step
    // 116x192, which with the spacing fills the 200 pixels exactly.
    const QSize picture = height < full.height() ? full.scaled(full.width(), height, Qt::KeepAspectRatio) : full;
    const QSize cell(picture.width() + 2 * kCellMargin, picture.height() + captionHeight + 2 * kCellMargin);
    // Avoids a needless layout. It also ends a loop: a layout can resize the viewport, for
    // instance through a scroll bar, and eventFilter() then calls this method again.
    if (picture == m_icons->iconSize() && m_icons->gridSize() == cell + QSize(kGridPadding, kGridPadding))
        return;
    // The delegate gets its sizes first, because the two calls after it make the view lay out and
    // ask for them.
    static_cast<ThumbnailDelegate *>(m_icons->itemDelegate())->setCell(picture, cell);
    m_icons->setIconSize(picture);
    // Must use the same sum as the comparison above, or the early return would never be taken.
    m_icons->setGridSize(cell + QSize(kGridPadding, kGridPadding));
}

// Takes over widths and shown flags by column number. A shorter list leaves the remaining columns
// as they were, and surplus entries are ignored.
void BookListView::setReportColumns(const QList<ReportColumnOptions> &columns)
{
    const QList<int> checklist = checklistColumns();
    for (int column = 0; column < BookListColumn::Count && column < columns.size(); ++column) {
        m_widths[column] = columns[column].width;
        // Translates the column number into a checklist position; -1 means the user cannot switch
        // this column on or off.
        const int entry = checklist.indexOf(column);
        if (entry >= 0)
            m_checks[entry] = columns[column].shown;
        else
            m_hiddenShownFlags[column == BookListColumn::RecordKey ? 0 : 1] = columns[column].shown;
    }
    applyColumns();
}

// Takes over only which columns are shown; the widths stay as they are.
void BookListView::applyShownColumns(const QList<ReportColumnOptions> &columns)
{
    const QList<int> checklist = checklistColumns();
    for (int entry = 0; entry < checklist.size(); ++entry) {
        const int column = checklist[entry];
        // The caption has to match as well as the position, so a list made for another column
        // order does not switch the wrong columns.
        if (column < columns.size() && columns[column].caption == bookListColumnCaption(column))
            m_checks[entry] = columns[column].shown;
    }
    applyColumns();
}

// The counterpart of setReportColumns(). The widths of hidden columns are included, and the last
// field tells whether the column is in the checklist.
QList<ReportColumnOptions> BookListView::reportColumns() const
{
    QList<ReportColumnOptions> result;
    const QList<int> checklist = checklistColumns();
    for (int column = 0; column < BookListColumn::Count; ++column) {
        const int entry = checklist.indexOf(column);
        const bool shown =
            entry >= 0 ? m_checks[entry] : m_hiddenShownFlags[column == BookListColumn::RecordKey ? 0 : 1];
        result.append({bookListColumnCaption(column), shown, m_widths[column], entry >= 0});
    }
    return result;
}

// The checks are in checklist order, not by column number. A shorter list leaves the remaining
// checks unchanged.
void BookListView::applyColumnChecks(const QList<bool> &checks)
{
    for (int entry = 0; entry < m_checks.size() && entry < checks.size(); ++entry)
        m_checks[entry] = checks[entry];
    applyColumns();
}

void BookListView::setColumnWidths(const QList<int> &widths)
{
    for (int column = 0; column < BookListColumn::Count && column < widths.size(); ++column)
        m_widths[column] = widths[column];
    applyColumns();
}

// Pushes m_checks and m_widths to the header. Call it after changing either, since the header does
// not follow them by itself.
void BookListView::applyColumns()
{
    QHeaderView *header = m_report->horizontalHeader();
    // Showing a section first gives it back its old size and reports that as a resize. Without
    // this flag columnResized() would store the old size over the width about to be applied.
    m_applyingColumns = true;
    const QList<int> checklist = checklistColumns();
    for (int column = 0; column < BookListColumn::Count; ++column) {
        const int entry = checklist.indexOf(column);
        const bool shown = entry >= 0 && m_checks[entry];
        // A hidden column is 0 wide and cannot be grabbed; its remembered width stays.
        header->setSectionHidden(column, !shown);
        if (shown)
            header->resizeSection(column, m_widths[column]);
    }
    m_applyingColumns = false;
}

// Remembers a width the user has dragged. Changes made by this class itself are skipped through
// m_applyingColumns.
void BookListView::columnResized(int column, int oldWidth, int newWidth)
{
    Q_UNUSED(oldWidth);
    if (m_applyingColumns || column < 0 || column >= BookListColumn::Count)
        return;
    const int entry = checklistIndexOfColumn(column);
    if (entry < 0 || !m_checks[entry]) {
        // Only checked columns may change width.
        m_applyingColumns = true;
        // Hiding resizes the section to 0 and so calls this method again; the flag makes that
        // inner call return at once.
        m_report->horizontalHeader()->setSectionHidden(column, true);
        m_applyingColumns = false;
        return;
    }
    m_widths[column] = newWidth;
}

void BookListView::setSort(int column, bool ascending)
{
    m_controller->setSortState({column, ascending});
    // Reads the state back from the controller, so the arrow shows what the controller holds.
    showSortIndicator();
}

void BookListView::showSortIndicator()
{
    const SortState sort = m_controller->sortState();
    // Only moves the arrow. The table's own sorting is not switched on, so this does not reorder
    // rows.
    m_report->horizontalHeader()->setSortIndicator(sort.column,
                                                   sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void BookListView::rebuildKeepingSelection()
{
    const QString key = selectedKey();
    m_controller->RebuildCurrentList();
    if (!key.isEmpty())
        SelectBookByKey(key);
}

// A selected row may give one index per column, all with the same row, and only one row can be
// selected, so the first index is enough. Empty when nothing is selected.
QString BookListView::selectedKey() const
{
    const QModelIndexList selected = m_selection->selectedIndexes();
    return selected.isEmpty() ? QString() : model()->recordKey(selected.first().row());
}

QString BookListView::selectedCaption() const
{
    const QModelIndexList selected = m_selection->selectedIndexes();
    return selected.isEmpty() ? QString() : model()->text(selected.first().row(), BookListColumn::BookName);
}

// Selects, scrolls to and focuses the book in the visible view. An unknown key leaves selection
// and focus untouched. Callers should expect the keyboard focus to move to the list.
void BookListView::SelectBookByKey(const QString &key)
{
    const int item = model()->itemOfKey(key);
    if (item < 0)
        return;
    const QModelIndex index = model()->index(item, BookListColumn::BookName);
    // Selects the whole row to match the table's row selection, although the index names a single
    // cell.
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QAbstractItemView *view = currentView();
    view->scrollTo(index, QAbstractItemView::EnsureVisible);
    view->setFocus(Qt::OtherFocusReason);
}

// Repeated empty selections are reported once, but a key is reported even if it is unchanged, so
// receivers can refresh after a rebuild. Going from book 7 through a reset back to book 7 sends
// "7", then an empty key, then "7" again.
void BookListView::reportSelection()
{
    const QString key = selectedKey();
    if (key.isEmpty() && m_lastKey.isEmpty())
        return;
    // Stored before the signal, so that a receiver causing another report is compared with the new
    // key.
    m_lastKey = key;
    emit selectionChanged(key);
}

void BookListView::setWishListModuleShown(bool shown)
{
    m_wishListShown = shown;
    Menu_Grid_ViewWishList->setVisible(shown);
}

void BookListView::openMenu(QAbstractItemView *view, const QPoint &position)
{
    // No menu over empty space, without a selection, or for a book with an empty name.
    if (!view->indexAt(position).isValid() || selectedKey().isEmpty() || selectedCaption().isEmpty())
        return;
    // Sent before the menu opens, so receivers can still adjust its entries.
    emit menuAboutToShow();
    // The position is relative to the viewport; mapping it from the view itself would be off by
    // the header and frame. The call returns without waiting for a choice.
    Menu_Grid->popup(view->viewport()->mapToGlobal(position));
}

bool BookListView::eventFilter(QObject *watched, QEvent *event)
{
    // Does not return here, because the viewport still has to handle its own resize.
    if (watched == m_icons->viewport() && event->type() == QEvent::Resize)
        applyThumbnailGeometry();
    if (event->type() == QEvent::KeyPress && (watched == m_icons || watched == m_report)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter key carries the keypad modifier and must still work. Combinations
        // such as Ctrl+Delete are left to the view.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QWidget::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Delete:
            // Unlike a double click, the keys do not check for a selection, so receivers of the
            // delete and edit signals must cope with an empty selectedKey(). Returning true keeps
            // the key from the view.
            emit deleteRequested();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit editRequested();
            return true;
        case Qt::Key_Insert:
            emit addRequested();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
