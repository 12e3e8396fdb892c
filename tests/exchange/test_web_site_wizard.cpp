// The web site pages of the data management wizard: their texts, the module check boxes and
// the navigation that passes over unticked modules, "Next" enabling, the distinct-template
// rule, the reading book list, template sets read and saved, the settings, and the export.
#include "exchange/WebTemplateSet.h"
#include "exchange/ui/TimportExportForm.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/NamedChild.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The tests seed and check the form's stored choices under this section name, so it has to match
// the one the form reads and writes.
const QString kSection = QStringLiteral("Data Management");
// Page names by page number: 0 is the intro, 1 to 6 are the six modules, 7 is the output folder
// and 8 the finish page. The position of a name here is the page number that next(), previous()
// and nextEnabled() take.
const char *const kPages[] = {"TabSheet_Web_Intro",    "TabSheet_Web_Template", "TabSheet_Web_Index",
                              "TabSheet_Web_Reading",  "TabSheet_Web_Author",   "TabSheet_Web_AuthorIndex",
                              "TabSheet_Web_WishList", "TabSheet_Web_Output",   "TabSheet_Web_Finish"};
// The middle part of the "Next" and "Previous" button names, in the same order as kPages. It has
// eight entries for nine pages because the finish page has no "Next"; its "Previous" is clicked by
// full name. Passing 8 to next() or previous() would read past the end.
const char *const kButtons[] = {"Intro", "Template", "Index", "Reading", "Author", "AuthorIndex", "WishList", "Output"};
// Indexed by module, from 0, while pages and check boxes count modules from 1. Module 2, for
// example, is "Web_ReadingTemplate", sits on page 3 and is ticked with "Web_Enable3".
const char *const kTemplateFields[] = {"Web_BookTemplate",   "Web_TOCTemplate",         "Web_ReadingTemplate",
                                       "Web_AuthorTemplate", "Web_AuthorIndexTemplate", "Web_WishListTemplate"};

// Three books by one author, of which 102 and 103 are at the location named "Reading" and 101 has
// no location. The reading list tests depend on this split: two entries, with "Rope" first.
CatalogueBuilder library()
{
    return CatalogueBuilder()
        .author("7", "Ann Lee")
        .location("3", "Reading")
        .book("101", {{BookCol::Title, "Tide"}, {BookCol::Author, "7"}})
        .book("102", {{BookCol::Title, "Rope"}, {BookCol::Author, "7"}, {BookCol::Location, "3"}})
        .book("103", {{BookCol::Title, "Sail"}, {BookCol::Author, "7"}, {BookCol::Location, "3"}});
}

// Holds one form together with all it works on: a data folder, a catalogue, scripted answers to
// dialogs and a record of opened files. A test prepares files and settings first, then calls
// show() or openManual(), and only then uses the helpers that look up controls.
struct Wizard
{
    explicit Wizard(const CatalogueBuilder &builder = library()) : catalogue(builder.build())
    {
        // Six files with equal content but different paths, one for each module. Choosing all six
        // passes the distinct-template rule, so that rule goes by the file and not by what is in
        // it.
        for (int m = 0; m < 6; ++m)
            dir.write(QStringLiteral("tpl/t%1.html").arg(m), "%NUMBOOKDB%");
    }

