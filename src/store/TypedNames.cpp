#include "store/TypedNames.h"

#include "store/Lookups.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"

QString AddLookupRecord(CatalogTable &lookup, const QString &name, bool isAuthor)
{
    const QString key = NewRecordKey(lookup);
    const int row = lookup.AppendRow();
    lookup.SetCell(0, row, key);
    lookup.SetCell(1, row, name);
    if (isAuthor)
        lookup.SetCell(AuthorCol::DisplayName, row, name);
    return key;
}

QString ResolveTypedName(CatalogTable &lookup, const QString &nameHeader, const PickList &pickList, const QString &text,
                         bool isAuthor)
{
    const QString key = FindListIndex(pickList, text) < 0 ? AddLookupRecord(lookup, text, isAuthor)
                                                          : KeyForName(lookup, text, nameHeader);
    return text.isEmpty() ? QString() : key;
}
