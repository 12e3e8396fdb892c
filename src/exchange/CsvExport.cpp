#include "exchange/CsvExport.h"

#include "catalog/BookNames.h"
#include "core/SafeFileWriter.h"
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "exchange/WholeNumber.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QHash>
#include <QVarLengthArray>

#include <array>

namespace {

// Lookup keys -> names by the CSV export's rule (the first record with the key; a key that
// no record has is written as itself).
class ExportNames
{
public:
    ExportNames(const BookNames &names, TableId table) : m_names(names), m_table(table) {}

    QByteArrayView name(QByteArrayView key) const { return m_names.nameUtf8(m_table, key, NameRule::CsvExport); }

private:
    const BookNames &m_names;
    TableId m_table;
};

// Tag keys "3,7" -> tag names "Fantasy;Signed", each by the display rule (a key that names
// no tag gives an empty name). Books share few different tag cells, so each is worked out once.
class TagNames
{
public:
    explicit TagNames(const BookNames &names) : m_names(names) {}

    QByteArrayView names(QByteArrayView keys)
    {
        if (keys.isEmpty())
            return keys;
        const QByteArray cell = keys.toByteArray();
        auto found = m_cache.constFind(cell);
        if (found == m_cache.cend()) {
            const QStringList names = m_names.tagNames(QString::fromUtf8(cell), TagRows::Keys);
            found = m_cache.insert(cell, names.join(u';').toUtf8());
        }
        return *found;
    }

private:
    const BookNames &m_names;
    QHash<QByteArray, QByteArray> m_cache;
};

// A whole number outside 1 to 5 becomes empty; anything else stays.
QByteArrayView exportedRating(QByteArrayView rating)
{
    qint64 value = 0;
    // The range is tested only when the number could be read: "0" and "6" come out empty, "5" is
    // kept.
    if (ReadWholeNumber(rating, &value) && (value < 1 || value > 5))
        return {};
    return rating;
}

// Compares the exact bytes, so other values, blank included, pass through. The names are string
// literals, so views of them never dangle.
QByteArrayView entryStatus(QByteArrayView status)
{
    if (status == QByteArrayView("1"))
        return "Not Available";
    if (status == QByteArrayView("2"))
        return "Available";
    if (status == QByteArrayView("3"))
        return "Ordered";
    return status;
}

// The formula quotes of one row: a cell that needs one is replaced by a view of the quoted
// text, kept in a buffer per column that is reused row after row.
class FormulaQuotes
{
public:
    explicit FormulaQuotes(ExportValues values) : m_on(values == ExportValues::SafeForSpreadsheets) {}

