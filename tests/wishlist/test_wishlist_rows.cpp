// The rows of the wish list views: which authors and books each view lists and in what
// order, the texts of the grid's cells, the release dates and their flags, and the
// colours and fonts the grid shows them in.
#include "WishListFixture.h"
#include "settings/MainWindowSettings.h"
#include "wishlist/WishListModel.h"
#include "wishlist/WishListRows.h"

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QtTest>

using namespace wishfixture;

// QTest stores the columns of a data table by meta-type, so addColumn and QFETCH need these two
// registrations. The macro has to stand at global scope, outside the namespace below, and before
// the first use of the types.
Q_DECLARE_METATYPE(WishListView)
Q_DECLARE_METATYPE(WishFlag)

namespace {

// A fixed date keeps the flags independent of the day the tests run. Against it May 2023 is
// overdue, May 2024 is the current month and May 2025 is still to come.
const QDate kToday(2024, 5, 10);

// Five authors in table order; "Hidden One" is hidden, "ann Tide" has no wish list
// record and "Carl Only" has one whose status is none of the three.
Catalogue viewsCatalogue()
{
    // The arguments of wish are book key, author key, title and status. Status 1 is pending, 2
    // current and 3 ordered. The records are deliberately out of both key and status order, so a
    // view that merely copied table order would fail. Book 105 belongs to the hidden author, which
    // shows that hiding an author hides the books too.
    return catalogue({author("7", "Zed Sea"), author("8", "ann Tide"), author("9", "Hidden One", "True"),
                      author("10", "Bob Reed"), author("11", "Carl Only")},
                     {wish("101", "7", "A", "1"), wish("104", "7", "D", "2"), wish("102", "7", "B", "1"),
                      wish("106", "10", "F", "2"), wish("103", "7", "C", "3"), wish("105", "9", "E", "2"),
                      wish("107", "11", "G", "")});
}

// Returns a view as one "status key" string per row, where author rows have status 0: "0 7" is
// author 7 and "3 103" is book 103 with status 3. The key tells apart rows with equal names.
QStringList build(const Catalogue &c, WishListView view, const WishListOptions &options = {}, QDate today = kToday)
{
    // The model reads the catalogue it was given while it is in use, so it must not outlive it.
    // Callers may pass a temporary here because the model dies on return and the result is plain
    // strings.
    WishListModel model(c);
    model.setRows(BuildWishListRows(c, view, options, today));
    return rowsOf(model);
}

} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// runs first and fills the table for the slot of the same name, which then runs once per table
// row.
class TestWishListRows : public QObject
{
    Q_OBJECT

private slots:
    void views_data()
    {
        QTest::addColumn<WishListView>("view");
        QTest::addColumn<bool>("hideEmptyGroups");
        QTest::addColumn<QStringList>("rows");
        // The rows of author 7 in the full list: the author, then the books by falling status.
        // Books 101 and 102 share status 1, and 102 comes first although it stands later in the
        // table.
        const QStringList zed = {"0 7", "3 103", "2 104", "1 102", "1 101"};
        QTest::newRow("all books, empty authors hidden")
            << WishListView::AllBooks << true << QStringList{"0 10", "2 106"} + zed;
        // With empty authors shown, author 8 (no record at all) and author 11 (one record without
        // a usable status) both appear without books. Record 107 itself gets no row. "ann Tide"
        // comes before "Bob Reed" because case is ignored.
        QTest::newRow("all books, empty authors shown")
            << WishListView::AllBooks << false << QStringList{"0 8", "0 10", "2 106", "0 11"} + zed;
        // The option to show empty authors has no effect in the views of a single status: authors
        // 8 and 11 stay out here, and so does author 10 from the pending and ordered views, as the
        // one book there is a current one.
        QTest::newRow("current books") << WishListView::CurrentBooks << false
                                       << QStringList{"0 10", "2 106", "0 7", "2 104"};
        QTest::newRow("pending books") << WishListView::PendingBooks << false << QStringList{"0 7", "1 102", "1 101"};
        QTest::newRow("ordered books") << WishListView::OrderedBooks << false << QStringList{"0 7", "3 103"};
        // Inactive means having no wish list record, not having no listed book. Author 11 has
        // record 107 and is therefore left out, although that record shows up in none of the book
        // views. The result is the same whichever way hideEmptyGroups is set.
        QTest::newRow("inactive authors") << WishListView::InactiveAuthors << true << QStringList{"0 8"};
        QTest::newRow("inactive authors, option off") << WishListView::InactiveAuthors << false << QStringList{"0 8"};
    }
    void views()
    {
        QFETCH(WishListView, view);
        QFETCH(bool, hideEmptyGroups);
        QFETCH(QStringList, rows);
        WishListOptions options;
        options.hideEmptyGroups = hideEmptyGroups;
        QCOMPARE(build(viewsCatalogue(), view, options), rows);
    }

