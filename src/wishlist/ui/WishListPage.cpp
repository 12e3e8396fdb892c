/*
 * Joins the wish list's controller, grid, search footer and context menu into one widget. Requests
 * from them end up in runCommand() or find(); runCommand() takes the grid's selected row, checks
 * that the command fits it, and hands changes to afterChange(), which moves the selection and
 * tells the window by signals. The editors run modally from here, and a save or an author change
 * in them leads to rebuildAndReselect(). Since commands act on the selected row, the row meant
 * must be selected before a command on it runs.
 */
#include "wishlist/ui/WishListPage.h"

#include "browse/BookListModel.h"
#include "browse/BrowseList.h"
#include "core/Dialogs.h"
#include "settings/MainWindowSettings.h"
#include "store/CellSearch.h"
#include "store/ui/GridFindBar.h"
#include "wishlist/WishAuthorEditor.h"
#include "wishlist/ui/TwishAuthorForm.h"
#include "wishlist/ui/TwishForm.h"
#include "wishlist/ui/WishListGrid.h"
#include "wishlist/ui/WishListIcons.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The columns the search footer looks through: those the grid shows.
constexpr int kFirstSearchColumn = WishGridCol::Title;
constexpr int kSearchColumns = WishGridCol::Isbn - WishGridCol::Title + 1;

} // namespace

// The catalogue and the dialogs are held by reference and must outlive the page, while the data
// directory is copied. Controller, grid, footer and menu have the page as parent, which deletes
// them.
WishListPage::WishListPage(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue), m_dialogs(dialogs), m_dataDirectory(dataDirectory),
      m_controller(new WishListController(catalogue, this)), m_grid(new WishListGrid(this)),
      m_footer(new GridFindBar(this)), m_menu(new QMenu(this)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("TabSheet_WishList"));
    m_controller->setDialogs(&m_dialogs);
    WishListModel *model = m_controller->model();
    model->setBookIcon(WishBookIcon());
    model->setFlagIcons(WishOverdueFlagIcon(), WishCurrentMonthFlagIcon());
    m_grid->setWishListModel(model);
    m_grid->setColumnWidths(defaultWishlistColumnWidths());
    m_footer->setObjectName(QStringLiteral("Panel_WishListSearch"));
    m_footer->Button_Close->setObjectName(QStringLiteral("Button_ExitSearch"));
    m_menu->setObjectName(QStringLiteral("Menu_WishList"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);

    connect(m_controller, &WishListController::workingChanged, this, &WishListPage::workingChanged);
    connect(m_controller, &WishListController::bookCountChanged, this,
            [this](int count) { emit viewCountChanged(booksInViewText(count)); });
    connect(m_controller, &WishListController::viewChanged, this, [this] {
        emit titleChanged(title());
        emit printEnabledChanged(printEnabled());
        // Activating the module leaves the search as the window enables it; a view
        // without rows has nothing to search.
        if (m_controller->activeView())
            emit searchEnabledChanged(searchEnabled());
        emit viewChanged();
        emit commandStateChanged(commandState());
    });
    connect(m_grid, &WishListGrid::selectedRowChanged, this, [this] { emit commandStateChanged(commandState()); });
    connect(m_grid, &WishListGrid::columnWidthsChanged, this, &WishListPage::columnWidthsChanged);
    connect(m_grid, &WishListGrid::addRequested, this, [this] { runCommand(WishListCommand::AddBook); });
    connect(m_grid, &WishListGrid::deleteRequested, this, [this] { runCommand(WishListCommand::DeleteBook); });
    // The controller picks the command for the row, or none. runCommand() then works on the
    // selected row rather than the one passed along, so the two must agree.
    connect(m_grid, &WishListGrid::activateRequested, this, [this](int row) {
        if (const std::optional<WishListCommand> command = m_controller->activationCommand(row))
            runCommand(*command);
    });
    connect(m_grid, &WishListGrid::menuRequested, this,
            [this](int row, const QPoint &at) { prepareContextMenu(row)->popup(at); });

    connect(m_footer, &GridFindBar::findRequested, this, [this](bool forward) { find(forward); });
    connect(m_footer, &GridFindBar::highlightChanged, this, &WishListPage::updateHighlight);
    // The one place that reports closing, which is why toggleSearchFooter() itself reports only
    // the opening.
    connect(m_footer, &GridFindBar::closed, this, [this] {
        updateHighlight();
        m_grid->setFocus(Qt::OtherFocusReason);
        emit searchFooterToggled(false);
    });
}

WishListPage::~WishListPage() = default;

void WishListPage::setOptions(const WishListOptions &options)
{
    m_controller->setOptions(options);
    m_grid->setHeaderShown(options.showHeader);
}

void WishListPage::applyOptions(const MainWindowOptions &options)
{
    setOptions(WishListOptionsFrom(options));
    setColumnWidths(options.wishlistColumnWidths);
}

