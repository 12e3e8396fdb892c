#include "exchange/CsvImport.h"

#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "editing/StoredDates.h"
#include "editing/TagSelection.h"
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
#include <optional>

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number of a book in its series: a whole number, or one with a decimal part ("2.5").
bool isSeriesNumber(QByteArrayView text)
{
    qsizetype point = text.indexOf('.');
    if (point < 0)
        point = text.indexOf(',');
    if (point < 0)
        return ReadWholeNumber(text);
    const QByteArrayView fraction = text.sliced(point + 1);
    return ReadWholeNumber(text.first(point)) && !fraction.isEmpty() && isDigit(fraction[0]) &&
           ReadWholeNumber(fraction);
}

// The conversions that keep part of the cell or nothing give views into the cell.
// A number is taken as it is; text before it ("Book 12", "Vol. 12") is removed, and the
// book number stays empty when what follows is no number.
QByteArrayView bookNumber(QByteArrayView cell, bool plain)
{
    if (plain || isSeriesNumber(cell))
        return cell;
    qsizetype prefix = 0;
    while (prefix < cell.size() && !isDigit(cell[prefix]))
        ++prefix;
    const QByteArrayView rest = cell.sliced(prefix);
    return prefix > 0 && isSeriesNumber(rest) ? rest : QByteArrayView();
}

QByteArrayView rating(QByteArrayView cell)
{
    qint64 value = 0;
    // The cell's own text is stored, not a number rebuilt from value. A number outside 1 to 5,
    // such as 6, leaves the rating empty just as unreadable text does.
    return ReadWholeNumber(cell, &value) && value >= 1 && value <= 5 ? cell : QByteArrayView();
}

// Prices as the user's locale writes them, after a currency sign where the cell has one.
class PriceReader
{
public:
    explicit PriceReader(const RegionalFormats &formats)
        : m_formats(formats), m_separator(QString(formats.decimalSeparator()).toUtf8())
    {
    }

    QByteArrayView operator()(QByteArrayView cell) const
    {
        if (cell.isEmpty())
            return {};
        // A cell that starts like a number is the amount, as the export writes it ("18.11",
        // "-2.00", ".50"); any other starts with its currency sign ("$12.50", "€ 7").
        QByteArrayView amount = cell;
        if (!isDigit(cell[0]) && cell[0] != '-' && !cell.startsWith(m_separator))
            amount = trimmed(afterCharacters(cell, 1));
        bool ok = false;
        m_formats.parsePriceUtf8(amount, &ok);
        return ok ? amount : QByteArrayView();
    }

private:
    const RegionalFormats &m_formats;
    QByteArray m_separator;
};

// Four digits, a separator, two digits, a separator, two digits: a year-month-day value
// such as "2007-03-25", read by character position.
bool hasYearMonthDayShape(QByteArrayView cell)
{
    if (cell.size() < 10)
        return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(cell[i]))
            return false;
    }
    return !isDigit(cell[4]) && !isDigit(cell[7]);
}

// A year-month-day value read by character position, stored as day/month/year. Text
// after the tenth character is kept once, after the year.
QByteArrayView positionalDate(QByteArrayView cell, QByteArray &date)
{
    const auto part = [cell](int from, int count) {
        const QByteArrayView rest = afterCharacters(cell, from);
        return rest.first(rest.size() - afterCharacters(rest, count).size());
    };
    date.append(part(8, 2))
        .append('/')
        .append(part(5, 2))
        .append('/')
        .append(part(0, 4))
        .append(afterCharacters(cell, 10));
    return date == "//" ? QByteArrayView() : QByteArrayView(date);
}

// A date in the user's short date format, or in another spelling that the book editor
// reads, is stored as that date in the user's format, so that the program's own export
// comes back as it went out. A year-month-day value that the user's format does not read
// is rearranged by position, as is any cell that is no date. Written into date, which the
// caller reuses from row to row.
QByteArrayView purchaseDate(QByteArrayView cell, const RegionalFormats &formats, QByteArray &date)
{
    date.resize(0);
    if (cell.isEmpty())
        return {};
    const QString text = QString::fromUtf8(cell);
    const QDate read = hasYearMonthDayShape(cell) ? formats.parseDate(text) : ReadStoredDate(text, formats);
    if (!read.isValid())
        return positionalDate(cell, date);
    date = formats.formatDate(read).toUtf8();
    return date;
}

