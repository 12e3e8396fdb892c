/*
 * Holds a grid of text in memory as one encoded buffer per row and answers lookups by value
 * without scanning the records. Edits follow a common pattern: check the range, raise the
 * generation, bring the header cache and value indexes into line with the rows, then add an entry
 * to the change log if one is set. Indexes hold record rows only, never row 0, and are built by
 * the first lookup that needs them, so even const lookups may fill caches. An edit that leaves the
 * other rows where they are patches the built indexes, while one that renumbers rows or columns
 * drops them for a later lookup to rebuild.
 */
#include "store/CatalogTable.h"

#include "store/FoldedKey.h"
#include "store/RowArena.h"
#include "store/RowCodec.h"
#include "store/TableFile.h"
#include "store/ValueIndex.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace {

// Given to new columns, and also returned as the width of a column outside the table.
constexpr int kDefaultWidth = 64;

} // namespace

CatalogTable::CatalogTable(int colCount, int rowCount)
{
    // Columns come first, then rows: the row vector is still empty here, so SetRowCount sees a
    // change from 0 rows and creates at least the header row.
    SetColCount(colCount);
    SetRowCount(rowCount);
}

// Defaulted here and not in the header, because destroying the index pointers needs the complete
// ValueIndex type, which the header only declares.
CatalogTable::~CatalogTable() = default;
// Built indexes move along with the rows they describe. The source is left with no rows at all,
// which is why other methods allow for a row count of 0.
CatalogTable::CatalogTable(CatalogTable &&) noexcept = default;

CatalogTable &CatalogTable::operator=(CatalogTable &&other) noexcept
{
    if (this == &other)
        return *this;
    m_colCount = other.m_colCount;
    // With 7 here and 12 in the other table the result is 13, a number that neither table has had,
    // so data kept or saved under an earlier number cannot match.
    m_generation.value = std::max(m_generation.value, other.m_generation.value) + 1;
    m_rows = std::move(other.m_rows);
    m_widths = std::move(other.m_widths);
    m_arena = std::move(other.m_arena);
    m_kept.data.clear();
    m_exact = std::move(other.m_exact);
    m_ignoringCase = std::move(other.m_ignoringCase);
    HeaderChanged();
    // Last, because it copies the table and so needs every member already in its final state.
    LogWhole();
    return *this;
}

void CatalogTable::Log(TableChange::Kind kind, int a, int b)
{
    if (m_log.log) {
        TableChange change;
        change.table = m_log.table;
        change.kind = kind;
        change.a = a;
        change.b = b;
        m_log.log->push_back(std::move(change));
    }
}

// Records the row's present bytes, so it must be called after the row has been stored. The arena
// goes along because the bytes may point into it, and the entry can outlive this table's hold on
// it.
void CatalogTable::LogRow(TableChange::Kind kind, int row)
{
    if (!m_log.log)
        return;
    // Several cells of one row set one after another make one change.
    if (kind == TableChange::SetRow && !m_log.log->empty()) {
        TableChange &last = m_log.log->back();
        // An appended row absorbs later edits too: AppendRowUtf8 giving row 5 and then two SetCell
        // calls on row 5 leave one AppendRow entry with the final cells. A change to another row
        // or table in between starts a new entry.
        if (last.table == m_log.table && (last.kind == TableChange::SetRow || last.kind == TableChange::AppendRow) &&
            last.a == row) {
            last.row = m_rows[size_t(row)];
            last.keep = m_arena;
            return;
        }
    }
    TableChange change;
    change.table = m_log.table;
    change.kind = kind;
    change.a = row;
    change.row = m_rows[size_t(row)];
    change.keep = m_arena;
    m_log.log->push_back(std::move(change));
}

void CatalogTable::LogWhole()
{
    if (!m_log.log)
        return;
    TableChange change;
    change.table = m_log.table;
    change.kind = TableChange::WholeTable;
    // The snapshot is made by the copy constructor, whose log hook starts out null, so taking it
    // logs nothing itself.
    change.whole = std::make_shared<const CatalogTable>(*this);
    m_log.log->push_back(std::move(change));
}

// Leaves out the indexes, the header cache, the kept data and the log hook, which all start empty
// in the copy. The arena is shared because copied rows may point into it.
CatalogTable::CatalogTable(const CatalogTable &other)
    : m_colCount(other.m_colCount), m_generation(other.m_generation), m_rows(other.m_rows), m_widths(other.m_widths),
      m_arena(other.m_arena)
{
}

