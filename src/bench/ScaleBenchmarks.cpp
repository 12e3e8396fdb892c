/*
 * Fills, sorts and rebuilds the book list in this process, times an unchanged save, and runs the
 * command line tool and the window as programs of their own. The lists and the tool get wall time
 * paired with processor time, read from this process's clock or from the kernel's account of the
 * finished child. Figures go to out; a program that is absent or fails is reported on err and its
 * figures are skipped, with no status returned.
 */
#include "bench/ScaleBenchmarks.h"

#include "bench/Timing.h"

#include "browse/BookListController.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>
#include <functional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Covers all threads of this process, so the difference of two readings can exceed the wall time
// when threads run side by side, and falls below it while the process waits.
qint64 processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QString cpuLine(qint64 wallNs, qint64 cpuNs)
{
    return milliseconds(wallNs) + QStringLiteral(" (cpu ") + milliseconds(cpuNs) + u')';
}

struct ChildFigures
{
    bool ok = false;
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
    qint64 peakKb = 0;
};

// Runs a program with its output thrown away and gives its time and peak memory.
ChildFigures runChild(const QString &program, const QStringList &arguments)
{
    // args owns the bytes argv points into, so it must stay alive and unchanged until posix_spawn
    // has returned.
    QList<QByteArray> args = {QFile::encodeName(program)};
    for (const QString &argument : arguments)
        args.append(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ChildFigures figures;
    QElapsedTimer wall;
    wall.start();
    pid_t pid = 0;
    // Gives an error number rather than -1 on failure, and takes argv[0] as a path without
    // searching PATH.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return figures;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would mix in the children
    // waited for before.
    if (wait4(pid, &status, 0, &usage) != pid)
        return figures;
    figures.wallNs = wall.nsecsElapsed();
    const auto ns = [](const timeval &t) { return qint64(t.tv_sec) * 1'000'000'000 + qint64(t.tv_usec) * 1000; };
    figures.cpuNs = ns(usage.ru_utime) + ns(usage.ru_stime);
    figures.peakKb = usage.ru_maxrss;
    // A child ended by a signal or with another status keeps its times but is not ok.
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

QString ratioText(double value, double base)
{
    return base > 0 ? QString::number(value / base, 'f', 2) : QStringLiteral("-");
}

// A given path is returned unchanged. Otherwise the program is looked for in a folder next to this
// program's own: run from build/bench, the folder cli and the name shelvana-cli lead to
// build/cli/shelvana-cli.
QString sibling(const QString &given, const QString &folder, const QString &name)
{
    if (!given.isEmpty())
        return given;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + folder).absoluteFilePath(name);
}

// The catalogue is edited for the rebuild figure and given back as it was.
void listFigures(Catalogue &catalogue, QTextStream &out)
{
    CatalogTable &books = catalogue.Database_Books;
    // Records are rows 1 to RecordCount, so 10000 books give row 5000, while one book or none
    // gives 0 and the edit is skipped.
    const int editedRow = books.RecordCount() / 2;
    for (const bool thumbnails : {true, false}) {
        // A new controller for each view, so the report fill does not start from the list the
        // thumbnail pass sorted by author.
        BookListController list(catalogue);
        list.setViewStyle(thumbnails ? BookViewStyle::Thumbnails : BookViewStyle::Report);
        const QString view = thumbnails ? QStringLiteral("thumbnail view") : QStringLiteral("report view");
        QElapsedTimer wall;
        wall.start();
        qint64 cpu = processCpuNs();
        list.viewAllBooks();
        out << "list fill of all " << list.count() << " books, " << view
            << " (sorted by caption): " << cpuLine(wall.nsecsElapsed(), processCpuNs() - cpu) << Qt::endl;
        const int authorColumn = 3; // "Author Name", a name read through its lookup table
        wall.restart();
        cpu = processCpuNs();
        list.sortByHeader(authorColumn);
        out << "list sort by author, " << view << ": " << cpuLine(wall.nsecsElapsed(), processCpuNs() - cpu)
            << Qt::endl;
        // A book's title edited, as the book editor saves it; then the list showing is
        // built again (in thumbnail view by caption, in report view by author still).
        if (editedRow > 0) {
            const QString title = books.GetCell(BookCol::Title, editedRow);
            books.SetCell(BookCol::Title, editedRow, title + QStringLiteral(" (edited)"));
            wall.restart();
            cpu = processCpuNs();
            list.RebuildCurrentList();
            out << "list rebuild after an edit, " << view << ": " << cpuLine(wall.nsecsElapsed(), processCpuNs() - cpu)
                << Qt::endl;
            // Put back before the next view is measured, so both views rebuild after the same edit
            // and later figures see the original title.
            books.SetCell(BookCol::Title, editedRow, title);
        }
    }
}

} // namespace

// The info command is the base the search is compared with: 200 ms for info and 300 ms for the
// search print 1.50 x info time. Each runs once, and unless both succeed neither is printed.
void RunCommandLineBenchmarks(const ScaleOptions &options, QTextStream &out, QTextStream &err)
{
    const QString cli = sibling(options.cliProgram, QStringLiteral("cli"), QStringLiteral("shelvana-cli"));
    if (QFileInfo(cli).isExecutable()) {
        const ChildFigures info =
            runChild(cli, {QStringLiteral("--data-dir"), options.dataDir, QStringLiteral("info")});
        // "e" is in nearly every title, name or date: the search lists every book.
        const ChildFigures search =
            runChild(cli, {QStringLiteral("--data-dir"), options.dataDir, QStringLiteral("search"),
                           QStringLiteral("All Fields"), QStringLiteral("e")});
        if (info.ok && search.ok) {
            out << "cli info: " << cpuLine(info.wallNs, info.cpuNs) << ", peak memory " << info.peakKb / 1000 << " MB"
                << Qt::endl;
            out << "cli search of every book: " << cpuLine(search.wallNs, search.cpuNs) << ", peak memory "
                << search.peakKb / 1000 << " MB (" << ratioText(search.wallNs, info.wallNs) << " x info time, "
                << ratioText(search.cpuNs, info.cpuNs) << " x info cpu, " << ratioText(search.peakKb, info.peakKb)
                << " x info memory)" << Qt::endl;
        } else {
            err << "The command line tool " << cli << " failed." << Qt::endl;
        }
    } else {
        err << "No command line tool at " << cli << "; its figures are left out." << Qt::endl;
    }
}

void RunListBenchmarks(Catalogue &catalogue, QTextStream &out)
{
    listFigures(catalogue, out);
}

void RunScaleBenchmarks(Catalogue &catalogue, const ScaleOptions &options, QTextStream &out, QTextStream &err)
{
    listFigures(catalogue, out);

    // A save right after loading has nothing to write.
    {
        // A second catalogue, because the list figures set cells in the caller's after it was
        // loaded, while this one has had no edit.
        Catalogue loaded;
        if (loaded.load(options.dataDir)) {
            QElapsedTimer timer;
            timer.start();
            const Result saved = loaded.save(options.dataDir);
            out << "save with nothing changed: " << milliseconds(timer.nsecsElapsed()) << (saved ? "" : " (failed)")
                << Qt::endl;
        }
    }

    const QString app = sibling(options.appProgram, QStringLiteral("app"), QStringLiteral("shelvana"));
    if (!QFileInfo(app).isExecutable()) {
        err << "No program at " << app << "; the window's figures are left out." << Qt::endl;
        return;
    }
    // Offscreen, on a runtime folder of its own so that a running copy does not answer.
    QTemporaryDir runtime;
    // Declared after the runtime folder, so it is destroyed first and the folder outlasts the
    // process using it.
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SHELVANA_MEASURE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::SeparateChannels);
    window.start(app, {QStringLiteral("--data-dir"), options.dataDir});
    // Waits without a time limit, so the program has to end by itself once it has measured.
    if (!window.waitForFinished(-1) || window.exitCode() != 0) {
        err << "The window's measurement failed: " << window.readAllStandardError() << Qt::endl;
        return;
    }
    // A final newline leaves an empty last piece, which is skipped; other lines pass through
    // unparsed.
    for (const QByteArray &line : window.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            out << "window " << line << Qt::endl;
    }
}
