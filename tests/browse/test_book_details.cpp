/*
 * Checks how one book record of a catalogue becomes the texts, rating, reading dates and tag names
 * of the details panel, first through the plain functions and then through the widget itself. Most
 * tests build the same small catalogue, find a book's row by its key and hand that row on. The
 * data-driven tests compare computed values. The panel tests find child widgets by object name,
 * fill a menu, trigger its actions and then read the clipboard or the recorded signals. Each panel
 * is declared after its catalogue, so the catalogue outlives it.
 */
#include "browse/BookDetails.h"
#include "browse/BookThumbnails.h"
#include "browse/ui/DetailsPanel.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/TestDataDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Fixed formats keep expected texts such as "£9.99" and "25/12/2008" independent of the locale of
// the machine that runs the tests.
const RegionalFormats kUkFormats(QLocale(QLocale::English, QLocale::UnitedKingdom));

// Series, author and tags are given as keys of their lookup tables, not as names; tags is a list
// of keys separated by commas, such as "72,70,". Columns without a parameter stay empty for the
// caller to fill.
QStringList bookRow(const QString &key, const QString &title, const QString &series, const QString &number,
                    const QString &author, const QString &read, const QString &rating, const QString &tags)
{
    // The list gets its full width at once, because the assignments below index into it and may
    // not reach past its end.
    QStringList row(Schema::kBookColumns);
    row[BookCol::RecordKey] = key;
    row[BookCol::Title] = title;
    row[BookCol::Series] = series;
    row[BookCol::BookNumber] = number;
    row[BookCol::Author] = author;
    row[BookCol::Read] = read;
    row[BookCol::Rating] = rating;
    row[BookCol::Tags] = tags;
    return row;
}

// Book 101 is complete and read; 102 is bare and unread; 103 was started twice; 104 holds
// odd ratings and an unknown tag key.
CatalogueBuilder detailsCatalogue()
{
    // The tag keys are in descending order on purpose: a result sorted by key would differ from
    // the stored order that the tests expect.
    QStringList full = bookRow("101", "Pride and Prejudice", "10", "3", "1", "Y", "4", "72,70,");
    full[BookCol::Publisher] = "20";
    full[BookCol::Isbn] = "9780141439518";
    full[BookCol::Year] = "1813";
    full[BookCol::Pages] = "432";
    full[BookCol::Store] = "30";
    // Stored without grouping and with a point, so the UK text "£1,234.50" shows that the price is
    // parsed and formatted again, not copied.
    full[BookCol::ListPrice] = "1234.50";
    full[BookCol::PurchasePrice] = "9.99";
    full[BookCol::PurchaseDate] = "25/12/2008";
    full[BookCol::Binding] = "40";
    full[BookCol::Location] = "50";
    full[BookCol::Category] = "60";
    full[BookCol::Description] = R"({\rtf1\ansi {\b Elizabeth} Bennet\par})";
    full[BookCol::AmazonImage] = "https://example.org/101.jpg";
    // Apart from key, title, read mark and description this record stays empty, which makes it the
    // source of the "-" and empty texts.
    QStringList bare = bookRow("102", "Untitled", "", "", "", "N", "", "");
    bare[BookCol::Description] = "Plain words";
    // The history rows drive the reading dates. Book 101 enters "Reading" on 01/02/2020 (h1); h3
    // and h4 share the date 05/02/2020, on which it leaves again and is marked as read. Book 103
    // enters "Reading" twice (h2, h5) and then moves to "Bedside" (h6). Books 102 and 104 have no
    // history, so they show the fallback texts. The order of the rows matters, since a later row
    // wins.
    return CatalogueBuilder()
        .author("1", "Jane Austen")
        .author("2", "Terry Pratchett")
        .series("10", "Discworld")
        .publisher("20", "Penguin & Sons")
        .store("30", "Corner Books")
        .binding("40", "Paperback")
        .location("50", "Shelf")
        .location("51", "Reading")
        .category("60", "Fiction")
        .tag("70", "Classic")
        .tag("71", "Favourite")
        .tag("72", "Signed")
        .row(TableId::Books, full)
        .row(TableId::Books, bare)
        .row(TableId::Books, bookRow("103", "Mort", "10", "", "2", "N", "0", "70,"))
        .row(TableId::Books, bookRow("104", "Eric", "99", "", "99", "Y", "-1", "99,71,98,"))
        .row(TableId::History, {"h1", "101", "01/02/2020", "", "Edit Field", "Location", "Shelf", "Reading"})
        .row(TableId::History, {"h2", "103", "03/03/2021", "", "Edit Field", "Location", "Shelf", "Reading"})
        .row(TableId::History, {"h3", "101", "05/02/2020", "", "Edit Field", "Location", "Reading", "Shelf"})
        .row(TableId::History, {"h4", "101", "05/02/2020", "", "Mark as Read", "", "", "Yes"})
        .row(TableId::History, {"h5", "103", "04/04/2022", "", "Edit Field", "Location", "Shelf", "Reading"})
        .row(TableId::History, {"h6", "103", "05/05/2022", "", "Edit Field", "Location", "Shelf", "Bedside"});
}

