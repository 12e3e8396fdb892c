/*
 * Times the searches, browse picks, statistics and book details of a loaded catalogue and checks
 * each answer against a slow scan. The plain functions walk the tables cell by cell and share no
 * index with the code they check, so a difference points to one of the two sides.
 * RunFindingBenchmarks() chooses its search words and names from the catalogue itself, times a
 * call with bestOf(), then compares the result outside the timing. It also appends history records
 * to the catalogue it is given, so the table is longer afterwards.
 */
#include "bench/FindingBenchmarks.h"

#include "bench/Timing.h"
#include "browse/BookDetails.h"
#include "browse/BrowseList.h"
#include "browse/Search.h"
#include "browse/Statistics.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Text and needle both pass through here before they are compared, which makes the plain search
// ignore case.
QString lowered(const QString &text)
{
    return text.toLower();
}

// --- Plain scans, written from the rules with QString cells and no indexes. ---

struct PlainField
{
    // The field's name as SearchCriteria::field gives it.
    const char *entry;
    int column;
    TableId lookup; // Books: the cell itself is compared
    // The header of the name column in the lookup table; null where the book's own cell is
    // compared, and then never read.
    const char *nameHeader;
    // The cell is compared with the needle cleaned by CleanPriceSearchText() instead of the text
    // as typed.
    bool price;
    // The cell holds several keys separated by commas instead of one.
    bool tags;
};

// A new searchable field needs a row here too, or the plain scan misses its matches and reports a
// difference.
const PlainField kPlainFields[] = {
    {"Title", BookCol::Title, TableId::Books, nullptr, false, false},
    {"Author", BookCol::Author, TableId::Authors, "Author Name", false, false},
    {"Series", BookCol::Series, TableId::Series, "Series Name", false, false},
    {"Publisher", BookCol::Publisher, TableId::Publishers, "Publisher Name", false, false},
    {"ISBN", BookCol::Isbn, TableId::Books, nullptr, false, false},
    {"Year", BookCol::Year, TableId::Books, nullptr, false, false},
    {"Purchase Date", BookCol::PurchaseDate, TableId::Books, nullptr, false, false},
    {"Binding", BookCol::Binding, TableId::Bindings, "Binding Name", false, false},
    {"Purchase Store", BookCol::Store, TableId::Stores, "Store Name", false, false},
    {"Purchase Price", BookCol::PurchasePrice, TableId::Books, nullptr, true, false},
    {"List Price", BookCol::ListPrice, TableId::Books, nullptr, true, false},
    {"Location", BookCol::Location, TableId::Locations, "Location Name", false, false},
    {"Category", BookCol::Category, TableId::Categories, "Category Name", false, false},
    {"Rating", BookCol::Rating, TableId::Books, nullptr, false, false},
    {"Book Number", BookCol::BookNumber, TableId::Books, nullptr, false, false},
    {"Tags", BookCol::Tags, TableId::Tags, "Tag", false, true},
};

