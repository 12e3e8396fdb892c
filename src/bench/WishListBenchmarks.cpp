/*
 * Times the wish list on a generated catalogue and checks its results as it goes. One
 * WishListController and its model serve all the steps: each view is built from scratch, a first
 * screen of cells is read, and one book is moved up. The views are checked against a separate
 * count and order test that read the tables directly, so a faster build that gives wrong rows is
 * caught. Wrong results add to a failure count, which makes the exit status 1 at the end without
 * stopping the later steps.
 */
#include "bench/WishListBenchmarks.h"

#include "bench/Generator.h"
#include "bench/Timing.h"
#include "store/Catalogue.h"
#include "store/SchemaUpgrade.h"
#include "wishlist/WishListController.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>

#include <climits>
#include <cstdlib>

namespace {

// The date the flags are worked out against, fixed so that runs compare.
const QDate kToday(2025, 6, 15);

// The book rows a view must show, counted from the rules without building anything:
// each record of a shown status counts once for every visible author record with its key.
int plainBookCount(const Catalogue &catalogue, WishListView view)
{
    // This view has no book rows, so any book found in it counts as a difference.
    if (view == WishListView::InactiveAuthors)
        return 0;
    const CatalogTable &authors = catalogue.Database_Authors;
    QHash<QByteArray, int> visibleRecords;
    // Records start at row 1, here and in the wish list below.
    for (int row = 1; row < authors.RowCount(); ++row) {
        // Only the exact text "True" hides an author; an empty or different value leaves it
        // visible. Records without a key are left out, since no book can name them.
        if (!authors.CellIsEmpty(AuthorCol::RecordKey, row) &&
            authors.CellUtf8(AuthorCol::Hidden, row) != QByteArrayView("True"))
            ++visibleRecords[authors.CellUtf8(AuthorCol::RecordKey, row).toByteArray()];
    }
    // The status digits that the view shows, searched as a set of characters below.
    const QByteArray shown = view == WishListView::AllBooks       ? "123"
                             : view == WishListView::CurrentBooks ? "2"
                             : view == WishListView::PendingBooks ? "1"
                                                                  : "3";
    const CatalogTable &wishes = catalogue.Database_WishList;
    int count = 0;
    for (int row = 1; row < wishes.RowCount(); ++row) {
        const QByteArrayView status = wishes.CellUtf8(WishCol::EntryStatus, row);
        // The size test comes first so that an empty status is never indexed, and a longer one
        // such as "12" is not accepted for its first digit.
        if (status.size() == 1 && shown.contains(status[0]))
            count += visibleRecords.value(wishes.CellUtf8(WishCol::Author, row).toByteArray());
    }
    return count;
}

// Where the rows break the rules of a view's order: authors sorted without regard to
// case, each book below its own author, statuses "3", "2", "1" and each status in
// reverse table order. Empty when they keep them.
QString orderProblem(const WishListModel &model, const Catalogue &catalogue)
{
    const CatalogTable &authors = catalogue.Database_Authors;
    const CatalogTable &wishes = catalogue.Database_WishList;
    QString lastName;
    QByteArray author;
    // Start values that any first book passes: '9' is above the statuses '1' to '3', and no record
    // row reaches INT_MAX. They are set again at each author row, because the order starts over
    // there.
    char lastStatus = '9';
    int lastRecord = INT_MAX;
    for (int row = 0; row < model.count(); ++row) {
        const WishListRow &shown = model.row(row);
        if (shown.isAuthor()) {
            const QString name = authors.GetCell(AuthorCol::Name, shown.tableRow).toCaseFolded();
            // Only a smaller name is an error, so authors whose names are equal apart from case
            // may follow each other.
            if (row > 0 && name < lastName)
                return QStringLiteral("author out of order at row %1").arg(row);
            lastName = name;
            author = shown.key;
            lastStatus = '9';
            lastRecord = INT_MAX;
            continue;
        }
        if (wishes.CellUtf8(WishCol::Author, shown.tableRow) != QByteArrayView(author))
            return QStringLiteral("book under another author at row %1").arg(row);
        const char status = char(shown.type);
        // Within an author, status 3 at record 12, then 3 at 7, then 2 at 20 passes. Status 2
        // followed by 3 fails, and so does 3 at 7 followed by 3 at 7, so a book shown twice is
        // caught too.
        if (status > lastStatus || (status == lastStatus && shown.tableRow >= lastRecord))
            return QStringLiteral("book out of order at row %1").arg(row);
        lastStatus = status;
        lastRecord = shown.tableRow;
    }
    return QString();
}

} // namespace

