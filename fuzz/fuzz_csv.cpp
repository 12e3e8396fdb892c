// The CSV reader on any file: the import table, its validation and, when it is ready, the
// import into a catalogue.
#include "FuzzScratch.h"

#include "core/RegionalFormats.h"
#include "exchange/CsvFormat.h"
#include "exchange/CsvImport.h"
#include "store/Catalogue.h"

#include <QBuffer>

// Runs each input through two independent paths: the row reader over a memory buffer, then the
// import steps over a file in the scratch folder. The second path ends early when loading fails;
// otherwise one table is passed from step to step and changed before it is validated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzScratch scratch;
    static const RegionalFormats formats{QLocale::c()};
    const QByteArrayView bytes = FuzzBytes(data, size);

    QByteArray copy(bytes.data(), bytes.size());
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    QStringList fields;
    while (reader.readRow(fields)) {
    }

    CatalogTable table;
    if (!LoadImportFile(scratch.write(QStringLiteral("import.csv"), bytes), table))
        return 0;
    AddMissingImportColumns(table);
    DeleteBlankImportRows(table);
    (void)InvalidImportRows(table);
    const ImportValidation validation = ValidateImport(table);
    // A table of 200 rows or more stops after validation, which bounds the time one input takes.
    if (ImportReady(table, validation) && table.RowCount() < 200) {
        Catalogue catalogue;
        ImportBooks(catalogue, table, ImportOptions{}, formats);
    }
    return 0;
}