    void viewTexts_data()
    {
        QTest::addColumn<WishListView>("view");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // The two leading spaces belong to the caption and the comparison is exact, so trimming
        // them in the code under test makes this fail. The title repeats the caption without them.
        QTest::newRow("all") << WishListView::AllBooks << "  All Books"
                             << "Wish List By All Books"
                             << "all";
        QTest::newRow("current") << WishListView::CurrentBooks << "  Current Books"
                                 << "Wish List By Current Books"
                                 << "current";
        QTest::newRow("pending") << WishListView::PendingBooks << "  Pending Books"
                                 << "Wish List By Pending Books"
                                 << "pending";
        QTest::newRow("ordered") << WishListView::OrderedBooks << "  Ordered Books"
                                 << "Wish List By Ordered Books"
                                 << "ordered";
        QTest::newRow("inactive") << WishListView::InactiveAuthors << "  Inactive Authors"
                                  << "Wish List By Inactive Authors"
                                  << "inactive";
    }
    void viewTexts()
    {
        QFETCH(WishListView, view);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(WishListViewCaption(view), caption);
        QCOMPARE(WishListViewTitle(view), title);
        QCOMPARE(WishListViewName(view), name);
        // The name has to lead back to the same view, so a name changed in one direction but not
        // in the other is caught. The lookup returns an optional, hence the wrapped expected
        // value.
        QCOMPARE(WishListViewForName(name), std::optional<WishListView>(view));
    }

    void authorsSortWithoutRegardToCaseAndKeepTableOrderWhenEqual()
    {
        // Ignoring case, 2 and 4 tie as "alpha" and 1 and 3 tie as "beta". Each pair keeps its
        // table order, giving 2, 4, 1, 3, 5, which an unstable sort would not guarantee. Author 5
        // also shows that "False" in the hidden field leaves an author visible.
        const Catalogue c = catalogue({author("1", "beta"), author("2", "Alpha"), author("3", "BETA"),
                                       author("4", "alpha"), author("5", "Gamma", "False")},
                                      {});
        WishListOptions options;
        options.hideEmptyGroups = false;
        QCOMPARE(build(c, WishListView::AllBooks, options), (QStringList{"0 2", "0 4", "0 1", "0 3", "0 5"}));
    }

    void authorRecordsWithOneKeyEachShowItsBooks()
    {
        // Keys are not assumed to be unique among authors. Both records with key 7 get a group of
        // their own, and book 101 is listed under each, so one book can take up more than one row.
        const Catalogue c = catalogue({author("7", "Ann"), author("7", "Bob")}, {wish("101", "7", "A", "1")});
        QCOMPARE(build(c, WishListView::AllBooks), (QStringList{"0 7", "1 101", "0 7", "1 101"}));
    }

