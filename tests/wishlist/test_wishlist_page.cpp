// The "Wish List" module's page: the grid's hidden columns, widths, row heights and
// header row, the view buttons and what the window is told (title, counts, print and
// search), keys, the context menu, the editors run from the grid and the view rebuilt
// after them, the search footer, "Visit Website" and the jump to an author.
#include "WishListFixture.h"
#include "core/RegionalFormats.h"
#include "settings/MainWindowSettings.h"
#include "store/ui/GridFindBar.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"
#include "wishlist/ui/TwishAuthorForm.h"
#include "wishlist/ui/TwishForm.h"
#include "wishlist/ui/WishListButtons.h"
#include "wishlist/ui/WishListGrid.h"
#include "wishlist/ui/WishListPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace wishfixture;

namespace {

// The day the page's clock reports in tests built on Fixture, so what depends on today's date does
// not change with the day the tests run.
const QDate kToday(2024, 5, 10);

// Ann Sea with pending A, B, C (C shows first) and a current book in a series; Bob
// Tide with an ordered book; Cy Hidden hidden; Dee Idle without books, with a website.
Catalogue pageCatalogue()
{
    // The Series field is filled in after wish() has built the record. The name has to match the
    // "Dune Saga" record that Fixture puts in Database_Series, or the menu's ViewSeries entry
    // would not be enabled for this book.
    QStringList series = wish("5", "7", "Dune", "2");
    series[WishCol::Series] = "Dune Saga";
    // The order of the authors matters: table rows count from 1 here, so Dee Idle is row 4, the
    // row visitWebsiteOpensOnlyWebAddresses overwrites. Cy Hidden and his pending book are there
    // to be left out: neither title appears in the lists expected from any view.
    return catalogue({author("7", "Ann Sea"), author("8", "Bob Tide"), author("9", "Cy Hidden", "True"),
                      author("6", "Dee Idle", "", "Waiting", "dee.example.com")},
                     {wish("1", "7", "A", "1"), wish("2", "7", "B", "1"), wish("3", "7", "C", "1"), series,
                      wish("4", "8", "Ordered One", "3"), wish("10", "9", "Hidden Book", "1")});
}

// A shown page over its own catalogue, with scripted dialogs, a fixed clock and a URL opener that
// only takes notes. Tests change the catalogue and the page freely, since each builds a new
// Fixture.
struct Fixture
{
    // The initialiser uses catalogue, dialogs and dir, which works because they are declared, and
    // so constructed, before page. The records added in the body reach the catalogue after the
    // page exists but before any view is shown.
    Fixture() : page(catalogue, dialogs, dir.dataDirectory())
    {
        FillRecords(catalogue.Database_Series, {{"50", "Dune Saga"}});
        // The last value, "8", is the author key of Bob Tide. jumpFromABook relies on it to get
        // from book "100" to his row.
        FillRecords(catalogue.Database_Books, {{"100", "Emma", "", "", "8"}});
        page.setClock([] { return kToday; });
        // Records the address instead of starting a browser and reports success, so a test can
        // compare exactly what would have been opened.
        page.setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        page.resize(900, 500);
        // The page has to be shown: Qt reports a child such as the search footer as visible only
        // while its parents are visible too.
        page.show();
    }

    // Reads the rows from the model in display order, authors and books alike, so expected lists
    // name each author followed by that author's books.
    QStringList titles() const { return titlesOf(*page.controller()->model()); }
    // Gives -1 for a title not in the view, and the first match when a title occurs twice. Rows
    // shift whenever the view is rebuilt, so tests look the row up again just before using it.
    int rowOf(const QString &title) const { return int(titles().indexOf(title)); }
    // With no selection the row is -1, and QList::value() then returns an empty string instead of
    // reading out of range.
    QString selectedTitle() const { return titles().value(page.selectedRow()); }
    // Both editors note what they were opened for ("book 3", "author 8") and are cancelled.
    void recordEditorRuns(QStringList &runs)
    {
        // The runner takes the place of showing the dialog and its return value stands for the
        // dialog's result. The list is captured by reference, so it must outlive every editor
        // opened through the page. A new book has no key yet and is noted as "book " with nothing
        // after it.
        page.setWishFormRunner([&runs](TwishForm &form) {
            runs.append("book " + form.editor().recordKey());
            return int(QDialog::Rejected);
        });
        page.setAuthorFormRunner([&runs](TwishAuthorForm &form) {
            runs.append("author " + form.editor().authorKey());
            return int(QDialog::Rejected);
        });
    }

