// The two wish list editor windows: the wish book editor typed into and saved, its
// enabling as the controls change, the shipped date kept after the ordered one, the
// cancel question, "Delete Book", "Complete Order" through the book editor with its two
// history records, "Edit Author" and the web search; the author editor's fields,
// website buttons, country list, counts, deletion, photo and searches.
#include "WishListFixture.h"
#include "catalog/History.h"
#include "catalog/PicturePaths.h"
#include "core/RegionalFormats.h"
#include "editing/ui/PictureGroup.h"
#include "store/Lookups.h"
#include "support/HistoryLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"
#include "wishlist/ui/TwishAuthorForm.h"
#include "wishlist/ui/TwishForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace wishfixture;

namespace {

// The one day on which these tests run. Both the editor's clock and the history clock return it,
// so default dates and history lines can be compared with fixed text: in the British format set
// below it reads 10/05/2024.
const QDate kToday(2024, 5, 10);

// Finds a control by type as well as object name, so a control with the right name but another
// type also counts as missing. qFatal ends the whole test program, which is why callers use the
// result without a null check.
template <typename T> T *child(const QWidget &form, const QString &name)
{
    T *found = form.findChild<T *>(name);
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// Gives the three authors different standing. Jane Austen (1) has a book in the catalogue and no
// wish, Mark Twain (2) has wish 40, and Ann Leckie (3) has neither, so she is the author the
// deletion tests can remove.
Catalogue formCatalogue()
{
    Catalogue c = catalogue({author("1", "Jane Austen", "", "Waiting", "janeausten.org"), author("2", "Mark Twain"),
                             author("3", "Ann Leckie")},
                            {wish("40", "2", "Tom Sawyer", "1", "2030", "June")});
    FillRecords(c.Database_Series, {{"5", "Classics"}});
    FillRecords(c.Database_Stores, {{"7", "Corner Shop"}});
    FillRecords(c.Database_Books, {{"100", "Emma", "", "", "1"}});
    return c;
}

// What a window needs from outside. The forms are given these objects when they are built, so a
// test declares its Fixture before its form and the form is destroyed first.
struct Fixture
{
    Catalogue catalogue = formCatalogue();
    ScriptedDialogs dialogs;
    TestDataDir dir;
};

// A wish book editor with today's date, shown as its opener shows it.
struct WishForm
{
    // An empty key skips the load and leaves the editor adding a new book; a key loads that
    // record. The clock and the URL opener are put in place before the load and before the window
    // is shown.
    explicit WishForm(Fixture &f, const QString &key = QString()) : form(f.catalogue, f.dialogs, f.dir.dataDirectory())
    {
        // Replaces the real date before anything is loaded or shown; the tests expect the date and
        // year fields to start from 10 May 2024.
        form.editor().setClock([] { return kToday; });
        // Records the address in place of starting a browser, and returns true to report that it
        // was opened. The function holds this object's address, so a WishForm must stay where it
        // was built.
        form.setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        if (!key.isEmpty())
            form.LoadWishBook(key);
        form.show();
    }

    QComboBox *combo(const char *name) const { return child<QComboBox>(form, name); }
    QCheckBox *check(const char *name) const { return child<QCheckBox>(form, name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(form, name); }

    TwishForm form;
    QList<QUrl> opened;
};

// Reads one wish list record as a list that can be indexed by WishCol. Records start at row 1, and
// a key that is not found gives a negative row, so the test for row > 0 returns an empty list in
// that case instead of reading cells.
QStringList wishCells(const Catalogue &c, const QString &key)
{
    const CatalogTable &wishes = c.Database_WishList;
    const int row = wishes.FirstRowWithValue(WishCol::RecordKey, key);
    QStringList cells;
    for (int col = 0; row > 0 && col < wishes.ColCount(); ++col)
        cells.append(wishes.GetCell(col, row));
    return cells;
}

} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data to supply the rows of
// its namesake. The tests build their own Fixture, so what they share is the locale and the
// history clock set in initTestCase.
class TestWishForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Dates are read and written as text in this locale. With day before month, 02/05/2024 in
        // a wish list record is 2 May; under an American locale the same text would mean 5
        // February and completeOrder would fail.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        // The history takes its time from this function, so the records written by a save carry a
        // fixed moment.
        SetHistoryClock([] { return QDateTime(kToday, QTime(9, 0)); });
    }

