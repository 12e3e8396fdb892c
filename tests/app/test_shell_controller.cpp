// The rules of the window shell: modules in the bar, what activating each shows,
// and the module the program starts in.
#include "app/ShellController.h"

#include <QSignalSpy>
#include <QtTest>

// Drives a ShellController by plain calls and reads the result back from state() and from its
// signals. A test makes its own shell, so what one test activates or disables does not reach the
// next, and a new shell starts with five modules in the bar.
class TestShellController : public QObject
{
    Q_OBJECT

private slots:
    void modulesShowTheirPages_data()
    {
        // Module and Page go into the table as int and are cast back in the test, so a mismatch
        // prints as two numbers.
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("statusBar");
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<bool>("quickFields");
        QTest::addColumn<bool>("viewButtons");
        QTest::addColumn<bool>("printEnabled");
        QTest::newRow("browse") << int(Module::BrowseBooks) << int(Page::Browser) << "Browse Books" << true << true
                                << true << true << true;
        QTest::newRow("read") << int(Module::ReadBooks) << int(Page::Browser) << "Read Books" << true << true << true
                              << true << true;
        QTest::newRow("search") << int(Module::SearchBooks) << int(Page::Browser) << "Search Books" << true << true
                                << true << true << true;
        // The wish list keeps the status bar but has none of the book list's commands. Printing is
        // false here because the test does not call setWishListPrintEnabled.
        QTest::newRow("wish list") << int(Module::WishList) << int(Page::WishList) << "Wish List" << true << false
                                   << false << false << false;
        QTest::newRow("tools") << int(Module::Tools) << int(Page::Options) << "Program Options" << false << false
                               << false << false << false;
    }

    void modulesShowTheirPages()
    {
        QFETCH(int, module);
        QFETCH(int, page);
        QFETCH(QString, title);
        QFETCH(bool, statusBar);
        QFETCH(bool, addEnabled);
        QFETCH(bool, quickFields);
        QFETCH(bool, viewButtons);
        QFETCH(bool, printEnabled);
        ShellController shell;
        // A spy counts only what is emitted after it is connected, so it has to exist before the
        // first activation.
        QSignalSpy activated(&shell, &ShellController::moduleActivated);
        shell.activate(Module(module));
        const ShellState &s = shell.state();
        QCOMPARE(int(s.page), page);
        QCOMPARE(s.title, title);
        QCOMPARE(s.statusBarVisible, statusBar);
        QCOMPARE(s.addAndViewAllEnabled, addEnabled);
        QCOMPARE(s.quickSearchFieldsVisible, quickFields);
        QCOMPARE(s.viewButtonsVisible, viewButtons);
        QCOMPARE(s.printEnabled, printEnabled);
        // The toggling button needs no column: of the five modules it is expected for the wish
        // list alone.
        QCOMPARE(s.quickSearchButtonToggles, Module(module) == Module::WishList);
        QCOMPARE(activated.size(), 1);
        // Activating the active module again runs the activation again.
        shell.activate(Module(module));
        QCOMPARE(activated.size(), 2);
    }

    void quickSearchButtonFollowsTheText()
    {
        ShellController shell;
        shell.activate(Module::SearchBooks);
        QVERIFY(!shell.state().quickSearchButtonEnabled);
        shell.setQuickSearchText(QStringLiteral("tide"));
        QVERIFY(shell.state().quickSearchButtonEnabled);
        shell.activate(Module::Tools);
        QVERIFY(!shell.state().quickSearchButtonVisible);
        shell.activate(Module::WishList);
        // The text "tide" was set before the two module changes and is not set again, so the
        // enabled button shows that the text outlives a module that hides the button.
        QVERIFY(shell.state().quickSearchButtonEnabled);
        // Printing from the wish list waits for its own flag, which is off in a new shell. Setting
        // it changes the state at once, with no second activation.
        QVERIFY(!shell.state().printEnabled);
        shell.setWishListPrintEnabled(true);
        QVERIFY(shell.state().printEnabled);
    }

