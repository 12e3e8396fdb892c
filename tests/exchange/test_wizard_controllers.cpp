// The data management wizard's page rules without its window: which page "Next" and
// "Previous" lead to, and when "Next" may be pressed, for the import, export and web site
// wizards.
#include "exchange/DataWizards.h"

#include <QtTest>

namespace {

// Module pages follow the intro in module order, so the third module, currently reading, has page
// 3.
constexpr int kReading = WebSiteWizard::modulePage(WebModule::Reading);

// A web site wizard with every module's template and page name given and an output folder.
WebSiteWizard completeWebSite()
{
    WebSiteWizard w;
    // Manual mode makes the intro page complete without a template set file.
    w.setManual(true);
    // Gives /t/0.html to /t/5.html, all different. The page rules look only at whether a path is
    // given, so these files need not exist.
    for (int m = 0; m < kWebModuleCount; ++m)
        w.setTemplate(WebModule(m), QStringLiteral("/t/%1.html").arg(m));
    // Four names serve six modules: the book pages and the author pages have no page name to fill
    // in.
    w.setIndexName(QStringLiteral("index.html"));
    w.setReadingName(QStringLiteral("reading.html"));
    w.setAuthorIndexName(QStringLiteral("index-authors.html"));
    w.setWishListName(QStringLiteral("wishlist.html"));
    w.setOutputFolder(QStringLiteral("/out"));
    return w;
}

// Ticks from a string of six '1' and '0', book pages first.
void tick(WebSiteWizard &w, const QString &ticks)
{
    // Reads one character for each module, so the string must have at least six; at() does not
    // allow a position past the end.
    for (int m = 0; m < kWebModuleCount; ++m)
        w.setModuleTicked(WebModule(m), ticks.at(m) == u'1');
}

// Every page "Next" visits from the intro, and every page "Previous" visits from the finish page.
QList<int> forward(const WebSiteWizard &w)
{
    // Follows next() from page to page until the finish page. The limit of 20 entries turns a rule
    // that goes round in circles into a failed comparison instead of a test that never ends.
    QList<int> pages = {WebSiteWizard::kIntro};
    while (pages.last() != WebSiteWizard::kFinish && pages.size() < 20)
        pages.append(w.next(pages.last()));
    return pages;
}

QList<int> backward(const WebSiteWizard &w)
{
    // The way back ends at the method page, which lies before the web site pages and is shared by
    // the three wizards. The same limit of 20 applies.
    QList<int> pages = {WebSiteWizard::kFinish};
    while (pages.last() != kWizardMethodPage && pages.size() < 20)
        pages.append(w.previous(pages.last()));
    return pages;
}

} // namespace

// The wizards are plain objects that hold the answers given so far, so each test sets one up and
// asks it directly. Functions ending in "_data" supply the rows for the test of the same name.
class TestWizardControllers : public QObject
{
    Q_OBJECT

private slots:
    void importPageOrder()
    {
        // The page order is fixed for an import, so next() and previous() are asked of the class;
        // no answers have to be given first.
        QCOMPARE(ImportWizard::previous(ImportWizard::File), kWizardMethodPage);
        QCOMPARE(ImportWizard::next(ImportWizard::File), int(ImportWizard::Format));
        QCOMPARE(ImportWizard::next(ImportWizard::Format), int(ImportWizard::Finish));
        QCOMPARE(ImportWizard::previous(ImportWizard::Finish), int(ImportWizard::Format));
        QVERIFY(!ImportWizard().hasNext(ImportWizard::Finish));
    }

