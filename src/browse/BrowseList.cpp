/*
 * Builds the list of authors, series or categories to browse by, and answers what a pick, a search
 * or a delete in it means for the catalogue. The functions share no state of their own: sourceFor
 * maps the kind to its table and columns, and the rest work from the catalogue or from entries
 * passed in. A picked text leads to record keys, and those keys lead to the rows of the books
 * table. An empty text stands for books without a series or category name. Row loops start at 1,
 * so row 0 is not treated as a record.
 */
#include "browse/BrowseList.h"

#include "core/CaseInsensitiveKey.h"
#include "core/Dialogs.h"
#include "store/Catalogue.h"
#include "store/DatabaseEditorRules.h"
#include "store/Lookups.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

struct Source
{
    TableId table;
    int bookColumn;     // the books column holding the record's key
    QString listHeader; // the column the entries show
    QString nameHeader; // the column a pick compares and a delete looks up
};

// Authors is answered after the switch, so a value outside the listed cases gets the author source
// too. Only for authors do the two headers differ: entries show "Display Name", while picks and
// deletes look in "Author Name".
Source sourceFor(BrowseWhat what)
{
    switch (what) {
    case BrowseWhat::Series:
        return {TableId::Series, BookCol::Series, QStringLiteral("Series Name"), QStringLiteral("Series Name")};
    case BrowseWhat::Categories:
        return {TableId::Categories, BookCol::Category, QStringLiteral("Category Name"),
                QStringLiteral("Category Name")};
    case BrowseWhat::Authors:
        break;
    }
    return {TableId::Authors, BookCol::Author, QStringLiteral("Display Name"), QStringLiteral("Author Name")};
}

// The filter must already be upper-cased by the caller, which lets a search fold it once instead
// of once per entry.
bool containsFolded(const BrowseEntry &entry, const QString &foldedFilter)
{
    return entry.text.toUpper().contains(foldedFilter);
}

} // namespace

// The leading space is part of the text: BrowseMenuFor joins it straight onto "&View", giving
// "&View Series...".
QString BrowseWhatText(BrowseWhat what)
{
    switch (what) {
    case BrowseWhat::Series:
        return QStringLiteral(" Series");
    case BrowseWhat::Categories:
        return QStringLiteral(" Category");
    case BrowseWhat::Authors:
        break;
    }
    return QStringLiteral(" Author");
}

QStringList BrowseWhatTexts()
{
    return {BrowseWhatText(BrowseWhat::Authors), BrowseWhatText(BrowseWhat::Series),
            BrowseWhatText(BrowseWhat::Categories)};
}

std::vector<BrowseEntry> FillBrowseList(const Catalogue &catalogue, BrowseWhat what)
{
    const Source source = sourceFor(what);
    const CatalogTable &table = catalogue.table(source.table);
    // The list is kept with its table until the table changes: the window fills it again
    // on every return to the module and after every list of all books.
    const QString keptName = QStringLiteral("browse list: %1").arg(int(what));
    // The cast is unchecked, so the type here must match the one passed to KeepData below. The
    // number in the name keeps the three kinds apart.
    if (const auto kept = std::static_pointer_cast<const std::vector<BrowseEntry>>(table.KeptData(keptName)))
        return *kept;
    const BrowseIcon icon = what == BrowseWhat::Authors  ? BrowseIcon::Author
                            : what == BrowseWhat::Series ? BrowseIcon::Series
                                                         : BrowseIcon::Category;
    std::vector<BrowseEntry> entries;
    const int col = table.FindColumn(source.listHeader);
    // If the column is missing, the list holds no records, only the empty entry where the kind has
    // one.
    if (col >= 0) {
        entries.reserve(size_t(table.RowCount()));
        for (int row = 1; row < table.RowCount(); ++row) {
            // Unnamed records are skipped, so the only blank entry is the one added below.
            if (!table.CellIsEmpty(col, row))
                entries.push_back({table.GetCell(col, row), icon});
        }
    }
    // Added before sorting, which brings it to the top, as an empty text compares below all
    // others.
    if (what != BrowseWhat::Authors)
        entries.push_back({QString(), what == BrowseWhat::Series ? BrowseIcon::NoSeries : BrowseIcon::NoCategory});
    // Sorted as QString::compare without regard to case sorts, by keys made once: that
    // function folds every character again at each of the million comparisons that a
    // hundred thousand authors take.
    std::vector<BrowseEntry> sorted;
    sorted.reserve(entries.size());
    // Texts are moved out of entries, which relies on the order naming each index just once.
    for (const int index : CaseInsensitiveOrder(int(entries.size()), [&](int i) { return entries[size_t(i)].text; }))
        sorted.push_back(std::move(entries[size_t(index)]));
    table.KeepData(keptName, std::make_shared<const std::vector<BrowseEntry>>(sorted));
    return sorted;
}