// Returns the row number that ComputeBookDetails and ShowBookDetails expect. Callers here pass
// only keys that the catalogue holds.
int rowOf(const Catalogue &c, const QString &key)
{
    return c.Database_Books.LastRowWithValue(BookCol::RecordKey, key);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named like another with
// "_data" added supplies its rows, and the test then runs once for each row, so both names must
// change together.
class TestBookDetails : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void prices_data();
    void prices();
    void ratings_data();
    void ratings();
    void readingDates_data();
    void readingDates();
    void movedReadingLocationChangesStarts();
    void tags_data();
    void tags();
    void lookupHeldTwiceShowsTheLastRecord();
    void menuEntries_data();
    void menuEntries();
    void panelShowsBook();
    void panelShowsPricesSavedUnderAnotherLocale();
    void panelCopyAndSearch();
    void panelMenus();
    void panelAuthorEditorAndWishList();
    void panelDescriptionReader();
    void panelCover();
};

// The column names and types must match the QFETCH lines of fields(). The field travels as an int
// and is cast back there.
void TestBookDetails::fields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");
    const auto add = [](const char *name, const char *key, DetailsField field, const QString &expected) {
        QTest::newRow(name) << QString(key) << int(field) << expected;
    };
    add("title", "101", DetailsField::Title, "Pride and Prejudice");
    add("author", "101", DetailsField::Author, "Jane Austen");
    add("series", "101", DetailsField::Series, "Discworld");
    add("number", "101", DetailsField::Number, "Book #3");
    add("publisher", "101", DetailsField::Publisher, "Penguin & Sons");
    add("isbn", "101", DetailsField::Isbn, "9780141439518");
    add("binding", "101", DetailsField::Binding, "Paperback");
    add("pages", "101", DetailsField::Pages, "432");
    add("year", "101", DetailsField::Year, "1813");
    add("store", "101", DetailsField::Store, "Corner Books");
    add("date", "101", DetailsField::Date, "25/12/2008");
    add("purchase price", "101", DetailsField::PurchasePrice, QString::fromUtf8("£9.99"));
    add("list price", "101", DetailsField::ListPrice, QString::fromUtf8("£1,234.50"));
    add("location", "101", DetailsField::Location, "Shelf");
    add("category", "101", DetailsField::Category, "Fiction");
    // Author, series and number stay empty when the book has none, unlike the fields of the loop
    // below, which show a dash.
    add("no author", "102", DetailsField::Author, "");
    add("no series", "102", DetailsField::Series, "");
    add("no number", "102", DetailsField::Number, "");
    // Book 104 refers to author 99 and series 99, which no record holds; an unknown key reads like
    // a missing value and the raw key does not show.
    add("unknown author", "104", DetailsField::Author, "");
    add("unknown series", "104", DetailsField::Series, "");
    // These eleven fields show "-" for an empty cell. The label name in the row's name tells which
    // field failed.
    for (const DetailsField field :
         {DetailsField::Publisher, DetailsField::Isbn, DetailsField::Binding, DetailsField::Pages, DetailsField::Year,
          DetailsField::Store, DetailsField::Date, DetailsField::PurchasePrice, DetailsField::ListPrice,
          DetailsField::Location, DetailsField::Category})
        QTest::newRow(qPrintable("dash " + DetailsLabelName(field))) << "102" << int(field) << "-";
}

void TestBookDetails::fields()
{
    QFETCH(QString, key);
    QFETCH(int, field);
    QFETCH(QString, expected);
    const Catalogue c = detailsCatalogue().build();
    // The last argument names the location that counts as reading; a move into it gives the date
    // on which reading started.
    const BookDetails d = ComputeBookDetails(c, rowOf(c, key), kUkFormats, "Reading");
    QCOMPARE(d.text(DetailsField(field)), expected);
}