    // The one empty record of an empty authors table is no author: it was listed as a
    // nameless author before, whose empty key matched the wish list's own empty record.
    void emptyAuthorsTableListsNoAuthor_data()
    {
        // One table row per view, taken from AllWishListViews, so a view added there is tested
        // without a change here.
        QTest::addColumn<WishListView>("view");
        for (const WishListView view : AllWishListViews())
            QTest::newRow(qPrintable(WishListViewName(view))) << view;
    }
    void emptyAuthorsTableListsNoAuthor()
    {
        QFETCH(WishListView, view);
        WishListOptions options;
        options.hideEmptyGroups = false;
        QCOMPARE(build(catalogue({}, {}), view, options), QStringList());
        QCOMPARE(build(catalogue({}, {wish("101", "", "A", "1")}), view, options), QStringList());
    }

    // Borrows the table of the test above, since this rule too has to hold in every view.
    void hiddenAuthorIsInNoView_data() { emptyAuthorsTableListsNoAuthor_data(); }
    void hiddenAuthorIsInNoView()
    {
        QFETCH(WishListView, view);
        WishListOptions options;
        options.hideEmptyGroups = false;
        // Author 9 has a current book and author 8 has no record. Without the hidden flag the
        // first would be listed among all and current books and the second among inactive authors,
        // and among all books as empty authors are shown.
        const Catalogue c = catalogue({author("9", "Hidden One", "True"), author("8", "Quiet One", "True")},
                                      {wish("105", "9", "E", "2")});
        QCOMPARE(build(c, view, options), QStringList());
    }

    void bookCells()
    {
        // This record fills the optional fields, while the second book below leaves them empty.
        // Together they show which cells add a word to their value, such as "Book 4" for number 4,
        // and that the word is dropped when the value is missing.
        QStringList record = wish("101", "7", "Harbour Tales", "3", "2011", "March");
        record[WishCol::Series] = "Sea Cycle";
        record[WishCol::BookNumber] = "4";
        record[WishCol::OrderedFrom] = "Dockside";
        record[WishCol::OrderedDate] = "01/02/2011";
        record[WishCol::ShippedDate] = "03/02/2011";
        record[WishCol::Isbn] = "9780140439588";
        record[WishCol::Category] = "Fiction";
        const Catalogue c =
            catalogue({author("7", "Ann Sea", "", "Waiting")}, {record, wish("102", "7", "Plain", "1")});
        WishListModel model(c);
        // The date lies before the release in March 2011, so the book gets no flag and its release
        // cell has no leading space.
        model.setRows(BuildWishListRows(c, WishListView::AllBooks, {}, QDate(2010, 1, 1)));

        QStringList cells;
        for (int column = 0; column < WishGridCol::Count; ++column)
            cells.append(model.text(0, column));
        // An author row uses the same columns as a book. The name goes in the title column and the
        // author's "Waiting" text, with a trailing space, in the ISBN column, where it is
        // right-aligned.
        QCOMPARE(cells, (QStringList{"0", "7", " Ann Sea", "", "", "", "", "", "", "", "Waiting ", "", ""}));
        cells.clear();
        for (int column = 0; column < WishGridCol::Count; ++column)
            cells.append(model.text(1, column));
        QCOMPARE(cells, (QStringList{"3", "101", " Harbour Tales", "Sea Cycle", "Book 4", "2011 March", "Dockside",
                                     "Ordered 01/02/2011", "Shipped 03/02/2011", "Fiction", "9780140439588", "", "Y"}));
        cells.clear();
        for (int column = 0; column < WishGridCol::Count; ++column)
            cells.append(model.text(2, column));
        QCOMPARE(cells, (QStringList{"1", "102", " Plain", "", "", "", "", "", "", "", "", "", "N"}));
    }

