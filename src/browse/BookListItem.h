#pragma once

#include "browse/BookListColumns.h"
#include "catalog/BookNames.h"
#include "core/RegionalFormats.h"

#include <QString>

#include <array>
#include <optional>

class Catalogue;
class CatalogTable;

// One listed book: the texts of the 19 columns (column 0 is the caption) and the
// books row they were read from.
struct BookListItem
{
    int row = 0;
    std::array<QString, BookListColumn::Count> columns;

    const QString &caption() const { return columns[BookListColumn::BookName]; }
    const QString &recordKey() const { return columns[BookListColumn::RecordKey]; }
    const QString &text(int column) const { return columns[column]; }
};

// Reads the column texts of books rows. While a series is browsed, captions carry the
// book number and the "Sort Key" column holds it.
class BookListItemBuilder
{
public:
    explicit BookListItemBuilder(const Catalogue &catalogue, bool seriesBrowse = false,
                                 const RegionalFormats &formats = RegionalFormats::current());

    bool seriesBrowse() const { return m_seriesBrowse; }

    // The item of one books row; none when the row's key is empty, as such an item is
    // never listed.
    std::optional<BookListItem> build(int row) const;
    // One column of a books row, as build() gives it.
    QString columnText(int row, int column) const;
    // The books column whose cell columnText gives as it is stored; -1 when the text is
    // made otherwise (looked up, formatted, joined, or always empty).
    int storedColumn(int column) const;

    // A stored price as the list shows it: in the locale's currency format with two
    // decimals; empty stays empty, and a text that is no number (RegionalFormats::
    // parsePrice) is shown as stored, not as an amount.
    static QString priceText(const QString &stored, const RegionalFormats &formats);

private:
    QString lookup(int row, int bookColumn, TableId table) const;

    const Catalogue &m_catalogue;
    BookNames m_names;
    bool m_seriesBrowse;
    RegionalFormats m_formats;
};
