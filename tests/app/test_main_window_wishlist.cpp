// The "Wish List" module in the main window: its page, buttons, header, status bar and
// options, and how the book modules reach the author editor and an author's wish list.

#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "browse/ui/DetailsPanel.h"
#include "store/ui/GridFindBar.h"
#include "support/MainWindowFixture.h"
#include "support/NamedChild.h"
#include "wishlist/ui/TwishAuthorForm.h"
#include "wishlist/ui/WishListGrid.h"
#include "wishlist/ui/WishListPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// "Ann Lee" wrote the books 101 and 103 and wants nothing; "Bo Ma" wrote 102 and wants
// "Next" (pending) and "Soon" (ordered); nothing refers to "Cy Free".
CatalogueBuilder booksAndWishes()
{
    return CatalogueBuilder()
        .author("7", "Ann Lee", "Ann Lee")
        .author("8", "Bo Ma", "Bo Ma")
        .author("9", "Cy Free", "Cy Free")
        .book("101", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}})
        .book("102", {{BookCol::Title, "Harbour"}, {BookCol::Author, "8"}})
        .book("103", {{BookCol::Title, "Quiet Water"}, {BookCol::Author, "7"}})
        .wish(
            "900",
            {{WishCol::Author, "8"}, {WishCol::Title, "Next"}, {WishCol::EntryStatus, "1"}, {WishCol::Available, "N"}})
        .wish(
            "901",
            {{WishCol::Author, "8"}, {WishCol::Title, "Soon"}, {WishCol::EntryStatus, "3"}, {WishCol::Available, "Y"}});
}

QString selectedWishRow(TmainForm &form)
{
    const WishListPage *page = form.wishListPage();
    return page->controller()->model()->text(page->selectedRow(), WishGridCol::Title);
}

void selectBook(TmainForm &form, const QString &key)
{
    form.NavBarPanelActivate(Module::BrowseBooks);
    QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
    form.bookListView()->SelectBookByKey(key);
}

} // namespace

class TestMainWindowWishList : public QObject
{
    Q_OBJECT

private slots:
    // The module's page, header title, view count, print button and the quick search
    // button, which opens and closes the grid's search footer and stays down while open.
    void theModuleDrivesTheWindow()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        form.NavBarPanelActivate(Module::WishList);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Wish List"));
        QVERIFY(form.wishListPage()->isVisible());
        // The print button itself waits for the reports' menu.
        const auto printEnabled = [&form] { return form.shell().state().printEnabled; };
        auto *search = child<QPushButton>(&form, "Button_SearchBar");
        QVERIFY(!printEnabled());
        QVERIFY(search->isEnabled() && search->isCheckable());

