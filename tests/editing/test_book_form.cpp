// The book editor window: typing a book in and saving it, the save button's state,
// the cancel question, new lookup names in red, the tag page, descriptions kept as RTF
// and the web search address.
#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "editing/ui/DescriptionEditor.h"
#include "editing/ui/DescriptionIcons.h"
#include "editing/ui/HistoryGrid.h"
#include "editing/ui/TagTab.h"
#include "editing/ui/TbookForm.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/HistoryLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include <QtTest>

namespace {

// The fixed day of the whole run. initTestCase makes the history clock report it, and
// purchaseDateOfBookWithout expects the date field of a new book to start at it.
const QDate kToday(2024, 1, 2);

// Two authors, a series and three tags; no books.
CatalogueBuilder formCatalogue()
{
    // The tags are in name order neither as added nor by key: Zebra, Apple, Mango as added, and
    // Mango, Zebra, Apple by number. So tagPage can tell a list sorted by name from one that just
    // follows the table.
    return CatalogueBuilder()
        .author("1", "Jane Austen", "Jane Austen")
        .author("2", "Mark Twain", "Mark Twain")
        .series("5", "Classics")
        .tag("12", "Zebra")
        .tag("345", "Apple")
        .tag("9", "Mango");
}

// formCatalogue with Emma, with the given cells changed, as the only book, and the store
// and locations she names.
CatalogueBuilder withEmma(const QMap<int, QString> &changes = {})
{
    // The map goes from column to new text. Every key must be a column the list already has,
    // because the cells are replaced and never added.
    QStringList cells = EmmaBookCells();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        cells[it.key()] = it.value();
    // The book cells hold keys, so the store and the locations must exist for the form to show
    // names such as Shelf. The tests find this book by key 100 when loading and in row 1 when
    // reading cells.
    return formCatalogue()
        .store("6", "Corner Shop")
        .location("7", "Shelf")
        .location("8", "Reading")
        .row(TableId::Books, cells);
}

// What most form tests start from: a catalogue (formCatalogue unless given), the dialog
// seam and a data folder.
struct FormFixture
{
    // The tests unpack a fixture with auto &[catalogue, dialogs, dir], which binds by position.
    // The members must keep this order, and a fourth member would stop every one of those lines
    // from compiling.
    Catalogue catalogue;
    ScriptedDialogs dialogs;
    TestDataDir dir;