CatalogTable &CatalogTable::operator=(const CatalogTable &other)
{
    if (this != &other) {
        // This assignment does not copy the number: GenerationCount takes the larger of the two
        // and adds one.
        m_generation = other.m_generation;
        m_colCount = other.m_colCount;
        m_rows = other.m_rows;
        m_widths = other.m_widths;
        m_arena = other.m_arena;
        DropIndexes();
        HeaderChanged();
        LogWhole();
    }
    return *this;
}

QByteArrayView CatalogTable::CellUtf8(int col, int row) const
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= RowCount())
        return {};
    return RowCodec::cell(m_rows[size_t(row)], col);
}

void CatalogTable::RowUtf8(int row, QList<QByteArrayView> &cells) const
{
    cells.resize(m_colCount);
    // A row may hold fewer cells than the table has columns, so whatever the reused list had from
    // an earlier row is wiped first.
    cells.fill(QByteArrayView());
    if (row < 0 || row >= RowCount())
        return;
    RowCodec::forEachCell(m_rows[size_t(row)], [&cells](int col, QByteArrayView text) {
        if (col < cells.size())
            cells[col] = text;
    });
}

QString CatalogTable::GetCell(int col, int row) const
{
    const QByteArrayView bytes = CellUtf8(col, row);
    // An empty cell and a cell outside the table both come back as a null QString, so callers
    // cannot tell them apart here.
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

void CatalogTable::SetCell(int col, int row, const QString &text)
{
    SetCellUtf8(col, row, text.toUtf8());
}

void CatalogTable::SetCellUtf8(int col, int row, QByteArrayView utf8)
{
    if (col < 0 || col >= m_colCount || row < 0 || row >= RowCount())
        return;
    QByteArray &stored = m_rows[size_t(row)];
    const QByteArrayView old = RowCodec::cell(stored, col);
    // Writing the text that is already there is no change: the generation stays and nothing is
    // logged.
    if (old == utf8)
        return;
    Changed();
    if (row == 0) {
        HeaderChanged();
    } else {
        // The old text must outlive the index update, so keep the old buffer alive.
        const QByteArray keep = stored;
        QByteArray updated = RowCodec::withCell(keep, col, utf8);
        // The indexes are updated while the row still has its old bytes. The search for another
        // holder of the old value reads only earlier rows, so it does not matter that this one is
        // not replaced yet.
        IndexSetCell(col, row, RowCodec::cell(keep, col), utf8);
        stored = std::move(updated);
        LogRow(TableChange::SetRow, row);
        return;
    }
    stored = RowCodec::withCell(stored, col, utf8);
    LogRow(TableChange::SetRow, row);
}

void CatalogTable::SetColCount(int count)
{
    count = std::max(count, 1);
    Changed();
    if (count < m_colCount) {
        for (QByteArray &row : m_rows) {
            // Keeps the rule that no row holds more cells than there are columns. Adding columns
            // touches no row, as cells past the end of a row read as empty.
            if (RowCodec::heldColumns(row) > count)
                row = RowCodec::truncated(row, count);
        }
        // Columns that remain keep their cells, so their indexes stay valid and only those of the
        // cut columns go. If the list was shorter, resizing adds null slots, which count as not
        // built.
        m_exact.resize(size_t(count));
        m_ignoringCase.resize(size_t(count));
    }
    m_colCount = count;
    m_widths.resize(size_t(count), kDefaultWidth);
    HeaderChanged();
    Log(TableChange::SetColCount, count);
}

void CatalogTable::SetRowCount(int count)
{
    count = std::max(count, 1);
    const int old = RowCount();
    if (count == old)
        return;
    Changed();
    Log(TableChange::SetRowCount, count);
    if (count < old) {
        m_rows.resize(size_t(count));
        // Dropping the indexes avoids taking each removed row out of each of them, with a search
        // for the previous holder every time.
        DropIndexes();
        return;
    }
    m_rows.resize(size_t(count));
    if (old == 0)
        HeaderChanged();
    // Row 0 is never indexed. Growing from 0 to 3 rows adds rows 1 and 2 to the indexes under the
    // empty value, and growing from 4 to 6 adds rows 4 and 5.
    const int firstNew = std::max(old, 1);
    if (count > firstNew) {
        ForEachBuiltIndex([&](Match, int, ValueIndex &index) { index.addRows({}, firstNew, count - firstNew); });
    }
}

int CatalogTable::AppendRow()
{
    // Goes through SetRowCount, so the log shows a new row count and not an AppendRow entry.
    SetRowCount(RowCount() + 1);
    return RowCount() - 1;
}

void CatalogTable::ReserveRows(int count)
{
    m_rows.reserve(size_t(std::max(count, 0)));
    // New rows draw new keys, which look in the key column's index: it is built now so
    // that it grows once.
    Index(Match::Exact, 0);
    ForEachBuiltIndex([count](Match, int, ValueIndex &index) { index.reserve(count); });
}

int CatalogTable::AppendRowUtf8(const QByteArrayView *cells, int count)
{
    const int row = RowCount();
    Changed();
    m_rows.push_back(RowCodec::encode(cells, std::min(count, m_colCount)));
    // The first row of a table without rows becomes its header, so it resets the header cache and
    // stays out of the indexes.
    if (row == 0)
        HeaderChanged();
    else
        IndexAdd(row);
    LogRow(TableChange::AppendRow, row);
    return row;
}

void CatalogTable::SetRowUtf8(int row, const QByteArrayView *cells, int count)
{
    if (row < 0 || row >= RowCount())
        return;
    Changed();
    if (row == 0) {
        HeaderChanged();
        m_rows[0] = RowCodec::encode(cells, std::min(count, m_colCount));
        LogRow(TableChange::SetRow, 0);
        return;
    }
    // The order matters: IndexRemove reads the old cells from the stored row, and IndexAdd reads
    // the new ones, so the row must be replaced between them.
    IndexRemove(row);
    m_rows[size_t(row)] = RowCodec::encode(cells, std::min(count, m_colCount));
    IndexAdd(row);
    LogRow(TableChange::SetRow, row);
}

void CatalogTable::RemoveColumn(int col)
{
    if (col < 0 || col >= m_colCount)
        return;
    if (m_colCount == 1) {
        // Each cell that was not already empty counts and is logged as a change of its own.
        for (int row = 0; row < RowCount(); ++row)
            SetCellUtf8(0, row, {});
        return;
    }
    Changed();
    QVarLengthArray<QByteArrayView, 32> cells;
    for (QByteArray &row : m_rows) {
        // Rows that end before the removed column have nothing to shift and keep their buffer.
        if (RowCodec::heldColumns(row) <= col)
            continue;
        cells.clear();
        // Collects the remaining cells in order, so removing column 1 from a, b, c leaves a, c.
        // This relies on empty cells in between being visited too, or later cells would slip into
        // the wrong column.
        RowCodec::forEachCell(row, [&](int c, QByteArrayView text) {
            if (c != col)
                cells.append(text);
        });
        row = RowCodec::encode(cells.constData(), int(cells.size()));
    }
    m_widths.erase(m_widths.begin() + col);
    --m_colCount;
    // Every column to the right has a new number, so indexes filed by column no longer match.
    DropIndexes();
    HeaderChanged();
    Log(TableChange::RemoveColumn, col);
}

void CatalogTable::RemoveRow(int row)
{
    // The only row left is never removed, so a table that has a header row keeps one.
    if (row < 0 || row >= RowCount() || RowCount() <= 1)
        return;
    Changed();
    // Row 1 becomes the header here and must leave the indexes, and all records move up by one.
    if (row == 0) {
        HeaderChanged();
        DropIndexes();
    } else if (row == RowCount() - 1) {
        // Taking off the last row renumbers nothing, so the indexes can be patched. They must be,
        // before the erase, while the row's cells can still be read.
        IndexRemove(row);
    } else {
        DropIndexes();
    }
    m_rows.erase(m_rows.begin() + row);
    Log(TableChange::RemoveRow, row);
}

// Moves kept rows down over the gaps in one pass. With rows 1 to 5 and 2 and 4 removed, row 3 goes
// to slot 2, row 5 to slot 3, and the table is cut to 4 rows. The callback gets original row
// numbers and should read only that row or later ones, since earlier slots may already hold other
// rows.
void CatalogTable::RemoveRowsWhere(const std::function<bool(int row)> &remove)
{
    size_t kept = 1;
    const size_t rows = m_rows.size();
    QList<int> removed;
    for (size_t r = 1; r < rows; ++r) {
        if (remove(int(r))) {
            if (m_log.log)
                removed.append(int(r));
            continue;
        }
        if (kept != r)
            m_rows[kept] = std::move(m_rows[r]);
        ++kept;
    }
    if (kept == rows)
        return;
    Changed();
    m_rows.resize(kept);
    DropIndexes();
    if (m_log.log) {
        Log(TableChange::RemoveRows);
        // Holds the row numbers from before the removal, in ascending order.
        m_log.log->back().rows = std::move(removed);
    }
}

void CatalogTable::ClearRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    Changed();
    if (row == 0) {
        HeaderChanged();
    } else {
        IndexRemove(row);
        m_rows[size_t(row)] = QByteArray();
        // The emptied row goes back into the built indexes, as empty cells are indexed like any
        // others.
        IndexAdd(row);
        LogRow(TableChange::SetRow, row);
        return;
    }
    m_rows[size_t(row)] = QByteArray();
    LogRow(TableChange::SetRow, row);
}

