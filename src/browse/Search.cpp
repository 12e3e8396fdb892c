#include "browse/Search.h"

#include "core/Parallel.h"
#include "store/AsciiText.h"
#include "store/Catalogue.h"
#include "store/CellSearch.h"
#include "store/FoldedKey.h"
#include "store/RecordKeySet.h"
#include "store/RecordKeys.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>

namespace {

const QString kAllFields = QStringLiteral("All Fields");

enum class FieldKind
{
    Text,   // the books cell itself
    Price,  // the books cell, against the cleaned search text
    Lookup, // the names of a lookup table, books by key
    Tags    // the names of the tags, books by an element of their key list
};

struct SearchField
{
    const char *entry;
    FieldKind kind;
    int bookColumn;
    TableId lookup;
    const char *nameHeader;
    bool findsBlanks;
};

// In the order "All Fields" searches them; the field choice orders them differently.
const SearchField kFields[] = {
    {"Title", FieldKind::Text, BookCol::Title, TableId::Books, nullptr, false},
    {"Author", FieldKind::Lookup, BookCol::Author, TableId::Authors, "Author Name", false},
    {"Series", FieldKind::Lookup, BookCol::Series, TableId::Series, "Series Name", true},
    {"Publisher", FieldKind::Lookup, BookCol::Publisher, TableId::Publishers, "Publisher Name", true},
    {"ISBN", FieldKind::Text, BookCol::Isbn, TableId::Books, nullptr, true},
    {"Year", FieldKind::Text, BookCol::Year, TableId::Books, nullptr, true},
    {"Purchase Date", FieldKind::Text, BookCol::PurchaseDate, TableId::Books, nullptr, true},
    {"Binding", FieldKind::Lookup, BookCol::Binding, TableId::Bindings, "Binding Name", true},
    {"Purchase Store", FieldKind::Lookup, BookCol::Store, TableId::Stores, "Store Name", true},
    {"Purchase Price", FieldKind::Price, BookCol::PurchasePrice, TableId::Books, nullptr, true},
    {"List Price", FieldKind::Price, BookCol::ListPrice, TableId::Books, nullptr, true},
    {"Location", FieldKind::Lookup, BookCol::Location, TableId::Locations, "Location Name", true},
    {"Category", FieldKind::Lookup, BookCol::Category, TableId::Categories, "Category Name", true},
    {"Rating", FieldKind::Text, BookCol::Rating, TableId::Books, nullptr, true},
    {"Book Number", FieldKind::Text, BookCol::BookNumber, TableId::Books, nullptr, true},
    {"Tags", FieldKind::Tags, BookCol::Tags, TableId::Tags, "Tag", true},
};

const SearchField *fieldNamed(const QString &entry)
{
    for (const SearchField &field : kFields) {
        if (entry == QLatin1String(field.entry))
            return &field;
    }
    return nullptr;
}

// A stored text against the search text, both lowered: equal, or containing it.
class TextMatcher
{
public:
    TextMatcher(const QString &text, bool wholeString)
        : m_whole(wholeString), m_contains(text, false), m_lowered(CatalogTable::Fold(text)),
          m_loweredUtf8(m_lowered.toUtf8()), m_asciiNeedle(IsAscii(m_loweredUtf8))
    {
    }

    // Whether it can match anything at all.
    bool canMatch() const { return m_whole || !m_contains.isEmpty(); }

    bool matches(QByteArrayView utf8) const
    {
        if (!m_whole)
            return m_contains.matches(utf8);
        if (!IsAscii(utf8))
            return CatalogTable::Fold(QString::fromUtf8(utf8)) == m_lowered;
        // Lowered ASCII stays ASCII and keeps its length.
        if (!m_asciiNeedle || utf8.size() != m_loweredUtf8.size())
            return false;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            if (AsciiLower(utf8[i]) != m_loweredUtf8[i])
                return false;
        }
        return true;
    }

private:
    bool m_whole;
    CellMatcher m_contains;
    QString m_lowered;
    QByteArray m_loweredUtf8;
    bool m_asciiNeedle;
};

// Lookup keys, lowered, that a books cell is compared with without regard to case.
class KeySet
{
public:
    void insert(QByteArrayView key) { m_keys.insert(FoldedKey(key).view()); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    bool contains(QByteArrayView cell) const
    {
        // Keys are digits, which lowering leaves as they are.
        return IsLoweredAscii(cell) ? m_keys.contains(cell) : m_keys.contains(FoldedKey(cell).view());
    }

    // Whether one of the comma-separated elements of a key list is among the keys.
    bool containsElementOf(QByteArrayView list) const
    {
        qsizetype start = 0;
        while (true) {
            const qsizetype comma = list.indexOf(',', start);
            const qsizetype end = comma < 0 ? list.size() : comma;
            if (contains(list.sliced(start, end - start)))
                return true;
            if (comma < 0)
                return false;
            start = comma + 1;
        }
    }

private:
    RecordKeySet m_keys;
};

// The keys of the lookup rows whose name matches.
KeySet matchingKeys(const CatalogTable &lookup, const char *nameHeader, const TextMatcher &matcher)
{
    KeySet keys;
    const int nameColumn = lookup.FindColumnIgnoringCase(QLatin1String(nameHeader));
    if (nameColumn < 0 || !matcher.canMatch())
        return keys;
    for (int row = 1; row < lookup.RowCount(); ++row) {
        if (matcher.matches(lookup.CellUtf8(nameColumn, row)))
            keys.insert(lookup.CellUtf8(0, row));
    }
    return keys;
}

// One books column and how its cells are tested.
struct ColumnTest
{
    int column = 0;
    const TextMatcher *text = nullptr; // the cell matches the text
    std::optional<KeySet> keys;        // the cell (or, for tags, an element of it) is a key
    bool elements = false;
    const SearchField *lookup = nullptr; // whose names give the keys