// A stored price that is not a plain decimal number with the locale's decimal separator,
// or with "." or "," before two decimals, is no amount: the panel shows "-", as for no price.
void TestBookDetails::prices_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    QTest::newRow("en_US number") << us << "1234.5"
                                  << "$1,234.50";
    QTest::newRow("en_US empty") << us << ""
                                 << "-";
    // Exactly two digits after the foreign separator make it a decimal mark: "12,50" is 12.50
    // here, not 1250.
    QTest::newRow("en_US comma, two decimals") << us << "12,50"
                                               << "$12.50";
    // With one digit after it the comma is neither the locale's own separator nor followed by two
    // decimals, so nothing is guessed and the dash appears.
    QTest::newRow("en_US comma, one decimal") << us << "12,5"
                                              << "-";
    QTest::newRow("en_US commas") << us << "1,2,3"
                                  << "-";
    QTest::newRow("en_US nan") << us << "nan"
                               << "-";
    QTest::newRow("en_US currency") << us << "$5.00"
                                    << "-";
    // The expected texts hold a no-break space (U+00A0) before the euro sign; an ordinary space
    // typed in its place would make the comparison fail.
    QTest::newRow("de_DE number") << de << "7,25" << QString::fromUtf8("7,25\u00a0€");
    QTest::newRow("de_DE point, two decimals") << de << "7.25" << QString::fromUtf8("7,25\u00a0€");
    // "1.234" could mean 1234 or 1.234. With three digits after the point it counts as no amount,
    // even though German groups thousands that way.
    QTest::newRow("de_DE point, three decimals") << de << "1.234"
                                                 << "-";
    // French groups thousands with a narrow no-break space (U+202F), another character than the
    // one before the euro sign.
    QTest::newRow("fr_FR number") << fr << "1234,50" << QString::fromUtf8("1\u202f234,50\u00a0€");
    QTest::newRow("fr_FR point, two decimals") << fr << "1234.50" << QString::fromUtf8("1\u202f234,50\u00a0€");
    // The same text is a valid amount in the first en_US row, because there the point is the
    // locale's own separator and any number of decimals will not matter.
    QTest::newRow("fr_FR point, one decimal") << fr << "1234.5"
                                              << "-";
    QTest::newRow("nl_NL number") << nl << "12,50" << QString::fromUtf8("€\u00a012,50");
    // Grouping is refused even in the locale's own style, so a price has to be stored without
    // thousands separators.
    QTest::newRow("nl_NL thousands") << nl << "1.234,50"
                                     << "-";
}

void TestBookDetails::prices()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The price function needs only the stored text and the formats, so no catalogue is built
    // here.
    QCOMPARE(DetailsPriceText(stored, RegionalFormats(locale)), shown);
}

// Ratings 1 to 5 count, and the picture index is one less: rating 3 uses picture 2. Everything
// else gives -1 for both, meaning no rating and no picture.
void TestBookDetails::ratings_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("picture");
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("zero") << "0" << -1 << -1;
    QTest::newRow("minus one") << "-1" << -1 << -1;
    QTest::newRow("one") << "1" << 1 << 0;
    QTest::newRow("three") << "3" << 3 << 2;
    QTest::newRow("five") << "5" << 5 << 4;
    // A value above the range is dropped, not lowered to 5.
    QTest::newRow("six") << "6" << -1 << -1;
    QTest::newRow("not a number") << "three" << -1 << -1;
}

void TestBookDetails::ratings()
{
    QFETCH(QString, cell);
    QFETCH(int, rating);
    QFETCH(int, picture);
    // Only the rating cell of the complete book is replaced, so a difference in the result can
    // come from nothing else.
    const Catalogue c = detailsCatalogue().set(TableId::Books, "101", BookCol::Rating, cell).build();
    const BookDetails d = ComputeBookDetails(c, rowOf(c, "101"), kUkFormats, "Reading");
    QCOMPARE(d.rating, rating);
    QCOMPARE(d.ratingPictureIndex(), picture);
}

// A missing date has two texts: "Unknown" for a book marked as read, whose reading left no trace
// in the history, and "Not Applicable" for an unread one.
void TestBookDetails::readingDates_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("finished");
    QTest::newRow("started and finished") << "101" << true << "01/02/2020"
                                          << "05/02/2020";
    QTest::newRow("unread without history") << "102" << false << "Not Applicable"
                                            << "Not Applicable";
    // h2 gives 03/03/2021 and h5 gives 04/04/2022; the later row is taken. The finish stays "Not
    // Applicable" because the book is unread.
    QTest::newRow("started twice, later row wins") << "103" << false << "04/04/2022"
                                                   << "Not Applicable";
    QTest::newRow("read without history") << "104" << true << "Unknown"
                                          << "Unknown";
}

void TestBookDetails::readingDates()
{
    QFETCH(QString, key);
    QFETCH(bool, read);
    QFETCH(QString, started);
    QFETCH(QString, finished);
    const Catalogue c = detailsCatalogue().build();
    const BookDetails d = ComputeBookDetails(c, rowOf(c, key), kUkFormats, "Reading");
    QCOMPARE(d.read, read);
    QCOMPARE(d.startedReading, started);
    QCOMPARE(d.finishedReading, finished);
}

