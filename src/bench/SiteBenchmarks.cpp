/*
 * Generates a catalogue in a temporary folder, makes a web site of it several times and prints the
 * best time with the page count and size. One Result is carried through setting up, applying the
 * template set and the timed runs, so the first failure stops the later work and is reported once.
 * The folder and all in it are removed when the function returns.
 */
#include "bench/SiteBenchmarks.h"

#include "bench/Generator.h"
#include "bench/Timing.h"
#include "catalog/DataDirectory.h"
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTextStream>

int RunSiteBenchmarks(const SiteBenchOptions &options, QTextStream &out, QTextStream &err)
{
    const QString set =
        WebTemplatesFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("default/default.ini");
    if (!QFileInfo(set).isFile()) {
        err << "The shipped template set was not found." << Qt::endl;
        return 1;
    }
    QTemporaryDir dir;
    const QString dataDir = dir.path() + u'/';
    Catalogue catalogue;
    Result result = GenerateAndLoadCatalogue(options.books, dataDir, catalogue);
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }

    WebSiteOptions site;
    site.templateSet = set;
    // A failure here is not checked at once: the timed body does nothing while result is false,
    // and the check after the runs prints the error.
    result = ApplyWebTemplateSet(set, site);
    const QString output = dataDir + QStringLiteral("site");
    site.outputFolder = output;
    // Column 0 of row 1, the first record.
    site.readingBook = catalogue.Database_Books.GetCell(0, 1);
    const qint64 ns = bestOf(
        options.repeat,
        [&] {
            // Untimed. Emptying the folder stops pages of an earlier run from being counted below
            // or making a later run cheaper.
            QDir(output).removeRecursively();
            QDir().mkpath(output);
        },
        [&] {
            // After a failed run the rest are skipped, so the error of the first failure is kept.
            if (result)
                result = GenerateWebSite(catalogue, DataDirectory::at(dataDir), site);
        });
    if (!result) {
        err << result.error << Qt::endl;
        return 1;
    }
    qint64 pages = 0;
    qint64 bytes = 0;
    // Counts the site left by the last run. Only .html files add to the pages and bytes; images
    // and style sheets do not.
    for (QDirIterator it(output, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        if (it.fileName().endsWith(QLatin1String(".html"))) {
            ++pages;
            bytes += it.fileInfo().size();
        }
    }
    const qint64 bookPages = QDir(output + QStringLiteral("/books")).entryList(QDir::Files).size();
    out << "site of " << options.books << " books (shipped template set, every page): " << milliseconds(ns) << ", "
        << pages << " pages, " << QString::number(double(bytes) / 1e6, 'f', 1) << " MB" << Qt::endl;
    // One file per record is expected in "books". The figures are already printed by now, but a
    // mismatch still makes the exit status 1.
    if (bookPages != catalogue.Database_Books.RecordCount()) {
        err << "Expected " << catalogue.Database_Books.RecordCount() << " book pages, found " << bookPages << Qt::endl;
        return 1;
    }
    return 0;
}
