/*
 * Tests browsing books by author, series or category, first through plain functions and then
 * through the panel built on them. The functions fill the entry list, turn a picked entry into
 * book rows, choose which entry to select, and work out the state of the context menu. BrowsePanel
 * adds the widgets, passes picks and requests on as signals, and deletes through scripted dialogs.
 * Expected rows and positions follow from one small catalogue, in which some records share a name,
 * some have no books, and some books point to keys that do not exist.
 */
#include "browse/BrowseList.h"
#include "browse/ui/BrowsePanel.h"
#include "support/CatalogueBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTables.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// A books row: key, title, series key, book number, author key and category key.
QStringList book(const QString &key, const QString &series, const QString &number, const QString &author,
                 const QString &category)
{
    // Cells are set by column number and the others stay empty. The row ends at Category, so
    // setting a later column here needs a longer list first.
    QStringList cells(BookCol::Category + 1);
    cells[BookCol::RecordKey] = key;
    cells[BookCol::Title] = QStringLiteral("Title ") + key;
    cells[BookCol::Series] = series;
    cells[BookCol::BookNumber] = number;
    cells[BookCol::Author] = author;
    cells[BookCol::Category] = category;
    return cells;
}

// Returns the builder and not the finished catalogue, so a test can add records before building,
// as panel() does with one more series. Rows count from 1, so b1 is row 1 and b5 is row 5. The odd
// records are deliberate cases: s1 and s3 share the name "Dune", a3 has no display name, a5, s4
// and c3 have no books, and b4 and b5 refer to the unknown keys c9 and s9.
CatalogueBuilder smallCatalogue()
{
    return CatalogueBuilder()
        .author("a1", "Smith, Ann", "Ann Smith")
        .author("a2", "Brown, Bob", "bob Brown")
        .author("a3", "Nameless", "")
        .author("a4", "Lee & Co", "Lee & Co")
        .author("a5", "Kim", "Kim")
        .series("s1", "Dune")
        .series("s2", "Alpha")
        .series("s3", "Dune")
        .series("s4", "Empty One")
        .category("c1", "SF")
        .category("c2", "art")
        .category("c3", "Poetry")
        .row(TableId::Books, book("b1", "s1", "2", "a1", "c1"))
        .row(TableId::Books, book("b2", "s2", "1", "a2", "c2"))
        .row(TableId::Books, book("b3", "s3", "1", "a1", ""))
        .row(TableId::Books, book("b4", "", "", "a4", "c9"))
        .row(TableId::Books, book("b5", "s9", "", "a2", "c1"));
}

// Keeps order and duplicates, so the lists compared with it also check the sorting and the two
// entries named "Dune".
QStringList textsOf(const std::vector<BrowseEntry> &entries)
{
    QStringList texts;
    for (const BrowseEntry &entry : entries)
        texts.append(entry.text);
    return texts;
}

// What FillBrowseList gives for the series of the small catalogue, which entries() verifies. The
// selection rules are tested on it by position: 0 is the empty entry, 2 and 3 are the two "Dune"
// entries.
const std::vector<BrowseEntry> kSeriesEntries = {{"", BrowseIcon::NoSeries},
                                                 {"Alpha", BrowseIcon::Series},
                                                 {"Dune", BrowseIcon::Series},
                                                 {"Dune", BrowseIcon::Series},
                                                 {"Empty One", BrowseIcon::Series}};

} // namespace