// The TAGS column: tag names separated by ";", as the export writes them. Each name is
// ticked as in the book editor's tag list, which adds a tag record for a name that no tag
// has (compared without regard to case), and the book's "Tags" cell is what the editor
// saves: the keys in list order, each followed by a comma.
class TagImport
{
public:
    explicit TagImport(CatalogTable &tags) : m_tags(tags) { m_list.fill(tags); }

    QByteArrayView keys(QByteArrayView cell)
    {
        if (cell.isEmpty())
            return {};
        // A name resolves to the same tag for the rest of the import, so each text of the
        // column is worked out once.
        auto found = m_keys.constFind(QByteArray::fromRawData(cell.data(), cell.size()));
        if (found == m_keys.cend()) {
            m_list.clear();
            for (const QString &name : QString::fromUtf8(cell).split(u';')) {
                const QString trimmedName = name.trimmed();
                if (!trimmedName.isEmpty())
                    m_list.addTag(m_tags, trimmedName);
            }
            found = m_keys.insert(cell.toByteArray(), m_list.save(m_tags, QString()).keys.toUtf8());
        }
        return *found;
    }

private:
    CatalogTable &m_tags;
    TagSelection m_list;
    QHash<QByteArray, QByteArray> m_keys;
};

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
    table = CatalogTable(1, 1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QCoreApplication::translate("CsvImport", "Cannot open file ") + path);
    CsvReader reader(file);
    CsvFields fields;
    QVarLengthArray<QByteArrayView, 32> cells;
    int rows = 0;
    qint64 reported = 0;
    while (reader.readRowUtf8(fields)) {
        cells.clear();
        // The formula quote of the export comes off after the trimming, so that a value
        // that began with a tab ("'\tnote") keeps its tab.
        for (int i = 0; i < fields.size(); ++i)
            cells.append(WithoutCsvFormulaQuote(trimmed(fields.at(i))));
        if (int(cells.size()) > table.ColCount())
            table.SetColCount(int(cells.size()));
        if (rows == 0)
            table.SetRowUtf8(0, cells.constData(), int(cells.size()));
        else
            table.AppendRowUtf8(cells.constData(), int(cells.size()));
        ++rows;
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
    const int tagsCol = column("TAGS");
    const PriceReader price(formats);
    std::optional<TagImport> tags;
    if (tagsCol >= 0)
        tags.emplace(catalogue.Database_Tags);
    // Every book of one import is stamped with the same moment.
    const HistoryStamp stamp = CurrentHistoryStamp();

    CatalogTable &books = catalogue.Database_Books;
    CatalogTable &history = catalogue.Database_History;
    books.ReserveRows(books.RowCount() + int(total));
    history.ReserveRows(history.RowCount() + int(total));
    const QByteArray importType = HistoryType::ImportBook.toUtf8();
    std::array<QByteArray, Schema::kBookColumns> converted;
    std::array<QByteArrayView, Schema::kBookColumns> cells;
    int added = 0;
    QList<QByteArrayView> rowCells;
    for (int row = 1; row < table.RowCount(); ++row) {
        table.RowUtf8(row, rowCells);
        const auto cell = [&rowCells](int col) { return col < 0 ? QByteArrayView() : rowCells.value(col); };
        // The lookup columns in the order of kLookupColumns.
        const auto key = [&keys, row](size_t lookup) { return keys[lookup].keyOf(row); };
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
        cells[BookCol::ListPrice] = price(cell(listPrice));
        cells[BookCol::PurchasePrice] = price(cell(purchPrice));
        cells[BookCol::PurchaseDate] = purchaseDate(cell(purchDate), formats, converted[BookCol::PurchaseDate]);
        cells[BookCol::Binding] = key(3);
        cells[BookCol::Location] = key(4);
        cells[BookCol::Category] = key(5);
        cells[BookCol::Read] = cell(read).isEmpty() ? QByteArrayView("N") : cell(read);
        if (hasDescriptionMarkers(cell(comments))) {
            converted[BookCol::Description] = description(cell(comments));
            cells[BookCol::Description] = converted[BookCol::Description];
        } else {
            cells[BookCol::Description] = cell(comments);
        }
        if (tags)
            cells[BookCol::Tags] = tags->keys(cell(tagsCol));
        books.AppendRowUtf8(cells.data(), int(cells.size()));
        AddHistoryRecordUtf8(history, stamp, converted[BookCol::RecordKey], importType);
        ++added;
        if (progress && (row % 1000 == 0 || row == table.RowCount() - 1))
            progress(row, total);
    }
    SweepBlankRecords(catalogue);
    return added;
}
