// The data management wizard walked page by page: the first page and its settings, the
// import from a CSV file into the catalogue with its validation and commands, and each
// kind of export with its preview (header row on and off, sorting, deleting rows and
// columns) written to a file.
#include "exchange/ui/TimportExportForm.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/NamedChild.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// Drives the data management wizard through its own buttons, fields and key presses, then checks
// the results in the catalogue, the settings file and the exported CSV. Each test builds a fresh
// Wizard, which owns a data directory, scripted dialogs, a catalogue and the form, so nothing
// carries over from one test to the next. An answer for a dialog is queued before the click that
// raises it, because the dialog runs inside that click. An import runs from the file page through
// validation to the question that starts it; an export runs from the choice of kind through the
// file page to an editable preview.
const QString kCaption = QStringLiteral("Data Management Wizard");
// All 18 column names the import asks for, in the order the test rows follow. The mixed case of
// "title" and "Author" is deliberate input: the labels for both must still come out valid, so
// names are matched without regard to case.
const QByteArray kAllFields = "title,Author,SERIES,BOOKNUM,PUBLISHER,ISBN,PUBDATE,PAGES,STORENAME,LISTPRICE,"
                              "PURCHPRICE,PURCHDATE,BOOKFORMAT,LOCATION,CATEGORY,READ,COMMENTS,RATING";

// The smallest catalogue that gives each export something to prove. Books refer to authors and
// series by id, so names in the output show that ids were resolved. The comma in "Anchor, Rope"
// forces CSV quoting, only book 101 has an ISBN, and entry status 2 must come out as "Available".
// Expected bytes and row numbers below depend on these records and their order.
CatalogueBuilder library()
{
    return CatalogueBuilder()
        .author("7", "Ann Lee", "Ann Lee")
        .author("8", "Bo Ma", "Bo Ma")
        .series("1", "Harbour")
        .book("101", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}, {BookCol::Series, "1"}, {BookCol::Isbn, "111"}})
        .book("102", {{BookCol::Title, "Anchor, Rope"}, {BookCol::Author, "8"}, {BookCol::Rating, "4"}})
        .wish("900", {{WishCol::Author, "8"}, {WishCol::Title, "Next"}, {WishCol::EntryStatus, "2"}});
}

// Owns everything one test needs. Members are built in declaration order and destroyed in reverse,
// so the form, declared after the directory, dialogs and catalogue it is given, goes away before
// they do. Keep that order when adding members.
struct Wizard
{
    // The catalogue is built in the initialiser list and the form only in the body, when all
    // members exist. The file opener records the path and reports success instead of starting a
    // program. It captures this, so a Wizard has to stay where it was constructed.
    explicit Wizard(const CatalogueBuilder &builder = library()) : catalogue(builder.build())
    {
        form = std::make_unique<TimportExportForm>(catalogue, dialogs, dir.dataDirectory());
        form->setFileOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
    }

    void show() { form->show(); }
    QPushButton *button(const char *name) const { return child<QPushButton>(form.get(), name); }
    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool enabled(const char *name) const { return button(name)->isEnabled(); }
    QString page() const { return form->currentPageName(); }
    template <typename T> T *get(const char *name) const { return child<T>(form.get(), name); }
    // Makes a new SettingsFile on the same path at each call, so a check made after the form has
    // closed does not go through an object created before the form wrote.
    SettingsFile settings() const { return SettingsFile(dir.dataDirectory().settingsPath()); }

    // From the first page to "Import - Format" with the file.
    void openImport(const QString &path)
    {
        // Ends on the format page without checking the steps itself. The path is queued before
        // Browse is clicked, and Next comes last because it stays disabled until a file is chosen.
        show();
        get<QRadioButton>("Method_Import")->setChecked(true);
        click("Button_Method_Next");
        dialogs.choosePath(path);
        click("Button_Import_File_Browse");
        click("Button_Import_File_Next");
    }
    // From the first page to "Export - Finish" for the kind's radio button.
    void openExport(const char *kind)
    {
        // The target is fixed to out.csv in the test directory, the same file exported() reads
        // back. A test that needs another path has to walk the pages itself.
        show();
        get<QRadioButton>("Method_Export")->setChecked(true);
        click("Button_Method_Next");
        get<QRadioButton>(kind)->setChecked(true);
        click("Button_Export_Format_Next");
        dialogs.choosePath(dir.filePath(QStringLiteral("out.csv")));
        click("Button_Export_File_Browse");
        click("Button_Export_File_Next");
    }
    // Queues the "Yes" first, since the question appears during the click, then returns the raw
    // bytes so that line ends and quoting are compared too. It works only from the finish page and
    // only when out.csv was the chosen file.
    QByteArray exported()
    {
        dialogs.answer(Dialogs::Answer::Yes);
        click("Button_ExportDatabase");
        return dir.read(QStringLiteral("out.csv"));
    }

