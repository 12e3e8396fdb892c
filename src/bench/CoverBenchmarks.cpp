/*
 * Fills a catalogue with painted cover files and times how the book list shows covers and how a
 * new one is set. GenerateCovers() writes a small set of pictures and hard-links the books' file
 * names to them; RunCoverBenchmarks() stops with a message when the first book has no large cover,
 * so generating comes first. The display timings drive a real BookListView through its controller:
 * completeScreen() repeats onePass() until the thumbnail counter stands still, first at the top of
 * the list and then after each step of the scroll bar. Both return 0 on success and 1 on failure.
 */
#include "bench/CoverBenchmarks.h"

#include "bench/Random.h"
#include "bench/Timing.h"
#include "browse/BookListController.h"
#include "browse/BookListModel.h"
#include "browse/BookThumbnails.h"
#include "browse/ui/BookListView.h"
#include "catalog/CoverPictures.h"
#include "store/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr int kDistinctCovers = 48;

// A cover-like picture: a coloured ground, a darker spine, a title block and some
// speckle so that it compresses like a photograph rather than a flat fill.
QImage makeCover(int width, int height, quint64 seed)
{
    // All colours and positions are drawn from this one generator, so the order of the draws is
    // part of the result: an added or moved call changes every picture painted after it.
    SplitMix64 random(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    const QColor ground = QColor::fromHsv(random.below(360), 90 + random.below(120), 120 + random.below(120));
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, ground.lighter(130));
    gradient.setColorAt(1, ground.darker(160));
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(QRect(0, 0, width / 12, height), ground.darker(220));
    painter.fillRect(QRect(width / 6, height / 8, width * 2 / 3, height / 5), QColor(245, 240, 225));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(random.below(360), 150, 200, 120));
        const int size = width / 20 + random.below(width / 6);
        painter.drawEllipse(random.below(width), height / 3 + random.below(height * 2 / 3), size, size);
    }
    // The painter has to let go of the picture before setPixel() below writes to it directly.
    painter.end();
    // One speckle for every 20 pixels, so 6750 of them on a 300 x 450 picture. The factor starts
    // at 90, and lighter() darkens below 100 and brightens above it, so the speckle goes both
    // ways.
    for (int i = 0; i < width * height / 20; ++i) {
        const int x = random.below(width), y = random.below(height);
        picture.setPixel(x, y, QColor(picture.pixel(x, y)).lighter(90 + random.below(30)).rgb());
    }
    return picture;
}

bool loadCatalogue(const QString &dataDir, Catalogue &catalogue, QTextStream &err)
{
    const Result loaded = catalogue.load(dataDir);
    if (!loaded)
        err << loaded.error << Qt::endl;
    return bool(loaded);
}

// Repaints the thumbnail view and handles the events that follow, once; returns how
// long the view was busy.
qint64 onePass(QListView *view)
{
    QElapsedTimer timer;
    timer.start();
    // repaint() paints at once, while update() would only queue a paint event; processEvents()
    // then delivers what the painting has queued, so both parts fall within the timing.
    view->viewport()->repaint();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

struct Passes
{
    qint64 totalNs = 0;
    qint64 longestNs = 0;
    int count = 0;
};

// Passes until a pass makes no more thumbnails: the screen is complete.
Passes completeScreen(QListView *view, const ThumbnailProvider &thumbnails)
{
    Passes passes;
    // No count of thumbnails equals -1, so at least one pass is made even when nothing has to be
    // drawn.
    int made = -1;
    // The last pass is the one that makes nothing, and it is counted and timed too. If the counter
    // goes 0, 12, 20, 20, three passes are reported.
    while (made != thumbnails.madeCount()) {
        made = thumbnails.madeCount();
        const qint64 ns = onePass(view);
        passes.totalNs += ns;
        passes.longestNs = std::max(passes.longestNs, ns);
        ++passes.count;
    }
    return passes;
}

} // namespace

int GenerateCovers(const QString &dataDir, QTextStream &out, QTextStream &err)
{
    QElapsedTimer timer;
    timer.start();
    Catalogue catalogue;
    if (!loadCatalogue(dataDir, catalogue, err))
        return 1;
    QStringList prototypes;
    for (int i = 0; i < kDistinctCovers; ++i) {
        // Picture files are only named by plain keys; these lie above every record key.
        const QString key = QString::number(90000000 + i);
        // The sizes vary with the index: i = 13 gives a width of 300 + 20 * 3 = 360 and a height
        // of 540 + 6 = 546, painted with seed 14.
        const int width = 300 + 20 * (i % 10);
        if (!writeCoverFromPicture(DataDirectory::at(dataDir), key,
                                   makeCover(width, width * 3 / 2 + i % 7, quint64(i) + 1))
                 .any()) {
            err << "Writing the covers to " << dataDir << "/images failed." << Qt::endl;
            return 1;
        }
        prototypes.append(key);
    }
    const CatalogTable &books = catalogue.Database_Books;
    int linked = 0;
    for (int row = 1; row < books.RowCount(); ++row) {
        const QString key = books.GetCell(BookCol::RecordKey, row);
        if (key.isEmpty())
            continue;
        // Consecutive rows get different pictures: row 1 takes prototype 1, row 47 the last one,
        // and row 48 starts again at 0.
        const QString &prototype = prototypes[row % kDistinctCovers];
        for (const CoverSize size : {CoverSize::Small, CoverSize::Large, CoverSize::Original}) {
            const QString target = coverPath(DataDirectory::at(dataDir), key, size);
            // link() fails when the target name exists, so a cover from an earlier run goes first.
            // The result is ignored because a missing file is the normal case; a file that can't
            // be removed makes link() fail below.
            QFile::remove(target);
            // A hard link is a second name for the same file, so it needs both names on one file
            // system, which the shared data directory normally gives. Writing into such a file in
            // place would change the cover of every book linked to it.
            if (::link(QFile::encodeName(coverPath(DataDirectory::at(dataDir), prototype, size)).constData(),
                       QFile::encodeName(target).constData()) != 0) {
                err << "Linking " << target << " failed." << Qt::endl;
                return 1;
            }
        }
        ++linked;
    }
    out << "covers: " << timer.elapsed() << " ms (" << linked << " books, " << kDistinctCovers
        << " distinct pictures, three files each)" << Qt::endl;
    return 0;
}

