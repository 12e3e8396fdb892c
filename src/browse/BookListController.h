#pragma once

#include "browse/BookListModel.h"
#include "browse/BookListSort.h"
#include "browse/BookThumbnails.h"
#include "browse/ListKind.h"
#include "catalog/CatalogueChanges.h"
#include "core/RegionalFormats.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Catalogue;
class CatalogTable;
class Dialogs;

// The two presentations of the book list.
enum class BookViewStyle
{
    Thumbnails,
    Report
};

// "N Books In Database" and "N Books In Wish List": the record rows of the table,
// 0 for an empty table.
QString booksInDatabaseText(const CatalogTable &books);
QString booksInWishListText(const CatalogTable &wishList);

// One filling of the list: which command fills it and the books rows it lists.
struct BookListFill
{
    ListKind kind = ListKind::AllBooks;
    QString title; // the header title while this list shows
    // The books rows that pass the kind's filter, in the order they are added. Run
    // once the busy indicator is on.
    std::function<std::vector<int>()> rows;
    bool seriesBrowse = false; // a browse pick of a series: numbered captions, ordered by number
    int browseIndex = -1;      // the browse entry picked, for BrowseSelection
};

// The book list without its window: which command filled it (ListKind), the
// presentation the next filling uses (view style, thumbnail options), the sort state,
// and the filling commands of the "View All Books" and "Read Books" buttons, with the
// rebuild rule that re-runs the current one after a change to the catalogue.
//
// Lists of browse picks and searches are filled by their own code through fill(); the
// rebuild runs them again through the handler registered for their kind.
class BookListController : public QObject
{
    Q_OBJECT

public:
    explicit BookListController(const Catalogue &catalogue, QObject *parent = nullptr);

    const Catalogue &catalogue() const { return m_catalogue; }
    BookListModel *model() const { return m_model; }
    ThumbnailProvider *thumbnails() const { return m_thumbnails; }

    // Where cover pictures are found (their images/ folder), and where warnings go.
    void setDataDirectory(const DataDirectory &dataDirectory);
    void setDialogs(Dialogs *dialogs);
    void setRegionalFormats(const RegionalFormats &formats);
    // The current date and time, for "Recently Read".
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Presentation of the lists filled from now on; the list showing keeps its own
    // until it is filled again.
    void setViewStyle(BookViewStyle style) { m_viewStyle = style; }
    BookViewStyle viewStyle() const { return m_viewStyle; }
    bool thumbnailView() const { return m_viewStyle == BookViewStyle::Thumbnails; }
    void setThumbnailOptions(const ThumbnailOptions &options) { m_thumbnailOptions = options; }
    ThumbnailOptions thumbnailOptions() const { return m_thumbnailOptions; }

    // The name of the started-reading location ("Currently Reading"), and the number
    // of days that count as recent ("Recently Read").
    void setReadingLocation(const QString &name) { m_readingLocation = name; }
    QString readingLocation() const { return m_readingLocation; }
    void setRecentlyReadDays(int days) { m_recentlyReadDays = days; }
    int recentlyReadDays() const { return m_recentlyReadDays; }

    // The sort column and direction. Setting them does not sort: they apply from the
    // next filling on (in thumbnail view a filling sorts by caption ascending).
    SortState sortState() const { return m_sort; }
    void setSortState(SortState state);
    // A click on a report column header: the header rule, then the list is sorted.
    void sortByHeader(int column);

    ListKind listKind() const { return m_kind; }
    QString title() const { return m_title; }
    int browseIndex() const { return m_browseIndex; }
    bool seriesBrowse() const { return m_seriesBrowse; }
    bool isEmpty() const { return m_model->isEmpty(); }
    int count() const { return m_model->count(); }
    QString countText() const { return m_model->countText(); }

    // The filling frame: busy on, the kind set, the list emptied and built from the
    // rows, sorted (by caption ascending in thumbnail view, or by book number while a
    // series is browsed there), listFilled, busy off.
    void fill(const BookListFill &request);

    // "View All Books" and the four "Read Books" commands.
    void viewAllBooks();
    void viewCurrentlyReading();
    void viewAllUnread();
    void viewAllRead();
    void viewRecentlyRead();
    // One of the five commands above, by its kind; other kinds do nothing.
    void fillKind(ListKind kind);

    // Rebuilds the list of the current kind after a change to the catalogue. An empty
    // list stays empty. By kind:
    // - AllBooks and the four reading kinds: their command runs again if the list has items;
    // - BrowseSelection: its handler runs, always (it refreshes the browse list first and
    //   picks again only while the list has items);
    // - SearchResults: its handler runs if the list has items.
    // currentListRebuilt follows in every case (after "View All Books" the window then
    // refreshes the browse list when that module is active).
    void RebuildCurrentList();
    // After a book was added: the rebuild above, except that when no list is showing
    // (the list is empty) "View All Books" fills it, so that the new book is in view.
    void RebuildOrViewAll();
    void setRebuildHandler(ListKind kind, std::function<void()> handler);
    // Rebuilds the list after a book command and asks for that book to be selected again.
    void followChanges(const CatalogueChanges &changes);

    // Removes all items and thumbnails: "0 Books In View". The kind stays.
    void ClearBookList();

    // Whether the list area shows the first steps instead of a list: no list is
    // showing and the catalogue holds no book.
    bool showsEmptyCatalogueHint() const;

signals:
    // The busy indicator: on before a list is built, off after.
    void workingChanged(bool working);
    void listFilled(ListKind kind, const QString &title);
    void currentListRebuilt(ListKind kind);
    void countTextChanged(const QString &text);
    void sortChanged(SortState state);
    // After a rebuild for a changed book: the book to select (empty: none).
    void selectAfterChange(const QString &key);

private:
    void sortList();

    const Catalogue &m_catalogue;
    BookListModel *m_model;
    ThumbnailProvider *m_thumbnails;
    RegionalFormats m_formats;
    std::function<QDateTime()> m_clock;

    BookViewStyle m_viewStyle = BookViewStyle::Thumbnails;
    ThumbnailOptions m_thumbnailOptions;
    QString m_readingLocation = QStringLiteral("Reading");
    int m_recentlyReadDays = 14;
    SortState m_sort;

    ListKind m_kind = ListKind::AllBooks;
    QString m_title;
    int m_browseIndex = -1;
    bool m_seriesBrowse = false;
    QHash<int, std::function<void()>> m_rebuildHandlers;
};
