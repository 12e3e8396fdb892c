// The commands of the wish list module on its controller: moving books up and down,
// deleting and duplicating them with their questions and the rows selected afterwards,
// the enabling of the commands and the context menu, copying, rebuilding after a
// change and the jump from a book or a browse entry to its author.
#include "WishListFixture.h"
#include "browse/BookListController.h"
#include "support/ScriptedDialogs.h"
#include "wishlist/WishListController.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace wishfixture;

namespace {

// Returned by the controller's clock, so no result depends on the day of the run.
const QDate kToday(2024, 5, 10);

// Three pending books of one author entered as A, B, C, with a book of another author
// between A and B in the table.
Catalogue abcCatalogue()
{
    // The table order is 1, 9, 2, 3. Record 9 sits between the books of author 7, so a move has to
    // step over a record that is not a neighbour in the grid.
    return catalogue(
        {author("7", "Ann Sea"), author("8", "Bob Tide")},
        {wish("1", "7", "A", "1"), wish("9", "8", "X", "1"), wish("2", "7", "B", "1"), wish("3", "7", "C", "1")});
}

struct Fixture
{
    // The catalogue is moved into the member first and the controller is then built on that
    // member. This relies on the order of the declarations below: with the controller declared
    // first, it would be given a catalogue that does not exist yet.
    explicit Fixture(Catalogue c) : catalogue(std::move(c)), controller(catalogue)
    {
        controller.setClock([] { return kToday; });
        // The controller gets a pointer, so the dialogs are declared before it and outlive it.
        controller.setDialogs(&dialogs);
    }

    QStringList titles() const { return titlesOf(*controller.model()); }
    QStringList rows() const { return rowsOf(*controller.model()); }

    Catalogue catalogue;
    ScriptedDialogs dialogs;
    WishListController controller;
};

// The captions of a context menu, split into those shown and those that can be chosen.
struct MenuSeen
{
    QStringList visible;
    QStringList enabled;
};

// An entry that is enabled but hidden is left out of both lists, so enabled is always a part of
// visible.
MenuSeen menuOf(const QList<WishListMenuEntry> &entries)
{
    MenuSeen seen;
    for (const WishListMenuEntry &entry : entries) {
        if (entry.visible)
            seen.visible.append(entry.caption);
        if (entry.visible && entry.enabled)
            seen.enabled.append(entry.caption);
    }
    return seen;
}

} // namespace