// A containment search of one field (or of all, with descriptions): every book, every
// field, names of lookup tables matched first and books compared by key.
std::vector<int> plainSearch(const Catalogue &catalogue, const QString &field, const QString &text, bool descriptions)
{
    const CatalogTable &books = catalogue.Database_Books;
    const QString needle = lowered(text);
    const QString priceNeedle = lowered(CleanPriceSearchText(text));
    std::vector<const PlainField *> fields;
    for (const PlainField &plain : kPlainFields) {
        // "All Fields" takes every row of the table. A name that is not in the table leaves the
        // list empty, and then only descriptions can match.
        if (field == QLatin1String("All Fields") || field == QLatin1String(plain.entry))
            fields.push_back(&plain);
    }
    // Runs parallel to `fields`: keys[i] holds the matching keys for fields[i] and stays empty for
    // a field compared in the book's own cell.
    std::vector<QSet<QString>> keys(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->lookup == TableId::Books)
            continue;
        const CatalogTable &lookup = catalogue.table(fields[i]->lookup);
        const int nameColumn = lookup.FindColumnIgnoringCase(QLatin1String(fields[i]->nameHeader));
        for (int row = 1; row < lookup.RowCount(); ++row) {
            // Gathers the keys of all records whose name contains the needle. For "ring", a series
            // "Spring Tales" with key 12 puts "12" in the set, and every book with "12" in its
            // series cell matches below.
            if (lowered(lookup.GetCell(nameColumn, row)).contains(needle))
                keys[i].insert(lowered(lookup.GetCell(0, row)));
        }
    }
    std::vector<int> rows;
    for (int row = 1; row < books.RowCount(); ++row) {
        // A hit in the description settles the book, and the loop over the fields is then not
        // entered.
        bool match = descriptions && lowered(books.GetCell(BookCol::Description, row)).contains(needle);
        for (size_t i = 0; i < fields.size() && !match; ++i) {
            const QString cell = lowered(books.GetCell(fields[i]->column, row));
            if (fields[i]->tags) {
                // Whole elements are compared, so a cell "3,17" matches the keys 3 and 17 but not
                // 1 or 7.
                for (const QString &element : cell.split(u','))
                    match = match || keys[i].contains(element);
            } else if (fields[i]->lookup != TableId::Books) {
                match = keys[i].contains(cell);
            } else {
                match = cell.contains(fields[i]->price ? priceNeedle : needle);
            }
        }
        if (match)
            rows.push_back(row);
    }
    // The rows are in ascending order, and the caller compares whole vectors, so the timed search
    // has to return the same order to count as equal.
    return rows;
}

// The books whose key cell names a record called exactly `name`.
std::vector<int> plainPick(const Catalogue &catalogue, int bookColumn, TableId table, const QString &header,
                           const QString &name)
{
    const CatalogTable &lookup = catalogue.table(table);
    const int nameColumn = lookup.FindColumnIgnoringCase(header);
    QSet<QString> keys;
    for (int row = 1; row < lookup.RowCount(); ++row) {
        // Exact and case-sensitive, unlike the search. Several records may share the name, and the
        // books of all of them are picked.
        if (lookup.GetCell(nameColumn, row) == name)
            keys.insert(lookup.GetCell(0, row));
    }
    std::vector<int> rows;
    const CatalogTable &books = catalogue.Database_Books;
    for (int row = 1; row < books.RowCount(); ++row) {
        if (keys.contains(books.GetCell(bookColumn, row)))
            rows.push_back(row);
    }
    return rows;
}

// The key used by the most books in a column.
QString mostUsedKey(const CatalogTable &books, int column)
{
    QHash<QString, int> counts;
    for (int row = 1; row < books.RowCount(); ++row) {
        const QString key = books.GetCell(column, row);
        if (!key.isEmpty())
            ++counts[key];
    }
    QString best;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A tie goes to the key that is smaller as text, so "12" wins over "9". Without this rule
        // the choice would follow the order of the hash, which can change from run to run.
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// Adds the words of five letters or more of a text, lowered, to `words`: runs of ASCII
// letters between spaces or punctuation, so that RTF control words and escaped
// characters are left out.
void addWords(QByteArrayView text, QSet<QByteArray> &words)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isBoundary = [](char c) { return c == ' ' || c == '.' || c == ',' || c == '\r' || c == '\n'; };
    qsizetype start = 0;
    // Runs one step past the end so that a word at the very end of the text is closed as well.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && isLetter(text[i]))
            continue;
        // A run counts only with a boundary, or the edge of the text, on both sides. In "\fonttbl
        // Castle, 12" the run "fonttbl" follows a backslash and is dropped, while "Castle" stands
        // between a space and a comma and is added as "castle".
        const bool boundedBefore = start == 0 || isBoundary(text[start - 1]);
        const bool boundedAfter = i == text.size() || isBoundary(text[i]);
        if (i - start >= 5 && boundedBefore && boundedAfter)
            words.insert(text.sliced(start, i - start).toByteArray().toLower());
        start = i + 1;
    }
}