    bool matches(QByteArrayView cell) const
    {
        if (text)
            return text->matches(cell);
        return elements ? keys->containsElementOf(cell) : keys->contains(cell);
    }
};

// Record rows in table order, with what their keys are.
struct FoundRows
{
    static constexpr quint32 kNoKey = kRecordKeyNumbers;       // the key cell is empty
    static constexpr quint32 kTextKey = kRecordKeyNumbers + 1; // a key that is no drawn number
    std::vector<int> rows;
    std::vector<quint32> keys; // the key's RecordKeyNumber, or one of the two marks
};

// The record rows whose cells pass the test, in table order, in pieces; the test reads
// the row's cells from column 1 on. A big table is tested a piece at a time on every
// processor: the test only reads.
std::vector<FoundRows> rowsWhere(const CatalogTable &books, const auto &listed)
{
    // Record rows are 1 and up: item i of the pieces is row i + 1.
    const int records = std::max(0, books.RowCount() - 1);
    std::vector<FoundRows> found(static_cast<size_t>(ParallelPieceCount(records)));
    RunInPieces(records, [&](int piece, int firstItem, int lastItem) {
        const int first = firstItem + 1;
        const int last = lastItem + 1;
        FoundRows &here = found[size_t(piece)];
        // Room for every row of the piece: only the pages that are written are taken.
        here.rows.reserve(size_t(last - first));
        here.keys.reserve(here.rows.capacity());
        for (int row = first; row < last; ++row) {
            RowCodec::Cursor cells = books.CellsOf(row);
            const QByteArrayView key = cells.cell(BookCol::RecordKey);
            if (!listed(cells))
                continue;
            quint32 number = FoundRows::kNoKey;
            if (!key.isEmpty() && !RecordKeyNumber(key, number))
                number = FoundRows::kTextKey;
            here.rows.push_back(row);
            here.keys.push_back(number);
        }
    });
    return found;
}

// The rows, in their order, without those whose key an earlier row has: a damaged table
// may hold one key twice, and every book is listed once. Rows without a key stay (the
// list drops them). The pieces mark their keys at once in one set of bits; only keys
// that some row found marked already (none, in a sound table) and keys that are no
// drawn numbers are then sorted out in table order.
std::vector<int> firstRowOfEachKey(const CatalogTable &books, const std::vector<FoundRows> &pieces)
{
    std::vector<std::atomic<quint64>> marked((kRecordKeyNumbers + 63) / 64);
    std::vector<std::vector<quint32>> twice(pieces.size());
    std::atomic<bool> anyText{false};
    std::vector<int> pieceList(pieces.size());
    std::iota(pieceList.begin(), pieceList.end(), 0);
    RunInParallel(pieceList, [&](int piece) {
        const FoundRows &found = pieces[size_t(piece)];
        for (const quint32 key : found.keys) {
            if (key == FoundRows::kTextKey) {
                anyText = true;
            } else if (key != FoundRows::kNoKey) {
                const quint64 bit = quint64(1) << (key % 64);
                if (marked[key / 64].fetch_or(bit, std::memory_order_relaxed) & bit)
                    twice[size_t(piece)].push_back(key);
            }
        }
    });
    RecordKeySet shared;
    for (const std::vector<quint32> &keys : twice) {
        for (const quint32 key : keys)
            shared.insertNumber(key);
    }

    size_t total = 0;
    for (const FoundRows &piece : pieces)
        total += piece.rows.size();
    std::vector<int> rows;
    rows.reserve(total);
    if (shared.isEmpty() && !anyText) {
        for (const FoundRows &piece : pieces)
            rows.insert(rows.end(), piece.rows.begin(), piece.rows.end());
        return rows;
    }
    RecordKeySet seen;
    for (const FoundRows &piece : pieces) {
        for (size_t i = 0; i < piece.rows.size(); ++i) {
            const int row = piece.rows[i];
            const quint32 key = piece.keys[i];
            bool first = true;
            if (key == FoundRows::kTextKey)
                first = seen.insert(books.CellUtf8(BookCol::RecordKey, row));
            else if (key != FoundRows::kNoKey && shared.containsNumber(key))
                first = seen.insertNumber(key);
            if (first)
                rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

QStringList SearchFieldEntries(bool withTags)
{
    QStringList entries = {kAllFields,
                           QStringLiteral("Title"),
                           QStringLiteral("Author"),
                           QStringLiteral("Series"),
                           QStringLiteral("Publisher"),
                           QStringLiteral("ISBN"),
                           QStringLiteral("Year"),
                           QStringLiteral("Binding"),
                           QStringLiteral("Purchase Store"),
                           QStringLiteral("Purchase Date"),
                           QStringLiteral("Purchase Price"),
                           QStringLiteral("List Price"),
                           QStringLiteral("Category"),
                           QStringLiteral("Location"),
                           QStringLiteral("Rating"),
                           QStringLiteral("Book Number")};
    if (withTags)
        entries.append(QStringLiteral("Tags"));
    return entries;
}

bool SearchFieldFindsBlanks(const QString &field)
{
    const SearchField *found = fieldNamed(field);
    return found && found->findsBlanks;
}

QString CleanPriceSearchText(const QString &text, const RegionalFormats &formats)
{
    QString cleaned = text;
    const QString symbol = formats.currencySymbol();
    if (!symbol.isEmpty())
        cleaned.remove(symbol);
    const QChar separator = formats.thousandsSeparator();
    if (!separator.isNull())
        cleaned.remove(separator);
    // Currency formats put blanks between amount and symbol, and some group digits with
    // them: non-breaking (1.234,50 € in Germany) or narrow non-breaking (1 234,50 € in
    // France). Stored prices hold none.
    cleaned.removeIf([](QChar c) { return c.isSpace(); });
    return cleaned;
}

std::vector<int> SearchBooks(const Catalogue &catalogue, const SearchCriteria &criteria, const RegionalFormats &formats)
{
    const CatalogTable &books = catalogue.Database_Books;
    const bool allFields = criteria.field == kAllFields;
    const SearchField *single = allFields ? nullptr : fieldNamed(criteria.field);
    if (!allFields && !single)
        return {};

    if (single && criteria.findBlanks && single->findsBlanks) {
        const int column = single->bookColumn;
        return firstRowOfEachKey(
            books, rowsWhere(books, [&](RowCodec::Cursor &cells) { return cells.cell(column).isEmpty(); }));
    }

    const TextMatcher textMatcher(criteria.text, criteria.matchWholeString);
    const TextMatcher priceMatcher(CleanPriceSearchText(criteria.text, formats), criteria.matchWholeString);
    const TextMatcher descriptionMatcher(criteria.text, false);

    // Each name typed is resolved to its lookup keys once, before the books are walked.
    std::vector<ColumnTest> tests;
    const auto addField = [&](const SearchField &field) {
        ColumnTest test;
        test.column = field.bookColumn;
        switch (field.kind) {
        case FieldKind::Text:
            test.text = &textMatcher;
            break;
        case FieldKind::Price:
            test.text = &priceMatcher;
            break;
        case FieldKind::Lookup:
        case FieldKind::Tags:
            test.lookup = &field;
            test.elements = field.kind == FieldKind::Tags;
            break;
        }
        if (test.text && !test.text->canMatch())
            return;
        tests.push_back(std::move(test));
    };
    if (allFields) {
        for (const SearchField &field : kFields)
            addField(field);
        if (criteria.searchDescriptions && descriptionMatcher.canMatch()) {
            ColumnTest test;
            test.column = BookCol::Description;
            test.text = &descriptionMatcher;
            tests.push_back(std::move(test));
        }
    } else {
        addField(*single);
    }
    // Each field reads a lookup table of its own: their keys are found at once, the
    // largest table (the authors) first.
    std::vector<int> lookups;
    for (size_t i = 0; i < tests.size(); ++i) {
        if (tests[i].lookup)
            lookups.push_back(int(i));
    }
    RunInParallel(lookups, [&](int i) {
        ColumnTest &test = tests[size_t(i)];
        test.keys = matchingKeys(catalogue.table(test.lookup->lookup), test.lookup->nameHeader, textMatcher);
    });
    std::erase_if(tests, [](const ColumnTest &test) { return test.keys && test.keys->isEmpty(); });
    if (tests.empty())
        return {};

    // A row matches when any of its fields does: the fields are tested in column order,
    // the row read once and no further than the first field that matches.
    std::stable_sort(tests.begin(), tests.end(),
                     [](const ColumnTest &a, const ColumnTest &b) { return a.column < b.column; });
    return firstRowOfEachKey(books, rowsWhere(books, [&](RowCodec::Cursor &cells) {
                                 return std::any_of(tests.begin(), tests.end(), [&](const ColumnTest &test) {
                                     return test.matches(cells.cell(test.column));
                                 });
                             }));
}

QString SearchResultsTitle(const QString &searchText)
{
    // The header shows its title as plain text, so an "&" needs no doubling.
    return QCoreApplication::translate("Search", "Search Results for ") +
           (searchText.isEmpty() ? QCoreApplication::translate("Search", "<Blank>") : searchText);
}
