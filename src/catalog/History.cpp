/*
 * Builds history rows and reads them back per book. The QString overloads of AddHistoryRecord
 * funnel into AddHistoryRecordUtf8, which makes the key and writes the row, while the overload
 * without a stamp first takes one from the clock. That clock is state shared by the whole program,
 * so replacing it changes the date and time of later stamps, not of a stamp already taken.
 */
#include "catalog/History.h"

#include <QCoreApplication>
#include <array>

#include "core/RegionalFormats.h"
#include "store/CatalogTable.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"

namespace {

HistoryClock &installedClock()
{
    // Built on first use and starts as an empty function, which HistoryNow takes to mean the
    // system clock.
    static HistoryClock clock;
    return clock;
}

// The placeholder row a table keeps when it has no records: row 1 with every cell empty.
bool onlyPlaceholder(const CatalogTable &table)
{
    // Records start at row 1, so a count of 2 means exactly one record. A single record with any
    // filled cell is a real one and must not be overwritten.
    if (table.RowCount() != 2)
        return false;
    for (int col = 0; col < table.ColCount(); ++col)
        if (!table.CellIsEmpty(col, 1))
            return false;
    return true;
}

} // namespace

QStringList HistoryType::all()
{
    return {AddBook, EditField, MarkAsRead, AmazonImport, ImportBook, WishList, DeleteBook, DuplicateBook};
}

void SetHistoryClock(HistoryClock clock)
{
    installedClock() = std::move(clock);
}

QDateTime HistoryNow()
{
    const HistoryClock &clock = installedClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

HistoryStamp CurrentHistoryStamp()
{
    // Date and time come from one reading. With two, a record made around midnight could pair the
    // old date with the new time.
    const QDateTime now = HistoryNow();
    const RegionalFormats &formats = RegionalFormats::current();
    return {formats.formatDate(now.date()).toUtf8(), formats.formatTime(now.time()).toUtf8()};
}

QString AddHistoryRecord(CatalogTable &history, const QString &bookKey, const QString &type, const QString &field,
                         const QString &oldValue, const QString &newValue)
{
    return AddHistoryRecord(history, CurrentHistoryStamp(), bookKey, type, field, oldValue, newValue);
}

QString AddHistoryRecord(CatalogTable &history, const HistoryStamp &stamp, const QString &bookKey, const QString &type,
                         const QString &field, const QString &oldValue, const QString &newValue)
{
    return QString::fromLatin1(AddHistoryRecordUtf8(history, stamp, bookKey.toUtf8(), type.toUtf8(), field.toUtf8(),
                                                    oldValue.toUtf8(), newValue.toUtf8()));
}

QByteArray AddHistoryRecordUtf8(CatalogTable &history, const HistoryStamp &stamp, QByteArrayView bookKey,
                                QByteArrayView type, QByteArrayView field, QByteArrayView oldValue,
                                QByteArrayView newValue)
{
    // The array below holds views, not copies, so this key and the caller's texts must stay alive
    // until the row is written.
    QByteArray key = NewRecordKeyUtf8(history);
    // The whole row in one step, in the order of the columns.
    const std::array<QByteArrayView, 8> cells = {key, bookKey, stamp.date, stamp.time, type, field, oldValue, newValue};
    // Appending after the placeholder would leave an empty record at row 1 ahead of the real one.
    if (onlyPlaceholder(history))
        history.SetRowUtf8(1, cells.data(), int(cells.size()));
    else
        history.AppendRowUtf8(cells.data(), int(cells.size()));
    return key;
}

QString AddHistoryRecord(Catalogue &catalogue, const QString &bookKey, const QString &type, const QString &field,
                         const QString &oldValue, const QString &newValue)
{
    return AddHistoryRecord(catalogue.Database_History, bookKey, type, field, oldValue, newValue);
}

QList<int> HistoryRowsOfBook(const CatalogTable &history, const QString &bookKey)
{
    return history.RowsWithValue(HistoryCol::BookKey, bookKey);
}

QList<HistoryEntry> HistoryOfBook(const CatalogTable &history, const QString &bookKey)
{
    QList<HistoryEntry> entries;
    const QList<int> rows = HistoryRowsOfBook(history, bookKey);
    entries.reserve(rows.size());
    for (const int row : rows)
        entries.append({history.GetCell(HistoryCol::Date, row), history.GetCell(HistoryCol::Time, row),
                        history.GetCell(HistoryCol::Type, row), history.GetCell(HistoryCol::Field, row),
                        history.GetCell(HistoryCol::OldValue, row), history.GetCell(HistoryCol::NewValue, row)});
    return entries;
}

QString HistoryCountLine(int count)
{
    // The count replaces %n and also lets a translation choose its plural form.
    return QCoreApplication::translate("History", "%n History Records Found", nullptr, count);
}