void WishListPage::setColumnWidths(const QList<int> &widths)
{
    m_grid->setColumnWidths(widths);
}

QList<int> WishListPage::columnWidths() const
{
    return m_grid->columnWidths();
}

void WishListPage::setClock(WishListController::Clock clock)
{
    m_controller->setClock(std::move(clock));
}

QString WishListPage::viewCountText() const
{
    return booksInViewText(m_controller->bookCount());
}

int WishListPage::selectedRow() const
{
    return m_grid->selectedRow();
}

void WishListPage::activateModule()
{
    if (m_footer->isVisible())
        m_footer->closeBar();
    m_controller->activateModule();
}

void WishListPage::showView(WishListView view)
{
    m_controller->showView(view);
    // As a grid shows its first row selected, the commands are ready at once.
    m_grid->selectModelRow(m_controller->model()->hasContent() ? 0 : -1);
}

// Shared end of deleting, duplicating and moving. The row is selected first because commandState()
// reads the grid's selection; the selection is set even when nothing changed, but wishListChanged
// goes out only for a real change.
void WishListPage::afterChange(const WishListChange &change)
{
    m_grid->selectModelRow(change.selectRow);
    if (change.changed)
        emit wishListChanged();
    emit commandStateChanged(commandState());
}

void WishListPage::rebuildAndReselect()
{
    // The old selection must be read before the rebuild, as row numbers may mean other rows
    // afterwards; the controller returns the row to select in the new layout.
    const int row = m_controller->rebuildActiveView(m_grid->selectedRow());
    m_grid->selectModelRow(row);
}

// Row and state are read once, before any change. Adding needs no row; editing, deleting,
// duplicating, moving and copying look at the state flags, while the author, website and series
// jumps do their own checks. A failed check ends in silence.
void WishListPage::runCommand(WishListCommand command)
{
    const int row = selectedRow();
    const WishListCommandState state = m_controller->commandState(row);
    switch (command) {
    case WishListCommand::AddBook:
        openWishForm(QString());
        break;
    case WishListCommand::EditBook:
        if (state.editBook)
            openWishForm(m_controller->keyAt(row));
        break;
    case WishListCommand::DeleteBook:
        if (state.deleteBook)
            afterChange(m_controller->deleteBook(row));
        break;
    case WishListCommand::DuplicateBook:
        if (state.duplicateBook)
            afterChange(m_controller->duplicateBook(row));
        break;
    case WishListCommand::MoveUp:
        if (state.moveUp)
            afterChange(m_controller->moveUp(row));
        break;
    case WishListCommand::MoveDown:
        if (state.moveDown)
            afterChange(m_controller->moveDown(row));
        break;
    case WishListCommand::CopyToClipboard:
        if (state.copy)
            QGuiApplication::clipboard()->setText(m_controller->copyText(row));
        break;
    case WishListCommand::EditAuthor:
        // keyAt() yields an author's key here and a book's key in EditBook, so the state flags
        // have to keep the two kinds of row apart. The short circuit keeps the editor shut when
        // the flag is off.
        if (state.editAuthor && editAuthor(m_controller->keyAt(row)))
            rebuildAndReselect();
        break;
    case WishListCommand::ViewAuthor:
        if (m_controller->model()->isAuthorRow(row))
            emit viewAuthorRequested(m_controller->authorNameAt(row));
        break;
    case WishListCommand::VisitWebsite: {
        // Only web addresses are opened; a bare host is taken as http.
        const QUrl url = WishWebsiteUrl(m_controller->authorUrlAt(row));
        if (url.isValid() && m_openUrl)
            m_openUrl(url);
        break;
    }
    case WishListCommand::ViewSeries:
        if (seriesListed(m_controller->seriesAt(row)))
            emit viewSeriesRequested(m_controller->seriesAt(row));
        break;
    }
}

// Fills the series list from the catalogue at each call, so the answer is current but costs
// building the list; a negative result means the series is not in it.
bool WishListPage::seriesListed(const QString &series) const
{
    // A book without a series has none to show.
    if (series.isEmpty())
        return false;
    return BrowseReselect(FillBrowseList(m_catalogue, BrowseWhat::Series), series) >= 0;
}

// A negative row leaves the selection as it is. The one menu object is reused, so the returned
// pointer stays valid but its actions last only until the next call.
QMenu *WishListPage::prepareContextMenu(int row)
{
    // The menu's commands act on the selected row: the row it opens for.
    if (row >= 0 && row != selectedRow())
        m_grid->selectModelRow(row);
    m_menu->clear();
    const QList<WishListMenuEntry> entries =
        m_controller->contextMenu(row, [this](const QString &series) { return seriesListed(series); });
    for (const WishListMenuEntry &entry : entries) {
        // Tied to visibility so that a hidden entry does not leave its separator behind.
        if (entry.separatorBefore && entry.visible)
            m_menu->addSeparator();
        QAction *action = m_menu->addAction(entry.caption);
        action->setObjectName(entry.objectName);
        action->setVisible(entry.visible);
        action->setEnabled(entry.enabled);
        // The command is copied since the entry list is gone when the action fires; the row is not
        // captured, so the row selected at that time counts.
        connect(action, &QAction::triggered, this, [this, command = entry.command] { runCommand(command); });
    }
    return m_menu;
}

