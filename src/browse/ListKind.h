#pragma once

#include <QString>

// Which command filled the book list; it decides how the list is rebuilt.
enum class ListKind
{
    AllBooks,
    BrowseSelection,
    CurrentlyReading,
    AllUnread,
    SearchResults,
    RecentlyRead,
    AllRead
};

// The header title of a list of this kind; empty for the kinds whose title their
// command sets (a browse pick, a search).
QString ListTitle(ListKind kind);