void TestBookDetails::movedReadingLocationChangesStarts()
{
    const Catalogue c = detailsCatalogue().build();
    // With "Bedside" as the reading location the two moves into "Reading" no longer count, and
    // only h6 is left as a start.
    QCOMPARE(ComputeBookDetails(c, rowOf(c, "103"), kUkFormats, "Bedside").startedReading, "05/05/2022");
    // Book 101 never moved to "Bedside"; since it is marked as read, its start falls back to
    // "Unknown".
    QCOMPARE(ComputeBookDetails(c, rowOf(c, "101"), kUkFormats, "Bedside").startedReading, "Unknown");
}

void TestBookDetails::tags_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("stored order") << "72,70," << QStringList{"Signed", "Classic"};
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("no trailing comma") << "71" << QStringList{"Favourite"};
    // An unknown key ahead of the first known name leaves nothing, while one after it leaves an
    // empty name: 99 vanishes, 71 gives "Favourite" and 98 gives "". The next row shows the same
    // for a key in the middle.
    QTest::newRow("unknown keys") << "99,71,98," << QStringList{"Favourite", ""};
    QTest::newRow("unknown in the middle") << "70,99,71," << QStringList{"Classic", "", "Favourite"};
}

void TestBookDetails::tags()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, names);
    const Catalogue c = detailsCatalogue().build();
    // The function takes the text of the cell, so these lists need no book that holds them.
    QCOMPARE(BookTagNames(c, cell), names);
}

// A key that two records of a lookup table hold shows the name of the later one, tags included.
void TestBookDetails::lookupHeldTwiceShowsTheLastRecord()
{
    // Author 7, publisher 8 and tag 3 each exist twice under different names, and the single book
    // refers to all three.
    const Catalogue c = CatalogueBuilder()
                            .author("7", "Ann Lee")
                            .author("7", "Ann Lee-Hart")
                            .publisher("8", "Penguin")
                            .publisher("8", "Puffin")
                            .tag("3", "Signed Copy")
                            .tag("3", "Signed")
                            .book("101", {{BookCol::Author, "7"}, {BookCol::Publisher, "8"}, {BookCol::Tags, "3,"}})
                            .build();
    // The only book lies in row 1, so its row needs no search by key.
    const BookDetails d = ComputeBookDetails(c, 1, kUkFormats, QStringLiteral("Bedside"));
    QCOMPARE(d.author, QStringLiteral("Ann Lee-Hart"));
    QCOMPARE(d.publisher, QStringLiteral("Puffin"));
    QCOMPARE(d.tags, QStringList{QStringLiteral("Signed")});
}

// The columns search caption, search field and browse choice are empty where the menu has no such
// entry. The search field depends on the field alone, which is why the empty title still names
// "Title".
void TestBookDetails::menuEntries_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("searchCaption");
    QTest::addColumn<QString>("searchField");
    QTest::addColumn<QString>("browse");
    const auto add = [](const char *name, DetailsField field, const QString &text, bool opens, bool copy,
                        const QString &caption, const QString &searchField, const QString &browse) {
        QTest::newRow(name) << int(field) << text << opens << copy << caption << searchField << browse;
    };
    add("empty label", DetailsField::Title, "", false, false, "", "Title", "");
    add("title", DetailsField::Title, "Emma", true, true, "Search For Emma...", "Title", "");
    // A dash stands for a missing value: the menu may open, but there is nothing to copy or to
    // search for.
    add("dash", DetailsField::Publisher, "-", true, false, "", "Publisher", "");
    // A single "&" in a menu text marks the shortcut letter and is not drawn, so the caption
    // doubles it.
    add("ampersand", DetailsField::Publisher, "A & B", true, true, "Search For A && B...", "Publisher", "");
    // Number, pages and the two reading dates can be copied but have no search field, so they
    // offer no search.
    add("number", DetailsField::Number, "Book #3", true, true, "", "", "");
    add("pages", DetailsField::Pages, "432", true, true, "", "", "");
    add("started", DetailsField::StartedReading, "Unknown", true, true, "", "", "");
    add("finished", DetailsField::FinishedReading, "01/01/2020", true, true, "", "", "");
    // The browse choices begin with a space that belongs to the value; without it the comparison
    // fails.
    add("author", DetailsField::Author, "Jane", true, true, "Search For Jane...", "Author", " Author");
    add("series", DetailsField::Series, "Discworld", true, true, "Search For Discworld...", "Series", " Series");
    add("category", DetailsField::Category, "Fiction", true, true, "Search For Fiction...", "Category", " Category");
    add("store", DetailsField::Store, "Corner", true, true, "Search For Corner...", "Purchase Store", "");
    add("date", DetailsField::Date, "25/12/2008", true, true, "Search For 25/12/2008...", "Purchase Date", "");
}

