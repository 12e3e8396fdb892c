// The data management wizard in the main window: the Tools button runs it, and the book
// list and the counts follow an import.
#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "exchange/ui/TimportExportForm.h"
#include "support/MainWindowFixture.h"
#include "support/NamedChild.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Drives the import wizard through the main window and then checks the catalogue and the labels.
// Each test builds a small catalogue, gives the window a runner that receives the wizard, and
// plays the user inside that runner. The runner has to be set before the button is clicked or a
// file is handed over, because it runs in the course of that step. It returns the wizard's result,
// and the record count shows whether books were added.
void click(const QWidget *parent, const char *name)
{
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

} // namespace

class TestMainWindowExchange : public QObject
{
    Q_OBJECT

private slots:
    void theToolsButtonImportsBooks()
    {
        MainWindowFixture app(CatalogueBuilder()
                                  .author("7", "Ann Lee", "Ann Lee")
                                  .book("101", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}}));
        // The catalogue already has Ann Lee but not Bo Ma, so the two rows cover a known and a new
        // author.
        app.dir.write(QStringLiteral("in.csv"),
                      "TITLE,AUTHOR,SERIES,BOOKNUM,PUBLISHER,ISBN,PUBDATE,PAGES,STORENAME,LISTPRICE,PURCHPRICE,"
                      "PURCHDATE,BOOKFORMAT,LOCATION,CATEGORY,READ,COMMENTS,RATING\r\n"
                      "Deep,Ann Lee,,,,,,,,,,,,,,,,\r\nHigh,Bo Ma,,,,,,,,,,,,,,,,\r\n");
        TmainForm &form = app.show();
        form.NavBarPanelActivate(Module::BrowseBooks);
        click(&form, "Button_ViewAllBooks");
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        QCOMPARE(form.bookList().count(), 1);

        int runs = 0;
        // The captures by reference hold because the click below returns only after the runner is
        // done, so the count can be compared right away.
        form.setImportExportRunner([&](TimportExportForm &wizard) {
            ++runs;
            wizard.show();
            child<QRadioButton>(&wizard, "Method_Import")->setChecked(true);
            click(&wizard, "Button_Method_Next");
            // The path is set before the click that asks for it, since the click returns only once
            // the file has been chosen. The Yes further down comes before its click for the same
            // reason.
            app.dialogs.choosePath(app.dir.filePath(QStringLiteral("in.csv")));
            click(&wizard, "Button_Import_File_Browse");
            click(&wizard, "Button_Import_File_Next");
            click(&wizard, "Button_Import_Format_Next");
            app.dialogs.answer(Dialogs::Answer::Yes);
            click(&wizard, "Button_ImportData");
            return wizard.result();
        });
        auto *button = child<QPushButton>(&form, "Button_ImportData");
        // click() does nothing on a disabled button, so a disabled one is caught here and not as a
        // puzzling run count of 0.
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("  Import && Export"));
        // Run while the book list shows, as the menu entry does it.
        button->click();
        QCOMPARE(runs, 1);
        // One book from the start plus the two rows of the file.
        QCOMPARE(form.session().catalogue().Database_Books.RecordCount(), 3);
        QCOMPARE(child<QLabel>(&form, "Field_CountTotal")->text(), QStringLiteral("3 Books In Database"));
        // The list of all books was built again, its selection kept.
        QCOMPARE(form.bookList().count(), 3);
        QCOMPARE(form.bookListView()->selectedKey(), QStringLiteral("101"));
    }

    // A CSV file handed to the program opens the wizard at its columns once the catalogue
    // is in, also when it was handed over before the window started.
    void aFileHandedOverOpensItsImport()
    {
        MainWindowFixture app(CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}));
        app.dir.write(QStringLiteral("in.csv"), "TITLE,AUTHOR\r\nDeep,Ann Lee\r\nHigh,Bo Ma\r\n");
        // The window is made but not yet shown, so the file can arrive before the start.
        TmainForm &form = app.open();
        QStringList pages;
        int importedRows = 0;
        form.setImportExportRunner([&](TimportExportForm &wizard) {
            wizard.show();
            pages.append(wizard.currentPageName());
            importedRows = wizard.importTable().RecordCount();
            return int(QDialog::Rejected);
        });
        form.openFiles({app.dir.filePath(QStringLiteral("in.csv"))});
        QVERIFY(pages.isEmpty());
        form.show();
        QVERIFY(MainWindowFixture::waitForStart(form));
        // The wizard may open a little after the start, so this keeps the event loop running until
        // the page name arrives.
        QTRY_COMPARE(pages, QStringList{QStringLiteral("TabSheet_Import_Format")});
        QCOMPARE(importedRows, 2);

        form.openFiles({app.dir.filePath(QStringLiteral("in.csv")), app.dir.filePath(QStringLiteral("in.csv"))});
        // One run from before plus one for each path gives 3; the same path given twice is not
        // merged into one run.
        QCOMPARE(pages.size(), 3);
        // Each run ended with Rejected, so the rows that were read never reached the catalogue.
        QCOMPARE(form.session().catalogue().Database_Books.RecordCount(), 1);
    }

    // Closing the wizard without importing changes nothing.
    void closingWithoutImportLeavesTheList()
    {
        MainWindowFixture app(CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}));
        TmainForm &form = app.show();
        form.setImportExportRunner([](TimportExportForm &wizard) {
            wizard.show();
            click(&wizard, "Button_Method_Close");
            return wizard.result();
        });
        form.NavBarPanelActivate(Module::Tools);
        click(&form, "Button_ImportData");
        QCOMPARE(form.session().catalogue().Database_Books.RecordCount(), 1);
        QCOMPARE(child<QLabel>(&form, "Field_CountTotal")->text(), QStringLiteral("1 Books In Database"));
    }
};

QTEST_MAIN(TestMainWindowExchange)
#include "test_main_window_exchange.moc"