// Words of titles and descriptions with the number of books that have them, each
// book counted once, the words closest to one book in a hundred first.
QStringList wordsNearOnePercent(const CatalogTable &books, int count)
{
    QHash<QByteArray, int> counts;
    QSet<QByteArray> words;
    for (int row = 1; row < books.RowCount(); ++row) {
        // The set is emptied for each book, so a word that occurs three times in one book adds one
        // to its count.
        words.clear();
        addWords(books.CellUtf8(BookCol::Title, row), words);
        addWords(books.CellUtf8(BookCol::Description, row), words);
        for (const QByteArray &word : words)
            ++counts[word];
    }
    // With 50,000 books the target is 500, and a word found in 480 of them (distance 20) comes
    // before one found in 530 (distance 30).
    const double target = books.RecordCount() / 100.0;
    std::vector<std::pair<double, QByteArray>> byDistance;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byDistance.emplace_back(std::abs(it.value() - target), it.key());
    // Pairs sort by distance and then by the word itself, so equal distances don't leave the order
    // to the hash.
    std::sort(byDistance.begin(), byDistance.end());
    QStringList nearest;
    for (size_t i = 0; i < byDistance.size() && nearest.size() < count; ++i)
        nearest.append(QString::fromUtf8(byDistance[i].second));
    return nearest;
}

struct PlainStatistics
{
    // Books marked "Y"; `unread` counts the others, but only those that have a record key.
    int read = 0;
    int unread = 0;
    qint64 pagesRead = 0;
    qint64 pagesUnread = 0;
    double purchase = 0.0;
    double list = 0.0;
    QList<QPair<QString, int>> authors;
};

// Gathers all the sums in one walk over the books. An empty or unreadable number of pages or price
// adds nothing, and pages and prices are summed whether or not the row has a record key.
PlainStatistics plainStatistics(const Catalogue &catalogue, const RegionalFormats &formats)
{
    PlainStatistics plain;
    const CatalogTable &books = catalogue.Database_Books;
    QHash<QString, int> byAuthor;
    for (int row = 1; row < books.RowCount(); ++row) {
        const bool read = books.GetCell(BookCol::Read, row) == QLatin1String("Y");
        if (read)
            ++plain.read;
        else if (!books.GetCell(BookCol::RecordKey, row).isEmpty())
            ++plain.unread;
        bool ok = false;
        const int pages = books.GetCell(BookCol::Pages, row).toInt(&ok);
        if (ok)
            (read ? plain.pagesRead : plain.pagesUnread) += pages;
        // Pairs each price column with the sum it goes into, so both follow the same rule.
        for (const auto &[column, sum] :
             {std::pair{BookCol::PurchasePrice, &plain.purchase}, std::pair{BookCol::ListPrice, &plain.list}}) {
            const double value = formats.parsePrice(books.GetCell(column, row), &ok);
            if (ok)
                *sum += value;
        }
        ++byAuthor[books.GetCell(BookCol::Author, row)];
    }
    const CatalogTable &authors = catalogue.Database_Authors;
    // Goes by the author records, not by the books: an author without books gets 0, and books with
    // an empty author cell appear under no name unless a record has an empty key.
    for (int row = 1; row < authors.RowCount(); ++row)
        plain.authors.append({authors.GetCell(1, row), byAuthor.value(authors.GetCell(0, row))});
    std::sort(plain.authors.begin(), plain.authors.end());
    return plain;
}

bool sameStatistics(const Statistics &stats, const PlainStatistics &plain)
{
    // Both lists are sorted before they are compared, so the order in which the statistics page
    // shows its authors doesn't matter.
    QList<QPair<QString, int>> authors;
    for (const StatRow &row : stats.authorRows)
        authors.append({row.name, row.books});
    std::sort(authors.begin(), authors.end());
    // The totals may differ by less than 0.01, because adding the same floating-point prices in
    // another order can give a slightly different sum. Counts and pages must be equal.
    return stats.readBooks == plain.read && stats.unreadBooks == plain.unread && stats.pagesRead == plain.pagesRead &&
           stats.pagesUnread == plain.pagesUnread && std::abs(stats.purchaseTotal - plain.purchase) < 0.01 &&
           std::abs(stats.listTotal - plain.list) < 0.01 && authors == plain.authors;
}

// The date of the last history record of the book that passes `matches`, else empty.
template <typename Matches> QString plainLastDate(const CatalogTable &history, const QString &bookKey, Matches matches)
{
    // Each match overwrites the one before it, so "last" means last in the table, not the latest
    // date. `matches` is given the row number in the history.
    QString date;
    for (int row = 1; row < history.RowCount(); ++row) {
        if (history.GetCell(HistoryCol::BookKey, row) == bookKey && matches(row))
            date = history.GetCell(HistoryCol::Date, row);
    }
    return date;
}