    // The header title follows module activations and "Tools" pages only; a quick
    // search text or a wish list view leaves the title of the list that is showing.
    void titleFollowsModulesAndPagesOnly()
    {
        ShellController shell;
        QSignalSpy titles(&shell, &ShellController::titleChanged);
        QSignalSpy changed(&shell, &ShellController::moduleChanged);
        shell.activate(Module::BrowseBooks);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.last().first().toString(), QStringLiteral("Browse Books"));
        QCOMPARE(changed.size(), 1);
        shell.setQuickSearchText(QStringLiteral("t"));
        shell.setWishListPrintEnabled(true);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(changed.size(), 1);
        shell.activate(Module::Tools);
        shell.showToolsPage(ToolsPage::Editor);
        // Browse Books gave title 1, Tools title 2 and the Editor page title 3. moduleChanged
        // stands at 2, because moving to a page inside Tools leaves the active module as it is.
        QCOMPARE(titles.size(), 3);
        QCOMPARE(titles.last().first().toString(), QStringLiteral("Database Editor"));
        QCOMPARE(changed.size(), 2);
    }

    void toolsPages()
    {
        ShellController shell;
        shell.activate(Module::Tools);
        shell.showToolsPage(ToolsPage::Editor);
        QCOMPARE(shell.state().page, Page::Databases);
        QCOMPARE(shell.state().title, QStringLiteral("Database Editor"));
        shell.showToolsPage(ToolsPage::Stats);
        QCOMPARE(shell.state().title, QStringLiteral("Database Statistics"));
        // Coming back to "Tools" shows the options again.
        shell.activate(Module::Tools);
        QCOMPARE(shell.state().page, Page::Options);
    }

    void enabledModules()
    {
        ShellController shell;
        // The bar runs from Tools to Browse Books, while startupModuleEntries() gives the captions
        // the other way round. The extra parentheses keep the commas of the list from being read
        // as macro arguments.
        QCOMPARE(shell.state().bar, (QList<Module>{Module::Tools, Module::WishList, Module::ReadBooks,
                                                   Module::SearchBooks, Module::BrowseBooks}));
        shell.activate(Module::Tools);
        // The first argument is for Read Books and the second for Wish List. Tools has no switch
        // here, so it stays active while the wish list leaves the bar.
        shell.setEnabledModules(true, false);
        QCOMPARE(shell.state().active, Module::Tools);
        QCOMPARE(shell.state().bar,
                 (QList<Module>{Module::Tools, Module::ReadBooks, Module::SearchBooks, Module::BrowseBooks}));
        QVERIFY(!shell.state().wishListShown);
        QCOMPARE(shell.startupModuleEntries(), (QStringList{"Browse Books", "Search Books", "Read Books", "Tools"}));
        // A module that left the bar cannot be activated; the active one leaving gives "Browse Books".
        shell.activate(Module::WishList);
        QCOMPARE(shell.state().active, Module::Tools);
        shell.activate(Module::ReadBooks);
        shell.setEnabledModules(false, true);
        QCOMPARE(shell.state().active, Module::BrowseBooks);
        QCOMPARE(shell.startupModuleEntries(), (QStringList{"Browse Books", "Search Books", "Wish List", "Tools"}));
    }

    void startupModule_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("module");
        // Without remembering, the caption decides and the position is not used: 6 is beyond the
        // bar, yet Search Books is chosen.
        QTest::newRow("default module") << false << 6 << "Search Books" << int(Module::SearchBooks);
        // Positions count from 0 in the order of the bar: Tools 0, Wish List 1, Read Books 2. The
        // caption is ignored, so the result is Read Books and not Search Books.
        QTest::newRow("remembered position") << true << 2 << "Search Books" << int(Module::ReadBooks);
        // The last position in the full bar is 4, so 6 names no module. The result is Browse Books
        // and not Tools: a bad position does not fall back to the caption.
        QTest::newRow("position beyond the bar") << true << 6 << "Tools" << int(Module::BrowseBooks);
        QTest::newRow("negative position") << true << -1 << "Tools" << int(Module::BrowseBooks);
        QTest::newRow("unknown caption") << false << 0 << "Nowhere" << int(Module::BrowseBooks);
        QTest::newRow("tools") << false << 0 << "Tools" << int(Module::Tools);
    }

    void startupModule()
    {
        QFETCH(bool, remember);
        QFETCH(int, position);
        QFETCH(QString, entry);
        QFETCH(int, module);
        ShellController shell;
        QCOMPARE(int(shell.startupModule(remember, position, entry)), module);
    }
};

QTEST_GUILESS_MAIN(TestShellController)
#include "test_shell_controller.moc"