void CatalogTable::MoveRow(int from, int to)
{
    const int rows = RowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to)
        return;
    Changed();
    // A move that starts or ends at row 0 puts a different row in the header's place.
    if (from == 0 || to == 0)
        HeaderChanged();
    DropIndexes();
    const auto first = m_rows.begin();
    // Rows between the two places shift by one and keep their order. Moving 2 to 5 puts rows 3, 4
    // and 5 at 2, 3 and 4; moving 5 to 2 puts rows 2, 3 and 4 at 3, 4 and 5.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    Log(TableChange::MoveRow, from, to);
}

void CatalogTable::ClearCells()
{
    Changed();
    for (QByteArray &row : m_rows)
        row = QByteArray();
    DropIndexes();
    HeaderChanged();
    Log(TableChange::ClearCells);
}

int CatalogTable::ColumnWidth(int col) const
{
    return col >= 0 && col < m_colCount ? m_widths[size_t(col)] : kDefaultWidth;
}

void CatalogTable::SetColumnWidth(int col, int width)
{
    if (col >= 0 && col < m_colCount && m_widths[size_t(col)] != width) {
        Changed();
        m_widths[size_t(col)] = width;
        Log(TableChange::SetWidth, col, width);
    }
}

Result CatalogTable::LoadFromFile(const QString &path, const LoadProgress &progress)
{
    return TableFile::load(*this, path, progress);
}

