/*
 * Turns one row of the books table into the texts a details view shows, and decides what can be
 * done with each of them. ComputeBookDetails resolves keys to names, formats the prices and
 * searches the history table for the reading dates; BookDetails::text then hands the results out
 * by DetailsField. The other switches map the same enumeration to label names, search fields and
 * browse choices. A "-" stands for a missing value: orDash and DetailsPriceText write it, and
 * DetailsMenuFor recognises it, so the three must agree.
 */
#include "browse/BookDetails.h"

#include "catalog/BookNames.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"

#include <QCoreApplication>

namespace {

// Used for fields that should stay visible without a value. Title, author, series and number skip
// it and stay empty, which makes DetailsMenuFor open no menu for them.
QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Stands in when the history has no matching row: a read book was finished at some unrecorded
// time, an unread one has no date to give.
QString defaultReadingDate(bool read)
{
    return read ? QStringLiteral("Unknown") : QStringLiteral("Not Applicable");
}

// The date of the last history row of the book that passes `matches`; walking from the
// end finds the same row as a walk from the start in which the last match wins.
template <typename Matches>
QString lastHistoryDate(const CatalogTable &history, const QString &bookKey, const QString &fallback, Matches matches)
{
    // Converted once, so that the loop compares UTF-8 bytes without building a QString for each
    // row.
    const QByteArray key = bookKey.toUtf8();
    // Row 0 is never looked at, so a table of one row or none gives the fallback. With 9 rows and
    // matches in rows 3 and 7, the walk visits 8, then 7, and returns the date of row 7. Table
    // order decides; the dates themselves are not compared.
    for (int row = history.RowCount() - 1; row >= 1; --row) {
        if (history.CellUtf8(HistoryCol::BookKey, row) == QByteArrayView(key) && matches(row))
            return history.GetCell(HistoryCol::Date, row);
    }
    return fallback;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. A new
// field has to be added here by hand as well as in the switches below.
const QList<DetailsField> &AllDetailsFields()
{
    static const QList<DetailsField> fields = {
        DetailsField::Title,     DetailsField::Author,         DetailsField::Series,          DetailsField::Number,
        DetailsField::Publisher, DetailsField::Isbn,           DetailsField::Binding,         DetailsField::Pages,
        DetailsField::Year,      DetailsField::StartedReading, DetailsField::FinishedReading, DetailsField::Store,
        DetailsField::Date,      DetailsField::PurchasePrice,  DetailsField::ListPrice,       DetailsField::Location,
        DetailsField::Category};
    return fields;
}

// Has no default case, so compilers that check switches over enumerations can point out a field
// without a label. The names cannot be derived from the enumerators: Isbn gives "Label_ISBN".
QString DetailsLabelName(DetailsField field)
{
    switch (field) {
    case DetailsField::Title:
        return QStringLiteral("Label_Title");
    case DetailsField::Author:
        return QStringLiteral("Label_Author");
    case DetailsField::Series:
        return QStringLiteral("Label_Series");
    case DetailsField::Number:
        return QStringLiteral("Label_Number");
    case DetailsField::Publisher:
        return QStringLiteral("Label_Publisher");
    case DetailsField::Isbn:
        return QStringLiteral("Label_ISBN");
    case DetailsField::Binding:
        return QStringLiteral("Label_Binding");
    case DetailsField::Pages:
        return QStringLiteral("Label_Pages");
    case DetailsField::Year:
        return QStringLiteral("Label_Year");
    case DetailsField::StartedReading:
        return QStringLiteral("Label_StartedReading");
    case DetailsField::FinishedReading:
        return QStringLiteral("Label_FinishedReading");
    case DetailsField::Store:
        return QStringLiteral("Label_Store");
    case DetailsField::Date:
        return QStringLiteral("Label_Date");
    case DetailsField::PurchasePrice:
        return QStringLiteral("Label_PurchasePrice");
    case DetailsField::ListPrice:
        return QStringLiteral("Label_ListPrice");
    case DetailsField::Location:
        return QStringLiteral("Label_Location");
    case DetailsField::Category:
        return QStringLiteral("Label_Category");
    }
    return QString();
}

// Returns what ComputeBookDetails stored, dashes and the "Book #" prefix included. Rating, tags,
// description and the read flag have no DetailsField and are read from their members.
QString BookDetails::text(DetailsField field) const
{
    switch (field) {
    case DetailsField::Title:
        return title;
    case DetailsField::Author:
        return author;
    case DetailsField::Series:
        return series;
    case DetailsField::Number:
        return number;
    case DetailsField::Publisher:
        return publisher;
    case DetailsField::Isbn:
        return isbn;
    case DetailsField::Binding:
        return binding;
    case DetailsField::Pages:
        return pages;
    case DetailsField::Year:
        return year;
    case DetailsField::StartedReading:
        return startedReading;
    case DetailsField::FinishedReading:
        return finishedReading;
    case DetailsField::Store:
        return store;
    case DetailsField::Date:
        return date;
    case DetailsField::PurchasePrice:
        return purchasePrice;
    case DetailsField::ListPrice:
        return listPrice;
    case DetailsField::Location:
        return location;
    case DetailsField::Category:
        return category;
    }
    return QString();
}

// Spaces around the number are accepted, so " 4 " gives 4; "0", "6", "4.5" and an empty cell all
// give -1, meaning no rating.
int RatingFromCell(const QString &cell)
{
    bool ok = false;
    const int value = cell.trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 5 ? value : -1;
}

// Text that parsePrice refuses becomes the dash directly, so callers need no orDash around it.
QString DetailsPriceText(const QString &stored, const RegionalFormats &formats)
{
    bool ok = false;
    const double amount = formats.parsePrice(stored, &ok);
    return ok ? formats.formatCurrency(amount) : QStringLiteral("-");
}

// Looks for the last move of the book to the reading location. The name is compared byte for byte
// with the recorded value, so case matters. The read flag only chooses the fallback; a matching
// row gives its date whatever the flag says.
QString StartedReadingDate(const Catalogue &catalogue, const QString &bookKey, bool read,
                           const QString &readingLocationName)
{
    const CatalogTable &history = catalogue.Database_History;
    const QByteArray location = readingLocationName.toUtf8();
    return lastHistoryDate(history, bookKey, defaultReadingDate(read), [&](int row) {
        return history.CellUtf8(HistoryCol::Field, row) == QByteArrayView("Location") &&
               history.CellUtf8(HistoryCol::NewValue, row) == QByteArrayView(location);
    });
}

// Both the type and the new value must match, so a "Mark as Read" row that records anything but
// "Yes" is passed over.
QString FinishedReadingDate(const Catalogue &catalogue, const QString &bookKey, bool read)
{
    const CatalogTable &history = catalogue.Database_History;
    return lastHistoryDate(history, bookKey, defaultReadingDate(read), [&](int row) {
        return history.CellUtf8(HistoryCol::Type, row) == QByteArrayView("Mark as Read") &&
               history.CellUtf8(HistoryCol::NewValue, row) == QByteArrayView("Yes");
    });
}

QStringList BookTagNames(const Catalogue &catalogue, const QString &tagsCell)
{
    return BookNames(catalogue).tagNames(tagsCell, TagRows::DetailsRows);
}

// booksRow must be a valid row of Database_Books, as it is not checked here. One BookNames object
// serves all the name lookups of the book.
BookDetails ComputeBookDetails(const Catalogue &catalogue, int booksRow, const RegionalFormats &formats,
                               const QString &readingLocationName)
{
    const CatalogTable &books = catalogue.Database_Books;
    const auto cell = [&](int col) { return books.GetCell(col, booksRow); };
    const BookNames names(catalogue);
    const auto name = [&](TableId table, int col) { return names.name(table, cell(col)); };

    BookDetails d;
    d.recordKey = cell(BookCol::RecordKey);
    d.title = cell(BookCol::Title);
    d.author = name(TableId::Authors, BookCol::Author);
    d.series = name(TableId::Series, BookCol::Series);
    const QString number = cell(BookCol::BookNumber);
    d.number = number.isEmpty() ? QString() : QStringLiteral("Book #") + number;
    d.publisher = orDash(name(TableId::Publishers, BookCol::Publisher));
    d.isbn = orDash(cell(BookCol::Isbn));
    d.rating = RatingFromCell(cell(BookCol::Rating));
    d.binding = orDash(name(TableId::Bindings, BookCol::Binding));
    d.pages = orDash(cell(BookCol::Pages));
    d.year = orDash(cell(BookCol::Year));
    d.store = orDash(name(TableId::Stores, BookCol::Store));
    d.date = orDash(cell(BookCol::PurchaseDate));
    d.purchasePrice = DetailsPriceText(cell(BookCol::PurchasePrice), formats);
    d.listPrice = DetailsPriceText(cell(BookCol::ListPrice), formats);
    d.location = orDash(name(TableId::Locations, BookCol::Location));
    d.category = orDash(name(TableId::Categories, BookCol::Category));
    d.amazonImage = cell(BookCol::AmazonImage);
    d.read = cell(BookCol::Read) == QLatin1String("Y");
    // Both date searches need recordKey and read, so those two have to be filled in before this
    // point.
    d.startedReading = StartedReadingDate(catalogue, d.recordKey, d.read, readingLocationName);
    d.finishedReading = FinishedReadingDate(catalogue, d.recordKey, d.read);
    d.description = cell(BookCol::Description);
    d.tags = names.tagNames(cell(BookCol::Tags), TagRows::DetailsRows);
    return d;
}

// An empty result means the field cannot be searched, and DetailsMenuFor leaves out the search
// entry on that account.
QString DetailsSearchField(DetailsField field)
{
    switch (field) {
    case DetailsField::Title:
        return QStringLiteral("Title");
    case DetailsField::Author:
        return QStringLiteral("Author");
    case DetailsField::Series:
        return QStringLiteral("Series");
    case DetailsField::Publisher:
        return QStringLiteral("Publisher");
    case DetailsField::Isbn:
        return QStringLiteral("ISBN");
    case DetailsField::Year:
        return QStringLiteral("Year");
    case DetailsField::Date:
        return QStringLiteral("Purchase Date");
    case DetailsField::Binding:
        return QStringLiteral("Binding");
    case DetailsField::Store:
        return QStringLiteral("Purchase Store");
    case DetailsField::PurchasePrice:
        return QStringLiteral("Purchase Price");
    case DetailsField::ListPrice:
        return QStringLiteral("List Price");
    case DetailsField::Location:
        return QStringLiteral("Location");
    case DetailsField::Category:
        return QStringLiteral("Category");
    case DetailsField::Number:
    case DetailsField::Pages:
    case DetailsField::StartedReading:
    case DetailsField::FinishedReading:
        break;
    }
    return QString();
}

// A single "&" in a menu text marks the shortcut letter, so it is doubled to be shown: "Black &
// White" becomes "Search For Black && White...".
QString SearchForCaption(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QCoreApplication::translate("BookDetails", "Search For ") + shown + QStringLiteral("...");
}

// Empty text returns the entries as constructed, with nothing switched on. For a publisher, "-"
// opens the menu without copy or search; for pages, "320" can be copied but not searched.
DetailsMenuEntries DetailsMenuFor(DetailsField field, const QString &text, bool wishListShown)
{
    DetailsMenuEntries entries;
    if (text.isEmpty())
        return entries;
    entries.opens = true;
    const bool dash = text == QLatin1String("-");
    entries.copy = !dash;
    entries.search = !dash && !DetailsSearchField(field).isEmpty();
    if (entries.search)
        entries.searchCaption = SearchForCaption(text);
    entries.viewAuthor = entries.editAuthor = field == DetailsField::Author;
    entries.viewWishList = field == DetailsField::Author && wishListShown;
    entries.viewSeries = field == DetailsField::Series;
    entries.viewCategory = field == DetailsField::Category;
    return entries;
}

// The leading space is part of each value. The three fields are those for which DetailsMenuFor
// sets viewAuthor, viewSeries or viewCategory; the rest give an empty string.
QString DetailsBrowseChoice(DetailsField field)
{
    switch (field) {
    case DetailsField::Author:
        return QStringLiteral(" Author");
    case DetailsField::Series:
        return QStringLiteral(" Series");
    case DetailsField::Category:
        return QStringLiteral(" Category");
    default:
        return QString();
    }
}
