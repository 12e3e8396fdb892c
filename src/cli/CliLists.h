#pragma once

#include "browse/ListKind.h"
#include "wishlist/WishListRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

class BookListController;
class CatalogueSession;
class WishListController;

// The book list's own lists on the command line: "all", "reading", "unread", "read", "recent".
const QStringList &listKindNames();
ListKind listKindOfName(const QString &name);
// The report column of a caption, compared without regard to case; -1 when none.
int reportColumnOfCaption(const QString &caption);

struct ListRequest
{
    ListKind kind = ListKind::AllBooks;
    int sortColumn = -1; // -1: the window's last sort
    bool descending = false;
};

// Fills the book list as the window does in report view: the catalogue as the window has
// it after starting (in memory only), its reading location, recent days and, unless asked
// otherwise, its last sort.
void FillBookListAsWindow(CatalogueSession &session, const ListRequest &request, BookListController &books);
// The name of the started-reading location as the window has it after starting.
QString ReadingLocationAsWindow(CatalogueSession &session);
// Builds a wish list view as the window does, with the wish list options of the settings
// and `today` for the release flags.
void ShowWishListAsWindow(CatalogueSession &session, WishListView view, QDate today, WishListController &wishes);