    // The builder is only needed while the catalogue is built, so passing a temporary such as
    // withEmma() is fine.
    explicit FormFixture(const CatalogueBuilder &builder = formCatalogue()) : catalogue(builder.build()) {}
};

// Books with a key; an empty table keeps one blank record.
int bookCount(const Catalogue &catalogue)
{
    int count = 0;
    // Records start at row 1: a table with two authors has a RowCount of 3, and the next author
    // lands in row 3. Counting keys instead of rows gives 0 for a table with nothing but its blank
    // record.
    for (int row = 1; row < catalogue.Database_Books.RowCount(); ++row)
        count += catalogue.Database_Books.GetCell(BookCol::RecordKey, row).isEmpty() ? 0 : 1;
    return count;
}

// Finds a control by type and object name together, so a control of another type under the right
// name counts as missing too.
template <typename T> T *child(const QWidget &form, const QString &name)
{
    T *found = form.findChild<T *>(name);
    // qFatal ends the whole run. In return the result is never null and callers use it without a
    // check; QVERIFY would not do here, as it can only leave a function that returns nothing.
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

QLineEdit *authorEdit(const TbookForm &form)
{
    // Only an editable combo box has a line edit; for any other lineEdit() is null, so the tests
    // that type an author rely on the box staying editable.
    return child<QComboBox>(form, "Field_Author")->lineEdit();
}

void typeTitleAndAuthor(TbookForm &form, const QString &title, const QString &author)
{
    // The keys go straight to each widget, whichever one has the focus. They are typed at the
    // caret, so this is meant for a form whose two fields are still blank.
    QTest::keyClicks(child<QLineEdit>(form, "Field_Title"), title);
    QTest::keyClicks(authorEdit(form), author);
}

void sendFocus(QWidget *widget, QEvent::Type type)
{
    // sendEvent delivers at once and does not take ownership, so an event on the stack is enough.
    // The real focus does not move, which lets a test check the reaction without an active window.
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// Shows the window and makes it the active one, so that focus and shortcuts work.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    // Gives false when the window does not become active in time, so callers wrap the call in
    // QVERIFY and stop there instead of failing later on a focus check.
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, cleanupTestCase and the slots
// ending in _data. Those fill a table for the test of the same name, which then runs once for each
// row. Tests that need a catalogue build their own fixture, so the state shared between them is
// the regional formats and the history clock, both set for the whole process.
class TestBookForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale: the pound sign before prices, and dates such
        // as 24/12/2023 with the day first. A test that changes it has to put it back.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        SetHistoryClock([] { return QDateTime(kToday, QTime(10, 30, 0)); });
    }

    // Takes the fixed clock out again by passing an empty function.
    void cleanupTestCase() { SetHistoryClock({}); }

    void newBookTypedInAndSaved()
    {
        FormFixture fixture;
        // With auto & the three names refer to the fixture's own members, so what the form writes
        // to the catalogue can be checked through them.
        auto &[catalogue, dialogs, dir] = fixture;
        // The form is declared after the fixture and so is destroyed before the catalogue, the
        // dialogs and the folder it was given.
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Add Book"));
        QPushButton *save = child<QPushButton>(form, "Button_Save");
        QCOMPARE(save->text(), QStringLiteral("Add Book"));
        // The blank entry comes first, followed by the two authors of formCatalogue.
        QCOMPARE(child<QComboBox>(form, "Field_Author")->count(), 3);
        QCOMPARE(child<QComboBox>(form, "Field_Author")->itemText(0), QString());

        typeTitleAndAuthor(form, "Walden", "Henry Thoreau");
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QVERIFY(dialogs.shown().isEmpty());
        const QString key = form.savedKey();
        QVERIFY(!key.isEmpty());

        const CatalogTable &authors = catalogue.Database_Authors;
        // The count was 3 and saving added one record, since the typed author was not listed. The
        // new record is in row 3, the last one.
        QCOMPARE(authors.RowCount(), 4);
        QCOMPARE(authors.GetCell(AuthorCol::Name, 3), QStringLiteral("Henry Thoreau"));
        QCOMPARE(authors.GetCell(AuthorCol::DisplayName, 3), QStringLiteral("Henry Thoreau"));
        const CatalogTable &books = catalogue.Database_Books;
        const int row = books.LastRowWithValue(BookCol::RecordKey, key);
        QVERIFY(row > 0);
        QCOMPARE(books.GetCell(BookCol::Title, row), QStringLiteral("Walden"));
        // The book holds the author's key, from column 0 of the authors table, and not the name.
        QCOMPARE(books.GetCell(BookCol::Author, row), authors.GetCell(0, 3));
        // An unticked box is stored as N and not left blank, which is also why the history below
        // has a Mark as Read line for a new book.
        QCOMPARE(books.GetCell(BookCol::Read, row), QStringLiteral("N"));
        // The image name is made from the new key although no picture was chosen: a book with key
        // 100 would get 100-large.jpg.
        QCOMPARE(books.GetCell(BookCol::LargeImage, row), key + "-large.jpg");
        // Fields the user left alone are stored blank: the date is not saved as today, nor the
        // price as zero.
        QCOMPARE(books.GetCell(BookCol::PurchaseDate, row), QString());
        QCOMPARE(books.GetCell(BookCol::ListPrice, row), QString());
        // Each line reads action, field, old value, new value, parted by bars. The author appears
        // by name here, although the book cell holds a key.
        QCOMPARE(HistoryLines(catalogue, key), (QStringList{"Add Book|||", "Edit Field|Title||Walden",
                                                            "Edit Field|Author||Henry Thoreau", "Mark as Read|||No"}));

        // Opened again, the window edits the saved book and lists its history.
        TbookForm edit(catalogue, dialogs, dir.dataDirectory());
        // Loading a key is what turns the window from adding to editing, and with it the window
        // title and the text on the save button.
        edit.LoadBook(key);
        edit.show();
        QCOMPARE(edit.windowTitle(), QStringLiteral("Edit Book"));
        QCOMPARE(child<QPushButton>(edit, "Button_Save")->text(), QStringLiteral("Save Book"));
        QCOMPARE(child<QLineEdit>(edit, "Field_Title")->text(), QStringLiteral("Walden"));
        QCOMPARE(authorEdit(edit)->text(), QStringLiteral("Henry Thoreau"));
        QCOMPARE(edit.historyGrid()->countLine(), QStringLiteral("4 History Records Found"));
    }

    // The window opens with the typing going into Title, for a new book and for a stored one.
    void titleHasTheFocusWhenOpened_data()
    {
        QTest::addColumn<QString>("book");
        // An empty key stands for the new book: the test then skips LoadBook.
        QTest::newRow("new book") << QString();
        QTest::newRow("stored book") << "100";
    }

    void titleHasTheFocusWhenOpened()
    {
        QFETCH(QString, book);
        FormFixture fixture(withEmma());
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        if (!book.isEmpty())
            form.LoadBook(book);
        // Without an active window focusWidget() would be null, so the focus could not be checked.
        QVERIFY(showActive(form));
        auto *title = child<QLineEdit>(form, "Field_Title");
        QCOMPARE(QApplication::focusWidget(), title);
        // The keys go to whatever has the focus and not to the title directly, so the check below
        // fails if the typing lands elsewhere. endsWith fits both rows, whether the stored title
        // is replaced or added to.
        QTest::keyClicks(QApplication::focusWidget(), "Tide");
        QVERIFY(title->text().endsWith(QStringLiteral("Tide")));
    }

    void saveNeedsTitleAndAuthor()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        QPushButton *save = child<QPushButton>(form, "Button_Save");
        // A blank form cannot be saved; the steps below then try the title alone and the author
        // alone before giving both.
        QVERIFY(!save->isEnabled());
        QLineEdit *title = child<QLineEdit>(form, "Field_Title");
        QTest::keyClicks(title, "Walden");
        QVERIFY(!save->isEnabled());
        // Enter does not save without an author.
        title->setFocus();
        QTest::keyClick(title, Qt::Key_Return);
        QVERIFY(form.isVisible());
        // Visible alone would not prove that nothing was stored, so the table is checked as well.
        QCOMPARE(bookCount(catalogue), 0);

        // Now the other way round, author first. The button must stay off until the title has been
        // typed too.
        title->clear();
        QTest::keyClicks(authorEdit(form), "Mark Twain");
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(title, "Tom Sawyer");
        QVERIFY(save->isEnabled());

        // Enter in a plain field saves.
        title->setFocus();
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.savedKey().isEmpty());
        QCOMPARE(bookCount(catalogue), 1);
        // An existing author, typed as listed, makes no new record.
        QCOMPARE(catalogue.Database_Authors.RowCount(), 3);
    }

    void cancelAsksFirst()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        typeTitleAndAuthor(form, "Walden", "Henry Thoreau");

        // The answer is set before the close because the question is asked and answered inside
        // that call.
        dialogs.answer(Dialogs::Answer::No);
        // Answering No makes the window refuse the close and keep what was typed.
        form.close();
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().kind, QStringLiteral("question"));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Add Book"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Are you sure you wish to cancel adding a new book?"));
        QCOMPARE(child<QLineEdit>(form, "Field_Title")->text(), QStringLiteral("Walden"));

        dialogs.answer(Dialogs::Answer::Yes);
        // Escape takes the same way out as closing the window and asks again, which makes two
        // questions in all.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        // Rejected is also the value a dialog starts with, so it is the visibility check above
        // that shows the window really closed.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs.shown().size(), 2);
        QVERIFY(form.savedKey().isEmpty());
        QCOMPARE(bookCount(catalogue), 0);
        // The typed author was not listed, yet no record was made for it: lookup records for new
        // authors come with the save, not with the typing.
        QCOMPARE(catalogue.Database_Authors.RowCount(), 3);
    }

    void cancelWhileEditingNamesTheBook()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        {
            // The first window lives in its own block, so it is gone before the book is opened for
            // editing.
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.show();
            typeTitleAndAuthor(form, "Emma", "Jane Austen");
            form.Button_SaveClick();
        }
        // The form that knew the key is gone, so the key is read from the table. A new book is in
        // the last row, which is RowCount() - 1.
        const QString key =
            catalogue.Database_Books.GetCell(BookCol::RecordKey, catalogue.Database_Books.RowCount() - 1);
        QVERIFY(!key.isEmpty());
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook(key);
        form.show();
        dialogs.answer(Dialogs::Answer::Yes);
        // Called directly instead of through a click; the question asked depends on the window's
        // mode, so caption and text differ from those in cancelAsksFirst.
        form.Button_CancelClick();
        QCOMPARE(dialogs.last().caption, QStringLiteral("Edit Book"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Are you sure you wish to cancel editing the book?"));
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void loadedBookShownAndResavedUnchanged()
    {
        FormFixture fixture(withEmma());
        auto &[catalogue, dialogs, dir] = fixture;
        CatalogTable &books = catalogue.Database_Books;
        // This must be a copy. A reference would follow the save and compare the table with
        // itself.
        const CatalogTable before = books;

        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook("100");
        form.show();
        QCOMPARE(child<QLineEdit>(form, "Field_ISBN")->text(), QStringLiteral("0140439587"));
        QCOMPARE(child<QLineEdit>(form, "Field_Year")->text(), QStringLiteral("1815"));
        QCOMPARE(child<QComboBox>(form, "Field_Series")->currentText(), QStringLiteral("Classics"));
        QCOMPARE(child<QComboBox>(form, "Field_Location")->currentText(), QStringLiteral("Shelf"));
        QVERIFY(child<QCheckBox>(form, "Field_Read")->isChecked());
        QCOMPARE(child<QComboBox>(form, "Field_Rating")->currentIndex(), 4);
        QVERIFY(child<QCheckBox>(form, "Field_DateChecked")->isChecked());
        QCOMPARE(child<QDateEdit>(form, "Field_Date")->date(), QDate(2008, 3, 5));
        // The sign comes from the locale set in initTestCase, not from the stored cell.
        QVERIFY(child<QDoubleSpinBox>(form, "Field_ListPrice")->text().startsWith(QStringLiteral("£")));
        QCOMPARE(child<QLineEdit>(form, "Field_eBook")->text(), QStringLiteral("/books/emma.epub"));
        QCOMPARE(form.tagTab()->countLine(), QStringLiteral("1 Tag Selected"));
        QVERIFY(child<QPushButton>(form, "Button_Save")->isEnabled());

        form.Button_SaveClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The save goes through although nothing was changed, and it leaves no history line
        // behind.
        QCOMPARE(HistoryLines(catalogue, "100"), QStringList());
        // Compares column by column, so a value that is merely written in another form by the save
        // shows up as well.
        for (int col = 0; col < EmmaBookCells().size(); ++col)
            QCOMPARE(books.GetCell(col, 1), before.GetCell(col, 1));
    }

    // A book saved under a locale that writes a point, edited under de_DE: the price
    // fields show the amounts, and a save keeps them.
    void pricesSavedUnderAnotherLocale()
    {
        // The formats are shared by the whole process, and QCOMPARE leaves the function when it
        // fails. So the results are gathered in local variables first and compared only after the
        // old formats are back; a check placed earlier could leave the German formats on for the
        // tests that follow.
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        // A save can rewrite a readable date in the user's format, as storedPurchaseDateShown
        // checks. A blank date keeps that out of this test.
        FormFixture fixture(withEmma({{BookCol::PurchaseDate, ""}}));
        auto &[catalogue, dialogs, dir] = fixture;
        CatalogTable &books = catalogue.Database_Books;
        QString listText;
        double listValue = 0;
        double purchaseValue = 0;
        {
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.LoadBook("100");
            form.show();
            listText = child<QDoubleSpinBox>(form, "Field_ListPrice")->text();
            listValue = child<QDoubleSpinBox>(form, "Field_ListPrice")->value();
            purchaseValue = child<QDoubleSpinBox>(form, "Field_PurchasePrice")->value();
            QLineEdit *title = child<QLineEdit>(form, "Field_Title");
            title->end(false); // the window opens with the title selected
            // With the selection dropped and the caret at the end, the keys add to Emma and give
            // Emma Revised. With the title still selected they would replace it.
            QTest::keyClicks(title, " Revised");
            form.Button_SaveClick();
        }
        // Read before the second window changes the list price, as the cell will hold another text
        // by then.
        const QString listAfterTitleEdit = books.GetCell(BookCol::ListPrice, 1);
        const QString purchaseAfterTitleEdit = books.GetCell(BookCol::PurchasePrice, 1);
        const QStringList historyAfterTitleEdit = HistoryLines(catalogue, "100");
        {
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.LoadBook("100");
            form.show();
            // Only this amount is edited, so the purchase price has to come through a second save
            // untouched.
            child<QDoubleSpinBox>(form, "Field_ListPrice")->setValue(12.5);
            form.Button_SaveClick();
        }
        RegionalFormats::setCurrent(previous);

        // The stored 9.99 has to be read as nine point nine nine although German uses a comma for
        // decimals and a point to group thousands; taking the point for grouping would give 999.
        QCOMPARE(listValue, 9.99);
        QCOMPARE(purchaseValue, 7.5);
        QCOMPARE(listText, QString::fromUtf8("€9,99"));
        // The field shows a comma, but an amount that was not edited keeps its stored text: 9.99
        // does not become 9,99.
        QCOMPARE(listAfterTitleEdit, QStringLiteral("9.99"));
        QCOMPARE(purchaseAfterTitleEdit, QStringLiteral("7.50"));
        // The title is the only line. The different spelling of the prices on screen does not
        // count as an edit.
        QCOMPARE(historyAfterTitleEdit, QStringList{"Edit Field|Title|Emma|Emma Revised"});
        // The edited amount is stored as the locale writes it; the other one is kept.
        QCOMPARE(books.GetCell(BookCol::ListPrice, 1), QStringLiteral("12,50"));
        QCOMPARE(books.GetCell(BookCol::PurchasePrice, 1), QStringLiteral("7.50"));
        // The old value appears as it was stored and the new one as it is stored now, so one line
        // can hold both a point and a comma.
        QCOMPARE(HistoryLines(catalogue, "100").last(), QStringLiteral("Edit Field|List Price|9.99|12,50"));
    }

    void purchaseDateOfBookWithout()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        {
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.show();
            QVERIFY(!child<QCheckBox>(form, "Field_DateChecked")->isChecked());
            // The date field is off while the box is unticked, but it already holds today from the
            // fixed clock, ready for when the box is ticked.
            QVERIFY(!child<QDateEdit>(form, "Field_Date")->isEnabled());
            QCOMPARE(child<QDateEdit>(form, "Field_Date")->date(), kToday);
            typeTitleAndAuthor(form, "Emma", "Jane Austen");
            child<QCheckBox>(form, "Field_DateChecked")->setChecked(true);
            QVERIFY(child<QDateEdit>(form, "Field_Date")->isEnabled());
            child<QDateEdit>(form, "Field_Date")->setDate(QDate(2023, 12, 24));
            form.Button_SaveClick();
            const int row = catalogue.Database_Books.LastRowWithValue(BookCol::RecordKey, form.savedKey());
            // Stored in the user's format, here with the day first, so 24 December 2023 becomes
            // 24/12/2023.
            QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, row), QStringLiteral("24/12/2023"));
        }
    }

    void newLookupNameTurnsRed()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        QLineEdit *author = authorEdit(form);

        author->setText("Somebody New");
        // setText alone does not mark the name; the check against the list happens when the field
        // loses the focus.
        sendFocus(author, QEvent::FocusOut);
        QVERIFY(form.isMarkedNew(LookupField::Author));
        QCOMPARE(author->palette().color(QPalette::Text), QColor(Qt::red));
        // Coming back to the field clears the mark although the name is still unlisted, so text
        // being edited is black.
        sendFocus(author, QEvent::FocusIn);
        QVERIFY(!form.isMarkedNew(LookupField::Author));
        QCOMPARE(author->palette().color(QPalette::Text), QColor(Qt::black));

        // A listed name in other letter case is not new.
        author->setText("jane austen");
        sendFocus(author, QEvent::FocusOut);
        QVERIFY(!form.isMarkedNew(LookupField::Author));
        QCOMPARE(author->palette().color(QPalette::Text), QColor(Qt::black));

        // The series field follows the same rule, with a mark of its own.
        QLineEdit *series = child<QComboBox>(form, "Field_Series")->lineEdit();
        series->setText("Modern Classics");
        sendFocus(series, QEvent::FocusOut);
        QVERIFY(form.isMarkedNew(LookupField::Series));
        QCOMPARE(series->palette().color(QPalette::Text), QColor(Qt::red));
    }

    // Leaving the field for real: the combo box, not its line edit, has the focus.
    void newLookupNameTurnsRedOnLeaving()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        // This test moves the real focus with setFocus, and that needs an active window, unlike
        // the events sent by hand in newLookupNameTurnsRed.
        QVERIFY(showActive(form));
        auto *author = child<QComboBox>(form, "Field_Author");
        QLineEdit *title = child<QLineEdit>(form, "Field_Title");
        author->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(author->lineEdit(), "Somebody New");
        // Moving to the title is what takes the focus from the author box. The mark is then set on
        // the box's line edit, where the colour is checked.
        title->setFocus(Qt::TabFocusReason);
        QVERIFY(form.isMarkedNew(LookupField::Author));
        QCOMPARE(author->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
        author->setFocus(Qt::TabFocusReason);
        QVERIFY(!form.isMarkedNew(LookupField::Author));
        QCOMPARE(author->lineEdit()->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // Values an import stored that are no whole numbers or amounts show as stored and
    // survive a save that did not touch them; an edited one is stored as typed digits.
    void importedValuesShownAndKept()
    {
        // Three cells that a number field cannot hold. Year and pages are checked on screen as
        // well, the price only through the cells after the save.
        FormFixture fixture(
            withEmma({{BookCol::Year, "1995-96"}, {BookCol::Pages, "300-400"}, {BookCol::ListPrice, "N/A"}}));
        auto &[catalogue, dialogs, dir] = fixture;
        const CatalogTable before = catalogue.Database_Books;
        {
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.LoadBook("100");
            form.show();
            QCOMPARE(child<QLineEdit>(form, "Field_Year")->text(), QStringLiteral("1995-96"));
            QCOMPARE(child<QLineEdit>(form, "Field_Pages")->text(), QStringLiteral("300-400"));
            form.Button_SaveClick();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QCOMPARE(HistoryLines(catalogue, "100"), QStringList());
        // Runs over all columns of the table, so a field the test does not name cannot change
        // unnoticed.
        for (int col = 0; col < before.ColCount(); ++col)
            QCOMPARE(catalogue.Database_Books.GetCell(col, 1), before.GetCell(col, 1));

        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook("100");
        QVERIFY(showActive(form));
        QLineEdit *year = child<QLineEdit>(form, "Field_Year");
        year->setFocus();
        // Puts the caret at the end with nothing selected. With a selection, the first Backspace
        // would delete all of it instead of one character.
        year->end(false);
        // Editing starts from the text shown: the range shrinks to its first year.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(year, Qt::Key_Backspace);
        // Three Backspaces turn 1995-96 into 1995. The letter is then refused, so the text stays
        // at the four digits.
        QTest::keyClicks(year, "x");
        QCOMPARE(year->text(), QStringLiteral("1995"));
        form.Button_SaveClick();
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Year, 1), QStringLiteral("1995"));
        // Pages was not edited, so its range survives the same save that changes the year.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Pages, 1), QStringLiteral("300-400"));
        QCOMPARE(HistoryLines(catalogue, "100"), QStringList{"Edit Field|Year|1995-96|1995"});
    }

    // A stored purchase date is read in the user's format or another common spelling
    // and shown as that date; one that reads as no date is shown as stored, never as
    // some other date, and kept by a save.
    void storedPurchaseDateShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown"); // invalid: the stored text is shown instead
        QTest::addColumn<QString>("saved");
        QTest::newRow("own format") << "05/03/2008" << QDate(2008, 3, 5) << "05/03/2008";
        // The date is read, and the save writes it back in the user's format, so the cell changes
        // its spelling but not its day.
        QTest::newRow("ISO") << "2021-08-23" << QDate(2021, 8, 23) << "23/08/2021";
        // There is no month 23, so this cannot be read with the day first, and 23 August is the
        // only reading left.
        QTest::newRow("month first") << "08/23/2021" << QDate(2021, 8, 23) << "23/08/2021";
        // This could be 5 August or 8 May. Since neither reading is certain, the text is shown and
        // kept as stored.
        QTest::newRow("ambiguous") << "05-08-2021" << QDate() << "05-08-2021";
        QTest::newRow("words") << "spring 2021" << QDate() << "spring 2021";
    }

    void storedPurchaseDateShown()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        QFETCH(QString, saved);
        FormFixture fixture(withEmma({{BookCol::PurchaseDate, stored}}));
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook("100");
        form.show();
        auto *date = child<QDateEdit>(form, "Field_Date");
        auto *text = child<QLineEdit>(form, "Field_DateText");
        // The box is ticked even for a text that reads as no date, since the book does have
        // something stored.
        QVERIFY(child<QCheckBox>(form, "Field_DateChecked")->isChecked());
        // Exactly one of the two controls is visible: the date field for a date that was read, the
        // text field for any other stored text.
        QCOMPARE(date->isVisible(), shown.isValid());
        QCOMPARE(text->isVisible(), !shown.isValid());
        if (shown.isValid())
            QCOMPARE(date->date(), shown);
        else
            QCOMPARE(text->text(), stored);
        form.Button_SaveClick();
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, 1), saved);
        // The ISO and month first rows change the stored spelling, yet no line is recorded because
        // the date itself is the same.
        QCOMPARE(HistoryLines(catalogue, "100"), QStringList());
    }

    // Unticking lets go of a stored text that is no date; ticking again picks a real one.
    void unreadablePurchaseDateReplaced()
    {
        FormFixture fixture(withEmma({{BookCol::PurchaseDate, "spring 2021"}}));
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook("100");
        form.show();
        auto *checked = child<QCheckBox>(form, "Field_DateChecked");
        auto *date = child<QDateEdit>(form, "Field_Date");
        // Unticking swaps the controls back: the stored text disappears and the date field is
        // visible again.
        checked->setChecked(false);
        QVERIFY(date->isVisible());
        QVERIFY(!child<QLineEdit>(form, "Field_DateText")->isVisible());
        checked->setChecked(true);
        date->setDate(QDate(2021, 4, 1));
        form.Button_SaveClick();
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, 1), QStringLiteral("01/04/2021"));
        // The line keeps the old text as it was stored, so spring 2021 can still be found in the
        // history after the cell has been replaced.
        QCOMPARE(HistoryLines(catalogue, "100"), QStringList{"Edit Field|Purchase Date|spring 2021|01/04/2021"});
    }

    void clickIntoPriceSelectsIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("list price") << "Field_ListPrice";
        QTest::newRow("purchase price") << "Field_PurchasePrice";
    }

    void clickIntoPriceSelectsIt()
    {
        QFETCH(QString, field);
        FormFixture fixture(withEmma());
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook("100");
        QVERIFY(showActive(form));
        // The focus starts elsewhere, so that the click is what brings it into the price field.
        child<QLineEdit>(form, "Field_Title")->setFocus();
        auto *price = child<QDoubleSpinBox>(form, field);
        QLineEdit *edit = price->findChild<QLineEdit *>();
        QVERIFY(edit);
        // The click lands near the right edge of the field, where a plain click would only place
        // the caret and select nothing.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        // Runs the events still waiting, so a selection made just after the click has been handled
        // is seen too.
        QCoreApplication::processEvents();
        QVERIFY(price->hasFocus());
        // The amount, without the currency symbol before it.
        QVERIFY(!price->cleanText().isEmpty());
        // cleanText() leaves out prefix and suffix, so for a shown £9.99 the selection must be
        // 9.99.
        QCOMPARE(edit->selectedText(), price->cleanText());
    }

    void tagPage()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        typeTitleAndAuthor(form, "Walden", "Mark Twain");

        auto *list = child<QListWidget>(form, "Tags");
        auto *count = child<QLabel>(form, "TagCount");
        auto *name = child<QLineEdit>(form, "Field_TagName");
        auto *add = child<QPushButton>(form, "Button_AddTag");
        QCOMPARE(list->count(), 3);
        // Sorted by name: Apple was added second and has the highest key, but comes first.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Apple"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Zebra"));
        QCOMPARE(count->text(), QStringLiteral("0 Tags Selected"));
        QVERIFY(!add->isEnabled());

        // Enter in the tag field adds the tag and does not save the book.
        form.tabs()->setCurrentWidget(form.tagTab());
        name->setFocus();
        QTest::keyClicks(name, "Kiwi");
        QVERIFY(add->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(form.isVisible());
        // The window has not been closed, so this is still the value a dialog starts with. A save
        // would have made it Accepted.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(name->text(), QString());
        QVERIFY(!add->isEnabled());
        QCOMPARE(list->count(), 4);
        // The new tag takes its place by name, between Apple and Mango, and is ticked at once.
        QCOMPARE(list->item(1)->text(), QStringLiteral("Kiwi"));
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        QCOMPARE(count->text(), QStringLiteral("1 Tag Selected"));
        // One more than the four tags, as records start at row 1. The tag is in the catalogue at
        // once, before the book is saved.
        QCOMPARE(catalogue.Database_Tags.RowCount(), 5);

        // The same name in other letter case ticks the listed tag.
        QTest::keyClicks(name, "apple");
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(count->text(), QStringLiteral("2 Tags Selected"));

        // A double click toggles.
        emit list->itemDoubleClicked(list->item(3));
        QCOMPARE(list->item(3)->checkState(), Qt::Checked);
        QCOMPARE(count->text(), QStringLiteral("3 Tags Selected"));
        emit list->itemDoubleClicked(list->item(3));
        QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
        // The editor's own record of ticked tags must follow the list, not just the box on screen.
        QVERIFY(!form.editor().tags().isTicked(3));

        QTest::mouseClick(child<QPushButton>(form, "Button_ClearTags"), Qt::LeftButton);
        QCOMPARE(count->text(), QStringLiteral("0 Tags Selected"));
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);

        // Ticking the item's own box has to update the count just as the buttons and the double
        // click do.
        list->item(2)->setCheckState(Qt::Checked); // Mango
        QCOMPARE(count->text(), QStringLiteral("1 Tag Selected"));
        form.Button_SaveClick();
        const int row = catalogue.Database_Books.LastRowWithValue(BookCol::RecordKey, form.savedKey());
        // The cell holds the tag's key followed by a comma, even for a single tag. Mango has key
        // 9.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Tags, row), QStringLiteral("9,"));
    }

    void tabsFollowOptions()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        BookEditorOptions options;
        options.showTags = false;
        options.showHistory = false;
        options.showImport = false;
        TbookForm form(catalogue, dialogs, dir.dataDirectory(), options);
        form.show();
        QTabWidget *tabs = form.tabs();
        // Hidden pages still count and keep their place, so the positions below are the same
        // whatever the options say. Each tab text starts with a space.
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->tabText(0), QStringLiteral(" Book Details"));
        QCOMPARE(tabs->tabText(1), QStringLiteral(" eBook"));
        QCOMPARE(tabs->tabText(2), QStringLiteral(" Description"));
        QCOMPARE(tabs->tabText(3), QStringLiteral(" Tags"));
        QCOMPARE(tabs->tabText(4), QStringLiteral(" History"));
        QVERIFY(tabs->isTabVisible(1));
        QVERIFY(!tabs->isTabVisible(3));
        QVERIFY(!tabs->isTabVisible(4));
        // isVisible() is false for every control until the window is shown, so this check means
        // something only after show().
        QVERIFY(!child<QPushButton>(form, "Button_Import")->isVisible());
        // The group only has to exist here; child() would end the run if it did not.
        QVERIFY(child<QWidget>(form, "Group_CoverImage"));
    }

    void ebookFile()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        QList<QUrl> opened;
        // Takes the place of really opening a file: it notes the address and reports success.
        form.setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        form.show();
        auto *launch = child<QPushButton>(form, "Button_Launch");
        auto *remove = child<QPushButton>(form, "Button_RemoveFile");
        QVERIFY(!launch->isEnabled());
        QVERIFY(!remove->isEnabled());
        // The path is set before the click because the file question is answered while the click
        // is being handled.
        dialogs.choosePath("/books/walden.epub");
        QTest::mouseClick(child<QPushButton>(form, "Button_BrowseFile"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(form, "Field_eBook")->text(), QStringLiteral("/books/walden.epub"));
        // The choice must reach the fields that get saved and not only the line edit.
        QCOMPARE(form.editor().fields().ebookFile, QStringLiteral("/books/walden.epub"));
        QVERIFY(launch->isEnabled());
        QTest::mouseClick(launch, Qt::LeftButton);
        // The stored value is a plain path; it becomes a file address only when it is opened.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile("/books/walden.epub")});
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(form.editor().fields().ebookFile, QString());
        QVERIFY(!launch->isEnabled());
    }

    void descriptionKeptAsRtf()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        // Declared outside the block, since the key is needed after the first window is gone.
        QString key;
        {
            TbookForm form(catalogue, dialogs, dir.dataDirectory());
            form.show();
            typeTitleAndAuthor(form, "Walden", "Mark Twain");
            DescriptionEditor *description = form.descriptionEditor();
            QTextEdit *text = description->textEdit();
            QCOMPARE(text->objectName(), QStringLiteral("Field_Description"));
            QTest::keyClicks(text, "Plain ");
            QAction *bold = description->action("Button_Bold");
            QVERIFY(!bold->isChecked());
            // Nothing is selected, so this leaves Plain alone and makes the text typed from here
            // on bold.
            bold->trigger();
            QVERIFY(bold->isChecked());
            QTest::keyClicks(text, "Strong");
            // Ctrl+Tab and Ctrl+Enter insert nothing.
            QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(text->toPlainText(), QStringLiteral("Plain Strong"));
            // Enter in the description starts a paragraph instead of saving.
            QTest::keyClick(text, Qt::Key_Return);
            QVERIFY(form.isVisible());
            // Removes the paragraph that Enter started, so the text saved is the single line Plain
            // Strong.
            QTest::keyClick(text, Qt::Key_Backspace);

            form.Button_SaveClick();
            key = form.savedKey();
        }
        const int row = catalogue.Database_Books.LastRowWithValue(BookCol::RecordKey, key);
        const QString stored = catalogue.Database_Books.GetCell(BookCol::Description, row);
        // The cell holds RTF source and not plain text; the bold word must have left its control
        // word in it.
        QVERIFY2(stored.startsWith(QStringLiteral("{\\rtf1")), qPrintable(stored));
        QVERIFY2(stored.contains(QStringLiteral("\\b")), qPrintable(stored));

        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.LoadBook(key);
        form.show();
        QTextEdit *text = form.descriptionEditor()->textEdit();
        QCOMPARE(text->toPlainText(), QStringLiteral("Plain Strong"));
        // Both start as false, so a word that is missing from the loaded text fails the test as
        // well as one with the wrong weight.
        bool plainSeen = false;
        bool boldSeen = false;
        // Walks through the first paragraph. A fragment is a run of text in one format, so the
        // plain and the bold word come out as separate pieces.
        for (auto it = text->document()->begin().begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool isBold = fragment.charFormat().fontWeight() > QFont::Normal;
            if (fragment.text().contains(QStringLiteral("Strong")))
                boldSeen = isBold;
            if (fragment.text().contains(QStringLiteral("Plain")))
                plainSeen = !isBold;
        }
        QVERIFY(plainSeen);
        QVERIFY(boldSeen);
        // The toolbar shows the format at the caret.
        QTextCursor cursor = text->textCursor();
        cursor.movePosition(QTextCursor::End);
        // textCursor() gives a copy, so moving it has no effect on the editor until it is set
        // again.
        text->setTextCursor(cursor);
        QVERIFY(form.descriptionEditor()->action("Button_Bold")->isChecked());
        cursor.movePosition(QTextCursor::Start);
        // The caret takes the format of the character before it. One step to the right puts it
        // after the plain P, so the button must go off.
        cursor.movePosition(QTextCursor::Right);
        text->setTextCursor(cursor);
        QVERIFY(!form.descriptionEditor()->action("Button_Bold")->isChecked());

        // An unchanged description keeps its stored text on a save.
        form.Button_SaveClick();
        // Compared with the very text stored the first time, so the description must not be
        // written anew from the editor when it was not edited.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Description, row), stored);
        // As many lines as newBookTypedInAndSaved gets for a book without a description, so
        // neither the description nor the unchanged save adds one.
        QCOMPARE(HistoryLines(catalogue, key).size(), 4);
    }

    void formattingShortcuts_data()
    {
        // The key is kept as an int and turned back into Qt::Key when it is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "Button_Bold";
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << "Button_Italics";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << "Button_Underline";
    }

    void formattingShortcuts()
    {
        QFETCH(int, key);
        QFETCH(QString, button);
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        DescriptionEditor *description = form.descriptionEditor();
        // The description page has to be the current one, or its text field could not take the
        // focus.
        form.tabs()->setCurrentWidget(description);
        QVERIFY(showActive(form));
        QTextEdit *text = description->textEdit();
        text->setFocus();
        QTest::keyClicks(text, "Word");
        // With the word selected, the shortcut changes text that is already there and not just the
        // format for the next letters.
        text->selectAll();
        QTest::keyClick(text, Qt::Key(key), Qt::ControlModifier);
        const QTextCharFormat format = text->textCursor().charFormat();
        const bool applied = key == Qt::Key_B   ? format.fontWeight() > QFont::Normal
                             : key == Qt::Key_I ? format.fontItalic()
                                                : format.fontUnderline();
        QVERIFY(applied);
        QVERIFY(description->action(button)->isChecked());
        // A shortcut that fell through as ordinary typing would have replaced the selected word.
        QCOMPARE(text->toPlainText(), QStringLiteral("Word"));
    }

    // Every toolbar button shows an icon, and the whole toolbar fits the window's width:
    // no button hides behind the overflow arrow.
    void descriptionToolbarFits()
    {
        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        DescriptionEditor *description = form.descriptionEditor();
        form.tabs()->setCurrentWidget(description);
        form.show();
        auto *toolbar = description->findChild<QToolBar *>("Toolbar_Description");
        QVERIFY(toolbar);
        QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        int buttons = 0;
        for (QAction *action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            ++buttons;
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
            // An icon can exist and still have no picture to give, so a picture is asked for at
            // toolbar size as well.
            QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(action->objectName()));
            QVERIFY2(!action->toolTip().isEmpty(), qPrintable(action->objectName()));
            // A toolbar hides the buttons that do not fit its width, so a visible button is one
            // that has room.
            QWidget *shownButton = toolbar->widgetForAction(action);
            QVERIFY2(shownButton && shownButton->isVisible(), qPrintable(action->objectName()));
        }
        QCOMPARE(buttons, 14);
        // This is the name Qt itself gives the overflow arrow. It may be missing or just hidden;
        // both mean that everything fits.
        auto *overflow = toolbar->findChild<QToolButton *>("qt_toolbar_ext_button");
        QVERIFY(!overflow || !overflow->isVisible());
    }

    // Our own drawings stand in where the desktop theme has no icon: each one paints its
    // glyph on a clear ground at any size.
    void drawnToolbarIcons()
    {
        // Counts through the enum values, so the glyphs must be numbered without gaps, with
        // PasteFormatted first and FontColor last. One added outside these two would not be
        // tested.
        for (int glyph = int(DescriptionGlyph::PasteFormatted); glyph <= int(DescriptionGlyph::FontColor); ++glyph) {
            const QIcon icon = DrawnDescriptionIcon(DescriptionGlyph(glyph));
            for (const int side : {16, 24}) {
                const QImage image = icon.pixmap(side, side).toImage();
                QCOMPARE(image.size(), QSize(side, side));
                // The corner must be fully transparent, or the icon would show as a box on the
                // toolbar.
                QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
                // Counts the pixels that are more than half opaque, leaving out faint edges. At 16
                // pixels a side the count must lie between 17 and 127, at 24 between 25 and 287,
                // which rules out both an empty picture and a filled one.
                int inked = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
                QVERIFY2(inked > side && inked < side * side / 2, qPrintable(QString::number(glyph)));
            }
        }
    }

    void fontSizeStaysInRange()
    {
        // The editor works alone here, with no form, catalogue or window shown.
        DescriptionEditor editor;
        QTextEdit *text = editor.textEdit();
        QTextCharFormat format;
        // One point below the upper limit: the first increase reaches 72 and the second must
        // change nothing. The lower end is tried the same way, from 6 down to 5.
        format.setFontPointSize(71);
        text->mergeCurrentCharFormat(format);
        editor.increaseFontSize();
        QCOMPARE(editor.currentFontSize(), 72.0);
        editor.increaseFontSize();
        QCOMPARE(editor.currentFontSize(), 72.0);
        // At the limit the button goes off too, so the user can see that there is no further step.
        QVERIFY(!editor.action("Button_IncreaseFontSize")->isEnabled());
        format.setFontPointSize(6);
        text->mergeCurrentCharFormat(format);
        editor.decreaseFontSize();
        QCOMPARE(editor.currentFontSize(), 5.0);
        editor.decreaseFontSize();
        QCOMPARE(editor.currentFontSize(), 5.0);

        QTest::keyClicks(text, "One");
        editor.toggleBullets();
        QVERIFY(text->textCursor().currentList());
        QVERIFY(editor.action("Button_BulletList")->isChecked());
        // Turns the bullets into numbers instead of ending the list or starting one inside it;
        // only one of the two buttons stays on.
        editor.toggleNumbering();
        QCOMPARE(text->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
        QVERIFY(editor.action("Button_NumberedList")->isChecked());
        QVERIFY(!editor.action("Button_BulletList")->isChecked());
        // The same command a second time takes the paragraph out of its list.
        editor.toggleNumbering();
        QVERIFY(!text->textCursor().currentList());

        editor.alignCenter();
        QVERIFY(editor.action("Button_CenterAlign")->isChecked());
        QVERIFY(!editor.action("Button_LeftAlign")->isChecked());
        editor.alignRight();
        QVERIFY(editor.action("Button_RightAlign")->isChecked());

        // Answers in place of the colour dialog, which would otherwise wait for a user.
        editor.setColorChooser([](const QColor &) { return QColor(Qt::blue); });
        // The colour goes to the selected text, so the word typed above has to be selected first.
        text->selectAll();
        editor.chooseFontColor();
        QCOMPARE(text->textCursor().charFormat().foreground().color(), QColor(Qt::blue));
    }

    void formUrlEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("letters and digits") << "Walden1854"
                                            << "Walden1854";
        QTest::newRow("space") << "Jane Austen"
                               << "Jane+Austen";
        // These marks pass through unchanged, so an encoder that escapes more than expected fails
        // here.
        QTest::newRow("kept") << "@!$'()*-._"
                              << "@!$'()*-._";
        // The hex digits are in lower case, and the check is exact: %3D instead of %3d would fail.
        QTest::newRow("reserved") << "a&b=c/d?e"
                                  << "a%26b%3dc%2fd%3fe";
        // A space becomes a plus, so a real plus has to be escaped or the two could not be told
        // apart.
        QTest::newRow("plus and percent") << "C++ 100%"
                                          << "C%2b%2b+100%25";
        QTest::newRow("others") << "~#,:;\""
                                << "%7e%23%2c%3a%3b%22";
        // The text is encoded byte by byte as UTF-8: ë is the two bytes C3 and AB, so one letter
        // becomes two escapes.
        QTest::newRow("utf-8 bytes") << QString::fromUtf8("Brontë") << "Bront%c3%ab";
        QTest::newRow("empty") << ""
                               << "";
    }

    void formUrlEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(FormUrlEncode(text), encoded);
    }

    void webSearch()
    {
        // Title and author are joined by a space, which the encoding then turns into a plus like
        // the spaces within them.
        QCOMPARE(WebSearchAddress("www.google.com", "Emma", "Jane Austen"),
                 QStringLiteral("https://www.google.com/search?q=Emma+Jane+Austen"));

        FormFixture fixture;
        auto &[catalogue, dialogs, dir] = fixture;
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        QList<QUrl> opened;
        form.setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        form.show();
        typeTitleAndAuthor(form, "Tom & Huck", "Mark Twain");
        // No settings file has been written yet, so the default host is used. The ampersand must
        // be escaped, or it would end the search text after Tom.
        QCOMPARE(form.webSearchAddress(), QStringLiteral("https://www.google.com/search?q=Tom+%26+Huck+Mark+Twain"));

        // Written after the window was built and had already given an address. The click below
        // must still use the new host, so it cannot be read just once at the start.
        dir.write("settings/settings.ini", "[Services]\r\nWeb Search Host=127.0.0.1:8080\r\n");
        QTest::mouseClick(child<QPushButton>(form, "Button_WebSearch"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(opened.first().port(), 8080);
        QCOMPARE(opened.first().path(), QStringLiteral("/search"));
        // Decoding turns the escaped ampersand back, but QUrlQuery does not read a plus as a
        // space, so the pluses remain in the expected text.
        QCOMPARE(QUrlQuery(opened.first()).queryItemValue("q", QUrl::FullyDecoded),
                 QStringLiteral("Tom+&+Huck+Mark+Twain"));
    }
};

// Creates the application object that the widgets need and runs the slots. The generated file is
// included below because a class with Q_OBJECT in a .cpp file has its meta-object code compiled
// together with it.
QTEST_MAIN(TestBookForm)
#include "test_book_form.moc"
