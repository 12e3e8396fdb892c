#include "exchange/CsvImport.h"

#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "exchange/CsvFormat.h"
#include "store/BlankRecordSweep.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"
#include "store/TypedNames.h"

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
    while (begin < end && static_cast<unsigned char>(cell[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(cell[end - 1]) <= ' ')
        --end;
    return cell.sliced(begin, end - begin);
}

// A whole number: an optional sign and one to eighteen decimal digits.
bool wholeNumber(QStringView text, qint64 *value = nullptr)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++i;
    const qsizetype digits = text.size() - i;
    if (digits < 1 || digits > 18)
        return false;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        number = number * 10 + (text[i].unicode() - u'0');
    }
    if (value)
        *value = negative ? -number : number;
    return true;
}

bool isBlankRow(const CatalogTable &table, int row)
{
    for (int col = 0; col < table.ColCount(); ++col) {
        if (!table.CellIsEmpty(col, row))
            return false;
    }
    return true;
}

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

// Replaces each cell of the import column with the key of the lookup record of that name
// (the last one, compared without regard to case), adding a record for a name the table
// does not have. An empty cell gets no key and adds nothing.
void resolveLookupColumn(Catalogue &catalogue, CatalogTable &table, const LookupColumn &lookup)
{
    const int column = FindColumnByHeader(table, QString::fromLatin1(lookup.field));
    if (column < 0)
        return;
    CatalogTable &names = catalogue.table(lookup.table);
    int nameColumn = FindColumnByHeader(names, QString::fromLatin1(lookup.nameHeader));
    if (nameColumn < 0)
        nameColumn = 1;
    const bool isAuthor = lookup.table == TableId::Authors;
    // The same text always resolves to the same key, so each text is looked up once.
    QHash<QByteArray, QByteArray> keys;
    for (int row = 1; row < table.RowCount(); ++row) {
        const QByteArray cell = table.CellUtf8(column, row).toByteArray();
        if (cell.isEmpty())
            continue;
        auto found = keys.constFind(cell);
        if (found == keys.cend()) {
            const QString name = QString::fromUtf8(cell);
            const int match = names.LastRowWithValueIgnoringCase(nameColumn, name);
            const QByteArray key =
                match >= 0 ? names.CellUtf8(0, match).toByteArray() : AddLookupRecord(names, name, isAuthor).toUtf8();
            found = keys.insert(cell, key);
        }
        table.SetCellUtf8(column, row, *found);
    }
}

QByteArray bookNumber(QByteArrayView cell, bool plain)
{
    if (plain)
        return cell.toByteArray();
    const QString rest = QString::fromUtf8(cell).mid(5);
    return wholeNumber(rest) ? rest.toUtf8() : QByteArray();
}

QByteArray rating(QByteArrayView cell)
{
    qint64 value = 0;
    return wholeNumber(QString::fromLatin1(cell.data(), cell.size()), &value) && value >= 1 && value <= 5
               ? cell.toByteArray()
               : QByteArray();
}

QByteArray price(QByteArrayView cell, const RegionalFormats &formats)
{
    if (cell.isEmpty())
        return {};
    const QString rest = QString::fromUtf8(cell).mid(1);
    bool ok = false;
    formats.parsePrice(rest, &ok);
    return ok ? rest.toUtf8() : QByteArray();
}

// A year-month-day value read by character position, stored as day/month/year. Text
// after the tenth character is kept once, after the year.
QByteArray purchaseDate(QByteArrayView cell)
{
    if (cell.isEmpty())
        return {};
    const QString text = QString::fromUtf8(cell);
    const QString date = text.mid(8, 2) + u'/' + text.mid(5, 2) + u'/' + text.mid(0, 4) + text.mid(10);
    return date == QLatin1String("//") ? QByteArray() : date.toUtf8();
}

