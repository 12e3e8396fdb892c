/*
 * Runs one shelvana-cli command and returns its exit status. RunCli parses the arguments and
 * passes them to runCommand, which offers them to the help, report, site, services and lookup
 * code, then checks the arguments of the remaining commands before it turns to the data folder.
 * The commands that change the tables, upgrade and import-csv, hold the catalogue lock from before
 * the load until after the save; the others here work on tables in memory without saving them.
 * Results go to one stream and messages to the other. Long outputs stop once writing has failed,
 * and RunCli turns that failure into the exit status at the end.
 */
#include "cli/CliCommands.h"

#include "cli/SiteCommand.h"

#include "app/CatalogueLock.h"
#include "browse/BookListColumns.h"
#include "browse/BookListController.h"
#include "browse/BookListItem.h"
#include "browse/BookListSort.h"
#include "browse/BrowseList.h"
#include "browse/Search.h"
#include "browse/Statistics.h"
#include "catalog/CatalogueSession.h"
#include "catalog/DataDirectory.h"
#include "cli/CheckCommand.h"
#include "cli/CliArguments.h"
#include "cli/CliHelp.h"
#include "cli/CliLists.h"
#include "cli/CliStreams.h"
#include "cli/LookupCommands.h"
#include "cli/OrderedLines.h"
#include "cli/ReportCommands.h"
#include "cli/ServicesCommands.h"
#include "core/Parallel.h"
#include "core/RegionalFormats.h"
#include "core/ShelvanaVersion.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "settings/MainWindowSettings.h"
#include "store/AsciiText.h"
#include "store/Catalogue.h"
#include "store/HugePageArray.h"
#include "store/Journal.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "wishlist/WishListController.h"
#include "wishlist/WishListRows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kError = 1;