// Qt Test runs the private slots with the rows of their _data slots. The tests build their own
// controller and catalogue, so no change carries over.
class TestWishListCommands : public QObject
{
    Q_OBJECT

private slots:
    // The base for the moves below: within a status the last record of the table shows first. Up
    // in the grid therefore means further down in the table.
    void abcShowsInReverseTableOrder()
    {
        Fixture f(abcCatalogue());
        f.controller.showView(WishListView::PendingBooks);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "C", "B", "A", "Bob Tide", "X"}));
    }

    // The expected table order shows how a move works. The moved record is taken out and put
    // directly beside its neighbour in the grid; the two do not trade places.
    void moveUpAndDown_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("selected");
        // From 1, 9, 2, 3 record 1 is taken out and put behind 2, which gives 9, 2, 1, 3. A plain
        // exchange of 1 and 2 would give 2, 9, 1, 3.
        QTest::newRow("A up") << true << 3 << QStringList{"Ann Sea", "C", "A", "B", "Bob Tide", "X"}
                              << QStringList{"9", "2", "1", "3"} << 2;
        QTest::newRow("B up") << true << 2 << QStringList{"Ann Sea", "B", "C", "A", "Bob Tide", "X"}
                              << QStringList{"1", "9", "3", "2"} << 1;
        // C moving down ends in the same grid and table as B moving up, but the selection follows
        // C to row 2.
        QTest::newRow("C down") << false << 1 << QStringList{"Ann Sea", "B", "C", "A", "Bob Tide", "X"}
                                << QStringList{"1", "9", "3", "2"} << 2;
        // Record 2 goes in front of record 1 and so passes record 9 as well: 2, 1, 9, 3.
        QTest::newRow("B down") << false << 2 << QStringList{"Ann Sea", "C", "A", "B", "Bob Tide", "X"}
                                << QStringList{"2", "1", "9", "3"} << 3;
    }
    // Checks one move in the grid, in the table and after a rebuild, so the quick change in place
    // and the full rebuild must agree.
    void moveUpAndDown()
    {
        QFETCH(bool, up);
        QFETCH(int, row);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, table);
        QFETCH(int, selected);
        // All four books are pending, so both views show the same rows and must give the same
        // result.
        for (const WishListView view : {WishListView::AllBooks, WishListView::PendingBooks}) {
            Fixture f(abcCatalogue());
            // Watches the model's signals during the change and fails the test when they do not
            // fit what the model then holds.
            QAbstractItemModelTester tester(f.controller.model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            f.controller.showView(view);
            const WishListChange change = up ? f.controller.moveUp(row) : f.controller.moveDown(row);
            QVERIFY(change.changed);
            // The selection stays with the moved book, not with the row number.
            QCOMPARE(change.selectRow, selected);
            QCOMPARE(f.titles(), grid);
            QCOMPARE(KeysOf(f.catalogue.Database_WishList), table);
            // The grid was swapped in place; a rebuild shows the same order, and every row
            // still reads its own record.
            QCOMPARE(f.controller.model()->text(selected, WishGridCol::Title).mid(1), grid[selected]);
            // Builds the rows anew from the table. If the table had been changed differently from
            // the grid, the order would jump here.
            f.controller.rebuildActiveView(selected);
            QCOMPARE(f.titles(), grid);
        }
    }

    // The up and down columns say whether the row has a neighbour of the same author and status on
    // that side.
    void moveEnabling_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // All books: Ann Sea, C (ordered), D (current), B, A (pending), Bob Tide, X.
        QTest::newRow("author row") << 0 << false << false;
        QTest::newRow("first book, below its author") << 1 << false << false;
        // D stands between C, which is ordered, and B, which is pending, so it has books on both
        // sides and still cannot move.
        QTest::newRow("only book of its status") << 2 << false << false;
        QTest::newRow("first pending book") << 3 << false << true;
        QTest::newRow("last pending book, above an author") << 4 << true << false;
        // X is the last row, 6, and has its author directly above.
        QTest::newRow("only book of the last author") << 6 << false << false;
        QTest::newRow("no selection") << -1 << false << false;
        // There are seven rows, so 7 is the first number past the end; like -1 it must be refused
        // without reading a row.
        QTest::newRow("beyond the rows") << 7 << false << false;
    }
    void moveEnabling()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Catalogue c = abcCatalogue();
        // Table row 4 is record 3, the book C, because X takes row 2. It becomes an ordered book.
        c.Database_WishList.SetCell(WishCol::EntryStatus, 4, "3");
        c.Database_WishList.SetCell(WishCol::Title, 4, "C");
        // AppendRow returns the number of the new row, which is then filled cell by cell with D, a
        // current book of the same author.
        const int d = c.Database_WishList.AppendRow();
        for (int col = 0; col < Schema::kWishListColumns; ++col)
            c.Database_WishList.SetCell(col, d, wish("4", "7", "D", "2")[col]);
        Fixture f(std::move(c));
        f.controller.showView(WishListView::AllBooks);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "C", "D", "B", "A", "Bob Tide", "X"}));
        QCOMPARE(f.controller.canMoveUp(row), up);
        QCOMPARE(f.controller.canMoveDown(row), down);
        // The command state must give the same answer as the two questions above, or a button
        // would be enabled for a move that is refused.
        const WishListCommandState state = f.controller.commandState(row);
        QCOMPARE(state.moveUp, up);
        QCOMPARE(state.moveDown, down);
        const QStringList before = KeysOf(f.catalogue.Database_WishList);
        // Calling a move that is not allowed reports no change and leaves the table order alone.
        if (!up) {
            QVERIFY(!f.controller.moveUp(row).changed);
            QCOMPARE(KeysOf(f.catalogue.Database_WishList), before);
        }
    }

    // Books of two statuses side by side are shown apart at every rebuild, so swapping
    // them would show an order that the next rebuild undoes, and it would move the book
    // within its own status the other way. Moving stops at the edge of a status.
    void moveStopsAtTheEdgeOfAStatus()
    {
        // In the table the ordered book lies between the two current ones, so grid neighbours and
        // table neighbours differ.
        Fixture f(catalogue({author("7", "Ann Sea")},
                            {wish("1", "7", "Old", "2"), wish("2", "7", "Ordered", "3"), wish("3", "7", "New", "2")}));
        f.controller.showView(WishListView::AllBooks);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Ordered", "New", "Old"}));
        // New is in row 2 with Ordered above it. From the other side, Ordered in row 1 cannot go
        // below New.
        QVERIFY(!f.controller.canMoveUp(2));
        QVERIFY(!f.controller.moveUp(2).changed);
        QVERIFY(!f.controller.canMoveDown(1));
        QCOMPARE(KeysOf(f.catalogue.Database_WishList), (QStringList{"1", "2", "3"}));
        // New may pass Old, since both have status 2. The ordered book between them in the table
        // does not stand in the way.
        QVERIFY(f.controller.moveDown(2).changed);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Ordered", "Old", "New"}));
        // New is now in row 3, and the rebuild keeps the order the move has shown.
        f.controller.rebuildActiveView(3);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Ordered", "Old", "New"}));
    }

    // The selected column is the row to select afterwards: the deleted row less one, unless the
    // rows above change too.
    void deleteAsksAndSelectsTheRowAbove_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<int>("selected");
        const QStringList all = {"Ann Sea", "C", "B", "A", "Bob Tide", "X"};
        QTest::newRow("No keeps the book") << 2 << int(Dialogs::Answer::No) << all << 2;
        QTest::newRow("a middle book") << 2 << int(Dialogs::Answer::Yes)
                                       << QStringList{"Ann Sea", "C", "A", "Bob Tide", "X"} << 1;
        // The row above the first book is the author, who stays because B and A are left.
        QTest::newRow("the first book selects its author")
            << 1 << int(Dialogs::Answer::Yes) << QStringList{"Ann Sea", "B", "A", "Bob Tide", "X"} << 0;
        // X was Bob Tide's one pending book, so his row 4 goes as well. The selection then lands
        // on row 3, the last row left.
        QTest::newRow("the last book of the view hides its author")
            << 5 << int(Dialogs::Answer::Yes) << QStringList{"Ann Sea", "C", "B", "A"} << 3;
    }
    void deleteAsksAndSelectsTheRowAbove()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, grid);
        QFETCH(int, selected);
        Fixture f(abcCatalogue());
        f.controller.showView(WishListView::PendingBooks);
        // The key has to be read now, because after the deletion the same row number belongs to
        // another book.
        const QString key = f.controller.keyAt(row);
        // The answer travels as an int through the test data and is turned back into the enum
        // here.
        f.dialogs.answer(Dialogs::Answer(answer));
        const WishListChange change = f.controller.deleteBook(row);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Delete Book From Wish List"));
        QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you wish to delete the selected book from the "
                                                       "wish list?"));
        const bool yes = Dialogs::Answer(answer) == Dialogs::Answer::Yes;
        QCOMPARE(change.changed, yes);
        QCOMPARE(change.selectRow, selected);
        QCOMPARE(f.titles(), grid);
        // A negative row means that no record has this key, which must be so just after a Yes.
        QCOMPARE(f.catalogue.Database_WishList.FirstRowWithValue(0, key) < 0, yes);
        QCOMPARE(f.catalogue.Database_WishList.RecordCount(), yes ? 3 : 4);
    }

    // The table is not left without a record. One blank record stays behind, and it must not be
    // counted or shown as a book.
    void deletingTheOnlyBookLeavesOneBlankRecord()
    {
        Fixture f(catalogue({author("7", "Ann Sea")}, {wish("1", "7", "A", "1")}));
        f.controller.showView(WishListView::AllBooks);
        QVERIFY(f.controller.printEnabled());
        f.dialogs.answer(Dialogs::Answer::Yes);
        const WishListChange change = f.controller.deleteBook(1);
        QVERIFY(change.changed);
        // The author's row is hidden along with the last book, so there is no row to select.
        QCOMPARE(change.selectRow, -1);
        // The row before the first record and the blank record make two rows, while IsEmpty still
        // reports an empty list.
        QCOMPARE(f.catalogue.Database_WishList.RowCount(), 2);
        QVERIFY(f.catalogue.Database_WishList.IsEmpty());
        QCOMPARE(booksInWishListText(f.catalogue.Database_WishList), QStringLiteral("0 Books In Wish List"));
        QCOMPARE(f.controller.model()->count(), 0);
        QVERIFY(!f.controller.printEnabled());
        QVERIFY(!f.controller.searchEnabled());
    }

    // Row 0 is an author and -1 no selection. Both are turned down before a question is asked, so
    // no dialog appears.
    void deleteAndDuplicateNeedABookRow()
    {
        Fixture f(abcCatalogue());
        f.controller.showView(WishListView::AllBooks);
        QVERIFY(!f.controller.deleteBook(0).changed);
        QVERIFY(!f.controller.duplicateBook(0).changed);
        QVERIFY(!f.controller.deleteBook(-1).changed);
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.catalogue.Database_WishList.RecordCount(), 4);
    }

    // The copy is added at the end of the table, which puts it at the top of its status in the
    // grid. The selection must still point to the book that was copied.
    void duplicateCopiesUnderANewKeyAndSelectsTheOriginal()
    {
        // Series and ISBN are filled as well, so a copy that missed a column would be found.
        QStringList record = wish("2", "7", "B", "1", "2011", "March");
        record[WishCol::Series] = "Sea Cycle";
        record[WishCol::Isbn] = "9780140439588";
        Fixture f(catalogue({author("7", "Ann Sea")}, {wish("1", "7", "A", "1"), record, wish("3", "7", "C", "1")}));
        f.controller.showView(WishListView::AllBooks);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "C", "B", "A"}));

        f.dialogs.answer(Dialogs::Answer::Yes);
        const WishListChange change = f.controller.duplicateBook(2);
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Duplicate Book In Wish List"));
        QCOMPARE(f.dialogs.last().text,
                 QStringLiteral("Are you sure you wish to duplicate the selected book in the wish list?"));
        QVERIFY(change.changed);
        const CatalogTable &wishes = f.catalogue.Database_WishList;
        QCOMPARE(wishes.RecordCount(), 4);
        // With three records before, the copy is in table row 4.
        const QString copyKey = wishes.GetCell(0, 4);
        QVERIFY(!copyKey.isEmpty());
        QVERIFY(!QStringList({"1", "2", "3"}).contains(copyKey));
        // Starts at column 1, since column 0 is the key and must differ.
        for (int col = 1; col < wishes.ColCount(); ++col)
            QCOMPARE(wishes.GetCell(col, 4), record[col]);
        // The copy is the newest pending record, so it shows first; the original stays selected.
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "B", "C", "B", "A"}));
        // The copy is inserted above, at row 1, so the copied book moves from row 2 to row 3. Both
        // are titled B, and the key below tells them apart.
        QCOMPARE(change.selectRow, 3);
        QCOMPARE(f.controller.keyAt(change.selectRow), QStringLiteral("2"));

        // Deleting the copy leaves the original alone.
        f.dialogs.answer(Dialogs::Answer::Yes);
        // Row 1 is the copy, so the three records from the start are left.
        QVERIFY(f.controller.deleteBook(1).changed);
        QCOMPARE(KeysOf(wishes), (QStringList{"1", "2", "3"}));
        QCOMPARE(wishes.GetCell(WishCol::Series, 2), QStringLiteral("Sea Cycle"));

        // Answering No adds nothing.
        f.dialogs.answer(Dialogs::Answer::No);
        QVERIFY(!f.controller.duplicateBook(2).changed);
        QCOMPARE(wishes.RecordCount(), 3);
    }

    // Visible follows the kind of row, and enabled follows what the row can do. Entries for
    // authors are hidden on a book and the series entry is hidden on an author, while the common
    // ones stay and go grey.
    void commandsAndMenuFollowTheRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("enabled");
        const QStringList common = {"&Add Book...", "&Edit Book...", "&Delete Book...",   "D&uplicate Book...",
                                    "&Move Up",     "&Move Down",    "&Copy to Clipboard"};
        QTest::newRow("author with a web site")
            << 0 << common + QStringList{"&Edit Author...", "&View Author...", "Visit &Website..."}
            << QStringList{"&Add Book...", "&Copy to Clipboard", "&Edit Author...", "&View Author...",
                           "Visit &Website..."};
        // Bob Tide has no address, so the website entry is shown but cannot be chosen.
        QTest::newRow("author without a web site")
            << 4 << common + QStringList{"&Edit Author...", "&View Author...", "Visit &Website..."}
            << QStringList{"&Add Book...", "&Copy to Clipboard", "&Edit Author...", "&View Author..."};
        // B has a pending book above and below, so both moves are enabled.
        QTest::newRow("book with a listed series")
            << 2 << common + QStringList{"&View Series..."}
            << QStringList{"&Add Book...", "&Edit Book...", "&Delete Book...",    "D&uplicate Book...",
                           "&Move Up",     "&Move Down",    "&Copy to Clipboard", "&View Series..."};
        // A is the last pending book, which rules out Move Down. Its series is set but not listed,
        // so that entry is grey.
        QTest::newRow("book with a series not listed")
            << 3 << common + QStringList{"&View Series..."}
            << QStringList{"&Add Book...",       "&Edit Book...", "&Delete Book...",
                           "D&uplicate Book...", "&Move Up",      "&Copy to Clipboard"};
        QTest::newRow("no selection") << -1 << common << QStringList{"&Add Book..."};
    }
    void commandsAndMenuFollowTheRow()
    {
        QFETCH(int, row);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, enabled);
        Catalogue c = abcCatalogue();
        // Table cells are given as column, then row. Author row 1 is Ann Sea, and wish rows 3 and
        // 1 are B and A.
        c.Database_Authors.SetCell(AuthorCol::Url, 1, "https://ann.example");
        // The blanks around the series must be gone before the name is looked up, because the
        // function below accepts "Sea Cycle" exactly.
        c.Database_WishList.SetCell(WishCol::Series, 3, "  Sea Cycle ");
        c.Database_WishList.SetCell(WishCol::Series, 1, "Unlisted");
        Fixture f(std::move(c));
        f.controller.showView(WishListView::AllBooks);
        QStringList asked;
        // The controller does not know which series exist; it asks the caller through this
        // function. The questions are noted down so they can be counted.
        const auto listed = [&](const QString &series) {
            asked.append(series);
            return series == QLatin1String("Sea Cycle");
        };
        const MenuSeen seen = menuOf(f.controller.contextMenu(row, listed));
        QCOMPARE(seen.visible, visible);
        QCOMPARE(seen.enabled, enabled);
        // On a book row the function is asked once, with the series that seriesAt gives.
        if (f.controller.model()->isBookRow(row))
            QCOMPARE(asked, QStringList{f.controller.seriesAt(row)});

        // The command state is worked out for the same row and must follow the same split between
        // book rows and author rows.
        const WishListCommandState state = f.controller.commandState(row);
        const bool book = f.controller.model()->isBookRow(row);
        QVERIFY(state.addBook);
        QCOMPARE(state.editBook, book);
        QCOMPARE(state.deleteBook, book);
        QCOMPARE(state.duplicateBook, book);
        QCOMPARE(state.editAuthor, f.controller.model()->isAuthorRow(row));
    }

    // The menu list holds its entries even when they are hidden, as the series entry here on an
    // author row, so a caller can match them by name. A bar marks a separator in front.
    void menuEntriesHaveNamesAndSeparators()
    {
        Fixture f(abcCatalogue());
        f.controller.showView(WishListView::AllBooks);
        QStringList names;
        // An empty function is passed for the series question, which has no use on an author row.
        for (const WishListMenuEntry &entry : f.controller.contextMenu(0, {}))
            names.append((entry.separatorBefore ? "| " : "") + entry.objectName);
        QCOMPARE(names,
                 (QStringList{"Menu_WishList_AddBook", "Menu_WishList_EditBook", "Menu_WishList_DeleteBook",
                              "Menu_WishList_DuplicateBook", "| Menu_WishList_MoveUp", "Menu_WishList_MoveDown",
                              "| Menu_WishList_CopyToClipboard", "| Menu_WishList_EditAuthor",
                              "Menu_WishList_ViewAuthor", "Menu_WishList_VisitWebsite", "| Menu_WishList_ViewSeries"}));
    }

    // The readers answer by the kind of row, and a row that does not fit gives an empty value
    // instead of an error.
    void rowReaders()
    {
        Catalogue c = abcCatalogue();
        c.Database_Authors.SetCell(AuthorCol::Url, 1, "https://ann.example");
        // Copying must drop the blanks that the stored title has around it.
        c.Database_WishList.SetCell(WishCol::Title, 4, "  C with blanks  ");
        Fixture f(std::move(c));
        f.controller.showView(WishListView::AllBooks);
        QCOMPARE(f.controller.copyText(0), QStringLiteral("Ann Sea"));
        QCOMPARE(f.controller.copyText(1), QStringLiteral("C with blanks"));
        QCOMPARE(f.controller.copyText(-1), QString());
        QCOMPARE(f.controller.authorNameAt(0), QStringLiteral("Ann Sea"));
        QCOMPARE(f.controller.authorUrlAt(0), QStringLiteral("https://ann.example"));
        QCOMPARE(f.controller.authorNameAt(1), QString());
        // The same call gives the author's key on an author row and the wish's key on a book row,
        // so a caller must know the kind of row before using it.
        QCOMPARE(f.controller.keyAt(0), QStringLiteral("7"));
        QCOMPARE(f.controller.keyAt(1), QStringLiteral("3"));
        QCOMPARE(f.controller.activationCommand(0), std::optional(WishListCommand::EditAuthor));
        QCOMPARE(f.controller.activationCommand(1), std::optional(WishListCommand::EditBook));
        // Without a row there is no command to run, which is told apart from a command by an empty
        // optional.
        QCOMPARE(f.controller.activationCommand(-1), std::optional<WishListCommand>());
    }

    // Choosing a view changes title, rows and counts; going back to the module page clears them
    // again.
    void moduleAndViewTitles()
    {
        Fixture f(abcCatalogue());
        QSignalSpy working(&f.controller, &WishListController::workingChanged);
        QSignalSpy counts(&f.controller, &WishListController::bookCountChanged);
        QCOMPARE(f.controller.title(), QStringLiteral("Wish List"));
        f.controller.showView(WishListView::OrderedBooks);
        QCOMPARE(f.controller.title(), QStringLiteral("Wish List By Ordered Books"));
        // No book has been ordered, and authors without books are hidden by default, so the view
        // is empty and printing is off.
        QCOMPARE(f.controller.model()->count(), 0);
        QVERIFY(!f.controller.printEnabled());
        f.controller.showView(WishListView::AllBooks);
        QCOMPARE(f.controller.activeView(), std::optional(WishListView::AllBooks));
        // Counts the four books and leaves out the two author rows.
        QCOMPARE(f.controller.bookCount(), 4);
        QVERIFY(f.controller.printEnabled());
        // Two views were shown, and each sends true at its start and false at its end.
        QCOMPARE(working.size(), 4);
        QCOMPARE(working.at(0).at(0).toBool(), true);
        QCOMPARE(working.at(1).at(0).toBool(), false);
        QCOMPARE(counts.last().at(0).toInt(), 4);

        f.controller.activateModule();
        QCOMPARE(f.controller.title(), QStringLiteral("Wish List"));
        QCOMPARE(f.controller.activeView(), std::optional<WishListView>());
        QCOMPARE(f.controller.model()->count(), 0);
        // With no view active there is nothing to rebuild, so no row is selected and the list
        // stays empty.
        QCOMPARE(f.controller.rebuildActiveView(0), -1);
        QCOMPARE(f.controller.model()->count(), 0);
    }

    // An author and a book may have the same key; the reselection keeps to the kind of
    // row that was selected.
    void rebuildReselectsTheSameKindOfRow()
    {
        // The keys cross on purpose: author 1 is Bob Tide, while book 1 belongs to author 5.
        Fixture f(catalogue({author("5", "Ann Sea"), author("1", "Bob Tide")},
                            {wish("1", "5", "A", "1"), wish("2", "1", "B", "1")}));
        f.controller.showView(WishListView::AllBooks);
        // A row is written as its kind or status and its key, so "0 1" is author 1 and "1 1" is
        // the pending book 1.
        QCOMPARE(f.rows(), (QStringList{"0 5", "1 1", "0 1", "1 2"}));
        // Renaming Ann Sea sends her group to the end, and book 1 goes from row 1 to row 3. A
        // search by key alone would stop at row 0, the author with key 1.
        f.catalogue.Database_Authors.SetCell(AuthorCol::Name, 1, "Zed Sea");
        QCOMPARE(f.controller.rebuildActiveView(1), 3);
        QCOMPARE(f.rows(), (QStringList{"0 1", "1 2", "0 5", "1 1"}));
        QCOMPARE(f.controller.rebuildActiveView(0), 0);
        // Author 1 disappears, but book 1 is still shown. The selected author must not turn into
        // that book, so nothing is selected.
        f.catalogue.Database_Authors.SetCell(AuthorCol::Hidden, 2, "True");
        QCOMPARE(f.controller.rebuildActiveView(0), -1);
    }

    // The view column is the view left open after the jump: all books when the author is found
    // there, otherwise the inactive authors, even when the author is not found in that view
    // either.
    void jumpToAuthor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hideEmptyGroups");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("row");
        // Ann Sea and her book take rows 0 and 1, so Bob Tide is row 2.
        QTest::newRow("an author with books") << "Bob Tide" << true << int(WishListView::AllBooks) << 2;
        QTest::newRow("an author without books, empty authors hidden")
            << "Cid Quiet" << true << int(WishListView::InactiveAuthors) << 0;
        // Both groups with books take rows 0 to 3, and the empty author follows at row 4.
        QTest::newRow("an author without books, empty authors shown")
            << "Cid Quiet" << false << int(WishListView::AllBooks) << 4;
        QTest::newRow("a hidden author") << "Dee Hidden" << true << int(WishListView::InactiveAuthors) << -1;
        // The text is the title of Ann Sea's book, so the search must look at author rows alone.
        QTest::newRow("a book's title is no author")
            << "Bob Tide Again" << true << int(WishListView::InactiveAuthors) << -1;
        QTest::newRow("letter case counts") << "bob tide" << true << int(WishListView::InactiveAuthors) << -1;
    }
    void jumpToAuthor()
    {
        QFETCH(QString, name);
        QFETCH(bool, hideEmptyGroups);
        QFETCH(int, view);
        QFETCH(int, row);
        Fixture f(
            catalogue({author("7", "Ann Sea"), author("8", "Bob Tide"), author("9", "Cid Quiet"),
                       author("10", "Dee Hidden", "True")},
                      {wish("1", "7", "Bob Tide Again", "1"), wish("2", "8", "B", "2"), wish("3", "10", "D", "1")}));
        WishListOptions options;
        options.hideEmptyGroups = hideEmptyGroups;
        // Set before the jump, because the option decides whether an author without books is found
        // among all books.
        f.controller.setOptions(options);
        QCOMPARE(f.controller.jumpToAuthor(name), row);
        QCOMPARE(f.controller.activeView(), std::optional(WishListView(view)));
    }

    // Goes from a book of the catalogue to its author's name and from there to the author's row in
    // the wish list.
    void authorOfABook()
    {
        Catalogue c = catalogue({author("7", "Ann Sea"), author("8", "Bob Tide", "True")}, {wish("1", "7", "A", "1")});
        FillRecords(
            c.Database_Books,
            {{"100", "Emma", "", "", "7"}, {"101", "Nobody's", "", "", "99"}, {"102", "Hidden's", "", "", "8"}});
        QCOMPARE(WishListAuthorOfBook(c, "100"), QStringLiteral("Ann Sea"));
        // Book 101 refers to author 99, who does not exist, and there is no book 103. Both give an
        // empty name.
        QCOMPARE(WishListAuthorOfBook(c, "101"), QString());
        QCOMPARE(WishListAuthorOfBook(c, "103"), QString());

        // The catalogue is moved away here, so the calls that read c have to come first.
        Fixture f(std::move(c));
        QCOMPARE(f.controller.jumpToAuthorOfBook("100"), 0);
        QCOMPARE(f.controller.activeView(), std::optional(WishListView::AllBooks));
        // A hidden author's book selects nothing.
        QCOMPARE(f.controller.jumpToAuthorOfBook("102"), -1);
        // The jump has tried both views by then, so the second one stays open without a selection.
        QCOMPARE(f.controller.activeView(), std::optional(WishListView::InactiveAuthors));
    }
};

QTEST_MAIN(TestWishListCommands)
#include "test_wishlist_commands.moc"