    // Hands over an empty function, so the pinned clock does not outlast the tests.
    void cleanupTestCase() { SetHistoryClock({}); }

    // Goes through the controls as a user does, from an empty window to the stored record, and
    // checks what the save turns the typed text into.
    void newWishBookTypedAndSaved()
    {
        Fixture f;
        WishForm w(f);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Add Book To Wish List"));
        QPushButton *save = w.button("Button_Save");
        QCOMPARE(save->text(), QStringLiteral("Add Book"));
        // An empty new book can be neither saved nor deleted: there is no title or author yet and
        // no record behind the window.
        QVERIFY(!save->isEnabled());
        QVERIFY(!w.button("Button_DeleteBook")->isEnabled());
        // Four entries are the three authors and a blank one in front. The names are sorted, so
        // Ann Leckie comes first although her key is 3.
        QCOMPARE(w.combo("Field_Author")->count(), 4);
        QCOMPARE(w.combo("Field_Author")->itemText(0), QString());
        QCOMPARE(w.combo("Field_Author")->itemText(1), QStringLiteral("Ann Leckie"));
        // The date field already holds today while its tick box is clear, so the date alone does
        // not mean that the book was ordered.
        QCOMPARE(child<QDateEdit>(w.form, "Field_OrderedDate")->date(), kToday);
        QVERIFY(!w.check("Field_OrderedDateChecked")->isChecked());
        QCOMPARE(child<QSpinBox>(w.form, "Field_ReleaseYear")->value(), 2024);

        // Key presses go through the line edits, so the same change signals fire as in real use
        // and the enabling of the save button is tested along with them.
        QTest::keyClicks(child<QLineEdit>(w.form, "Field_Title"), "Provenance");
        QTest::keyClicks(w.combo("Field_Author")->lineEdit(), "Ann Leckie");
        // This series is not in the series table, which holds just Classics; it is still accepted
        // and stored as typed.
        QTest::keyClicks(w.combo("Field_Series")->lineEdit(), "Imperial Radch");
        QTest::keyClicks(child<QLineEdit>(w.form, "Field_ISBN"), "978-0-306-40615-7");
        w.check("Field_ReleaseUse")->setChecked(true);
        // Index 3 is March, so the entry at index 0 stands before January and the index equals the
        // number of the month.
        w.combo("Field_ReleaseMonth")->setCurrentIndex(3);
        child<QSpinBox>(w.form, "Field_ReleaseYear")->setValue(2025);
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(w.form.result(), int(QDialog::Accepted));
        QVERIFY(!w.form.isVisible());
        // A save that succeeds asks nothing and reports nothing.
        QVERIFY(f.dialogs.shown().isEmpty());
        // The key of a new record is chosen during the save, so the test has to ask the form for
        // it.
        const QStringList cells = wishCells(f.catalogue, w.form.savedKey());
        // The author was typed as a name but is stored as the key of the matching author, here 3
        // for Ann Leckie.
        QCOMPARE(cells[WishCol::Author], QStringLiteral("3"));
        QCOMPARE(cells[WishCol::Title], QStringLiteral("Provenance"));
        QCOMPARE(cells[WishCol::Series], QStringLiteral("Imperial Radch"));
        // The hyphens are dropped on saving: 978-0-306-40615-7 becomes 9780306406157.
        QCOMPARE(cells[WishCol::Isbn], QStringLiteral("9780306406157"));
        QCOMPARE(cells[WishCol::ReleaseMonth], QStringLiteral("March"));
        QCOMPARE(cells[WishCol::ReleaseYear], QStringLiteral("2025"));
        // The status is worked out by the save. A book with neither the available box nor the
        // ordered box ticked gets 1.
        QCOMPARE(cells[WishCol::EntryStatus], QStringLiteral("1"));
    }