void TestBookDetails::menuEntries()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QFETCH(bool, copy);
    QFETCH(QString, searchCaption);
    QFETCH(QString, searchField);
    QFETCH(QString, browse);
    const DetailsField f = DetailsField(field);
    const DetailsMenuEntries entries = DetailsMenuFor(f, text, true);
    QCOMPARE(entries.opens, opens);
    QCOMPARE(entries.copy, copy);
    // Search is offered exactly when there is a caption for it.
    QCOMPARE(entries.search, !searchCaption.isEmpty());
    QCOMPARE(entries.searchCaption, searchCaption);
    QCOMPARE(DetailsSearchField(f), searchField);
    QCOMPARE(DetailsBrowseChoice(f), browse);
    // Each of these entries belongs to one field and appears only when the menu opens at all. The
    // flag passed as true above also lets the wish list entry in; the last check passes false and
    // expects it gone.
    QCOMPARE(entries.viewAuthor, f == DetailsField::Author && opens);
    QCOMPARE(entries.editAuthor, f == DetailsField::Author && opens);
    QCOMPARE(entries.viewWishList, f == DetailsField::Author && opens);
    QCOMPARE(entries.viewSeries, f == DetailsField::Series && opens);
    QCOMPARE(entries.viewCategory, f == DetailsField::Category && opens);
    QVERIFY(!DetailsMenuFor(DetailsField::Author, "Jane", false).viewWishList);
}

void TestBookDetails::panelShowsBook()
{
    const Catalogue c = detailsCatalogue().build();
    // The parent widget is declared before the panel, so the panel is destroyed first. In the
    // other order the parent would try to delete a child that lives on the stack.
    QWidget content;
    content.setObjectName("Content");
    DetailsPanel panel(c, &content);
    panel.setFormats(kUkFormats);
    // A folder that does not exist guarantees that no cover is found, so the picture checked below
    // is the placeholder.
    panel.setDataDirectory(DataDirectory::at(QDir::tempPath() + "/no-such-shelvana-folder"));
    QVERIFY(panel.findChild<QWidget *>("Panel_Header")->isHidden());
    panel.ShowBookDetails(rowOf(c, "101"));
    // isVisible() is true only when the widget and all its parents are shown, so the window must
    // be shown before the checks below. isHidden(), used before, asks only about the widget
    // itself.
    content.show();
    QVERIFY(panel.findChild<QWidget *>("Panel_Header")->isVisible());
    QVERIFY(panel.findChild<QWidget *>("Panel_Bottom")->isVisible());
    QCOMPARE(panel.findChild<QLabel *>("Label_Title")->text(), "Pride and Prejudice");
    QCOMPARE(panel.findChild<QLabel *>("Label_Number")->text(), "Book #3");
    QCOMPARE(panel.findChild<QLabel *>("Label_ListPrice")->text(), QString::fromUtf8("£1,234.50"));
    QCOMPARE(panel.findChild<QLabel *>("Label_StartedReading")->text(), "01/02/2020");
    QVERIFY(panel.findChild<QCheckBox *>("Label_Read")->isChecked());
    QCOMPARE(panel.rating(), 4);
    QVERIFY(!panel.findChild<QLabel *>("Label_Rating")->pixmap().isNull());
    // The path is built from the book's key and is given even though no such file exists.
    QVERIFY(panel.largeImagePath().endsWith("/images/101-large.jpg"));
    QVERIFY(!panel.findChild<QLabel *>("Image_Book")->pixmap().isNull()); // the placeholder
    const QListWidget *tags = panel.findChild<QListWidget *>("Label_Tags");
    QCOMPARE(tags->count(), 2);
    QCOMPARE(tags->item(0)->text(), "Signed");
    QCOMPARE(tags->item(1)->text(), "Classic");

    // Showing a second book on the same panel proves that the rating picture and the tags of the
    // first one do not stay behind.
    panel.ShowBookDetails(rowOf(c, "102"));
    QCOMPARE(panel.rating(), -1);
    QVERIFY(panel.findChild<QLabel *>("Label_Rating")->pixmap().isNull());
    QCOMPARE(panel.findChild<QLabel *>("Label_Publisher")->text(), "-");
    QCOMPARE(tags->count(), 0);

    panel.clear();
    QVERIFY(panel.findChild<QWidget *>("Panel_Header")->isHidden());
    QVERIFY(panel.findChild<QWidget *>("Panel_Bottom")->isHidden());
}