Result CatalogTable::SaveToFile(const QString &path) const
{
    return TableFile::save(*this, path);
}

// Adds up the encoded row buffers, not the bare text lengths, and a buffer shared with a copy of
// the table counts in both.
qint64 CatalogTable::CellBytes() const
{
    qint64 total = 0;
    for (const QByteArray &row : m_rows)
        total += row.size();
    return total;
}

std::shared_ptr<const void> CatalogTable::KeptData(const QString &name) const
{
    return m_kept.generation == Generation() ? m_kept.data.value(name) : nullptr;
}

void CatalogTable::KeepData(const QString &name, std::shared_ptr<const void> data) const
{
    // The first item kept after a change throws out everything from the earlier generation. Until
    // then outdated data stays in memory, but KeptData does not return it.
    if (m_kept.generation != Generation()) {
        m_kept.data.clear();
        m_kept.generation = Generation();
    }
    m_kept.data.insert(name, std::move(data));
}

// Created on first request, so a table that never asked for one has a null arena, and its log
// entries carry null too.
RowArena &CatalogTable::Arena()
{
    if (!m_arena)
        m_arena = std::make_shared<RowArena>();
    return *m_arena;
}

// ---- headers ----

void CatalogTable::BuildHeaderCache() const
{
    m_headerExact.clear();
    m_headerIgnoringCase.clear();
    for (int c = 0; c < m_colCount; ++c) {
        const QString header = GetCell(c, 0);
        // Inserting an existing key replaces its value, which makes the last column win. For
        // headers Name, Id, name the exact map gives 0 for Name and 2 for name, while the folded
        // map gives 2 for both.
        m_headerExact.insert(header, c);
        m_headerIgnoringCase.insert(Fold(header), c);
    }
    m_headersValid = true;
}