std::vector<int> BrowsePickRows(const Catalogue &catalogue, BrowseWhat what, const QString &text)
{
    const Source source = sourceFor(what);
    const CatalogTable &books = catalogue.Database_Books;
    const CatalogTable &names = catalogue.table(source.table);
    std::vector<int> rows;
    if (!text.isEmpty()) {
        // A book is listed when the last record with its key is named so. Only keys of
        // records named so can qualify: find those first, then the books compare keys.
        QSet<QByteArray> keys;
        const int nameColumn = names.FindColumn(source.nameHeader);
        const QByteArray wanted = text.toUtf8();
        for (int row = 1; nameColumn >= 0 && row < names.RowCount(); ++row) {
            // Compares the stored bytes first, exactly and with case, so that only matching rows
            // cost a decoded key and a name lookup.
            if (names.CellUtf8(nameColumn, row) != QByteArrayView(wanted))
                continue;
            const QString key = names.GetCell(0, row);
            // Drops a key that several records share when its name resolves to another one: if key
            // 7 is "Ann" and later "Bob", picking "Ann" does not bring in the books of key 7.
            if (NameForKey(names, key, source.nameHeader) == text)
                keys.insert(key.toUtf8());
        }
        if (keys.isEmpty())
            return rows;
        for (int row = 1; row < books.RowCount(); ++row) {
            const QByteArrayView key = books.CellUtf8(source.bookColumn, row);
            // fromRawData wraps the cell's bytes without copying; the wrapper lives only for this
            // lookup.
            if (keys.contains(QByteArray::fromRawData(key.data(), key.size())))
                rows.push_back(row);
        }
        return rows;
    }
    // The empty entry: books without a key and those whose key names no record or a
    // record without a name. Many books share few keys: decide each key once. The
    // views point into the books table, which does not change meanwhile.
    QHash<QByteArrayView, bool> matches;
    for (int row = 1; row < books.RowCount(); ++row) {
        const QByteArrayView key = books.CellUtf8(source.bookColumn, row);
        auto it = matches.constFind(key);
        // NameForKey runs once per distinct key: a thousand books sharing three keys cost three
        // lookups.
        if (it == matches.constEnd())
            it = matches.insert(key, NameForKey(names, QString::fromUtf8(key), source.nameHeader).isEmpty());
        if (*it)
            rows.push_back(row);
    }
    return rows;
}

// Authors have no wording for an empty text, so their title stays empty.
QString BrowsePickTitle(BrowseWhat what, const QString &text)
{
    QString title = text;
    if (title.isEmpty() && what == BrowseWhat::Series)
        title = QCoreApplication::translate("BrowseList", "No Series");
    else if (title.isEmpty() && what == BrowseWhat::Categories)
        title = QCoreApplication::translate("BrowseList", "No Category");
    // The header shows its title as plain text: an "&" needs no doubling.
    return title;
}

BookListFill BrowsePickFill(const Catalogue &catalogue, BrowseWhat what, const QString &text, int index)
{
    BookListFill fill;
    fill.kind = ListKind::BrowseSelection;
    fill.title = BrowsePickTitle(what, text);
    // The rows are worked out when the function is called, not here. It holds the catalogue by
    // reference, so the catalogue must outlive the fill; kind and text are copied.
    fill.rows = [&catalogue, what, text] { return BrowsePickRows(catalogue, what, text); };
    fill.seriesBrowse = what == BrowseWhat::Series;
    fill.browseIndex = index;
    return fill;
}

