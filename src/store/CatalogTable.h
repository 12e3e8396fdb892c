#pragma once

#include "core/Result.h"
#include "store/RowCodec.h"
#include "store/TableChange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class RowArena;
class ValueIndex;

// Reports how far a load has come: bytes read so far and the file's size. Returns
// whether to go on: false stops the load, which then fails as cancelled.
using LoadProgress = std::function<bool(qint64 done, qint64 total)>;

// A rectangular grid of text cells held whole in memory. Row 0 holds the column
// names, rows 1 and up are records in append order, column 0 of a record is its key.
//
// Cells are kept as UTF-8, one compact buffer per row, so that a catalogue of a
// million books fits in little more memory than its files. Lookups by value (a
// record by its key, a name without regard to case) go through indexes that the
// table builds on first use and keeps current on every change; they give exactly
// what a scan of the record rows would give, the last matching row winning.
class CatalogTable
{
public:
    explicit CatalogTable(int colCount = 1, int rowCount = 1);
    ~CatalogTable();
    CatalogTable(const CatalogTable &other);
    CatalogTable &operator=(const CatalogTable &other);
    CatalogTable(CatalogTable &&) noexcept;
    CatalogTable &operator=(CatalogTable &&) noexcept;

    // The cell's text; empty when outside the table.
    QString GetCell(int col, int row) const;
    // The cell's UTF-8 bytes, without decoding; valid until the row next changes.
    QByteArrayView CellUtf8(int col, int row) const;
    // Every cell of the row at once into cells (one per column), for code that reads many
    // cells of each row and reuses the list: the views stay valid until the row changes.
    // A row out of range gives empty cells.
    void RowUtf8(int row, QList<QByteArrayView> &cells) const;
    bool CellIsEmpty(int col, int row) const { return CellUtf8(col, row).isEmpty(); }
    // The row's cells one after the other, for code that reads a few columns of each row
    // in column order; the views stay valid until the row changes. A row out of range
    // has only empty cells.
    RowCodec::Cursor CellsOf(int row) const
    {
        static const QByteArray none;
        return RowCodec::Cursor(row >= 0 && row < RowCount() ? m_rows[size_t(row)] : none);
    }
    // Asks the processor to fetch the row's cells, a few rows ahead of a pass over many
    // rows, so that the pass does not wait on memory row by row.
    void PrefetchRow(int row) const
    {
        if (row >= 0 && row < RowCount())
            __builtin_prefetch(m_rows[size_t(row)].constData());
    }
    // Replaces the cell's text; a cell outside the table is not changed.
    void SetCell(int col, int row, const QString &text);
    void SetCellUtf8(int col, int row, QByteArrayView utf8);

    int RowCount() const { return int(m_rows.size()); }
    int ColCount() const { return m_colCount; }
    // Counts below 1 are taken as 1. Added columns are empty and 64 wide; added rows empty.
    void SetColCount(int count);
    void SetRowCount(int count);
    // Removes a column, the columns to its right moving one to the left. The last
    // column is never removed: its cells are emptied instead.
    void RemoveColumn(int col);

    // Makes room for this many rows in all, and in the key index and the other built
    // indexes, before a bulk load.
    void ReserveRows(int count);
    // Adds an empty row at the end and returns its index.
    int AppendRow();
    // Adds a row holding the cells (UTF-8, from column 0 on) and returns its index; cells
    // beyond the column count are left out. One step for a whole row, for bulk loads.
    int AppendRowUtf8(const QByteArrayView *cells, int count);
    // Replaces every cell of the row with these, the columns after them emptied.
    void SetRowUtf8(int row, const QByteArrayView *cells, int count);
    void RemoveRow(int row);
    // Removes every row for which remove(row) is true in one pass, as RemoveRow on
    // each from the last to the first would, but never the header row.
    void RemoveRowsWhere(const std::function<bool(int row)> &remove);
    void ClearRow(int row);
    void MoveRow(int from, int to);
    // Empties every cell, headers included; the counts stay.
    void ClearCells();

    int ColumnWidth(int col) const;
    void SetColumnWidth(int col, int width);

    Result LoadFromFile(const QString &path, const LoadProgress &progress = {});
    Result SaveToFile(const QString &path) const;

    // A table counts as empty when its first record has no key.
    bool IsEmpty() const { return CellIsEmpty(0, 1); }
    // Records that count: none for an empty table, else every row below the header.
    int RecordCount() const { return IsEmpty() ? 0 : RowCount() - 1; }

    // The last column whose header equals the text exactly; -1 when none.
    int FindColumn(const QString &header) const;
    // The last column whose header equals the text without regard to case; -1 when none.
    int FindColumnIgnoringCase(const QString &header) const;