    // The form is built here and not in the constructor, so that a test can write settings and
    // template files before the form reads them.
    void show()
    {
        form = std::make_unique<TimportExportForm>(catalogue, dialogs, dir.dataDirectory());
        // Stands in for opening the finished site: the path is noted in "opened" and success is
        // reported, so no browser starts during the test.
        form->setFileOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
        form->show();
    }
    QString tpl(int m) const { return dir.filePath(QStringLiteral("tpl/t%1.html").arg(m)); }
    // Looks a control up by its object name below the form. The form pointer is null until show()
    // has run, so this and the helpers built on it must come after it.
    template <typename T> T *get(const char *name) const { return child<T>(form.get(), name); }
    // Sends a real mouse click to the button itself. A disabled button ignores it, so a wrongly
    // disabled "Next" shows up as an unchanged page in the check that follows.
    void click(const QString &name) const { QTest::mouseClick(get<QPushButton>(qPrintable(name)), Qt::LeftButton); }
    void next(int page) const { click(QStringLiteral("Button_Web_%1_Next").arg(kButtons[page])); }
    void previous(int page) const { click(QStringLiteral("Button_Web_%1_Previous").arg(kButtons[page])); }
    bool nextEnabled(int page) const
    {
        return get<QPushButton>(qPrintable(QStringLiteral("Button_Web_%1_Next").arg(kButtons[page])))->isEnabled();
    }
    QString page() const { return form->currentPageName(); }
    void chooseTemplate(int module, const QString &path)
    {
        // The answer must be queued before the click, because the file dialog is asked for while
        // the click is being handled.
        dialogs.choosePath(path);
        click(QString::fromLatin1(kTemplateFields[module]) + QStringLiteral("_Browse"));
    }
    // From the first page to "Web - Intro", in manual mode.
    void openManual()
    {
        show();
        get<QRadioButton>("Method_Web")->setChecked(true);
        click(QStringLiteral("Button_Method_Next"));
        // click() also emits clicked(), which setChecked() does not, so the form sees this choice
        // as it would see one made by the user.
        get<QRadioButton>("Web_Individual")->click();
    }
    // Makes a new object over the same path on each call, so that checks made after the form
    // closes do not go through the object the test wrote with.
    SettingsFile settings() const { return SettingsFile(dir.dataDirectory().settingsPath()); }

    // The order of these members matters. They are destroyed from last to first, so the form goes
    // before the catalogue, dialogs and list of opened paths that it refers to.
    TestDataDir dir;
    Catalogue catalogue;
    ScriptedDialogs dialogs;
    QStringList opened;
    std::unique_ptr<TimportExportForm> form;
};

} // namespace

// Each test function makes its own Wizard, so no files, settings or dialog answers carry over from
// one to another and the tests can run in any order.
class TestWebSiteWizard : public QObject
{
    Q_OBJECT

private slots:
    void pagesCarryTheirTexts()
    {
        Wizard w;
        w.openManual();
        QCOMPARE(w.page(), "TabSheet_Web_Intro");
        QVERIFY(w.get<QWidget>("TabSheet_Web_Intro")->findChildren<QLabel *>().size() > 3);
        // Compares the whole text of each label on the given page, so a changed word or a text
        // moved to another page fails the check.
        const auto hasText = [&w](const char *page, const QString &text) {
            for (const QLabel *label : w.get<QWidget>(page)->findChildren<QLabel *>()) {
                if (label->text() == text)
                    return true;
            }
            return false;
        };
        QVERIFY(hasText("TabSheet_Web_Intro", "Export Database to Website"));
        QVERIFY(hasText("TabSheet_Web_Intro", "Select Template & Modules"));
        QVERIFY(hasText("TabSheet_Web_Reading", "Currently Reading Module"));
        QVERIFY(hasText("TabSheet_Web_AuthorIndex",
                        "When manually selecting template files, please select the template that you wish to use for "
                        "the author table of contents page. This file should be a plain text file that is formatted "
                        "according to the schema in the readme file."));
        QVERIFY(hasText("TabSheet_Web_Output", "Select Output Directory"));
        // The first box stands for the book pages. It is ticked and locked even in manual mode, so
        // the user cannot leave that module out, while the others can be unticked.
        QCOMPARE(w.get<QCheckBox>("Web_Enable1")->isEnabled(), false);
        QVERIFY(w.get<QCheckBox>("Web_Enable1")->isChecked());
        QCOMPARE(w.get<QRadioButton>("Web_Template")->text(), "Create Website From Template");
        // Being read-only stops typing but not setText(). The user can thus change the path
        // through "Browse" only, where the distinct-template rule is applied.
        QVERIFY(w.get<QLineEdit>("Web_BookTemplate")->isReadOnly());
    }