void appendHistory(CatalogTable &history, const QString &bookKey, const QString &type, const QString &field,
                   const QString &newValue, const QString &date)
{
    // The row count before the append is the index of the new row. It also goes into the record
    // key, which keeps the appended records apart: row 2000 gets the key 900002000.
    const int row = history.RowCount();
    history.AppendRow();
    history.SetCell(HistoryCol::RecordKey, row, QString::number(900000000 + row));
    history.SetCell(HistoryCol::BookKey, row, bookKey);
    history.SetCell(HistoryCol::Date, row, date);
    history.SetCell(HistoryCol::Time, row, QStringLiteral("12:00:00"));
    history.SetCell(HistoryCol::Type, row, type);
    history.SetCell(HistoryCol::Field, row, field);
    history.SetCell(HistoryCol::NewValue, row, newValue);
}

} // namespace

// Needs at least one book, since row 1 is read without a test. Returns the number of results that
// differ from the plain scan, so 0 means that all of them agree.
int RunFindingBenchmarks(Catalogue &catalogue, int repeat, QTextStream &out)
{
    const RegionalFormats &formats = RegionalFormats::current();
    const CatalogTable &books = catalogue.Database_Books;
    int differences = 0;
    QString word;
    const auto report = [&](const QString &label, qint64 ns, size_t found, bool same) {
        out << label << ": " << milliseconds(ns) << " (" << found << " books, "
            << (same ? "equal to the plain scan" : "DIFFERS from the plain scan") << ")" << Qt::endl;
        if (!same)
            ++differences;
    };

    // 1. "All Fields" with descriptions, for a word that about 1 % of the books match.
    // Words are matched inside longer words and in every field too, so the candidates
    // counted word by word are tried and the one whose search comes closest is timed.
    SearchCriteria all;
    // The field keeps its default here, and the same value is handed to plainSearch() below, so
    // both sides search the same fields.
    all.searchDescriptions = true;
    std::vector<int> found;
    // Larger than any real distance, so the first candidate is taken; after that only a strictly
    // closer one replaces it.
    long bestDistance = std::numeric_limits<long>::max();
    for (const QString &candidate : wordsNearOnePercent(books, 8)) {
        all.text = candidate;
        // The size is unsigned and is cast before the subtraction, which would otherwise wrap when
        // fewer books are found than wanted. With 50,000 books and 380 found, the distance is |380
        // - 500| = 120.
        const long distance = std::labs(long(SearchBooks(catalogue, all, formats).size()) - books.RecordCount() / 100);
        if (distance < bestDistance) {
            bestDistance = distance;
            word = candidate;
        }
    }
    // The loop has left its last candidate in the criteria, which need not be the best one.
    all.text = word;
    qint64 ns = bestOf(repeat, [&] { found = SearchBooks(catalogue, all, formats); });
    report(QStringLiteral("search All Fields with descriptions for \"%1\"").arg(word), ns, found.size(),
           found == plainSearch(catalogue, all.field, word, true));

    // 2. "Author", for the surname of the first book's author.
    const QString authorName =
        NameForKey(catalogue.Database_Authors, books.GetCell(BookCol::Author, 1), QStringLiteral("Author Name"));
    SearchCriteria author;
    author.field = QStringLiteral("Author");
    // The part after the last space: "Anna Maria Holt" gives "Holt", and a name without a space is
    // taken whole.
    author.text = authorName.section(u' ', -1);
    ns = bestOf(repeat, [&] { found = SearchBooks(catalogue, author, formats); });
    report(QStringLiteral("search Author for \"%1\"").arg(author.text), ns, found.size(),
           found == plainSearch(catalogue, author.field, author.text, false));

    // 3. Browse picks of the author and the series with the most books.
    struct Pick
    {
        BrowseWhat what;
        int column;
        TableId table;
        QString header;
    };
    for (const Pick &pick :
         {Pick{BrowseWhat::Authors, BookCol::Author, TableId::Authors, QStringLiteral("Author Name")},
          Pick{BrowseWhat::Series, BookCol::Series, TableId::Series, QStringLiteral("Series Name")}}) {
        // The pick goes by name and not by key, so the most used key is turned into its name
        // first, and plainPick() then looks for that name again.
        const QString name = NameForKey(catalogue.table(pick.table), mostUsedKey(books, pick.column), pick.header);
        ns = bestOf(repeat, [&] { found = BrowsePickRows(catalogue, pick.what, name); });
        report(QStringLiteral("browse pick of the largest %1 \"%2\"")
                   .arg(BrowseWhatText(pick.what).trimmed().toLower(), name),
               ns, found.size(), found == plainPick(catalogue, pick.column, pick.table, pick.header, name));
    }

    // 4. Every figure of the statistics page.
    Statistics stats;
    ns = bestOf(repeat, [&] { stats = ComputeStatistics(catalogue, formats); });
    out << "statistics: " << milliseconds(ns) << " (" << stats.authorRows.size() << " author rows, "
        << stats.categoryRows.size() << " category rows, "
        << (sameStatistics(stats, plainStatistics(catalogue, formats)) ? "equal to the plain scan"
                                                                       : "DIFFERS from the plain scan")
        << ")" << Qt::endl;
    // The plain figures are worked out a second time here, outside the timed call, to count the
    // difference that the line above only prints.
    if (!sameStatistics(stats, plainStatistics(catalogue, formats)))
        ++differences;

    // 5. The details of a book with ten history records: the generated two and eight
    // more at the end of the table. The first book's dates need the whole history
    // walked; the middle book's reading records are among the last rows.
    const QString reading = QStringLiteral("Reading");
    CatalogTable &history = catalogue.Database_History;
    // Row 1 and the middle row. With fewer than four books the middle is row 1 again, and both
    // rounds then add records to the same book.
    for (const int row : {1, std::max(1, books.RecordCount() / 2)}) {
        const QString key = books.GetCell(BookCol::RecordKey, row);
        const bool walkAll = row == 1;
        for (int i = 0; i < 8; ++i) {
            const QString date = QStringLiteral("%1/03/2026").arg(10 + i);
            // For the middle book, record 2 sets the location to "Reading" on day 12 and record 4
            // marks it as read on day 14; its other six, and all eight of the first book, are
            // edits of the notes that give neither date.
            if (!walkAll && i == 2)
                appendHistory(history, key, QStringLiteral("Edit Field"), QStringLiteral("Location"), reading, date);
            else if (!walkAll && i == 4)
                appendHistory(history, key, QStringLiteral("Mark as Read"), QString(), QStringLiteral("Yes"), date);
            else
                appendHistory(history, key, QStringLiteral("Edit Field"), QStringLiteral("Notes"), QString(), date);
        }
        BookDetails details;
        // Timed after the records are appended, so each run sees the longer history.
        ns = bestOf(repeat, [&] { details = ComputeBookDetails(catalogue, row, formats, reading); });
        // The start of reading is the last change of the location to "Reading", and the finish
        // below is the last "Mark as Read" with the value "Yes".
        const QString started = plainLastDate(history, key, [&](int h) {
            return history.GetCell(HistoryCol::Field, h) == QLatin1String("Location") &&
                   history.GetCell(HistoryCol::NewValue, h) == reading;
        });
        const QString finished = plainLastDate(history, key, [&](int h) {
            return history.GetCell(HistoryCol::Type, h) == QLatin1String("Mark as Read") &&
                   history.GetCell(HistoryCol::NewValue, h) == QLatin1String("Yes");
        });
        // A date that the plain scan doesn't find is not compared; the author's name is compared
        // in both rounds.
        const bool same = (started.isEmpty() || details.startedReading == started) &&
                          (finished.isEmpty() || details.finishedReading == finished) &&
                          details.author == NameForKey(catalogue.Database_Authors, books.GetCell(BookCol::Author, row),
                                                       QStringLiteral("Author Name"));
        out << "book details, 10 history records" << (walkAll ? ", no reading records (whole history walked)" : "")
            << ": " << milliseconds(ns) << " (started " << details.startedReading << ", finished "
            << details.finishedReading << ", " << (same ? "equal to the plain scan" : "DIFFERS from the plain scan")
            << ")" << Qt::endl;
        if (!same)
            ++differences;
    }
    return differences;
}
