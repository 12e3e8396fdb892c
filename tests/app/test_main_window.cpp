// The main window as a user meets it: modules and what each shows, the book list
// filled, sorted, rebuilt and reselected, the database editor through the dialog
// seam, the jumps into the browse list, and the window's settings read at start and
// written back at close.
#include "app/ui/StatusPanel.h"
#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "browse/ui/DetailsPanel.h"
#include "editing/ui/TbookImageForm.h"
#include "settings/ui/OptionsPage.h"
#include "store/ui/DatabaseEditorPage.h"
#include "support/MainWindowFixture.h"
#include "support/NamedChild.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Three books, two series, one unused series, locations for reading.
CatalogueBuilder threeBooks()
{
    // The values are picked so that each order and filter gives a different answer. By title the
    // books run 102, 103, 101; by year 103 (1987), 101 (1999), 102 (2005). Series 1 has two books,
    // series 2 and 3 have none, and 103 has no series but sits in location 40. They land in table
    // rows 1, 2 and 3 in the order added, and later tests address cells by those row numbers.
    return CatalogueBuilder()
        .book("101", {{BookCol::Title, "Tide & Time"},
                      {BookCol::Series, "1"},
                      {BookCol::BookNumber, "10"},
                      {BookCol::Year, "1999"},
                      {BookCol::Read, "N"}})
        .book("102", {{BookCol::Title, "Harbour Tales"},
                      {BookCol::Series, "1"},
                      {BookCol::BookNumber, "2"},
                      {BookCol::Year, "2005"},
                      {BookCol::Read, "Y"}})
        .book(
            "103",
            {{BookCol::Title, "Quiet Water"}, {BookCol::Year, "1987"}, {BookCol::Read, "N"}, {BookCol::Location, "40"}})
        .series("1", "Harbour")
        .series("2", "Tide")
        .series("3", "Unused")
        .location("40", "Reading")
        .location("41", "Shelf");
}

// Gives the record keys in the order shown. It asks the list for its current view each time, so
// the same call works for thumbnails and for the report.
QStringList listedKeys(TmainForm &form)
{
    QStringList keys;
    const QAbstractItemModel *model = form.bookListView()->currentView()->model();
    // Column 1 of the view's model carries the record key, while in the catalogue table itself the
    // key is column 0.
    for (int r = 0; r < model->rowCount(); ++r)
        keys.append(model->index(r, 1).data().toString());
    return keys;
}

// threeBooks with two authors: "Ann Lee" wrote 101 and 103, "Bo Ma" 102.
CatalogueBuilder threeBooksWithAuthors()
{
    // The author cells hold the author's key, not the name, just as the series cells do. Ann Lee
    // has two books and Bo Ma one, so a jump to either author gives a list that can be told from
    // the full one.
    return threeBooks()
        .author("7", "Ann Lee", "Ann Lee")
        .author("8", "Bo Ma", "Bo Ma")
        .set(TableId::Books, "101", BookCol::Author, "7")
        .set(TableId::Books, "102", BookCol::Author, "8")
        .set(TableId::Books, "103", BookCol::Author, "7");
}