int RunWishListBenchmarks(const WishListBenchOptions &options, QTextStream &out, QTextStream &err)
{
    // At least one run: with none, bestOf would return the largest qint64 and the views would
    // never be built.
    const int repeat = std::max(1, options.repeat);
    QElapsedTimer generation;
    generation.start();
    Catalogue catalogue;
    UpgradeSchema(catalogue);
    GenerateWishList(catalogue, options.books, options.authors, kToday.year());
    out << "wish list: " << catalogue.Database_WishList.RecordCount() << " books under "
        << catalogue.Database_Authors.RecordCount() << " authors (generated in " << generation.elapsed() << " ms)"
        << Qt::endl;
    if (!options.outDir.isEmpty()) {
        QDir().mkpath(options.outDir + QStringLiteral("/databases"));
        const Result saved = catalogue.save(options.outDir);
        if (!saved) {
            err << saved.error << Qt::endl;
            return 1;
        }
        out << "written to " << QDir(options.outDir).absolutePath() << "/databases" << Qt::endl;
    }

    WishListController controller(catalogue);
    // Set before the first view is shown, so that no flag is worked out from the real date.
    controller.setClock([] { return kToday; });
    WishListModel &model = *controller.model();
    int failures = 0;

    // 1. Each view built into the model from scratch.
    for (const WishListView view : AllWishListViews()) {
        // activateModule runs untimed before each run, and only showView is measured.
        const qint64 ns = bestOf(
            repeat, [&] { controller.activateModule(); }, [&] { controller.showView(view); });
        const int plain = plainBookCount(catalogue, view);
        const QString problem = orderProblem(model, catalogue);
        // Both tests are needed: the count misses rows in the wrong place, and the order test
        // misses rows left out.
        const bool ok = plain == model.bookCount() && problem.isEmpty();
        failures += ok ? 0 : 1;
        out << "view" << WishListViewCaption(view).mid(1) << ": " << milliseconds(ns) << " (" << model.count()
            << " rows, " << model.bookCount() << " books, "
            << (ok ? QStringLiteral("order and count follow the rules")
                   : QStringLiteral("DIFFERS: %1 books counted plainly; %2").arg(plain).arg(problem))
            << ")" << Qt::endl;
    }

    // 2. The cells of a first screen, as the grid asks for them.
    controller.showView(WishListView::AllBooks);
    constexpr int kScreenRows = 40;
    // A small catalogue may have fewer rows than a screen; the cells read then stop at the last
    // one.
    const int screenRows = std::min(kScreenRows, model.count());
    qint64 characters = 0;
    const qint64 screenNs = bestOf(repeat, [&] {
        // Reset in each run, so the printed number is for one screen and not for all the runs
        // added up.
        characters = 0;
        for (int row = 0; row < screenRows; ++row) {
            for (int column = 0; column < WishGridCol::Count; ++column) {
                const QModelIndex index = model.index(row, column);
                characters += model.data(index, Qt::DisplayRole).toString().size();
                // Fetched for their cost alone; the results are dropped.
                model.data(index, Qt::BackgroundRole);
                model.data(index, Qt::DecorationRole);
            }
        }
    });
    out << "first screen of cells: " << milliseconds(screenNs) << " (" << screenRows << " rows, " << characters
        << " characters)" << Qt::endl;

    // 3. Moving up the book whose record lies farthest from its neighbour's, and back
    // down between runs (untimed).
    int moveRow = -1;
    int distance = -1;
    // Starts at 1 because each row is compared with the one above it. On equal distances the first
    // row found is kept.
    for (int row = 1; row < model.count(); ++row) {
        if (!controller.canMoveUp(row))
            continue;
        const int apart = std::abs(model.recordRow(row) - model.recordRow(row - 1));
        if (apart > distance) {
            distance = apart;
            moveRow = row;
        }
    }
    // Having nothing to move is not a failure, so the status depends only on the view checks.
    if (moveRow < 0) {
        out << "move up: no book can move up" << Qt::endl;
        return failures ? 1 : 0;
    }
    const QString movedKey = controller.keyAt(moveRow);
    bool moved = false;
    bool movedRight = true;
    const qint64 moveNs = bestOf(
        repeat,
        [&] {
            // Nothing has moved before the first run. Later the book is at moveRow - 1, and moving
            // it down restores the order, so each run times the same move. The last run is not
            // undone, which the checks below rely on.
            if (moved)
                controller.moveDown(moveRow - 1);
        },
        [&] { moved = controller.moveUp(moveRow).changed; });
    movedRight = moved && controller.keyAt(moveRow - 1) == movedKey;
    // Builds the view again to see whether the new order was kept in the catalogue and not just in
    // the model's rows.
    controller.rebuildActiveView(moveRow - 1);
    const bool kept = controller.keyAt(moveRow - 1) == movedKey;
    failures += movedRight && kept ? 0 : 1;
    out << "move up: " << milliseconds(moveNs) << " (records " << distance << " apart in the table; "
        << (movedRight && kept ? QStringLiteral("a rebuild shows the same order")
                               : QStringLiteral("DIFFERS: the book is not where the move put it"))
        << ")" << Qt::endl;
    return failures ? 1 : 0;
}
