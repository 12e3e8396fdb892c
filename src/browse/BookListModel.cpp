/*
 * Serves the book list to Qt views without keeping its texts. Each item holds just a books row and
 * its record key; texts are read from the table when asked for, and the key finds the book again
 * if its row has moved. m_built keeps the items as they were added and m_order maps list positions
 * to them, so sorting changes only m_order. Thumbnails are made while painting, within a time
 * budget, and those left over are asked for again in a later pass.
 */
#include "browse/BookListModel.h"

#include "store/Catalogue.h"
#include "store/RecordKeys.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

QString booksInViewText(int count)
{
    return QCoreApplication::translate("BookListModel", "%n Books In View", nullptr, count);
}

namespace {

// How many rows ahead passes over the books rows ask for them (CatalogTable::PrefetchRow).
constexpr size_t kPrefetchDistance = 8;

// The books column a list column is read from when it depends on that cell alone.
int singleSourceColumn(int column)
{
    // These texts are looked up or formatted from one cell, so equal cells give equal texts and
    // collectSortTexts can reuse them. Read and Rating are left to its reuse by text.
    switch (column) {
    case BookListColumn::AuthorName:
        return BookCol::Author;
    case BookListColumn::Series:
        return BookCol::Series;
    case BookListColumn::Category:
        return BookCol::Category;
    case BookListColumn::Location:
        return BookCol::Location;
    case BookListColumn::Publisher:
        return BookCol::Publisher;
    case BookListColumn::Binding:
        return BookCol::Binding;
    case BookListColumn::Store:
        return BookCol::Store;
    case BookListColumn::PurchasePrice:
        return BookCol::PurchasePrice;
    case BookListColumn::ListPrice:
        return BookCol::ListPrice;
    default:
        return -1;
    }
}

} // namespace

BookListModel::BookListModel(const Catalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue), m_formats(RegionalFormats::current())
{
    // A builder cannot change its settings, so it is replaced whenever the formats or the series
    // flag change.
    m_builder.emplace(m_catalogue, false, m_formats);
}

void BookListModel::setRegionalFormats(const RegionalFormats &formats)
{
    m_formats = formats;
    m_builder.emplace(m_catalogue, m_presentation.seriesBrowse, m_formats);
}

void BookListModel::ClearBookList()
{
    // Going through setItems gives the views a model reset and sends the count signal, even if the
    // list was already empty.
    setItems({}, m_presentation);
}

std::optional<BookListModel::Entry> BookListModel::makeEntry(int row)
{
    const QByteArrayView key = m_catalogue.Database_Books.CellUtf8(BookCol::RecordKey, row);
    if (key.isEmpty() || row < 1)
        return std::nullopt;
    // Keys drawn as numbers are kept as numbers, any other key as its text.
    quint32 number = 0;
    // The sign of the stored key tells the two kinds apart, so a numeric key has to fit into 31
    // bits.
    if (RecordKeyNumber(key, number))
        return Entry{row, qint32(number)};
    m_otherKeys.append(key.toByteArray());
    // The first text key is stored as -1, the second as -2, and so on. Readers turn that back into
    // a position with -1 - key, so -2 leads to entry 1 of m_otherKeys.
    return Entry{row, qint32(-m_otherKeys.size())};
}