    // Follows the chain by which one control switches on the next: available, then store, then
    // ordered, then shipped. The release controls belong to a book that is not yet available, so
    // they go off when the chain begins.
    void controlsFollowTheRules()
    {
        Fixture f;
        WishForm w(f);
        QComboBox *store = w.combo("Field_Store");
        QCheckBox *ordered = w.check("Field_OrderedDateChecked");
        QCheckBox *shipped = w.check("Field_ShippedDateChecked");
        QCheckBox *release = w.check("Field_ReleaseUse");
        QVERIFY(release->isEnabled() && !store->isEnabled());
        QVERIFY(!w.combo("Field_ReleaseMonth")->isEnabled());
        // Ticking the box switches on month and year together.
        release->setChecked(true);
        QVERIFY(w.combo("Field_ReleaseMonth")->isEnabled() &&
                child<QSpinBox>(w.form, "Field_ReleaseYear")->isEnabled());

        // Availability outranks the release date: the release box and its month go off even though
        // the release was switched on just before. The store comes on, but ordering still waits
        // for a store name.
        w.check("Field_Available")->setChecked(true);
        QVERIFY(!release->isEnabled() && !w.combo("Field_ReleaseMonth")->isEnabled());
        QVERIFY(store->isEnabled() && !ordered->isEnabled());
        QVERIFY(!w.button("Button_CompleteOrder")->isEnabled());
        // Naming a store is enough for both the ordered box and Complete Order, although title and
        // author are still empty here. The ordered date waits for its own tick box.
        QTest::keyClicks(store->lineEdit(), "Corner Shop");
        QVERIFY(ordered->isEnabled() && !shipped->isEnabled());
        QVERIFY(!child<QDateEdit>(w.form, "Field_OrderedDate")->isEnabled());
        QVERIFY(w.button("Button_CompleteOrder")->isEnabled());
        // The tick switches on the ordered date and lets the book be marked as shipped; a book
        // cannot be shipped before it is ordered.
        ordered->setChecked(true);
        QVERIFY(child<QDateEdit>(w.form, "Field_OrderedDate")->isEnabled() && shipped->isEnabled());

        // Edit Author: only for a listed author, and only with an author editor.
        QTest::keyClicks(w.combo("Field_Author")->lineEdit(), "mark twain");
        // The name matches Mark Twain in spite of its small letters, as the enabled button below
        // shows. What still holds the button back is that no author editor has been set.
        QVERIFY(!w.button("Button_EditAuthor")->isEnabled());
        QString opened;
        // Setting the editor refreshes the button at once, without a further change to the author
        // field.
        w.form.setAuthorEditor([&](const QString &key) { opened = key; });
        QVERIFY(w.button("Button_EditAuthor")->isEnabled());
        // The field now reads "mark twainx", which is no listed author, so there is nothing to
        // edit.
        QTest::keyClicks(w.combo("Field_Author")->lineEdit(), "x");
        QVERIFY(!w.button("Button_EditAuthor")->isEnabled());
        QTest::keyClick(w.combo("Field_Author")->lineEdit(), Qt::Key_Backspace);
        QTest::mouseClick(w.button("Button_EditAuthor"), Qt::LeftButton);
        // The author editor receives the author's key, not the text in the field.
        QCOMPARE(opened, QStringLiteral("2"));
    }

    // The shipped date may not lie before the ordered date. The test sets one date on each side of
    // 20 March and looks at what the field holds afterwards.
    void shippedDateSnapsToOrdered()
    {
        Fixture f;
        WishForm w(f);
        // The boxes are ticked in the order in which they become available: the store needs the
        // first, the ordered box needs a store, and the shipped box needs the ordered one.
        w.check("Field_Available")->setChecked(true);
        QTest::keyClicks(w.combo("Field_Store")->lineEdit(), "Corner Shop");
        w.check("Field_OrderedDateChecked")->setChecked(true);
        child<QDateEdit>(w.form, "Field_OrderedDate")->setDate(QDate(2024, 3, 20));
        w.check("Field_ShippedDateChecked")->setChecked(true);
        auto *shippedDate = child<QDateEdit>(w.form, "Field_ShippedDate");
        // Today, 10 May, is already later than the ordered date of 20 March, so ticking the box
        // leaves it alone.
        QCOMPARE(shippedDate->date(), kToday);
        // 2 March lies before 20 March, so the field moves to the ordered date itself at once,
        // without waiting for the save.
        shippedDate->setDate(QDate(2024, 3, 2));
        QCOMPARE(shippedDate->date(), QDate(2024, 3, 20));
        // 25 March is after the ordered date and is kept as entered.
        shippedDate->setDate(QDate(2024, 3, 25));
        QCOMPARE(shippedDate->date(), QDate(2024, 3, 25));
    }

