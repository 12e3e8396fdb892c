/*
 * Brings the book list and the wish list to the state the window has after starting, working from
 * the settings file and the catalogue session. The book list functions go through windowOptions
 * first, because it makes the session ensure its reading locations before the reading choice is
 * asked for. The lookups at the top turn typed names and captions into list kinds and column
 * numbers.
 */
#include "cli/CliLists.h"

#include "browse/BookListColumns.h"
#include "browse/BookListController.h"
#include "catalog/CatalogueSession.h"
#include "core/RegionalFormats.h"
#include "settings/MainWindowSettings.h"
#include "wishlist/WishListController.h"

// The order is fixed: listKindOfName uses a name's position here as the index into its own array.
const QStringList &listKindNames()
{
    static const QStringList names = {QStringLiteral("all"), QStringLiteral("reading"), QStringLiteral("unread"),
                                      QStringLiteral("read"), QStringLiteral("recent")};
    return names;
}

// The name must be one of listKindNames(), in the same case, because its position is used
// unchecked. "unread" is at position 2 and gives AllUnread.
ListKind listKindOfName(const QString &name)
{
    static const ListKind kinds[] = {ListKind::AllBooks, ListKind::CurrentlyReading, ListKind::AllUnread,
                                     ListKind::AllRead, ListKind::RecentlyRead};
    return kinds[listKindNames().indexOf(name)];
}

int reportColumnOfCaption(const QString &caption)
{
    for (int column = 0; column < BookListColumn::Count; ++column) {
        if (bookListColumnCaption(column).compare(caption, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

namespace {

MainWindowOptions windowOptions(CatalogueSession &session)
{
    MainWindowReadContext context;
    context.dataFolder = session.dataDirectory().path;
    context.reportColumns = defaultReportColumns();
    MainWindowOptions options = defaultMainWindowOptions(context);
    readMainWindowOptions(session.settingsFile(), options, context);
    session.ensureReadingLocations(options.readingLocation, options.readLocation);
    return options;
}

} // namespace

QString ReadingLocationAsWindow(CatalogueSession &session)
{
    // Called for its effect on the session; the options themselves are not needed here.
    windowOptions(session);
    const ReadingLocationChoice &reading = session.readingChoice();
    return reading.entries.value(reading.selected);
}

void FillBookListAsWindow(CatalogueSession &session, const ListRequest &request, BookListController &books)
{
    const MainWindowOptions options = windowOptions(session);
    books.setRegionalFormats(RegionalFormats::current());
    books.setViewStyle(BookViewStyle::Report);
    const ReadingLocationChoice &reading = session.readingChoice();
    books.setReadingLocation(reading.entries.value(reading.selected));
    books.setRecentlyReadDays(options.recentlyReadDays);
    // A requested column sorts ascending unless descending was asked for. Without one the stored
    // column stays, descending wins if asked for, and otherwise a stored direction of 1 means
    // ascending.
    if (request.sortColumn >= 0)
        books.setSortState({request.sortColumn, !request.descending});
    else
        books.setSortState({options.sortingColumn, request.descending ? false : options.sortingDirection == 1});
    // Comes last, when formats, style, reading location, days and sort are all set.
    books.fillKind(request.kind);
}

void ShowWishListAsWindow(CatalogueSession &session, WishListView view, QDate today, WishListController &wishes)
{
    MainWindowReadContext context;
    context.dataFolder = session.dataDirectory().path;
    MainWindowOptions options = defaultMainWindowOptions(context);
    readMainWindowOptions(session.settingsFile(), options, context);

    wishes.setOptions(WishListOptionsFrom(options));
    // The date is captured by value, so the clock still works after this function has returned.
    wishes.setClock([today] { return today; });
    wishes.showView(view);
}
