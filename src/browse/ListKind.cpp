/*
 * Maps a list kind to its header title, translated at each call so that it follows the translator
 * installed at that moment.
 */
#include "browse/ListKind.h"

#include <QCoreApplication>

QString ListTitle(ListKind kind)
{
    switch (kind) {
    case ListKind::AllBooks:
        return QCoreApplication::translate("ListKind", "All Books");
    case ListKind::CurrentlyReading:
        return QCoreApplication::translate("ListKind", "Currently Reading Books");
    case ListKind::AllUnread:
        return QCoreApplication::translate("ListKind", "All Unread Books");
    case ListKind::AllRead:
        return QCoreApplication::translate("ListKind", "All Read Books");
    case ListKind::RecentlyRead:
        return QCoreApplication::translate("ListKind", "Recently Read Books");
    // Both fall out to the empty title; with no default label, compilers can warn when a new kind
    // is left out.
    case ListKind::BrowseSelection:
    case ListKind::SearchResults:
        break;
    }
    return QString();
}
