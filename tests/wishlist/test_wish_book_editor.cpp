// The rules of the wish book editor without its window: what a save writes (entry
// status, the swapped release columns, names for series, category and store, new
// lookup records), loading a record, the enabling of the controls, the shipped date
// that may not precede the ordered one, and the questions of closing.
#include "WishListFixture.h"
#include "core/RegionalFormats.h"
#include "support/ScriptedDialogs.h"
#include "wishlist/WishBookEditor.h"

#include <QtTest>

using namespace wishfixture;

namespace {

// Fixed date served by every test's clock. The expected default year 2024 and the dates a new
// record starts with both rest on it, so changing it means changing those expectations too.
const QDate kToday(2024, 5, 10);

// Each lookup table gets its own key range: authors 1 and 2, series 5, category 6, store 7. Tests
// lean on these names being the listed ones, so "Corner Shop" is a known store while "Market
// Stall" is not.
Catalogue lookupCatalogue(const QList<QStringList> &wishes = {})
{
    Catalogue c = catalogue({author("1", "Jane Austen"), author("2", "Mark Twain")}, wishes);
    FillRecords(c.Database_Series, {{"5", "Classics"}});
    FillRecords(c.Database_Categories, {{"6", "Fiction"}});
    FillRecords(c.Database_Stores, {{"7", "Corner Shop"}});
    return c;
}

// A new editor with today's date and its lists, as the window prepares it.
struct Editor
{
    // Saves go into the caller's catalogue and the tests read the results back from there, so the
    // catalogue is declared before the editor. prepareToShow is left to each test because a loaded
    // record needs LoadWishBook to run first.
    explicit Editor(Catalogue &c) : editor(c)
    {
        // Replaces the clock before anything asks for today's date; otherwise the default dates
        // and release year would follow the day on which the tests run.
        editor.setClock([] { return kToday; });
    }
    WishBookEditor editor;
};

// The cells of the record with the key, from "Record Key" on.
QStringList cellsOf(const Catalogue &c, const QString &key)
{
    // The list starts at column 0, so an index into it equals the table column and the WishCol
    // constants can be used on it directly.
    const CatalogTable &wishes = c.Database_WishList;
    const int row = wishes.FirstRowWithValue(WishCol::RecordKey, key);
    QStringList cells;
    // Row 0 is not a record, so a key that is not found leaves the list empty. Callers index the
    // result without checking its size and therefore must pass a key that exists.
    for (int col = 0; row > 0 && col < wishes.ColCount(); ++col)
        cells.append(wishes.GetCell(col, row));
    return cells;
}

// The names (column 1) of a lookup table's records, in table order.
QStringList namesOf(const CatalogTable &table)
{
    QStringList names;
    // Records start at row 1. A blank record would appear here as an empty name, which is how the
    // empty catalogue test notices one left behind.
    for (int row = 1; row < table.RowCount(); ++row)
        names.append(table.GetCell(1, row));
    return names;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Each test builds its own catalogue and editor, so no records carry over from one
// to the next; only the regional format is shared.
class TestWishBookEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the other slots. The expected date cells are written day first, so 5
        // January 2024 must come out as 05/01/2024; another locale would break those comparisons.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    }

    // Availability, store, release and dates as the window leaves them, and the cells a
    // save writes: release month (column 5), release year (column 10), "Ordered From",
    // the two dates, "Available" and "Entry Status".
    void saveRules_data()
    {
        // QFETCH looks columns up by name and type, so these must agree with the fetches in
        // saveRules. The values in each row below follow the order of these calls.
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("releaseUse");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QStringList>("cells");

        // The last cell follows from the inputs: any store text gives 3, otherwise available gives
        // 2, otherwise 1. Here there is no store and the book is not available, so the status is 1
        // and the ticked release date is kept.
        QTest::newRow("pending, released March 2011")
            << false << "" << true << "March" << false << false << QStringList{"March", "2011", "", "", "", "N", "1"};
        QTest::newRow("pending, no release date")
            << false << "" << false << "March" << false << false << QStringList{"", "", "", "", "", "N", "1"};
        // The month is optional: with the release box ticked and no month chosen, the year is
        // still written alone.
        QTest::newRow("release year without a month")
            << false << "" << true << "" << false << false << QStringList{"", "2011", "", "", "", "N", "1"};
        // May 2011 is filled in and ticked, yet both cells end up empty, because a book that is
        // already available has no release date to wait for.
        QTest::newRow("available: the release date is cleared")
            << true << "" << true << "May" << false << false << QStringList{"", "", "", "", "", "Y", "2"};
        QTest::newRow("ordered with both dates")
            << true << "Corner Shop" << false << "" << true << true
            << QStringList{"", "", "Corner Shop", "05/01/2024", "09/01/2024", "Y", "3"};
        QTest::newRow("ordered, dates unticked") << true << "Corner Shop" << false << "" << false << false
                                                 << QStringList{"", "", "Corner Shop", "", "", "Y", "3"};
        // The shipped date counts only while ordered is ticked as well. The tick and the date of 9
        // January are both present here, and the cell still stays empty.
        QTest::newRow("shipped ticked without ordered is disabled")
            << true << "Corner Shop" << false << "" << false << true
            << QStringList{"", "", "Corner Shop", "", "", "Y", "3"};
        // The store is written as plain text, listed or not. Only the ordered date is ticked, so
        // the shipped cell stays empty.
        QTest::newRow("a store never looked up") << true << "Market Stall" << false << "" << true << false
                                                 << QStringList{"", "", "Market Stall", "05/01/2024", "", "Y", "3"};
        // Unticking "Book Is Available" disables the store: nothing is stored from it,
        // but the text it still holds keeps the status at ordered.
        QTest::newRow("store left after unticking available")
            << false << "Corner Shop" << false << "" << true << true << QStringList{"", "", "", "", "", "N", "3"};
    }

    void saveRules()
    {
        QFETCH(bool, available);
        QFETCH(QString, store);
        QFETCH(bool, releaseUse);
        QFETCH(QString, month);
        QFETCH(bool, ordered);
        QFETCH(bool, shipped);
        QFETCH(QStringList, cells);

        Catalogue c = lookupCatalogue();
        Editor e(c);
        // Comes before the fields are filled, since it gives a new record its starting dates and
        // release year.
        e.editor.prepareToShow();
        WishBookFields &f = e.editor.fields();
        f.title = "Emma";
        f.author = "Jane Austen";
        f.available = available;
        f.store = store;
        f.releaseUse = releaseUse;
        f.releaseMonth = month;
        // The year and the two dates below are set for all rows, ticked or not. An empty cell in
        // the result therefore proves that the save left the value out, not that there was none.
        f.releaseYear = 2011;
        f.orderedChecked = ordered;
        f.orderedDate = QDate(2024, 1, 5);
        f.shippedChecked = shipped;
        f.shippedDate = QDate(2024, 1, 9);
        const QString key = e.editor.SaveWishBook();

        const QStringList saved = cellsOf(c, key);
        // The release constants are named after what the cell holds, not after the column's
        // heading. The extra parentheses keep the commas inside the braces from being read as
        // further macro arguments.
        QCOMPARE((QStringList{saved[WishCol::ReleaseMonth], saved[WishCol::ReleaseYear], saved[WishCol::OrderedFrom],
                              saved[WishCol::OrderedDate], saved[WishCol::ShippedDate], saved[WishCol::Available],
                              saved[WishCol::EntryStatus]}),
                 cells);
        // The store is never resolved: no stores record is made.
        QCOMPARE(namesOf(c.Database_Stores), QStringList{"Corner Shop"});
    }

    void newRecordTakesAKeyAndItsAuthor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("authors");
        QTest::addColumn<bool>("newAuthor");

        QTest::newRow("listed") << "Mark Twain" << QStringList{"Jane Austen", "Mark Twain"} << false;
        // Matching ignores case: "jane austen" finds the record of Jane Austen, so the author list
        // stays at two names.
        QTest::newRow("listed, other case") << "jane austen" << QStringList{"Jane Austen", "Mark Twain"} << false;
        QTest::newRow("new") << "Ann Leckie" << QStringList{"Jane Austen", "Mark Twain", "Ann Leckie"} << true;
    }