    // Loading a key turns the same window into an editor of that record: caption and save button
    // change, and the stored keys and texts come back as names and choices.
    void editingLoadsTheRecord()
    {
        Fixture f;
        WishForm w(f, "40");
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Edit Book In Wish List"));
        QCOMPARE(w.button("Button_Save")->text(), QStringLiteral("Save Book"));
        // The record holds author key 2; the field shows the name that belongs to it.
        QCOMPARE(w.combo("Field_Author")->currentText(), QStringLiteral("Mark Twain"));
        QCOMPARE(w.combo("Field_ReleaseMonth")->currentText(), QStringLiteral("June"));
        QCOMPARE(child<QSpinBox>(w.form, "Field_ReleaseYear")->value(), 2030);
        // The box is ticked because the record has a release month and year, June 2030.
        QVERIFY(w.check("Field_ReleaseUse")->isChecked());
        // Delete Book needs the wish list's delete command.
        QVERIFY(!w.button("Button_DeleteBook")->isEnabled());
        // The command is not run in this test. Its presence is what enables the button.
        w.form.setDeleteCommand([] { return false; });
        QVERIFY(w.button("Button_DeleteBook")->isEnabled());

        child<QLineEdit>(w.form, "Field_Title")->setText("Tom Sawyer Abroad");
        // Return on the window acts like the save button.
        QTest::keyClick(&w.form, Qt::Key_Return);
        QCOMPARE(w.form.result(), int(QDialog::Accepted));
        QCOMPARE(wishCells(f.catalogue, "40")[WishCol::Title], QStringLiteral("Tom Sawyer Abroad"));
        // The list still has the single key 40, so the save wrote over the loaded record and did
        // not add a second one.
        QCOMPARE(KeysOf(f.catalogue.Database_WishList), QStringList{"40"});
    }

    // Escape and the Cancel button lead to the same question. No keeps the window and its edits;
    // Yes closes it and the changes are dropped.
    void cancelAsksFirst()
    {
        Fixture f;
        WishForm w(f, "40");
        child<QLineEdit>(w.form, "Field_Title")->setText("Changed");
        // The answer has to be ready beforehand, because the question is asked and answered while
        // the key press is still being handled.
        f.dialogs.answer(Dialogs::Answer::No);
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(w.form.isVisible());
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Edit Book In Wish List"));
        QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you wish to cancel editing the wish list book?"));
        f.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(w.button("Button_Cancel"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.form.result(), int(QDialog::Rejected));
        // Edits stay in the controls until a save, so the table still has the loaded title.
        QCOMPARE(wishCells(f.catalogue, "40")[WishCol::Title], QStringLiteral("Tom Sawyer"));
    }

    // The column is the value the delete command returns: true when the record went, false when it
    // stayed.
    void deleteBook_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the record went") << true;
        QTest::newRow("the question was answered No") << false;
    }

