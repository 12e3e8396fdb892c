/*
 * Turns the command line into a call to one benchmark. main chooses the application object, takes
 * the command word off the arguments and hands the rest, with an output and an error stream, to
 * the function of that command. Most of those functions fill an options struct, finding options by
 * name through optionValue or readCounts. Arguments that do not fit lead to the usage text and
 * status 2; otherwise the status of the benchmark becomes the exit status, except that generate
 * and richText work out 0 or 1 themselves.
 */
#include "bench/BackupBenchmarks.h"
#include "bench/CoverBenchmarks.h"
#include "bench/CsvBenchmarks.h"
#include "bench/Generator.h"
#include "bench/JournalBenchmarks.h"
#include "bench/ReportBenchmarks.h"
#include "bench/RichTextBenchmarks.h"
#include "bench/Runner.h"
#include "bench/SiteBenchmarks.h"
#include "bench/WishListBenchmarks.h"
#include "core/ShelvanaVersion.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace {

// Each caller returns 2 right after this, which keeps a mistyped command apart from status 1, a
// run that failed. The defaults in the text are typed by hand: the 100000 books and 20000 authors
// of wishlist repeat the initial values in WishListBenchOptions, so both places have to change
// together.
void printUsage(QTextStream &err)
{
    err << "Usage:\n"
           "  shelvana-bench generate --books N --out DIR   write a synthetic catalogue to DIR/databases\n"
           "  shelvana-bench run DIR [--repeat K] [--cli PROGRAM] [--app PROGRAM]\n"
           "                                                time loading, saving, lookups, the book list, the\n"
           "                                                command line's search, the window's start and\n"
           "                                                finding books\n"
           "                                                (best of K); --lists-only: the load, lookups and\n"
           "                                                book list alone\n"
           "  shelvana-bench covers DIR                     give every book of DIR cover files\n"
           "  shelvana-bench backup DIR                     time the daily backup of DIR on a first day and on\n"
           "                                                a second day with nothing changed, and the bytes\n"
           "                                                each adds\n"
           "  shelvana-bench pictures DIR                   time thumbnails while scrolling, and setting a cover\n"
           "  shelvana-bench richtext [--kb N] [--repeat K] time reading descriptions of N KB (default 1024)\n"
           "                                                with and without lists (best of K, default 3)\n"
           "  shelvana-bench wishlist [--books N] [--authors M] [--repeat K] [--out DIR]\n"
           "                                                time building the wish list views and moving a\n"
           "                                                book up on a wish list of N books (default 100000)\n"
           "                                                under M authors (default 20000), best of K\n"
           "                                                (default 3); DIR receives the catalogue\n"
           "  shelvana-bench csv [--books N] [--rows M] [--repeat K]\n"
           "                                                time exporting a catalogue of N books (default\n"
           "                                                1000000) and importing a file of its first M rows\n"
           "                                                (default 100000), in MB/s, best of K (default 3)\n"
           "  shelvana-bench reports [--books N] [--repeat K]\n"
           "                                                time laying out the list of books report of N books\n"
           "                                                (default 10000) and writing it as PDF, best of K\n"
           "                                                (default 3)\n"
           "  shelvana-bench site [--books N] [--repeat K]  time making the web site of N books (default\n"
           "                                                100000) with the shipped template set, best of K\n"
           "                                                (default 3)\n"
           "  shelvana-bench journal DIR [--commands N] [--repeat K]\n"
           "                                                time the journal of the window on DIR: the pause of\n"
           "                                                N book commands (default 200) with and without it,\n"
           "                                                command to synced, the replay of 10,000 changes, and\n"
           "                                                the whole-catalogue save against the per-table save\n"
           "                                                of earlier versions (best of K, default 3); writes\n"
           "                                                DIR, so run it on a copy\n"
           "  shelvana-bench --version                      the program's version"
        << Qt::endl;
}

