/*
 * Measures the CSV export and import on a generated catalogue in a temporary directory. The export
 * is timed first; then a shortened export becomes the import file, the large catalogue is dropped,
 * and the file is read into an empty one. A single Result variable carries the outcome of each
 * stage and is tested before the next stage relies on it.
 */
#include "bench/CsvBenchmarks.h"

#include "bench/Generator.h"
#include "bench/Timing.h"
#include "core/RegionalFormats.h"
#include "core/SafeFileWriter.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "store/Catalogue.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Megabytes are counted as 1,000,000 bytes: 250,000,000 bytes in 2,000,000,000 ns are 250 / 2,
// shown as "125.0 MB/s".
QString megabytesPerSecond(qint64 bytes, qint64 ns)
{
    return QString::number(double(bytes) / 1e6 / (double(ns) / 1e9), 'f', 1) + QStringLiteral(" MB/s");
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

} // namespace

int RunCsvBenchmarks(const CsvBenchOptions &options, QTextStream &out, QTextStream &err)
{
    // Deletes the directory with everything in it when the function returns, on the error paths
    // too.
    QTemporaryDir dir;
    const QString dataDir = dir.path() + u'/';
    Catalogue catalogue;
    Result result = GenerateAndLoadCatalogue(options.books, dataDir, catalogue);
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    // The timings are of making the text, not of the disk's flushing.
    SafeFileWriter::setSyncToDisk(false);

    const QString exportPath = dataDir + QStringLiteral("export.csv");
    qint64 previewNs = 0;
    // The time returned is the best run's, whereas previewNs and result keep what the last run
    // left in them.
    const qint64 exportNs = bestOf(options.repeat, [&] {
        QElapsedTimer timer;
        timer.start();
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Database);
        InsertExportHeader(preview, ExportKind::Database);
        previewNs = timer.nsecsElapsed();
        result = WriteCsvFile(exportPath, preview);
    });
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    const qint64 exportBytes = QFileInfo(exportPath).size();
    out << "export " << options.books << " books (Entire Database): " << megabytes(exportBytes) << " in "
        << milliseconds(exportNs) << " (preview " << milliseconds(previewNs) << "), "
        << megabytesPerSecond(exportBytes, exportNs) << Qt::endl;

    // The import file: the header and the first rows of the export.
    const QString importPath = dataDir + QStringLiteral("import.csv");
    {
        CatalogTable preview = BuildExportPreview(catalogue, ExportKind::Database);
        InsertExportHeader(preview, ExportKind::Database);
        // One row more than importRows, for the header: 100,000 rows to import keep 100,001 rows.
        // A smaller catalogue is written whole.
        preview.SetRowCount(std::min(preview.RowCount(), options.importRows + 1));
        result = WriteCsvFile(importPath, preview);
    }
    // Frees the exported books before the import is timed, as only the file is needed from here
    // on.
    catalogue = Catalogue();
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    const qint64 importBytes = QFileInfo(importPath).size();
    // A fixed locale, so that the import reads its values alike whatever the machine is set to.
    const RegionalFormats formats(QLocale(QLocale::English, QLocale::UnitedStates));
    qint64 loadNs = 0;
    int imported = 0;
    // Declared outside the timed function so that the last run's catalogue can be checked
    // afterwards. Each run gets a new one; otherwise the books of several runs would add up.
    std::unique_ptr<Catalogue> target;
    const qint64 importNs = bestOf(
        options.repeat, [&] { target = std::make_unique<Catalogue>(); },
        [&] {
            QElapsedTimer timer;
            timer.start();
            CatalogTable table;
            result = LoadImportFile(importPath, table);
            loadNs = timer.nsecsElapsed();
            imported = ImportBooks(*target, table, {}, formats);
        });
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    const int rows = std::min(options.books, options.importRows);
    out << "import " << rows << " rows: " << megabytes(importBytes) << " in " << milliseconds(importNs) << " (reading "
        << milliseconds(loadNs) << ", " << megabytesPerSecond(importBytes, loadNs) << "), "
        << megabytesPerSecond(importBytes, importNs) << Qt::endl;
    // Checks the count that the import returned as well as the table itself.
    if (imported != rows || target->Database_Books.RecordCount() != rows) {
        err << "the import added " << imported << " books for " << rows << " rows" << Qt::endl;
        return 1;
    }
    return 0;
}