    // The window leaves both the question and the removal to the command it was given, and acts on
    // the answer: true closes it, false leaves it open.
    void deleteBook()
    {
        QFETCH(bool, deleted);
        Fixture f;
        WishForm w(f, "40");
        int runs = 0;
        // Counts its runs and returns the row's value without touching the table, so the test sees
        // just what the window does with the answer.
        w.form.setDeleteCommand([&] {
            ++runs;
            return deleted;
        });
        QTest::mouseClick(w.button("Button_DeleteBook"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(w.form.isVisible(), !deleted);
        QCOMPARE(w.form.wishBookDeleted(), deleted);
        // Closed without its own question and without saving.
        QVERIFY(f.dialogs.shown().isEmpty());
        // The result is looked at when the window has closed. It is Rejected because nothing was
        // saved, and wishBookDeleted is what tells a deletion from a cancel.
        if (deleted)
            QCOMPARE(w.form.result(), int(QDialog::Rejected));
    }

    void completeOrder_data()
    {
        QTest::addColumn<bool>("saveBook");
        QTest::newRow("the book is saved") << true;
        QTest::newRow("the book editor is cancelled") << false;
    }

    // Drives the whole hand-over. The wish window fills a book editor from its fields, the runner
    // stands in for the user of that editor, and the value it returns tells the wish window
    // whether a book was saved.
    void completeOrder()
    {
        QFETCH(bool, saveBook);
        Fixture f;
        QStringList ordered = wish("41", "1", "Emma", "3");
        ordered[WishCol::Series] = "Classics";
        ordered[WishCol::BookNumber] = "4";
        ordered[WishCol::OrderedFrom] = "Corner Shop";
        // Stored as text in the British format, so the editor must read it as 2 May 2024.
        ordered[WishCol::OrderedDate] = "02/05/2024";
        ordered[WishCol::Category] = "Fiction";
        ordered[WishCol::Isbn] = "0306406152";
        FillRecords(f.catalogue.Database_WishList, {ordered});
        // The window loads the record as it is built, so record 41 has to be in the table by now.
        WishForm w(f, "41");
        int deletes = 0;
        // Adds one and compares the new count with zero, which is always true here, so the command
        // counts its calls and reports that the record went.
        w.form.setDeleteCommand([&] { return ++deletes > 0; });
        // These variables carry what the runner sees out to the checks below, since the book
        // editor is reachable just inside the runner.
        BookFields seen;
        bool completeMode = false;
        QDate orderedDate;
        QDate shippedDate;
        w.form.setBookEditorRunner([&](TbookForm &book) {
            // The wish window's groups and buttons wait while the book editor is open.
            completeMode = book.editor().CompleteOrderMode && !child<QPushButton>(w.form, "Button_Save")->isEnabled() &&
                           !child<QWidget>(w.form, "Group_BasicDetails")->isEnabled() &&
                           !child<QWidget>(w.form, "Group_OrderDetails")->isEnabled() &&
                           !child<QPushButton>(w.form, "Button_Cancel")->isEnabled();
            // The two dates travel beside the fields of the book, because they end up in its
            // history and not in a field.
            orderedDate = book.editor().orderedDate;
            shippedDate = book.editor().shippedDate;
            book.show();
            seen = book.editor().fields();
            // Returning without a save plays the part of a user who cancels the book editor.
            if (!saveBook)
                return int(QDialog::Rejected);
            // Saves the book for real into the shared catalogue, so the new record and its history
            // can be checked afterwards.
            book.Button_SaveClick();
            return book.result();
        });
        QTest::mouseClick(w.button("Button_CompleteOrder"), Qt::LeftButton);

        // The flag is set inside the runner, so this also proves that the runner was called at
        // all.
        QVERIFY(completeMode);
        QCOMPARE(seen.title, QStringLiteral("Emma"));
        QCOMPARE(seen.author, QStringLiteral("Jane Austen"));
        QCOMPARE(seen.series, QStringLiteral("Classics"));
        QCOMPARE(seen.bookNumber, QStringLiteral("4"));
        // The store of the book comes from the wish's ordered-from cell.
        QCOMPARE(seen.store, QStringLiteral("Corner Shop"));
        QCOMPARE(seen.category, QStringLiteral("Fiction"));
        QCOMPARE(seen.isbn, QStringLiteral("0306406152"));
        // The two date fields' dates, ticked or not: the shipped one holds today.
        QCOMPARE(orderedDate, QDate(2024, 5, 2));
        // The record has no shipped date and its box is not ticked, yet the date is passed on with
        // the value from the clock.
        QCOMPARE(shippedDate, kToday);

        // Saved or cancelled, the wish list book is offered for deletion, and the window
        // closes without its question and without saving.
        QCOMPARE(deletes, 1);
        QVERIFY(w.form.wishBookDeleted());
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.form.result(), int(QDialog::Rejected));
        QVERIFY(f.dialogs.shown().isEmpty());
        // A key is there exactly when the book was saved, so an empty key means that the book
        // editor was cancelled.
        QCOMPARE(w.form.completedBookKey().isEmpty(), !saveBook);
        if (saveBook) {
            const QString key = w.form.completedBookKey();
            const QStringList history = HistoryLines(f.catalogue, key);
            // The empty part between the two bars is the old value: the book had no ordered date
            // before. 02/05/2024 is the date from the wish list record.
            QVERIFY(history.contains("Wish List|Ordered Date||02/05/2024"));
            QVERIFY(history.contains("Wish List|Shipped Date||10/05/2024"));
            // The catalogue already has a book called Emma under key 100, so the new one must be
            // looked up by its key and not by its title.
            const CatalogTable &books = f.catalogue.Database_Books;
            QCOMPARE(books.GetCell(BookCol::Title, books.FirstRowWithValue(BookCol::RecordKey, key)),
                     QStringLiteral("Emma"));
        }
    }

    // A new wish list book has no record, so completing its order has nothing to delete. The
    // delete command would count a call, and the count stays at 0.
    void completeOrderOfANewBookDeletesNothing()
    {
        Fixture f;
        WishForm w(f);
        int deletes = 0;
        w.form.setDeleteCommand([&] { return ++deletes > 0; });
        child<QLineEdit>(w.form, "Field_Title")->setText("Persuasion");
        w.combo("Field_Author")->lineEdit()->setText("Jane Austen");
        w.check("Field_Available")->setChecked(true);
        w.combo("Field_Store")->lineEdit()->setText("Corner Shop");
        w.form.setBookEditorRunner([](TbookForm &) { return int(QDialog::Rejected); });
        // Calls the handler directly, once the fields it needs are filled.
        w.form.Button_CompleteOrderClick();
        QCOMPARE(deletes, 0);
        QVERIFY(!w.form.isVisible());
        // The typed book was not stored in the wish list either: 40 is still the one record.
        QCOMPARE(KeysOf(f.catalogue.Database_WishList), QStringList{"40"});
    }

    // The author editor may delete the author (a new wish book's author that nothing
    // refers to yet): the save then makes the author anew instead of storing a key that
    // names no one.
    void authorDeletedFromEditAuthor()
    {
        Fixture f;
        WishForm w(f);
        child<QLineEdit>(w.form, "Field_Title")->setText("Provenance");
        w.combo("Field_Author")->lineEdit()->setText("Ann Leckie");
        // Plays an author editor in which the author is deleted. The row goes from the table while
        // the wish window still shows the name.
        w.form.setAuthorEditor([&f](const QString &key) {
            CatalogTable &authors = f.catalogue.Database_Authors;
            authors.RemoveRow(authors.FirstRowWithValue(AuthorCol::RecordKey, key));
        });
        QTest::mouseClick(w.button("Button_EditAuthor"), Qt::LeftButton);
        // The window checks the name again when the author editor returns. It no longer matches a
        // row, so the button goes off, while the text stays for the save to use.
        QVERIFY(!w.button("Button_EditAuthor")->isEnabled());
        QCOMPARE(w.combo("Field_Author")->currentText(), QStringLiteral("Ann Leckie"));
        QTest::mouseClick(w.button("Button_Save"), Qt::LeftButton);
        // The new key is picked by the save, so the test does not expect a fixed one. It checks
        // that there is a key and that the key leads back to the name.
        const QString authorKey = wishCells(f.catalogue, w.form.savedKey())[WishCol::Author];
        QVERIFY(!authorKey.isEmpty());
        QCOMPARE(NameForKey(f.catalogue.Database_Authors, authorKey, "Author Name"), QStringLiteral("Ann Leckie"));
    }

    // The search text is the title followed by the author, and the spaces within and between them
    // become plus signs.
    void webSearch()
    {
        Fixture f;
        WishForm w(f);
        child<QLineEdit>(w.form, "Field_Title")->setText("Tom Sawyer");
        w.combo("Field_Author")->lineEdit()->setText("Mark Twain");
        QTest::mouseClick(w.button("Button_WebSearch"), Qt::LeftButton);
        QCOMPARE(w.opened, QList<QUrl>{QUrl("https://www.google.com/search?q=Tom+Sawyer+Mark+Twain")});
    }

    // ---- the author editor ----

    void authorEditorShowsTheAuthor()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        // Jane Austen has a book, a website and a status but no wish, so both counts and both
        // kinds of field can be checked on her.
        form.LoadAuthor("1");
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Edit Author"));
        QCOMPARE(child<QPushButton>(form, "Button_Save")->text(), QStringLiteral("Edit Author"));
        QCOMPARE(child<QLineEdit>(form, "Field_Name")->text(), QStringLiteral("Jane Austen"));
        // The name of a stored author is shown but cannot be changed in this window.
        QVERIFY(child<QLineEdit>(form, "Field_Name")->isReadOnly());
        QCOMPARE(child<QLineEdit>(form, "Field_Website")->text(), QStringLiteral("janeausten.org"));
        QCOMPARE(child<QComboBox>(form, "Field_Status")->currentText(), QStringLiteral("Waiting"));
        // Emma is her one book. The word follows the number: 1 Book, but 0 Books.
        QCOMPARE(child<QLabel>(form, "Label_NumberOfBooks")->text(), QStringLiteral("1 Book"));
        QCOMPARE(child<QLabel>(form, "Label_WishListBooks")->text(), QStringLiteral("0 Books"));
        // An author whom a book still refers to cannot be deleted.
        QVERIFY(!child<QPushButton>(form, "Button_DeleteAuthor")->isEnabled());
        QVERIFY(child<QCheckBox>(form, "Field_HideAuthor")->isEnabled());
        // The hide box has a use only while the wish list is shown, so it goes off with it.
        form.setWishListShown(false);
        QVERIFY(!child<QCheckBox>(form, "Field_HideAuthor")->isEnabled());

        auto *country = child<QComboBox>(form, "Field_Country");
        QCOMPARE(country->count(), 248);
        // An author without a country stands at the first entry.
        QCOMPARE(country->currentIndex(), 0);
        // Entries 1 to 12 have an icon. The loop runs from 0 to 15 so that it also sees entries on
        // both sides of that range without one.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(!country->itemIcon(i).isNull(), i >= 1 && i <= 12);
        QCOMPARE(country->itemText(11), QStringLiteral("United Kingdom"));
    }