// Tests that need a catalogue build their own, so renaming or deleting records in one does not
// reach the next.
class TestBrowseList : public QObject
{
    Q_OBJECT

private slots:
    // Entries are sorted without regard to case: "bob Brown" stands between "Ann Smith" and "Kim",
    // and "art" before "Poetry". Author a3 has an empty display name and is left out. Series and
    // categories begin with an empty entry for books that have none; authors have no such entry.
    void entries_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("authors show display names") << 0 << QStringList{"Ann Smith", "bob Brown", "Kim", "Lee & Co"};
        QTest::newRow("series with the empty entry first")
            << 1 << QStringList{"", "Alpha", "Dune", "Dune", "Empty One"};
        QTest::newRow("categories") << 2 << QStringList{"", "art", "Poetry", "SF"};
    }
    void entries()
    {
        QFETCH(int, what);
        QFETCH(QStringList, texts);
        const Catalogue c = smallCatalogue().build();
        const std::vector<BrowseEntry> entries = FillBrowseList(c, BrowseWhat(what));
        // The number from the data row is cast to BrowseWhat, so 0, 1 and 2 must go on meaning
        // authors, series and categories in that order.
        QCOMPARE(textsOf(entries), texts);
        if (what == 1)
            QVERIFY(entries == kSeriesEntries);
        if (what == 2)
            QCOMPARE(entries.front().icon, BrowseIcon::NoCategory);
        if (what == 0)
            QCOMPARE(entries.front().icon, BrowseIcon::Author);
        // The leading space is part of each text: the menu joins it directly to its verb, as in
        // "&View" + " Series" + "...".
        QCOMPARE(BrowseWhatTexts(), (QStringList{" Author", " Series", " Category"}));
    }

    // A list filled again after its table changed shows the change; filled again without
    // one, it is the same list.
    void entriesFollowChanges()
    {
        // Filling the author list between the series fills makes sure that a result kept for one
        // table is neither returned for another nor lost because of it.
        Catalogue c = smallCatalogue().build();
        QCOMPARE(textsOf(FillBrowseList(c, BrowseWhat::Series)),
                 (QStringList{"", "Alpha", "Dune", "Dune", "Empty One"}));
        QCOMPARE(textsOf(FillBrowseList(c, BrowseWhat::Authors)),
                 (QStringList{"Ann Smith", "bob Brown", "Kim", "Lee & Co"}));
        const int nameColumn = c.Database_Series.FindColumn(QStringLiteral("Series Name"));
        QVERIFY(nameColumn >= 0);
        // Row 2 is s2, "Alpha". Renamed to "zeta" it must also move from the second place to the
        // last, so the list has to be sorted again and not just relabelled.
        c.Database_Series.SetCell(nameColumn, 2, QStringLiteral("zeta"));
        QCOMPARE(textsOf(FillBrowseList(c, BrowseWhat::Series)),
                 (QStringList{"", "Dune", "Dune", "Empty One", "zeta"}));
        QCOMPARE(textsOf(FillBrowseList(c, BrowseWhat::Series)),
                 (QStringList{"", "Dune", "Dune", "Empty One", "zeta"}));
        QCOMPARE(textsOf(FillBrowseList(c, BrowseWhat::Authors)),
                 (QStringList{"Ann Smith", "bob Brown", "Kim", "Lee & Co"}));
    }

    // An author pick compares with the author name, a series or category pick with its name, and
    // both respect case. Equal names are taken together: "Dune" stands for s1 and s3 and so finds
    // b1 and b3, rows 1 and 3.
    void pick_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("title");
        QTest::newRow("author by author name") << 0 << "Smith, Ann" << QList<int>{1, 3} << "Smith, Ann";
        QTest::newRow("ampersand shown as it is") << 0 << "Lee & Co" << QList<int>{4} << "Lee & Co";
        QTest::newRow("display name does not match") << 0 << "Ann Smith" << QList<int>{} << "Ann Smith";
        QTest::newRow("two series of one name") << 1 << "Dune" << QList<int>{1, 3} << "Dune";
        // The empty entry gathers books without a series and books whose series key is not in the
        // table: b4 has none and b5 names s9, giving rows 4 and 5.
        QTest::newRow("no series, unknown key too") << 1 << "" << QList<int>{4, 5} << "No Series";
        QTest::newRow("exact comparison") << 1 << "dune" << QList<int>{} << "dune";
        QTest::newRow("category") << 2 << "SF" << QList<int>{1, 5} << "SF";
        // The same rule for categories: b3 has none and b4 names the unknown c9, so rows 3 and 4
        // are expected.
        QTest::newRow("no category") << 2 << "" << QList<int>{3, 4} << "No Category";
    }
    void pick()
    {
        QFETCH(int, what);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QFETCH(QString, title);
        const Catalogue c = smallCatalogue().build();
        // The 7 is arbitrary; it only has to come back unchanged in browseIndex.
        const BookListFill fill = BrowsePickFill(c, BrowseWhat(what), text, 7);
        QCOMPARE(fill.kind, ListKind::BrowseSelection);
        QCOMPARE(fill.title, title);
        QCOMPARE(fill.seriesBrowse, what == 1);
        QCOMPARE(fill.browseIndex, 7);
        // rows is a function inside the fill, so the matching books are worked out when it is
        // called.
        const std::vector<int> got = fill.rows();
        QCOMPARE(QList<int>(got.begin(), got.end()), rows);
    }

    // A key given to two records names the last of them.
    void pickFollowsTheLastRecordOfAKey()
    {
        // Key s1 is first called "Dune" and later "Other", and the later record wins. Book b1
        // therefore belongs to "Other", and "Dune" finds only b2 through s2.
        const Catalogue c = CatalogueBuilder()
                                .series("s1", "Dune")
                                .series("s2", "Dune")
                                .series("s1", "Other")
                                .row(TableId::Books, book("b1", "s1", "1", "", ""))
                                .row(TableId::Books, book("b2", "s2", "1", "", ""))
                                .build();
        QVERIFY(BrowsePickRows(c, BrowseWhat::Series, "Dune") == std::vector<int>{2});
        QVERIFY(BrowsePickRows(c, BrowseWhat::Series, "Other") == std::vector<int>{1});
    }

    // One table serves three functions, chosen by the rule column. Positions refer to
    // kSeriesEntries and -1 means no entry, both as the current position and as the result.
    void selectionRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // Of two equal texts the last is taken: "Dune" is at 2 and 3, and 3 is expected.
        QTest::newRow("reselect last equal") << "reselect"
                                             << "Dune" << -1 << 3;
        // With nothing selected the text is empty, which equals the text of the empty entry at 0,
        // so that entry becomes selected.
        QTest::newRow("reselect nothing selected") << "reselect"
                                                   << "" << -1 << 0;
        QTest::newRow("reselect gone") << "reselect"
                                       << "Gone" << -1 << -1;
        // The text may occur anywhere in an entry: "uN" is found inside "Dune", first at 2.
        QTest::newRow("filter first, case ignored") << "filter"
                                                    << "uN" << -1 << 2;
        QTest::newRow("filter no match") << "filter"
                                         << "zz" << 2 << -1;
        // An empty filter selects nothing, although an empty text would be found in the very first
        // entry.
        QTest::newRow("filter empty") << "filter"
                                      << "" << 2 << -1;
        QTest::newRow("search next") << "search"
                                     << "du" << 2 << 3;
        QTest::newRow("search wraps") << "search"
                                      << "du" << 3 << 2;
        // Without a selection the search begins at the top, so "du" finds 2 and not 3.
        QTest::newRow("search without selection") << "search"
                                                  << "du" << -1 << 2;
        // From 4 the search goes on at 0: the empty entry and "Alpha" contain no "e", and "Dune"
        // at 2 does.
        QTest::newRow("search wraps past the top") << "search"
                                                   << "e" << 4 << 2;
        // Starting at 1 the search visits 2, 3, 4 and 0 before coming back to 1, so the only match
        // is found again instead of giving -1.
        QTest::newRow("search current checked last") << "search"
                                                     << "alpha" << 1 << 1;
        QTest::newRow("search no match") << "search"
                                         << "zz" << 1 << -1;
    }
    void selectionRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(int, current);
        QFETCH(int, expected);
        // Only the search depends on the current position; in the other rows that column has no
        // effect.
        const int got = rule == "reselect" ? BrowseReselect(kSeriesEntries, text)
                        : rule == "filter" ? BrowseFilterFirst(kSeriesEntries, text)
                                           : BrowseSearchNext(kSeriesEntries, text, current);
        QCOMPARE(got, expected);
    }

    // Three rules decide the flags: a record can be deleted only while no book uses it, editing is
    // offered for authors alone, and the wish list entry needs both an author list and a shown
    // wish list.
    void menu_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wishShown");
        // view enabled, edit visible, delete enabled, wish list visible
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("used author") << 0 << true << "Smith, Ann" << true << QList<bool>{true, true, false, true};
        // No book belongs to a5, so "Kim" can be deleted; hiding the wish list changes only the
        // last flag.
        QTest::newRow("unused author, no wish list")
            << 0 << true << "Kim" << false << QList<bool>{true, true, true, false};
        // Without a selection the author entries stay visible but cannot be used, so the menu
        // keeps its shape.
        QTest::newRow("nothing selected") << 0 << false << "" << true << QList<bool>{false, true, false, true};
        QTest::newRow("first of two equal series used")
            << 1 << true << "Dune" << true << QList<bool>{true, false, false, false};
        QTest::newRow("unused series") << 1 << true << "Empty One" << true << QList<bool>{true, false, true, false};
        // The empty entry is selected but has no record behind it, so there is nothing to view or
        // delete.
        QTest::newRow("empty entry") << 1 << true << "" << true << QList<bool>{false, false, false, false};
        QTest::newRow("used category") << 2 << true << "art" << true << QList<bool>{true, false, false, false};
        QTest::newRow("unused category") << 2 << true << "Poetry" << true << QList<bool>{true, false, true, false};
    }
    void menu()
    {
        QFETCH(int, what);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(bool, wishShown);
        QFETCH(QList<bool>, flags);
        const Catalogue c = smallCatalogue().build();
        const BrowseMenuState state = BrowseMenuFor(c, BrowseWhat(what), selected, text, wishShown);
        const QString whatText = BrowseWhatText(BrowseWhat(what));
        QCOMPARE(state.viewCaption, "&View" + whatText + "...");
        QCOMPARE(state.editCaption, "&Edit" + whatText + "...");
        QCOMPARE(state.deleteCaption, "&Delete" + whatText + "...");
        QCOMPARE((QList<bool>{state.viewEnabled, state.editVisible, state.deleteEnabled, state.wishListVisible}),
                 flags);
        // Edit and wish list are enabled exactly when view is, even in rows where they are hidden;
        // visibility is a separate matter.
        QCOMPARE(state.editEnabled, state.viewEnabled);
        QCOMPARE(state.wishListEnabled, state.viewEnabled);
    }

    // Goes through refusal, confirmation, a name still in use, and the last record of a table. The
    // answer is set before the call, since the question is asked and answered inside it.
    void deleteEntry()
    {
        Catalogue c = smallCatalogue().build();
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::No);
        QVERIFY(!DeleteBrowseEntry(c, dialogs, BrowseWhat::Series, "Empty One"));
        QCOMPARE(dialogs.last().caption, QString("Delete Series"));
        QCOMPARE(dialogs.last().text, QString("Are you sure you wish to delete the selected series?"));
        // After "No" the table has to be unchanged, not merely the result false.
        QCOMPARE(KeysOf(c.Database_Series), (QStringList{"s1", "s2", "s3", "s4"}));

        dialogs.answer(Dialogs::Answer::Yes);
        QVERIFY(DeleteBrowseEntry(c, dialogs, BrowseWhat::Series, "Empty One"));
        QCOMPARE(KeysOf(c.Database_Series), (QStringList{"s1", "s2", "s3"}));

        // A used name is not deleted, and nothing is asked.
        dialogs.clear();
        // Book b2 uses "Alpha". The dialogs were cleared just before, so an empty list means that
        // this call asked nothing.
        QVERIFY(!DeleteBrowseEntry(c, dialogs, BrowseWhat::Series, "Alpha"));
        QVERIFY(dialogs.shown().isEmpty());

        // The only record is emptied.
        c.Database_Categories = CatalogueBuilder().category("c7", "Poetry").build().Database_Categories;
        dialogs.answer(Dialogs::Answer::Yes);
        QVERIFY(DeleteBrowseEntry(c, dialogs, BrowseWhat::Categories, "Poetry"));
        QCOMPARE(dialogs.last().caption, QString("Delete Category"));
        // The table keeps one row with an empty key instead of becoming empty, so the result is a
        // list with one empty string and not an empty list.
        QCOMPARE(KeysOf(c.Database_Categories), QStringList{""});
        QCOMPARE(c.Database_Categories.GetCell(1, 1), QString());
    }

    // Once the window offers them, "&Edit Author..." asks for the author's key and
    // "View &Wish List..." for the entry's text, the name the wish list looks for.
    void authorEditorAndWishListEntries()
    {
        Catalogue c = smallCatalogue().build();
        ScriptedDialogs dialogs;
        BrowsePanel panel(c, dialogs, nullptr);
        // "Kim" is looked up in a list filled from the same catalogue, because the panel selects
        // by position. The name has equal author and display names, so both meanings of the text
        // agree.
        panel.selectIndex(int(textsOf(FillBrowseList(c, BrowseWhat::Authors)).indexOf("Kim")));
        auto *edit = panel.findChild<QAction *>("Menu_Browse_Edit");
        auto *wish = panel.findChild<QAction *>("Menu_Browse_WishList");
        panel.prepareMenu();
        // Both entries are disabled despite the selected author, because the window has not yet
        // said that it can handle them.
        QVERIFY(!edit->isEnabled() && !wish->isEnabled());

        panel.setAuthorEditorAvailable(true);
        panel.setWishListJumpAvailable(true);
        // prepareMenu brings the actions up to date without opening the menu, so it is called
        // again after each change of the settings.
        panel.prepareMenu();
        QVERIFY(edit->isEnabled() && wish->isEnabled());
        QStringList asked;
        connect(&panel, &BrowsePanel::editAuthorRequested, this, [&](const QString &key) { asked << "edit " + key; });
        connect(&panel, &BrowsePanel::wishListRequested, this, [&](const QString &name) { asked << "wish " + name; });
        edit->trigger();
        wish->trigger();
        // The editor gets the record key "a5" and the wish list the name "Kim"; exchanging the two
        // would leave either receiver looking for something it does not know.
        QCOMPARE(asked, (QStringList{"edit a5", "wish Kim"}));

        panel.setWishListShown(false);
        panel.prepareMenu();
        QVERIFY(!wish->isVisible());
    }

    // One long walk through the panel in which later steps rely on the state left by earlier ones,
    // above all on the list after the added series: "", "Aa", "Alpha", "Dune", "Dune", "Empty
    // One". Moving a step changes the positions expected after it.
    void panel()
    {
        Catalogue c = smallCatalogue().build();
        ScriptedDialogs dialogs;
        BrowsePanel panel(c, dialogs, nullptr);
        // The delete at the end of this test changes the catalogue, so the panel is given it as
        // writable.
        panel.setWritableCatalogue(&c);
        panel.resize(300, 500);
        panel.show();

        auto *what = panel.findChild<QComboBox *>("Field_BrowseWhat");
        QVERIFY(what);
        QCOMPARE(what->count(), 3);
        QCOMPARE(what->itemText(1), QString(" Series"));
        QCOMPARE(panel.choice(), BrowseWhat::Authors);
        // Four of the five authors appear; a3 has no display name.
        QCOMPARE(panel.model()->rowCount(), 4);

        // Refresh with nothing selected selects the empty entry.
        what->setCurrentIndex(1);
        panel.refresh();
        QCOMPARE(panel.selectedIndex(), 0);

        // Refresh keeps the selection by its text.
        panel.selectIndex(1);
        // The new series "Aa" sorts before "Alpha" and pushes it from 1 to 2. Keeping the old
        // position would select "Aa" without anyone having chosen it.
        c.Database_Series = smallCatalogue().series("s5", "Aa").build().Database_Series;
        panel.refresh();
        QCOMPARE(panel.selectedText(), QString("Alpha"));
        QCOMPARE(panel.selectedIndex(), 2);

        // The pick asks for the books of the selected entry.
        BookListFill picked;
        int picks = 0;
        // Keeps the latest fill and counts the calls, so later steps can tell a new pick from an
        // old one.
        connect(&panel, &BrowsePanel::pickRequested, this, [&](const BookListFill &fill) {
            picked = fill;
            ++picks;
        });
        panel.pick();
        QCOMPARE(picks, 1);
        QCOMPARE(picked.kind, ListKind::BrowseSelection);
        QCOMPARE(picked.title, QString("Alpha"));
        QVERIFY(picked.seriesBrowse);
        QCOMPARE(picked.browseIndex, 2);
        // "Alpha" is s2, used only by b2, which is row 2 of the books and here also happens to
        // equal the browse index.
        QVERIFY(picked.rows() == std::vector<int>{2});

        // Quick filter: typing selects the first match, Enter and " Search" the next.
        auto *search = panel.findChild<QLineEdit *>("Field_Search");
        auto *searchButton = panel.findChild<QPushButton *>("Button_SearchList");
        QVERIFY(search && searchButton);
        QVERIFY(!searchButton->isEnabled());
        QTest::keyClicks(search, "dU");
        QVERIFY(searchButton->isEnabled());
        // "dU" first matches the "Dune" at 3. Enter moves on to the second one at 4, and the
        // button then wraps round to 3 again.
        QCOMPARE(panel.selectedIndex(), 3);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(panel.selectedIndex(), 4);
        searchButton->click();
        QCOMPARE(panel.selectedIndex(), 3);

        // Nothing selected: no pick.
        panel.selectIndex(-1);
        // An empty selection is not the same as the selected empty entry, which would pick the
        // books without a series.
        panel.pick();
        QCOMPARE(picks, 1);

        // The rebuild picks again only while the book list has items.
        panel.selectIndex(3);
        // The argument says whether the book list has items; with false the count of picks must
        // stay at 1.
        panel.rebuildPick(false);
        QCOMPARE(picks, 1);
        panel.rebuildPick(true);
        QCOMPARE(picks, 2);
        QCOMPARE(picked.title, QString("Dune"));
        // Both series named "Dune" are picked together again, b1 and b3, although only one of
        // their entries is selected.
        QVERIFY(picked.rows() == (std::vector<int>{1, 3}));

        // A right click selects the entry under the mouse, none below the last.
        auto *list = panel.findChild<QListView *>("List_Browse");
        QVERIFY(list);
        // visualRect and the point passed to showMenuAt are both in the coordinates of the list's
        // viewport, so no conversion is needed.
        const QRect second = list->visualRect(panel.model()->index(1));
        panel.showMenuAt(second.center());
        QCOMPARE(panel.selectedIndex(), 1);
        QCOMPARE(panel.menu()->actions().first()->text(), QString("&View Series..."));
        panel.menu()->hide();
        // Two pixels above the bottom edge of a 500 high panel lies well below the six entries, so
        // the point meets none of them.
        panel.showMenuAt(QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(panel.selectedIndex(), -1);
        QVERIFY(!panel.menu()->actions().first()->isEnabled());
        panel.menu()->hide();

        // Delete through the menu, then the list is refreshed.
        panel.selectIndex(5);
        // Position 5 follows from the added "Aa"; in the small catalogue alone this entry is at 4.
        QCOMPARE(panel.selectedText(), QString("Empty One"));
        panel.prepareMenu();
        auto *remove = panel.findChild<QAction *>("Menu_Browse_Delete");
        auto *edit = panel.findChild<QAction *>("Menu_Browse_Edit");
        QVERIFY(remove && edit);
        QCOMPARE(remove->text(), QString("&Delete Series..."));
        QVERIFY(remove->isEnabled());
        QVERIFY(!edit->isVisible());
        // Triggering the action asks its question at once, so the answer has to be ready
        // beforehand.
        dialogs.answer(Dialogs::Answer::Yes);
        remove->trigger();
        QVERIFY(!textsOf(panel.model()->entries()).contains("Empty One"));
        // The refresh looks for the old text "Empty One", finds it gone and selects nothing,
        // instead of moving to a neighbour that a further delete could hit.
        QCOMPARE(panel.selectedIndex(), -1);
    }
};

// Supplies main with the application object that the panel's widgets need, and runs the slots
// above.
QTEST_MAIN(TestBrowseList)
#include "test_browse_list.moc"
