/*
 * Remembers which list is showing and fills it on command. Each view command gives fill() a kind,
 * a title and a function that finds the rows; fill() records the kind, empties the model, builds
 * and sorts the items and announces the result by signals. The recorded kind later lets
 * RebuildCurrentList run the same list again, through fillKind for the built-in kinds and through
 * registered handlers for browse picks and searches.
 */
#include "browse/BookListController.h"

#include "browse/BookListFilters.h"
#include "store/Catalogue.h"

#include <QCoreApplication>

QString booksInDatabaseText(const CatalogTable &books)
{
    return QCoreApplication::translate("BookListController", "%n Books In Database", nullptr, books.RecordCount());
}

QString booksInWishListText(const CatalogTable &wishList)
{
    return QCoreApplication::translate("BookListController", "%n Books In Wish List", nullptr, wishList.RecordCount());
}

BookListController::BookListController(const Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_model(new BookListModel(catalogue, this)),
      m_thumbnails(new ThumbnailProvider(this)), m_formats(RegionalFormats::current()),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    // The model and the thumbnail provider are children of the controller, so Qt deletes them with
    // it.
    m_model->setThumbnailProvider(m_thumbnails);
    connect(m_model, &BookListModel::countTextChanged, this, &BookListController::countTextChanged);
}

void BookListController::setDataDirectory(const DataDirectory &dataDirectory)
{
    m_thumbnails->setDataDirectory(dataDirectory);
}

void BookListController::setDialogs(Dialogs *dialogs)
{
    m_thumbnails->setDialogs(dialogs);
}

void BookListController::setRegionalFormats(const RegionalFormats &formats)
{
    // This copy serves the date limit of "Recently Read", the model's copy the cell texts. The
    // list is not filled again here.
    m_formats = formats;
    m_model->setRegionalFormats(formats);
}

void BookListController::setSortState(SortState state)
{
    if (state.column < 0 || state.column >= BookListColumn::Count)
        state.column = BookListColumn::BookName;
    // Only a real change is signalled, so a receiver that sets the same state back starts no loop.
    if (state == m_sort)
        return;
    m_sort = state;
    emit sortChanged(m_sort);
}

void BookListController::sortByHeader(int column)
{
    if (column < 0 || column >= BookListColumn::Count)
        return;
    // setSortState only records the state, so the list has to be sorted explicitly afterwards.
    setSortState(sortAfterHeaderClick(m_sort, column));
    sortList();
}

