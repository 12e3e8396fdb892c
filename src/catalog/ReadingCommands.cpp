/*
 * Changes the location, read mark and rating of books, logging each change in the history table.
 * Starting and finishing a book share moveBook and differ only in the location name and the read
 * mark. The old value has to be logged before its cell is overwritten, because the history record
 * takes it from that cell.
 */
#include "catalog/ReadingCommands.h"

#include "catalog/History.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"

#include <QList>

namespace {

const QString kLocationName = QStringLiteral("Location Name");
constexpr int kLocationNameCol = 1;

bool moveBook(Catalogue &catalogue, const QString &bookKey, const QString &locationName, bool markRead)
{
    CatalogTable &books = catalogue.Database_Books;
    const QList<int> rows = books.RowsWithValue(BookCol::RecordKey, bookKey);
    if (rows.isEmpty())
        return false;
    // Looked up once, as the target is the same for every row. If no location has the name, the
    // key is empty and the location cells are emptied.
    const QString newKey = ReadingLocationKey(catalogue, locationName);
    const QString newName = NameForKey(catalogue.Database_Locations, newKey, kLocationName);
    for (const int row : rows) {
        // The cell stores a location key, but history stores names, so the old key is translated
        // while it is still there.
        const QString oldName =
            NameForKey(catalogue.Database_Locations, books.GetCell(BookCol::Location, row), kLocationName);
        AddHistoryRecord(catalogue, bookKey, HistoryType::EditField, HistoryField::Location, oldName, newName);
        books.SetCell(BookCol::Location, row, newKey);
        if (markRead) {
            AddHistoryRecord(catalogue, bookKey, HistoryType::MarkAsRead, QString(), QString(), HistoryValue::Yes);
            books.SetCell(BookCol::Read, row, QStringLiteral("Y"));
        }
    }
    return true;
}

} // namespace

QString ReadingLocationKey(const Catalogue &catalogue, const QString &locationName)
{
    const CatalogTable &locations = catalogue.Database_Locations;
    // Where several locations share the name, the last row wins. A negative row means there was no
    // match.
    const int row = locations.LastRowWithValue(kLocationNameCol, locationName);
    return row < 0 ? QString() : locations.GetCell(0, row);
}

bool StartReading(Catalogue &catalogue, const QString &bookKey, const QString &startedLocationName)
{
    return moveBook(catalogue, bookKey, startedLocationName, false);
}

bool FinishReading(Catalogue &catalogue, const QString &bookKey, const QString &finishedLocationName)
{
    return moveBook(catalogue, bookKey, finishedLocationName, true);
}

QString RatingText(int stars)
{
    return stars >= 1 && stars <= 5 ? QString::number(stars) : QString();
}

bool RateBook(Catalogue &catalogue, const QString &bookKey, int stars)
{
    // This check must come before RatingText, which turns 7 into an empty text just like 0, so a
    // wrong number would otherwise erase the rating.
    if (stars < 0 || stars > 5)
        return false;
    CatalogTable &books = catalogue.Database_Books;
    const QList<int> rows = books.RowsWithValue(BookCol::RecordKey, bookKey);
    if (rows.isEmpty())
        return false;
    const QString rating = RatingText(stars);
    for (const int row : rows) {
        // Going from 3 to 5 stars logs "3" and "5", then stores "5".
        AddHistoryRecord(catalogue, bookKey, HistoryType::EditField, HistoryField::Rating,
                         books.GetCell(BookCol::Rating, row), rating);
        books.SetCell(BookCol::Rating, row, rating);
    }
    return true;
}