void BookListModel::setItems(const std::vector<int> &rows, const Presentation &presentation)
{
    beginResetModel();
    // These go together: the order indexes the built items, negative keys index m_otherKeys, and
    // deferred thumbnails are list positions.
    m_built.clear();
    m_order.clear();
    m_otherKeys.clear();
    m_deferred.clear();
    // The blank picture has the size of the thumbnail options, so it is dropped with the old
    // presentation and made anew when needed.
    if (!(presentation == m_presentation)) {
        m_presentation = presentation;
        m_builder.emplace(m_catalogue, m_presentation.seriesBrowse, m_formats);
        m_pending = QImage();
    }
    m_built.reserve(rows.size());
    const CatalogTable &books = m_catalogue.Database_Books;
    // While item 0 is read, the row of item 8 is requested, so it can be at hand when its turn
    // comes.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kPrefetchDistance < rows.size())
            books.PrefetchRow(rows[i + kPrefetchDistance]);
        if (const std::optional<Entry> entry = makeEntry(rows[i]))
            m_built.push_back(*entry);
    }
    // As long as the table still reports this generation, the stored row numbers hold and sorting
    // can skip the check of each key.
    m_rowsGeneration = books.Generation();
    // The list begins in the order of the rows given; a sort is a separate step.
    m_order.resize(m_built.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    endResetModel();
    emit countTextChanged(countText());
}

bool BookListModel::AddBookListItem(int row)
{
    const std::optional<Entry> entry = makeEntry(row);
    if (!entry)
        return false;
    // The new row belongs to the present table and the older ones to an earlier state, so no
    // single generation holds for all. Without one, sorting checks every key.
    if (m_rowsGeneration != m_catalogue.Database_Books.Generation())
        m_rowsGeneration.reset();
    // The item goes to the end whatever the sort state; the caller sorts if its place matters.
    const int position = count();
    beginInsertRows(QModelIndex(), position, position);
    m_built.push_back(*entry);
    m_order.push_back(int(m_built.size() - 1));
    endInsertRows();
    emit countTextChanged(countText());
    return true;
}

bool BookListModel::keyMatches(const Entry &entry, QByteArrayView cell) const
{
    // Numeric keys are compared as numbers, which avoids building a text for each check.
    if (entry.key >= 0) {
        quint32 number = 0;
        return RecordKeyNumber(cell, number) && qint32(number) == entry.key;
    }
    return cell == QByteArrayView(m_otherKeys[-1 - entry.key]);
}

QString BookListModel::keyText(const Entry &entry) const
{
    return entry.key >= 0 ? QString::number(entry.key) : QString::fromUtf8(m_otherKeys[-1 - entry.key]);
}

// The remembered row is used if it still carries the key. Otherwise, as when rows above it were
// removed, the key is searched in the whole table. Callers take a negative result to mean that the
// book is gone.
int BookListModel::currentRow(const Entry &entry) const
{
    const CatalogTable &books = m_catalogue.Database_Books;
    if (entry.row < books.RowCount() && keyMatches(entry, books.CellUtf8(BookCol::RecordKey, entry.row)))
        return entry.row;
    return books.FirstRowWithValue(BookCol::RecordKey, keyText(entry));
}

QString BookListModel::recordKey(int item) const
{
    return item >= 0 && item < count() ? keyText(entryAt(item)) : QString();
}

int BookListModel::booksRow(int item) const
{
    return item >= 0 && item < count() ? currentRow(entryAt(item)) : -1;
}

QString BookListModel::text(int item, int column) const
{
    if (item < 0 || item >= count() || column < 0 || column >= BookListColumn::Count)
        return QString();
    const Entry &entry = entryAt(item);
    // The key comes from the item itself, so it can still be read after the book has gone; the
    // other columns then give an empty text.
    if (column == BookListColumn::RecordKey)
        return keyText(entry);
    const int row = currentRow(entry);
    return row < 0 ? QString() : m_builder->columnText(row, column);
}

BookListItem BookListModel::item(int item) const
{
    BookListItem result;
    result.row = booksRow(item);
    for (int column = 0; column < BookListColumn::Count; ++column)
        result.columns[column] = text(item, column);
    return result;
}

int BookListModel::itemOfKey(const QString &key) const
{
    const QByteArray utf8 = key.toUtf8();
    quint32 number = 0;
    // The key is read the same way as in makeEntry, so a numeric key is compared with numeric
    // entries and any other with the stored texts. The search runs in list order and returns the
    // first hit.
    const bool numeric = RecordKeyNumber(utf8, number);
    for (int item = 0; item < count(); ++item) {
        const Entry &entry = entryAt(item);
        if (numeric ? entry.key == qint32(number) : (entry.key < 0 && m_otherKeys[-1 - entry.key] == utf8))
            return item;
    }
    return -1;
}