    void apply(QByteArrayView *cells, int count)
    {
        if (!m_on)
            return;
        if (m_quoted.size() < count)
            m_quoted.resize(count);
        for (int i = 0; i < count; ++i) {
            if (!CsvCellNeedsFormulaQuote(cells[i]))
                continue;
            QByteArray &quoted = m_quoted[i];
            quoted.resize(0);
            quoted.append('\'').append(cells[i]);
            cells[i] = quoted;
        }
    }

private:
    bool m_on;
    QList<QByteArray> m_quoted;
};

// A table always keeps one row, so a preview without data rows is one empty row, and so
// is a preview whose only data row is empty. The two are told apart by the preview's
// column widths, which mean nothing else for a preview (the view fits its columns to their
// contents and the file has none): a preview with data rows has every column marked, so
// that removing a column keeps the mark, and a preview made anew without rows has none.
constexpr int kHasRowsMark = -1;

void markRows(CatalogTable &preview, bool hasRows)
{
    static const int newColumnWidth = CatalogTable().ColumnWidth(0);
    for (int col = 0; col < preview.ColCount(); ++col)
        preview.SetColumnWidth(col, hasRows ? kHasRowsMark : newColumnWidth);
}

void fillBooks(const Catalogue &catalogue, ExportKind kind, FormulaQuotes &quotes, CatalogTable &preview)
{
    const CatalogTable &books = catalogue.Database_Books;
    const int records = books.RecordCount();
    if (kind == ExportKind::Isbn) {
        for (int row = 1; row <= records; ++row) {
            QByteArrayView isbn = books.CellUtf8(BookCol::Isbn, row);
            if (isbn.isEmpty())
                continue;
            quotes.apply(&isbn, 1);
            preview.AppendRowUtf8(&isbn, 1);
        }
        return;
    }
    const BookNames names(catalogue);
    const ExportNames authors(names, TableId::Authors);
    if (kind == ExportKind::Simple) {
        for (int row = 1; row <= records; ++row) {
            std::array<QByteArrayView, 2> cells = {books.CellUtf8(BookCol::Title, row),
                                                   authors.name(books.CellUtf8(BookCol::Author, row))};
            quotes.apply(cells.data(), int(cells.size()));
            preview.AppendRowUtf8(cells.data(), int(cells.size()));
        }
        return;
    }
    const ExportNames series(names, TableId::Series);
    const ExportNames publishers(names, TableId::Publishers);
    const ExportNames stores(names, TableId::Stores);
    const ExportNames bindings(names, TableId::Bindings);
    const ExportNames locations(names, TableId::Locations);
    const ExportNames categories(names, TableId::Categories);
    TagNames tags(names);
    QByteArray description;
    QList<QByteArrayView> rowCells;
    for (int row = 1; row <= records; ++row) {
        books.RowUtf8(row, rowCells);
        const auto cell = [&rowCells](int col) { return rowCells.value(col); };
        description = cell(BookCol::Description).toByteArray();
        description.replace('"', QByteArrayView());
        std::array<QByteArrayView, 22> cells = {
            cell(BookCol::Title),
            series.name(cell(BookCol::Series)),
            cell(BookCol::BookNumber),
            authors.name(cell(BookCol::Author)),
            publishers.name(cell(BookCol::Publisher)),
            cell(BookCol::Isbn),
            cell(BookCol::Year),
            cell(BookCol::Pages),
            stores.name(cell(BookCol::Store)),
            cell(BookCol::ListPrice),
            cell(BookCol::PurchasePrice),
            cell(BookCol::PurchaseDate),
            bindings.name(cell(BookCol::Binding)),
            locations.name(cell(BookCol::Location)),
            categories.name(cell(BookCol::Category)),
            cell(BookCol::Read),
            description,
            cell(BookCol::LargeImage),
            cell(BookCol::SmallImage),
            cell(BookCol::AmazonImage),
            tags.names(cell(BookCol::Tags)),
            exportedRating(cell(BookCol::Rating)),
        };
        quotes.apply(cells.data(), int(cells.size()));
        preview.AppendRowUtf8(cells.data(), int(cells.size()));
    }
}

void fillWishList(const Catalogue &catalogue, FormulaQuotes &quotes, CatalogTable &preview)
{
    const CatalogTable &wishes = catalogue.Database_WishList;
    const BookNames names(catalogue);
    const ExportNames authors(names, TableId::Authors);
    QList<QByteArrayView> rowCells;
    for (int row = 1; row <= wishes.RecordCount(); ++row) {
        wishes.RowUtf8(row, rowCells);
        const auto cell = [&rowCells](int col) { return rowCells.value(col); };
        // The column headed "Release Year" holds the month and "Release Month" the year;
        // each is written under the header of its column.
        std::array<QByteArrayView, 13> cells = {
            authors.name(cell(WishCol::Author)),
            cell(WishCol::Title),
            cell(WishCol::Series),
            cell(WishCol::BookNumber),
            cell(WishCol::ReleaseMonth),
            cell(WishCol::OrderedFrom),
            cell(WishCol::OrderedDate),
            cell(WishCol::ShippedDate),
            cell(WishCol::Available),
            cell(WishCol::ReleaseYear),
            entryStatus(cell(WishCol::EntryStatus)),
            cell(WishCol::Isbn),
            cell(WishCol::Category),
        };
        quotes.apply(cells.data(), int(cells.size()));
        preview.AppendRowUtf8(cells.data(), int(cells.size()));
    }
}

} // namespace

bool ExportPreviewHasNoRows(const CatalogTable &table)
{
    if (table.RowCount() != 1 || table.ColumnWidth(0) == kHasRowsMark)
        return false;
    for (int col = 0; col < table.ColCount(); ++col) {
        if (!table.CellIsEmpty(col, 0))
            return false;
    }
    return true;
}

