#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Catalogue;
class CatalogTable;

// The change history of books: one record per change, appended to the history table
// in the order the changes are made and never updated afterwards.

// The kinds of change ("Type" column).
namespace HistoryType {
inline const QString AddBook = QStringLiteral("Add Book");
inline const QString EditField = QStringLiteral("Edit Field");
inline const QString MarkAsRead = QStringLiteral("Mark as Read");
inline const QString AmazonImport = QStringLiteral("Amazon Import");
inline const QString ImportBook = QStringLiteral("Import Book");
inline const QString WishList = QStringLiteral("Wish List");
inline const QString DeleteBook = QStringLiteral("Delete Book");
inline const QString DuplicateBook = QStringLiteral("Duplicate Book");

// Every type, in the order above.
QStringList all();
} // namespace HistoryType

// The names written to the "Field" column.
namespace HistoryField {
inline const QString Title = QStringLiteral("Title");
inline const QString Series = QStringLiteral("Series");
inline const QString BookNumber = QStringLiteral("Book Number");
inline const QString Author = QStringLiteral("Author");
inline const QString Publisher = QStringLiteral("Publisher");
inline const QString Isbn = QStringLiteral("ISBN");
inline const QString Year = QStringLiteral("Year");
inline const QString Pages = QStringLiteral("Number of Pages");
inline const QString Store = QStringLiteral("Store");
inline const QString ListPrice = QStringLiteral("List Price");
inline const QString PurchasePrice = QStringLiteral("Purchase Price");
inline const QString PurchaseDate = QStringLiteral("Purchase Date");
inline const QString Binding = QStringLiteral("Binding");
inline const QString Location = QStringLiteral("Location");
inline const QString Category = QStringLiteral("Category");
inline const QString Rating = QStringLiteral("Rating");
inline const QString Tags = QStringLiteral("Tags");
inline const QString EbookFile = QStringLiteral("eBook File");
inline const QString CoverImage = QStringLiteral("Cover Image");
inline const QString Description = QStringLiteral("Description");
inline const QString OrderedDate = QStringLiteral("Ordered Date");
inline const QString ShippedDate = QStringLiteral("Shipped Date");
} // namespace HistoryField

// Fixed texts of the "New Value" column.
namespace HistoryValue {
inline const QString ChangedImage = QStringLiteral("Changed Image");
inline const QString RemovedImage = QStringLiteral("Removed Image");
inline const QString ChangedDescription = QStringLiteral("Changed Description");
inline const QString Yes = QStringLiteral("Yes");
inline const QString No = QStringLiteral("No");
} // namespace HistoryValue

// Where the date and time of new records come from. The program keeps the system
// clock; tests set a fixed one. An empty function brings the system clock back.
using HistoryClock = std::function<QDateTime()>;
void SetHistoryClock(HistoryClock clock);
QDateTime HistoryNow();

// Appends one record to the history table: a new key from NewRecordKey, the book key,
// the current date and time in the regional short date and long time formats (read
// once, together), then type, field, old and new value exactly as given. Returns the
// new record's key. A table that holds only its empty placeholder record takes the
// record in that row, so that the table does not count as empty afterwards.
QString AddHistoryRecord(CatalogTable &history, const QString &bookKey, const QString &type,
                         const QString &field = QString(), const QString &oldValue = QString(),
                         const QString &newValue = QString());

// The date and time texts of new records, taken from the clock once: a command that
// writes many records at one moment (an import of many books) stamps them all alike.
struct HistoryStamp
{
    QByteArray date; // UTF-8, as stored
    QByteArray time;
};
HistoryStamp CurrentHistoryStamp();
// Appends one record as above, dated with the stamp.
QString AddHistoryRecord(CatalogTable &history, const HistoryStamp &stamp, const QString &bookKey, const QString &type,
                         const QString &field = QString(), const QString &oldValue = QString(),
                         const QString &newValue = QString());
// The same with every text as UTF-8, for commands that write many records.
QByteArray AddHistoryRecordUtf8(CatalogTable &history, const HistoryStamp &stamp, QByteArrayView bookKey,
                                QByteArrayView type, QByteArrayView field = {}, QByteArrayView oldValue = {},
                                QByteArrayView newValue = {});
QString AddHistoryRecord(Catalogue &catalogue, const QString &bookKey, const QString &type,
                         const QString &field = QString(), const QString &oldValue = QString(),
                         const QString &newValue = QString());

// One record as the book editor's history grid shows it.
struct HistoryEntry
{
    QString date;
    QString time;
    QString type;
    QString field;
    QString oldValue;
    QString newValue;

    bool operator==(const HistoryEntry &) const = default;
};

// The rows of the history table whose "Book Key" is exactly the book key, in table
// order. An empty book key has no records.
QList<int> HistoryRowsOfBook(const CatalogTable &history, const QString &bookKey);
// The records of those rows.
QList<HistoryEntry> HistoryOfBook(const CatalogTable &history, const QString &bookKey);

// The count line under the history grid: "3 History Records Found", "0 History Records Found".
QString HistoryCountLine(int count);