    // A label without a buddy shows its text as it stands: a doubled ampersand, meant for a
    // control with a shortcut letter, would show as two.
    void labelsShowSingleAmpersands()
    {
        Wizard w;
        w.openManual();
        // Counts the ampersands seen, so that the test cannot pass merely because the loop found
        // no label to look at.
        int ampersands = 0;
        for (const QLabel *label : w.form->findChildren<QLabel *>()) {
            // In a label with a buddy an ampersand marks the shortcut letter, and in rich text it
            // starts an entity such as &amp;, so a doubled or single one means something else
            // there.
            if (label->buddy() || Qt::mightBeRichText(label->text()))
                continue;
            QVERIFY2(!label->text().contains(QStringLiteral("&&")), qPrintable(label->text()));
            ampersands += int(label->text().count(u'&'));
        }
        QVERIFY(ampersands > 0); // "Select Template & Modules" among them
    }

    void navigationPassesOverUntickedModules()
    {
        Wizard w;
        w.openManual();
        // Boxes 2, 4 and 6 are the index, author and wish list modules on the pages of the same
        // numbers. With them unticked the way through is 0, 1, 3, 5, 7, 8.
        w.get<QCheckBox>("Web_Enable2")->setChecked(false);
        w.get<QCheckBox>("Web_Enable4")->setChecked(false);
        w.get<QCheckBox>("Web_Enable6")->setChecked(false);
        QVERIFY(w.nextEnabled(0));
        w.next(0);
        QCOMPARE(w.page(), "TabSheet_Web_Template");
        QVERIFY(!w.nextEnabled(1));
        w.chooseTemplate(0, w.tpl(0));
        QVERIFY(w.nextEnabled(1));
        w.next(1);
        QCOMPARE(w.page(), "TabSheet_Web_Reading");
        // Module 2 is on page 3. Choosing the template is enough to enable "Next" because the page
        // name already has a default; clearing that name then disables it again.
        w.chooseTemplate(2, w.tpl(2));
        QVERIFY(w.nextEnabled(3));
        w.get<QLineEdit>("Web_ReadingName")->clear();
        QVERIFY(!w.nextEnabled(3));
        w.get<QLineEdit>("Web_ReadingName")->setText("now.html");
        w.next(3);
        QCOMPARE(w.page(), "TabSheet_Web_AuthorIndex");
        w.chooseTemplate(4, w.tpl(4));
        w.next(5);
        QCOMPARE(w.page(), "TabSheet_Web_Output");
        QVERIFY(!w.nextEnabled(7));
        // The output page asks for a folder, not a file, which the recorded kind "folder"
        // confirms. "Next" on this page stays disabled until one is given.
        w.dialogs.choosePath(w.dir.path());
        w.click("Button_Web_OutputDirectory_Browse");
        QCOMPARE(w.dialogs.last().kind, "folder");
        QCOMPARE(w.dialogs.last().caption, "Please select the output directory.");
        w.next(7);
        QCOMPARE(w.page(), "TabSheet_Web_Finish");
        // The finish page has no entry in kButtons, so its button is named in full.
        w.click("Button_Web_Finish_Previous");
        QCOMPARE(w.page(), "TabSheet_Web_Output");
        w.previous(7);
        QCOMPARE(w.page(), "TabSheet_Web_AuthorIndex");
        w.previous(5);
        QCOMPARE(w.page(), "TabSheet_Web_Reading");
        // Page 2 is unticked, so "Previous" on page 3 leads to page 1, and the next click leads to
        // the intro.
        w.previous(3);
        w.previous(1);
        QCOMPARE(w.page(), "TabSheet_Web_Intro");
        w.previous(0);
        QCOMPARE(w.page(), "TabSheet_Method");
    }