// The catalogue's prices were saved under a locale that writes a point; the desktop
// now writes a comma.
void TestBookDetails::panelShowsPricesSavedUnderAnotherLocale()
{
    const Catalogue c = detailsCatalogue().build();
    // The current formats are shared by the whole process, so the old ones are kept here to be put
    // back. This panel gets no setFormats() call and therefore follows them.
    const RegionalFormats previous = RegionalFormats::current();
    RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
    QWidget content;
    DetailsPanel panel(c, &content);
    panel.setDataDirectory(DataDirectory::at(QDir::tempPath() + "/no-such-shelvana-folder"));
    panel.ShowBookDetails(rowOf(c, "101"));
    const QString purchase = panel.findChild<QLabel *>("Label_PurchasePrice")->text();
    const QString list = panel.findChild<QLabel *>("Label_ListPrice")->text();
    // Restored before the comparisons, because a failing QCOMPARE leaves the function at once and
    // the later tests would then run with German formats. The texts are copied out first for the
    // same reason.
    RegionalFormats::setCurrent(previous);
    QCOMPARE(purchase, QString::fromUtf8("9,99\u00a0€"));
    QCOMPARE(list, QString::fromUtf8("1.234,50\u00a0€"));
}

void TestBookDetails::panelCopyAndSearch()
{
    const Catalogue c = detailsCatalogue().build();
    DetailsPanel panel(c);
    panel.setFormats(kUkFormats);
    panel.ShowBookDetails(rowOf(c, "101"));
    // The spies must exist before the first trigger, as they record only what is sent after they
    // are attached.
    QSignalSpy searches(&panel, &DetailsPanel::searchRequested);
    QSignalSpy browses(&panel, &DetailsPanel::browseRequested);

    // The label is chosen by its object name, and the result tells whether a menu is to open. One
    // menu serves the labels and is filled anew for each, so it has to be filled again before the
    // next field's actions are used.
    QVERIFY(panel.fillClipboardMenu("Label_Publisher"));
    QMenu *menu = panel.findChild<QMenu *>("Menu_Clipboard");
    QCOMPARE(menu, panel.clipboardMenu());
    menu->findChild<QAction *>("Menu_Clipboard_CopyTo")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), "Penguin & Sons");
    QAction *search = menu->findChild<QAction *>("Menu_Clipboard_Search");
    // Only the caption doubles the "&"; the clipboard and the signal carry the name as it is
    // shown.
    QCOMPARE(search->text(), "Search For Penguin && Sons...");
    search->trigger();
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.at(0).at(0).toString(), "Publisher");
    QCOMPARE(searches.at(0).at(1).toString(), "Penguin & Sons");

    // The search gets the price as the label shows it, with the currency sign, not the stored
    // "9.99".
    QVERIFY(panel.fillClipboardMenu("Label_PurchasePrice"));
    panel.clipboardMenu()->findChild<QAction *>("Menu_Clipboard_Search")->trigger();
    QCOMPARE(searches.at(1).at(0).toString(), "Purchase Price");
    QCOMPARE(searches.at(1).at(1).toString(), QString::fromUtf8("£9.99"));

    QVERIFY(panel.fillClipboardMenu("Label_Series"));
    panel.clipboardMenu()->findChild<QAction *>("Menu_Clipboard_ViewSeries")->trigger();
    QCOMPARE(browses.size(), 1);
    QCOMPARE(browses.at(0).at(0).toString(), " Series");
    QCOMPARE(browses.at(0).at(1).toString(), "Discworld");

    // Tags follow the stored order "72,70,", so index 1 is "Classic". Filling the menu also makes
    // that tag the current one in the list.
    QVERIFY(panel.fillTagsMenu(1));
    QCOMPARE(panel.findChild<QListWidget *>("Label_Tags")->currentRow(), 1);
    QMenu *tagsMenu = panel.findChild<QMenu *>("Menu_ClipboardTags");
    tagsMenu->findChild<QAction *>("Menu_ClipboardTags_CopyTo")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), "Classic");
    QCOMPARE(tagsMenu->findChild<QAction *>("Menu_ClipboardTags_Search")->text(), "Search For Classic...");
    tagsMenu->findChild<QAction *>("Menu_ClipboardTags_Search")->trigger();
    // Index 2 is the third search after publisher and price; the series entry in between went to
    // the browse signal and added none.
    QCOMPARE(searches.at(2).at(0).toString(), "Tags");
    QCOMPARE(searches.at(2).at(1).toString(), "Classic");

    QVERIFY(panel.fillClipboardMenu("Image_Book"));
    panel.clipboardMenu()->findChild<QAction *>("Menu_Clipboard_CopyPathTo")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), panel.largeImagePath());
}