void BookListController::sortList()
{
    m_model->sort(m_sort.column, m_sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void BookListController::fill(const BookListFill &request)
{
    emit workingChanged(true);
    // The kind and its details are set before the model is emptied, so a slot called by the
    // model's count signal already sees those of the new list. For kinds other than
    // BrowseSelection the browse index falls back to -1 and the series flag to false, whatever the
    // request holds.
    m_kind = request.kind;
    m_browseIndex = request.kind == ListKind::BrowseSelection ? request.browseIndex : -1;
    m_seriesBrowse = request.kind == ListKind::BrowseSelection && request.seriesBrowse;
    m_title = request.title;

    m_model->ClearBookList();
    m_thumbnails->clear();
    BookListModel::Presentation presentation;
    presentation.thumbnailView = thumbnailView();
    presentation.seriesBrowse = m_seriesBrowse;
    presentation.thumbnails = m_thumbnailOptions;
    // The row function runs here, with the busy signal sent and the old list gone; a request
    // without one gives an empty list. The presentation goes in with the rows because the items'
    // captions depend on it.
    m_model->setItems(request.rows ? request.rows() : std::vector<int>(), presentation);

    // This replaces the sort state rather than bypassing it, so it still holds if the next filling
    // is in report view. While a series is browsed, Sort Key holds the book number.
    if (thumbnailView())
        setSortState({m_seriesBrowse ? int(BookListColumn::SortKey) : int(BookListColumn::BookName), true});
    sortList();

    emit listFilled(m_kind, m_title);
    emit workingChanged(false);
}

void BookListController::viewAllBooks()
{
    fill(
        {ListKind::AllBooks, ListTitle(ListKind::AllBooks), [this] { return BookListFilters::allBooks(m_catalogue); }});
}

void BookListController::viewCurrentlyReading()
{
    fill({ListKind::CurrentlyReading, ListTitle(ListKind::CurrentlyReading),
          [this] { return BookListFilters::currentlyReading(m_catalogue, m_readingLocation); }});
}

void BookListController::viewAllUnread()
{
    fill({ListKind::AllUnread, ListTitle(ListKind::AllUnread),
          [this] { return BookListFilters::allUnread(m_catalogue); }});
}

void BookListController::viewAllRead()
{
    fill({ListKind::AllRead, ListTitle(ListKind::AllRead), [this] { return BookListFilters::allRead(m_catalogue); }});
}

void BookListController::viewRecentlyRead()
{
    // The clock is read when the rows are found, so a later rebuild uses a later limit.
    fill({ListKind::RecentlyRead, ListTitle(ListKind::RecentlyRead),
          [this] { return BookListFilters::recentlyRead(m_catalogue, m_clock(), m_recentlyReadDays, m_formats); }});
}

void BookListController::fillKind(ListKind kind)
{
    switch (kind) {
    case ListKind::AllBooks:
        viewAllBooks();
        break;
    case ListKind::CurrentlyReading:
        viewCurrentlyReading();
        break;
    case ListKind::AllUnread:
        viewAllUnread();
        break;
    case ListKind::AllRead:
        viewAllRead();
        break;
    case ListKind::RecentlyRead:
        viewRecentlyRead();
        break;
    case ListKind::BrowseSelection:
    case ListKind::SearchResults:
        break;
    }
}

void BookListController::RebuildCurrentList()
{
    // Copied because the command or handler may fill another kind; the closing signal still names
    // the kind the rebuild began with.
    const ListKind kind = m_kind;
    switch (kind) {
    case ListKind::AllBooks:
    case ListKind::CurrentlyReading:
    case ListKind::AllUnread:
    case ListKind::AllRead:
    case ListKind::RecentlyRead:
        if (!isEmpty())
            fillKind(kind);
        break;
    case ListKind::BrowseSelection:
    case ListKind::SearchResults: {
        // The copy lets a handler replace its own registration while it runs. A kind without a
        // handler gives an empty function, which is skipped.
        const std::function<void()> handler = m_rebuildHandlers.value(int(kind));
        if (handler && (kind == ListKind::BrowseSelection || !isEmpty()))
            handler();
        break;
    }
    }
    emit currentListRebuilt(kind);
}

void BookListController::RebuildOrViewAll()
{
    if (!isEmpty()) {
        RebuildCurrentList();
        return;
    }
    viewAllBooks();
    // fill() does not send this signal itself, so it is sent here as RebuildCurrentList would do.
    emit currentListRebuilt(ListKind::AllBooks);
}

void BookListController::followChanges(const CatalogueChanges &changes)
{
    connect(&changes, &CatalogueChanges::bookChanged, this, [this](const QString &key) {
        // The rebuild comes first because it replaces the items, and a selection made before it
        // would be lost.
        RebuildCurrentList();
        emit selectAfterChange(key);
    });
}

void BookListController::setRebuildHandler(ListKind kind, std::function<void()> handler)
{
    // A second handler for the same kind replaces the first.
    m_rebuildHandlers.insert(int(kind), std::move(handler));
}

void BookListController::ClearBookList()
{
    m_model->ClearBookList();
    m_thumbnails->clear();
}

bool BookListController::showsEmptyCatalogueHint() const
{
    // Both tests are needed: a filter without hits also leaves the list empty while the catalogue
    // has books.
    return isEmpty() && m_catalogue.Database_Books.RecordCount() == 0;
}