// Lets an argument check print its message and leave the command in one return statement; the
// status is the one CliUsageError chooses.
int usage(QTextStream &err, const QString &problem)
{
    return CliUsageError(err, problem);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" disk becomes "5"" disk". Other fields are written bare.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString jsonString(const QString &text)
{
    QString out;
    // Two more than the text for the quotes around it; escapes make the string grow past that when
    // there are any.
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Headers made unique so that every cell has its own name in a JSON object.
QStringList uniqueHeaders(const CatalogTable &table)
{
    QStringList headers;
    QSet<QString> taken;
    // Per header, the number its next copy tries first: the smaller ones are all taken,
    // and stay taken, so many equal headers cost no more than distinct ones.
    QHash<QString, int> nextNumber;
    for (int c = 0; c < table.ColCount(); ++c) {
        QString header = table.GetCell(c, 0);
        // A column without a header is named by its index, counted from 0, so the third one
        // becomes "Column 2".
        if (header.isEmpty())
            header = QStringLiteral("Column %1").arg(c);
        QString unique = header;
        if (taken.contains(unique)) {
            int &n = nextNumber[header];
            // A new entry in the hash is 0, and the first copy is to be number 2. Three headers
            // "Title" become "Title", "Title (2)" and "Title (3)".
            n = qMax(n, 2);
            // The candidate is made inside the condition, so unique holds the free name when the
            // loop ends. A header that is itself spelled "Title (2)" and came earlier is stepped
            // over in the same way. The number just used stays in n, and the next copy passes it
            // with one more test.
            for (; taken.contains(unique = QStringLiteral("%1 (%2)").arg(header).arg(n)); ++n) {
            }
        }
        taken.insert(unique);
        headers.append(unique);
    }
    return headers;
}

// Writes the header row and then the records, which are rows 1 to RecordCount. Lines end in CR LF;
// a line break inside a cell stays within its quotes.
void dumpCsv(const CatalogTable &table, QTextStream &out)
{
    QStringList fields;
    for (int c = 0; c < table.ColCount(); ++c)
        fields.append(csvField(table.GetCell(c, 0)));
    out << fields.join(u',') << "\r\n";
    // A closed pipe or a full disk ends the loop early instead of formatting the rest of a large
    // table for nothing.
    for (int r = 1; r <= table.RecordCount() && !OutputFailed(out); ++r) {
        fields.clear();
        for (int c = 0; c < table.ColCount(); ++c)
            fields.append(csvField(table.GetCell(c, r)));
        out << fields.join(u',') << "\r\n";
    }
}

// Writes an array with one object per record. All values are strings, numbers and dates included,
// because cells are stored as text.
void dumpJson(const CatalogTable &table, QTextStream &out)
{
    const QStringList headers = uniqueHeaders(table);
    out << "[";
    for (int r = 1; r <= table.RecordCount() && !OutputFailed(out); ++r) {
        // The comma goes in front of every object but the first, so none is left hanging after the
        // last one.
        out << (r == 1 ? "\n  {" : ",\n  {");
        for (int c = 0; c < table.ColCount(); ++c)
            out << (c ? ", " : "") << jsonString(headers[c]) << ": " << jsonString(table.GetCell(c, r));
        out << "}";
    }
    // For a table without records only the opening bracket has been written, so this closes it on
    // the same line as "[]".
    out << (table.RecordCount() ? "\n]\n" : "]\n");
}

// Each warning of a load (a damaged table) as a line of its own.
void printWarnings(const Result &result, QTextStream &err)
{
    for (const QString &warning : result.warnings)
        err << "shelvana-cli: warning: " << warning << "\n";
}

// Said once by a writing command that made journalled changes again (its save keeps them).
void printRecovered(const CatalogueSession &session, QTextStream &err)
{
    if (session.recoveredChanges() > 0)
        err << "shelvana-cli: " << Journal::recoveredMessage(session.recoveredChanges()) << "\n";
}

// The data steps of the program's start: load, layout upgrade, sweep, pages
// migration and reading locations; then every table is saved.
int upgrade(const DataDirectory &dataDir, QTextStream &out, QTextStream &err)
{
    // Taken before the first step that writes to the folder, and in scope until the save is done,
    // so that no other program changes the tables between the load and the save.
    CatalogueLock lock(dataDir);
    if (!lock.tryLock()) {
        err << "shelvana-cli: " << lock.refusalMessage() << "\n";
        return kError;
    }
    CatalogueSession session(dataDir);
    session.createFolders();
    // Must come before loadTables, or the tables read could be a mix of two saves.
    session.finishInterruptedSave();
    session.removeStaleTemporaryFiles();
    Result result = session.loadTables();
    printWarnings(result, err);
    printRecovered(session, err);
    // After a failed load nothing is migrated or saved, so tables that could not be read are not
    // written over. The same result then carries the error of either the load or the save to the
    // check below.
    if (result) {
        session.migratePages();
        const SettingsFile settings = session.settingsFile();
        session.ensureReadingLocations(settings.readString(QStringLiteral("Current View"),
                                                           QStringLiteral("Reading Location"),
                                                           QStringLiteral("Reading")),
                                       settings.readString(QStringLiteral("Current View"),
                                                           QStringLiteral("Read Location"), QStringLiteral("Shelf")));
        result = session.save();
    }
    if (!result) {
        err << "shelvana-cli: " << result.error << "\n";
        return kError;
    }
    // The counts are printed after the save has succeeded, in the same form as those of the info
    // command.
    for (const TableId id : Schema::allTables())
        out << Schema::shortName(id) << ": " << session.catalogue().table(id).RecordCount() << "\n";
    return kOk;
}

// Whether a stored text is written as it is: bytes that are no UTF-8 are written as
// U+FFFD, as a text stream writes them.
bool isValidUtf8(QByteArrayView cell)
{
    // Pure ASCII is valid UTF-8, so the full check runs only for cells with other bytes.
    return IsAscii(cell) || QUtf8StringView(cell).isValidUtf8();
}

// A trip through QString puts U+FFFD in place of broken bytes. That character takes three bytes in
// UTF-8, so the result may be longer than the cell.
QByteArray validUtf8(QByteArrayView cell)
{
    return isValidUtf8(cell) ? cell.toByteArray() : QString::fromUtf8(cell).toUtf8();
}

// Has to agree to the byte with what writeValidUtf8 writes, since ListedBooks measures lines with
// it before they are made. The letter a followed by a stray 0xFF byte is 2 bytes in the cell and
// measures 4 here.
qsizetype validUtf8Size(QByteArrayView cell)
{
    return isValidUtf8(cell) ? cell.size() : QString::fromUtf8(cell).toUtf8().size();
}

// Returns the place after the last byte written, so that calls can follow one another. The caller
// provides the room, as counted by validUtf8Size, and no terminator is added.
char *writeValidUtf8(char *to, QByteArrayView cell)
{
    if (isValidUtf8(cell))
        return std::copy(cell.begin(), cell.end(), to);
    const QByteArray converted = QString::fromUtf8(cell).toUtf8();
    return std::copy(converted.begin(), converted.end(), to);
}

// The rows a list shows (those with a key) and, where the title is stored, the length
// of each one's line and its sort key. The rows are read once, in pieces on every
// processor, each piece kept where its rows are in the list given and moved together
// after.
class ListedBooks
{
public:
    // Reads the rows' keys and titles and keeps the rows that have a key, in the order given. A
    // negative titleColumn means no stored title: line lengths are then not kept. titleKeys may be
    // null; otherwise it goes with a stored title column and needs room for all the rows, as they
    // are placed before it is known how many stay.
    ListedBooks(const CatalogTable &books, const std::vector<int> &rows, int titleColumn, Utf8SortKeys *titleKeys)
        : m_rows(rows.size()), m_lineLengths(titleColumn >= 0 ? rows.size() : 0)
    {
        // How many rows each piece kept. A piece writes its own entry and its own range of the
        // arrays, so the pieces need no lock between them.
        std::vector<size_t> kept(static_cast<size_t>(ParallelPieceCount(int(rows.size()))));
        RunInPieces(int(rows.size()), [&](int piece, int firstItem, int lastItem) {
            const auto first = size_t(firstItem);
            const auto last = size_t(lastItem);
            // Kept rows are packed at the front of the piece's range: to never runs ahead of i,
            // and the room left by skipped rows ends up at the end of the range.
            size_t to = first;
            for (size_t i = first; i < last; ++i) {
                RowCodec::Cursor cells = books.CellsOf(rows[i]);
                const QByteArrayView key = cells.cell(BookCol::RecordKey);
                if (key.isEmpty())
                    continue;
                m_rows[to] = rows[i];
                if (titleColumn >= 0) {
                    const QByteArrayView title = cells.cell(titleColumn);
                    // The two extra bytes are the tab and the line feed. Key "12" with title
                    // "Dune" makes a line of 2 + 4 + 2 = 8 bytes.
                    m_lineLengths[to] = validUtf8Size(key) + validUtf8Size(title) + 2;
                    if (titleKeys)
                        titleKeys->set(int(to), title);
                }
                ++to;
            }
            kept[size_t(piece)] = to - first;
        });
        // Closes the gaps between the pieces. This counts on RunInPieces starting piece n at item
        // n * kParallelPieceItems. Pieces are taken in ascending order and move only towards the
        // front, so no row is overwritten before it has been moved itself.
        for (size_t piece = 0; piece < kept.size(); ++piece) {
            const size_t first = piece * size_t(kParallelPieceItems);
            // As long as no row has been skipped, the piece is already where it belongs. If the
            // first piece dropped one row, the second moves down by one, and its lengths and sort
            // keys must move with it to keep the same index.
            if (m_count != first) {
                std::copy_n(m_rows.begin() + first, kept[piece], m_rows.begin() + m_count);
                if (titleColumn >= 0)
                    std::copy_n(m_lineLengths.begin() + first, kept[piece], m_lineLengths.begin() + m_count);
                if (titleKeys)
                    titleKeys->moveDown(int(first), int(m_count), int(kept[piece]));
            }
            m_count += kept[piece];
        }
    }

    // The arrays keep the size of the list given; entries from this count on are leftovers and
    // must not be read.
    int count() const { return int(m_count); }
    int row(int index) const { return m_rows[size_t(index)]; }
    // Only for a list made with a title column, since no lengths are kept otherwise. The span
    // stops at the kept rows.
    std::span<qint64> lineLengths() { return std::span(m_lineLengths.begin(), m_count); }

private:
    HugePageArray<int> m_rows;
    HugePageArray<qint64> m_lineLengths;
    size_t m_count = 0;
};

// Books rows as the book list shows them, one "key<TAB>caption" line each, in the order
// of the report view sorted by "Book Name".
void printBooks(const Catalogue &catalogue, const std::vector<int> &rows, bool seriesBrowse, QTextStream &out)
{
    // Only the captions are read, each when it is needed: a search may list every book.
    const BookListItemBuilder builder(catalogue, seriesBrowse);
    const CatalogTable &books = catalogue.Database_Books;
    // Captions that are titles as stored sort where the table holds them.
    const int stored = builder.storedColumn(BookListColumn::BookName);
    // Made only for stored titles, and optional so that its memory can be given back before the
    // lines are written.
    std::optional<Utf8SortKeys> titleKeys;
    if (stored >= 0)
        titleKeys.emplace(int(rows.size()));
    // From here on, books are named by their index in this list, not by their table row;
    // listed.row() leads back to the table.
    ListedBooks listed(books, rows, stored, titleKeys ? &*titleKeys : nullptr);
    const auto caption = [&](int index) { return builder.columnText(listed.row(index), BookListColumn::BookName); };
    // Holds list indexes in display order: order[0] is the index of the book on the first line.
    // Captions that are not stored have no sort keys and are sorted by the text the builder makes.
    const std::vector<int> order =
        titleKeys ? titleKeys->order(
                        listed.count(), [&](int index) { return books.CellUtf8(stored, listed.row(index)); }, true)
                  : sortedTextOrder(listed.count(), caption, true);
    // The order is settled, so the keys are freed before the memory for the lines is needed.
    titleKeys.reset();
    // The lines are made as UTF-8 and written in large pieces: a search may list a million
    // books, and a text stream would decode and encode every line once more.
    const auto write = [&](QByteArrayView lines) { WriteRawOutput(out, lines); };
    if (stored < 0) {
        // Captions made by the item builder are made here alone, in their order.
        QByteArray lines;
        for (const int index : order) {
            if (OutputFailed(out))
                return;
            lines += validUtf8(books.CellUtf8(BookCol::RecordKey, listed.row(index)));
            lines += '\t';
            lines += caption(index).toUtf8();
            lines += '\n';
            // Written out whenever a mebibyte (1 << 20 bytes) has gathered, which keeps the buffer
            // to about that size plus one line however long the list is.
            if (lines.size() >= (1 << 20)) {
                write(lines);
                lines.clear();
            }
        }
        // Writes the last lines, which did not fill a whole piece.
        write(lines);
        return;
    }
    // Titles read straight from the table: each line is made as its row comes in table order.
    constexpr int kAhead = 8;
    // Makes the line of one book at the place given. It must fill exactly the length ListedBooks
    // counted for that index: key, tab, title and line feed, with broken bytes replaced in the
    // same way.
    const auto writeLine = [&](int index, char *to) {
        // The rows are visited in a known order, so the one eight places on can be fetched into
        // the processor's cache while this line is made. The test keeps the last eight lines from
        // asking for a row past the end.
        if (index + kAhead < listed.count())
            books.PrefetchRow(listed.row(index + kAhead));
        RowCodec::Cursor cells = books.CellsOf(listed.row(index));
        to = writeValidUtf8(to, cells.cell(BookCol::RecordKey));
        *to++ = '\t';
        to = writeValidUtf8(to, cells.cell(stored));
        *to = '\n';
    };
    WriteLinesInOrder(order, listed.lineLengths(), writeLine, write);
}

// The books a search lists.
void search(const Catalogue &catalogue, const SearchCriteria &criteria, QTextStream &out)
{
    printBooks(catalogue, SearchBooks(catalogue, criteria), false, out);
}

// The books a pick of a browse entry lists; the choice is "author", "series" or "category".
bool browse(const Catalogue &catalogue, const QString &choice, const QString &name, QTextStream &out)
{
    // A choice's place in this list is cast to BrowseWhat below, so the order here has to follow
    // that enumeration.
    const QStringList choices = {QStringLiteral("author"), QStringLiteral("series"), QStringLiteral("category")};
    const int what = int(choices.indexOf(choice));
    // An unknown choice writes nothing. runCommand has already refused such names, so it does not
    // look at the return value.
    if (what < 0)
        return false;
    const auto browseWhat = BrowseWhat(what);
    printBooks(catalogue, BrowsePickRows(catalogue, browseWhat, name), browseWhat == BrowseWhat::Series, out);
    return true;
}

// Every line of the statistics page, every optional line shown, then the grid rows.
void stats(const Catalogue &catalogue, QTextStream &out)
{
    const Statistics figures = ComputeStatistics(catalogue, RegionalFormats::current());
    for (const QString &line : StatisticsLines(figures, StatisticsLineOptions{true, true, true}))
        out << line << "\n";
    // The rows of both grids go into one stream, so each line starts with the name of its grid.
    for (const StatRow &row : figures.authorRows) {
        if (OutputFailed(out))
            return;
        out << "author: " << row.name << ": " << StatCountText(row) << "\n";
    }
    for (const StatRow &row : figures.categoryRows) {
        if (OutputFailed(out))
            return;
        out << "category: " << row.name << ": " << StatCountText(row) << "\n";
    }
}

// The books of one of the book list's own lists, built by the window's list model in
// report view: the catalogue as the window has it after starting (in memory only), its
// reading location, recent days and, unless asked otherwise, its last sort.
void list(CatalogueSession &session, const ListRequest &request, QTextStream &out)
{
    BookListController books(session.catalogue());
    FillBookListAsWindow(session, request, books);

    const BookListModel *model = books.model();
    // Lines follow the model's own item order, which carries the sort set up while it was filled.
    for (int item = 0; item < model->count() && !OutputFailed(out); ++item)
        out << model->recordKey(item) << '\t' << model->text(item, BookListColumn::BookName) << "\n";
}

// The rows of a wish list view as the window builds them, with the wish list options of
// the settings: one line per row, "type<TAB>key<TAB>title<TAB>release date<TAB>flag", the
// title and the release date without their surrounding blanks.
void wishList(CatalogueSession &session, WishListView view, QDate today, QTextStream &out)
{
    WishListController wishes(session.catalogue());
    ShowWishListAsWindow(session, view, today, wishes);

    const WishListModel &model = *wishes.model();
    for (int row = 0; row < model.count() && !OutputFailed(out); ++row) {
        // The last column is never left empty: a row that is neither overdue nor due this month
        // gets a dash, so that every line splits into five fields.
        const WishFlag flag = model.row(row).flag;
        out << model.text(row, WishGridCol::Type) << '\t' << model.text(row, WishGridCol::Key) << '\t'
            << model.text(row, WishGridCol::Title).trimmed() << '\t'
            << model.text(row, WishGridCol::ReleaseDate).trimmed() << '\t'
            << (flag == WishFlag::Overdue        ? "overdue"
                : flag == WishFlag::CurrentMonth ? "current"
                                                 : "-")
            << "\n";
    }
}

// The books of a CSV file imported as the wizard imports them, then every table saved.
int importCsv(const DataDirectory &dataDir, const QString &file, bool bookNumberPlain, QTextStream &out,
              QTextStream &err)
{
    // Taken before the file is read, so a catalogue in use is reported before any standard input
    // is consumed.
    CatalogueLock lock(dataDir);
    if (!lock.tryLock()) {
        err << "shelvana-cli: " << lock.refusalMessage() << "\n";
        return kError;
    }
    CatalogTable table;
    Result read;
    if (file == QLatin1String("-")) {
        // The import finds the text encoding and the delimiter before it reads the rows, so it
        // reads a file it can go back to the start of; standard input is copied into one.
        QTemporaryFile copy;
        QString reason;
        if (!CopyStandardInput(copy, reason)) {
            err << "shelvana-cli: " << reason << "\n";
            return kError;
        }
        // Has to happen inside this block: the temporary file is removed when copy goes out of
        // scope.
        read = LoadImportFile(copy.fileName(), table);
    } else {
        read = LoadImportFile(file, table);
    }
    if (!read) {
        err << "shelvana-cli: " << read.error << "\n";
        return kError;
    }
    const ImportValidation validation = ValidateImport(table);
    // The file is judged before a session is opened, so one that cannot be imported leaves the
    // data folder's tables untouched. All its faults are listed together, not just the first.
    if (!ImportReady(table, validation)) {
        const QStringList missing = validation.missingFields();
        if (!missing.isEmpty())
            err << "missing import fields: " << missing.join(QStringLiteral(", ")) << "\n";
        QStringList rows;
        for (const int row : InvalidImportRows(table))
            rows.append(QString::number(row));
        if (!rows.isEmpty())
            err << "rows without author or title: " << rows.join(QStringLiteral(", ")) << "\n";
        // Row 0 is not counted as a book, so a table needs at least two rows to hold one.
        if (table.RowCount() < 2)
            err << "no rows to import\n";
        return kError;
    }
    CatalogueSession session(dataDir);
    session.createFolders();
    // As in upgrade, a save that was cut short is completed before the tables are read.
    session.finishInterruptedSave();
    Result result = session.loadTables();
    printWarnings(result, err);
    printRecovered(session, err);
    int imported = 0;
    // Books are added only to tables that loaded, and the count is printed further down only once
    // the save has succeeded.
    if (result) {
        imported = ImportBooks(session.catalogue(), table, ImportOptions{bookNumberPlain}, RegionalFormats::current());
        result = session.save();
    }
    if (!result) {
        err << "shelvana-cli: " << result.error << "\n";
        return kError;
    }
    out << imported << " books imported\n";
    return kOk;
}

// The position of a name here is cast to ExportKind in runCommand, so a new kind must take the
// same place in both.
const QStringList &exportKindNames()
{
    static const QStringList names = {QStringLiteral("database"), QStringLiteral("simple"), QStringLiteral("isbn"),
                                      QStringLiteral("wishlist")};
    return names;
}

// The export of a kind, header row first unless left out, to a file or standard output.
int exportCsv(const Catalogue &catalogue, ExportKind kind, const QString &file, bool header, ExportValues values,
              QTextStream &out, QTextStream &err)
{
    CatalogTable preview = BuildExportPreview(catalogue, kind, values);
    // The header goes into the preview as a row of its own, so the file and standard output get it
    // from the same table.
    if (header)
        InsertExportHeader(preview, kind);
    if (file != QLatin1String("-")) {
        const Result written = WriteCsvFile(file, preview);
        if (!written) {
            err << "shelvana-cli: " << written.error << "\n";
            return kError;
        }
        // An export to a file prints nothing when it succeeds.
        return kOk;
    }
    // With an empty preview nothing is written to standard output, not even the header, and the
    // command still succeeds.
    const bool empty = ExportPreviewHasNoRows(preview);
    QByteArray line;
    // The cells are views into the preview and are not copied, so the preview must stay unchanged
    // while a row is being put together. Both this list and the line buffer are reused from row to
    // row.
    QList<QByteArrayView> cells(preview.ColCount());
    for (int row = 0; !empty && row < preview.RowCount() && !OutputFailed(out); ++row) {
        line.clear();
        for (int col = 0; col < preview.ColCount(); ++col)
            cells[col] = preview.CellUtf8(col, row);
        AppendCsvLineUtf8(line, cells.constData(), int(cells.size()));
        out << QString::fromUtf8(line);
    }
    return kOk;
}

int runCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    // A negative status means the arguments did not ask for help; zero or more is the exit status
    // of a command already dealt with. RunServicesCommand and RunLookupCommand answer in the same
    // way.
    if (const int status = RunCliHelp(arguments, out, err); status >= 0)
        return status;
    // Looked at before the check for a faulty command line, so a missing option value beside
    // --version does not matter here.
    if (arguments.has(QStringLiteral("--version"))) {
        out << "shelvana-cli " << SHELVANA_VERSION << "\n";
        return kOk;
    }
    // Report and site commands have options of their own, which the loop below would refuse, so
    // they get the arguments as parsed, before the problem text is looked at.
    if (IsReportCommand(arguments))
        return RunReportCommand(arguments, executableDir, out, err);
    if (IsSiteCommand(arguments))
        return RunSiteCommand(arguments, executableDir, out, err);
    if (const int status = RunServicesCommand(arguments, executableDir, out, err); status >= 0)
        return status;
    if (!arguments.problem().isEmpty())
        return usage(err, arguments.problem());
    QString dataDirOption;
    QString format = QStringLiteral("csv");
    QStringList positional = arguments.positional();
    SearchCriteria criteria;
    QStringList searchOptions;
    QString sortCaption;
    QString todayOption;
    bool descending = false;
    bool bookNumberPlain = false;
    bool noHeader = false;
    bool raw = false;
    // The options are taken in the order given, so the last use of a repeated one wins, as in
    // CliArguments::value.
    for (const CliOption &option : arguments.options()) {
        const QString &name = option.name;
        if (name == QLatin1String("--data-dir") || name == QLatin1String("--format") ||
            name == QLatin1String("--sort") || name == QLatin1String("--today")) {
            // Picks the variable this option fills, so that the four options with a value share
            // one assignment.
            QString &value = name == QLatin1String("--data-dir") ? dataDirOption
                             : name == QLatin1String("--format") ? format
                             : name == QLatin1String("--sort")   ? sortCaption
                                                                 : todayOption;
            value = option.value;
        } else if (name == QLatin1String("--descending")) {
            descending = true;
        } else if (name == QLatin1String("--book-number-plain")) {
            bookNumberPlain = true;
        } else if (name == QLatin1String("--no-header")) {
            noHeader = true;
        } else if (name == QLatin1String("--raw")) {
            raw = true;
        } else if (name == QLatin1String("--whole") || name == QLatin1String("--blanks") ||
                   name == QLatin1String("--descriptions")) {
            // Kept by name and not as flags, so that the message for a command other than search
            // can name the option that was given.
            searchOptions.append(name);
        } else {
            // Options the parser knows from other commands end here too: --pdf belongs to report,
            // and "search --pdf x" is refused.
            return usage(err, QStringLiteral("unknown option ") + name);
        }
    }
    if (positional.isEmpty())
        return usage(err, QStringLiteral("no command given"));

    // Taking the command off leaves its own arguments, which the checks below count from 0.
    const QString command = positional.takeFirst();
    // Runs ahead of the test for the data folder, because a lookup can do without one. A negative
    // status here means the arguments do not fit, and the message depends on which of the two
    // commands it was.
    if (IsLookupCommand(command)) {
        // The settings of the data folder, or the defaults when there is none.
        const int status =
            RunLookupCommand(DataDirectory::locate(executableDir, dataDirOption), command, positional, out, err);
        if (status >= 0)
            return status;
        return usage(err, command == QLatin1String("lookup")
                              ? QStringLiteral("lookup needs one query")
                              : QStringLiteral("describe needs library-thing, isbndb or amazon and a value"));
    }
    TableId dumpTable = TableId::Books;
    ListRequest listRequest;
    WishListView wishListView = WishListView::AllBooks;
    QDate today = QDate::currentDate();
    // This chain only checks arguments and fills in the requests; the commands run further down. A
    // mistake in the command line is therefore reported even when the data folder is missing as
    // well.
    if (command == QLatin1String("info")) {
        if (!positional.isEmpty())
            return usage(err, QStringLiteral("info takes no arguments"));
    } else if (command == QLatin1String("dump")) {
        if (positional.size() != 1)
            return usage(err, QStringLiteral("dump needs one table name"));
        // Fills dumpTable when the name is known.
        if (!Schema::tableForName(positional.first(), dumpTable))
            return usage(err, QStringLiteral("no table named ") + positional.first());
        if (format != QLatin1String("csv") && format != QLatin1String("json"))
            return usage(err, QStringLiteral("the format must be csv or json"));
    } else if (command == QLatin1String("upgrade")) {
        if (!positional.isEmpty())
            return usage(err, QStringLiteral("upgrade takes no arguments"));
    } else if (command == QLatin1String("check")) {
        if (!positional.isEmpty())
            return usage(err, QStringLiteral("check takes no arguments"));
    } else if (command == QLatin1String("search")) {
        criteria.matchWholeString = searchOptions.contains(QLatin1String("--whole"));
        criteria.findBlanks = searchOptions.contains(QLatin1String("--blanks"));
        criteria.searchDescriptions = searchOptions.contains(QLatin1String("--descriptions"));
        // With --blanks the text may be left out, as in "search --blanks FIELD". Without it, both
        // the field and the text are needed.
        if (positional.size() != 2 && !(criteria.findBlanks && positional.size() == 1))
            return usage(err, QStringLiteral("search needs a field and a text"));
        criteria.field = positional.at(0);
        // Gives an empty text when there is no second argument, where at(1) would read past the
        // end.
        criteria.text = positional.value(1);
        if (!SearchFieldEntries().contains(criteria.field))
            return usage(err, QStringLiteral("no search field named ") + criteria.field);
    } else if (command == QLatin1String("stats")) {
        if (!positional.isEmpty())
            return usage(err, QStringLiteral("stats takes no arguments"));
    } else if (command == QLatin1String("browse")) {
        if (positional.size() != 2 || !QStringList{"author", "series", "category"}.contains(positional.first()))
            return usage(err, QStringLiteral("browse needs author, series or category and a name"));
    } else if (command == QLatin1String("list")) {
        if (positional.size() != 1 || !listKindNames().contains(positional.first()))
            return usage(err, QStringLiteral("list needs all, reading, unread, read or recent"));
        listRequest.kind = listKindOfName(positional.first());
        listRequest.descending = descending;
        // Asks whether the option was given, not whether its caption is empty, so that "--sort="
        // is not mistaken for no sort at all.
        if (arguments.has(QStringLiteral("--sort"))) {
            listRequest.sortColumn = reportColumnOfCaption(sortCaption);
            // Columns that are always hidden are refused with the same message as unknown ones.
            if (listRequest.sortColumn < 0 || isAlwaysHiddenColumn(listRequest.sortColumn))
                return usage(err, QStringLiteral("no report column named ") + sortCaption);
        }
    } else if (command == QLatin1String("wishlist")) {
        // A wrong number of arguments and an unknown name both end as an empty optional, so one
        // message serves for both.
        const std::optional<WishListView> view =
            positional.size() == 1 ? WishListViewForName(positional.first()) : std::nullopt;
        if (!view)
            return usage(err, QStringLiteral("wishlist needs all, current, pending, ordered or inactive"));
        wishListView = *view;
        if (arguments.has(QStringLiteral("--today"))) {
            // Replaces the current date set above. A date that does not exist, such as 2024-02-30,
            // comes out invalid and is refused.
            today = QDate::fromString(todayOption, QStringLiteral("yyyy-MM-dd"));
            if (!today.isValid())
                return usage(err, QStringLiteral("--today needs a date written YYYY-MM-DD"));
        }
    } else if (command == QLatin1String("import-csv")) {
        if (positional.size() != 1)
            return usage(err, QStringLiteral("import-csv needs one file"));
    } else if (command == QLatin1String("export-csv")) {
        if (positional.size() != 2 || !exportKindNames().contains(positional.first()))
            return usage(err, QStringLiteral("export-csv needs database, simple, isbn or wishlist and a file"));
    } else {
        return usage(err, QStringLiteral("unknown command ") + command);
    }
    // The checks from here on refuse options that belong to another command. They follow the chain
    // above so that a misspelled command is reported as such and not as a misplaced option.
    if (command != QLatin1String("import-csv") && bookNumberPlain)
        return usage(err, QStringLiteral("--book-number-plain applies to import-csv only"));
    if (command != QLatin1String("export-csv") && noHeader)
        return usage(err, QStringLiteral("--no-header applies to export-csv only"));
    if (command != QLatin1String("export-csv") && raw)
        return usage(err, QStringLiteral("--raw applies to export-csv only"));
    if (command != QLatin1String("search") && !searchOptions.isEmpty())
        return usage(err, searchOptions.first() + QStringLiteral(" applies to search only"));
    if (command != QLatin1String("list") && (descending || arguments.has(QStringLiteral("--sort"))))
        return usage(err, (descending ? QStringLiteral("--descending") : QStringLiteral("--sort")) +
                              QStringLiteral(" applies to list only"));
    if (command != QLatin1String("wishlist") && arguments.has(QStringLiteral("--today")))
        return usage(err, QStringLiteral("--today applies to wishlist only"));

    const DataDirectory dataDir = DataDirectory::locate(executableDir, dataDirOption);
    // A missing folder is an error and is not created. Otherwise a mistyped path would make
    // upgrade or import-csv start a new catalogue there through createFolders.
    if (!QFileInfo(dataDir.path).isDir()) {
        err << "shelvana-cli: no data folder at " << QDir::toNativeSeparators(dataDir.path) << "\n";
        return kError;
    }
    // An interrupted restore is dealt with before any table is read, for the commands that only
    // read as well.
    if (!FinishInterruptedRestoreFirst(dataDir, err))
        return kError;
    if (command == QLatin1String("upgrade"))
        return upgrade(dataDir, out, err);
    // The problems found are the command's result and go to standard output; the status tells a
    // script whether there were any. The note about another program is printed before them and
    // does not count as a problem.
    if (command == QLatin1String("check")) {
        const QString note = CheckOpenElsewhereNote(dataDir);
        if (!note.isEmpty())
            out << note << "\n";
        const QStringList problems = CheckCatalogue(dataDir);
        for (const QString &problem : problems)
            out << problem << "\n";
        if (problems.isEmpty())
            out << "The catalogue is whole.\n";
        return problems.isEmpty() ? kOk : kError;
    }
    if (command == QLatin1String("import-csv"))
        return importCsv(dataDir, positional.first(), bookNumberPlain, out, err);
    if (command == QLatin1String("export-csv")) {
        // The catalogue as the window has it after starting, in memory only.
        CatalogueSession session(dataDir);
        // Neither the lock nor a save is needed here, as the session's changes stay in memory and
        // end with it.
        const Result loaded = session.loadTables();
        printWarnings(loaded, err);
        if (!loaded) {
            err << "shelvana-cli: " << loaded.error << "\n";
            return kError;
        }
        // The name was checked above, so the index is never -1.
        const auto kind = ExportKind(exportKindNames().indexOf(positional.first()));
        return exportCsv(session.catalogue(), kind, positional.at(1), !noHeader,
                         raw ? ExportValues::ExactlyAsStored : ExportValues::SafeForSpreadsheets, out, err);
    }
    if (command == QLatin1String("list") || command == QLatin1String("wishlist")) {
        CatalogueSession session(dataDir);
        const Result loaded = session.loadTables();
        printWarnings(loaded, err);
        if (!loaded) {
            err << "shelvana-cli: " << loaded.error << "\n";
            return kError;
        }
        if (command == QLatin1String("list"))
            list(session, listRequest, out);
        else
            wishList(session, wishListView, today, out);
        return kOk;
    }

    // The commands left read the tables without a session: info, dump, search, stats and browse.
    Catalogue catalogue;
    const Result loaded = catalogue.load(dataDir.path);
    printWarnings(loaded, err);
    if (!loaded) {
        err << "shelvana-cli: " << loaded.error << "\n";
        return kError;
    }
    // Changes a window journalled are shown as made, in memory only.
    Journal::replay(catalogue, dataDir.path);

    // These three look up columns by their present meaning, so older tables are brought to the
    // current layout first. The info and dump commands skip that step and show the tables as
    // loaded, with the journal's changes.
    if (command == QLatin1String("search") || command == QLatin1String("stats") || command == QLatin1String("browse")) {
        // In memory only, as the program brings older tables up to date when it starts.
        UpgradeSchema(catalogue);
        if (command == QLatin1String("search"))
            search(catalogue, criteria, out);
        else if (command == QLatin1String("browse"))
            browse(catalogue, positional.at(0), positional.at(1), out);
        else
            stats(catalogue, out);
    } else if (command == QLatin1String("info")) {
        for (const TableId id : Schema::allTables())
            out << Schema::shortName(id) << ": " << catalogue.table(id).RecordCount() << "\n";
    } else if (format == QLatin1String("json")) {
        // Only dump gets this far, and its format has already been checked to be csv or json.
        dumpJson(catalogue.table(dumpTable), out);
    } else {
        dumpCsv(catalogue.table(dumpTable), out);
    }
    // Says nothing about whether the output arrived; RunCli finds that out when it flushes.
    return kOk;
}

} // namespace

int RunCli(const QStringList &arguments, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    int status = runCommand(CliArguments::parse(arguments), executableDir, out, err);
    // Output that did not arrive (a full disk, a closed pipe) fails the command, whatever it
    // wrote before.
    QString reason;
    if (!FlushOutput(out, reason)) {
        err << "shelvana-cli: cannot write to standard output: " << reason << "\n";
        // A status the command itself set for an error is kept, so a usage error is not turned
        // into a plain one.
        if (status == kOk)
            status = kError;
    }
    return status;
}