    TestDataDir dir;
    ScriptedDialogs dialogs;
    Catalogue catalogue;
    std::unique_ptr<TimportExportForm> form;
    QStringList opened;
};

// Reads the dynamic property "valid" from a label. A property that was never set converts to
// false, so a label that has not been validated counts as not valid.
bool labelValid(const Wizard &w, const char *name)
{
    return w.get<QLabel>(name)->property("valid").toBool();
}

} // namespace

// QTest runs each private slot as a test of its own, apart from the slot ending in _data, which
// supplies the rows for the test of the same name.
class TestImportExportForm : public QObject
{
    Q_OBJECT

private slots:
    // The first page preselects the stored wizard; the web site wizard is offered too;
    // closing writes the section whichever way the window closes.
    void theFirstPageFollowsTheSettings()
    {
        Wizard w;
        // Written after the form is constructed but before it is shown, so the test also requires
        // the settings to be read no earlier than show(). Method 1 stands for export and 0 for
        // import.
        w.settings().writeInteger(QStringLiteral("Data Management"), QStringLiteral("Method"), 1);
        w.settings().writeBool(QStringLiteral("Data Management"), QStringLiteral("Export Launch"), false);
        w.show();
        QCOMPARE(w.form->windowTitle(), kCaption);
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Method"));
        QVERIFY(w.get<QRadioButton>("Method_Export")->isChecked());
        QVERIFY(w.get<QRadioButton>("Method_Web")->isEnabled());
        QVERIFY(!w.get<QCheckBox>("Field_Launch")->isChecked());
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize());

