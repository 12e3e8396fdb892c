#pragma once

#include <QByteArray>
#include <QString>

class CatalogTable;
class PickList;

// The key a book stores for a name typed into a pick field. A name that is not in
// the pick list becomes a new record of the lookup table (for an author also its
// display name); a name in the list is looked up without regard to case. An empty
// field stores no key.
QString ResolveTypedName(CatalogTable &lookup, const QString &nameHeader, const PickList &pickList, const QString &text,
                         bool isAuthor = false);

// Adds a record with a new key and the name (and display name for an author);
// returns the key.
QString AddLookupRecord(CatalogTable &lookup, const QString &name, bool isAuthor = false);
// The same with the name and key as UTF-8, for imports of many rows.
QByteArray AddLookupRecordUtf8(CatalogTable &lookup, QByteArrayView name, bool isAuthor = false);
