#include "browse/ListKind.h"

QString ListTitle(ListKind kind)
{
    switch (kind) {
    case ListKind::AllBooks:
        return QStringLiteral("All Books");
    case ListKind::CurrentlyReading:
        return QStringLiteral("Currently Reading Books");
    case ListKind::AllUnread:
        return QStringLiteral("All Unread Books");
    case ListKind::AllRead:
        return QStringLiteral("All Read Books");
    case ListKind::RecentlyRead:
        return QStringLiteral("Recently Read Books");
    case ListKind::BrowseSelection:
    case ListKind::SearchResults:
        break;
    }
    return QString();
}