        w.get<QRadioButton>("Method_Import")->setChecked(true);
        w.get<QCheckBox>("Field_Launch")->setChecked(true);
        // Both choices were changed from the stored ones, so the values read below can only come
        // from the write on closing. Escape takes a different way out than the Cancel button in
        // the next test.
        QTest::keyClick(w.form.get(), Qt::Key_Escape);
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.settings().readInteger(QStringLiteral("Data Management"), QStringLiteral("Method"), -1), 0);
        QCOMPARE(w.settings().readString(QStringLiteral("Data Management"), QStringLiteral("Export Launch")),
                 QStringLiteral("1"));
    }

    // No settings are written beforehand, so this covers an empty section. The fallback of -1 in
    // the last check tells a missing key from a stored 0: the test passes only if Cancel really
    // wrote Method.
    void theDefaultsAreImportAndLaunch()
    {
        Wizard w;
        w.show();
        QVERIFY(w.get<QRadioButton>("Method_Import")->isChecked());
        QVERIFY(w.get<QCheckBox>("Field_Launch")->isChecked());
        w.click("Button_Method_Next");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Import_File"));
        w.click("Button_Import_File_Cancel");
        QCOMPARE(w.settings().readInteger(QStringLiteral("Data Management"), QStringLiteral("Method"), -1), 0);
    }

    // The whole import: the file chosen through its dialog, the table checked, the books
    // added with their names resolved (an existing author found without regard to case).
    void importsAFileIntoTheCatalogue()
    {
        Wizard w;
        // The first record fills the columns that need conversion: "ANN LEE" differs in case from
        // the stored author, "Harbour" already exists as a series, and "Book 2" has text before
        // its number. The second has only a title and an author, "Cy Free", who is not in the
        // catalogue yet.
        w.dir.write(QStringLiteral("in.csv"), kAllFields + "\r\nDeep,ANN LEE,Harbour,Book 2,Pen,222,2001,300,,,,"
                                                           ",,,,Y,,5\r\nShallow,Cy Free,,,,,,,,,,,,,,,,\r\n");
        w.show();
        w.click("Button_Method_Next");
        QVERIFY(!w.enabled("Button_Import_File_Next"));
        QVERIFY(w.get<QLineEdit>("Import_FileName")->isReadOnly());
        w.dialogs.choosePath(w.dir.filePath(QStringLiteral("in.csv")));
        w.click("Button_Import_File_Browse");
        QCOMPARE(w.dialogs.last().kind, QStringLiteral("open"));
        QCOMPARE(w.dialogs.last().caption, QStringLiteral("Import Database - Select Title"));
        QCOMPARE(w.get<QLineEdit>("Import_FileName")->text(), w.dir.filePath(QStringLiteral("in.csv")));
        QVERIFY(w.enabled("Button_Import_File_Next"));

        w.click("Button_Import_File_Next");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Import_Format"));
        // One header row plus two records; the import table counts its header as a row.
        QCOMPARE(w.form->importTable().RowCount(), 3);
        // Four of these labels stand for single columns, while FieldData reflects the rows: it is
        // valid only when no record lacks a needed value.
        for (const char *label : {"Author", "Title", "Rating", "StoreName", "FieldData"})
            QVERIFY2(labelValid(w, label), label);
        QCOMPARE(w.get<QLabel>("PurchDate")->text(), QStringLiteral("PURCHDATE"));
        QVERIFY(w.enabled("Button_Import_Format_Next"));
        w.click("Button_Import_Format_Next");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Import_Finish"));

        // "No" leaves everything as it was.
        w.dialogs.answer(Dialogs::Answer::No);
        w.click("Button_ImportData");
        QCOMPARE(w.dialogs.last().caption, kCaption);
        QCOMPARE(w.dialogs.last().text, QStringLiteral("Are you sure you wish to import data now?"));
        QCOMPARE(w.catalogue.Database_Books.RecordCount(), 2);
        QVERIFY(w.form->isVisible());

        // The same button is used again after "No", which proves that declining leaves the page
        // usable.
        w.dialogs.answer(Dialogs::Answer::Yes);
        w.click("Button_ImportData");
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.form->importedBooks(), 2);
        const CatalogTable &books = w.catalogue.Database_Books;
        QCOMPARE(books.RecordCount(), 4);
        // Row 0 of a catalogue table is its header and library() fills rows 1 and 2, so the
        // imported books land in rows 3 and 4. Author and series cells hold ids: "ANN LEE" becomes
        // 7 and "Harbour" becomes 1, while "Book 2" is reduced to 2.
        QCOMPARE(books.GetCell(BookCol::Title, 3), QStringLiteral("Deep"));
        QCOMPARE(books.GetCell(BookCol::Author, 3), QStringLiteral("7"));
        QCOMPARE(books.GetCell(BookCol::Series, 3), QStringLiteral("1"));
        QCOMPARE(books.GetCell(BookCol::BookNumber, 3), QStringLiteral("2"));
        QCOMPARE(books.GetCell(BookCol::Rating, 3), QStringLiteral("5"));
        QCOMPARE(books.GetCell(BookCol::Title, 4), QStringLiteral("Shallow"));
        // Two authors existed and only Cy Free is new. A fourth record would mean that "ANN LEE"
        // had been added as a duplicate.
        QCOMPARE(w.catalogue.Database_Authors.RecordCount(), 3);
    }

    // Escape closes the window in one press even while a header cell is being edited; the
    // edit is dropped.
    void escapeWhileEditingAHeaderCellCloses()
    {
        Wizard w;
        w.dir.write(QStringLiteral("in.csv"), kAllFields + "\r\nDeep,Ann Lee,,7,,,,,,,,,,,,,,\r\n");
        w.openImport(w.dir.filePath(QStringLiteral("in.csv")));
        w.form->activateWindow();
        // QApplication::focusWidget() returns the cell editor only while this window is active, so
        // the test waits for activation before it opens the editor.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto *view = w.get<QTableView>("Database_Import");
        view->setFocus();
        view->edit(view->model()->index(0, 0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && view->isAncestorOf(editor));
        QTest::keyClicks(editor, "Name");
        // Sent to the editor rather than the form, because an item view normally uses Escape there
        // just to cancel the edit. The window must close as well, and the typed "Name" must not
        // reach the table.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.form->importTable().GetCell(0, 0), QStringLiteral("title"));
    }

    // Ticks the option on the format page, before Next and the import. In the row "Deep,Ann
    // Lee,,7" the 7 falls under BOOKNUM, the fourth column, and the new book is row 3 because
    // library() already holds two.
    void theBookNumberOptionKeepsTheText()
    {
        Wizard w;
        w.dir.write(QStringLiteral("in.csv"), kAllFields + "\r\nDeep,Ann Lee,,7,,,,,,,,,,,,,,\r\n");
        w.openImport(w.dir.filePath(QStringLiteral("in.csv")));
        QVERIFY(!w.get<QCheckBox>("Field_BookNumPlain")->isChecked());
        w.get<QCheckBox>("Field_BookNumPlain")->setChecked(true);
        w.click("Button_Import_Format_Next");
        w.dialogs.answer(Dialogs::Answer::Yes);
        w.click("Button_ImportData");
        QCOMPARE(w.catalogue.Database_Books.GetCell(BookCol::BookNumber, 3), QStringLiteral("7"));
    }

    // Missing names and rows without author or title keep "Next" disabled until the
    // columns are added, a header renamed and the bad rows deleted.
    void theValidationDrivesNext()
    {
        Wizard w;
        // Table rows after loading: 0 header, 1 Deep, 2 blank, 3 without a title, 4 High. "Name"
        // is not a known column, so TITLE counts as missing although the titles are there.
        w.dir.write(QStringLiteral("in.csv"), "Name,AUTHOR\r\nDeep,Ann Lee\r\n\r\n,Bo Ma\r\nHigh,Cy\r\n");
        w.openImport(w.dir.filePath(QStringLiteral("in.csv")));
        QVERIFY(labelValid(w, "Author"));
        QVERIFY(!labelValid(w, "Title"));
        QVERIFY(!labelValid(w, "Comments"));
        QVERIFY(!w.enabled("Button_Import_Format_Next"));

        w.click("Button_Import_Format_Add");
        // Only AUTHOR is recognised, so 17 of the 18 names are added to the two existing columns:
        // 2 + 17 = 19. The "Name" column is kept.
        QCOMPARE(w.form->importTable().ColCount(), 19);
        QVERIFY(labelValid(w, "Comments"));
        QVERIFY(labelValid(w, "Title"));
        // The added TITLE column is empty.
        QVERIFY(!labelValid(w, "FieldData"));

        // Only the header row can be edited; it is drawn bold.
        auto *view = w.get<QTableView>("Database_Import");
        // Fetched once and used again after Add, Reload and the deletions, so the test relies on
        // the view keeping the same model object throughout.
        QAbstractItemModel *model = view->model();
        QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().bold());
        // A background marks an invalid row. Deep is marked here because its title sits under
        // "Name" while the added TITLE cell is empty.
        QVERIFY(model->data(model->index(1, 0), Qt::BackgroundRole).isValid());

        // "Reload" brings the file back; renaming a header cell validates again.
        w.click("Button_Import_Format_Reload");
        QCOMPARE(w.form->importTable().ColCount(), 2);
        QVERIFY(!labelValid(w, "Title"));
        // Goes through setData as a finished edit would, so validation must follow the change
        // itself and not a button.
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("Title")));
        QVERIFY(labelValid(w, "Title"));
        w.click("Button_Import_Format_Add");
        // Title and AUTHOR are both recognised now, so only 16 columns are added: 2 + 16 = 18. Row
        // 1 loses its mark, and row 3 keeps one because its title is empty.
        QCOMPARE(w.form->importTable().ColCount(), 18);
        QVERIFY(!labelValid(w, "FieldData"));
        QVERIFY(!model->data(model->index(1, 0), Qt::BackgroundRole).isValid());
        QVERIFY(model->data(model->index(3, 0), Qt::BackgroundRole).isValid());

        // "Next Invalid Row" goes from the blank row to the row without a title; Delete
        // removes it.
        view->setCurrentIndex(model->index(2, 0));
        w.click("Button_Import_Format_NextInvalid");
        QCOMPARE(view->currentIndex().row(), 3);
        view->selectRow(3);
        QTest::keyClick(view, Qt::Key_Delete);
        // GetCell takes column then row, the reverse of model->index(row, column). With row 3
        // gone, High moves up from 4 to 3.
        QCOMPARE(w.form->importTable().GetCell(0, 3), QStringLiteral("High"));
        // The blank row 2 is still there, and a single bad row is enough to keep Next disabled.
        QVERIFY(!w.enabled("Button_Import_Format_Next"));
        // Removes the remaining invalid rows in one go. The blank row goes, leaving the header,
        // Deep and High, which makes the count 3.
        w.click("Button_Import_Format_Remove");
        QCOMPARE(w.form->importTable().RowCount(), 3);
        QVERIFY(labelValid(w, "FieldData"));
        QVERIFY(w.enabled("Button_Import_Format_Next"));

        // The header row is never deleted.
        view->selectRow(0);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(w.form->importTable().GetCell(0, 0), QStringLiteral("Title"));
        // Without record rows there is nothing to import.
        view->selectAll();
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(w.form->importTable().RowCount(), 1);
        QVERIFY(!w.enabled("Button_Import_Format_Next"));

        w.click("Button_Import_Format_Previous");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Import_File"));
    }

    // The path is accepted when it is chosen, and the error is the last dialog after Next. With
    // nothing loaded, the format page must not let the user go on.
    void aFileThatCannotBeOpenedIsNamed()
    {
        Wizard w;
        const QString missing = w.dir.filePath(QStringLiteral("gone.csv"));
        w.openImport(missing);
        QCOMPARE(w.dialogs.last().kind, QStringLiteral("error"));
        QCOMPARE(w.dialogs.last().text, QStringLiteral("Cannot open file ") + missing);
        QVERIFY(!w.enabled("Button_Import_Format_Next"));
    }

    // Supplies one row per kind: the radio button to choose and the exact file expected from
    // library(). The bytes are wrapped in QByteArray because a bare literal would be stored as a
    // QString and not match the column type.
    void exportsEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("authors and titles")
            << "Export_FormatSimple" << QByteArray("TITLE,AUTHOR\r\nTide,Ann Lee\r\n\"Anchor, Rope\",Bo Ma\r\n");
        // Book 102 has no ISBN and leaves no line at all, not an empty one.
        QTest::newRow("ISBNs") << "Export_FormatISBN" << QByteArray("ISBN\r\n111\r\n");
        // Ids are written as names: author 7 as Ann Lee, series 1 as Harbour. Empty fields keep
        // their commas, so each record has all 22 columns and the rating 4 of the second book ends
        // up last.
        QTest::newRow("books") << "Export_FormatDB"
                               << QByteArray("TITLE,SERIES,BOOKNUM,AUTHOR,PUBLISHER,ISBN,PUBDATE,PAGES,STORENAME,"
                                             "LISTPRICE,PURCHPRICE,PURCHDATE,BOOKFORMAT,LOCATION,CATEGORY,READ,"
                                             "COMMENTS,LARGEIMG,SMALLIMG,AMAZONIMG,TAGS,RATING\r\n"
                                             "Tide,Harbour,,Ann Lee,,111,,,,,,,,,,,,,,,,\r\n"
                                             "\"Anchor, Rope\",,,Bo Ma,,,,,,,,,,,,,,,,,,4\r\n");
        // The stored entry status 2 is written as the word "Available" in the ENTRYTYPE column,
        // and author 8 as Bo Ma.
        QTest::newRow("wish list") << "Export_FormatWish"
                                   << QByteArray("AUTHOR,TITLE,SERIES,BOOKNUM,RELYEAR,ORDEREDFROM,ORDEREDDATE,"
                                                 "SHIPPEDDATE,AVAILABLE,RELMONTH,ENTRYTYPE,ISBN,CATEGORY\r\n"
                                                 "Bo Ma,Next,,,,,,,,,Available,,\r\n");
    }
    // Walks the pages by hand instead of calling openExport(), because it checks the state on each
    // page: the preselected kind, Next disabled until a file is chosen, and the header option
    // ticked on arrival.
    void exportsEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        Wizard w;
        w.show();
        w.get<QRadioButton>("Method_Export")->setChecked(true);
        w.click("Button_Method_Next");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Export_Format"));
        QVERIFY(w.get<QRadioButton>("Export_FormatDB")->isChecked());
        w.get<QRadioButton>(qPrintable(kind))->setChecked(true);
        w.click("Button_Export_Format_Next");
        QVERIFY(!w.enabled("Button_Export_File_Next"));
        const QString path = w.dir.filePath(QStringLiteral("out.csv"));
        w.dialogs.choosePath(path);
        w.click("Button_Export_File_Browse");
        QCOMPARE(w.dialogs.last().kind, QStringLiteral("save"));
        QCOMPARE(w.dialogs.last().caption, QStringLiteral("Export Database - Select File"));
        QVERIFY(w.enabled("Button_Export_File_Next"));
        w.click("Button_Export_File_Next");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Export_Finish"));
        QVERIFY(w.get<QCheckBox>("Field_Header")->isChecked());

        QCOMPARE(w.exported(), bytes);
        QCOMPARE(w.dialogs.last().text, QStringLiteral("Are you sure you wish to export data now?"));
        // The launch option is on by default, so the written file is handed to the opener exactly
        // once.
        QCOMPARE(w.opened, QStringList{path});
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        QVERIFY(!w.form->isVisible());
    }

    // Header row off: no column names, no sorting; on: names above the rows, sorting by a
    // click. "Delete Selected Column" leaves the header option alone until "Reload".
    void thePreviewCanBeShaped()
    {
        Wizard w;
        w.openExport("Export_FormatSimple");
        auto *view = w.get<QTableView>("Database_Export");
        auto *header = w.get<QCheckBox>("Field_Header");
        QAbstractItemModel *model = view->model();
        // The model leaves the header row out of its count and offers it as headerData, whereas
        // exportPreview() has it as row 0 while the header option is on.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TITLE"));
        QVERIFY(view->horizontalHeader()->sectionsClickable());

        // A click on TITLE sorts the rows, a second one turns the order round.
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(view->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Anchor, Rope"));
        QCOMPARE(w.form->exportPreview().GetCell(0, 0), QStringLiteral("TITLE"));

        header->setChecked(false);
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(view->horizontalHeader()->isHidden());
        QVERIFY(!view->horizontalHeader()->sectionsClickable());
        // With the option off there is no name row, so row 0 of the preview is the first record.
        // It is still "Anchor, Rope", which shows that the sorted order survives the switch.
        QCOMPARE(w.form->exportPreview().GetCell(0, 0), QStringLiteral("Anchor, Rope"));

        // Delete removes the selected data row.
        view->selectRow(0);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(model->rowCount(), 1);

        view->setCurrentIndex(model->index(0, 0));
        // Deletes the column of the current cell, so a current index has to be set first; the row
        // deletion above has just changed the rows.
        w.click("Button_Export_Finish_Delete");
        QCOMPARE(model->columnCount(), 1);
        QVERIFY(!header->isEnabled());

        // Starts again from the catalogue: the deleted row and column return, the header option is
        // enabled and ticked, and the sorting is gone, as Tide comes first in the file checked
        // below.
        w.click("Button_Export_Finish_Reload");
        QVERIFY(header->isEnabled());
        QVERIFY(header->isChecked());
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 2);

        header->setChecked(false);
        // Launch is switched off before the export, so the opener must not be called, and the
        // choice is stored as "0" when the window closes.
        w.get<QCheckBox>("Field_Launch")->setChecked(false);
        QCOMPARE(w.exported(), QByteArray("Tide,Ann Lee\r\n\"Anchor, Rope\",Bo Ma\r\n"));
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(w.settings().readString(QStringLiteral("Data Management"), QStringLiteral("Export Launch")),
                 QStringLiteral("0"));
        QCOMPARE(w.settings().readInteger(QStringLiteral("Data Management"), QStringLiteral("Method"), -1), 1);
    }

    // The preview shows what is written: values a spreadsheet would open as formulas with
    // a "'" in front, or as stored while "Export values exactly as stored" is ticked. The
    // box keeps the preview's deletions and order, and "Reload" follows it.
    void theExactValuesBoxShapesThePreviewAndTheFile()
    {
        // One value of each sort: "=SUM(A1)" and "@home" would be read as formulas, "-5.00" starts
        // with a sign but is a plain number and stays untouched, and "+44 20" starts with a sign
        // without being one. Books 102 and 103 have no author, hence the line ending in a comma
        // for each in the file.
        Wizard w(CatalogueBuilder()
                     .author("7", "@home", "@home")
                     .book("101", {{BookCol::Title, "=SUM(A1)"}, {BookCol::Author, "7"}})
                     .book("102", {{BookCol::Title, "-5.00"}})
                     .book("103", {{BookCol::Title, "+44 20"}}));
        w.openExport("Export_FormatSimple");
        auto *exact = w.get<QCheckBox>("Field_ExactValues");
        QCOMPARE(exact->text(), QStringLiteral("Export values exactly as stored"));
        QVERIFY(!exact->isChecked());
        QVERIFY(exact->isEnabled());
        auto *view = w.get<QTableView>("Database_Export");
        QAbstractItemModel *model = view->model();
        // Reads the displayed text of a cell. Row 0 is the first book, since the model does not
        // count the header.
        const auto shown = [model](int row, int col) { return model->data(model->index(row, col)).toString(); };
        QCOMPARE(shown(0, 0), QStringLiteral("'=SUM(A1)"));
        QCOMPARE(shown(0, 1), QStringLiteral("'@home"));
        QCOMPARE(shown(1, 0), QStringLiteral("-5.00"));

        // Deletes the "+44 20" row before the box is toggled, so a count that stays at 2 shows
        // that switching changes the values without loading the rows again.
        view->selectRow(2);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(model->rowCount(), 2);
        exact->setChecked(true);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(shown(0, 0), QStringLiteral("=SUM(A1)"));
        QCOMPARE(shown(0, 1), QStringLiteral("@home"));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TITLE"));
        exact->setChecked(false);
        QCOMPARE(shown(0, 0), QStringLiteral("'=SUM(A1)"));
        exact->setChecked(true);

        // Reload brings the third row back but leaves the box ticked, so the restored "+44 20"
        // appears without a quote.
        w.click("Button_Export_Finish_Reload");
        QVERIFY(exact->isChecked());
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(shown(2, 0), QStringLiteral("+44 20"));
        QCOMPARE(w.exported(), QByteArray("TITLE,AUTHOR\r\n=SUM(A1),@home\r\n-5.00,\r\n+44 20,\r\n"));
        // Once the export has run, the option is locked along with it.
        QVERIFY(!exact->isEnabled());
    }

    // Leaves the box alone and checks the file rather than the preview: the formula gets its quote
    // and the negative number -3 does not.
    void formulasAreQuotedInTheFileByDefault()
    {
        Wizard w(CatalogueBuilder().book("101", {{BookCol::Title, "=SUM(A1)"}}).book("102", {{BookCol::Title, "-3"}}));
        w.openExport("Export_FormatSimple");
        QCOMPARE(w.exported(), QByteArray("TITLE,AUTHOR\r\n'=SUM(A1),\r\n-3,\r\n"));
    }

    // Going back unticks the header option and so takes the name row out of the preview, which
    // leaves 111 in row 0. Next ticks it again and puts ISBN back on top, so repeated visits must
    // not add a second header row.
    void previousTurnsTheHeaderOff()
    {
        Wizard w;
        w.openExport("Export_FormatISBN");
        w.click("Button_Export_Finish_Previous");
        QCOMPARE(w.page(), QStringLiteral("TabSheet_Export_File"));
        QVERIFY(!w.get<QCheckBox>("Field_Header")->isChecked());
        QCOMPARE(w.form->exportPreview().GetCell(0, 0), QStringLiteral("111"));
        w.click("Button_Export_File_Next");
        QVERIFY(w.get<QCheckBox>("Field_Header")->isChecked());
        QCOMPARE(w.form->exportPreview().GetCell(0, 0), QStringLiteral("ISBN"));
    }

    // A file that cannot be written is named; the window stays, its controls disabled.
    void aFileThatCannotBeWrittenIsNamed()
    {
        Wizard w;
        w.show();
        w.get<QRadioButton>("Method_Export")->setChecked(true);
        w.click("Button_Method_Next");
        w.click("Button_Export_Format_Next");
        // The parent folders do not exist, so creating the file fails even though the path was
        // accepted on the file page. The kind is left at its default because the failure does not
        // depend on it.
        const QString path = w.dir.filePath(QStringLiteral("no/such/folder/out.csv"));
        w.dialogs.choosePath(path);
        w.click("Button_Export_File_Browse");
        w.click("Button_Export_File_Next");
        w.dialogs.answer(Dialogs::Answer::Yes);
        w.click("Button_ExportDatabase");
        QCOMPARE(w.dialogs.last().kind, QStringLiteral("error"));
        QCOMPARE(w.dialogs.last().text, QStringLiteral("Cannot Create file ") + path);
        QVERIFY(w.form->isVisible());
        QVERIFY(!w.enabled("Button_Export_Finish_Close"));
        QVERIFY(w.opened.isEmpty());
        // With the Close button disabled, Escape must still get the user out of the window.
        QTest::keyClick(w.form.get(), Qt::Key_Escape);
        QVERIFY(!w.form->isVisible());
    }
};

QTEST_MAIN(TestImportExportForm)
#include "test_import_export_form.moc"
