#pragma once

#include "catalog/History.h"
#include "store/Catalogue.h"

#include <QStringList>

// The history of a book as "Type|Field|Old|New" lines, in table order.
inline QStringList HistoryLines(const Catalogue &catalogue, const QString &bookKey)
{
    QStringList lines;
    for (const HistoryEntry &entry : HistoryOfBook(catalogue.Database_History, bookKey))
        lines << QStringList{entry.type, entry.field, entry.oldValue, entry.newValue}.join(u'|');
    return lines;
}