int CatalogTable::FindColumn(const QString &header) const
{
    // Only hits are remembered, and HeaderChanged sets the column to -1, so this shortcut cannot
    // outlive a header edit.
    if (m_lastExactColumn >= 0 && header == m_lastExactHeader)
        return m_lastExactColumn;
    if (!m_headersValid)
        BuildHeaderCache();
    const int col = m_headerExact.value(header, -1);
    if (col >= 0) {
        m_lastExactHeader = header;
        m_lastExactColumn = col;
    }
    return col;
}

int CatalogTable::FindColumnIgnoringCase(const QString &header) const
{
    // Callers ask with the same string again and again: the same characters in memory
    // are the same header without comparing them.
    if (m_lastIgnoringCaseColumn >= 0 && ((header.constData() == m_lastIgnoringCaseHeader.constData() &&
                                           header.size() == m_lastIgnoringCaseHeader.size()) ||
                                          header == m_lastIgnoringCaseHeader))
        return m_lastIgnoringCaseColumn;
    if (!m_headersValid)
        BuildHeaderCache();
    const int col = m_headerIgnoringCase.value(Fold(header), -1);
    if (col >= 0) {
        // Holding this copy keeps the shared characters alive, so their address cannot be reused
        // for another string while the shortcut above compares it.
        m_lastIgnoringCaseHeader = header;
        m_lastIgnoringCaseColumn = col;
    }
    return col;
}

// ---- value indexes ----

// The key a cell has in an index of the given kind: the cell as it is, or lowered.
class CatalogTable::IndexKey
{
public:
    // Keeps only a view of the cell, so in the exact case the cell's bytes must outlive the key.
    // Folding is done only when case is ignored.
    IndexKey(Match match, QByteArrayView cell) : m_cell(cell)
    {
        if (match == Match::IgnoringCase)
            m_folded.emplace(cell);
    }
    QByteArrayView view() const { return m_folded ? m_folded->view() : m_cell; }

private:
    QByteArrayView m_cell;
    std::optional<FoldedKey> m_folded;
};

// The column must be in range, which callers check. The returned reference survives growth of the
// list, since each index has its own allocation, but not DropIndexes.
ValueIndex &CatalogTable::Index(Match match, int col) const
{
    auto &indexes = match == Match::Exact ? m_exact : m_ignoringCase;
    if (indexes.size() < size_t(m_colCount))
        indexes.resize(size_t(m_colCount));
    std::unique_ptr<ValueIndex> &index = indexes[size_t(col)];
    if (!index) {
        index = std::make_unique<ValueIndex>();
        index->reserve(RowCount());
        // Rows go in from the top down, so the last holder of a value is the one added last.
        for (int r = 1; r < RowCount(); ++r)
            index->add(IndexKey(match, RowCodec::cell(m_rows[size_t(r)], col)).view(), r);
    }
    return *index;
}

// Takes one row out of one index, which must already be built. With holders at rows 3, 7 and 9,
// removing 9 looks at 8, then 7, and makes 7 the last row. As only earlier rows are searched, this
// relies on remove returning an entry just when the removed row was the last holder.
void CatalogTable::IndexDrop(Match match, int col, int row, QByteArrayView oldValue)
{
    ValueIndex &index = *(match == Match::Exact ? m_exact : m_ignoringCase)[size_t(col)];
    const IndexKey oldKey(match, oldValue);
    if (ValueIndex::Entry *entry = index.remove(oldKey.view(), row)) {
        // Another row still holds the old value: find the last one before this row.
        for (int r = row - 1; r >= 1; --r) {
            if (IndexKey(match, RowCodec::cell(m_rows[size_t(r)], col)).view() == oldKey.view()) {
                entry->lastRow = r;
                break;
            }
        }
    }
}

template <typename F> void CatalogTable::ForEachBuiltIndex(F &&f) const
{
    for (const Match match : {Match::Exact, Match::IgnoringCase}) {
        auto &indexes = match == Match::Exact ? m_exact : m_ignoringCase;
        for (size_t c = 0; c < indexes.size(); ++c) {
            // Empty slots are skipped, so an edit costs nothing for columns that nobody has looked
            // up.
            if (indexes[c])
                f(match, int(c), *indexes[c]);
        }
    }
}

