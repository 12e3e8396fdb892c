/*
 * Loads a CSV file into an in-memory table, offers checks and repairs on it, and appends its rows
 * to the book table. Row 0 is the header in each step, so columns are found by name and records
 * start at row 1. The expected order is load, validate, repair where needed, then import. The
 * import does not repeat the validation: a missing column simply reads as empty cells. Names of
 * authors, publishers and the like are first turned into record keys, then each row is assembled
 * as views into the import table, with separate buffers for the cells whose text changes.
 */
#include "exchange/CsvImport.h"

#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "exchange/CsvFormat.h"
#include "exchange/WholeNumber.h"
#include "store/BlankRecordSweep.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"
#include "store/TypedNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QVarLengthArray>

#include <array>

namespace {

const QString kAuthor = QStringLiteral("AUTHOR");
const QString kTitle = QStringLiteral("TITLE");

// Trims blanks and control characters (every code up to the space) from both ends.
QByteArrayView trimmed(QByteArrayView cell)
{
    qsizetype begin = 0;
    qsizetype end = cell.size();
    // The cast matters where char is signed: bytes of a multi-byte UTF-8 character are 0x80 and
    // up, would be negative, and would be cut off as if they were blanks.
    while (begin < end && static_cast<unsigned char>(cell[begin]) <= ' ')
        ++begin;
    // Stops at begin, so a cell of nothing but blanks ends with begin equal to end and gives an
    // empty view.
    while (end > begin && static_cast<unsigned char>(cell[end - 1]) <= ' ')
        --end;
    return cell.sliced(begin, end - begin);
}

// The text after its first count characters; a character is one UTF-8 sequence.
QByteArrayView afterCharacters(QByteArrayView text, int count)
{
    qsizetype i = 0;
    for (int c = 0; c < count && i < text.size(); ++c) {
        // Steps over the lead byte, then over its continuation bytes (binary 10xxxxxx). For "€12"
        // and a count of 1 this skips three bytes and leaves "12"; a text shorter than count
        // leaves an empty view.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.sliced(i);
}

bool isBlankRow(const CatalogTable &table, int row)
{
    for (int col = 0; col < table.ColCount(); ++col) {
        if (!table.CellIsEmpty(col, row))
            return false;
    }
    return true;
}

// Ties an import header to the table that holds its names and to the header of the name column
// there. The position of an entry in the array below matters: ImportBooks fetches keys by index (0
// for the author, 6 for the series), so a changed order needs changed numbers there.
struct LookupColumn
{
    const char *field;
    TableId table;
    const char *nameHeader;
};

// The lookup columns in the order the import resolves them.
constexpr std::array<LookupColumn, 7> kLookupColumns = {{
    {"AUTHOR", TableId::Authors, "Author Name"},
    {"PUBLISHER", TableId::Publishers, "Publisher Name"},
    {"STORENAME", TableId::Stores, "Store Name"},
    {"BOOKFORMAT", TableId::Bindings, "Binding Name"},
    {"LOCATION", TableId::Locations, "Location Name"},
    {"CATEGORY", TableId::Categories, "Category Name"},
    {"SERIES", TableId::Series, "Series Name"},
}};

// The keys of one lookup column of the import table: each distinct key once, and for each
// row the position of its key, -1 for none. The keys are kept beside the import table:
// writing them into it would re-encode every row once per lookup column.
struct ResolvedColumn
{
    // One entry for each distinct cell text, compared by exact bytes, so two spellings that differ
    // in case take two entries which can hold the same key.
    QList<QByteArray> keys;
    // Indexed by import table row. Entry 0, the header, stays -1, and the whole vector is empty
    // when the import table lacks the column.
    std::vector<int> keyOfRow;

    QByteArrayView keyOf(int row) const
    {
        // The returned view points into keys, so it holds only while this object lives and its
        // keys are unchanged.
        const int k = keyOfRow.empty() ? -1 : keyOfRow[size_t(row)];
        return k < 0 ? QByteArrayView() : QByteArrayView(keys.at(k));
    }
};

// The key of the lookup record named by each cell of the import column (the last one,
// compared without regard to case), adding a record for a name the table does not have.
// An empty cell gets no key and adds nothing. A missing column gives no keys.
ResolvedColumn resolveLookupColumn(Catalogue &catalogue, const CatalogTable &table, const LookupColumn &lookup)
{
    const int column = FindColumnByHeader(table, QString::fromLatin1(lookup.field));
    if (column < 0)
        return {};
    CatalogTable &names = catalogue.table(lookup.table);
    int nameColumn = FindColumnByHeader(names, QString::fromLatin1(lookup.nameHeader));
    // Column 0 holds the record key, as the lookup below reads it, so the names are taken from the
    // next column when the header is not found.
    if (nameColumn < 0)
        nameColumn = 1;
    const bool isAuthor = lookup.table == TableId::Authors;
    // The same text always resolves to the same key, so each text is looked up once.
    QHash<QByteArray, int> positions;
    ResolvedColumn resolved;
    resolved.keyOfRow.assign(size_t(table.RowCount()), -1);
    for (int row = 1; row < table.RowCount(); ++row) {
        const QByteArrayView cell = table.CellUtf8(column, row);
        if (cell.isEmpty())
            continue;
        // Wraps the cell's bytes without copying them for the search; the insert below makes a
        // real copy, so the hash does not depend on the table's storage.
        auto found = positions.constFind(QByteArray::fromRawData(cell.data(), cell.size()));
        if (found == positions.cend()) {
            // With a record "Fantasy" already in the table, the cells "fantasy", "FANTASY" and
            // "fantasy" get positions 0, 1 and 0, and both positions hold that record's key. The
            // table search runs twice, not three times.
            const int match = names.LastRowWithValueIgnoringCaseUtf8(nameColumn, cell);
            resolved.keys.append(match >= 0 ? names.CellUtf8(0, match).toByteArray()
                                            : AddLookupRecordUtf8(names, cell, isAuthor));
            found = positions.insert(cell.toByteArray(), int(resolved.keys.size()) - 1);
        }
        resolved.keyOfRow[size_t(row)] = *found;
    }
    return resolved;
}

// The conversions that keep part of the cell or nothing give views into the cell.
QByteArrayView bookNumber(QByteArrayView cell, bool plain)
{
    if (plain)
        return cell;
    // Drops five characters, whatever they are, and keeps the rest only if it is a whole number:
    // "Book 12" gives "12", while "Book 1b" gives nothing.
    const QByteArrayView rest = afterCharacters(cell, 5);
    return ReadWholeNumber(rest) ? rest : QByteArrayView();
}

QByteArrayView rating(QByteArrayView cell)
{
    qint64 value = 0;
    // The cell's own text is stored, not a number rebuilt from value. A number outside 1 to 5,
    // such as 6, leaves the rating empty just as unreadable text does.
    return ReadWholeNumber(cell, &value) && value >= 1 && value <= 5 ? cell : QByteArrayView();
}

QByteArrayView price(QByteArrayView cell, const RegionalFormats &formats)
{
    if (cell.isEmpty())
        return {};
    // The first character is the currency sign.
    const QByteArrayView rest = afterCharacters(cell, 1);
    bool ok = false;
    // Parsing only decides whether the text is accepted; the text itself is stored as written,
    // without its first character. That character is not checked, so the cell must begin with a
    // sign.
    formats.parsePriceUtf8(rest, &ok);
    return ok ? rest : QByteArrayView();
}

// A year-month-day value read by character position, stored as day/month/year. Text
// after the tenth character is kept once, after the year. Written into date, which the
// caller reuses from row to row.
QByteArrayView purchaseDate(QByteArrayView cell, QByteArray &date)
{
    // Empties the buffer but keeps its memory, so nothing of the previous row's date remains and
    // later rows need no new allocation.
    date.resize(0);
    if (cell.isEmpty())
        return {};
    // The count characters that start at character from: the length of the rest minus the length
    // of what follows them. A cell that is too short gives a shorter or empty part.
    const auto part = [cell](int from, int count) {
        const QByteArrayView rest = afterCharacters(cell, from);
        return rest.first(rest.size() - afterCharacters(rest, count).size());
    };
    // "2024-03-15" gives "15" from position 8, "03" from 5 and "2024" from 0, so "15/03/2024" is
    // stored. The separators at positions 4 and 7 are skipped unread.
    date.append(part(8, 2))
        .append('/')
        .append(part(5, 2))
        .append('/')
        .append(part(0, 4))
        .append(afterCharacters(cell, 10));
    return date == "//" ? QByteArrayView() : QByteArrayView(date);
}

// The description with its markers turned back; a cell without markers is stored as it
// is, through the view the caller keeps.
bool hasDescriptionMarkers(QByteArrayView cell)
{
    // A quick test for the first character of a marker. A cell with an ordinary ampersand also
    // passes, and then comes out of description unchanged.
    return cell.contains('&');
}

QByteArray description(QByteArrayView cell)
{
    QByteArray text = cell.toByteArray();
    // The double marker must go first: it stands for one line break. Were the single marker
    // replaced first, the same text would give two.
    text.replace("&newline;&newline;", "\n\r");
    text.replace("&newline;", "\n\r");
    text.replace("&doublequote;", "\"");
    return text;
}

} // namespace

const QStringList &ImportFieldNames()
{
    static const QStringList names = {
        QStringLiteral("AUTHOR"),    QStringLiteral("PUBLISHER"), QStringLiteral("PAGES"),
        QStringLiteral("PURCHDATE"), QStringLiteral("LOCATION"),  QStringLiteral("BOOKFORMAT"),
        QStringLiteral("BOOKNUM"),   QStringLiteral("TITLE"),     QStringLiteral("SERIES"),
        QStringLiteral("PUBDATE"),   QStringLiteral("ISBN"),      QStringLiteral("PURCHPRICE"),
        QStringLiteral("LISTPRICE"), QStringLiteral("COMMENTS"),  QStringLiteral("READ"),
        QStringLiteral("CATEGORY"),  QStringLiteral("STORENAME"), QStringLiteral("RATING"),
    };
    return names;
}

const QStringList &ImportFieldAdditionOrder()
{
    // Must hold the same names as ImportFieldNames. A name present only there would not be added
    // by AddMissingImportColumns, and ImportReady would stay false.
    static const QStringList names = {
        QStringLiteral("AUTHOR"),     QStringLiteral("PUBLISHER"), QStringLiteral("STORENAME"),
        QStringLiteral("BOOKFORMAT"), QStringLiteral("LOCATION"),  QStringLiteral("CATEGORY"),
        QStringLiteral("SERIES"),     QStringLiteral("TITLE"),     QStringLiteral("BOOKNUM"),
        QStringLiteral("RATING"),     QStringLiteral("ISBN"),      QStringLiteral("PUBDATE"),
        QStringLiteral("PAGES"),      QStringLiteral("LISTPRICE"), QStringLiteral("PURCHPRICE"),
        QStringLiteral("PURCHDATE"),  QStringLiteral("READ"),      QStringLiteral("COMMENTS"),
    };
    return names;
}

int FindColumnByHeader(const CatalogTable &table, const QString &name)
{
    return table.FindColumnIgnoringCase(name);
}

Result LoadImportFile(const QString &path, CatalogTable &table, const ImportProgress &progress)
{
    // Done before the file is opened, so a failed open does not leave the rows of an earlier file
    // behind.
    table = CatalogTable(1, 1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QCoreApplication::translate("CsvImport", "Cannot open file ") + path);
    CsvReader reader(file);
    CsvFields fields;
    // These are views into fields, which the next readRowUtf8 refills; the row has to be stored in
    // the table before the loop goes round.
    QVarLengthArray<QByteArrayView, 32> cells;
    int rows = 0;
    qint64 reported = 0;
    while (reader.readRowUtf8(fields)) {
        cells.clear();
        for (int i = 0; i < fields.size(); ++i)
            cells.append(trimmed(fields.at(i)));
        // Widened before the row is stored, so a record with more cells than the header still
        // keeps all of them, under columns without a name.
        if (int(cells.size()) > table.ColCount())
            table.SetColCount(int(cells.size()));
        // The new table already has its row 0, so the first line fills that row; appending it
        // would leave an empty header above it.
        if (rows == 0)
            table.SetRowUtf8(0, cells.constData(), int(cells.size()));
        else
            table.AppendRowUtf8(cells.constData(), int(cells.size()));
        ++rows;
        // Reports at most once per mebibyte read (1 << 20 bytes); the call after the loop brings
        // the progress to its end.
        if (progress && reader.bytesRead() - reported >= (1 << 20)) {
            reported = reader.bytesRead();
            progress(reported, reader.totalBytes());
        }
    }
    if (progress)
        progress(reader.totalBytes(), reader.totalBytes());
    return Result::success();
}

QStringList ImportValidation::missingFields() const
{
    QStringList missing;
    for (const QString &name : ImportFieldNames()) {
        if (!fieldPresent(name))
            missing.append(name);
    }
    return missing;
}

ImportValidation ValidateImport(const CatalogTable &table)
{
    ImportValidation validation;
    for (const QString &name : ImportFieldNames()) {
        if (FindColumnByHeader(table, name) >= 0)
            validation.presentFields.append(name);
    }
    const int author = FindColumnByHeader(table, kAuthor);
    const int title = FindColumnByHeader(table, kTitle);
    // Stops at the first incomplete row. A table with only a header keeps the flag true, which is
    // why ImportReady also asks for a second row.
    for (int row = 1; row < table.RowCount() && validation.rowsHaveAuthorAndTitle; ++row) {
        if (author < 0 || title < 0 || table.CellIsEmpty(author, row) || table.CellIsEmpty(title, row))
            validation.rowsHaveAuthorAndTitle = false;
    }
    return validation;
}

bool ImportReady(const CatalogTable &table, const ImportValidation &validation)
{
    // Each name is listed in presentFields at most once, so equal sizes mean that none is missing.
    return validation.presentFields.size() == ImportFieldNames().size() && validation.rowsHaveAuthorAndTitle &&
           table.RowCount() > 1;
}

bool ImportRowInvalid(const CatalogTable &table, int row)
{
    if (row < 1 || row >= table.RowCount())
        return false;
    const int author = FindColumnByHeader(table, kAuthor);
    const int title = FindColumnByHeader(table, kTitle);
    // A missing column does not make the row invalid here, whereas NextInvalidImportRow counts it
    // as empty in every row.
    return (author >= 0 && table.CellIsEmpty(author, row)) || (title >= 0 && table.CellIsEmpty(title, row));
}

void AddMissingImportColumns(CatalogTable &table)
{
    for (const QString &name : ImportFieldAdditionOrder()) {
        if (FindColumnByHeader(table, name) >= 0)
            continue;
        // The old column count is the index of the new last column. Only its header cell is
        // written.
        const int column = table.ColCount();
        table.SetColCount(column + 1);
        table.SetCell(column, 0, name);
    }
}

void DeleteBlankImportRows(CatalogTable &table)
{
    table.RemoveRowsWhere([&table](int row) { return isBlankRow(table, row); });
}

int NextInvalidImportRow(const CatalogTable &table, int current)
{
    // A missing column reads as empty, so every row counts as invalid then.
    const int author = FindColumnByHeader(table, kAuthor);
    const int title = FindColumnByHeader(table, kTitle);
    // Starts at row 1 even when current is -1 or 0, so the header is never returned.
    for (int row = std::max(current + 1, 1); row < table.RowCount(); ++row) {
        if (author < 0 || title < 0 || table.CellIsEmpty(author, row) || table.CellIsEmpty(title, row))
            return row;
    }
    return -1;
}

QList<int> InvalidImportRows(const CatalogTable &table)
{
    QList<int> rows;
    for (int row = 1; row < table.RowCount(); ++row) {
        if (ImportRowInvalid(table, row))
            rows.append(row);
    }
    return rows;
}

int ImportBooks(Catalogue &catalogue, CatalogTable &table, const ImportOptions &options, const RegionalFormats &formats,
                const ImportProgress &progress)
{
    const qint64 total = table.RowCount() - 1;
    std::array<ResolvedColumn, kLookupColumns.size()> keys;
    // Done for all rows before any book is appended. From here on the keys stay fixed, which the
    // views taken from them in the row loop rely on.
    for (size_t i = 0; i < kLookupColumns.size(); ++i)
        keys[i] = resolveLookupColumn(catalogue, table, kLookupColumns[i]);

    const auto column = [&table](const char *name) { return FindColumnByHeader(table, QString::fromLatin1(name)); };
    const int title = column("TITLE");
    const int bookNum = column("BOOKNUM");
    const int isbn = column("ISBN");
    const int pubDate = column("PUBDATE");
    const int pages = column("PAGES");
    const int listPrice = column("LISTPRICE");
    const int purchPrice = column("PURCHPRICE");
    const int purchDate = column("PURCHDATE");
    const int read = column("READ");
    const int comments = column("COMMENTS");
    const int ratingCol = column("RATING");
    // Every book of one import is stamped with the same moment.
    const HistoryStamp stamp = CurrentHistoryStamp();

    CatalogTable &books = catalogue.Database_Books;
    CatalogTable &history = catalogue.Database_History;
    books.ReserveRows(books.RowCount() + int(total));
    history.ReserveRows(history.RowCount() + int(total));
    const QByteArray importType = HistoryType::ImportBook.toUtf8();
    // Owns the bytes of the cells that had to be built; cells holds views into it and into the
    // import table. An entry must not change between filling cells and appending the row.
    std::array<QByteArray, Schema::kBookColumns> converted;
    std::array<QByteArrayView, Schema::kBookColumns> cells;
    int added = 0;
    QList<QByteArrayView> rowCells;
    for (int row = 1; row < table.RowCount(); ++row) {
        table.RowUtf8(row, rowCells);
        const auto cell = [&rowCells](int col) { return col < 0 ? QByteArrayView() : rowCells.value(col); };
        // The lookup columns in the order of kLookupColumns.
        const auto key = [&keys, row](size_t lookup) { return keys[lookup].keyOf(row); };
        // Without this, a column that the loop does not set would carry a view left from the
        // previous row.
        cells.fill({});
        converted[BookCol::RecordKey] = NewRecordKeyUtf8(books);
        cells[BookCol::RecordKey] = converted[BookCol::RecordKey];
        cells[BookCol::Title] = cell(title);
        cells[BookCol::Series] = key(6);
        cells[BookCol::BookNumber] = bookNumber(cell(bookNum), options.bookNumberPlain);
        cells[BookCol::Rating] = rating(cell(ratingCol));
        cells[BookCol::Author] = key(0);
        cells[BookCol::Publisher] = key(1);
        cells[BookCol::Isbn] = cell(isbn);
        cells[BookCol::Year] = cell(pubDate);
        cells[BookCol::Pages] = cell(pages);
        cells[BookCol::Store] = key(2);
        cells[BookCol::ListPrice] = price(cell(listPrice), formats);
        cells[BookCol::PurchasePrice] = price(cell(purchPrice), formats);
        cells[BookCol::PurchaseDate] = purchaseDate(cell(purchDate), converted[BookCol::PurchaseDate]);
        cells[BookCol::Binding] = key(3);
        cells[BookCol::Location] = key(4);
        cells[BookCol::Category] = key(5);
        // An empty or missing READ cell is stored as "N"; other text goes in as it stands.
        cells[BookCol::Read] = cell(read).isEmpty() ? QByteArrayView("N") : cell(read);
        if (hasDescriptionMarkers(cell(comments))) {
            converted[BookCol::Description] = description(cell(comments));
            cells[BookCol::Description] = converted[BookCol::Description];
        } else {
            cells[BookCol::Description] = cell(comments);
        }
        books.AppendRowUtf8(cells.data(), int(cells.size()));
        AddHistoryRecordUtf8(history, stamp, converted[BookCol::RecordKey], importType);
        ++added;
        // Reports every thousandth row and the last one: 2500 records give calls at 1000, 2000 and
        // 2500.
        if (progress && (row % 1000 == 0 || row == table.RowCount() - 1))
            progress(row, total);
    }
    // Runs once after all rows are in. The returned count is of rows appended and is not lowered
    // by what the sweep removes.
    SweepBlankRecords(catalogue);
    return added;
}