QString BookListModel::builtText(const Entry &entry, int column) const
{
    // Works like text() but takes the item itself, because sorting goes through m_built and not
    // through list positions.
    const int row = currentRow(entry);
    if (row < 0)
        return column == BookListColumn::RecordKey ? keyText(entry) : QString();
    return m_builder->columnText(row, column);
}

// Fills texts with the texts to compare and textIndex with one position in it per built item.
// Three books with author keys 12, 7 and 12 give two texts and the indexes 0, 1, 0, so the author
// name of key 12 is looked up once.
void BookListModel::collectSortTexts(int column, CompareStyle style, QList<QString> &texts,
                                     std::vector<int> &textIndex) const
{
    const CatalogTable &books = m_catalogue.Database_Books;
    const int source = singleSourceColumn(column);
    // Names and prices depend on one cell: each distinct cell is worked out once.
    // Other columns repeat their texts too (years, dates), except in text columns like
    // titles, where looking for repeats would cost more than it saves.
    QHash<quint32, int> byNumberCell;
    QHash<QByteArray, int> byCell;
    QHash<QString, int> byText;
    auto addText = [&](const QString &text) {
        texts.append(text);
        return int(texts.size() - 1);
    };
    textIndex.resize(m_built.size());
    for (size_t i = 0; i < m_built.size(); ++i) {
        const Entry &entry = m_built[i];
        const int row = currentRow(entry);
        if (row < 0) {
            // An item whose book is gone still needs an entry, or the indexes would no longer
            // match the items.
            textIndex[i] = addText(column == BookListColumn::RecordKey ? keyText(entry) : QString());
        } else if (source >= 0) {
            const QByteArrayView cell = books.CellUtf8(source, row);
            quint32 number = 0;
            // Most keys are numbers and are found by number, without copying the cell's bytes.
            if (RecordKeyNumber(cell, number)) {
                auto it = byNumberCell.constFind(number);
                if (it == byNumberCell.constEnd())
                    it = byNumberCell.insert(number, addText(m_builder->columnText(row, column)));
                textIndex[i] = *it;
            } else {
                const QByteArray bytes = cell.toByteArray();
                auto it = byCell.constFind(bytes);
                if (it == byCell.constEnd())
                    it = byCell.insert(bytes, addText(m_builder->columnText(row, column)));
                textIndex[i] = *it;
            }
        } else if (style == CompareStyle::Text) {
            textIndex[i] = addText(m_builder->columnText(row, column));
        } else {
            const QString text = m_builder->columnText(row, column);
            auto it = byText.constFind(text);
            if (it == byText.constEnd())
                it = byText.insert(text, addText(text));
            textIndex[i] = *it;
        }
    }
}