int BrowseReselect(const std::vector<BrowseEntry> &entries, const QString &text)
{
    // Searches from the end, so the last of several equal texts wins. The comparison is exact, and
    // an empty text finds the empty entry.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (entries[size_t(i)].text == text)
            return i;
    }
    return -1;
}

int BrowseFilterFirst(const std::vector<BrowseEntry> &entries, const QString &filter)
{
    // Every text contains the empty string, so without this check an empty filter would match the
    // first entry.
    if (filter.isEmpty())
        return -1;
    const QString folded = filter.toUpper();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (containsFolded(entries[i], folded))
            return int(i);
    }
    return -1;
}

int BrowseSearchNext(const std::vector<BrowseEntry> &entries, const QString &filter, int current)
{
    const int count = int(entries.size());
    if (filter.isEmpty() || count == 0)
        return -1;
    const QString folded = filter.toUpper();
    // With 5 entries and current 3 the order tried is 4, 0, 1, 2, 3. The current entry comes last,
    // so it is returned again when it is the only match. From the last entry the start is 5, which
    // the remainder turns into 0.
    const int start = current < 0 || current >= count ? 0 : current + 1;
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (containsFolded(entries[size_t(i)], folded))
            return i;
    }
    return -1;
}

int BrowseSourceRow(const Catalogue &catalogue, BrowseWhat what, const QString &text)
{
    const Source source = sourceFor(what);
    const CatalogTable &table = catalogue.table(source.table);
    // Gives the first record of that name; BrowseCanDelete reads a negative result as no such
    // record.
    return table.FirstRowWithValue(table.FindColumn(source.nameHeader), text);
}

bool BrowseCanDelete(const Catalogue &catalogue, BrowseWhat what, const QString &text)
{
    if (text.isEmpty())
        return false;
    const int row = BrowseSourceRow(catalogue, what, text);
    if (row < 0)
        return false;
    const Source source = sourceFor(what);
    const QString key = catalogue.table(source.table).GetCell(0, row);
    // Column 0 holds the record's key. A single book that uses it blocks the delete, so no book is
    // left with a key that has lost its record.
    return catalogue.Database_Books.LastRowWithValue(source.bookColumn, key) < 0;
}

QString BrowseAuthorKey(const Catalogue &catalogue, const QString &text)
{
    return KeyForName(catalogue.Database_Authors, text, QStringLiteral("Author Name"));
}

BrowseMenuState BrowseMenuFor(const Catalogue &catalogue, BrowseWhat what, bool selected, const QString &text,
                              bool wishListShown)
{
    const QString whatText = BrowseWhatText(what);
    const bool named = selected && !text.isEmpty();
    BrowseMenuState state;
    state.viewCaption = QStringLiteral("&View") + whatText + QStringLiteral("...");
    state.editCaption = QStringLiteral("&Edit") + whatText + QStringLiteral("...");
    state.deleteCaption = QStringLiteral("&Delete") + whatText + QStringLiteral("...");
    state.viewEnabled = named;
    state.editEnabled = named;
    state.wishListEnabled = named;
    state.editVisible = what == BrowseWhat::Authors;
    state.wishListVisible = what == BrowseWhat::Authors && wishListShown;
    // The catalogue is searched only when a named entry is selected.
    state.deleteEnabled = named && BrowseCanDelete(catalogue, what, text);
    return state;
}

bool DeleteBrowseEntry(Catalogue &catalogue, Dialogs &dialogs, BrowseWhat what, const QString &text)
{
    if (!BrowseCanDelete(catalogue, what, text))
        return false;
    const Source source = sourceFor(what);
    // Cannot be negative here, since BrowseCanDelete has just found the same row. It is used after
    // the question, so the table must not change while that is open.
    const int row = BrowseSourceRow(catalogue, what, text);
    const DatabaseEditorRules::Texts texts = DatabaseEditorRules::TextsFor(source.table);
    if (dialogs.question(texts.caption, texts.question) != Dialogs::Answer::Yes)
        return false;
    CatalogTable &table = catalogue.table(source.table);
    // A count of 2 is row 0 and a single record. That record is blanked rather than removed, so
    // the table keeps its row, and FillBrowseList skips it as empty.
    if (table.RowCount() <= 2)
        table.ClearRow(row);
    else
        table.RemoveRow(row);
    return true;
}
