/*
 * Builds a catalogue that is the same for the same size, stamps it with a generation number, and
 * works out the bytes each generation's files should hold. The marks of a generation overwrite the
 * same cells as the one before, so a catalogue marked many times matches a fresh one marked once.
 * The expected bytes are compared whole with real files, so settingsBytes and writeSettings must
 * change together.
 */
#include "KillTestCatalogue.h"

#include "settings/SettingsFile.h"
#include "store/Schema.h"
#include "store/TableFile.h"

namespace KillTestCatalogue {

const QByteArray kSettingsBefore = "[Settings]\r\nWidth=800\r\n";

Catalogue make(int books)
{
    Catalogue catalogue;
    CatalogTable &table = catalogue.Database_Books;
    // Row 0 is not a record: make(4000) sets 4001 rows and fills 1 to 4000.
    table.SetRowCount(books + 1);
    for (int row = 1; row <= books; ++row) {
        const QString n = QString::number(row);
        table.SetCell(BookCol::RecordKey, row, n);
        table.SetCell(BookCol::Title, row, QStringLiteral("The title of book number %1, with some words").arg(n));
        // Stays within 1 to 97, below the 100 records of the other tables: book 96 gives 97, book
        // 97 gives 1.
        table.SetCell(BookCol::Author, row, QString::number(row % 97 + 1));
        table.SetCell(BookCol::Description, row,
                      QStringLiteral("A description of book %1\r\nthat runs over two lines.").arg(n));
    }
    for (const TableId id : Schema::allTables()) {
        CatalogTable &t = catalogue.table(id);
        if (id == TableId::Books)
            continue;
        t.SetRowCount(101);
        for (int row = 1; row <= 100; ++row) {
            t.SetCell(0, row, QString::number(row));
            // In a two-column table column 1 is the last one, which markTable writes.
            if (t.ColCount() > 2)
                t.SetCell(1, row, QStringLiteral("Name %1 of %2").arg(row).arg(int(id)));
        }
    }
    return catalogue;
}

namespace {

void markTable(CatalogTable &t, int generation)
{
    const QString mark = QStringLiteral("generation %1").arg(generation);
    t.SetCell(t.ColCount() - 1, 1, mark);
    t.SetCell(t.ColCount() - 1, t.RowCount() - 1, mark);
}

} // namespace

void markGeneration(Catalogue &catalogue, int generation)
{
    for (const TableId id : Schema::allTables())
        markTable(catalogue.table(id), generation);
}

QByteArray tableBytes(const Catalogue &base, TableId id, int generation)
{
    // A copy takes the marks, so base can serve for any later generation.
    CatalogTable marked = base.table(id);
    markTable(marked, generation);
    return TableFile::serialize(marked);
}

QByteArray settingsBytes(int generation)
{
    QByteArray bytes = kSettingsBefore + "[Kill Test]\r\n";
    const QByteArray g = QByteArray::number(generation);
    for (int i = 0; i < kSettingsKeys; ++i)
        bytes += "K" + QByteArray::number(i) + "=" + g + "-" + QByteArray::number(i) + "\r\n";
    return bytes + "Marker=" + g + "\r\n";
}

bool writeSettings(const QString &path, int generation)
{
    SettingsFile file(path);
    // Held until commitWrites, so that no file with keys of two generations comes between;
    // settingsBytes would match none.
    file.holdWrites();
    const QString section = QStringLiteral("Kill Test");
    for (int i = 0; i < kSettingsKeys; ++i)
        file.writeString(section, QStringLiteral("K%1").arg(i), QStringLiteral("%1-%2").arg(generation).arg(i));
    file.writeInteger(section, QStringLiteral("Marker"), generation);
    return file.commitWrites().ok;
}

} // namespace KillTestCatalogue
