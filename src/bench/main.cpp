#include "Catalogue.h"
#include "Generator.h"
#include "Runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

void printUsage(QTextStream &err)
{
    err << "Usage:\n"
           "  shelvana-bench generate --books N --out DIR   write a synthetic catalogue to DIR/databases\n"
           "  shelvana-bench run DIR [--repeat K]           time loading, saving and lookups (best of K)"
        << Qt::endl;
}

// The value after an option such as "--books"; empty when absent.
QString optionValue(const QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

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

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    RunOptions options;
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))) {
        printUsage(err);
        return 2;
    }
    options.dataDir = arguments.first();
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("generate"))
        return generate(arguments, out, err);
    if (command == QLatin1String("run"))
        return run(arguments, out, err);
    if (command == QLatin1String(kLoadOnlyCommand) && arguments.size() == 1)
        return RunLoadOnly(arguments.first(), out, err);
    printUsage(err);
    return 2;
}
