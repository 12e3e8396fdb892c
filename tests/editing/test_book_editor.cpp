// The book editor's rules without its window: loading a book, what a save writes and
// records, new lookup names, tags, and the questions asked on closing.
#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "editing/BookEditor.h"
#include "editing/StoredDates.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/HistoryLines.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

namespace {

// Key of the one book in the test catalogue; it sits in row 1 of the books table, which is why the
// tests read that row.
const QString kBookKey = QStringLiteral("100");
// The date the fixed clock reports. It comes back as the proposed purchase date and, written
// 02/01/2024, in the history.
const QDate kToday(2024, 1, 2);

// Two authors, a series, a store, two locations, three tags and one book using most of them.
CatalogueBuilder editorCatalogue()
{
    // Emma's cells come from the shared test support; column 0 is the record key and is replaced
    // so the tests know it. Expected old values such as 9.99, 474 pages or 05/03/2008 come from
    // these cells.
    QStringList cells = EmmaBookCells();
    cells[0] = kBookKey;
    // Returned unbuilt, so a test can still change a cell with set before it calls build. The tag
    // keys do not follow the names: Apple is 345 and Zebra 12, so ordering by key and ordering by
    // name give different results.
    return CatalogueBuilder()
        .author("1", "Jane Austen", "Jane Austen")
        .author("2", "Mark Twain", "Mark Twain")
        .series("5", "Classics")
        .store("6", "Corner Shop")
        .location("7", "Shelf")
        .location("8", "Reading")
        .tag("12", "Zebra")
        .tag("345", "Apple")
        .tag("9", "Mango")
        .row(TableId::Books, cells);
}

} // namespace