    // Both fields are offered the same file, t0.html: first the one for "sameAs", then the one for
    // "module". The second choice is refused in the first two rows. In the last row the book
    // template is chosen second and is accepted, because that field is not compared with the wish
    // list's.
    void eachTemplateIsDifferent_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("sameAs");
        QTest::addColumn<bool>("refused");
        QTest::newRow("index as book") << 1 << 0 << true;
        QTest::newRow("wish list as author index") << 5 << 4 << true;
        QTest::newRow("book compared with none") << 0 << 5 << false;
    }
    void eachTemplateIsDifferent()
    {
        QFETCH(int, module);
        QFETCH(int, sameAs);
        QFETCH(bool, refused);
        Wizard w;
        w.openManual();
        w.chooseTemplate(sameAs, w.tpl(0));
        w.chooseTemplate(module, w.tpl(0));
        // When the choice is accepted, the last dialog recorded is the file dialog itself, so its
        // kind is not "warning".
        QCOMPARE(w.dialogs.last().kind == "warning", refused);
        if (refused) {
            QCOMPARE(w.dialogs.last().text,
                     "Each template file must be different from the others. Please choose another file.");
            // A refused file leaves the field as it was before, which here is empty.
            QCOMPARE(w.get<QLineEdit>(kTemplateFields[module])->text(), QString());
        } else {
            QCOMPARE(w.get<QLineEdit>(kTemplateFields[module])->text(), w.tpl(0));
        }
    }

    void readingListOffersTheBooksAtTheReadingLocation()
    {
        Wizard w;
        w.openManual();
        // With the index unticked, "Next" on the book pages leads straight to the reading page,
        // and that step is what fills the list.
        w.get<QCheckBox>("Web_Enable2")->setChecked(false);
        w.chooseTemplate(0, w.tpl(0));
        w.next(0);
        w.next(1);
        QCOMPARE(w.page(), "TabSheet_Web_Reading");
        const QListWidget *list = w.get<QListWidget>("Web_ReadingBook");
        // Book 101 has no location and is left out. The first entry is selected at once, so the
        // user can go on without choosing a book.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "Rope");
        QCOMPARE(list->currentRow(), 0);
    }

    void templateSetSetsTheControls()
    {
        Wizard w;
        // Names only one template, one option and one module, so that the checks below show both
        // values taken from the set and defaults for those it leaves out. The template path is
        // relative and is resolved against the folder of the set.
        w.dir.write("tpl/set.ini", "[template]\nname=Blue\nauthor=Ann\nversion=2\n[files]\nbook=t0.html\n"
                                   "[options]\nweb_dashes=0\n[modules]\nindexbooks=0\n");
        w.show();
        w.get<QRadioButton>("Method_Web")->setChecked(true);
        w.click("Button_Method_Next");
        // Without stored settings the wizard starts in template mode, where "Next" waits for a set
        // to be chosen.
        QVERIFY(w.get<QRadioButton>("Web_Template")->isChecked());
        QVERIFY(!w.nextEnabled(0));
        w.dialogs.choosePath(w.dir.filePath("tpl/set.ini"));
        w.click("Button_Web_TemplateFile_Browse");
        QCOMPARE(w.dialogs.last().caption, "Export Database - Select Pre-Defined Template");
        QCOMPARE(w.get<QLabel>("TemplateName")->text(), "Blue");
        QCOMPARE(w.get<QLabel>("TemplateAuthor")->text(), "Ann");
        QCOMPARE(w.get<QLabel>("TemplateVersion")->text(), "2");
        QVERIFY(w.nextEnabled(0));
        QCOMPARE(w.get<QLineEdit>("Web_BookTemplate")->text(), w.tpl(0));
        QVERIFY(!w.get<QCheckBox>("Web_Dashes")->isChecked());
        QVERIFY(w.get<QCheckBox>("Web_XML")->isChecked()); // the read default
        QVERIFY(w.get<QRadioButton>("Web_Author")->isChecked());
        // "indexbooks=0" unticks the second box. In template mode the set decides, so the boxes
        // and template fields are locked as well.
        QVERIFY(!w.get<QCheckBox>("Web_Enable2")->isChecked());
        QVERIFY(!w.get<QCheckBox>("Web_Enable2")->isEnabled());
        QVERIFY(!w.get<QWidget>("Web_BookTemplate")->isEnabled());
        // Manual mode enables the box again but leaves it unticked.
        w.get<QRadioButton>("Web_Individual")->click();
        QVERIFY(w.get<QCheckBox>("Web_Enable2")->isEnabled());
        QVERIFY(!w.get<QCheckBox>("Web_Enable2")->isChecked());
        QVERIFY(w.get<QWidget>("Web_BookTemplate")->isEnabled());
    }

    void savedTemplateSetRestoresEverything()
    {
        Wizard w;
        // The target file exists already and holds a [resources] entry. Saving must keep entries
        // the form has no control for, which the later check for "css=style.css" proves.
        w.dir.write("tpl/saved.ini", "[resources]\ncss=style.css\n");
        w.openManual();
        for (int m = 0; m < 6; ++m)
            w.chooseTemplate(m, w.tpl(m));
        // The module is unticked after its template was chosen. Its path is still saved, since all
        // six fields are expected back below along with the unticked box.
        w.get<QCheckBox>("Web_Enable5")->setChecked(false);
        w.get<QRadioButton>("Web_Image")->setChecked(true);
        w.get<QRadioButton>("Web_AuthorSeries")->setChecked(true);
        w.get<QCheckBox>("Web_SubDir")->setChecked(true);
        w.get<QLineEdit>("Web_WishListName")->setText("wants.html");
        w.get<QLineEdit>("Web_OutputDirectory")->setText(w.dir.path());
        w.dialogs.choosePath(w.dir.filePath("tpl/saved.ini"));
        w.click("Button_ExportSaveTemplate");
        const QString saved = QString::fromUtf8(w.dir.read("tpl/saved.ini"));
        QVERIFY(saved.contains("name=Saved Template"));
        QVERIFY(saved.contains("author=Shelvana User"));
        QVERIFY(saved.contains("css=style.css"));
        // Templates beside the set are stored by a relative path. That is why the saved text still
        // works once it is copied into another folder.
        QVERIFY(saved.contains("toc=t1.html"));

        // A second form with its own data folder and no shared settings, so whatever it shows can
        // only have come from the saved set.
        Wizard again;
        again.dir.write("tpl/saved.ini", saved.toUtf8());
        for (int m = 0; m < 6; ++m)
            again.dir.write(QStringLiteral("tpl/t%1.html").arg(m), "x");
        again.show();
        // Setting the text is enough to load the set; no dialog is needed.
        again.get<QLineEdit>("Web_TemplateFile")->setText(again.dir.filePath("tpl/saved.ini"));
        for (int m = 0; m < 6; ++m)
            QCOMPARE(again.get<QLineEdit>(kTemplateFields[m])->text(), again.tpl(m));
        QVERIFY(!again.get<QCheckBox>("Web_Enable5")->isChecked());
        QVERIFY(again.get<QRadioButton>("Web_Image")->isChecked());
        QVERIFY(again.get<QRadioButton>("Web_AuthorSeries")->isChecked());
        QVERIFY(again.get<QCheckBox>("Web_SubDir")->isChecked());
        QCOMPARE(again.get<QLineEdit>("Web_WishListName")->text(), "wants.html");
        // The output folder is stored as a full path, so it still points into the first wizard's
        // folder, which exists as long as "w" does.
        QCOMPARE(again.get<QLineEdit>("Web_OutputDirectory")->text(), w.dir.path());
    }

    void settingsAreReadAndWritten()
    {
        Wizard w;
        SettingsFile s = w.settings();
        // Method 2 is the web site choice. "Pre-Defined" is 1 for manual mode and 0 for a template
        // set, and "Creation Order" 2 selects the author and series order, as the checks on the
        // buttons below show.
        s.writeInteger(kSection, "Method", 2);
        s.writeInteger(kSection, "Pre-Defined", 1);
        s.writeString(kSection, "Book File", w.tpl(0));
        // Neither this file nor the output folder below exists. Stored paths that lead nowhere are
        // dropped, and their fields start empty.
        s.writeString(kSection, "TOC File", w.dir.filePath("gone.html"));
        s.writeString(kSection, "Output File", w.dir.filePath("no-such-folder"));
        s.writeInteger(kSection, "Creation Order", 2);
        s.writeBool(kSection, "Enable 3", false);
        s.writeBool(kSection, "XML", true);
        w.show();
        QVERIFY(w.get<QRadioButton>("Method_Web")->isChecked());
        QVERIFY(w.get<QRadioButton>("Web_Individual")->isChecked());
        QCOMPARE(w.get<QLineEdit>("Web_BookTemplate")->text(), w.tpl(0));
        QCOMPARE(w.get<QLineEdit>("Web_TOCTemplate")->text(), QString());
        QCOMPARE(w.get<QLineEdit>("Web_OutputDirectory")->text(), QString());
        QVERIFY(w.get<QRadioButton>("Web_AuthorSeries")->isChecked());
        QVERIFY(!w.get<QCheckBox>("Web_Enable3")->isChecked());
        QVERIFY(w.get<QCheckBox>("Web_XML")->isChecked());
        w.get<QLineEdit>("Web_TOCName")->setText("start.html");
        // Leaving by reject() stores the choices too, so cancelling the wizard does not lose them.
        // The changed name is found under "Output File Name", and a false tick is stored as "0".
        w.form->reject();
        QCOMPARE(w.settings().readString(kSection, "Output File Name"), "start.html");
        QCOMPARE(w.settings().readString(kSection, "Enable 3"), "0");
        QCOMPARE(w.settings().readString(kSection, "Pre-Defined"), "1");
        QCOMPARE(w.settings().readString(kSection, "Book File"), w.tpl(0));
    }

    void exportsTheSiteFromTheShippedSet()
    {
        Wizard w;
        w.show();
        w.get<QRadioButton>("Method_Web")->setChecked(true);
        w.click("Button_Method_Next");
        // The path starts from the source folder of this test, so the set that ships with the
        // program is tested, not a copy made for the test.
        w.get<QLineEdit>("Web_TemplateFile")
            ->setText(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../templates/default/default.ini"));
        QCOMPARE(w.get<QLabel>("TemplateName")->text(), "Shelvana Default");
        w.next(0);
        // Every module page must be ready without further input, which means that the shipped set
        // ticks all six modules and gives each its template and, where needed, its page name.
        for (int page = 1; page <= 6; ++page) {
            QVERIFY2(w.nextEnabled(page), kPages[page]);
            w.next(page);
        }
        QCOMPARE(w.page(), "TabSheet_Web_Output");
        QTemporaryDir out;
        w.dialogs.choosePath(out.path());
        w.click("Button_Web_OutputDirectory_Browse");
        w.next(7);
        // Queued before the click, since the question comes up while the export button is being
        // handled.
        w.dialogs.answer(Dialogs::Answer::Yes);
        w.click("Button_ExportWeb");
        // Looked up by kind among all the dialogs shown, so the check does not depend on the
        // question being the last of them.
        const auto question = std::find_if(w.dialogs.shown().cbegin(), w.dialogs.shown().cend(),
                                           [](const ScriptedDialogs::Shown &s) { return s.kind == "question"; });
        QVERIFY(question != w.dialogs.shown().cend());
        QCOMPARE(question->text, "Are you sure you wish to create the website now?");
        QCOMPARE(question->caption, "Data Management Wizard");
        QVERIFY(!w.form->isVisible());
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(out.path() + "/books/101.html"));
        QVERIFY(QFileInfo::exists(out.path() + "/style.css"));
        // "Rope" was never chosen by hand: it is the first entry, selected when "Next" filled the
        // list on the way to the reading page.
        QFile reading(out.path() + "/reading.html");
        QVERIFY(reading.open(QIODevice::ReadOnly));
        QVERIFY(reading.readAll().contains("<h1>Rope</h1>"));
        // Comparing the whole list shows that exactly one file was opened, the index page.
        QCOMPARE(w.opened, QStringList{out.path() + "/index.html"});
        QCOMPARE(w.settings().readString(kSection, "Pre-Defined"), "0");
    }

    void aFailedExportKeepsTheWindowOpen()
    {
        Wizard w;
        w.openManual();
        w.chooseTemplate(0, w.tpl(0));
        // Starts at 1 and adds 1 for the box name, so boxes 2 to 6 are unticked and only the book
        // template is needed.
        for (int m = 1; m < 6; ++m)
            w.get<QCheckBox>(qPrintable(QStringLiteral("Web_Enable%1").arg(m + 1)))->setChecked(false);
        // Typing the path in by setText() avoids the folder dialog and allows a folder that does
        // not exist, which makes the export fail.
        w.get<QLineEdit>("Web_OutputDirectory")->setText(w.dir.filePath("missing"));
        w.dialogs.answer(Dialogs::Answer::Yes);
        // The wizard is still on the intro page here. The click goes to the button itself, so
        // there is no need to walk to the finish page first.
        w.click("Button_ExportWeb");
        QCOMPARE(w.dialogs.last().kind, "error");
        QVERIFY(w.form->isVisible());
        // After a failure the window stays, but both the export and the close button of the finish
        // page are disabled.
        QVERIFY(!w.get<QPushButton>("Button_ExportWeb")->isEnabled());
        QVERIFY(!w.get<QPushButton>("Button_Web_Finish_Close")->isEnabled());
    }

    // A template set whose template is a link to a file outside the set is refused with the
    // message for paths that lead out of the set.
    void templateSetLinkingOutIsRefused()
    {
        Wizard w;
        w.dir.write("elsewhere/secret.html", "secret");
        w.dir.write("set/set.ini", "[template]\nname=Linked\n[files]\nbook=linkbook.html\n");
        // The first path is the file the link leads to and the second is the link. Seen by name
        // alone, "linkbook.html" lies inside the set; only following the link shows that it does
        // not.
        QVERIFY(QFile::link(w.dir.filePath("elsewhere/secret.html"), w.dir.filePath("set/linkbook.html")));
        w.show();
        w.get<QRadioButton>("Method_Web")->setChecked(true);
        w.click("Button_Method_Next");
        w.dialogs.choosePath(w.dir.filePath("set/set.ini"));
        w.click("Button_Web_TemplateFile_Browse");
        QCOMPARE(w.dialogs.last().kind, "warning");
        QVERIFY2(w.dialogs.last().text.contains("outside its folder"), qPrintable(w.dialogs.last().text));
        QVERIFY(w.get<QLineEdit>("Web_BookTemplate")->text().isEmpty());
    }

    // A page whose path leads through a link in the output folder is refused with the message
    // for paths that lead out of it, and nothing is written where the link leads.
    void exportThroughALinkedFolderIsRefused()
    {
        Wizard w;
        w.dir.write("elsewhere/kept.txt", "kept");
        // Writing this file also creates the output folder, which must be there before a link can
        // be put into it.
        w.dir.write("out/kept.txt", "kept");
        QVERIFY(QFile::link(w.dir.filePath("elsewhere"), w.dir.filePath("out/sub")));
        w.openManual();
        w.chooseTemplate(0, w.tpl(0));
        w.chooseTemplate(1, w.tpl(1));
        for (int m = 2; m < 6; ++m)
            w.get<QCheckBox>(qPrintable(QStringLiteral("Web_Enable%1").arg(m + 1)))->setChecked(false);
        // "sub" is the link made above, so out/sub/index.html would really be written to
        // elsewhere/index.html.
        w.get<QLineEdit>("Web_TOCName")->setText("sub/index.html");
        w.get<QLineEdit>("Web_OutputDirectory")->setText(w.dir.filePath("out"));
        w.dialogs.answer(Dialogs::Answer::Yes);
        w.click("Button_ExportWeb");
        QCOMPARE(w.dialogs.last().kind, "error");
        QVERIFY2(w.dialogs.last().text.contains("outside the output folder"), qPrintable(w.dialogs.last().text));
        // The folder behind the link holds just the file it started with, so the refusal came
        // before anything was written there.
        QCOMPARE(QDir(w.dir.filePath("elsewhere")).entryList(QDir::Files), QStringList{"kept.txt"});
        QVERIFY(w.form->isVisible());
    }
};

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWebSiteWizard)
#include "test_web_site_wizard.moc"