void CatalogTable::IndexSetCell(int col, int row, QByteArrayView oldValue, QByteArrayView newValue)
{
    ForEachBuiltIndex([&](Match match, int c, ValueIndex &index) {
        if (c != col)
            return;
        // Old before new also works when both fold to the same key, as with Book changed to book:
        // the row leaves the entry and is added again.
        IndexDrop(match, col, row, oldValue);
        index.add(IndexKey(match, newValue).view(), row);
    });
}

void CatalogTable::IndexRemove(int row)
{
    const QByteArray &stored = m_rows[size_t(row)];
    ForEachBuiltIndex([&](Match match, int c, ValueIndex &) { IndexDrop(match, c, row, RowCodec::cell(stored, c)); });
}

void CatalogTable::IndexAdd(int row)
{
    const QByteArray &stored = m_rows[size_t(row)];
    ForEachBuiltIndex([&](Match match, int c, ValueIndex &index) {
        index.add(IndexKey(match, RowCodec::cell(stored, c)).view(), row);
    });
}

// Always correct, if costly: the next lookup in a column rebuilds its index from the rows.
void CatalogTable::DropIndexes()
{
    m_exact.clear();
    m_ignoringCase.clear();
}

int CatalogTable::LastRowWithValueUtf8(int col, QByteArrayView value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(value);
    return entry ? entry->lastRow : -1;
}

int CatalogTable::FirstRowWithValue(int col, const QString &value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(QStringView(value));
    if (!entry)
        return -1;
    // With a single holder the last row is also the first. The conversion to UTF-8 below is thus
    // made only for values that several rows share.
    if (entry->count == 1)
        return entry->lastRow;
    const QByteArray wanted = value.toUtf8();
    for (int row = 1; row < entry->lastRow; ++row) {
        if (RowCodec::cell(m_rows[size_t(row)], col) == QByteArrayView(wanted))
            return row;
    }
    // The scan stops short of the last holder, so reaching this point means no earlier row
    // matched.
    return entry->lastRow;
}

int CatalogTable::FirstRowWithValueUtf8(int col, QByteArrayView value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(value);
    if (!entry)
        return -1;
    if (entry->count == 1)
        return entry->lastRow;
    for (int row = 1; row < entry->lastRow; ++row) {
        if (RowCodec::cell(m_rows[size_t(row)], col) == value)
            return row;
    }
    return entry->lastRow;
}

QList<int> CatalogTable::RowsWithValue(int col, const QString &value) const
{
    QList<int> rows;
    if (value.isEmpty() || col < 0 || col >= m_colCount)
        return rows;
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(QStringView(value));
    if (!entry)
        return rows;
    rows.reserve(entry->count);
    const QByteArray wanted = value.toUtf8();
    // Stops once all holders but the last are found. With rows 2, 5 and 9 the count is 3, so the
    // loop ends after row 5 and row 9 is added from the entry.
    for (int row = 1; row < entry->lastRow && rows.size() + 1 < entry->count; ++row) {
        if (RowCodec::cell(m_rows[size_t(row)], col) == QByteArrayView(wanted))
            rows.append(row);
    }
    rows.append(entry->lastRow);
    return rows;
}

int CatalogTable::LastRowWithValue(int col, const QString &value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(QStringView(value));
    return entry ? entry->lastRow : -1;
}

int CatalogTable::LastRowWithValueIgnoringCase(int col, const QString &value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    // The value must be folded by the same FoldedKey that IndexKey uses for cells, or equal names
    // would miss each other. The temporary key lives until find returns.
    const ValueIndex::Entry *entry = Index(Match::IgnoringCase, col).find(FoldedKey(value).view());
    return entry ? entry->lastRow : -1;
}

int CatalogTable::LastRowWithValueIgnoringCaseUtf8(int col, QByteArrayView value) const
{
    if (col < 0 || col >= m_colCount)
        return -1;
    const ValueIndex::Entry *entry = Index(Match::IgnoringCase, col).find(FoldedKey(value).view());
    return entry ? entry->lastRow : -1;
}

int CatalogTable::CountRowsWithValue(int col, const QString &value) const
{
    if (col < 0 || col >= m_colCount)
        return 0;
    // Answered from the entry's count without a scan, which is why every row edit must keep the
    // built indexes exact. An empty text counts the rows whose cell is empty.
    const ValueIndex::Entry *entry = Index(Match::Exact, col).find(QStringView(value));
    return entry ? entry->count : 0;
}