// Opens the editor for the entry with the key, or for a new one when the key is empty. Only an
// existing entry gets the delete command.
void WishListPage::openWishForm(const QString &key)
{
    bool authorChanged = false;
    TwishForm form(m_catalogue, m_dialogs, m_dataDirectory, window());
    form.editor().setClock([this] { return m_controller->today(); });
    form.setUrlOpener(m_openUrl);
    form.setBookEditorOptions(m_bookOptions);
    form.setBookEditorRunner(m_runBookForm);
    // Author edits made from inside the form are remembered, because they stand even when the form
    // is cancelled afterwards.
    form.setAuthorEditor([this, &authorChanged](const QString &authorKey) {
        if (editAuthor(authorKey))
            authorChanged = true;
    });
    if (!key.isEmpty()) {
        // The record edited is the one selected in the grid.
        form.setDeleteCommand([this] {
            const WishListChange change = m_controller->deleteBook(selectedRow());
            if (change.changed)
                afterChange(change);
            return change.changed;
        });
        form.LoadWishBook(key);
    }
    const int result = m_runWishForm ? m_runWishForm(form) : form.exec();
    if (!form.completedBookKey().isEmpty())
        emit bookAdded(form.completedBookKey());
    const bool saved = result == QDialog::Accepted;
    // An author change calls for a rebuild even after a cancel; wishListChanged, though, is sent
    // here only after a save.
    if (saved || authorChanged)
        rebuildAndReselect();
    if (saved)
        emit wishListChanged();
    emit commandStateChanged(commandState());
}

bool WishListPage::editAuthor(const QString &authorKey)
{
    TwishAuthorForm form(m_catalogue, m_dialogs, m_dataDirectory, window());
    form.setWishListShown(m_moduleShown);
    form.setUrlOpener(m_openUrl);
    form.LoadAuthor(authorKey);
    const int result = m_runAuthorForm ? m_runAuthorForm(form) : form.exec();
    // Checked before the result, so a deletion counts as true whatever code the dialog closed
    // with. The rebuild comes first, so receivers of authorDeleted find the page's own view
    // already renewed.
    if (form.wasDeleted()) {
        rebuildAndReselect();
        emit authorDeleted(authorKey);
        return true;
    }
    return result == QDialog::Accepted;
}

void WishListPage::toggleSearchFooter()
{
    if (m_footer->isVisible()) {
        m_footer->closeBar();
        return;
    }
    m_footer->open();
    emit searchFooterToggled(true);
}

bool WishListPage::find(bool forward)
{
    const WishListModel *model = m_controller->model();
    const QModelIndex current = m_grid->currentIndex();
    const int column = current.column() - kFirstSearchColumn;
    // A missing current cell, or one outside the searched columns, gives a default CellPos, so the
    // search has no starting cell. Columns are counted from Title here: Title is 0, and a column
    // to its left turns negative and is refused.
    const CellPos from =
        current.isValid() && column >= 0 && column < kSearchColumns ? CellPos{column, current.row()} : CellPos{};
    const CellMatcher matcher(m_footer->text(), m_footer->matchCase());
    // FindCell asks by column and row, the model by row and column; the offset turns the search's
    // column back into the grid's.
    const auto cellAt = [model](int col, int row) { return model->text(row, col + kFirstSearchColumn).toUtf8(); };
    const CellPos found = FindCell(kSearchColumns, 0, model->count(), cellAt, from, matcher, forward);
    if (!found.isValid())
        return false;
    const QModelIndex cell = model->index(found.row, found.col + kFirstSearchColumn);
    // Becomes the starting cell of the next search, so repeated calls walk on from match to match.
    m_grid->setCurrentIndex(cell);
    m_grid->scrollTo(cell);
    return true;
}

void WishListPage::updateHighlight()
{
    m_grid->setHighlight(m_footer->isHighlighting() ? CellMatcher(m_footer->text(), m_footer->matchCase())
                                                    : CellMatcher());
}

int WishListPage::jumpToAuthor(const QString &authorName)
{
    const int row = m_controller->jumpToAuthor(authorName);
    m_grid->selectModelRow(row);
    return row;
}

int WishListPage::jumpToAuthorOfBook(const QString &bookKey)
{
    const int row = m_controller->jumpToAuthorOfBook(bookKey);
    m_grid->selectModelRow(row);
    return row;
}