    // Keep these members in this order. The page is handed the three above it, so they must be
    // built before it and destroyed after it.
    Catalogue catalogue = pageCatalogue();
    ScriptedDialogs dialogs;
    TestDataDir dir;
    WishListPage page;
    QList<QUrl> opened;
};

// Lists the entries a user would see, without separators and hidden actions, by object name with
// the common prefix cut off: "Menu_WishList_AddBook" becomes "AddBook", and a greyed entry becomes
// "EditBook (disabled)". The prefix is cut by length, so an action named differently would come
// out garbled.
QStringList menuSeen(QMenu *menu)
{
    QStringList seen;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            seen.append(action->objectName().mid(QStringLiteral("Menu_WishList_").size()) +
                        (action->isEnabled() ? "" : " (disabled)"));
    }
    return seen;
}

// Finds an entry by its short name whether or not it is visible or enabled. A missing entry ends
// the run through qFatal, so callers can use the pointer without a null check.
QAction *menuAction(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QStringLiteral("Menu_WishList_") + name)
            return action;
    }
    qFatal("missing menu entry %s", qPrintable(name));
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in order, initTestCase first. The tests build their own page and
// catalogue, so nothing done to a wish list carries over; the regional formats set at the start
// are the state they share.
class TestWishListPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The formats are set for the whole process, so the tests
    // that follow use the UK English ones and not those of the machine.
    void initTestCase()
    {
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    }

    void gridColumnsAndRows()
    {
        Fixture f;
        WishListGrid *grid = f.page.grid();
        QCOMPARE(grid->objectName(), QStringLiteral("WishList"));
        f.page.showView(WishListView::AllBooks);
        for (int column = 0; column < WishGridCol::Count; ++column)
            QCOMPARE(grid->isColumnHidden(column), column <= 1 || column >= 11);
        // The list starts at the first visible column, so entry 0 belongs to column 2 and entry 8
        // to column 10.
        const QList<int> widths = defaultWishlistColumnWidths();
        for (int column = 2; column <= 10; ++column)
            QCOMPARE(grid->columnWidth(column), widths[column - 2]);

        // Author rows are taller than book rows.
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Dune", "C", "B", "A", "Bob Tide", "Ordered One"}));
        // Rows 0 and 5 are the authors Ann Sea and Bob Tide in the list above; row 1 is the book
        // Dune.
        QCOMPARE(grid->rowHeight(0), 26);
        QCOMPARE(grid->rowHeight(1), WishListGrid::kBookRowHeight);
        QCOMPARE(grid->rowHeight(5), 26);

        // The header row shows only with "Show Column Headers".
        QVERIFY(grid->horizontalHeader()->isHidden());
        // Options are applied to a page already showing a view, so the header has to appear
        // without the view being chosen again.
        WishListOptions options;
        options.showHeader = true;
        f.page.setOptions(options);
        QVERIFY(!grid->horizontalHeader()->isHidden());
        QCOMPARE(grid->horizontalHeader()->height(), 24);
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Title"));
    }

    void columnWidthsAreRemembered()
    {
        Fixture f;
        // Ten widths for columns 2 to 11: entry 2, the 70, lands on column 4. The closing 0
        // belongs to column 11, which stays hidden.
        QList<int> widths = {200, 150, 70, 110, 140, 130, 120, 100, 90, 0};
        f.page.setColumnWidths(widths);
        QCOMPARE(f.page.grid()->columnWidth(4), 70);
        QVERIFY(f.page.grid()->isColumnHidden(11));
        // The spy starts after setColumnWidths(), so the single signal expected below comes from
        // the resize alone.
        QSignalSpy changed(&f.page, &WishListPage::columnWidthsChanged);
        f.page.grid()->horizontalHeader()->resizeSection(3, 222);
        // Column 3 is entry 1 of the list. The other entries must keep their values, and the
        // signal has to carry the full list and not just the changed width.
        widths[1] = 222;
        QCOMPARE(f.page.columnWidths(), widths);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().value<QList<int>>(), widths);
    }

    void viewButtonsAndWhatTheWindowShows()
    {
        Fixture f;
        QWidget panel;
        auto *common = new QVBoxLayout;
        auto *views = new QVBoxLayout;
        auto *layout = new QVBoxLayout(&panel);
        layout->addLayout(common);
        layout->addLayout(views);
        WishListButtons buttons(f.page, &panel);
        buttons.placeInto(common, views);
        // The spies are connected before the first click, and the checks read the latest emission,
        // so extra signals sent while a view is being built do not matter.
        QSignalSpy title(&f.page, &WishListPage::titleChanged);
        QSignalSpy count(&f.page, &WishListPage::viewCountChanged);
        QSignalSpy print(&f.page, &WishListPage::printEnabledChanged);

        QPushButton *pending = buttons.viewButton(WishListView::PendingBooks);
        QCOMPARE(pending->text(), QStringLiteral("  Pending Books"));
        QTest::mouseClick(pending, Qt::LeftButton);
        QCOMPARE(title.last().first().toString(), QStringLiteral("Wish List By Pending Books"));
        // The view has four rows, Ann Sea and her three pending books. Author rows are not
        // counted, so the text says 3.
        QCOMPARE(count.last().first().toString(), QStringLiteral("3 Books In View"));
        QVERIFY(print.last().first().toBool());
        QVERIFY(pending->font().bold());
        QVERIFY(!buttons.viewButton(WishListView::AllBooks)->font().bold());
        // The first row is selected: an author, so the book commands wait.
        QCOMPARE(f.selectedTitle(), QStringLiteral("Ann Sea"));
        QVERIFY(buttons.Button_WishAddBook->isEnabled());
        QVERIFY(!buttons.Button_WishEditBook->isEnabled());

        // B lies between C and A, so it can move both ways. After one step up it is the author's
        // first book and the "move up" button must turn itself off.
        f.page.grid()->selectModelRow(f.rowOf("B"));
        QVERIFY(buttons.Button_WishEditBook->isEnabled() && buttons.Button_WishDeleteBook->isEnabled());
        QVERIFY(buttons.Button_WishMoveUp->isEnabled() && buttons.Button_WishMoveDown->isEnabled());
        QTest::mouseClick(buttons.Button_WishMoveUp, Qt::LeftButton);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "B", "C", "A"}));
        // The selection follows the book and not the row number: B was on row 2 and is now on row
        // 1.
        QCOMPARE(f.selectedTitle(), QStringLiteral("B"));
        QVERIFY(!buttons.Button_WishMoveUp->isEnabled());

        QTest::mouseClick(buttons.viewButton(WishListView::InactiveAuthors), Qt::LeftButton);
        QCOMPARE(f.titles(), QStringList{"Dee Idle"});
        // One row is shown, but it is an author without books, so the count is 0.
        QCOMPARE(count.last().first().toString(), QStringLiteral("0 Books In View"));
        QTest::mouseClick(buttons.viewButton(WishListView::CurrentBooks), Qt::LeftButton);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Dune"}));

        // Activating the module empties the grid: no view, nothing to print.
        f.page.activateModule();
        QCOMPARE(title.last().first().toString(), QStringLiteral("Wish List"));
        QCOMPARE(count.last().first().toString(), QStringLiteral("0 Books In View"));
        // Printing and searching depend on a view being shown, so both must be withdrawn when the
        // grid is emptied, and no view button may stay bold.
        QVERIFY(!print.last().first().toBool());
        QVERIFY(!f.page.searchEnabled());
        for (const WishListView view : AllWishListViews())
            QVERIFY(!buttons.viewButton(view)->font().bold());
    }

    void keysRunTheCommands()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        QStringList runs;
        f.recordEditorRuns(runs);
        WishListGrid *grid = f.page.grid();
        grid->setFocus();
        // Insert opens the book editor without a record key, which is why the first run is noted
        // as "book ". Return and Enter open the editor that fits the selected row: a book for C,
        // an author for Bob Tide.
        QTest::keyClick(grid, Qt::Key_Insert);
        grid->selectModelRow(f.rowOf("C"));
        QTest::keyClick(grid, Qt::Key_Return);
        grid->selectModelRow(f.rowOf("Bob Tide"));
        QTest::keyClick(grid, Qt::Key_Enter);
        // Delete on an author row does nothing.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(runs, (QStringList{"book ", "book 3", "author 8"}));
        // No question may have been asked so far: a delete confirmation for the author row would
        // show up here.
        QVERIFY(f.dialogs.shown().isEmpty());

        QSignalSpy changed(&f.page, &WishListPage::wishListChanged);
        grid->selectModelRow(f.rowOf("B"));
        // The answer is queued before the key press, because the confirmation is asked while the
        // key is being handled.
        f.dialogs.answer(Dialogs::Answer::Yes);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Delete Book From Wish List"));
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "Dune", "C", "A", "Bob Tide", "Ordered One"}));
        // B was on row 3. The selection goes to the row above it, C, and not to A, which has moved
        // up into row 3.
        QCOMPARE(f.selectedTitle(), QStringLiteral("C"));
        QCOMPARE(changed.size(), 1);
    }

    void doubleClickOpensTheEditors()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        QStringList runs;
        f.recordEditorRuns(runs);
        WishListGrid *grid = f.page.grid();
        const auto doubleClick = [grid](int row) {
            // The click position is taken from the cell itself and sent to the viewport, the
            // widget that receives an item view's mouse events.
            const QRect cell = grid->visualRect(grid->model()->index(row, WishGridCol::Title));
            // A double click follows the press of its first click.
            QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        };
        doubleClick(f.rowOf("A"));
        doubleClick(f.rowOf("Ann Sea"));
        QCOMPARE(runs, (QStringList{"book 1", "author 7"}));
    }

    void savedEditorRebuildsAndReselects()
    {
        Fixture f;
        f.page.showView(WishListView::PendingBooks);
        f.page.grid()->selectModelRow(f.rowOf("B"));
        QSignalSpy changed(&f.page, &WishListPage::wishListChanged);
        // The runner plays the user: it shows the form, fills in fields, presses Save and hands
        // back the form's own result, from which the page learns that it was saved.
        f.page.setWishFormRunner([](TwishForm &form) {
            form.show();
            // Now available: the book leaves the pending view.
            form.findChild<QCheckBox *>("Field_Available")->setChecked(true);
            form.findChild<QLineEdit *>("Field_Title")->setText("B, second edition");
            form.Button_SaveClick();
            return form.result();
        });
        f.page.runCommand(WishListCommand::EditBook);
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "C", "A"}));
        // The selected book is no longer in the view, so nothing is selected. The page does not
        // fall back to a neighbour as it does after a delete.
        QCOMPARE(f.page.selectedRow(), -1);
        QCOMPARE(changed.size(), 1);

        // A new book: the view is rebuilt and the row selected before stays selected.
        f.page.grid()->selectModelRow(f.rowOf("A"));
        f.page.setWishFormRunner([](TwishForm &form) {
            form.show();
            form.findChild<QLineEdit *>("Field_Title")->setText("D");
            form.findChild<QComboBox *>("Field_Author")->lineEdit()->setText("Ann Sea");
            form.Button_SaveClick();
            return form.result();
        });
        f.page.runCommand(WishListCommand::AddBook);
        // The new book goes in ahead of C, so A moves from row 2 to row 3. Keeping A selected
        // means finding the row again after the rebuild instead of reusing its number.
        QCOMPARE(f.titles(), (QStringList{"Ann Sea", "D", "C", "A"}));
        QCOMPARE(f.selectedTitle(), QStringLiteral("A"));
        QCOMPARE(changed.size(), 2);

        // Cancelled: nothing is rebuilt.
        f.catalogue.Database_WishList.SetCell(WishCol::Title, 1, "Changed Behind The Grid");
        f.page.setWishFormRunner([](TwishForm &) { return int(QDialog::Rejected); });
        f.page.runCommand(WishListCommand::EditBook);
        // Still 2: a rejected editor must not send wishListChanged.
        QCOMPARE(changed.size(), 2);
    }

    void deleteBookAndCompleteOrderFromTheEditor()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        f.page.grid()->selectModelRow(f.rowOf("Ordered One"));
        QSignalSpy added(&f.page, &WishListPage::bookAdded);
        QSignalSpy changed(&f.page, &WishListPage::wishListChanged);
        // Completing an order opens a second editor, for the book being added, from inside the
        // first. It needs its own runner, set before the wish editor is run.
        f.page.setBookFormRunner([](TbookForm &book) {
            book.show();
            book.Button_SaveClick();
            return book.result();
        });
        f.page.setWishFormRunner([](TwishForm &form) {
            form.show();
            form.findChild<QComboBox *>("Field_Store")->lineEdit()->setText("Corner Shop");
            form.Button_CompleteOrderClick();
            return form.result();
        });
        f.dialogs.answer(Dialogs::Answer::Yes); // delete the wish list book
        f.page.runCommand(WishListCommand::EditBook);
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Delete Book From Wish List"));
        // One book is added and its key travels with the signal. A row above 0 means that the key
        // was found in Database_Books, so the record is already stored by then.
        QCOMPARE(added.size(), 1);
        const QString bookKey = added.first().first().toString();
        QVERIFY(f.catalogue.Database_Books.FirstRowWithValue(BookCol::RecordKey, bookKey) > 0);
        QVERIFY(!f.titles().contains("Ordered One"));
        // Completing the order both adds a book and deletes the wish, yet the window is told of
        // one change for the whole editor run.
        QCOMPARE(changed.size(), 1);

        // "Delete Book": the editor closes once the grid lost the row.
        f.page.grid()->selectModelRow(f.rowOf("A"));
        f.page.setWishFormRunner([](TwishForm &form) {
            form.show();
            form.Button_DeleteBookClick();
            return form.result();
        });
        f.dialogs.answer(Dialogs::Answer::Yes);
        f.page.runCommand(WishListCommand::EditBook);
        QVERIFY(!f.titles().contains("A"));
        // A was the last of Ann Sea's books, so the selection moves up to B, the same rule as for
        // the Delete key.
        QCOMPARE(f.selectedTitle(), QStringLiteral("B"));
        QCOMPARE(changed.size(), 2);
    }

    void authorEditorFromTheGrid()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        f.page.grid()->selectModelRow(f.rowOf("Bob Tide"));
        f.page.setAuthorFormRunner([](TwishAuthorForm &form) {
            form.show();
            form.findChild<QComboBox *>("Field_Status")->setEditText("Completed");
            form.Button_SaveClick();
            return form.result();
        });
        f.page.runCommand(WishListCommand::EditAuthor);
        // On an author row the ISBN column carries the author's status, with a trailing space that
        // is part of the expected text.
        QCOMPARE(f.page.controller()->model()->text(f.page.selectedRow(), WishGridCol::Isbn),
                 QStringLiteral("Completed "));

        // Deleting an author from another opener: the page's view follows.
        f.page.showView(WishListView::InactiveAuthors);
        QSignalSpy deleted(&f.page, &WishListPage::authorDeleted);
        f.page.setAuthorFormRunner([](TwishAuthorForm &form) {
            form.show();
            form.Button_DeleteAuthorClick();
            return form.result();
        });
        f.dialogs.answer(Dialogs::Answer::Yes);
        // The author is named by key and no row has been selected. The view held just Dee Idle, so
        // it must end up empty.
        QVERIFY(f.page.editAuthor("6"));
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(f.titles(), QStringList{});
    }

    void contextMenu()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        // On an author row the commands that need a book are greyed, while adding a book and the
        // author entries stay enabled. VisitWebsite is greyed because Ann Sea has no address.
        QMenu *menu = f.page.prepareContextMenu(f.rowOf("Ann Sea"));
        QCOMPARE(menuSeen(menu),
                 (QStringList{"AddBook", "EditBook (disabled)", "DeleteBook (disabled)", "DuplicateBook (disabled)",
                              "MoveUp (disabled)", "MoveDown (disabled)", "CopyToClipboard", "EditAuthor", "ViewAuthor",
                              "VisitWebsite (disabled)"}));
        QSignalSpy viewAuthor(&f.page, &WishListPage::viewAuthorRequested);
        menuAction(menu, "ViewAuthor")->trigger();
        QCOMPARE(viewAuthor.last().first().toString(), QStringLiteral("Ann Sea"));

        // A book in a series the browse list lists.
        QSignalSpy viewSeries(&f.page, &WishListPage::viewSeriesRequested);
        // The menu is prepared afresh for each row, and its enabled states hold for that row.
        // Prepare it again before reading or triggering entries for another one.
        menu = f.page.prepareContextMenu(f.rowOf("Dune"));
        QCOMPARE(menuSeen(menu).last(), QStringLiteral("ViewSeries"));
        menuAction(menu, "ViewSeries")->trigger();
        QCOMPARE(viewSeries.last().first().toString(), QStringLiteral("Dune Saga"));
        // A book without a series has none to view.
        menu = f.page.prepareContextMenu(f.rowOf("C"));
        QCOMPARE(menuSeen(menu).last(), QStringLiteral("ViewSeries (disabled)"));
        QVERIFY(menuSeen(menu).contains("MoveDown") && menuSeen(menu).contains("DuplicateBook"));

        // Duplicating through the menu.
        f.dialogs.answer(Dialogs::Answer::Yes);
        // No row was selected by hand here, so the command has to act on C, the row the menu was
        // prepared for.
        menuAction(menu, "DuplicateBook")->trigger();
        QCOMPARE(f.titles().count("C"), 2);
    }

    void visitWebsiteOpensOnlyWebAddresses()
    {
        Fixture f;
        f.page.showView(WishListView::InactiveAuthors);
        QMenu *menu = f.page.prepareContextMenu(0);
        QVERIFY(menuSeen(menu).contains("VisitWebsite"));
        menuAction(menu, "VisitWebsite")->trigger();
        QCOMPARE(f.opened, QList<QUrl>{QUrl("http://dee.example.com")});

        // This address does have a scheme, but not a web one. The opener must not be called, so
        // the list keeps its single entry from before.
        f.catalogue.Database_Authors.SetCell(AuthorCol::Url, 4, "javascript:alert(1)");
        f.page.runCommand(WishListCommand::VisitWebsite);
        QCOMPARE(f.opened.size(), 1);
    }

    void searchFooter()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        QSignalSpy toggled(&f.page, &WishListPage::searchFooterToggled);
        GridFindBar *footer = f.page.searchFooter();
        QVERIFY(!footer->isVisible());
        f.page.toggleSearchFooter();
        QVERIFY(footer->isVisible());
        QCOMPARE(toggled.last().first().toBool(), true);

        // Typed in lower case, it still finds "Ordered One", so the search ignores case.
        footer->Field_Find->setText("ordered");
        QVERIFY(f.page.find(true));
        QCOMPARE(f.selectedTitle(), QStringLiteral("Ordered One"));
        // The selection is now on the last row while Dune is on row 1, so the search is not
        // confined to the rows below the selection.
        footer->Field_Find->setText("Dune");
        QVERIFY(f.page.find(true));
        QCOMPARE(f.selectedTitle(), QStringLiteral("Dune")); // the title, then its series
        QVERIFY(f.page.find(true));
        // The search goes on from the current cell: the same text is found again on the same row,
        // in the series "Dune Saga", before any other row is tried.
        QCOMPARE(f.page.grid()->currentIndex().column(), int(WishGridCol::Series));
        footer->Field_Find->setText("nowhere");
        QVERIFY(!f.page.find(true));
        // The hidden columns are not searched: "7" is only a key.
        footer->Field_Find->setText("7");
        QVERIFY(!f.page.find(true));

        // Its close button is the footer's "Exit Search".
        QTest::mouseClick(footer->findChild<QToolButton *>("Button_ExitSearch"), Qt::LeftButton);
        QVERIFY(!footer->isVisible());
        QCOMPARE(toggled.last().first().toBool(), false);
        f.page.toggleSearchFooter();
        // The footer was open again, so this checks that activating the module closes it too.
        f.page.activateModule();
        QVERIFY(!footer->isVisible());
    }

    void highlight()
    {
        Fixture f;
        f.page.showView(WishListView::AllBooks);
        f.page.toggleSearchFooter();
        GridFindBar *footer = f.page.searchFooter();
        // The highlight works on the footer's text without regard to case, so "sea" matches "Ann
        // Sea". Closing the bar has to clear it, or the marks would stay in the grid with no
        // footer to remove them.
        footer->Field_Find->setText("sea");
        footer->Button_Highlight->setChecked(true);
        QVERIFY(f.page.grid()->highlight().matches(QByteArray(" Ann Sea")));
        footer->closeBar();
        QVERIFY(f.page.grid()->highlight().isEmpty());
    }

    // Each row becomes one run of jumpToAuthor(). The column names must match the QFETCH names
    // there.
    void jumpToAuthor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("selected");

        QTest::newRow("an author with books") << "Bob Tide"
                                              << "Wish List By All Books"
                                              << "Bob Tide";
        QTest::newRow("an inactive author") << "Dee Idle"
                                            << "Wish List By Inactive Authors"
                                            << "Dee Idle";
        // The jump still switches to the inactive view, but a hidden author has no row there, so
        // the expected selection is empty.
        QTest::newRow("a hidden author") << "Cy Hidden"
                                         << "Wish List By Inactive Authors"
                                         << "";
    }

    void jumpToAuthor()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, selected);
        Fixture f;
        f.page.jumpToAuthor(name);
        QCOMPARE(f.page.title(), title);
        // A negative row means that nothing is selected, and the empty string then matches the
        // hidden author's row of the table.
        QCOMPARE(f.page.selectedRow() >= 0 ? f.selectedTitle() : QString(), selected);
    }

    void jumpFromABook()
    {
        Fixture f;
        // No view is shown beforehand, so the jump has to choose one. The row it returns must be
        // Bob Tide's place in the view it has just built.
        const int row = f.page.jumpToAuthorOfBook("100");
        QCOMPARE(row, f.rowOf("Bob Tide"));
        QCOMPARE(f.selectedTitle(), QStringLiteral("Bob Tide"));
    }

    void largeWishListKeepsItsRowHeights()
    {
        // Many authors: every author row takes its height without the view laying
        // itself out row by row.
        QList<QStringList> authors;
        QList<QStringList> wishes;
        for (int i = 1; i <= 2000; ++i) {
            // The number is padded to five digits, as in "Author 00001", so sorting by name gives
            // the same order as sorting by number.
            authors.append(author(QString::number(i), QStringLiteral("Author %1").arg(i, 5, 10, QChar(u'0'))));
            for (int b = 0; b < 5; ++b)
                wishes.append(wish(QString::number(i * 10 + b), QString::number(i), "Book", "1"));
        }
        Catalogue c = catalogue(authors, wishes);
        ScriptedDialogs dialogs;
        TestDataDir dir;
        WishListPage page(c, dialogs, dir.dataDirectory());
        page.resize(800, 400);
        page.show();
        page.showView(WishListView::AllBooks);
        WishListGrid *grid = page.grid();
        // 2000 authors with 5 books each give 2000 + 10000 rows. Each author takes a block of 6,
        // so author n is on row 6 * (n - 1) and the last one on row 11994.
        QCOMPARE(grid->model()->rowCount(), 12000);
        QCOMPARE(grid->rowHeight(6 * 1999), 26);
        QCOMPARE(grid->rowHeight(6 * 1999 + 1), WishListGrid::kBookRowHeight);
        // The header's length is the sum of the row heights, so this covers all 12000 rows without
        // asking for each one.
        QCOMPARE(grid->verticalHeader()->length(), 2000 * 26 + 10000 * WishListGrid::kBookRowHeight);
        page.grid()->selectModelRow(11999);
        // Selecting the last row has to scroll to it. With wrong heights the bottom of the
        // viewport would show an earlier row, or none, for which rowAt() gives -1.
        QCOMPARE(grid->rowAt(grid->viewport()->height() - 1) >= 11990, true);
    }
};

// Supplies main() with an application object that runs the slots. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestWishListPage)
#include "test_wishlist_page.moc"
