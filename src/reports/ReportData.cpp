/*
 * Gives reports their field values as text, from the book of the details panel, the book list and
 * the wish list. For a record out of range value() returns an empty string, which differs from the
 * "-" that orDash() puts for an empty field of an existing record. Data_WishAuthor and Data_Wish
 * work as a pair: the first collects the author rows when it is built, the second shows the rows
 * under the author chosen with setAuthorRecord(). Apart from Data_Book, which keeps its own copy,
 * the sources hold references, so the catalogue, models and formats must outlive them.
 */
#include "reports/ReportData.h"

#include "browse/BookListModel.h"
#include "browse/BookThumbnails.h"
#include "catalog/CoverPictures.h"
#include "catalog/RichText.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "wishlist/WishListModel.h"

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QImage DetailsCoverPicture(const QString &largeImagePath)
{
    // No path and a picture that comes back null end the same way, with the placeholder in the
    // large thumbnail size.
    const QImage picture = largeImagePath.isEmpty() ? QImage() : readPicture(largeImagePath);
    return picture.isNull() ? placeholderThumbnail(kLargeThumbnailSize) : picture;
}

QString WishSeriesCompact(const QString &series, const QString &number)
{
    // "Dune" and "2" give "Dune (2)". Past this test at least one of the two is empty, so the
    // returns below can hand back the other as it is.
    if (!series.isEmpty() && !number.isEmpty())
        return series + QStringLiteral(" (") + number + u')';
    if (!number.isEmpty())
        return number;
    if (!series.isEmpty())
        return series;
    return QStringLiteral(" ");
}

QString ListSeriesText(const QString &series, const QString &number)
{
    if (series.isEmpty())
        return QString();
    // "Dune" and "2" give "(Dune #2)". The space belongs to the series, so without a number the
    // text is "(Dune )".
    return u'(' + series + u' ' + (number.isEmpty() ? QString() : u'#' + number) + u')';
}

QString ListPriceText(const QString &stored, const RegionalFormats &formats)
{
    if (stored.isEmpty())
        return QString();
    bool ok = false;
    // ok tells an amount of zero from a text that could not be read: the first is formatted, the
    // second returned unchanged.
    const double amount = formats.parsePrice(stored, &ok);
    return ok ? formats.formatCurrency(amount) : stored;
}

// ---- Data_Book ----

Data_Book::Data_Book(BookDetails details)
    : m_details(std::move(details)), m_plainDescription(RichText::plainText(m_details.description))
{
}

QString Data_Book::value(int record, const QString &field) const
{
    if (record != 0)
        return QString();
    const BookDetails &d = m_details;
    // The series name and number return here, ahead of orDash(), so they stay empty when the book
    // has none.
    if (is(field, "Series Name"))
        return d.series;
    if (is(field, "Series Number"))
        return d.number;
    // A field name that matches nothing below leaves this empty and so prints "-", as does a
    // rating below 1. "Read" comes from a bool and therefore prints "Yes" or "No" in every case.
    QString text;
    if (is(field, "Book Title"))
        text = d.title;
    else if (is(field, "Book Author"))
        text = d.author;
    else if (is(field, "Publisher"))
        text = d.publisher;
    else if (is(field, "Binding"))
        text = d.binding;
    else if (is(field, "Pages"))
        text = d.pages;
    else if (is(field, "ISBN"))
        text = d.isbn;
    else if (is(field, "Year"))
        text = d.year;
    else if (is(field, "Read"))
        text = d.read ? QStringLiteral("Yes") : QStringLiteral("No");
    else if (is(field, "Rating"))
        text = d.rating >= 1 ? QString::number(d.rating) : QString();
    else if (is(field, "Store"))
        text = d.store;
    else if (is(field, "Date"))
        text = d.date;
    else if (is(field, "Location"))
        text = d.location;
    else if (is(field, "Purchase Price"))
        text = d.purchasePrice;
    else if (is(field, "List Price"))
        text = d.listPrice;
    else if (is(field, "Category"))
        text = d.category;
    else if (is(field, "Description"))
        text = m_plainDescription;
    else if (is(field, "Started Reading"))
        text = d.startedReading;
    else if (is(field, "Finished Reading"))
        text = d.finishedReading;
    else if (is(field, "Tags"))
        text = d.tags.join(QStringLiteral("; "));
    return orDash(text);
}

// ---- Data_List ----

Data_List::Data_List(const Catalogue &catalogue, const BookListModel &list, const RegionalFormats &formats)
    : m_catalogue(catalogue), m_names(catalogue), m_list(list), m_formats(formats)
{
}

int Data_List::count() const
{
    return m_list.count();
}

bool Data_List::checkEof(int record) const
{
    return record >= m_list.count();
}