    // The first record row whose cell in the column equals the text exactly; -1 when none.
    // Values are unique in practice (keys, names), so the index answers it; only a value
    // that several rows hold is looked for row by row, and no further than its last row.
    int FirstRowWithValue(int col, const QString &value) const;
    int FirstRowWithValueUtf8(int col, QByteArrayView value) const;
    // Every record row whose cell in the column equals the text exactly, in table order;
    // none for an empty text. The index tells how many and where the last one is, so the
    // scan stops there.
    QList<int> RowsWithValue(int col, const QString &value) const;
    // The last record row whose cell in the column equals the text exactly; -1 when none.
    int LastRowWithValue(int col, const QString &value) const;
    int LastRowWithValueUtf8(int col, QByteArrayView value) const;
    // The last record row whose cell equals the text without regard to case.
    int LastRowWithValueIgnoringCase(int col, const QString &value) const;
    int LastRowWithValueIgnoringCaseUtf8(int col, QByteArrayView value) const;
    // How many record rows hold exactly this text in the column.
    int CountRowsWithValue(int col, const QString &value) const;

    // Lower-cases a text the way case-blind comparisons of this table do.
    static QString Fold(const QString &text) { return text.toLower(); }

    // Bytes held by the cells, for the benchmark's memory figures.
    qint64 CellBytes() const;

    // A number that changes with every change to the table (cells, counts, widths, a
    // load, an assignment) and with nothing else, so that a save can tell whether the
    // table still holds what its file holds.
    quint64 Generation() const { return m_generation.value; }

    // Every change from now on is added to the log (tagged with table), until it is set
    // to null. A copy of the table, or a table moved from it, does not log; a table
    // assigned from another logs that as the whole table replaced.
    void SetChangeLog(TableChangeLog *log, quint8 table)
    {
        m_log.log = log;
        m_log.table = table;
    }

    // Data that code above the store works out from the whole table (such as the sort
    // order of a column) and keeps with it until the table next changes: what was kept
    // under the name at the present generation, or null.
    std::shared_ptr<const void> KeptData(const QString &name) const;
    void KeepData(const QString &name, std::shared_ptr<const void> data) const;

private:
    friend class TableFile;

    enum class Match
    {
        Exact,
        IgnoringCase
    };
    class IndexKey;
    ValueIndex &Index(Match match, int col) const;
    void IndexDrop(Match match, int col, int row, QByteArrayView oldValue);
    template <typename F> void ForEachBuiltIndex(F &&f) const;
    void IndexRemove(int row);
    void IndexAdd(int row);
    void IndexSetCell(int col, int row, QByteArrayView oldValue, QByteArrayView newValue);
    void DropIndexes();
    void HeaderChanged()
    {
        m_headersValid = false;
        m_lastExactColumn = m_lastIgnoringCaseColumn = -1;
    }
    void BuildHeaderCache() const;
    RowArena &Arena();

    // Taking another table's cells (by copy or move) moves the number on past both, so
    // the table never looks unchanged afterwards.
    struct GenerationCount
    {
        quint64 value = 0;
        GenerationCount() = default;
        GenerationCount(const GenerationCount &other) = default;
        GenerationCount &operator=(const GenerationCount &other)
        {
            value = std::max(value, other.value) + 1;
            return *this;
        }
    };
    void Changed() { ++m_generation.value; }

    // Where changes are logged; not taken over by copies and moves.
    struct LogHook
    {
        TableChangeLog *log = nullptr;
        quint8 table = 0;
        LogHook() = default;
        LogHook(const LogHook &) {}
        LogHook &operator=(const LogHook &) { return *this; }
    };
    void Log(TableChange::Kind kind, int a = 0, int b = 0);
    void LogRow(TableChange::Kind kind, int row);
    void LogWhole();
    LogHook m_log;

    int m_colCount = 1;
    GenerationCount m_generation;
    std::vector<QByteArray> m_rows;
    std::vector<int> m_widths;
    // Shared with copies of the table, whose rows may point into it.
    std::shared_ptr<RowArena> m_arena;

    // Not copied with the table: a copy works its own out.
    struct KeptStore
    {
        quint64 generation = 0;
        QHash<QString, std::shared_ptr<const void>> data;
        KeptStore() = default;
        KeptStore(const KeptStore &) {}
        KeptStore &operator=(const KeptStore &)
        {
            data.clear();
            return *this;
        }
    };
    mutable KeptStore m_kept;

    mutable std::vector<std::unique_ptr<ValueIndex>> m_exact;
    mutable std::vector<std::unique_ptr<ValueIndex>> m_ignoringCase;
    mutable bool m_headersValid = false;
    mutable QHash<QString, int> m_headerExact;
    mutable QHash<QString, int> m_headerIgnoringCase;
    // The header asked for last, as lookups ask for the same one many times over.
    mutable QString m_lastExactHeader;
    mutable int m_lastExactColumn = -1;
    mutable QString m_lastIgnoringCaseHeader;
    mutable int m_lastIgnoringCaseColumn = -1;
};
