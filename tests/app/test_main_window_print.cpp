// The print menu of the main window: its entries by module and what the window shows,
// and the preview each entry opens, with its caption, width and PDF export.
#include "app/ui/PrintingModule.h"
#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "support/MainWindowFixture.h"
#include "support/NamedChild.h"

#include <QAction>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Checks the print menu against the active module and its list, then triggers the entries and
// looks at the previews they open. The tests share one catalogue of two books and one wish. Each
// goes to a module, fills its list and opens the menu before it reads or triggers an entry,
// because the state of the entries belongs to the moment the menu opens. Previews go to a runner
// set beforehand, which records or exports them without a user.
CatalogueBuilder booksAndWishes()
{
    return CatalogueBuilder()
        .author("7", "Ann Lee")
        .book("101", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}})
        .book("102", {{BookCol::Title, "Deep"}, {BookCol::Author, "7"}})
        .wish("201", {{WishCol::Author, "7"}, {WishCol::Title, "High"}, {WishCol::EntryStatus, "2"}});
}

// Object names in menu order. An enabled entry is listed in both, so enabled is always a part of
// visible.
struct Entries
{
    QStringList visible;
    QStringList enabled;
};

// The entries the menu shows when it opens, and of those the ones enabled.
Entries openMenu(const TmainForm &form)
{
    auto *menu = child<QMenu>(&form, "Menu_Print");
    // The signal is sent by hand, so whatever is connected to it updates the entries without a
    // popup that would wait for a user.
    emit menu->aboutToShow();
    Entries entries;
    for (const QAction *action : menu->actions()) {
        // actions() also returns the hidden entries and the separators, and neither belongs to
        // what the user can choose.
        if (action->isSeparator() || !action->isVisible())
            continue;
        entries.visible.append(action->objectName());
        if (action->isEnabled())
            entries.enabled.append(action->objectName());
    }
    return entries;
}

} // namespace

class TestMainWindowPrint : public QObject
{
    Q_OBJECT

private slots:
    void theMenuFollowsTheModule()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        auto *menu = child<QMenu>(&form, "Menu_Print");
        // The entries of both modules sit in this one menu and are counted here even while hidden.
        // The texts are compared by position, skipping index 4.
        QCOMPARE(menu->actions().size(), 6);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Print &Standard Report..."));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Print &Compact Report..."));
        QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Print Book &Details..."));
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("Print &List of Books..."));
        QCOMPARE(menu->actions().at(5)->text(), QStringLiteral("&Import && Export..."));

        form.NavBarPanelActivate(Module::BrowseBooks);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        QVERIFY(child<QToolButton>(&form, "Button_Print")->isEnabled());
        const QStringList books = {"Menu_Print_BookDetails", "Menu_Print_BookList", "Menu_Print_ImportExport"};
        Entries entries = openMenu(form);
        QCOMPARE(entries.visible, books);
        QCOMPARE(entries.enabled, books);

        // Nothing listed: neither book report.
        form.bookListView()->ClearBookList();
        // The menu is opened again because the names collected before describe the filled list.
        entries = openMenu(form);
        QCOMPARE(entries.visible, books);
        // With an empty list the two reports stay visible but cannot be chosen, while import and
        // export does not depend on the list.
        QCOMPARE(entries.enabled, QStringList{"Menu_Print_ImportExport"});

        form.NavBarPanelActivate(Module::WishList);
        QTest::mouseClick(child<QPushButton>(&form, "Button_WishAllBooks"), Qt::LeftButton);
        QVERIFY(child<QToolButton>(&form, "Button_Print")->isEnabled());
        const QStringList wishes = {"Menu_Print_Wish", "Menu_Print_WishCompact", "Menu_Print_ImportExport"};
        entries = openMenu(form);
        QCOMPARE(entries.visible, wishes);
        QCOMPARE(entries.enabled, wishes);
    }

    void eachEntryOpensItsPreview()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        form.NavBarPanelActivate(Module::BrowseBooks);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("102"));

        QStringList captions;
        int width = 0;
        // The runner is called during trigger(), so the captured locals are filled by the time the
        // next line runs. Each preview adds its caption but overwrites the width.
        form.printing()->preview().setRunner([&](QPrintPreviewDialog &dialog) {
            captions.append(dialog.windowTitle());
            width = dialog.width();
        });
        PrintingModule &printing = *form.printing();
        // The result is not needed here; the call is made for the update of the entries, as
        // trigger() has no effect on a disabled action.
        openMenu(form);
        printing.Menu_Print_BookDetails->trigger();
        // Only one preview has run so far, so this is the width of the book details.
        QCOMPARE(width, 900);
        printing.Menu_Print_BookList->trigger();
        form.NavBarPanelActivate(Module::WishList);
        QTest::mouseClick(child<QPushButton>(&form, "Button_WishAllBooks"), Qt::LeftButton);
        // The module has changed since the last opening, so the entries need another update before
        // the wish list reports are triggered.
        openMenu(form);
        printing.Menu_Print_Wish->trigger();
        printing.Menu_Print_WishCompact->trigger();
        // The captions must come in the order of the four triggers, which also shows that each
        // entry opened exactly one preview.
        QCOMPARE(captions, (QStringList{"Print Preview - Book Details", "Print Preview - List of Books",
                                        "Print Preview - Wish List", "Print Preview - Compact Wish List"}));
    }

    void thePreviewExportsPdf()
    {
        MainWindowFixture app(booksAndWishes());
        TmainForm &form = app.show();
        form.NavBarPanelActivate(Module::BrowseBooks);
        QTest::mouseClick(child<QPushButton>(&form, "Button_ViewAllBooks"), Qt::LeftButton);
        const QString file = app.dir.filePath(QStringLiteral("list.pdf"));
        form.printing()->preview().setRunner([&](QPrintPreviewDialog &dialog) {
            // The path has to be set before the export is triggered, as the export asks for it
            // while it runs.
            app.dialogs.choosePath(file);
            child<QAction>(&dialog, "Action_ExportPdf")->trigger();
        });
        openMenu(form);
        form.printing()->Menu_Print_BookList->trigger();
        // The file is opened only after the trigger has returned, and opening fails if the export
        // wrote nothing.
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // A PDF file starts with this marker, so an empty file or another format fails here.
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Author <FEFF005300680065006C007600610006E0061>") || bytes.contains("/Subject <FEFF"));
    }
};

QTEST_MAIN(TestMainWindowPrint)
#include "test_main_window_print.moc"