    void importNextEnabled_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tableReady");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no file chosen") << QString() << false << int(ImportWizard::File) << false;
        QTest::newRow("file chosen") << "/b.csv" << false << int(ImportWizard::File) << true;
        // A chosen file is enough to leave the file page but not the format page, which also waits
        // for the table to be ready.
        QTest::newRow("table not fit") << "/b.csv" << false << int(ImportWizard::Format) << false;
        QTest::newRow("table fit") << "/b.csv" << true << int(ImportWizard::Format) << true;
        QTest::newRow("finish has none") << "/b.csv" << true << int(ImportWizard::Finish) << false;
    }
    void importNextEnabled()
    {
        QFETCH(QString, file);
        QFETCH(bool, tableReady);
        QFETCH(int, page);
        QFETCH(bool, enabled);
        ImportWizard w;
        w.chooseFile(file);
        w.setTableReady(tableReady);
        // The page travels through the data table as an int and is turned back into the enum here.
        QCOMPARE(w.nextEnabled(ImportWizard::Page(page)), enabled);
    }

    void exportPageOrder()
    {
        QCOMPARE(ExportWizard::previous(ExportWizard::Format), kWizardMethodPage);
        QCOMPARE(ExportWizard::next(ExportWizard::Format), int(ExportWizard::File));
        QCOMPARE(ExportWizard::next(ExportWizard::File), int(ExportWizard::Finish));
        QCOMPARE(ExportWizard::previous(ExportWizard::Finish), int(ExportWizard::File));
        QVERIFY(!ExportWizard().hasNext(ExportWizard::Finish));
    }

    void exportNextEnabled_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("enabled");
        // The format page needs no answer because a new wizard already has a kind, the whole
        // database.
        QTest::newRow("any kind goes on") << QString() << int(ExportWizard::Format) << true;
        QTest::newRow("no file chosen") << QString() << int(ExportWizard::File) << false;
        QTest::newRow("file chosen") << "/out.csv" << int(ExportWizard::File) << true;
        QTest::newRow("finish has none") << "/out.csv" << int(ExportWizard::Finish) << false;
    }
    void exportNextEnabled()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(bool, enabled);
        ExportWizard w;
        w.chooseFile(file);
        QCOMPARE(w.nextEnabled(ExportWizard::Page(page)), enabled);
    }

    void exportKind()
    {
        ExportWizard w;
        QCOMPARE(w.kind(), ExportKind::Database);
        w.setKind(ExportKind::WishList);
        QCOMPARE(w.kind(), ExportKind::WishList);
    }

    // The pages visited pass over the module pages of unticked modules, both ways.
    void webPageOrder_data()
    {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("all modules") << "111111" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("book pages only") << "100000" << QList<int>{0, 1, 7, 8};
        // The first, third and fifth modules are ticked, so pages 1, 3 and 5 remain between the
        // intro and the output page.
        QTest::newRow("no index, authors or wish list") << "101010" << QList<int>{0, 1, 3, 5, 7, 8};
        // With no module ticked the intro leads straight to the output page. The form locks the
        // book pages box, but the rules hold without relying on that.
        QTest::newRow("none ticked") << "000000" << QList<int>{0, 7, 8};
        QTest::newRow("last module only") << "000001" << QList<int>{0, 6, 7, 8};
    }
    void webPageOrder()
    {
        QFETCH(QString, ticks);
        QFETCH(QList<int>, pages);
        WebSiteWizard w = completeWebSite();
        tick(w, ticks);
        QCOMPARE(forward(w), pages);
        // The way back must be the exact reverse with the method page added. For "000000" that is
        // 8, 7, 0 and then the method page.
        QList<int> back(pages.crbegin(), pages.crend());
        back.append(kWizardMethodPage);
        QCOMPARE(backward(w), back);
    }

    // "Next" waits for what the page needs: a template set or the manual choice on the intro,
    // the module's template and, where the module writes a named page, that name.
    void webNextEnabled_data()
    {
        QTest::addColumn<int>("page");
        // Names the one thing taken away from an otherwise complete wizard; an empty text takes
        // nothing away. A disabled "Next" can then be put down to that one gap.
        QTest::addColumn<QString>("cleared");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("intro, manual") << 0 << "" << true;
        QTest::newRow("intro, no set chosen") << 0 << "manual" << false;
        QTest::newRow("book pages") << 1 << "" << true;
        QTest::newRow("book pages, no template") << 1 << "template" << false;
        QTest::newRow("index, no template") << 2 << "template" << false;
        QTest::newRow("index, no name") << 2 << "name" << false;
        QTest::newRow("index") << 2 << "" << true;
        QTest::newRow("reading, no name") << 3 << "name" << false;
        QTest::newRow("reading, no template") << 3 << "template" << false;
        // All page names are cleared here and "Next" stays enabled, because the author pages do
        // not use one.
        QTest::newRow("author pages") << 4 << "name" << true;
        QTest::newRow("author pages, no template") << 4 << "template" << false;
        QTest::newRow("author index, no name") << 5 << "name" << false;
        QTest::newRow("wish list, no name") << 6 << "name" << false;
        QTest::newRow("wish list") << 6 << "" << true;
        QTest::newRow("output") << 7 << "" << true;
        QTest::newRow("output, no folder") << 7 << "folder" << false;
        QTest::newRow("finish has none") << 8 << "" << false;
    }
    void webNextEnabled()
    {
        QFETCH(int, page);
        QFETCH(QString, cleared);
        QFETCH(bool, enabled);
        WebSiteWizard w = completeWebSite();
        if (cleared == u"manual")
            w.setManual(false);
        // Module pages start at 1 and modules at 0, so page 3 clears the template of module 2.
        // Rows with "template" must therefore use pages 1 to 6.
        if (cleared == u"template")
            w.setTemplate(WebModule(page - 1), QString());
        if (cleared == u"folder")
            w.setOutputFolder(QString());
        // Clears all four names at once, so the row need not say which name belongs to its page.
        if (cleared == u"name") {
            w.setIndexName(QString());
            w.setReadingName(QString());
            w.setAuthorIndexName(QString());
            w.setWishListName(QString());
        }
        QCOMPARE(w.nextEnabled(page), enabled);
    }

    void webTemplateSetEnablesIntro()
    {
        // A new wizard is not in manual mode, so the intro waits for a template set. Giving its
        // path is enough; the file is not read here.
        WebSiteWizard w;
        QVERIFY(!w.nextEnabled(WebSiteWizard::kIntro));
        w.setTemplateSetFile(QStringLiteral("/t/site.ini"));
        QVERIFY(w.nextEnabled(WebSiteWizard::kIntro));
    }

    // The currently reading page's list is filled when "Next" leads to it, and from the index
    // of books page whatever comes next.
    void webReadingListFilled_data()
    {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("fills");
        QTest::newRow("intro to reading") << "001000" << 0 << true;
        QTest::newRow("intro to book pages") << "101000" << 0 << false;
        QTest::newRow("book pages to reading") << "101000" << 1 << true;
        // Page 1 leads to the index here, so the list is not filled yet; that happens one step
        // later, on leaving page 2.
        QTest::newRow("book pages to index") << "111000" << 1 << false;
        QTest::newRow("index to reading") << "111000" << 2 << true;
        // The next page is the output page and the reading module is off, yet the list is filled,
        // because leaving the index page does so in any case.
        QTest::newRow("index, reading not ticked") << "110000" << 2 << true;
        // Leaving the reading page does not fill the list again.
        QTest::newRow("reading onwards") << "111111" << kReading << false;
        QTest::newRow("author pages") << "111111" << 4 << false;
        QTest::newRow("output") << "111111" << 7 << false;
    }
    void webReadingListFilled()
    {
        QFETCH(QString, ticks);
        QFETCH(int, page);
        QFETCH(bool, fills);
        WebSiteWizard w = completeWebSite();
        tick(w, ticks);
        QCOMPARE(w.nextFillsReadingList(page), fills);
    }
};

// These tests create no widgets, so a QCoreApplication is enough and they can run without a
// display.
QTEST_GUILESS_MAIN(TestWizardControllers)
#include "test_wizard_controllers.moc"
