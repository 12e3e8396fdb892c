/*
 * Makes one PDF report from the data folder: a book, a book list, or the wish list in one of two
 * layouts. RunReportCommand checks the arguments first, then loads the catalogue, fills the data
 * objects the chosen report reads, and passes the report definition to write, which lays it out
 * and sends it to a file or to standard output. Usage errors give 2 and come before the data
 * folder is looked at; failures after that give 1.
 */
#include "cli/ReportCommands.h"

#include "browse/BookDetails.h"
#include "browse/BookListColumns.h"
#include "browse/BookListController.h"
#include "catalog/CatalogueSession.h"
#include "catalog/DataDirectory.h"
#include "catalog/PicturePaths.h"
#include "cli/CliHelp.h"
#include "cli/CliLists.h"
#include "cli/CliStreams.h"
#include "cli/ServicesCommands.h"
#include "core/RegionalFormats.h"
#include "reports/ReportData.h"
#include "reports/ReportLayouts.h"
#include "reports/ReportPdf.h"
#include "store/Catalogue.h"
#include "wishlist/WishListController.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kOk = 0;
constexpr int kError = 1;

int usage(QTextStream &err, const QString &problem)
{
    return CliCommandUsageError(err, QStringLiteral("report"), problem);
}

// For failures that are not about the arguments: one line on err without usage text, and status 1
// where usage gives 2.
int fail(QTextStream &err, const QString &message)
{
    err << "shelvana-cli: " << message << "\n";
    return kError;
}

// Lays the report out once for either target, so the pages are the same in a file and on standard
// output.
int write(const ReportDefinition &definition, const QDateTime &printedAt, const QString &file, QTextStream &out,
          QTextStream &err)
{
    const LaidOutReport laid = LayOutReport(definition, ReportContext{printedAt, RegionalFormats::current()});
    if (file == QLatin1String("-")) {
        // The document itself is the output; RunCli tells when it did not arrive.
        PdfDocumentInfo info;
        info.title = laid.name;
        WriteRawOutput(out, ReportPdfBytes(laid, info));
        return kOk;
    }
    const Result written = WriteReportPdf(laid, file);
    if (!written)
        return fail(err, written.error);
    // Printed only for a named file: with "-" the PDF itself goes to out, and a line of text there
    // would end up inside the document.
    out << laid.pageCount() << (laid.pageCount() == 1 ? " page" : " pages") << " written to "
        << QDir::toNativeSeparators(file) << "\n";
    return kOk;
}

} // namespace

bool IsReportCommand(const CliArguments &arguments)
{
    return arguments.command() == QLatin1String("report");
}

int RunReportCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    if (!arguments.problem().isEmpty())
        return usage(err, arguments.problem());
    QString dataDirOption, pdf, sortCaption, printedAtOption;
    bool descending = false;
    for (const CliOption &option : arguments.options()) {
        const QString &name = option.name;
        if (name == QLatin1String("--data-dir") || name == QLatin1String("--pdf") || name == QLatin1String("--sort") ||
            name == QLatin1String("--printed-at")) {
            // The reference picks the variable that belongs to the option, so one assignment
            // serves all four. When an option is repeated, the last one in the list wins.
            QString &value = name == QLatin1String("--data-dir") ? dataDirOption
                             : name == QLatin1String("--pdf")    ? pdf
                             : name == QLatin1String("--sort")   ? sortCaption
                                                                 : printedAtOption;
            value = option.value;
        } else if (name == QLatin1String("--descending")) {
            descending = true;
        } else {
            return usage(err, QStringLiteral("unknown option ") + name);
        }
    }
    QStringList positional = arguments.positional();
    // The kind now stands at index 0 and still counts in the size checks below: "report list
    // unread" leaves 2 entries, "report wish" leaves 1.
    positional.removeFirst(); // "report"
    const QString kind = positional.value(0);
    const QStringList kinds = {QStringLiteral("book"), QStringLiteral("list"), QStringLiteral("wish"),
                               QStringLiteral("wish-compact")};
    if (!kinds.contains(kind))
        return usage(err, QStringLiteral("report needs book, list, wish or wish-compact"));
    // An empty value is refused in the same way as a missing option.
    if (pdf.isEmpty())
        return usage(err, QStringLiteral("report needs --pdf FILE"));
    ListRequest listRequest;
    if (kind == QLatin1String("book") && positional.size() != 2)
        return usage(err, QStringLiteral("report book needs one book key"));
    if (kind == QLatin1String("list")) {
        if (positional.size() != 2 || !listKindNames().contains(positional.at(1)))
            return usage(err, QStringLiteral("report list needs all, reading, unread, read or recent"));
        listRequest.kind = listKindOfName(positional.at(1));
        listRequest.descending = descending;
        // Tests for the option and not for an empty caption, so an empty --sort value is looked up
        // like any other caption. Without the option the column stays -1, which stands for the
        // window's last sort.
        if (arguments.has(QStringLiteral("--sort"))) {
            listRequest.sortColumn = reportColumnOfCaption(sortCaption);
            // An unknown caption gives -1; a column that is always hidden is refused with the same
            // message.
            if (listRequest.sortColumn < 0 || isAlwaysHiddenColumn(listRequest.sortColumn))
                return usage(err, QStringLiteral("no report column named ") + sortCaption);
        }
    } else if (descending || arguments.has(QStringLiteral("--sort"))) {
        // Reached for every kind but list, so a sort option there is an error and is not silently
        // ignored.
        return usage(err, QStringLiteral("--sort and --descending apply to report list only"));
    }
    if ((kind == QLatin1String("wish") || kind == QLatin1String("wish-compact")) && positional.size() != 1)
        return usage(err, QStringLiteral("report ") + kind + QStringLiteral(" takes no arguments"));
    QDateTime printedAt = QDateTime::currentDateTime();
    if (arguments.has(QStringLiteral("--printed-at"))) {
        // Replaces the current time handed to the layout. A value without an offset, such as
        // 2024-05-01T09:30:00, is taken as local time.
        printedAt = QDateTime::fromString(printedAtOption, Qt::ISODate);
        if (!printedAt.isValid())
            return usage(err, QStringLiteral("--printed-at needs YYYY-MM-DDTHH:MM:SS"));
    }

    const DataDirectory dataDir = DataDirectory::locate(executableDir, dataDirOption);
    if (!QFileInfo(dataDir.path).isDir())
        return fail(err, QStringLiteral("no data folder at ") + QDir::toNativeSeparators(dataDir.path));
    // Has to succeed before the session loads its tables. It is given err for its own messages, so
    // nothing is added here.
    if (!FinishInterruptedRestoreFirst(dataDir, err))
        return kError;
    // The catalogue as the window has it after starting, in memory only.
    CatalogueSession session(dataDir);
    const Result loaded = session.loadTables();
    // Warnings are printed whether or not loading succeeded, and on their own do not change the
    // exit status.
    for (const QString &warning : loaded.warnings)
        err << "shelvana-cli: " << warning << "\n";
    if (!loaded)
        return fail(err, loaded.error);
    const Catalogue &catalogue = session.catalogue();

    if (kind == QLatin1String("book")) {
        const QString key = positional.at(1);
        const int row = catalogue.Database_Books.FirstRowWithValue(BookCol::RecordKey, key);
        // A row below 1 means no match. An empty key is refused whatever the search gave, so it
        // can't select a book whose key is empty.
        if (key.isEmpty() || row < 1)
            return fail(err, QStringLiteral("no book with the key ") + key);
        const QString readingLocation = ReadingLocationAsWindow(session);
        Data_Book data(ComputeBookDetails(catalogue, row, RegionalFormats::current(), readingLocation));
        const QImage cover = DetailsCoverPicture(coverPath(dataDir, key, CoverSize::Large));
        return write(Report_Book(data, cover), printedAt, pdf, out, err);
    }
    if (kind == QLatin1String("list")) {
        BookListController books(catalogue);
        // Fills the model that Data_List is given below, so it comes first.
        FillBookListAsWindow(session, listRequest, books);
        Data_List data(catalogue, *books.model(), RegionalFormats::current());
        return write(Report_List(data), printedAt, pdf, out, err);
    }
    // Only wish and wish-compact get this far, as book and list have returned.
    WishListController wishes(session.catalogue());
    ShowWishListAsWindow(session, WishListView::AllBooks, QDate::currentDate(), wishes);
    // The books are built on the authors and the authors on the filled model, so this order
    // matters. Both wish reports take the same two objects and differ only in the definition
    // chosen below.
    Data_WishAuthor authors(*wishes.model());
    Data_Wish books(authors);
    return write(kind == QLatin1String("wish") ? Report_Wish(authors, books) : Report_WishCompact(authors, books),
                 printedAt, pdf, out, err);
}
