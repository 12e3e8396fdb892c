#pragma once

#include "store/Schema.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

class Catalogue;
class CatalogTable;

// How a key that a book (or a wish list entry) holds becomes the name the user reads.
enum class NameRule
{
    // The name of the last record whose "Record Key" equals the key exactly, read under the
    // table's name header (NameForKey); empty when no record has the key. What the book list
    // (browse/BookListItem), the details panel (browse/BookDetails), the printed reports
    // (reports/ReportData), the web site (exchange/WebSite) and every tag name show, the CSV
    // export's and the book editor's (editing/TagSelection) included.
    Display,
    // The name of the first record whose key equals the key exactly; a key that no record has
    // is written as the key itself, so that nothing the book refers to is lost from the file,
    // and an empty cell stays empty. The name column is found without regard to case, column 1
    // when no header matches. Only the CSV export's lookup columns (exchange/CsvExport, books and
    // wish list authors) write names this way; its tags follow Display.
    CsvExport,
};

// Which names a book's "Tags" cell (tag keys, each followed by ",") gives.
enum class TagRows
{
    // One name for every non-empty key, in stored order; a key that names no tag gives an
    // empty name in its place. The CSV export (joined by ";"), the web site (joined by "; ") and
    // the book editor's tag list (which drops the empty names).
    Keys,
    // One row for every element of the cell split at commas, in stored order, then an empty
    // first row and an empty last row removed, so that a book without tags has none. The
    // details panel's tags list and the printed reports (joined by "; ").
    DetailsRows,
};

// Key to name for the lookup columns of a catalogue (series, authors, publishers, stores,
// bindings, locations, categories and tags), by one of the two rules above. It reads the
// tables through their key indexes, so each answer costs one index look-up. It holds no copy
// of the catalogue and answers for the tables as they are at each call; only the CSV export's
// name columns are found once, when it is built.
class BookNames
{
public:
    explicit BookNames(const Catalogue &catalogue);

    // The name of the key in a lookup table (series, authors, ..., tags); empty for a table
    // that holds no names (books, history, wish list).
    QString name(TableId table, const QString &key, NameRule rule = NameRule::Display) const;
    // The same on stored bytes, for the CSV export: a view of the table's cell (or of the key
    // itself when the rule keeps it), valid while the table is unchanged.
    QByteArrayView nameUtf8(TableId table, QByteArrayView key, NameRule rule) const;

    // The tag names of a book's "Tags" cell, each by the Display rule.
    QStringList tagNames(const QString &tagsCell, TagRows rows) const;
    // The same for a tags table on its own (the book editor holds only that table).
    static QStringList TagNames(const CatalogTable &tags, const QString &tagsCell, TagRows rows);

    // The header of the name column of a lookup table ("Series Name", ..., "Tag").
    static QString NameHeader(TableId table);

private:
    struct Lookup
    {
        const CatalogTable *table = nullptr;
        QString header; // the name header, which the Display rule finds exactly
        int csvNameColumn = 1;
    };
    // The entry of a table of names; null for any other table.
    const Lookup *lookup(TableId table) const;

    std::array<Lookup, 11> m_lookups{};
};