void TestBookDetails::panelMenus()
{
    const Catalogue c = detailsCatalogue().build();
    DetailsPanel panel(c);
    QVERIFY(!panel.fillClipboardMenu("Label_Title")); // nothing shown yet
    panel.ShowBookDetails(rowOf(c, "102"));
    // Lists the entries as the menu holds them at the time of the call, in order, and marks the
    // disabled ones, so one comparison covers presence, order and state.
    const auto names = [&panel] {
        QStringList list;
        for (const QAction *action : panel.clipboardMenu()->actions())
            list << action->objectName() + (action->isEnabled() ? "" : " (disabled)");
        return list;
    };
    QVERIFY(!panel.fillClipboardMenu("Label_Author")); // empty
    // A dash still counts as text, so the call returns true although the menu has no entries; the
    // empty author above returns false.
    QVERIFY(panel.fillClipboardMenu("Label_Publisher"));
    QCOMPARE(names(), QStringList{});
    panel.setWishListShown(false);
    panel.ShowBookDetails(rowOf(c, "103"));
    QVERIFY(panel.fillClipboardMenu("Label_Author"));
    // The wish list entry is absent because it was switched off, and the editor entry is disabled
    // because nothing has made the editor available yet. The extra parentheses keep the commas of
    // the list from being read as macro arguments.
    QCOMPARE(names(), (QStringList{"Menu_Clipboard_CopyTo", "Menu_Clipboard_Search", "Menu_Clipboard_ViewAuthor",
                                   "Menu_Clipboard_EditAuthor (disabled)"}));
    QVERIFY(panel.fillClipboardMenu("Label_Read"));
    QCOMPARE(names(), (QStringList{"Menu_Clipboard_StartReading", "Menu_Clipboard_FinishReading"}));
    QVERIFY(panel.fillClipboardMenu("Label_StartedReading"));
    QCOMPARE(names(), QStringList{"Menu_Clipboard_CopyTo"});
    QVERIFY(panel.fillClipboardMenu("Image_Book"));
    QCOMPARE(names(), (QStringList{"Menu_Clipboard_CopyTo (disabled)", "Menu_Clipboard_CopyPathTo",
                                   "Menu_Clipboard_ViewLargeImage", "Menu_Clipboard_ViewImage (disabled)"}));
    // Without web services the cover's menu has three entries instead of four. The change shows
    // when the menu is filled again.
    panel.setWebServicesEnabled(false);
    QVERIFY(panel.fillClipboardMenu("Image_Book"));
    QCOMPARE(names().size(), 3);
    QCOMPARE(panel.clipboardMenu()->actions().at(0)->text(), "&Copy Image to Clipboard");
}

// Once the window offers them, "Edit Author" and "View &Wish List..." ask for the
// author of the shown book: the editor by the author's key, the wish list by the name.
void TestBookDetails::panelAuthorEditorAndWishList()
{
    const Catalogue c = detailsCatalogue().build();
    DetailsPanel panel(c);
    panel.ShowBookDetails(rowOf(c, "103"));
    auto *button = panel.findChild<QToolButton *>("Button_EditAuthor");
    QVERIFY(button && !button->isEnabled());
    // Both switches are set while a book is already shown, and the button must react without
    // showing the book again.
    panel.setAuthorEditorAvailable(true);
    panel.setWishListJumpAvailable(true);
    QVERIFY(button->isEnabled());
    QSignalSpy edit(&panel, &DetailsPanel::editAuthorRequested);
    QSignalSpy wish(&panel, &DetailsPanel::wishListRequested);
    button->click();
    QVERIFY(panel.fillClipboardMenu("Label_Author"));
    // Searches only the entries now in the menu. findChild() could also return an action that
    // exists but is not offered.
    const auto entry = [&panel](const QString &name) {
        for (QAction *action : panel.clipboardMenu()->actions()) {
            if (action->objectName() == name)
                return action;
        }
        // The cast gives both return statements the type QAction *, which a lambda without a
        // stated return type requires.
        return static_cast<QAction *>(nullptr);
    };
    QVERIFY(entry("Menu_Clipboard_EditAuthor")->isEnabled());
    QVERIFY(entry("Menu_Clipboard_ViewWishList")->isEnabled());
    entry("Menu_Clipboard_EditAuthor")->trigger();
    entry("Menu_Clipboard_ViewWishList")->trigger();
    // One request comes from the button and one from the menu; both must carry the key of book
    // 103's author.
    QCOMPARE(edit.size(), 2);
    QCOMPARE(edit.at(0).first().toString(), QStringLiteral("2"));
    QCOMPARE(edit.at(1).first().toString(), QStringLiteral("2"));
    QCOMPARE(wish.size(), 1);
    QCOMPARE(wish.first().first().toString(), QStringLiteral("Terry Pratchett"));
}