// The value after an option such as "--books"; empty when absent.
QString optionValue(const QStringList &arguments, const QString &option)
{
    // Only an argument equal to the option counts, so "--books=5" is not found. An option standing
    // last gives the same empty string as an absent one; callers that must tell the two apart ask
    // arguments.contains first.
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// Both options are required: without --books, toInt refuses the empty string, and the usage text
// follows as it does for a missing --out. Only the form of the number is checked here; a catalogue
// that could not be made shows in the Result.
int generate(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    bool ok = false;
    const int books = optionValue(arguments, QStringLiteral("--books")).toInt(&ok);
    const QString dataDir = optionValue(arguments, QStringLiteral("--out"));
    if (!ok || dataDir.isEmpty()) {
        printUsage(err);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const Result result = GenerateCatalogue(books, dataDir);
    // Read before the file sizes are collected, so that the printed time leaves that work out.
    const qint64 elapsed = timer.elapsed();
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    qint64 bytes = 0;
    for (const TableId id : Schema::allTables())
        bytes += QFileInfo(Catalogue::tablePath(dataDir, id)).size();
    out << "generate: " << elapsed << " ms (" << books << " books, " << bytes << " bytes in " << dataDir
        << "/databases)" << Qt::endl;
    return 0;
}

// Takes its arguments by value because it removes --lists-only from them. DIR has to come first
// among what is left: "run --lists-only DIR" is accepted, while "run --repeat 5 DIR" gets the
// usage text.
int run(QStringList arguments, QTextStream &out, QTextStream &err)
{
    RunOptions options;
    options.cliProgram = optionValue(arguments, QStringLiteral("--cli"));
    options.appProgram = optionValue(arguments, QStringLiteral("--app"));
    // Has to happen before the first argument is checked, since a leading --lists-only would
    // otherwise be taken for a missing DIR.
    options.listsOnly = arguments.removeAll(QStringLiteral("--lists-only")) > 0;
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))) {
        printUsage(err);
        return 2;
    }
    options.dataDir = arguments.first();
    // Without the option the struct's own count stands; once it is given, a missing or unreadable
    // value is an error and does not fall back to that count.
    if (arguments.contains(QStringLiteral("--repeat"))) {
        bool ok = false;
        options.repeat = optionValue(arguments, QStringLiteral("--repeat")).toInt(&ok);
        if (!ok || options.repeat < 1) {
            printUsage(err);
            return 2;
        }
    }
    return RunBenchmarks(options, out, err);
}

// Checks its two counts itself instead of through readCounts, so the ceiling on generated books
// does not apply to kilobytes or runs.
int richText(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    int kilobytes = 1024;
    int repeat = 3;
    for (const auto &[option, value] :
         {std::pair{QStringLiteral("--kb"), &kilobytes}, std::pair{QStringLiteral("--repeat"), &repeat}}) {
        if (!arguments.contains(option))
            continue;
        bool ok = false;
        *value = optionValue(arguments, option).toInt(&ok);
        // toInt gives 0 for text that is not a number, and the default is already overwritten by
        // then, so a refused value has to end the command.
        if (!ok || *value < 1) {
            printUsage(err);
            return 2;
        }
    }
    // The run checks what it times: the result counts the descriptions that came back different,
    // and a single one makes the status 1.
    const int differing = RunRichTextBenchmarks(kilobytes, repeat, out);
    if (differing > 0) {
        err << differing << " descriptions were not read as written" << Qt::endl;
        return 1;
    }
    return 0;
}

// Reads the count options that are given into their fields: each a whole number from 1 to
// the largest catalogue the generator makes. False when one is not.
bool readCounts(const QStringList &arguments, const QList<std::pair<QString, int *>> &counts)
{
    // Fields are written as the loop goes, so a false can leave some of them changed: "--books 500
    // --repeat 0" leaves 500 and 0 behind. Callers therefore drop the whole set.
    for (const auto &[option, value] : counts) {
        if (!arguments.contains(option))
            continue;
        bool ok = false;
        *value = optionValue(arguments, option).toInt(&ok);
        // One ceiling serves every count, so it also limits repeats, authors, import rows and
        // journal commands.
        if (!ok || *value < 1 || *value > kMaxGeneratedBooks)
            return false;
    }
    return true;
}

int wishList(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    WishListBenchOptions options;
    if (!readCounts(arguments, {{QStringLiteral("--books"), &options.books},
                                {QStringLiteral("--authors"), &options.authors},
                                {QStringLiteral("--repeat"), &options.repeat}})) {
        printUsage(err);
        return 2;
    }
    // An empty outDir means that no catalogue is written, so --out without a value is refused here
    // rather than quietly ignored.
    if (arguments.contains(QStringLiteral("--out"))) {
        options.outDir = optionValue(arguments, QStringLiteral("--out"));
        if (options.outDir.isEmpty()) {
            printUsage(err);
            return 2;
        }
    }
    return RunWishListBenchmarks(options, out, err);
}