// Sorts by numbers instead of texts: each books row has a rank in the order of the whole column,
// and the items are ordered by the ranks of their rows. Returns false, with sorted untouched, when
// the caller has to sort another way.
bool BookListModel::sortByColumnRanks(int storedColumn, std::vector<int> &sorted) const
{
    const CatalogTable &books = m_catalogue.Database_Books;
    const QString name = QStringLiteral("book list: ranks of column %1").arg(storedColumn);
    // The cast relies on the name, so nothing of another type may be kept under it.
    auto ranks = std::static_pointer_cast<const std::vector<quint32>>(books.KeptData(name));
    // Ranks already kept are used for a list of any size. Working them out needs at least half the
    // books: of 1000, a list of 500 does it, one of 499 returns false.
    if (!ranks) {
        // Sorting the whole column is worth it for lists of most books: the next such
        // list, in either view, or after a change elsewhere, only counts.
        if (qint64(m_built.size()) * 2 < books.RecordCount())
            return false;
        ranks = std::make_shared<const std::vector<quint32>>(utf8TextRanks(books.RowCount(), [&](int row) {
            books.PrefetchRow(row + int(kPrefetchDistance));
            return books.CellUtf8(storedColumn, row);
        }));
        books.KeepData(name, ranks);
    }
    const bool rowsCurrent = m_rowsGeneration == books.Generation();
    std::vector<quint32> itemRanks(m_built.size());
    for (size_t i = 0; i < m_built.size(); ++i) {
        // If the table changed since the list was filled, the stored row may now belong to another
        // book, so it is found again by key.
        const int row = rowsCurrent ? m_built[i].row : currentRow(m_built[i]);
        if (row < 0)
            return false; // a book that went: its text is no cell of the column
        itemRanks[i] = (*ranks)[size_t(row)];
    }
    sorted = sortedRankOrder(itemRanks, m_sort.ascending);
    return true;
}

void BookListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= BookListColumn::Count)
        return;
    m_sort = {column, order == Qt::AscendingOrder};
    // The same column can compare differently by view and by whether a series is browsed, so the
    // style is worked out for each sort.
    const CompareStyle style = columnCompareStyle(column, m_presentation.thumbnailView, m_presentation.seriesBrowse);

    // Views save their state on this signal, so it must come before anything in the order changes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The positions waiting for thumbnails belong to the old order and would point at other books
    // after the sort.
    m_deferred.clear();
    std::vector<int> sorted;
    const int stored = m_builder->storedColumn(column);
    // The ways to sort are tried from cheapest to most general: kept ranks, cells compared in
    // place, texts built on demand, and last the collected texts, which also serve styles other
    // than plain text. The call in the condition does the sorting itself and falls through if it
    // returns false.
    if (style == CompareStyle::Text && stored >= 0 && sortByColumnRanks(stored, sorted)) {
        // Sorted by the order of the whole column, kept with the table.
    } else if (style == CompareStyle::Text && stored >= 0) {
        // Titles and the like, nearly all different, compared where the table holds them.
        const CatalogTable &books = m_catalogue.Database_Books;
        // The comparison gets views into these byte arrays, so the list has to live until the sort
        // is done.
        QList<QByteArray> keysOfGoneRows; // the texts of items whose book went
        sorted = sortedUtf8TextOrder(
            int(m_built.size()),
            [&](int i) -> QByteArrayView {
                if (size_t(i) + kPrefetchDistance < m_built.size())
                    books.PrefetchRow(m_built[size_t(i) + kPrefetchDistance].row);
                const Entry &entry = m_built[size_t(i)];
                const int row = currentRow(entry);
                if (row >= 0)
                    return books.CellUtf8(stored, row);
                if (column != BookListColumn::RecordKey)
                    return {};
                keysOfGoneRows.append(keyText(entry).toUtf8());
                return keysOfGoneRows.constLast();
            },
            m_sort.ascending);
    } else if (style == CompareStyle::Text && singleSourceColumn(column) < 0) {
        // Captions in a series and the like are nearly all different: compared by their
        // beginnings, without a copy of every text.
        sorted = sortedTextOrder(
            int(m_built.size()), [&](int i) { return builtText(m_built[size_t(i)], column); }, m_sort.ascending);
    } else {
        QList<QString> texts;
        std::vector<int> textIndex;
        collectSortTexts(column, style, texts, textIndex);
        sorted = sortedOrder(texts, textIndex, style, m_sort.ascending, m_formats);
    }

    // The inverse of sorted: an order of 2, 0, 1 means that item 0 is now at position 1, item 1 at
    // 2 and item 2 at 0.
    std::vector<int> positionOf(m_built.size());
    for (size_t position = 0; position < sorted.size(); ++position)
        positionOf[size_t(sorted[position])] = int(position);
    // Persistent indexes, which views use for selection and current item, must follow their book.
    // m_order still holds the old order here and turns the old position into the built item, so it
    // may be replaced only after this loop.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        const int built = m_order[size_t(old.row())];
        changePersistentIndex(old, index(positionOf[size_t(built)], old.column()));
    }
    m_order = sorted;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit countTextChanged(countText());
}

int BookListModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

int BookListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : BookListColumn::Count;
}

QVariant BookListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const int item = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return text(item, index.column());
    case Qt::ToolTipRole:
        return index.column() == BookListColumn::BookName && m_presentation.thumbnailView ? QVariant(text(item, 0))
                                                                                          : QVariant();
    case Qt::DecorationRole:
        if (index.column() == BookListColumn::BookName && m_presentation.thumbnailView && m_thumbnails)
            return decoration(item);
        return QVariant();
    // The two roles below answer for any column of the item.
    case RecordKeyRole:
        return recordKey(item);
    case BooksRowRole:
        return booksRow(item);
    default:
        return QVariant();
    }
}

QVariant BookListModel::decoration(int item) const
{
    const Entry &entry = entryAt(item);
    const QString key = keyText(entry);
    const int row = currentRow(entry);
    const ThumbnailOptions &options = m_presentation.thumbnails;
    const QString fileName =
        m_catalogue.Database_Books.GetCell(options.small ? BookCol::SmallImage : BookCol::LargeImage, row);
    // Pictures at hand are returned at once and neither start a pass nor depend on its budget.
    if (m_thumbnails->isCached(key, fileName, options))
        return m_thumbnails->thumbnail(key, fileName, QString(), options);

    // The first missing picture starts the clock. The queued call runs once control is back in the
    // event loop, after the present painting, and is dropped if the model is destroyed first.
    if (!m_passRunning) {
        m_passRunning = true;
        m_passTimer.start();
        // data() is const, but the pass is bookkeeping of the model's own caches.
        auto *self = const_cast<BookListModel *>(this);
        QMetaObject::invokeMethod(
            self, [self] { self->endThumbnailPass(); }, Qt::QueuedConnection);
    }
    // Time is checked before a picture is made, so the last one may run past the budget, but at
    // least the items asked for early make progress in each pass.
    if (m_passTimer.elapsed() < kThumbnailBudgetMs)
        return m_thumbnails->thumbnail(key, fileName, text(item, BookListColumn::BookName), options);

    // Out of time for this pass: a blank of the right size now, the picture next pass.
    m_deferred.insert(item);
    // One blank serves all waiting items, as copies of a QImage share their data.
    if (m_pending.isNull()) {
        m_pending = QImage(options.size(), QImage::Format_RGB32);
        m_pending.fill(Qt::white);
    }
    return m_pending;
}

void BookListModel::endThumbnailPass()
{
    // Cleared first, so that requests caused by the signal below can start a new pass with a fresh
    // budget.
    m_passRunning = false;
    if (m_deferred.isEmpty())
        return;
    // One range covers all waiting items: 5, 9 and 7 announce 5 to 9. Items between them that are
    // already cached cost little to ask for again.
    const auto [first, last] = std::minmax_element(m_deferred.cbegin(), m_deferred.cend());
    const int from = *first;
    const int to = *last;
    // The bounds were copied because clearing invalidates the iterators. Clearing after the signal
    // could lose items deferred while it is handled.
    m_deferred.clear();
    if (to < count())
        emit dataChanged(index(from, 0), index(to, 0), {Qt::DecorationRole});
}

QVariant BookListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // The caption names the column in the settings; the header shows it translated.
    const QString caption = bookListColumnCaption(section);
    return caption.isEmpty() ? caption : QCoreApplication::translate("BookListColumns", caption.toUtf8().constData());
}

Qt::ItemFlags BookListModel::flags(const QModelIndex &index) const
{
    // Items can be selected but not edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