void TestBookDetails::panelDescriptionReader()
{
    const Catalogue c = detailsCatalogue().build();
    DetailsPanel panel(c);
    const QTextEdit *description = panel.findChild<QTextEdit *>("Label_Description");
    panel.ShowBookDetails(rowOf(c, "102"));
    QCOMPARE(description->toPlainText(), "Plain words");
    QVERIFY(panel.fillDescriptionMenu());
    panel.findChild<QMenu *>("Menu_ClipboardDesc")->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), "Plain words");
    // Copying the whole text must not leave it selected in the reader.
    QVERIFY(!description->textCursor().hasSelection());

    // A stored RTF description is read as rich text.
    panel.ShowBookDetails(rowOf(c, "101"));
    // The control words are gone and the closing paragraph mark adds no empty line.
    QCOMPARE(description->toPlainText(), "Elizabeth Bennet");
    // A book without a description must clear the previous text, and then there is nothing to open
    // a menu for.
    panel.ShowBookDetails(rowOf(c, "103"));
    QCOMPARE(description->toPlainText(), "");
    QVERIFY(!panel.fillDescriptionMenu());
}

// The cover: the large file at its own size, framed when asked; the placeholder for a
// file that does not load; a click or "V&iew Large Image..." asks for the large picture.
void TestBookDetails::panelCover()
{
    const Catalogue c = detailsCatalogue().build();
    TestDataDir dir;
    // Saving an image does not create missing folders, so the folder has to exist first.
    QDir(dir.path()).mkpath("images");
    // The cover is plain white so that a black corner pixel can only come from the frame.
    QImage cover(150, 200, QImage::Format_RGB32);
    cover.fill(Qt::white);
    QVERIFY(cover.save(dir.path() + "/images/101-large.jpg", "JPG"));
    dir.write("images/102-large.jpg", "not a picture");
    DetailsPanel panel(c);
    panel.setDataDirectory(dir.dataDirectory());
    panel.setDisplayBorder(true);
    panel.show();
    QSignalSpy large(&panel, &DetailsPanel::largeImageRequested);
    auto *image = panel.findChild<QLabel *>("Image_Book");

    panel.ShowBookDetails(rowOf(c, "101"));
    QCOMPARE(image->pixmap().size(), QSize(150, 200));
    // The frame is drawn into the picture itself, over its outermost pixels, since the size stays
    // 150 by 200.
    QCOMPARE(image->pixmap().toImage().pixel(0, 0), qRgb(0, 0, 0)); // the frame
    QCOMPARE(image->height(), 200);
    QVERIFY(panel.fillClipboardMenu("Image_Book"));
    QVERIFY(panel.clipboardMenu()->actions().at(0)->isEnabled()); // the file exists
    panel.setDisplayBorder(false);
    // The book is shown again so that the picture is made anew without the frame; the corner is
    // then white.
    panel.ShowBookDetails(rowOf(c, "101"));
    QCOMPARE(image->pixmap().toImage().pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image->height(), 247);

    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(large.count(), 1);
    QVERIFY(panel.fillClipboardMenu("Image_Book"));
    panel.findChild<QAction *>("Menu_Clipboard_ViewLargeImage")->trigger();
    QCOMPARE(large.count(), 2);
    // Only the left button asks for the large picture, so the count stays at 2 after a right
    // click.
    QTest::mouseClick(image, Qt::RightButton);
    QCOMPARE(large.count(), 2);

    // This file exists but holds no image, which tells a failed load apart from a missing file.
    panel.ShowBookDetails(rowOf(c, "102"));
    QCOMPARE(image->pixmap().size(), kLargeThumbnailSize); // the placeholder

    // A FIFO in the cover's place is never opened: reading it would block the window.
    dir.makePipe("images/103-large.jpg");
    // Opening a FIFO for reading waits until something writes to it. If the panel tried, this call
    // would hang instead of failing a comparison.
    panel.ShowBookDetails(rowOf(c, "103"));
    QCOMPARE(image->pixmap().size(), kLargeThumbnailSize);
}

// The macro creates the QApplication that widgets and the clipboard need. The include after it
// brings in the generated meta-object code, necessary because the class with Q_OBJECT is defined
// in a .cpp file.
QTEST_MAIN(TestBookDetails)
#include "test_book_details.moc"