int RunCoverBenchmarks(const QString &dataDir, QTextStream &out, QTextStream &err)
{
    Catalogue catalogue;
    if (!loadCatalogue(dataDir, catalogue, err))
        return 1;
    const CatalogTable &books = catalogue.Database_Books;
    // The count is tested first so that row 1 exists when its key is read. Only the first book's
    // large cover is looked for, as a sign that the covers were generated.
    if (books.RecordCount() == 0 ||
        !QFileInfo::exists(coverPath(DataDirectory::at(dataDir), books.GetCell(0, 1), CoverSize::Large))) {
        err << "The books have no cover files; run \"shelvana-bench covers " << dataDir << "\" first." << Qt::endl;
        return 1;
    }

    // The book list of a 1400 x 900 window, large thumbnails with a frame.
    BookListController controller(catalogue);
    controller.setDataDirectory(DataDirectory::at(dataDir));
    controller.setThumbnailOptions({false, true});
    BookListView view(&controller, nullptr);
    view.resize(1235, 780);
    view.show();
    QElapsedTimer fillTimer;
    fillTimer.start();
    controller.viewAllBooks();
    out << "thumbnail view of all books: filled in " << fillTimer.elapsed() << " ms (" << controller.model()->count()
        << " books)" << Qt::endl;

    // The list and the thumbnails belong to the same controller, so painting this view is what
    // moves the counter that completeScreen() watches.
    QListView *list = view.thumbnailView();
    const ThumbnailProvider &thumbnails = *controller.thumbnails();
    // The first screen, from the list just filled to every visible thumbnail made.
    const Passes first = completeScreen(list, thumbnails);
    out << "first screen of thumbnails: " << milliseconds(first.totalNs) << " (" << thumbnails.madeCount()
        << " thumbnails from cover files in " << first.count << " passes, the longest " << milliseconds(first.longestNs)
        << ")" << Qt::endl;

    // Scrolling through the whole list a screen at a time, each screen completed.
    QScrollBar *bar = list->verticalScrollBar();
    Passes scrolling;
    int screens = 0;
    // Starts one page down because the first screen is already complete. The limit lets the last,
    // partial page in, and min() clamps it to the end: with a page of 700 and a maximum of 1000
    // the values are 700 and 1400, the second set as 1000. A list that fits on one screen has a
    // maximum of 0 and is not scrolled.
    for (int value = bar->pageStep(); value <= bar->maximum() + bar->pageStep() - 1; value += bar->pageStep()) {
        bar->setValue(std::min(value, bar->maximum()));
        const Passes screen = completeScreen(list, thumbnails);
        scrolling.totalNs += screen.totalNs;
        scrolling.longestNs = std::max(scrolling.longestNs, screen.longestNs);
        scrolling.count += screen.count;
        ++screens;
    }
    out << "scrolling through all books: " << screens << " screens, " << thumbnails.madeCount()
        << " thumbnails made in " << milliseconds(scrolling.totalNs) << ", " << scrolling.count
        << " passes, the longest " << milliseconds(scrolling.longestNs) << Qt::endl;

    // Setting a cover from a large photograph, as "Select File" does.
    const QString scratch = dataDir + QStringLiteral("/.bench-scratch");
    // Files left by an earlier run that ended early must not be taken for files written by this
    // one.
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    const QString source = scratch + QStringLiteral("/photo.jpg");
    if (!makeCover(3000, 4500, 7).save(source, "JPG", 90)) {
        err << "Writing " << source << " failed." << Qt::endl;
        return 1;
    }
    CoverWriteResult written;
    // Each run overwrites the same three files and the same result, so `written` describes the
    // last run.
    const qint64 best =
        bestOf(3, [&] { written = writeCoverFromFile(DataDirectory::at(scratch), QStringLiteral("1"), source); });
    // QFileInfo reports a size of 0 for a file that does not exist, so a missing cover prints as 0
    // kB.
    const auto size = [&](CoverSize which) {
        return QFileInfo(coverPath(DataDirectory::at(scratch), QStringLiteral("1"), which)).size();
    };
    out << "cover from a 3000 x 4500 JPEG (" << QFileInfo(source).size() / 1000 << " kB): " << milliseconds(best)
        << " (" << (written.small && written.large && written.original ? "three files" : "FILES MISSING") << ": "
        << size(CoverSize::Small) / 1000 << ", " << size(CoverSize::Large) / 1000 << " and "
        << size(CoverSize::Original) / 1000 << " kB)" << Qt::endl;
    // Only now, because the line above still reads the file sizes from the scratch directory.
    QDir(scratch).removeRecursively();
    return written.small && written.large && written.original ? 0 : 1;
}
