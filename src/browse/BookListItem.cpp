/*
 * Turns one books row into the texts the book list shows. For a row with a key, build() asks
 * columnText() for each list column in turn; that method copies cells, resolves names through
 * lookup() or formats prices with priceText(). The series flag given at construction changes the
 * caption and the sort key. storedColumn() describes the same mapping without reading a row, so
 * the two switches must be changed together.
 */
#include "browse/BookListItem.h"

#include "store/Catalogue.h"

// The catalogue is held by reference and must outlive the builder, while the formats are copied,
// so later changes to the caller's object have no effect here.
BookListItemBuilder::BookListItemBuilder(const Catalogue &catalogue, bool seriesBrowse, const RegionalFormats &formats)
    : m_catalogue(catalogue), m_names(catalogue), m_seriesBrowse(seriesBrowse), m_formats(formats)
{
}

std::optional<BookListItem> BookListItemBuilder::build(int row) const
{
    if (m_catalogue.Database_Books.CellIsEmpty(BookCol::RecordKey, row))
        return std::nullopt;
    BookListItem item;
    item.row = row;
    for (int column = 0; column < BookListColumn::Count; ++column)
        item.columns[column] = columnText(row, column);
    return item;
}

QString BookListItemBuilder::lookup(int row, int bookColumn, TableId table) const
{
    // The books cell holds a reference into the given table, not the name itself, so the name
    // comes from m_names.
    return m_names.name(table, m_catalogue.Database_Books.GetCell(bookColumn, row));
}

QString BookListItemBuilder::priceText(const QString &stored, const RegionalFormats &formats)
{
    if (stored.isEmpty())
        return QString();
    bool ok = false;
    const double amount = formats.parsePrice(stored, &ok);
    return ok ? formats.formatCurrency(amount) : stored;
}

int BookListItemBuilder::storedColumn(int column) const
{
    using namespace BookListColumn;
    switch (column) {
    case BookName:
        // With a series browsed the caption may join two cells, so no single column stands for it.
        return m_seriesBrowse ? -1 : BookCol::Title;
    case RecordKey:
        return BookCol::RecordKey;
    case SortKey:
        return m_seriesBrowse ? BookCol::BookNumber : -1;
    case BookNumber:
        return BookCol::BookNumber;
    case Pages:
        return BookCol::Pages;
    case Year:
        return BookCol::Year;
    case Isbn:
        return BookCol::Isbn;
    case Date:
        return BookCol::PurchaseDate;
    // Read and Rating end here too, because columnText() rewrites some of their values.
    default:
        return -1;
    }
}

QString BookListItemBuilder::columnText(int row, int column) const
{
    const CatalogTable &books = m_catalogue.Database_Books;
    using namespace BookListColumn;
    switch (column) {
    case BookName: {
        const QString title = books.GetCell(BookCol::Title, row);
        // Number "3" and title "Emma" give "3. Emma"; without a number the bare title is used, so
        // no caption starts with ". ".
        if (!m_seriesBrowse || books.CellIsEmpty(BookCol::BookNumber, row))
            return title;
        return books.GetCell(BookCol::BookNumber, row) + QStringLiteral(". ") + title;
    }
    case RecordKey:
        return books.GetCell(BookCol::RecordKey, row);
    case SortKey:
        return m_seriesBrowse ? books.GetCell(BookCol::BookNumber, row) : QString();
    case AuthorName:
        return lookup(row, BookCol::Author, TableId::Authors);
    case Series:
        return lookup(row, BookCol::Series, TableId::Series);
    case BookNumber:
        return books.GetCell(BookCol::BookNumber, row);
    case Category:
        return lookup(row, BookCol::Category, TableId::Categories);
    case Location:
        return lookup(row, BookCol::Location, TableId::Locations);
    case Publisher:
        return lookup(row, BookCol::Publisher, TableId::Publishers);
    case Pages:
        return books.GetCell(BookCol::Pages, row);
    case Year:
        return books.GetCell(BookCol::Year, row);
    case Binding:
        return lookup(row, BookCol::Binding, TableId::Bindings);
    case Isbn:
        return books.GetCell(BookCol::Isbn, row);
    case Store:
        return lookup(row, BookCol::Store, TableId::Stores);
    case Date:
        return books.GetCell(BookCol::PurchaseDate, row);
    case PurchasePrice:
        return priceText(books.GetCell(BookCol::PurchasePrice, row), m_formats);
    case ListPrice:
        return priceText(books.GetCell(BookCol::ListPrice, row), m_formats);
    case Read:
        // Only an exact "Y" gives "Yes"; an empty cell gives "No".
        return books.CellUtf8(BookCol::Read, row) == QByteArrayView("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
    case Rating: {
        const QByteArrayView rating = books.CellUtf8(BookCol::Rating, row);
        // Both values show as blank; others, such as "4", pass unchanged.
        if (rating == QByteArrayView("0") || rating == QByteArrayView("-1"))
            return QString();
        return books.GetCell(BookCol::Rating, row);
    }
    default:
        return QString();
    }
}
