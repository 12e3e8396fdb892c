#include "store/TypedNames.h"

#include "store/Lookups.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"

QString AddLookupRecord(CatalogTable &lookup, const QString &name, bool isAuthor)
{
    return QString::fromLatin1(AddLookupRecordUtf8(lookup, name.toUtf8(), isAuthor));
}

QByteArray AddLookupRecordUtf8(CatalogTable &lookup, QByteArrayView name, bool isAuthor)
{
    // The whole row in one step: filling an empty appended row cell by cell would make
    // the name indexes look for the other rows with an empty name each time.
    QByteArray key = NewRecordKeyUtf8(lookup);
    const QByteArrayView cells[] = {key, name, name};
    lookup.AppendRowUtf8(cells, isAuthor ? AuthorCol::DisplayName + 1 : 2);
    return key;
}

QString ResolveTypedName(CatalogTable &lookup, const QString &nameHeader, const PickList &pickList, const QString &text,
                         bool isAuthor)
{
    const QString key = FindListIndex(pickList, text) < 0 ? AddLookupRecord(lookup, text, isAuthor)
                                                          : KeyForName(lookup, text, nameHeader);
    return text.isEmpty() ? QString() : key;
}
