#pragma once

// Wish list catalogues for the wish list tests, built in code.

#include "store/Catalogue.h"
#include "store/SchemaUpgrade.h"
#include "support/TestTables.h"
#include "wishlist/WishListModel.h"

#include <QStringList>

namespace wishfixture {

// The cells of a wish list record: key, author key, title, entry status and the release
// year and month (stored in "Release Month" and "Release Year", which hold them swapped).
inline QStringList wish(const QString &key, const QString &author, const QString &title, const QString &status,
                        const QString &year = QString(), const QString &month = QString())
{
    QStringList cells(Schema::kWishListColumns);
    cells[WishCol::RecordKey] = key;
    cells[WishCol::Author] = author;
    cells[WishCol::Title] = title;
    cells[WishCol::EntryStatus] = status;
    cells[WishCol::ReleaseYear] = year;
    cells[WishCol::ReleaseMonth] = month;
    cells[WishCol::Available] = status == QLatin1String("1") ? QStringLiteral("N") : QStringLiteral("Y");
    return cells;
}

// An authors record: key, name (also the display name), hidden, status and web site.
inline QStringList author(const QString &key, const QString &name, const QString &hidden = QString(),
                          const QString &status = QString(), const QString &url = QString())
{
    return {key, name, name, status, url, hidden, QString()};
}

inline Catalogue catalogue(const QList<QStringList> &authors, const QList<QStringList> &wishes)
{
    Catalogue c;
    UpgradeSchema(c);
    if (!authors.isEmpty())
        FillRecords(c.Database_Authors, authors);
    if (!wishes.isEmpty())
        FillRecords(c.Database_WishList, wishes);
    return c;
}

// The rows of a model as "type key" texts, in grid order.
inline QStringList rowsOf(const WishListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.count(); ++row)
        rows.append(model.text(row, WishGridCol::Type) + u' ' + model.text(row, WishGridCol::Key));
    return rows;
}

// The title cells of a model without their leading blank, in grid order.
inline QStringList titlesOf(const WishListModel &model)
{
    QStringList titles;
    for (int row = 0; row < model.count(); ++row)
        titles.append(model.text(row, WishGridCol::Title).mid(1));
    return titles;
}

} // namespace wishfixture