    // Changes the fields that the window allows, saves with Return and reads the author's row back
    // from the table.
    void authorEditorSaves()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadAuthor("2");
        form.show();
        child<QComboBox>(form, "Field_Country")->setCurrentIndex(6); // Japan
        // The status is typed as text and not picked from the list.
        child<QComboBox>(form, "Field_Status")->setEditText(QStringLiteral("Completed"));
        child<QCheckBox>(form, "Field_HideAuthor")->setChecked(true);
        // Stands in for the system clipboard. The blanks and the line end around the address must
        // be gone after pasting.
        form.setClipboardText([] { return QStringLiteral(" twain.example.com \n"); });
        QTest::mouseClick(child<QPushButton>(form, "Button_PasteURL"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(form, "Field_Website")->text(), QStringLiteral("twain.example.com"));
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const CatalogTable &authors = f.catalogue.Database_Authors;
        const int row = authors.FirstRowWithValue(0, "2");
        QCOMPARE(authors.GetCell(AuthorCol::Country, row), QStringLiteral("Japan"));
        QCOMPARE(authors.GetCell(AuthorCol::WishListStatus, row), QStringLiteral("Completed"));
        // The tick is stored as the text True.
        QCOMPARE(authors.GetCell(AuthorCol::Hidden, row), QStringLiteral("True"));
        QCOMPARE(authors.GetCell(AuthorCol::Url, row), QStringLiteral("twain.example.com"));
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // The three columns are the text in the field, whether the button is enabled, and the address
    // opened, where an empty text means that none is opened.
    void visitWebsite_data()
    {
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("opened");

        QTest::newRow("bare host") << "janeausten.org" << true << "http://janeausten.org";
        QTest::newRow("https") << "https://example.com/x" << true << "https://example.com/x";
        // The button depends on the field holding text, so it is enabled here; the scheme is
        // looked at on the click, and file is not opened.
        QTest::newRow("other scheme") << "file:///etc/passwd" << true << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void visitWebsite()
    {
        QFETCH(QString, website);
        QFETCH(bool, enabled);
        QFETCH(QString, opened);

        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        QList<QUrl> urls;
        form.setUrlOpener([&](const QUrl &url) {
            urls.append(url);
            return true;
        });
        form.LoadAuthor("3");
        form.show();
        child<QLineEdit>(form, "Field_Website")->setText(website);
        auto *visit = child<QPushButton>(form, "Button_VisitWebsite");
        QCOMPARE(visit->isEnabled(), enabled);
        // Called directly, because a disabled button would swallow a click and the empty field
        // would not reach the handler.
        form.Button_VisitWebsiteClick();
        QCOMPARE(urls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }

    // The window and its picture group have their own search buttons. Both use the author's name
    // and the same opener, so the two addresses arrive in the order of the clicks.
    void searchesForTheAuthor()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        QList<QUrl> urls;
        form.setUrlOpener([&](const QUrl &url) {
            urls.append(url);
            return true;
        });
        form.LoadAuthor("1");
        QTest::mouseClick(child<QPushButton>(form, "Button_WebSearch"), Qt::LeftButton);
        QTest::mouseClick(form.pictureGroup()->searchButton(), Qt::LeftButton);
        QCOMPARE(urls, (QList<QUrl>{QUrl("https://www.google.com/search?q=Jane+Austen"),
                                    QUrl("https://www.google.com/images?q=Jane+Austen")}));
    }

    // Ann Leckie has neither book nor wish, so her button is enabled. No leaves window and record
    // alone; Yes removes the record and closes the window.
    void deleteAuthor()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadAuthor("3");
        form.show();
        auto *remove = child<QPushButton>(form, "Button_DeleteAuthor");
        QVERIFY(remove->isEnabled());
        f.dialogs.answer(Dialogs::Answer::No);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(form.isVisible());
        f.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(form.wasDeleted());
        // A deletion is not a save, so the result is Rejected; wasDeleted tells the caller what
        // happened.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(KeysOf(f.catalogue.Database_Authors), (QStringList{"1", "2"}));
        QCOMPARE(f.dialogs.shown().size(), 2); // the two delete questions, no cancel question
    }

    // The same rule as in the wish book editor, with the author editor's own caption and text.
    void cancellingTheAuthorEditorAsks()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadAuthor("3");
        form.show();
        child<QLineEdit>(form, "Field_Website")->setText("changed.org");
        f.dialogs.answer(Dialogs::Answer::No);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(f.dialogs.last().caption, QStringLiteral("Edit Author"));
        QCOMPARE(f.dialogs.last().text, QStringLiteral("Are you sure you wish to cancel editing the author?"));
        f.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(form, "Button_Cancel"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // Row 3 is Ann Leckie, since records start at row 1. The typed address did not reach the
        // table.
        QVERIFY(f.catalogue.Database_Authors.GetCell(AuthorCol::Url, 3).isEmpty());
    }

    // The photo is a file named by data folder and author key. Pasting, removing and loading act
    // on that file at once, without the save button.
    void authorPhoto()
    {
        Fixture f;
        TwishAuthorForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadAuthor("2");
        form.show();
        const QString photo = authorPhotoPath(f.dir.dataDirectory(), "2");
        // Width and height differ, so a picture with its sides exchanged would be noticed.
        QImage picture(40, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);

        // An empty clipboard changes nothing.
        form.setClipboardImage([] { return QImage(); });
        // Without a picture on the clipboard no file may appear.
        QTest::mouseClick(form.pictureGroup()->pasteButton(), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(photo));

        form.setClipboardImage([&] { return picture; });
        QTest::mouseClick(form.pictureGroup()->pasteButton(), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(photo));
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(40, 60));

        // Removing deletes the file and empties the display.
        QTest::mouseClick(form.pictureGroup()->removeButton(), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(photo));
        QVERIFY(form.pictureGroup()->pictureSize().isEmpty());

        const QString source = f.dir.filePath("source.png");
        QVERIFY(picture.save(source));
        form.SetPhotoFromFile(source);
        QVERIFY(QFileInfo::exists(photo));
        // The field names the file the photo was taken from, not the copy kept for the author.
        QCOMPARE(form.pictureGroup()->fileNameField()->text(), source);

        // A file that cannot be read is said so, and the photo stays.
        form.SetPhotoFromFile(f.dir.filePath("missing.png"));
        // The photo loaded from source.png must survive the failed load, so the old file may not
        // be dropped before the new one has been read.
        QCOMPARE(f.dialogs.last().kind, QStringLiteral("error"));
        QVERIFY(QFileInfo::exists(photo));

        // Showing the author again shows the photo.
        TwishAuthorForm again(f.catalogue, f.dialogs, f.dir.dataDirectory());
        // This window shares nothing with the first but the catalogue and the folder, so the
        // picture must have come from the disk.
        again.LoadAuthor("2");
        QCOMPARE(again.pictureGroup()->pictureSize(), QSize(40, 60));
    }
};

// The windows need a full QApplication, which this macro creates. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestWishForms)
#include "test_wish_forms.moc"