int reports(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    ReportBenchOptions options;
    if (!readCounts(arguments,
                    {{QStringLiteral("--books"), &options.books}, {QStringLiteral("--repeat"), &options.repeat}})) {
        printUsage(err);
        return 2;
    }
    return RunReportBenchmarks(options, out, err);
}

int site(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    SiteBenchOptions options;
    if (!readCounts(arguments,
                    {{QStringLiteral("--books"), &options.books}, {QStringLiteral("--repeat"), &options.repeat}})) {
        printUsage(err);
        return 2;
    }
    return RunSiteBenchmarks(options, out, err);
}

// The import rows are checked against the common ceiling only, not against the number of books.
int csv(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CsvBenchOptions options;
    if (!readCounts(arguments, {{QStringLiteral("--books"), &options.books},
                                {QStringLiteral("--rows"), &options.importRows},
                                {QStringLiteral("--repeat"), &options.repeat}})) {
        printUsage(err);
        return 2;
    }
    return RunCsvBenchmarks(options, out, err);
}

} // namespace

// The command is looked at twice: as raw argv[1], because the kind of application object must be
// known before it is built, and later as a Qt string to select the function.
int main(int argc, char *argv[])
{
    // The picture commands drive the real book list and the description timings a text
    // box, which need widgets; they run without a display unless one is asked for. The
    // others stay free of the GUI so that the memory they measure is the catalogue's.
    const bool needsGui = argc > 1 && (std::strcmp(argv[1], "pictures") == 0 || std::strcmp(argv[1], "covers") == 0 ||
                                       std::strcmp(argv[1], "richtext") == 0 || std::strcmp(argv[1], "reports") == 0);
    // QApplication reads this variable while it is constructed, so it has to be set before the
    // next statement. A value already set by the user is kept.
    if (needsGui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        needsGui ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app->arguments();
    arguments.removeFirst();
    // Taking the word off leaves only the command's own arguments, so a DIR is the first of them
    // in the functions called below. With no command at all, the empty string falls through to the
    // usage text.
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("--version")) {
        out << "shelvana-bench " << SHELVANA_VERSION << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("generate"))
        return generate(arguments, out, err);
    if (command == QLatin1String("run"))
        return run(arguments, out, err);
    // Commands that take just a DIR test the argument count in the same condition, so "covers"
    // with no folder, or with two, passes on to the usage text at the end.
    if (command == QLatin1String("covers") && arguments.size() == 1)
        return GenerateCovers(arguments.first(), out, err);
    if (command == QLatin1String("backup") && arguments.size() == 1)
        return RunBackupBenchmarks(arguments.first(), out, err);
    if (command == QLatin1String("pictures") && arguments.size() == 1)
        return RunCoverBenchmarks(arguments.first(), out, err);
    if (command == QLatin1String("richtext"))
        return richText(arguments, out, err);
    if (command == QLatin1String("wishlist"))
        return wishList(arguments, out, err);
    if (command == QLatin1String("csv"))
        return csv(arguments, out, err);
    if (command == QLatin1String("reports"))
        return reports(arguments, out, err);
    if (command == QLatin1String("site"))
        return site(arguments, out, err);
    // DIR has to come before the options; a first argument starting with a dash is refused.
    if (command == QLatin1String("journal") && !arguments.isEmpty() && !arguments.first().startsWith(u'-')) {
        int commands = 200;
        int repeat = 3;
        if (!readCounts(arguments,
                        {{QStringLiteral("--commands"), &commands}, {QStringLiteral("--repeat"), &repeat}})) {
            printUsage(err);
            return 2;
        }
        return RunJournalBenchmarks(arguments.first(), commands, repeat, out, err);
    }
    if (command == QLatin1String(kLoadOnlyCommand) && arguments.size() == 1)
        return RunLoadOnly(arguments.first(), out, err);
    // Reached by an unknown or missing command, and by a known one whose arguments failed the
    // condition beside its name.
    printUsage(err);
    return 2;
}