    void flags_data()
    {
        // The values streamed into a row must match these columns in number, order and type. Plain
        // literals are stored as QString.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("showFlags");
        QTest::addColumn<bool>("showFlagsNow");
        QTest::addColumn<WishFlag>("flag");
        QTest::addColumn<QString>("releaseCell");

        const QDate newYear(2024, 1, 1), yearEnd(2024, 12, 31), monthEnd(2024, 4, 30), monthStart(2024, 5, 1);
        // Year and month have to be compared together. Going by the month alone, December 2023
        // would count as still to come on 1 January 2024, and January 2025 as overdue on 31
        // December 2024. A flagged cell starts with a space.
        QTest::newRow("December before New Year's Day")
            << "2023"
            << "December" << newYear << true << true << WishFlag::Overdue << " 2023 December";
        QTest::newRow("January on New Year's Day")
            << "2024"
            << "January" << newYear << true << true << WishFlag::CurrentMonth << " 2024 January";
        QTest::newRow("January on New Year's Day, current month not flagged")
            << "2024"
            << "January" << newYear << true << false << WishFlag::None << "2024 January";
        QTest::newRow("February on New Year's Day")
            << "2024"
            << "February" << newYear << true << true << WishFlag::None << "2024 February";
        QTest::newRow("December on New Year's Eve")
            << "2024"
            << "December" << yearEnd << true << true << WishFlag::CurrentMonth << " 2024 December";
        // showFlagsNow governs the current month alone: with it off, a past month is still marked
        // overdue.
        QTest::newRow("November on New Year's Eve")
            << "2024"
            << "November" << yearEnd << true << false << WishFlag::Overdue << " 2024 November";
        QTest::newRow("January of next year on New Year's Eve")
            << "2025"
            << "January" << yearEnd << true << true << WishFlag::None << "2025 January";
        // A month is current up to and including its last day. One day later, on 1 May, April
        // turns overdue.
        QTest::newRow("April on its last day")
            << "2024"
            << "April" << monthEnd << true << true << WishFlag::CurrentMonth << " 2024 April";
        QTest::newRow("April on the first of May")
            << "2024"
            << "April" << monthStart << true << true << WishFlag::Overdue << " 2024 April";
        QTest::newRow("May on the first of May")
            << "2024"
            << "May" << monthStart << true << true << WishFlag::CurrentMonth << " 2024 May";
        // Without a month the year decides: 2023 is over on 1 January 2024 and so overdue, while
        // 2024 is not flagged even on its last day. The space between year and month stays in the
        // cell, giving "2024 ".
        QTest::newRow("a past year without a month") << "2023"
                                                     << "" << newYear << true << true << WishFlag::Overdue << " 2023 ";
        QTest::newRow("this year without a month") << "2024"
                                                   << "" << yearEnd << true << true << WishFlag::None << "2024 ";
        // showFlags is the master switch. With it off, showFlagsNow has no effect, and the leading
        // space of a flagged cell goes as well.
        QTest::newRow("years ago with flags off")
            << "2001"
            << "March" << yearEnd << false << true << WishFlag::None << "2001 March";
        QTest::newRow("this month with flags off")
            << "2024"
            << "May" << monthStart << false << true << WishFlag::None << "2024 May";
        QTest::newRow("release date not used") << ""
                                               << "" << yearEnd << true << true << WishFlag::None << "";
        // A month counts for nothing without a year: the cell stays empty instead of showing
        // "March".
        QTest::newRow("a month without a year") << ""
                                                << "March" << yearEnd << true << true << WishFlag::None << "";
        QTest::newRow("a year that is no number")
            << "soon"
            << "March" << yearEnd << true << true << WishFlag::None << "soon March";
        // Month names are matched with their case, so "may" is no known month and gets no flag on
        // 1 May. The text is shown as entered.
        QTest::newRow("a month name in other letters")
            << "2024"
            << "may" << monthStart << true << true << WishFlag::None << "2024 may";
    }
    void flags()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QDate, today);
        QFETCH(bool, showFlags);
        QFETCH(bool, showFlagsNow);
        QFETCH(WishFlag, flag);
        QFETCH(QString, releaseCell);
        const Catalogue c = catalogue({author("7", "Ann")}, {wish("101", "7", "A", "1", year, month)});
        WishListOptions options;
        options.showFlags = showFlags;
        options.showFlagsNow = showFlagsNow;
        WishListModel model(c);
        model.setRows(BuildWishListRows(c, WishListView::AllBooks, options, today));
        // Row 0 is the author and row 1 the book, so the checks below depend on this count.
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.row(1).flag, flag);
        QCOMPARE(model.text(1, WishGridCol::ReleaseDate), releaseCell);
        QCOMPARE(model.data(model.index(1, 0), WishListModel::FlagRole).toInt(), int(flag));
    }

    void optionsComeFromTheMainWindowOptions()
    {
        // The converted defaults must equal a default WishListOptions. Each of the four fields is
        // then set, and the second comparison shows that the new values come through.
        MainWindowOptions options = defaultMainWindowOptions({});
        QCOMPARE(WishListOptionsFrom(options), WishListOptions());
        options.hideEmptyGroups = false;
        options.showFlags = false;
        options.showFlagsNow = false;
        options.showHeader = true;
        QCOMPARE(WishListOptionsFrom(options), (WishListOptions{false, false, false, true}));
    }

    void monthNames()
    {
        QCOMPARE(WishMonthNames().size(), 12);
        QCOMPARE(WishMonthNames().first(), QStringLiteral("January"));
        // Month numbers start at 1, which leaves 0 free to mean an unknown name. Abbreviations are
        // not accepted.
        QCOMPARE(WishMonthNumber(QStringLiteral("September")), 9);
        QCOMPARE(WishMonthNumber(QStringLiteral("Sept")), 0);
    }

    void gridColumns()
    {
        QStringList headers;
        // A star marks a hidden column, so one list checks both header and visibility. Columns 0,
        // 1, 11 and 12 are hidden, have no header and get width 0, yet the first two still carry
        // status and key as text.
        for (int column = 0; column < WishGridCol::Count; ++column)
            headers.append(WishGridHeader(column) + (WishGridColumnHidden(column) ? "*" : ""));
        QList<int> widths;
        for (int column = 0; column < WishGridCol::Count; ++column)
            widths.append(WishGridColumnWidth(column, defaultWishlistColumnWidths()));
        QCOMPARE(widths, (QList<int>{0, 0, 230, 170, 80, 120, 150, 140, 139, 105, 105, 0, 0}));
        // A list of stored widths that is too short gives 0 and no out-of-range access.
        QCOMPARE(WishGridColumnWidth(WishGridCol::Title, {}), 0);
        QCOMPARE(headers, (QStringList{"*", "*", "Title", "Series", "Book #", "Release Date", "Store", "Ordered Date",
                                       "Shipped Date", "Category", "ISBN", "*", "*"}));
    }

    void rowLooks()
    {
        const Catalogue c = viewsCatalogue();
        WishListModel model(c);
        model.setRows(BuildWishListRows(c, WishListView::AllBooks, {}, kToday));
        // The looks below are checked by row number, so this pins the order first: row 2 is an
        // author and rows 3, 4 and 5 are books of status 3, 2 and 1. Rows 0 and 1 belong to author
        // 10.
        QCOMPARE(rowsOf(model).mid(2, 4), (QStringList{"0 7", "3 103", "2 104", "1 102"}));
        const auto background = [&](int row) {
            return model.data(model.index(row, WishGridCol::Title), Qt::BackgroundRole).value<QBrush>().color();
        };
        // The background follows the status: black for an author, yellow for ordered, pale green
        // for current and grey for pending.
        QCOMPARE(background(2), QColor(Qt::black));
        QCOMPARE(background(3), QColor(255, 255, 0));
        QCOMPARE(background(4), QColor(192, 220, 192));
        QCOMPARE(background(5), QColor(192, 192, 192));
        QCOMPARE(model.data(model.index(2, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));

        const QFont authorFont = model.data(model.index(2, 2), Qt::FontRole).value<QFont>();
        QVERIFY(authorFont.bold());
        QCOMPARE(authorFont.pointSize(), 12);
        const QFont bookFont = model.data(model.index(3, 2), Qt::FontRole).value<QFont>();
        QVERIFY(!bookFont.bold());
        QCOMPARE(bookFont.pointSize(), 9);

        const auto alignment = [&](int row, int column) {
            return model.data(model.index(row, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QVERIFY(alignment(2, WishGridCol::Isbn) & Qt::AlignRight);
        QVERIFY(alignment(3, WishGridCol::Isbn) & Qt::AlignLeft);
        // Author rows ask for a height of 26, while a book row answers 0.
        QCOMPARE(model.data(model.index(2, 0), WishListModel::RowHeightRole).toInt(), 26);
        QCOMPARE(model.data(model.index(3, 0), WishListModel::RowHeightRole).toInt(), 0);
        QCOMPARE(model.headerData(WishGridCol::ReleaseDate, Qt::Horizontal).toString(), QStringLiteral("Release Date"));
        // Author rows are not counted: the seven rows hold two authors and five books.
        QCOMPARE(model.bookCount(), 5);
    }

    void iconsOfBooksAndFlags()
    {
        const Catalogue c = catalogue({author("7", "Ann")}, {wish("101", "7", "Late", "1", "2023", "May"),
                                                             wish("102", "7", "Now", "1", "2024", "May"),
                                                             wish("103", "7", "Later", "1", "2025", "May")});
        WishListModel model(c);
        model.setRows(BuildWishListRows(c, WishListView::AllBooks, {}, kToday));
        QCOMPARE(titlesOf(model), (QStringList{"Ann", "Later", "Now", "Late"}));
        // QIcon has no equality operator, so icons are compared by cacheKey, which copies share
        // and separately built icons do not. The colours merely help to tell them apart.
        const auto icon = [](Qt::GlobalColor color) {
            QPixmap pixmap(4, 4);
            pixmap.fill(color);
            return QIcon(pixmap);
        };
        const auto decoration = [&](int row, int column) {
            return model.data(model.index(row, column), Qt::DecorationRole).value<QIcon>().cacheKey();
        };
        // Until an icon is set, the role returns an invalid QVariant, not a null icon.
        QCOMPARE(model.data(model.index(1, WishGridCol::Title), Qt::DecorationRole), QVariant());
        const QIcon book = icon(Qt::blue), overdue = icon(Qt::red), now = icon(Qt::green);
        model.setBookIcon(book);
        model.setFlagIcons(overdue, now);
        // The book icon is for book rows, so the author row stays without one. Likewise the 2025
        // book has no flag and hence no icon in its release column.
        QCOMPARE(model.data(model.index(0, WishGridCol::Title), Qt::DecorationRole), QVariant());
        QCOMPARE(decoration(1, WishGridCol::Title), book.cacheKey());
        QCOMPARE(model.data(model.index(1, WishGridCol::ReleaseDate), Qt::DecorationRole), QVariant());
        QCOMPARE(decoration(2, WishGridCol::ReleaseDate), now.cacheKey());
        QCOMPARE(decoration(3, WishGridCol::ReleaseDate), overdue.cacheKey());
        QCOMPARE(model.data(model.index(3, WishGridCol::Series), Qt::DecorationRole), QVariant());
    }

    // A view row whose record moved in its table finds it again by its key.
    void rowsFollowTheirRecordsByKey()
    {
        Catalogue c = viewsCatalogue();
        WishListModel model(c);
        model.setRows(BuildWishListRows(c, WishListView::AllBooks, {}, kToday));
        QCOMPARE(model.text(3, WishGridCol::Title), QStringLiteral(" C"));
        // RemoveRow(1) takes out the first record, so book 103 moves up one place in its table and
        // author 7 is gone. The view rows are left as they were built.
        c.Database_WishList.RemoveRow(1);
        c.Database_Authors.RemoveRow(1);
        QCOMPARE(model.text(3, WishGridCol::Title), QStringLiteral(" C"));
        // The row of a removed record stays in the model until setRows is called again. Its title
        // shrinks to the leading space, and recordRow reports -1 because the key is no longer
        // found.
        QCOMPARE(model.text(2, WishGridCol::Title), QStringLiteral(" "));
        QCOMPARE(model.recordRow(2), -1);
    }
};

// Creates the application object before the tests run, which the pixmaps above need. The moc
// output has to be included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestWishListRows)
#include "test_wishlist_rows.moc"