    void newRecordTakesAKeyAndItsAuthor()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, authors);
        QFETCH(bool, newAuthor);

        // A record with key 40 is already there, so the new key can be checked for a clash and the
        // new row for its place after the old one.
        Catalogue c = lookupCatalogue({wish("40", "1", "Persuasion", "1")});
        Editor e(c);
        e.editor.prepareToShow();
        e.editor.fields().title = "A Title";
        e.editor.fields().author = typed;
        // The editor has no key until the first save; that save assigns one, returns it and keeps
        // it.
        QVERIFY(e.editor.recordKey().isEmpty());
        const QString key = e.editor.SaveWishBook();

        QVERIFY(!key.isEmpty() && key != "40" && key != "-1");
        QCOMPARE(e.editor.recordKey(), key);
        QCOMPARE(KeysOf(c.Database_WishList), (QStringList{"40", key}));
        QCOMPARE(namesOf(c.Database_Authors), authors);
        const CatalogTable &table = c.Database_Authors;
        // Searching from the end and ignoring case finds the listed author as well as one just
        // appended.
        const int authorRow = table.LastRowWithValueIgnoringCase(AuthorCol::Name, typed);
        // The wish record holds the author's key, not the name, unlike series and category. For
        // "jane austen" the cell must be 1.
        QCOMPARE(cellsOf(c, key)[WishCol::Author], table.GetCell(AuthorCol::RecordKey, authorRow));
        // A record made from typed text gets that text as its display name too. Listed authors are
        // left out, since their display name comes from the fixture and may differ from the typed
        // case.
        if (newAuthor)
            QCOMPARE(table.GetCell(AuthorCol::DisplayName, authorRow), typed);
    }

    // Series and category are stored as the names typed; a name new to its table
    // becomes a record there as well.
    void seriesAndCategoryStoredAsNames_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("seriesNames");
        QTest::addColumn<QStringList>("categoryNames");

        QTest::newRow("new series and category")
            << "Imperial Radch"
            << "Space Opera" << QStringList{"Classics", "Imperial Radch"} << QStringList{"Fiction", "Space Opera"};
        // The table keeps its own spelling and gains no record, while the wish record keeps the
        // typed one: the cell reads "classics" and the series table still says "Classics".
        QTest::newRow("listed in another case") << "classics"
                                                << "FICTION" << QStringList{"Classics"} << QStringList{"Fiction"};
        // Empty names are stored as empty cells and must not create blank lookup records.
        QTest::newRow("none") << ""
                              << "" << QStringList{"Classics"} << QStringList{"Fiction"};
    }

    void seriesAndCategoryStoredAsNames()
    {
        QFETCH(QString, series);
        QFETCH(QString, category);
        QFETCH(QStringList, seriesNames);
        QFETCH(QStringList, categoryNames);

        Catalogue c = lookupCatalogue();
        Editor e(c);
        e.editor.prepareToShow();
        WishBookFields &f = e.editor.fields();
        f.title = "Ancillary Justice";
        f.author = "Jane Austen";
        f.series = series;
        f.category = category;
        const QString key = e.editor.SaveWishBook();

        QCOMPARE(cellsOf(c, key)[WishCol::Series], series);
        QCOMPARE(cellsOf(c, key)[WishCol::Category], category);
        QCOMPARE(namesOf(c.Database_Series), seriesNames);
        QCOMPARE(namesOf(c.Database_Categories), categoryNames);
    }

    void loadThenSaveKeepsTheRecord()
    {
        // Author key 2 stands for Mark Twain, so loading has to turn the key into a name and
        // saving has to turn it back.
        QStringList stored = wish("40", "2", "Tom Sawyer", "3");
        stored[WishCol::Series] = "Classics";
        stored[WishCol::BookNumber] = "2";
        stored[WishCol::ReleaseMonth] = "March"; // the month, under "Release Year"
        stored[WishCol::ReleaseYear] = "2011";   // the year, under "Release Month"
        // This store is missing from the stores table, which checks that loading keeps the text
        // rather than dropping an unlisted name.
        stored[WishCol::OrderedFrom] = "Market Stall";
        stored[WishCol::OrderedDate] = "05/01/2024";
        stored[WishCol::ShippedDate] = "09/01/2024";
        stored[WishCol::Available] = "Y";
        stored[WishCol::Isbn] = "0306406152";
        stored[WishCol::Category] = "Fiction";
        // Another record comes first, so the editor has to find its record by key and not just
        // take the first row.
        Catalogue c = lookupCatalogue({wish("39", "1", "Emma", "1"), stored});
        Editor e(c);
        e.editor.LoadWishBook("40");

        QCOMPARE(e.editor.mode(), WishBookEditor::EditorMode::EditMode);
        QCOMPARE(e.editor.caption(), QStringLiteral("Edit Book In Wish List"));
        QCOMPARE(e.editor.saveButtonText(), QStringLiteral("Save Book"));
        // A reference, not a copy: the check after prepareToShow reads the editor's current fields
        // through it.
        const WishBookFields &f = e.editor.fields();
        QCOMPARE(f.author, QStringLiteral("Mark Twain"));
        QCOMPARE(f.store, QStringLiteral("Market Stall"));
        QVERIFY(f.available && f.releaseUse && f.orderedChecked && f.shippedChecked);
        QCOMPARE(f.releaseMonth, QStringLiteral("March"));
        QCOMPARE(f.releaseYear, 2011);
        QCOMPARE(f.orderedDate, QDate(2024, 1, 5));
        // These flags mark dates that came from the record, as opposed to the ones a new record
        // gets from the clock.
        QVERIFY(e.editor.orderedDateLoaded() && e.editor.shippedDateLoaded());

        e.editor.prepareToShow();
        QCOMPARE(f.orderedDate, QDate(2024, 1, 5)); // loaded dates stay
        QCOMPARE(e.editor.SaveWishBook(), QStringLiteral("40"));
        // Available: the release date is disabled and cleared; the rest is as it was.
        stored[WishCol::ReleaseMonth].clear();
        // The expected row is adjusted to what the save should leave. Both release cells go empty
        // because the record is available.
        stored[WishCol::ReleaseYear].clear();
        // Comparing the whole row also covers cells not checked one by one above, such as the ISBN
        // and book number, so a column lost between load and save shows up here.
        QCOMPARE(cellsOf(c, "40"), stored);
        QCOMPARE(KeysOf(c.Database_WishList), (QStringList{"39", "40"}));
    }

    void loadingReleaseCells_data()
    {
        QTest::addColumn<QString>("monthCell");
        QTest::addColumn<QString>("yearCell");
        QTest::addColumn<bool>("releaseUse");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("year");

        QTest::newRow("both") << "December"
                              << "2030" << true << "December" << 2030;
        QTest::newRow("year only") << ""
                                   << "2030" << true << "" << 2030;
        // The month alone is enough to tick the release box. The year is then taken from the
        // clock, and the save writes 2024 into a cell that was empty before.
        QTest::newRow("month only: the year field starts at this year") << "June"
                                                                        << "" << true << "June" << 2024;
        // Text that is not a month name loads as no month, but since the cell was not empty the
        // release box is still ticked.
        QTest::newRow("no month name") << "Summer"
                                       << "" << true << "" << 2024;
        QTest::newRow("an old year is kept") << ""
                                             << "1995" << true << "" << 1995;
        // The year field shows 2024 even here, but with the box unticked the save leaves the year
        // cell empty.
        QTest::newRow("none") << ""
                              << "" << false << "" << 2024;
    }

    void loadingReleaseCells()
    {
        QFETCH(QString, monthCell);
        QFETCH(QString, yearCell);
        QFETCH(bool, releaseUse);
        QFETCH(QString, month);
        QFETCH(int, year);

        // The helper takes the year before the month, the reverse of the data columns above.
        Catalogue c = lookupCatalogue({wish("40", "1", "Emma", "1", yearCell, monthCell)});
        Editor e(c);
        e.editor.LoadWishBook("40");
        e.editor.prepareToShow();
        QCOMPARE(e.editor.fields().releaseUse, releaseUse);
        QCOMPARE(e.editor.fields().releaseMonth, month);
        QCOMPARE(e.editor.fields().releaseYear, year);
        e.editor.SaveWishBook();
        // Traces the year through to the saved cell: the number in the field if the release box is
        // ticked, otherwise nothing.
        QCOMPARE(cellsOf(c, "40")[WishCol::ReleaseYear], releaseUse ? QString::number(year) : QString());
    }

    void newRecordStartsToday()
    {
        Catalogue c = lookupCatalogue();
        Editor e(c);
        e.editor.prepareToShow();
        const WishBookFields &f = e.editor.fields();
        QCOMPARE(e.editor.caption(), QStringLiteral("Add Book To Wish List"));
        QCOMPARE(e.editor.saveButtonText(), QStringLiteral("Add Book"));
        QCOMPARE(f.orderedDate, kToday);
        QCOMPARE(f.shippedDate, kToday);
        QVERIFY(!f.orderedChecked && !f.shippedChecked && !f.releaseUse);
        QCOMPARE(f.releaseYear, 2024);
        // Each pick list opens with an empty entry, so that no name at all can be chosen.
        QCOMPARE(e.editor.pickList(WishLookup::Author).entries(), (QStringList{"", "Jane Austen", "Mark Twain"}));
        QCOMPARE(e.editor.pickList(WishLookup::Store).entries(), (QStringList{"", "Corner Shop"}));
    }

    void enabling_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("releaseUse");
        QTest::addColumn<bool>("ordered");
        // save, editAuthor, releaseUse, releaseDate, store, ordered, shipped, completeOrder
        QTest::addColumn<QString>("enabled");

        // Each letter stands for an enabled control and a dash for a disabled one, in the order
        // given above; save and edit author share the first group. Spaces count, as the whole
        // string is compared.
        QTest::newRow("pending") << "Jane Austen" << false << "" << false << false << "SE R - - - - -";
        QTest::newRow("pending, release ticked") << "jane austen" << false << "" << true << false << "SE R D - - - -";
        // An author not yet listed can be saved, since the save creates the record, but there is
        // no record to edit yet.
        QTest::newRow("unknown author") << "Ann Leckie" << false << "" << false << false << "S- R - - - - -";
        QTest::newRow("no author") << "" << false << "" << false << false << "-- R - - - - -";
        // Being available switches off both release controls, even with the release box ticked,
        // and opens the store.
        QTest::newRow("available") << "Jane Austen" << true << "" << true << false << "SE - - T - - -";
        // Ordered and complete order need a store as well as availability; shipped additionally
        // waits for the ordered tick, as the next row shows.
        QTest::newRow("available with a store")
            << "Jane Austen" << true << "Corner Shop" << false << false << "SE - - T O - C";
        QTest::newRow("ordered ticked") << "Jane Austen" << true << "Corner Shop" << false << true << "SE - - T O H C";
        // The store text and the ordered tick are still there, but without availability none of
        // the order controls is enabled.
        QTest::newRow("store while not available")
            << "Jane Austen" << false << "Corner Shop" << false << true << "SE R - - - - -";
    }

    void enabling()
    {
        QFETCH(QString, author);
        QFETCH(bool, available);
        QFETCH(QString, store);
        QFETCH(bool, releaseUse);
        QFETCH(bool, ordered);
        QFETCH(QString, enabled);

        Catalogue c = lookupCatalogue();
        Editor e(c);
        e.editor.prepareToShow();
        WishBookFields &f = e.editor.fields();
        // The title is the same in all rows, so a difference in the save control comes from the
        // author.
        f.title = "Emma";
        f.author = author;
        f.available = available;
        f.store = store;
        f.releaseUse = releaseUse;
        f.orderedChecked = ordered;
        const WishBookEnabling got = e.editor.enabling();
        const auto mark = [](bool on, char letter) { return on ? QString(QChar::fromLatin1(letter)) : QString("-"); };
        // The spacing built here must match the strings in the data rows exactly.
        const QString seen = mark(got.save, 'S') + mark(got.editAuthor, 'E') + ' ' + mark(got.releaseUse, 'R') + ' ' +
                             mark(got.releaseDate, 'D') + ' ' + mark(got.store, 'T') + ' ' + mark(got.ordered, 'O') +
                             ' ' + mark(got.shipped, 'H') + ' ' + mark(got.completeOrder, 'C');
        QCOMPARE(seen, enabled);
        QVERIFY(!got.deleteBook); // a new record
    }

    // Loading a record is what enables deleting; a new editor has nothing stored to delete, even
    // when the catalogue holds records.
    void deleteOnlyWhenEditing()
    {
        Catalogue c = lookupCatalogue({wish("40", "1", "Emma", "1")});
        Editor e(c);
        QVERIFY(!e.editor.enabling().deleteBook);
        e.editor.LoadWishBook("40");
        QVERIFY(e.editor.enabling().deleteBook);
    }

    void shippedNeverBeforeOrdered_data()
    {
        QTest::addColumn<QDate>("shipped");
        QTest::addColumn<QDate>("kept");
        QTest::addColumn<bool>("moved");

        // With the order on 10 January, a shipped date of 3 January is pulled forward to the 10th
        // and the call reports the change by returning true.
        QTest::newRow("before") << QDate(2024, 1, 3) << QDate(2024, 1, 10) << true;
        // Equal dates are allowed, so nothing moves and the result is false.
        QTest::newRow("same day") << QDate(2024, 1, 10) << QDate(2024, 1, 10) << false;
        QTest::newRow("after") << QDate(2024, 2, 1) << QDate(2024, 2, 1) << false;
    }

    void shippedNeverBeforeOrdered()
    {
        QFETCH(QDate, shipped);
        QFETCH(QDate, kept);
        QFETCH(bool, moved);

        Catalogue c = lookupCatalogue();
        Editor e(c);
        e.editor.fields().orderedDate = QDate(2024, 1, 10);
        e.editor.fields().shippedDate = shipped;
        QCOMPARE(e.editor.keepShippedAfterOrdered(), moved);
        QCOMPARE(e.editor.fields().shippedDate, kept);
    }

    void firstBookOfAnEmptyWishList()
    {
        // Empty tables hold one blank record; the first save leaves none ahead of it.
        Catalogue c = catalogue({}, {});
        Editor e(c);
        e.editor.prepareToShow();
        e.editor.fields().title = "Emma";
        e.editor.fields().author = "Jane Austen";
        e.editor.fields().series = "Classics";
        const QString key = e.editor.SaveWishBook();
        QCOMPARE(KeysOf(c.Database_WishList), QStringList{key});
        // The count shows that the blank record is gone and not merely hidden from the key list.
        QCOMPARE(c.Database_WishList.RecordCount(), 1);
        QCOMPARE(namesOf(c.Database_Authors), QStringList{"Jane Austen"});
        QCOMPARE(namesOf(c.Database_Series), QStringList{"Classics"});
    }

    void recordGoneWhileEditingIsWrittenAnew()
    {
        Catalogue c = lookupCatalogue({wish("40", "1", "Emma", "1"), wish("41", "1", "Persuasion", "1")});
        Editor e(c);
        e.editor.LoadWishBook("40");
        e.editor.prepareToShow();
        // Row 1 is the record being edited, taken away behind the editor's back; key 41 moves up
        // into its place. Writing to a remembered row number would now overwrite the wrong book.
        c.Database_WishList.RemoveRow(1);
        e.editor.fields().title = "Emma, edited";
        QCOMPARE(e.editor.SaveWishBook(), QStringLiteral("40"));
        // The record comes back under its old key but at the end of the table, hence 41 before 40.
        QCOMPARE(KeysOf(c.Database_WishList), (QStringList{"41", "40"}));
        QCOMPARE(cellsOf(c, "40")[WishCol::Title], QStringLiteral("Emma, edited"));
    }

    void savesOnce()
    {
        Catalogue c = lookupCatalogue();
        Editor e(c);
        e.editor.prepareToShow();
        e.editor.fields().title = "Emma";
        e.editor.fields().author = "Jane Austen";
        const QString key = e.editor.SaveWishBook();
        // The first save gave the editor its key, so a second one updates that record instead of
        // adding another.
        QCOMPARE(e.editor.SaveWishBook(), key);
        QCOMPARE(KeysOf(c.Database_WishList), QStringList{key});
    }

    void closing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");

        QTest::newRow("add") << false << "Add Book To Wish List"
                             << "Are you sure you wish to cancel adding a new book to the wish list?";
        QTest::newRow("edit") << true << "Edit Book In Wish List"
                              << "Are you sure you wish to cancel editing the wish list book?";
    }

    void closing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, caption);
        QFETCH(QString, question);

        Catalogue c = lookupCatalogue({wish("40", "1", "Emma", "1")});
        Editor e(c);
        if (edit)
            e.editor.LoadWishBook("40");
        ScriptedDialogs dialogs;
        // Answers are scripted before the call that asks. After No the editor stays open and the
        // next close asks again.
        dialogs.answer(Dialogs::Answer::No);
        QCOMPARE(e.editor.close(dialogs), WishBookEditor::CloseResult::KeepOpen);
        QCOMPARE(dialogs.last().caption, caption);
        QCOMPARE(dialogs.last().text, question);
        dialogs.answer(Dialogs::Answer::Yes);
        QCOMPARE(e.editor.close(dialogs), WishBookEditor::CloseResult::Cancelled);
        // Confirmed once, not asked again.
        QCOMPARE(e.editor.close(dialogs), WishBookEditor::CloseResult::Cancelled);
        // Three calls to close but only two questions, one answered No and one Yes; the third call
        // relied on the earlier confirmation.
        QCOMPARE(dialogs.shown().size(), 2);
        // Cancelling leaves the wish list as it was, in both modes.
        QCOMPARE(KeysOf(c.Database_WishList), QStringList{"40"});
    }

    void closingAfterSaveOrConfirmedCancel()
    {
        Catalogue c = lookupCatalogue({wish("40", "1", "Emma", "1")});
        // No answer is scripted, because neither path may ask. Any question would be recorded and
        // fail the check at the end.
        ScriptedDialogs dialogs;
        {
            Editor e(c);
            e.editor.LoadWishBook("40");
            // Only the request is made here; the close that follows then reports Saved without a
            // question.
            e.editor.requestSave();
            QCOMPARE(e.editor.close(dialogs), WishBookEditor::CloseResult::Saved);
            QVERIFY(e.editor.isSaved());
        }
        {
            Editor e(c);
            // A cancel confirmed beforehand counts as the answer, so close goes straight to
            // Cancelled.
            e.editor.confirmCancel();
            QCOMPARE(e.editor.close(dialogs), WishBookEditor::CloseResult::Cancelled);
        }
        QVERIFY(dialogs.shown().isEmpty());
    }
};

// Starts a core application without a GUI, which suffices as the editor's rules are tested apart
// from the window. The include after it is needed because a Q_OBJECT class defined in a source
// file has its generated code compiled in there.
QTEST_GUILESS_MAIN(TestWishBookEditor)
#include "test_wish_book_editor.moc"