QString Data_List::value(int record, const QString &field) const
{
    // The bounds are checked first because the key of the list item is asked for by this number.
    if (record < 0 || record >= m_list.count())
        return QString();
    const Catalogue &c = m_catalogue;
    const CatalogTable &books = c.Database_Books;
    // The row is searched for again on each call, so one record with ten fields costs ten
    // searches. Rows count from 1 here, and a result below 1 means that no book has the key.
    const int row = books.FirstRowWithValue(BookCol::RecordKey, m_list.recordKey(record));
    // Without a book row each cell reads as empty, so "Book Title" prints "-" while "Read" prints
    // "No".
    const auto cell = [&](int col) { return row >= 1 ? books.GetCell(col, row) : QString(); };
    // For columns that hold the key of another table's record: the cell is read first, then turned
    // into the name to print.
    const auto name = [&](TableId table, int col) { return m_names.name(table, cell(col)); };

    // Returned ahead of orDash(), so a book without a series prints nothing here, even if it has a
    // number; that number is still available as "Series Number".
    if (is(field, "Series Name"))
        return ListSeriesText(name(TableId::Series, BookCol::Series), cell(BookCol::BookNumber));
    QString text;
    if (is(field, "Book Title")) {
        text = cell(BookCol::Title);
    } else if (is(field, "Book Author")) {
        text = name(TableId::Authors, BookCol::Author);
    } else if (is(field, "Series Number")) {
        text = cell(BookCol::BookNumber);
    } else if (is(field, "Publisher")) {
        text = name(TableId::Publishers, BookCol::Publisher);
    } else if (is(field, "Binding")) {
        text = name(TableId::Bindings, BookCol::Binding);
    } else if (is(field, "Pages")) {
        text = cell(BookCol::Pages);
    } else if (is(field, "ISBN")) {
        text = cell(BookCol::Isbn);
    } else if (is(field, "Year")) {
        text = cell(BookCol::Year);
    } else if (is(field, "Read")) {
        // Just an exact "Y" counts as read; an empty cell or other text prints "No".
        text = cell(BookCol::Read) == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
    } else if (is(field, "Store")) {
        text = name(TableId::Stores, BookCol::Store);
    } else if (is(field, "Date")) {
        text = cell(BookCol::PurchaseDate);
    } else if (is(field, "Location")) {
        text = name(TableId::Locations, BookCol::Location);
    } else if (is(field, "Purchase Price")) {
        text = ListPriceText(cell(BookCol::PurchasePrice), m_formats);
    } else if (is(field, "List Price")) {
        text = ListPriceText(cell(BookCol::ListPrice), m_formats);
    } else if (is(field, "Category")) {
        text = name(TableId::Categories, BookCol::Category);
    } else if (is(field, "Rating")) {
        text = cell(BookCol::Rating);
        // Both values are printed as no rating, that is as "-"; others, such as "4", print as
        // stored.
        if (text == QLatin1String("0") || text == QLatin1String("-1"))
            text.clear();
    }
    return orDash(text);
}

// ---- Data_WishAuthor ----

Data_WishAuthor::Data_WishAuthor(const WishListModel &view) : m_view(view)
{
    // The row numbers are collected once, so they fit the view as it is now. If its rows change
    // afterwards, this object has to be built anew, along with a Data_Wish that reads it.
    for (int row = 0; row < view.count(); ++row) {
        if (view.text(row, WishGridCol::Type) == QLatin1String("0"))
            m_authorRows.append(row);
    }
}

QString Data_WishAuthor::value(int record, const QString &field) const
{
    // authorRow() gives -1 for a negative number or one past the end, so this one test covers
    // both.
    const int row = authorRow(record);
    if (row < 0 || !is(field, "Author Name"))
        return QString();
    return m_view.text(row, WishGridCol::Title);
}

// ---- Data_Wish ----

Data_Wish::Data_Wish(const Data_WishAuthor &authors) : m_authors(authors)
{
    // Begins with the first author, so the records can be read without a call to
    // setAuthorRecord(). In a view without author rows there are simply no records.
    setAuthorRecord(0);
}

void Data_Wish::setAuthorRecord(int record)
{
    m_authorRecord = record;
    const int authorRow = m_authors.authorRow(record);
    m_firstRow = authorRow < 0 ? -1 : authorRow + 1;
    // Cleared before the early return, so that a record past the last author leaves no rows of the
    // previous one and checkEof(0) is true at once.
    m_count = 0;
    if (authorRow < 0)
        return;
    const WishListModel &view = m_authors.view();
    const int next = m_authors.authorRow(record + 1);
    // With author rows 0, 4 and 6 in a view of 9 rows, record 0 starts at row 1 and counts 4 - 1 =
    // 3, record 1 starts at 5 and counts 1, and record 2, with no author after it, starts at 7 and
    // counts 9 - 7 = 2. An author followed directly by another counts 0.
    m_count = (next < 0 ? view.count() : next) - m_firstRow;
}

QString Data_Wish::value(int record, const QString &field) const
{
    // The bound is this author's count, not the view's, which keeps a read from running into the
    // next author's rows. It also shields m_firstRow while that is -1, as the count is then 0.
    if (record < 0 || record >= m_count)
        return QString();
    const WishListModel &view = m_authors.view();
    const int row = m_firstRow + record;
    const auto column = [&](int col) { return view.text(row, col); };
    // Skips orDash(), since WishSeriesCompact() returns a space when both parts are empty.
    if (is(field, "Series Compact"))
        return WishSeriesCompact(column(WishGridCol::Series), column(WishGridCol::BookNumber));
    QString text;
    if (is(field, "Title"))
        text = column(WishGridCol::Title);
    else if (is(field, "Series"))
        text = column(WishGridCol::Series);
    else if (is(field, "Book Number"))
        text = column(WishGridCol::BookNumber);
    else if (is(field, "Release Date"))
        text = column(WishGridCol::ReleaseDate);
    else if (is(field, "Store"))
        text = column(WishGridCol::Store);
    else if (is(field, "Ordered Date"))
        text = column(WishGridCol::OrderedDate);
    else if (is(field, "Shipped Date"))
        text = column(WishGridCol::ShippedDate);
    else if (is(field, "Category"))
        text = column(WishGridCol::Category);
    else if (is(field, "ISBN"))
        text = column(WishGridCol::Isbn);
    // Reached by unknown field names too, which print "-" like an empty cell.
    return orDash(text);
}