QByteArray description(QByteArrayView cell)
{
    QByteArray text = cell.toByteArray();
    if (!text.contains('&'))
        return text;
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
        return Result::failure(QStringLiteral("Cannot open file ") + path);
    CsvReader reader(file);
    QList<QByteArray> fields;
    QVarLengthArray<QByteArrayView, 32> cells;
    int rows = 0;
    qint64 reported = 0;
    while (reader.readRowUtf8(fields)) {
        cells.clear();
        for (const QByteArray &field : fields)
            cells.append(trimmed(field));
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
    for (int row = 1; row < table.RowCount() && validation.rowsHaveAuthorAndTitle; ++row) {
        if (author < 0 || title < 0 || table.CellIsEmpty(author, row) || table.CellIsEmpty(title, row))
            validation.rowsHaveAuthorAndTitle = false;
    }
    return validation;
}

bool ImportReady(const CatalogTable &table, const ImportValidation &validation)
{
    return validation.presentFields.size() == ImportFieldNames().size() && validation.rowsHaveAuthorAndTitle &&
           table.RowCount() > 1;
}

bool ImportRowInvalid(const CatalogTable &table, int row)
{
    if (row < 1 || row >= table.RowCount())
        return false;
    const int author = FindColumnByHeader(table, kAuthor);
    const int title = FindColumnByHeader(table, kTitle);
    return (author >= 0 && table.CellIsEmpty(author, row)) || (title >= 0 && table.CellIsEmpty(title, row));
}

void AddMissingImportColumns(CatalogTable &table)
{
    for (const QString &name : ImportFieldAdditionOrder()) {
        if (FindColumnByHeader(table, name) >= 0)
            continue;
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
    for (const LookupColumn &lookup : kLookupColumns)
        resolveLookupColumn(catalogue, table, lookup);

    const auto column = [&table](const char *name) { return FindColumnByHeader(table, QString::fromLatin1(name)); };
    const int title = column("TITLE");
    const int series = column("SERIES");
    const int bookNum = column("BOOKNUM");
    const int author = column("AUTHOR");
    const int publisher = column("PUBLISHER");
    const int isbn = column("ISBN");
    const int pubDate = column("PUBDATE");
    const int pages = column("PAGES");
    const int store = column("STORENAME");
    const int listPrice = column("LISTPRICE");
    const int purchPrice = column("PURCHPRICE");
    const int purchDate = column("PURCHDATE");
    const int binding = column("BOOKFORMAT");
    const int location = column("LOCATION");
    const int category = column("CATEGORY");
    const int read = column("READ");
    const int comments = column("COMMENTS");
    const int ratingCol = column("RATING");
    // Every book of one import is stamped with the same moment.
    const HistoryStamp stamp = CurrentHistoryStamp();

    CatalogTable &books = catalogue.Database_Books;
    std::array<QByteArray, Schema::kBookColumns> converted;
    std::array<QByteArrayView, Schema::kBookColumns> cells;
    int added = 0;
    for (int row = 1; row < table.RowCount(); ++row) {
        const auto cell = [&table, row](int col) { return table.CellUtf8(col, row); };
        const QString key = NewRecordKey(books);
        cells.fill({});
        converted[BookCol::RecordKey] = key.toUtf8();
        cells[BookCol::RecordKey] = converted[BookCol::RecordKey];
        cells[BookCol::Title] = cell(title);
        cells[BookCol::Series] = cell(series);
        converted[BookCol::BookNumber] = bookNumber(cell(bookNum), options.bookNumberPlain);
        cells[BookCol::BookNumber] = converted[BookCol::BookNumber];
        converted[BookCol::Rating] = rating(cell(ratingCol));
        cells[BookCol::Rating] = converted[BookCol::Rating];
        cells[BookCol::Author] = cell(author);
        cells[BookCol::Publisher] = cell(publisher);
        cells[BookCol::Isbn] = cell(isbn);
        cells[BookCol::Year] = cell(pubDate);
        cells[BookCol::Pages] = cell(pages);
        cells[BookCol::Store] = cell(store);
        converted[BookCol::ListPrice] = price(cell(listPrice), formats);
        cells[BookCol::ListPrice] = converted[BookCol::ListPrice];
        converted[BookCol::PurchasePrice] = price(cell(purchPrice), formats);
        cells[BookCol::PurchasePrice] = converted[BookCol::PurchasePrice];
        converted[BookCol::PurchaseDate] = purchaseDate(cell(purchDate));
        cells[BookCol::PurchaseDate] = converted[BookCol::PurchaseDate];
        cells[BookCol::Binding] = cell(binding);
        cells[BookCol::Location] = cell(location);
        cells[BookCol::Category] = cell(category);
        cells[BookCol::Read] = cell(read).isEmpty() ? QByteArrayView("N") : cell(read);
        converted[BookCol::Description] = description(cell(comments));
        cells[BookCol::Description] = converted[BookCol::Description];
        books.AppendRowUtf8(cells.data(), int(cells.size()));
        AddHistoryRecord(catalogue.Database_History, stamp, key, HistoryType::ImportBook);
        ++added;
        if (progress && (row % 1000 == 0 || row == table.RowCount() - 1))
            progress(row, total);
    }
    SweepBlankRecords(catalogue);
    return added;
}
