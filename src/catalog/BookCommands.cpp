#include "catalog/BookCommands.h"

#include "catalog/CoverPictures.h"
#include "catalog/History.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"

#include <QFile>
#include <QFileInfo>

namespace BookCommands {

namespace {

// Copies a cover file of the images folder to another name there, replacing what was
// there. Only the file name of the stored text counts, so a cell cannot reach outside
// the folder.
void copyCover(const DataDirectory &dataDirectory, const QString &from, const QString &to)
{
    const QString source = storedCoverPath(dataDirectory, QFileInfo(from).fileName());
    if (QFileInfo(from).fileName().isEmpty() || !QFileInfo(source).isFile())
        return;
    const QString target = storedCoverPath(dataDirectory, to);
    QFile::remove(target);
    QFile::copy(source, target);
}

} // namespace

QString DuplicateBook(Catalogue &catalogue, const DataDirectory &dataDirectory, const QString &key)
{
    CatalogTable &books = catalogue.Database_Books;
    const int source = books.FirstRowWithValue(BookCol::RecordKey, key);
    if (source < 0)
        return QString();
    const QString newKey = NewRecordKey(books);
    const int row = books.AppendRow();
    books.SetCell(BookCol::RecordKey, row, newKey);
    for (int col = 1; col < books.ColCount(); ++col)
        books.SetCellUtf8(col, row, books.CellUtf8(col, source));
    books.SetCell(BookCol::Title, row, books.GetCell(BookCol::Title, source) + QStringLiteral(" (Duplicate)"));

    const QString large = coverFileName(newKey, CoverSize::Large);
    const QString small = coverFileName(newKey, CoverSize::Small);
    copyCover(dataDirectory, books.GetCell(BookCol::LargeImage, source), large);
    copyCover(dataDirectory, books.GetCell(BookCol::SmallImage, source), small);
    // The unscaled cover is named by the key itself, which only a plain record key may do.
    if (IsPlainRecordKey(key))
        copyCover(dataDirectory, coverFileName(key, CoverSize::Original), coverFileName(newKey, CoverSize::Original));
    books.SetCell(BookCol::LargeImage, row, large);
    books.SetCell(BookCol::SmallImage, row, small);

    AddHistoryRecord(catalogue, newKey, HistoryType::DuplicateBook);
    return newKey;
}

bool DeleteBook(Catalogue &catalogue, const QString &key)
{
    CatalogTable &books = catalogue.Database_Books;
    const int row = books.FirstRowWithValue(BookCol::RecordKey, key);
    if (row < 0)
        return false;
    AddHistoryRecord(catalogue, key, HistoryType::DeleteBook);
    if (books.RowCount() < 3)
        books.ClearRow(row);
    else
        books.RemoveRow(row);
    return true;
}

} // namespace BookCommands