// Flattens a menu to strings so that entries, their order and their grouping are checked in one
// comparison. A separator becomes "-", and an ampersand that marks a shortcut letter stays in the
// text.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A user's double click: the first click selects, the second opens.
void doubleClickFirstCell(QTableWidget *table)
{
    // The item's rectangle is in viewport coordinates, so the clicks must go to the viewport and
    // not to the table. The table has to be on the visible tab page, with at least one row, for
    // the point to hit a cell.
    const QPoint centre = table->visualItemRect(table->item(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// QtTest runs the private slots one by one; a slot ending in _data supplies the rows for the slot
// of the same name. Each test builds its own fixture or panel as a local, so no test depends on
// what another left behind. Dialogs are answered and recorded through the fixture, and the book
// editor and image viewer are driven by runner functions set on the form, so no modal window waits
// for a person.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QString m_title;

private slots:
    // The status bar's progress writes its text beside the bar, where the bar's filled part
    // cannot run through it.
    void progressTextStandsBesideTheBar_data()
    {
        // Column names and types must match the QFETCH and QTEST calls in the test, because the
        // values are looked up by name at run time.
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // The rows cover the three forms of the text. 500 of 1000 is too small for megabytes and
        // shows as 50%; 5,000,000 of 20,000,000 is divided by a million and shows as "5 of 20 MB";
        // a total of 0 gives no text, so nothing is divided by it.
        QTest::newRow("share") << qint64(500) << qint64(1000) << "50%";
        QTest::newRow("megabytes") << qint64(5'000'000) << qint64(20'000'000) << "5 of 20 MB";
        QTest::newRow("busy without a total") << qint64(0) << qint64(0) << "";
    }

    void progressTextStandsBesideTheBar()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        // The panel is tested alone, without a main window or a catalogue.
        StatusPanel panel;
        panel.resize(900, 30);
        panel.show();
        panel.showProgress(QStringLiteral("Loading"), done, total);
        // The bar's own text must be off, or it would be drawn across the filled part besides the
        // text in the label.
        QVERIFY(!panel.Progress_Catalogue->isTextVisible());
        QTEST(panel.Field_ProgressText->text(), "text");
        // Setting the label's text only marks the layout as outdated. Activating it places the
        // widgets at once, so the geometries compared next belong to the new text and not to an
        // earlier state.
        panel.Panel_Progress->layout()->activate();
        QVERIFY(!panel.Field_ProgressText->geometry().intersects(panel.Progress_Catalogue->geometry()));
    }

    void everyModuleShowsItsPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("statusBar");
        QTest::addColumn<bool>("viewAll");
        QTest::addColumn<bool>("quickSearch");
        // The last three flags are the status bar, the "View All Books" button and the quick
        // search text. Browse, read and search share one page, so for them the title and the icon
        // are what tells the modules apart.
        QTest::newRow("browse") << "NavBarButton_BrowseBooks"
                                << "TabSheet_Browser"
                                << "Browse Books"
                                << "Info_Icon_Browse" << true << true << true;
        QTest::newRow("read") << "NavBarButton_ReadBooks"
                              << "TabSheet_Browser"
                              << "Read Books"
                              << "Info_Icon_Reading" << true << true << true;
        QTest::newRow("search") << "NavBarButton_SearchBooks"
                                << "TabSheet_Browser"
                                << "Search Books"
                                << "Info_Icon_Search" << true << true << true;
        // The wish list keeps the status bar but has no book list, so viewing all books and the
        // quick search text are off.
        QTest::newRow("wish list") << "NavBarButton_WishList"
                                   << "TabSheet_WishList"
                                   << "Wish List"
                                   << "Info_Icon_Wish" << true << false << false;
        QTest::newRow("tools") << "NavBarButton_Tools"
                               << "TabSheet_Options"
                               << "Program Options"
                               << "Info_Icon_Tools" << false << false << false;
    }

    void everyModuleShowsItsPage()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(bool, statusBar);
        QFETCH(bool, viewAll);
        QFETCH(bool, quickSearch);
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        // The window has to be on screen before simulated clicks and visibility checks mean
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // A list is showing; switching modules empties it.
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        // This makes sure three books are in view first; without it the zero expected after the
        // switch would also hold for a list that was never filled.
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("3 Books In View"));
        // The browse row expects an emptied list as well, so a click on a module's button clears
        // the list whichever module it names.
        QTest::mouseClick(child<QToolButton>(&form, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("0 Books In View"));

        QCOMPARE(child<QStackedWidget>(&form, "PageControl")->currentWidget()->objectName(), page);
        QCOMPARE(form.InfoLabel(), title);
        // Each icon's visibility is compared with whether it is the expected one, so the check
        // fails both when the right icon is missing and when a second one is left showing.
        for (const char *name :
             {"Info_Icon_Browse", "Info_Icon_Reading", "Info_Icon_Search", "Info_Icon_Wish", "Info_Icon_Tools"})
            QCOMPARE(child<QLabel>(&form, name)->isVisible(), icon == QLatin1String(name));
        QCOMPARE(child<QWidget>(&form, "Panel_Status")->isVisible(), statusBar);
        QCOMPARE(child<QPushButton>(&form, "Button_ViewAllBooks")->isEnabled(), viewAll);
        QCOMPARE(child<QLineEdit>(&form, "Field_SearchBarText")->isVisible(), quickSearch);
        // The view style button follows the same flag as "View All Books", since both make sense
        // only where the book list is.
        QCOMPARE(child<QToolButton>(&form, "Button_ViewThumbnails")->isVisible(), viewAll);
        // The search button is tied to the page and not to the quick search flag: on the wish list
        // it stays visible although the quick search text is hidden.
        QCOMPARE(child<QPushButton>(&form, "Button_SearchBar")->isVisible(), page != QLatin1String("TabSheet_Options"));
    }

    void toolsPagesAndEnabledModules()
    {
        // No catalogue is passed, because nothing here depends on books.
        MainWindowFixture app;
        TmainForm &form = app.show();
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ToolEditor"), Qt::LeftButton);
        // The editor is a page of its own inside the "Tools" module, so the title and the current
        // page change while the active module stays the same.
        QCOMPARE(form.InfoLabel(), QStringLiteral("Database Editor"));
        QCOMPARE(child<QStackedWidget>(&form, "PageControl")->currentWidget()->objectName(),
                 QStringLiteral("TabSheet_Databases"));
        // Bold type marks the tool page that is open, so exactly one of these two buttons may have
        // it.
        QVERIFY(child<QPushButton>(&form, "Button_ToolEditor")->font().bold());
        QVERIFY(!child<QPushButton>(&form, "Button_ToolOptions")->font().bold());

        // Unchecking "Wish List" while "Tools" is active keeps "Tools" and removes the wish list everywhere.
        QListWidget *modules = child<QListWidget>(&form, "Option_Modules");
        // Item 1 of the option list is the wish list. The change takes effect as soon as the box
        // is unchecked; the checks below follow with no confirming step.
        modules->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(form.shell().state().active, Module::Tools);
        QVERIFY(!child<QToolButton>(&form, "NavBarButton_WishList")->isVisible());
        QVERIFY(!child<QLabel>(&form, "Field_WishTotal")->isVisibleTo(&form));
        // The tab is looked up by table and not by position, so the check does not depend on the
        // order of the tabs.
        QVERIFY(!child<DatabaseEditorPage>(&form, "TabSheet_Databases")->isTabVisible(TableId::WishList));
        QComboBox *startup = child<QComboBox>(&form, "Option_StartupPanel");
        QStringList entries;
        for (int i = 0; i < startup->count(); ++i)
            entries.append(startup->itemText(i));
        // The startup choices have lost the wish list too. They have an order of their own, with
        // search before read, which differs from the order of the module rows tested above.
        QCOMPARE(entries, (QStringList{"Browse Books", "Search Books", "Read Books", "Tools"}));
    }

    void titlesShowAmpersands()
    {
        MainWindowFixture app;
        TmainForm &form = app.show();
        // An ampersand in a title is part of the name and must not be swallowed as a shortcut
        // mark.
        form.SetInfoLabel(QStringLiteral("Tom & Jerry"));
        QCOMPARE(child<QLabel>(&form, "Info_Label")->text(), QStringLiteral("Tom & Jerry"));
        // Titles can contain text such as "<Blank>" from a search. With plain text as the format
        // the label shows the angle brackets instead of possibly taking them for markup.
        QCOMPARE(child<QLabel>(&form, "Info_Label")->textFormat(), Qt::PlainText);
    }

    void listFillsSortsRebuildsAndReselects()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));
        // Thumbnails sort by caption.
        QCOMPARE(listedKeys(form), (QStringList{"102", "103", "101"}));

        // Report view, sorted by "Year" through its header, then reversed by a second click.
        QTest::mouseClick(child<QToolButton>(&form, "Button_ViewReport"), Qt::LeftButton);
        // From here on listedKeys reads the report, since the report has become the current view.
        QTableView *report = child<QTableView>(&form, "Thumbnails_Report");
        QVERIFY(report->isVisible());
        QHeaderView *header = report->horizontalHeader();
        // The report's column number for the year; the settings test uses the same number as its
        // sorting column.
        const int year = 10;
        // The point lies a few pixels inside the section, so the press lands on the heading and
        // not on the border used for resizing. The position is taken from the header and so stays
        // right when column widths change.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(year) + 5, header->height() / 2));
        // Ascending by year: 1987, 1999, 2005.
        QCOMPARE(listedKeys(form), (QStringList{"103", "101", "102"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(year) + 5, header->height() / 2));
        QCOMPARE(listedKeys(form), (QStringList{"102", "101", "103"}));

        // A change to the catalogue, then the rebuild keeps the selected book selected.
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));
        CatalogTable &books = form.session().catalogue().Database_Books;
        // The arguments are column, then row; row 3 is book 103. Its year goes from 1987 to 2010,
        // which moves it from the last to the first place in the descending order: 2010, 2005,
        // 1999.
        books.SetCell(BookCol::Year, 3, QStringLiteral("2010"));
        // The cell was written straight into the table, so the list is told to rebuild. It must
        // keep the sort column and direction as well as the selection.
        form.bookListView()->rebuildKeepingSelection();
        QCOMPARE(listedKeys(form), (QStringList{"103", "102", "101"}));
        // Book 101 moved from the second to the third place, so this holds only if the selection
        // is restored by key and not by row number.
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));

        // Switching back to thumbnails keeps the selection too.
        QTest::mouseClick(child<QToolButton>(&form, "Button_ViewThumbnails"), Qt::LeftButton);
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));

        // The reading lists.
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_ReadBooks"), Qt::LeftButton);
        // Unread means "N" in the read column, which is true of 101 and 103 and gives the two
        // entries expected below.
        QTest::mouseClick(child<QPushButton>(&form, "Button_AllUnread"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Unread Books"));
        QCOMPARE(listedKeys(form).size(), 2);
        QVERIFY(child<QPushButton>(&form, "Button_AllUnread")->font().bold());
        QTest::mouseClick(child<QPushButton>(&form, "Button_CurrentlyReading"), Qt::LeftButton);
        // Being read is decided by location: 103 is the only book in location 40, "Reading".
        QCOMPARE(listedKeys(form), QStringList{"103"});
    }

    void duplicateAndDeleteTheSelectedBook()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        QPushButton *deleteButton = child<QPushButton>(&form, "Button_DeleteBook");
        // With nothing selected there is nothing to delete, so the button starts disabled and
        // follows the selection.
        QVERIFY(!deleteButton->isEnabled());
        form.bookListView()->SelectBookByKey(QStringLiteral("103"));
        QVERIFY(deleteButton->isEnabled());

        // The answer has to be set before the action, because the question is asked and answered
        // inside the trigger call.
        app.dialogs.answer(Dialogs::Answer::Yes);
        form.bookListView()->Menu_Grid_DuplicateBook->trigger();
        QCOMPARE(app.dialogs.last().caption, QStringLiteral("Duplicate Book"));
        QCOMPARE(listedKeys(form).size(), 4);
        // The original stays selected, not the copy, so the delete that follows acts on 103.
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("103"));
        QCOMPARE(child<QLabel>(&form, "Field_CountTotal")->text(), QStringLiteral("4 Books In Database"));

        // Answered No: nothing happens.
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(app.dialogs.last().text, QStringLiteral("Are you sure you wish to delete the selected book?"));
        QCOMPARE(listedKeys(form).size(), 4);
        app.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(listedKeys(form).size(), 3);
        // The count drops from 4 to 3 and key 103 is gone, so the original was deleted and the
        // copy with its own key remains.
        QVERIFY(!listedKeys(form).contains(QStringLiteral("103")));
        QCOMPARE(child<QLabel>(&form, "Field_CountTotal")->text(), QStringLiteral("3 Books In Database"));
    }

    void addAndEditThroughTheBookEditor()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("102"));

        // The editor is driven as a user would, then saved.
        QString title;
        // The runner takes the place of running the dialog: it receives the editor, acts on it and
        // returns the dialog's result code, from which the form learns whether it was saved. It
        // captures title by reference and reads it when the editor opens, so one runner serves
        // both the adding and the renaming.
        form.setEditorRunner([&](TbookForm &editor) {
            editor.show();
            child<QLineEdit>(&editor, "Field_Title")->setText(title);
            // The author is typed into the edit field of the combo box, which allows a name that
            // the catalogue does not have yet.
            child<QComboBox>(&editor, "Field_Author")->lineEdit()->setText(QStringLiteral("Ada Lovelace"));
            editor.Button_SaveClick();
            return editor.result();
        });
        title = QStringLiteral("A New Book");
        QTest::mouseClick(child<QPushButton>(&form, "Button_AddBook"), Qt::LeftButton);
        QCOMPARE(listedKeys(form).size(), 4);
        // Adding a book while a list is showing keeps the earlier selection and does not jump to
        // the new book.
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("102"));
        QCOMPARE(child<QLabel>(&form, "Field_CountTotal")->text(), QStringLiteral("4 Books In Database"));
        // This refers to the live table, so the lookups after the edit see the new values without
        // fetching it again.
        const CatalogTable &books = form.session().catalogue().Database_Books;
        // The new key is chosen by the program, so the test finds the row by its title and reads
        // the key from column 0. Row 0 is not a book, hence the check for a row above 0.
        const int added = books.LastRowWithValue(BookCol::Title, QStringLiteral("A New Book"));
        QVERIFY(added > 0);
        const QString newKey = books.GetCell(0, added);
        QVERIFY(listedKeys(form).contains(newKey));

        // Editing the selected book: the change shows in the rebuilt list, still selected.
        form.bookListView()->SelectBookByKey(newKey);
        title = QStringLiteral("Renamed Book");
        QTest::mouseClick(child<QPushButton>(&form, "Button_EditBook"), Qt::LeftButton);
        // The row is looked up again by key, which holds even if saving had moved the book to
        // another row. It also shows that the edit changed the existing book.
        QCOMPARE(books.GetCell(BookCol::Title, books.LastRowWithValue(0, newKey)), QStringLiteral("Renamed Book"));
        QCOMPARE(form.bookListView()->selectedKey(), newKey);
        QCOMPARE(form.bookListView()->selectedCaption(), QStringLiteral("Renamed Book"));

        // A cancelled editor changes nothing.
        form.setEditorRunner([](TbookForm &) { return int(QDialog::Rejected); });
        QTest::mouseClick(child<QPushButton>(&form, "Button_AddBook"), Qt::LeftButton);
        QCOMPARE(listedKeys(form).size(), 4);
    }

    void searchModuleAndQuickSearch()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        // The quick search hands its text and field to the "Search Books" module.
        child<QLineEdit>(&form, "Field_SearchBarText")->setText(QStringLiteral("tide &"));
        // The search is limited to titles, so the series named "Tide" plays no part in the result.
        child<QComboBox>(&form, "Field_SearchBarLocation")->setCurrentText(QStringLiteral("Title"));
        QTest::mouseClick(child<QPushButton>(&form, "Button_SearchBar"), Qt::LeftButton);
        QCOMPARE(form.shell().state().active, Module::SearchBooks);
        QCOMPARE(child<QLineEdit>(&form, "Field_SearchText")->text(), QStringLiteral("tide &"));
        QCOMPARE(form.InfoLabel(), QStringLiteral("Search Results for tide &"));
        // The text was typed in lower case and with an ampersand, and it still finds "Tide &
        // Time": the match ignores case and takes the ampersand literally.
        QCOMPARE(listedKeys(form), QStringList{"101"});

        // Find Blanks with "Series": the books without a series.
        child<QComboBox>(&form, "Field_SearchLocation")->setCurrentText(QStringLiteral("Series"));
        // The field was changed to "Series" first because "Find Blanks" is not available for
        // "Title", as checked further down.
        child<QRadioButton>(&form, "Find_Blanks")->setChecked(true);
        child<QLineEdit>(&form, "Field_SearchText")->clear();
        // A search for blanks takes no text, so the field is locked while that choice is active.
        QVERIFY(!child<QLineEdit>(&form, "Field_SearchText")->isEnabled());
        QTest::mouseClick(child<QPushButton>(&form, "Button_Search"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Search Results for <Blank>"));
        // Book 103 is the only one built without a series.
        QCOMPARE(listedKeys(form), QStringList{"103"});
        // "Title" has no blanks: choosing it goes back to "Find Text".
        child<QComboBox>(&form, "Field_SearchLocation")->setCurrentText(QStringLiteral("Title"));
        // Changing the field has to switch the choice back by itself; otherwise a disabled option
        // would stay selected.
        QVERIFY(child<QRadioButton>(&form, "Find_Text")->isChecked());
        QVERIFY(!child<QRadioButton>(&form, "Find_Blanks")->isEnabled());

        QTest::mouseClick(child<QPushButton>(&form, "Button_ClearSearch"), Qt::LeftButton);
        // Clearing brings back the module's own title and empties the list, but does not leave the
        // module.
        QCOMPARE(form.InfoLabel(), QStringLiteral("Search Books"));
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("0 Books In View"));
    }

    void detailsReadingBrowseAndStatistics()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        // The label may show a shortened title and then carry the full one as its tooltip. Taking
        // the tooltip when there is one makes the check independent of the panel's width.
        QCOMPARE(child<QLabel>(&form, "Label_Title")->toolTip().isEmpty()
                     ? child<QLabel>(&form, "Label_Title")->text()
                     : child<QLabel>(&form, "Label_Title")->toolTip(),
                 QStringLiteral("Tide & Time"));

        // Start reading moves the book to the started-reading location and keeps it selected.
        form.bookListView()->Menu_Grid_MarkReading->trigger();
        const Catalogue &catalogue = form.session().catalogue();
        // Row 1 is book 101, which was built without a location. The value stored is the key of
        // the "Reading" entry, not its name.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Location, 1), QStringLiteral("40"));
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));
        form.bookListView()->N4Star1->trigger();
        // The rating is stored as the bare digit, in the same row, because the book was still
        // selected after the move.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Rating, 1), QStringLiteral("4"));

        // The statistics page counts the books.
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ToolStats"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Database Statistics"));
        // The check looks for the number of books inside the text, so the wording around it may
        // change.
        QVERIFY(child<QLabel>(&form, "Stat_NumberBooks")->text().contains(QStringLiteral("3")));
    }

    // "&View Series..." of the details panel and a double click on a statistics grid
    // row both end in "Browse Books" with the entry picked and the book list focused.
    void jumpsIntoTheBrowseList()
    {
        // Book 102 is a poem.
        MainWindowFixture app(
            threeBooksWithAuthors().category("5", "Poetry").set(TableId::Books, "102", BookCol::Category, "5"));
        // The three jumps below run in one window on purpose: each starts with another entry
        // already picked in the browse list and must replace it.
        TmainForm &form = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("102"));
        auto *details = child<DetailsPanel>(&form, "DetailsPanel");
        // The menu is filled for a named label and nothing is popped up. It returns true here
        // because the selected book has a series, and the action triggered next depends on this
        // call having been made.
        QVERIFY(details->fillClipboardMenu(QStringLiteral("Label_Series")));
        child<QAction>(details, "Menu_Clipboard_ViewSeries")->trigger();
        QCOMPARE(form.shell().state().active, Module::BrowseBooks);
        auto *browse = child<QListView>(&form, "List_Browse");
        QCOMPARE(browse->currentIndex().data().toString(), QStringLiteral("Harbour"));
        QCOMPARE(form.InfoLabel(), QStringLiteral("Harbour"));
        QStringList keys = listedKeys(form);
        // Sorted because this test is about which books are listed; the thumbnails order them by
        // caption, which would give 102 before 101.
        keys.sort();
        QCOMPARE(keys, (QStringList{"101", "102"}));
        // With the focus on the list the user can go on with the keyboard straight after the jump.
        QVERIFY(form.bookListView()->currentView()->hasFocus());

        // The author grid of the statistics: "Ann Lee" has books 101 and 103.
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ToolStats"), Qt::LeftButton);
        auto *authors = child<QTableWidget>(&form, "Stat_Authors");
        // The author page must be the current tab before the double click, since a grid on a
        // hidden tab has no cell on screen to hit.
        child<QTabWidget>(&form, "Tabs_Stats")->setCurrentIndex(2);
        // Confirms that the first row is the expected one, so a wrong jump later is not mistaken
        // for a different order of the grid.
        QCOMPARE(authors->item(0, 0)->text(), QStringLiteral("Ann Lee"));
        doubleClickFirstCell(authors);
        QCOMPARE(form.shell().state().active, Module::BrowseBooks);
        QCOMPARE(browse->currentIndex().data().toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(form.InfoLabel(), QStringLiteral("Ann Lee"));
        keys = listedKeys(form);
        keys.sort();
        QCOMPARE(keys, (QStringList{"101", "103"}));

        // The empty category row lists the books without a category.
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ToolStats"), Qt::LeftButton);
        auto *categories = child<QTableWidget>(&form, "Stat_Categories");
        child<QTabWidget>(&form, "Tabs_Stats")->setCurrentIndex(3);
        // Books 101 and 103 have no category, and the grid collects them in a first row with an
        // empty name.
        QCOMPARE(categories->item(0, 0)->text(), QString());
        doubleClickFirstCell(categories);
        // An empty name would leave the header blank, so the jump shows this title. It also tells
        // this step from the one before, which listed the same two books.
        QCOMPARE(form.InfoLabel(), QStringLiteral("No Category"));
        keys = listedKeys(form);
        keys.sort();
        QCOMPARE(keys, (QStringList{"101", "103"}));
    }

    // A click on the details panel's cover opens the large picture of the selected book.
    void coverOpensTheLargePicture()
    {
        MainWindowFixture app(threeBooks());
        // The picture has to be in place before the window is opened; the folder is made in the
        // fixture's own directory.
        QDir(app.dir.path()).mkpath(QStringLiteral("images"));
        QImage small(75, 100, QImage::Format_RGB32);
        small.fill(Qt::red);
        // The file name starts with the key of book 102, which is how the picture belongs to that
        // book. Checking the save makes a failed write show up here and not as a missing cover
        // later.
        QVERIFY(small.save(app.dir.path() + QStringLiteral("/images/102-small.jpg"), "JPG"));
        // The window is opened without being shown, which leaves room to set the viewer's runner
        // before the program starts up.
        TmainForm &form = app.open();
        QString caption, chosen;
        QSize shown;
        // The viewer is only at hand while the runner runs, so everything to be checked is copied
        // into locals that the lambda captures by reference.
        form.setImageViewerRunner([&](TbookImageForm &viewer) {
            viewer.show();
            caption = viewer.windowTitle();
            chosen = viewer.chosenPath();
            shown = viewer.shownImage().size();
        });
        form.show();
        // Since the test shows the window itself, it also has to wait for the start to finish
        // before it uses the catalogue.
        QVERIFY(MainWindowFixture::waitForStart(form));
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("102"));
        QTest::mouseClick(child<QLabel>(&form, "Image_Book"), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Harbour Tales"));
        // Only the end of the path is compared, as the directory differs between runs. The small
        // picture is the only one there is, so it is also the one opened as the large picture.
        QVERIFY(chosen.endsWith(QStringLiteral("102-small.jpg")));
        // The size equals that of the saved file, so the picture was shown unscaled.
        QCOMPARE(shown, QSize(75, 100));
    }

    void databaseEditorDeletesAndCleansThroughTheDialogs()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ToolEditor"), Qt::LeftButton);
        auto *editor = child<DatabaseEditorPage>(&form, "TabSheet_Databases");
        editor->showTable(TableId::Series);
        QTableView *grid = child<QTableView>(editor, "Grid_Database_Series");
        // Row 0 of the grid is the first series, which is row 1 of the table: the grid leaves out
        // the table's row 0.
        grid->selectRow(0); // "Harbour", used by a book
        // Yes is prepared so that a question would let the deletion through. The series is kept
        // because it is in use, and the user gets a warning.
        app.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(child<QToolButton>(editor, "Button_DB_DeleteSeries"), Qt::LeftButton);
        QCOMPARE(app.dialogs.last().kind, QStringLiteral("warning"));
        // The record is emptied so that the next check can only see a dialog raised by the
        // cleanup.
        app.dialogs.clear();
        QTest::mouseClick(child<QToolButton>(editor, "Button_DB_CleanSeries"), Qt::LeftButton);
        QCOMPARE(app.dialogs.last().caption, QStringLiteral("Cleanup Series"));
        // "Tide" and "Unused" are used by no book ("Harbour" is used twice).
        QCOMPARE(form.session().catalogue().Database_Series.RowCount(), 2);
        QCOMPARE(grid->model()->rowCount(), 1);
    }

    void typingAQuickSearchTextKeepsTheHeader_data()
    {
        QTest::addColumn<QString>("module");
        // The same steps run from each module that has the book list, since a keystroke must not
        // reset the header in any of them.
        QTest::newRow("browse") << "NavBarButton_BrowseBooks";
        QTest::newRow("read") << "NavBarButton_ReadBooks";
        QTest::newRow("search") << "NavBarButton_SearchBooks";
    }

    // Editing the quick search text only enables its button: the list, its title and
    // the header icon stay as they are.
    void typingAQuickSearchTextKeepsTheHeader()
    {
        QFETCH(QString, module);
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The module is chosen first because switching empties the list; the other way round there
        // would be no list left to keep.
        QTest::mouseClick(child<QToolButton>(&form, qPrintable(module)), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));

        auto *text = child<QLineEdit>(&form, "Field_SearchBarText");
        // Real key events are sent, so the field reacts as it does to typing; setting the text
        // from code would not raise the signal for an edit by the user.
        QTest::keyClicks(text, QStringLiteral("t"));
        QVERIFY(child<QPushButton>(&form, "Button_SearchBar")->isEnabled());
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));
        // The browse icon is expected in all three rows, including read and search, because
        // viewing all books brings that icon with it.
        QVERIFY(child<QLabel>(&form, "Info_Icon_Browse")->isVisible());
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("3 Books In View"));
        text->clear();
        // An empty text cannot be searched for, so the button goes back to disabled, and the list
        // still keeps its title.
        QVERIFY(!child<QPushButton>(&form, "Button_SearchBar")->isEnabled());
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));
    }

    void enterInTheQuickSearchSearches_data()
    {
        QTest::addColumn<QString>("control");
        // The Enter key must work from the text and from the field choice alike, without a click
        // on the button.
        QTest::newRow("text") << "Field_SearchBarText";
        QTest::newRow("field choice") << "Field_SearchBarLocation";
    }

    void enterInTheQuickSearchSearches()
    {
        QFETCH(QString, control);
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        child<QLineEdit>(&form, "Field_SearchBarText")->setText(QStringLiteral("harbour"));
        child<QComboBox>(&form, "Field_SearchBarLocation")->setCurrentText(QStringLiteral("Title"));
        // The key goes straight to the named control, so this does not depend on which control has
        // the focus.
        QTest::keyClick(child<QWidget>(&form, qPrintable(control)), Qt::Key_Return);
        QCOMPARE(form.shell().state().active, Module::SearchBooks);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Search Results for harbour"));
        // Book 101 is in the series "Harbour" but does not have the word in its title, so only 102
        // may come up when the search is limited to titles.
        QCOMPARE(listedKeys(form), QStringList{"102"});
    }

    void viewAllBooksClearsTheBrowseSelection()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        child<QComboBox>(&form, "Field_BrowseWhat")->setCurrentIndex(1); // series
        auto *browse = child<QListView>(&form, "List_Browse");
        // The entry is found by its text and not by a fixed row. By default the match stops at the
        // first hit, so a size of 1 means it was found, not that it is unique.
        const QModelIndexList harbour =
            browse->model()->match(browse->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Harbour"));
        QCOMPARE(harbour.size(), 1);
        // Sets the current entry and the selection together, as a click would, so the menu action
        // below has an entry to work on.
        browse->selectionModel()->setCurrentIndex(harbour.first(), QItemSelectionModel::ClearAndSelect);
        child<QAction>(&form, "Menu_Browse_View")->trigger();
        QCOMPARE(form.InfoLabel(), QStringLiteral("Harbour"));

        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));
        // An entry left selected would suggest that the list is still limited to that series.
        QVERIFY(browse->selectionModel()->selectedIndexes().isEmpty());
    }

    // "&View Author..." of the list's menu jumps to the selected book's author.
    void viewAuthorFromTheListMenu()
    {
        MainWindowFixture app(threeBooksWithAuthors());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        BookListView *list = form.bookListView();
        // The jump needs a selected book to take the author from, so the action is disabled until
        // there is one.
        QVERIFY(!list->Menu_Grid_ViewAuthor->isEnabled());
        list->SelectBookByKey(QStringLiteral("102"));
        QVERIFY(list->Menu_Grid_ViewAuthor->isEnabled());
        list->Menu_Grid_ViewAuthor->trigger();
        QCOMPARE(form.shell().state().active, Module::BrowseBooks);
        QCOMPARE(child<QListView>(&form, "List_Browse")->currentIndex().data().toString(), QStringLiteral("Bo Ma"));
        QCOMPARE(form.InfoLabel(), QStringLiteral("Bo Ma"));
        // Bo Ma wrote only 102, so the list holds just the book from which the jump began.
        QCOMPARE(listedKeys(form), QStringList{"102"});
    }

    void readingMenuOffersTheRatings()
    {
        MainWindowFixture app(threeBooks());
        TmainForm &form = app.show();
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        // "Rating" is the entry that opens the submenu, so it is listed here while its own entries
        // are checked separately.
        QCOMPARE(actionTexts(child<QMenu>(&form, "Menu_Reading")),
                 (QStringList{"&Start Reading", "&Finish Reading", "Rating"}));
        QMenu *rating = child<QMenu>(&form, "Menu_Reading_Rating");
        QCOMPARE(actionTexts(rating), (QStringList{"1 Star", "2 Stars", "3 Stars", "4 Stars", "5 Stars", "-", "None"}));
        // Positions count from 0, so index 2 is "3 Stars", and the digit 3 is what ends up in the
        // table.
        rating->actions().at(2)->trigger();
        QCOMPARE(form.session().catalogue().Database_Books.GetCell(BookCol::Rating, 1), QStringLiteral("3"));
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));
    }

    void searchModuleFocusesTheSearchText()
    {
        MainWindowFixture app;
        TmainForm &form = app.show();
        // Waiting for the window to be exposed is not enough here: a widget reports the focus only
        // while its window is the active one.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *text = child<QLineEdit>(&form, "Field_SearchText");
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_SearchBooks"), Qt::LeftButton);
        QVERIFY(text->hasFocus());

        // While "Find Blanks" is chosen the text is disabled and takes no focus.
        child<QComboBox>(&form, "Field_SearchLocation")->setCurrentText(QStringLiteral("Series"));
        child<QRadioButton>(&form, "Find_Blanks")->setChecked(true);
        // The focus is given on entering the module, so the test leaves and comes back. The choice
        // of "Find Blanks" has to survive the round trip for the last check to hold.
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_BrowseBooks"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_SearchBooks"), Qt::LeftButton);
        QVERIFY(!text->hasFocus());
    }

    void addingWithNoListShowsTheNewBook_data()
    {
        QTest::addColumn<bool>("books");
        QTest::addColumn<QString>("button");
        // These are the two ways to have no list: no books at all, where the hint offers its own
        // button, and books that are not being shown.
        QTest::newRow("empty catalogue, the hint's button") << false << "Button_HintAddBook";
        QTest::newRow("no list showing, Add New Book") << true << "Button_AddBook";
    }

    // The first start on an empty catalogue shows the ways to begin; a book added while
    // no list shows is shown in "View All Books", selected.
    void addingWithNoListShowsTheNewBook()
    {
        QFETCH(bool, books);
        QFETCH(QString, button);
        MainWindowFixture app(books ? threeBooks() : CatalogueBuilder());
        TmainForm &form = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *hint = child<QWidget>(&form, "Panel_EmptyHint");
        // The hint depends on the catalogue being empty, not on the list being empty; with three
        // books and no list showing it stays hidden.
        QCOMPARE(hint->isVisible(), !books);

        form.setEditorRunner([](TbookForm &editor) {
            editor.show();
            child<QLineEdit>(&editor, "Field_Title")->setText(QStringLiteral("First Steps"));
            child<QComboBox>(&editor, "Field_Author")->lineEdit()->setText(QStringLiteral("Ada Lovelace"));
            editor.Button_SaveClick();
            return editor.result();
        });
        QTest::mouseClick(child<QPushButton>(&form, qPrintable(button)), Qt::LeftButton);
        const CatalogTable &table = form.session().catalogue().Database_Books;
        // The key is assigned by the program, so it is found through the title typed in the
        // editor.
        const QString key = table.GetCell(0, table.LastRowWithValue(BookCol::Title, QStringLiteral("First Steps")));
        QVERIFY(!key.isEmpty());
        QCOMPARE(form.InfoLabel(), QStringLiteral("All Books"));
        // All books are listed and not just the new one: 3 + 1 = 4, or 0 + 1 = 1.
        QCOMPARE(listedKeys(form).size(), books ? 4 : 1);
        // Here the new book is selected, unlike an addition to a list that is already showing,
        // where the earlier selection stays.
        QCOMPARE(form.bookListView()->selectedKey(), key);
        QVERIFY(!hint->isVisible());
        QVERIFY(form.bookListView()->currentView()->isVisible());
    }

    // Starting in "Tools": the shared book buttons, not yet in a module, show nowhere.
    void startingInToolsShowsNoStrayButtons()
    {
        MainWindowFixture app;
        // The file must exist before the window is made, as it is read at the start. Entry 4 of
        // the startup choices is "Tools", and it applies because saving the active panel is turned
        // off.
        app.dir.write(QStringLiteral("settings/settings.ini"),
                      "[Current View]\r\nSave Active Panel=0\r\nStartup Panel=4\r\n");
        TmainForm &form = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.shell().state().active, Module::Tools);
        QVERIFY(!child<QPushButton>(&form, "Button_AddBook")->isVisible());
        QTest::mouseClick(child<QToolButton>(&form, "NavBarButton_BrowseBooks"), Qt::LeftButton);
        // Entering a module that uses the button puts it in its place and shows it, so it was only
        // hidden before and not lost.
        QVERIFY(child<QPushButton>(&form, "Button_AddBook")->isVisible());
    }

    void settingsReadAtStartAndWrittenBackAtClose()
    {
        MainWindowFixture app(threeBooks());
        // The section and key in lower case check that names are matched without regard to case.
        // The comment line at the top has to survive the rewrite.
        app.dir.write(QStringLiteral("settings/settings.ini"),
                      "; written by hand\r\n[current view]\r\nview style=0\r\nCurrent Color Scheme=0\r\n"
                      "Startup Panel=1\r\nSave Active Panel=0\r\n[Backups]\r\nAutosave Time=12\r\n"
                      "[Report Columns]\r\nSorting Column=10\r\nSorting Direction=0\r\n[Search]\r\nMatch String=1\r\n"
                      "[Amazon]\r\nProxy=1\r\nProxy Name=proxy.local\r\nProxy Port=3128\r\n");
        TmainForm &form = app.show();
        QCOMPARE(child<QComboBox>(&form, "Option_Color")->currentIndex(), 0);
        QCOMPARE(child<QSpinBox>(&form, "Option_Minutes")->value(), 12);
        QCOMPARE(child<QLineEdit>(&form, "Option_ProxyName")->text(), QStringLiteral("proxy.local"));
        // A view style of 0 is the report, so its button is the one pressed in.
        QVERIFY(child<QToolButton>(&form, "Button_ViewReport")->isChecked());
        // "Default Module" entry 1 is "Search Books".
        QCOMPARE(form.shell().state().active, Module::SearchBooks);
        QVERIFY(form.close());
        // Closing writes the settings; the window is then taken down before the file is read, so
        // the form must not be used from here on.
        app.destroy();
        // The raw bytes are read, so the line ends stay as written and the checks can insist on
        // both characters.
        const QString text = QString::fromUtf8(app.dir.read(QStringLiteral("settings/settings.ini")));
        // The hand-made lines keep their place and spelling; values written back are those shown.
        QVERIFY(
            text.startsWith(QStringLiteral("; written by hand\r\n[current view]\r\nview style=0\r\n"
                                           "Current Color Scheme=0\r\nStartup Panel=1\r\nSave Active Panel=0\r\n")));
        // All but the last line were in the file at the start. The last one is added at close and
        // records the module that was active: "Search Books" is 3 in this numbering but 1 in the
        // startup choices. Each line is passed as the message, so a failure names it.
        for (const char *line : {"Autosave Time=12", "Sorting Column=10", "Sorting Direction=0", "Match String=1",
                                 "Proxy=1", "Proxy Name=proxy.local", "Proxy Port=3128", "Active Navigation Panel=3"})
            QVERIFY2(text.contains(QLatin1String(line) + QStringLiteral("\r\n")), line);
        // Keys new to the file come in the order they are written.
        const QStringList newSections = {"[Splitter]",
                                         "[Window Size]",
                                         "[New Modules Show]",
                                         "[Report Columns Show]",
                                         "[Report Columns Width]",
                                         "[Wishlist Columns Width]",
                                         "[Wish List]",
                                         "[Tags]",
                                         "[Digital]",
                                         "[History]"};
        // The last section written by hand is the starting point. Each new section must lie after
        // the one before it, so the loop checks presence and order together; a missing section
        // gives -1 and fails.
        qsizetype at = text.indexOf(QStringLiteral("[Amazon]"));
        for (const QString &section : newSections) {
            const qsizetype next = text.indexOf(section);
            QVERIFY2(next > at, qPrintable(section));
            at = next;
        }
        // Searching from the start of the section passes over keys of the same name in earlier
        // sections.
        const qsizetype window = text.indexOf(QStringLiteral("[Window Size]"));
        QVERIFY(text.indexOf(QStringLiteral("Maximized=0"), window) < text.indexOf(QStringLiteral("Top="), window));
        QVERIFY(text.indexOf(QStringLiteral("Width="), window) < text.indexOf(QStringLiteral("Height="), window));
        // Every column has a remembered width; only the 17 listed columns have a "shown" key.
        const qsizetype show = text.indexOf(QStringLiteral("[Report Columns Show]"));
        // Cuts out one section, from its heading up to the next opening bracket. The search starts
        // one character later so that it does not find the section's own bracket.
        const QString shown = text.mid(show, text.indexOf(u'[', show + 1) - show);
        QVERIFY(!shown.contains(QStringLiteral("Record Key")));
        // There is one equals sign per key, so counting them counts the columns.
        QCOMPARE(shown.count(QStringLiteral("=")), 17);
        // The record key is left out of the columns to show but still has a width, and that width
        // is 0.
        QVERIFY(text.contains(QStringLiteral("Record Key=0\r\n")));
        // The first two columns come right after the heading and are shown by default, as the file
        // said nothing about them.
        QVERIFY(text.contains(QStringLiteral("[Report Columns Show]\r\nBook Name=1\r\nAuthor Name=1\r\n")));
        QVERIFY(!text.contains(QStringLiteral("Directory=")));
    }
};

// Supplies a main function with an application object, which the widgets need. The file included
// below holds the generated meta-object code, required here because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