// Each test that edits builds its own catalogue and gives it to an editor, which works on it
// directly. The usual order is LoadBook for an existing book, prepareToShow, changes to the
// fields, then SaveBook; the results are read from the tables and from HistoryLines, whose parts
// are action, field, old value and new value.
class TestBookEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Expected dates and prices depend on this locale: day first with slashes, a decimal
        // point, and a comma between thousands. It is set for the whole program, not for one
        // editor.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        // Without a fixed time, the proposed purchase date and the dates in the history would
        // change from day to day.
        SetHistoryClock([] { return QDateTime(kToday, QTime(10, 30, 0)); });
    }

    // Takes the fixed clock out again by handing over an empty function.
    void cleanupTestCase() { SetHistoryClock({}); }

    void newBookWithTitleAndAuthor()
    {
        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        // No book was loaded, so the editor prepares for adding one.
        editor.prepareToShow();
        QCOMPARE(editor.caption(), QStringLiteral("Add Book"));
        // Today is only a proposal: with the box unchecked it is not saved, and the purchase date
        // cell checked further down stays empty.
        QCOMPARE(editor.fields().purchaseDate, kToday);
        QVERIFY(!editor.fields().purchaseDateChecked);
        editor.fields().title = "Walden";
        editor.fields().author = "Henry Thoreau";
        QVERIFY(editor.canSave());
        // No author of that name exists yet, so saving has to create one.
        QVERIFY(editor.isNewName(LookupField::Author));

        // Gives back the key of the saved record, here a fresh one that must differ from the
        // existing book's.
        const QString key = editor.SaveBook();
        QVERIFY(!key.isEmpty());
        QVERIFY(key != kBookKey);

        const CatalogTable &authors = catalogue.Database_Authors;
        // Row 0 holds no record. The two authors are in rows 1 and 2, so the new one lands in row
        // 3 and the count becomes 4.
        QCOMPARE(authors.RowCount(), 4);
        QCOMPARE(authors.GetCell(AuthorCol::Name, 3), QStringLiteral("Henry Thoreau"));
        QCOMPARE(authors.GetCell(AuthorCol::DisplayName, 3), QStringLiteral("Henry Thoreau"));
        QCOMPARE(authors.GetCell(AuthorCol::WishListStatus, 3), QString());

        const CatalogTable &books = catalogue.Database_Books;
        QCOMPARE(books.RowCount(), 3);
        const int row = 2;
        QCOMPARE(books.GetCell(BookCol::RecordKey, row), key);
        // The book refers to its author by the key in column 0, not by name.
        QCOMPARE(books.GetCell(BookCol::Author, row), authors.GetCell(0, 3));
        // An unread book is stored as N rather than as an empty cell.
        QCOMPARE(books.GetCell(BookCol::Read, row), QStringLiteral("N"));
        // Image file names are made from the key, so they can be filled in only once the new
        // record has one.
        QCOMPARE(books.GetCell(BookCol::LargeImage, row), key + "-large.jpg");
        QCOMPARE(books.GetCell(BookCol::SmallImage, row), key + "-small.jpg");
        QCOMPARE(books.GetCell(BookCol::PurchaseDate, row), QString());
        QCOMPARE(books.GetCell(BookCol::Series, row), QString());
        // An empty series name creates no record: the count is still row 0 plus Classics.
        QCOMPARE(catalogue.Database_Series.RowCount(), 2);

        // The adding comes first, then the fields that were filled in, then the read mark. Fields
        // left empty leave no line, but the read mark is recorded even for No.
        QCOMPARE(HistoryLines(catalogue, key), (QStringList{"Add Book|||", "Edit Field|Title||Walden",
                                                            "Edit Field|Author||Henry Thoreau", "Mark as Read|||No"}));
        // HistoryLines leaves the date out, so it is checked on the entry itself.
        const HistoryEntry first = HistoryOfBook(catalogue.Database_History, key).first();
        QCOMPARE(first.date, QStringLiteral("02/01/2024"));

        // Saving again does nothing.
        QCOMPARE(editor.SaveBook(), key);
        QCOMPARE(books.RowCount(), 3);
        QCOMPARE(HistoryLines(catalogue, key).size(), 4);
    }

    void loadsBook()
    {
        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        // Loading comes before prepareToShow, and it is what turns the captions from adding to
        // editing.
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        QCOMPARE(editor.caption(), QStringLiteral("Edit Book"));
        QCOMPARE(editor.saveButtonText(), QStringLiteral("Save Book"));
        const BookFields &fields = editor.fields();
        QCOMPARE(fields.title, QStringLiteral("Emma"));
        // Authors, series, stores and locations are stored as keys; loading turns them into the
        // names shown.
        QCOMPARE(fields.author, QStringLiteral("Jane Austen"));
        QCOMPARE(fields.series, QStringLiteral("Classics"));
        QCOMPARE(fields.bookNumber, QStringLiteral("2"));
        QCOMPARE(fields.store, QStringLiteral("Corner Shop"));
        QCOMPARE(fields.location, QStringLiteral("Shelf"));
        QCOMPARE(fields.binding, QString());
        QCOMPARE(fields.listPrice, QStringLiteral("9.99"));
        QCOMPARE(fields.purchaseDate, QDate(2008, 3, 5));
        QVERIFY(fields.purchaseDateChecked);
        QVERIFY(fields.read);
        QCOMPARE(fields.rating, 4);
        QCOMPARE(editor.AmazonImageUrl, QStringLiteral("http://x/c"));
        // Each name is followed by a comma and a space, the last one included, unlike the tag text
        // in the history.
        QCOMPARE(editor.OriginalTagNames(), QStringLiteral("Apple, "));
        QVERIFY(editor.editAuthorEnabled());
        // The list starts with an empty entry for choosing nothing and then goes by name: Reading
        // has key 8 but comes before Shelf with key 7.
        QCOMPARE(editor.pickList(LookupField::Location).entries(), (QStringList{"", "Reading", "Shelf"}));
    }

    void loadsBookWithoutPurchaseDate()
    {
        Catalogue catalogue = editorCatalogue().set(TableId::Books, kBookKey, BookCol::PurchaseDate, "").build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        // With no date stored, today is filled in as a proposal, as for a new book.
        QCOMPARE(editor.fields().purchaseDate, kToday);
        // The field stays disabled until prepareToShow enables it. The box remains unchecked, so a
        // save would not write the proposed date.
        QVERIFY(!editor.fields().purchaseDateEnabled);
        editor.prepareToShow();
        QVERIFY(editor.fields().purchaseDateEnabled);
        QVERIFY(!editor.fields().purchaseDateChecked);
    }

    void unchangedResaveRecordsNothing()
    {
        Catalogue catalogue = editorCatalogue().build();
        // A copy taken before the save, because the editor changes the catalogue's own table.
        const CatalogTable booksBefore = catalogue.Database_Books;
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        QCOMPARE(editor.SaveBook(), kBookKey);
        QCOMPARE(HistoryLines(catalogue, kBookKey), QStringList());
        // Goes through the columns of the whole schema, so a cell the editor does not show must
        // survive the save as well.
        for (int col = 0; col < Schema::kBookColumns; ++col)
            QCOMPARE(catalogue.Database_Books.GetCell(col, 1), booksBefore.GetCell(col, 1));

        // A book the editor added is re-saved without records too.
        BookEditor adding(catalogue);
        // Fills the kinds of value that change form when written: a price, a date and a tag list.
        // If the comparison on re-saving used another form, a false change would be recorded.
        adding.prepareToShow();
        adding.fields().title = "Walden";
        adding.fields().author = "Mark Twain";
        adding.fields().listPrice = "12.5";
        adding.fields().purchaseDateChecked = true;
        // Ticks by position in the tag list, here its first name.
        adding.tags().setTicked(0, true);
        const QString key = adding.SaveBook();
        // Adding leaves records of its own, so the count is kept and compared instead of expecting
        // none.
        const int records = HistoryLines(catalogue, key).size();
        // Needs a new editor: one that has already saved does nothing on a second SaveBook, and
        // the check would prove nothing.
        BookEditor again(catalogue);
        again.LoadBook(key);
        again.prepareToShow();
        again.SaveBook();
        QCOMPARE(HistoryLines(catalogue, key).size(), records);
    }

    // Values an import stored that the editor would not write itself stay as they are
    // when the field is left alone, and leave no record.
    void storedTextKeptWhenUntouched_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("year range") << int(BookCol::Year) << "1995-96";
        QTest::newRow("page range") << int(BookCol::Pages) << "300-400";
        // Left alone, this text keeps its comma, while the same text typed by the user is stored
        // as 1024, as recordsChangedField shows.
        QTest::newRow("pages with comma") << int(BookCol::Pages) << "1,024";
        QTest::newRow("list price no number") << int(BookCol::ListPrice) << "N/A";
        QTest::newRow("purchase price no number") << int(BookCol::PurchasePrice) << "N/A";
        // An untouched 12.5 is not brought into the regional form, while a typed 12.5 is stored as
        // 12.50.
        QTest::newRow("price with one decimal") << int(BookCol::ListPrice) << "12.5";
        // The two bytes are the pound sign in UTF-8. The literal is split because the 3 is a
        // hexadecimal digit too and would otherwise be read as part of the escape before it.
        QTest::newRow("price with symbol") << int(BookCol::PurchasePrice)
                                           << QString::fromUtf8("\xc2\xa3"
                                                                "3.00");
    }

    void storedTextKeptWhenUntouched()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        Catalogue catalogue = editorCatalogue().set(TableId::Books, kBookKey, column, stored).build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        editor.SaveBook();
        // Both checks are needed: a cell could be rewritten without a record, or a record made for
        // a cell that looks the same.
        QCOMPARE(catalogue.Database_Books.GetCell(column, 1), stored);
        QCOMPARE(HistoryLines(catalogue, kBookKey), QStringList());
    }

    // A purchase date stored in a spelling that reads as no date is kept as it is: no
    // false date, no record.
    void unreadablePurchaseDateKept()
    {
        Catalogue catalogue =
            editorCatalogue().set(TableId::Books, kBookKey, BookCol::PurchaseDate, "spring 2021").build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        // Three fields together carry this state: the date is invalid, the stored text is kept
        // beside it, and the box stays checked. An unchecked box would mean no date, and saving
        // would clear the cell.
        QVERIFY(!editor.fields().purchaseDate.isValid());
        QCOMPARE(editor.fields().purchaseDateText, QStringLiteral("spring 2021"));
        QVERIFY(editor.fields().purchaseDateChecked);
        editor.SaveBook();
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, 1), QStringLiteral("spring 2021"));
        QCOMPARE(HistoryLines(catalogue, kBookKey), QStringList());
    }

    void readsStoredDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QDate august23(2021, 8, 23);
        // The user's own format settles the order: with a British locale the day comes first.
        QTest::newRow("own format") << "en_GB"
                                    << "23/08/2021" << august23;
        QTest::newRow("ISO") << "en_GB"
                             << "2021-08-23" << august23;
        // The American format puts the month first, but there is no month 23, so only the
        // day-first reading is left.
        QTest::newRow("day first, only way") << "en_US"
                                             << "23/08/2021" << august23;
        // The German format uses dots and does not fit. Of the two readings with slashes, 23 can
        // only be the day.
        QTest::newRow("month first, only way") << "de_DE"
                                               << "08/23/2021" << august23;
        QTest::newRow("dotted day first") << "en_US"
                                          << "23.08.2021" << august23;
        // Could be 5 August or 8 May, and the German format with its dots does not decide it, so
        // no date is returned rather than a guess.
        QTest::newRow("ambiguous") << "de_DE"
                                   << "05/08/2021" << QDate();
        // Both readings give 5 May, so the order does not matter and the date is accepted.
        QTest::newRow("same either way") << "de_DE"
                                         << "05/05/2021" << QDate(2021, 5, 5);
        // February has no day 31 and there is no month 31, so neither reading gives a date.
        QTest::newRow("no such day") << "en_US"
                                     << "31/02/2021" << QDate();
        QTest::newRow("words") << "en_GB"
                               << "spring 2021" << QDate();
        QTest::newRow("empty") << "en_GB"
                               << "" << QDate();
    }

    void readsStoredDates()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The formats are passed in, so these rows do not depend on the British ones set in
        // initTestCase.
        QCOMPARE(ReadStoredDate(text, RegionalFormats(QLocale(locale))), date);
    }

    // A date read in another spelling is shown as that date; a re-save writes it in the
    // user's format without a record, as the same date.
    void otherDateSpellingReadAsDate()
    {
        Catalogue catalogue =
            editorCatalogue().set(TableId::Books, kBookKey, BookCol::PurchaseDate, "2021-08-23").build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        QCOMPARE(editor.fields().purchaseDate, QDate(2021, 8, 23));
        editor.SaveBook();
        // The cell is rewritten from 2021-08-23 to 23/08/2021. The two are compared as dates, so
        // the new spelling is not a change worth a record.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, 1), QStringLiteral("23/08/2021"));
        QCOMPARE(HistoryLines(catalogue, kBookKey), QStringList());
    }

    // Each row changes one field of Emma: text is what the user enters, column and cell say where
    // and how it is stored, and history is the full list of records expected.
    void recordsChangedField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("history");

        QTest::newRow("title") << "title"
                               << "Emma!" << int(BookCol::Title) << "Emma!"
                               << QStringList{"Edit Field|Title|Emma|Emma!"};
        // Names are matched without regard to letter case, so the key stays 1. The history
        // compares the texts, however, and records the new spelling.
        QTest::newRow("author in other letter case")
            << "author"
            << "jane austen" << int(BookCol::Author) << "1" << QStringList{"Edit Field|Author|Jane Austen|jane austen"};
        // Finds the existing author with key 2, while the history keeps the name as it was typed.
        QTest::newRow("other existing author")
            << "author"
            << "MARK TWAIN" << int(BookCol::Author) << "2" << QStringList{"Edit Field|Author|Jane Austen|MARK TWAIN"};
        QTest::newRow("series cleared") << "series"
                                        << "" << int(BookCol::Series) << ""
                                        << QStringList{"Edit Field|Series|Classics|"};
        // The cell and the history both get the written form with two decimals, not the typed
        // 12.5.
        QTest::newRow("list price in regional format")
            << "listPrice"
            << "12.5" << int(BookCol::ListPrice) << "12.50" << QStringList{"Edit Field|List Price|9.99|12.50"};
        // A price of zero counts as no price: the cell is emptied and the new value in the history
        // is empty too.
        QTest::newRow("zero price is blank")
            << "purchasePrice"
            << "0.00" << int(BookCol::PurchasePrice) << "" << QStringList{"Edit Field|Purchase Price|7.50|"};
        // 9.990 is written as 9.99, which is what the cell already holds, so there is nothing to
        // record.
        QTest::newRow("same price") << "listPrice"
                                    << "9.990" << int(BookCol::ListPrice) << "9.99" << QStringList{};
        // The comma is read as the British thousands separator and dropped.
        QTest::newRow("pages whole number")
            << "pages"
            << "1,024" << int(BookCol::Pages) << "1024" << QStringList{"Edit Field|Number of Pages|474|1024"};
        QTest::newRow("year blank") << "year"
                                    << "" << int(BookCol::Year) << "" << QStringList{"Edit Field|Year|1815|"};
        QTest::newRow("year typed") << "year"
                                    << "1816" << int(BookCol::Year) << "1816"
                                    << QStringList{"Edit Field|Year|1815|1816"};
        // The row gives the date in ISO form because the test parses it that way; the cell and the
        // history show it day first.
        QTest::newRow("purchase date changed") << "purchaseDate"
                                               << "2009-12-25" << int(BookCol::PurchaseDate) << "25/12/2009"
                                               << QStringList{"Edit Field|Purchase Date|05/03/2008|25/12/2009"};
        // Empty text stands for an unchecked box and clears the stored date.
        QTest::newRow("purchase date unchecked")
            << "purchaseDate"
            << "" << int(BookCol::PurchaseDate) << "" << QStringList{"Edit Field|Purchase Date|05/03/2008|"};
        // The read mark has its own action in the history, without a field name or an old value.
        QTest::newRow("read cleared") << "read"
                                      << "" << int(BookCol::Read) << "N" << QStringList{"Mark as Read|||No"};
        // Zero stands for no rating and is stored as an empty cell, not as 0.
        QTest::newRow("rating removed") << "rating"
                                        << "0" << int(BookCol::Rating) << "" << QStringList{"Edit Field|Rating|4|"};
        // Zebra is added to Apple. The cell ends its list of keys with a comma, while the history
        // joins the names without one at the end.
        QTest::newRow("tag added") << "tag"
                                   << "Zebra" << int(BookCol::Tags) << "345,12,"
                                   << QStringList{"Edit Field|Tags|Apple|Apple, Zebra"};
        QTest::newRow("eBook removed") << "ebookFile"
                                       << "" << int(BookCol::EbookFile) << ""
                                       << QStringList{"Edit Field|eBook File|/books/emma.epub|"};
    }

    void recordsChangedField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QStringList, history);

        Catalogue catalogue = editorCatalogue().build();
        // Counted before the change, so that an author typed in other letter case can be shown to
        // create no second record.
        const int authorRows = catalogue.Database_Authors.RowCount();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        // A reference into the editor, so the assignments below are the user's entries; with a
        // copy the save would see no change.
        BookFields &fields = editor.fields();
        // A field name that none of the branches knows ends in a failure, so a misspelt row cannot
        // pass by changing nothing.
        if (field == "title")
            fields.title = text;
        else if (field == "author")
            fields.author = text;
        else if (field == "series")
            fields.series = text;
        else if (field == "listPrice")
            fields.listPrice = text;
        else if (field == "purchasePrice")
            fields.purchasePrice = text;
        else if (field == "pages")
            fields.pages = text;
        else if (field == "year")
            fields.year = text;
        else if (field == "purchaseDate") {
            // Both parts are set: the box says whether there is a date at all, and empty text also
            // leaves an invalid date behind it.
            fields.purchaseDateChecked = !text.isEmpty();
            fields.purchaseDate = QDate::fromString(text, Qt::ISODate);
        } else if (field == "read")
            fields.read = !text.isEmpty();
        else if (field == "rating")
            fields.rating = text.toInt();
        else if (field == "tag")
            editor.tags().setTicked(int(editor.tags().names().indexOf(text)), true);
        else if (field == "ebookFile")
            fields.ebookFile = text;
        else
            QFAIL("unknown field");

        editor.SaveBook();
        QCOMPARE(catalogue.Database_Books.GetCell(column, 1), cell);
        QCOMPARE(HistoryLines(catalogue, kBookKey), history);
        // None of the rows enters an unknown author, so the number of authors has to stay the
        // same.
        QCOMPARE(catalogue.Database_Authors.RowCount(), authorRows);
    }

    void comparesPurchaseDatesAsDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("records");
        QTest::newRow("same spelling") << "05/03/2008" << 0;
        // The year 08 is read as 2008, so this is the same day in another spelling and gives no
        // record.
        QTest::newRow("two-digit year") << "05/03/08" << 0;
        QTest::newRow("other date") << "06/03/2008" << 1;
    }

    void comparesPurchaseDatesAsDates()
    {
        QFETCH(QString, stored);
        QFETCH(int, records);
        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        editor.fields().purchaseDate = QDate(2008, 3, 5);
        // Changes the cell behind the editor's back. This has to come after LoadBook: the editor
        // still holds 5 March 2008, and the record expected for 06/03/2008 shows that saving
        // compares with the cell as it is at that moment.
        catalogue.Database_Books.SetCell(BookCol::PurchaseDate, 1, stored);
        editor.SaveBook();
        QCOMPARE(HistoryLines(catalogue, kBookKey).size(), records);
        // The editor's date is written in the full regional form in all three rows, even where no
        // record is made.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::PurchaseDate, 1), QStringLiteral("05/03/2008"));
    }

    void createsLookupRecordsOnlyWhenSaving()
    {
        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        // Three cases at once: a series not yet known, a store known in other letter case, and a
        // first binding in an empty table.
        editor.fields().series = "Novels";
        editor.fields().store = "corner shop";
        editor.fields().binding = "Paperback";
        QVERIFY(editor.isNewName(LookupField::Series));
        QVERIFY(!editor.isNewName(LookupField::Store));
        // Entering a name and asking whether it is new must leave the tables alone; otherwise a
        // cancelled edit would leave unused names behind.
        QCOMPARE(catalogue.Database_Series.RowCount(), 2);
        // A table without records still counts two rows, row 0 and an empty row 1, so the first
        // binding arrives in row 2.
        QCOMPARE(catalogue.Database_Bindings.RowCount(), 2);

        editor.SaveBook();
        const CatalogTable &series = catalogue.Database_Series;
        QCOMPARE(series.RowCount(), 3);
        QCOMPARE(series.GetCell(1, 2), QStringLiteral("Novels"));
        // The book gets the key of the record just made, so the series must exist before the
        // book's cell is written.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Series, 1), series.GetCell(0, 2));
        // The other spelling of the store found the existing record: nothing was added, and the
        // book keeps key 6.
        QCOMPARE(catalogue.Database_Stores.RowCount(), 2);
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Store, 1), QStringLiteral("6"));
        // The bindings table held only its empty row; the new name follows it.
        QCOMPARE(catalogue.Database_Bindings.GetCell(1, 2), QStringLiteral("Paperback"));
        // The store is recorded although its key did not change, because the history compares the
        // names as text.
        QCOMPARE(HistoryLines(catalogue, kBookKey),
                 (QStringList{"Edit Field|Series|Classics|Novels", "Edit Field|Store|Corner Shop|corner shop",
                              "Edit Field|Binding||Paperback"}));
    }

    void storesTagsInListOrder()
    {
        // The same two tags, stored in the opposite order to the tag list.
        Catalogue catalogue = editorCatalogue().set(TableId::Books, kBookKey, BookCol::Tags, "12,345,").build();
        BookEditor editor(catalogue);
        editor.LoadBook(kBookKey);
        editor.prepareToShow();
        // Loading keeps the stored order, Zebra with key 12 before Apple with key 345.
        QCOMPARE(editor.OriginalTagNames(), QStringLiteral("Zebra, Apple, "));
        editor.SaveBook();
        // Saving writes the ticked tags in the order of the list, Apple before Zebra, whatever
        // order was stored before.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Tags, 1), QStringLiteral("345,12,"));
        // The order counts in the comparison, so this re-save leaves a record although the same
        // tags are ticked.
        QCOMPARE(HistoryLines(catalogue, kBookKey), QStringList{"Edit Field|Tags|Zebra, Apple|Apple, Zebra"});
    }

    void completedOrderRecordsItsDates()
    {
        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        // Values set before prepareToShow survive it, so an order can fill in the book before the
        // editor is shown.
        editor.fields().title = "Roughing It";
        editor.fields().author = "Mark Twain";
        // The mode and both dates are set before prepareToShow, which checks the purchase date in
        // this mode; for an ordinary new book it stays unchecked.
        editor.CompleteOrderMode = true;
        editor.orderedDate = QDate(2023, 12, 1);
        editor.shippedDate = QDate(2023, 12, 20);
        editor.prepareToShow();
        QVERIFY(editor.fields().purchaseDateChecked);
        const QString key = editor.SaveBook();
        // The order's dates are recorded ahead of the adding itself. The purchase date is today's,
        // 02/01/2024, not the ordered or the shipped date.
        QCOMPARE(HistoryLines(catalogue, key),
                 (QStringList{"Wish List|Ordered Date||01/12/2023", "Wish List|Shipped Date||20/12/2023", "Add Book|||",
                              "Edit Field|Title||Roughing It", "Edit Field|Author||Mark Twain",
                              "Edit Field|Purchase Date||02/01/2024", "Mark as Read|||No"}));
    }

    void closing_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("saveRequested");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("question");

        // Answers and results go through the table as int and are turned back into their types in
        // the test.
        const int yes = int(Dialogs::Answer::Yes);
        const int no = int(Dialogs::Answer::No);
        // Answers No on purpose: a question asked here by mistake would keep the editor open, and
        // the row would fail.
        QTest::newRow("save") << false << true << no << int(BookEditor::CloseResult::Saved) << "";
        QTest::newRow("cancel adding") << false << false << yes << int(BookEditor::CloseResult::Cancelled)
                                       << "Are you sure you wish to cancel adding a new book?";
        QTest::newRow("keep adding") << false << false << no << int(BookEditor::CloseResult::KeepOpen)
                                     << "Are you sure you wish to cancel adding a new book?";
        QTest::newRow("cancel editing") << true << false << yes << int(BookEditor::CloseResult::Cancelled)
                                        << "Are you sure you wish to cancel editing the book?";
    }

    void closing()
    {
        QFETCH(bool, editing);
        QFETCH(bool, saveRequested);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(QString, question);

        Catalogue catalogue = editorCatalogue().build();
        BookEditor editor(catalogue);
        if (editing)
            editor.LoadBook(kBookKey);
        editor.prepareToShow();
        // Title and author are filled in so that the row with a save has a complete book, and the
        // other rows have changes to lose.
        editor.fields().title = "Changed";
        editor.fields().author = "Mark Twain";
        if (saveRequested)
            editor.requestSave();
        ScriptedDialogs dialogs;
        // The answer has to be in place before close is called, since close asks its question at
        // once.
        dialogs.answer(Dialogs::Answer(answer));
        QCOMPARE(int(editor.close(dialogs)), result);
        // With no question asked, the last dialog has empty text, which is what the row with a
        // save expects.
        QCOMPARE(dialogs.last().text, question);
        if (!question.isEmpty())
            QCOMPARE(dialogs.last().caption, editing ? QStringLiteral("Edit Book") : QStringLiteral("Add Book"));
        // Asking for the save is what leads to it: close writes the book without a question when
        // one was requested, and leaves it unsaved otherwise.
        QCOMPARE(editor.isSaved(), saveRequested);
        if (result == int(BookEditor::CloseResult::Cancelled)) {
            // Confirmed once, not asked again.
            dialogs.clear();
            QCOMPARE(editor.close(dialogs), BookEditor::CloseResult::Cancelled);
            QVERIFY(dialogs.shown().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestBookEditor)
#include "test_book_editor.moc"