// The length of the list also sets the column count of the preview, so a name added here needs a
// cell at the same position in the matching fill function.
QStringList ExportHeader(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Database:
        return {QStringLiteral("TITLE"),      QStringLiteral("SERIES"),     QStringLiteral("BOOKNUM"),
                QStringLiteral("AUTHOR"),     QStringLiteral("PUBLISHER"),  QStringLiteral("ISBN"),
                QStringLiteral("PUBDATE"),    QStringLiteral("PAGES"),      QStringLiteral("STORENAME"),
                QStringLiteral("LISTPRICE"),  QStringLiteral("PURCHPRICE"), QStringLiteral("PURCHDATE"),
                QStringLiteral("BOOKFORMAT"), QStringLiteral("LOCATION"),   QStringLiteral("CATEGORY"),
                QStringLiteral("READ"),       QStringLiteral("COMMENTS"),   QStringLiteral("LARGEIMG"),
                QStringLiteral("SMALLIMG"),   QStringLiteral("AMAZONIMG"),  QStringLiteral("TAGS"),
                QStringLiteral("RATING")};
    case ExportKind::Simple:
        return {QStringLiteral("TITLE"), QStringLiteral("AUTHOR")};
    case ExportKind::Isbn:
        return {QStringLiteral("ISBN")};
    case ExportKind::WishList:
        return {QStringLiteral("AUTHOR"),      QStringLiteral("TITLE"),       QStringLiteral("SERIES"),
                QStringLiteral("BOOKNUM"),     QStringLiteral("RELYEAR"),     QStringLiteral("ORDEREDFROM"),
                QStringLiteral("ORDEREDDATE"), QStringLiteral("SHIPPEDDATE"), QStringLiteral("AVAILABLE"),
                QStringLiteral("RELMONTH"),    QStringLiteral("ENTRYTYPE"),   QStringLiteral("ISBN"),
                QStringLiteral("CATEGORY")};
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

CatalogTable BuildExportPreview(const Catalogue &catalogue, ExportKind kind, ExportValues values)
{
    CatalogTable preview(int(ExportHeader(kind).size()), 1);
    FormulaQuotes quotes(values);
    if (kind == ExportKind::WishList)
        fillWishList(catalogue, quotes, preview);
    else
        fillBooks(catalogue, kind, quotes, preview);
    // The starting row goes; with no records it stays as the preview's one empty row.
    const bool hasRows = preview.RowCount() > 1;
    preview.RemoveRow(0);
    markRows(preview, hasRows);
    return preview;
}

void ConvertExportValues(CatalogTable &preview, ExportValues values)
{
    // The header names begin with letters and are left as they are by either way.
    QByteArray quoted;
    for (int row = 0; row < preview.RowCount(); ++row) {
        for (int col = 0; col < preview.ColCount(); ++col) {
            const QByteArrayView cell = preview.CellUtf8(col, row);
            if (values == ExportValues::ExactlyAsStored) {
                const QByteArrayView unquoted = WithoutCsvFormulaQuote(cell);
                if (unquoted.size() != cell.size()) {
                    quoted = unquoted.toByteArray();
                    preview.SetCellUtf8(col, row, quoted);
                }
            } else if (CsvCellNeedsFormulaQuote(cell)) {
                quoted = '\'' + cell.toByteArray();
                preview.SetCellUtf8(col, row, quoted);
            }
        }
    }
}

void InsertExportHeader(CatalogTable &preview, ExportKind kind)
{
    if (!ExportPreviewHasNoRows(preview)) {
        preview.AppendRow();
        preview.MoveRow(preview.RowCount() - 1, 0);
    }
    const QStringList header = ExportHeader(kind);
    for (int col = 0; col < header.size(); ++col)
        preview.SetCell(col, 0, header[col]);
}

void RemoveExportHeader(CatalogTable &preview)
{
    const bool hasRows = preview.RowCount() > 1;
    if (hasRows)
        preview.RemoveRow(0);
    else
        preview.ClearRow(0);
    markRows(preview, hasRows);
}

Result WriteCsvFile(const QString &path, const CatalogTable &table,
                    const std::function<void(qint64 done, qint64 total)> &progress)
{
    const Result failed = Result::failure(QCoreApplication::translate("CsvExport", "Cannot Create file ") + path);
    SafeFileWriter writer(path);
    if (!writer.open())
        return failed;
    const int rows = ExportPreviewHasNoRows(table) ? 0 : table.RowCount();
    const int columns = table.ColCount();
    QByteArray block;
    block.reserve(1 << 20);
    QList<QByteArrayView> cells;
    for (int row = 0; row < rows; ++row) {
        table.RowUtf8(row, cells);
        AppendCsvLineUtf8(block, cells.constData(), columns);
        if (block.size() >= (1 << 20)) {
            if (!writer.write(block)) {
                writer.cancel();
                return failed;
            }
            block.clear();
            if (progress)
                progress(row + 1, rows);
        }
    }
    if ((!block.isEmpty() && !writer.write(block)) || !writer.commit()) {
        writer.cancel();
        return failed;
    }
    if (progress)
        progress(rows, rows);
    return Result::success();
}
