#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Catalogue;
class RegionalFormats;

// The fields of the book details panel, one per label.
enum class DetailsField
{
    Title,
    Author,
    Series,
    Number,
    Publisher,
    Isbn,
    Binding,
    Pages,
    Year,
    StartedReading,
    FinishedReading,
    Store,
    Date,
    PurchasePrice,
    ListPrice,
    Location,
    Category
};

// Every text field, in panel order.
const QList<DetailsField> &AllDetailsFields();
// The object name of the label that shows the field ("Label_Title", ...).
QString DetailsLabelName(DetailsField field);

// What the details panel shows for one books row.
struct BookDetails
{
    QString recordKey;
    QString title;
    QString author;
    QString series;
    QString number; // "Book #3", or empty
    QString publisher;
    QString isbn;
    QString binding;
    QString pages;
    QString year;
    bool read = false;
    QString startedReading;
    QString finishedReading;
    int rating = -1; // 1 to 5, or -1 for no rating
    QString store;
    QString date;
    QString purchasePrice;
    QString listPrice;
    QString location;
    QString category;
    QString description; // the stored text, RTF or plain
    QStringList tags;    // tag names in stored order
    QString amazonImage;

    QString text(DetailsField field) const;
    // Index into the five rating pictures; -1 shows none.
    int ratingPictureIndex() const { return rating >= 1 ? rating - 1 : -1; }
};

// The fields of one books row. `readingLocationName` is the location name that marks
// a book as being read; the history rows that moved a book there give its start date.
BookDetails ComputeBookDetails(const Catalogue &catalogue, int booksRow, const RegionalFormats &formats,
                               const QString &readingLocationName);

// A rating cell as a number from 1 to 5; -1 for an empty cell, a value below 1, a value
// above 5 or anything that is no whole number.
int RatingFromCell(const QString &cell);
// A stored price in the currency format; "-" when it is empty or no number (RegionalFormats::parsePrice).
QString DetailsPriceText(const QString &stored, const RegionalFormats &formats);
// The date of the last history row that moved the book to the reading location;
// "Unknown" (read) or "Not Applicable" (unread) without one.
QString StartedReadingDate(const Catalogue &catalogue, const QString &bookKey, bool read,
                           const QString &readingLocationName);
// The date of the last "Mark as Read" history row of the book, with the same defaults.
QString FinishedReadingDate(const Catalogue &catalogue, const QString &bookKey, bool read);
// The tag names of a "Tags" cell in stored order; an empty first and an empty last
// entry are dropped, so a book without tags has none.
QStringList BookTagNames(const Catalogue &catalogue, const QString &tagsCell);

// The quick search field a label's value is searched in; empty when it cannot be searched.
QString DetailsSearchField(DetailsField field);
// "Search For " + text + "...", with every "&" doubled so that it shows literally.
QString SearchForCaption(const QString &text);

// The entries of the context menu of a text label.
struct DetailsMenuEntries
{
    bool opens = false; // an empty label opens no menu
    bool copy = false;
    bool search = false;
    QString searchCaption;
    bool viewAuthor = false;
    bool editAuthor = false;
    bool viewWishList = false;
    bool viewSeries = false;
    bool viewCategory = false;
};
DetailsMenuEntries DetailsMenuFor(DetailsField field, const QString &text, bool wishListShown);

// The browse-what choice a jump from the label selects; empty when the label has none.
QString DetailsBrowseChoice(DetailsField field);
