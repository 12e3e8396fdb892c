#pragma once

#include "store/Catalogue.h"
#include "store/Schema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TestDataDir;

// The one way tests make a catalogue: every table at the current layout, filled record by
// record. The first record given to a table takes its empty record row and each further one
// a new row at the end, so the n-th record given to a table is its row n.
//
//     const Catalogue c = CatalogueBuilder()
//                             .author("1", "Jane Austen")
//                             .book("101", {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}})
//                             .build();
//
// saveTo() writes the tables into a data folder through the table files' own code, so that a
// window or the command-line tool reads them as it reads any catalogue.
class CatalogueBuilder
{
public:
    // One cell of a record: its column and its text.
    struct Cell
    {
        int column;
        QString text;
    };

    CatalogueBuilder();

    // A record given cell by cell; the cells left out are empty.
    CatalogueBuilder &record(TableId table, const QList<Cell> &cells);
    // A record given as its cells from column 0 on.
    CatalogueBuilder &row(TableId table, const QStringList &cells);

    CatalogueBuilder &book(const QString &key, const QList<Cell> &cells = {});
    CatalogueBuilder &history(const QString &key, const QString &bookKey, const QList<Cell> &cells = {});
    CatalogueBuilder &wish(const QString &key, const QList<Cell> &cells = {});
    CatalogueBuilder &author(const QString &key, const QString &name, const QString &displayName = QString());

    // A record of a table of names (series, publishers, stores, bindings, locations,
    // categories, tags; authors too): its key and its name.
    CatalogueBuilder &named(TableId table, const QString &key, const QString &name);
    CatalogueBuilder &series(const QString &key, const QString &name) { return named(TableId::Series, key, name); }
    CatalogueBuilder &publisher(const QString &key, const QString &name)
    {
        return named(TableId::Publishers, key, name);
    }
    CatalogueBuilder &store(const QString &key, const QString &name) { return named(TableId::Stores, key, name); }
    CatalogueBuilder &binding(const QString &key, const QString &name) { return named(TableId::Bindings, key, name); }
    CatalogueBuilder &location(const QString &key, const QString &name) { return named(TableId::Locations, key, name); }
    CatalogueBuilder &category(const QString &key, const QString &name)
    {
        return named(TableId::Categories, key, name);
    }
    CatalogueBuilder &tag(const QString &key, const QString &name) { return named(TableId::Tags, key, name); }

    // Changes one cell of the first record of the table that has this key.
    CatalogueBuilder &set(TableId table, const QString &key, int column, const QString &text);
    // saveTo() writes the table even when it was given no records.
    CatalogueBuilder &withFile(TableId table);

    const Catalogue &catalogue() const { return m_catalogue; }
    Catalogue build() const { return m_catalogue; }

    // Writes every table that was given a record (or named by withFile) to its file in the
    // data folder; the other tables get no file, as in a folder the program has not saved yet.
    void saveTo(const TestDataDir &dir) const;

private:
    int newRow(TableId table);

    Catalogue m_catalogue;
    QSet<TableId> m_withRecords;
    QSet<TableId> m_withFile;
};

// Every cell of one fully filled book with the key "100" ("Emma"), in column order:
// series 5, author 1, store 6, location 7, tag 345, UK date and prices.
QStringList EmmaBookCells();
