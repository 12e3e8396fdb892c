/*
 * Puts the books of a synthetic catalogue through the list model into a report, then times layout
 * and PDF writing apart. The pages kept from the layout runs feed both the title count and the PDF
 * timing, so layout must come first.
 */
#include "bench/ReportBenchmarks.h"

#include "bench/Generator.h"
#include "bench/Timing.h"
#include "browse/BookListModel.h"
#include "core/RegionalFormats.h"
#include "reports/ReportData.h"
#include "reports/ReportLayouts.h"
#include "reports/ReportPdf.h"
#include "store/Catalogue.h"

#include <QTemporaryDir>
#include <QTextStream>

int RunReportBenchmarks(const ReportBenchOptions &options, QTextStream &out, QTextStream &err)
{
    QTemporaryDir dir;
    Catalogue catalogue;
    const Result loaded = GenerateAndLoadCatalogue(options.books, dir.path(), catalogue);
    if (!loaded) {
        err << "reports: " << loaded.error << Qt::endl;
        return 1;
    }
    std::vector<int> rows;
    // Row 0 holds no book: a RowCount() of 4 gives rows 1, 2 and 3.
    for (int row = 1; row < catalogue.Database_Books.RowCount(); ++row)
        rows.push_back(row);
    BookListModel list(catalogue);
    BookListModel::Presentation presentation;
    presentation.thumbnailView = false;
    list.setItems(rows, presentation);
    const RegionalFormats &formats = RegionalFormats::current();
    Data_List data(catalogue, list, formats);
    const ReportDefinition report = Report_List(data);
    // A fixed moment keeps the report's input the same on every day it is run.
    const ReportContext context{QDateTime(QDate(2025, 6, 15), QTime(12, 0)), formats};

    LaidOutReport laid;
    const qint64 layout = bestOf(options.repeat, [&] { laid = LayOutReport(report, context); });
    int titles = 0;
    for (const ReportPage &page : std::as_const(laid.pages)) {
        // Bold 10 point text stands for one book, so the count relies on the report using that
        // style once per book and nowhere else.
        for (const PlacedText &text : page.texts)
            titles += text.font.bold && text.font.pointSize == 10 ? 1 : 0;
    }
    QByteArray pdf;
    const qint64 writing = bestOf(options.repeat, [&] { pdf = ReportPdfBytes(laid, PdfDocumentInfo()); });

    out << "reports: list of " << list.count() << " books, " << laid.pageCount() << " pages" << Qt::endl;
    out << "  lay out: " << milliseconds(layout) << Qt::endl;
    out << "  write PDF: " << milliseconds(writing) << " (" << pdf.size() / 1024 << " KB)" << Qt::endl;
    // Compared after the figures are printed, so a mismatch still leaves the timings in the
    // output.
    if (titles != list.count()) {
        err << "reports: " << titles << " book lines printed for " << list.count() << " books" << Qt::endl;
        return 1;
    }
    return 0;
}