        QTest::mouseClick(child<QPushButton>(&form, "Button_WishAllBooks"), Qt::LeftButton);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Wish List By All Books"));
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("2 Books In View"));
        QCOMPARE(child<QLabel>(&form, "Field_WishTotal")->text(), QStringLiteral("2 Books In Wish List"));
        QVERIFY(printEnabled());

        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(form.wishListPage()->searchFooter()->isVisible());
        QVERIFY(search->isChecked());
        QTest::mouseClick(child<QToolButton>(&form, "Button_ExitSearch"), Qt::LeftButton);
        QVERIFY(!form.wishListPage()->searchFooter()->isVisible());
        QVERIFY(!search->isChecked());

        // A view without rows has nothing to print or search.
        QTest::mouseClick(child<QPushButton>(&form, "Button_WishCurrentBooks"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&form, "Field_CountView")->text(), QStringLiteral("0 Books In View"));
        QVERIFY(!printEnabled());
        QVERIFY(!search->isEnabled());

        // Deleting a book updates the wish list total.
        QTest::mouseClick(child<QPushButton>(&form, "Button_WishAllBooks"), Qt::LeftButton);
        form.wishListPage()->grid()->selectModelRow(1);
        app.dialogs.answer(Dialogs::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&form, "Button_WishDeleteBook"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&form, "Field_WishTotal")->text(), QStringLiteral("1 Books In Wish List"));

        // Back in a book module the quick search is a plain button again.
        form.NavBarPanelActivate(Module::BrowseBooks);
        QVERIFY(!search->isCheckable());
    }

    // The "Wish List View" options reach the grid at once; the column widths are kept
    // at close and come back at the next start.
    void optionsAndColumnWidths()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        auto *header = form.wishListPage()->grid()->horizontalHeader();
        MainWindowOptions options = form.options();
        options.showHeader = true;
        form.optionsModel().setValues(options);
        QVERIFY(!header->isHidden());
        header->resizeSection(3, 217);
        QVERIFY(form.close());

        TmainForm &again = app.show();
        QCOMPARE(again.wishListPage()->grid()->horizontalHeader()->sectionSize(3), 217);
        QVERIFY(!again.wishListPage()->grid()->horizontalHeader()->isHidden());
    }

    // "&Edit Author..." from the list's menu, the status bar, the details panel, the
    // browse list and the book editor opens the author editor for the right author.
    void bookModulesOpenTheAuthorEditor()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        QStringList edited;
        form.wishListPage()->setAuthorFormRunner([&edited](TwishAuthorForm &author) {
            edited.append(author.editor().authorKey());
            return int(QDialog::Rejected);
        });
        selectBook(form, QStringLiteral("102"));
        auto *authorButton = child<QToolButton>(&form, "Button_Author");
        QVERIFY(authorButton->isEnabled());
        QVERIFY(form.bookListView()->Menu_Grid_EditAuthor->isEnabled());
        QTest::mouseClick(authorButton, Qt::LeftButton);
        form.bookListView()->Menu_Grid_EditAuthor->trigger();
        auto *details = child<DetailsPanel>(&form, "DetailsPanel");
        QVERIFY(details->fillClipboardMenu(QStringLiteral("Label_Author")));
        QAction *fromLabel = child<QAction>(details, "Menu_Clipboard_EditAuthor");
        QVERIFY(fromLabel->isEnabled());
        fromLabel->trigger();
        QVERIFY(child<QToolButton>(details, "Button_EditAuthor")->isEnabled());
        QCOMPARE(edited, (QStringList{"8", "8", "8"}));

        form.NavBarPanelActivate(Module::BrowseBooks);
        auto *browse = child<QListView>(&form, "List_Browse");
        browse->selectionModel()->setCurrentIndex(browse->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        emit child<QMenu>(&form, "Menu_Browse")->aboutToShow();
        QAction *fromBrowse = child<QAction>(&form, "Menu_Browse_Edit");
        QVERIFY(fromBrowse->isEnabled());
        fromBrowse->trigger();
        QCOMPARE(edited.last(), QStringLiteral("7"));

        // The book editor's "Edit Author".
        selectBook(form, QStringLiteral("103"));
        form.setEditorRunner([](TbookForm &book) {
            child<QPushButton>(&book, "Button_EditAuthor")->click();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(&form, "Button_EditBook"), Qt::LeftButton);
        QCOMPARE(edited.last(), QStringLiteral("7"));
    }

    // "Delete Author" from the browse list: the list is built again without the author.
    void deletingAnAuthorRebuildsTheBrowseList()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        form.wishListPage()->setAuthorFormRunner([](TwishAuthorForm &author) {
            author.Button_DeleteAuthorClick();
            return int(QDialog::Rejected);
        });
        form.NavBarPanelActivate(Module::BrowseBooks);
        auto *browse = child<QListView>(&form, "List_Browse");
        const auto entries = [browse] {
            QStringList names;
            for (int row = 0; row < browse->model()->rowCount(); ++row)
                names.append(browse->model()->index(row, 0).data().toString());
            return names;
        };
        QCOMPARE(entries(), (QStringList{"Ann Lee", "Bo Ma", "Cy Free"}));
        browse->selectionModel()->setCurrentIndex(browse->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
        emit child<QMenu>(&form, "Menu_Browse")->aboutToShow();
        app.dialogs.answer(Dialogs::Answer::Yes);
        child<QAction>(&form, "Menu_Browse_Edit")->trigger();
        QCOMPARE(entries(), (QStringList{"Ann Lee", "Bo Ma"}));
    }

    // "View &Wish List..." from a book selects its author's row in "All Books"; an author
    // without wish list books is found among the inactive authors.
    void bookModulesJumpToTheWishList()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        selectBook(form, QStringLiteral("102"));
        auto *wishButton = child<QToolButton>(&form, "Button_WishList");
        QVERIFY(wishButton->isEnabled());
        QTest::mouseClick(wishButton, Qt::LeftButton);
        QCOMPARE(form.shell().state().active, Module::WishList);
        QCOMPARE(form.InfoLabel(), QStringLiteral("Wish List By All Books"));
        QCOMPARE(selectedWishRow(form), QStringLiteral(" Bo Ma"));

        selectBook(form, QStringLiteral("101"));
        form.bookListView()->Menu_Grid_ViewWishList->trigger();
        QCOMPARE(form.InfoLabel(), QStringLiteral("Wish List By Inactive Authors"));
        QCOMPARE(selectedWishRow(form), QStringLiteral(" Ann Lee"));

        form.NavBarPanelActivate(Module::BrowseBooks);
        auto *browse = child<QListView>(&form, "List_Browse");
        browse->selectionModel()->setCurrentIndex(browse->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        emit child<QMenu>(&form, "Menu_Browse")->aboutToShow();
        child<QAction>(&form, "Menu_Browse_WishList")->trigger();
        QCOMPARE(selectedWishRow(form), QStringLiteral(" Bo Ma"));

        // "&View Author..." of the grid goes back to the browse list.
        form.wishListPage()->runCommand(WishListCommand::ViewAuthor);
        QCOMPARE(form.shell().state().active, Module::BrowseBooks);
        QCOMPARE(browse->currentIndex().data().toString(), QStringLiteral("Bo Ma"));

        // Without the module in the bar the status bar's button waits.
        MainWindowOptions options = form.options();
        options.showWishList = false;
        form.optionsModel().setValues(options);
        selectBook(form, QStringLiteral("102"));
        QVERIFY(!wishButton->isEnabled());
    }
};

QTEST_MAIN(TestMainWindowWishList)
#include "test_main_window_wishlist.moc"
