/*
 * Builds the nine pages of the web site export wizard: an intro page, one page for each of the six
 * modules, an output page and a finish page. Two constant tables, one indexed by page number and
 * one by module, supply titles, object names and module texts. Each page's constructor hands its
 * page number to WebSitePage, fills body() from top to bottom and calls addWebNavigation last.
 * Controls that must be reached later are left in members of the page. The constructors themselves
 * connect no control to an action, so what a click or a tick does has to be wired up from outside.
 */
#include "exchange/ui/WebSitePages.h"

#include "core/ui/DialogButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace WizardControls;

namespace {

// The macro only marks the text for the translation tools and leaves the literal as it is. The
// lookup happens in tr() when a page is constructed, so a page shows the language installed at
// that moment.
const char *const kWebTitle = QT_TRANSLATE_NOOP("TimportExportForm", "Export Database to Website");

// The web pages in wizard order: object name, subtitle. Pages 1 to 6 are the modules' pages.
struct WebPageText
{
    // The tail of two object names: "Intro" makes the page "TabSheet_Web_Intro" and gives its
    // navigation buttons the base name "Button_Web_Intro".
    const char *name;
    // Marked for translation here and passed through tr() by the WebSitePage constructor.
    const char *subtitle;
};
// The position in the table is the page number, so the order has to agree with the page constants
// of WebSiteWizard. Swapping two entries would still compile, but each of the two pages would then
// carry the other's name and subtitle.
constexpr std::array<WebPageText, 9> kWebPages = {{
    {"Intro", QT_TRANSLATE_NOOP("TimportExportForm", "Select Template & Modules")},
    {"Template", QT_TRANSLATE_NOOP("TimportExportForm", "Individual Book Pages Module")},
    {"Index", QT_TRANSLATE_NOOP("TimportExportForm", "Index of Books Module")},
    {"Reading", QT_TRANSLATE_NOOP("TimportExportForm", "Currently Reading Module")},
    {"Author", QT_TRANSLATE_NOOP("TimportExportForm", "Individual Author Pages Module")},
    {"AuthorIndex", QT_TRANSLATE_NOOP("TimportExportForm", "Index of Authors Module")},
    {"WishList", QT_TRANSLATE_NOOP("TimportExportForm", "Wish List Module")},
    {"Output", QT_TRANSLATE_NOOP("TimportExportForm", "Select Output Directory")},
    {"Finish", QT_TRANSLATE_NOOP("TimportExportForm", "Finish")},
}};
// Stops the build when a page is added on one side only. It compares the counts, not the order.
static_assert(kWebPages.size() == size_t(WebSiteWizard::kPageCount));

// What each module page's template is for, and the object name of its template field.
struct WebModuleText
{
    // Also the base of the browse button's name: "Web_BookTemplate" gives
    // "Web_BookTemplate_Browse".
    const char *templateField;
    // Fills the %1 in the explanation above the template field, so it has to read well in the
    // middle of a sentence.
    const char *pageKind;
    // Object name of the module's check box on the intro page. These names count from 1 while the
    // table counts from 0, so entry 2 has "Web_Enable3".
    const char *check;
    // Label of that check box.
    const char *checkText;
};
// Indexed with the numeric value of WebModule and, on the intro page, with a plain counter. The
// entries therefore have to stay in the order of the enum.
constexpr std::array<WebModuleText, kWebModuleCount> kWebModules = {{
    {"Web_BookTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "individual book pages"), "Web_Enable1",
     QT_TRANSLATE_NOOP("TimportExportForm", "Individual Book Pages")},
    {"Web_TOCTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "the table of contents page"), "Web_Enable2",
     QT_TRANSLATE_NOOP("TimportExportForm", "Index of Books")},
    {"Web_ReadingTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "the currently reading page"), "Web_Enable3",
     QT_TRANSLATE_NOOP("TimportExportForm", "Currently Reading")},
    {"Web_AuthorTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "individual author pages"), "Web_Enable4",
     QT_TRANSLATE_NOOP("TimportExportForm", "Individual Author Pages")},
    {"Web_AuthorIndexTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "the author table of contents page"),
     "Web_Enable5", QT_TRANSLATE_NOOP("TimportExportForm", "Index of Authors")},
    {"Web_WishListTemplate", QT_TRANSLATE_NOOP("TimportExportForm", "the wish list page"), "Web_Enable6",
     QT_TRANSLATE_NOOP("TimportExportForm", "Wish List")},
}};

} // namespace

// The base class is constructed before m_index is set, so its arguments are worked out from the
// parameter. Index 1, for example, gives the object name "TabSheet_Web_Template". The index must
// lie between 0 and 8, as the table access is not checked.
WebSitePage::WebSitePage(int index, QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Web_") + QLatin1String(kWebPages[size_t(index)].name), tr(kWebTitle),
                 tr(kWebPages[size_t(index)].subtitle), parent),
      m_index(index)
{
}

// Needs m_index, and body() should already hold the page's content, which is why each page
// constructor calls it as its last step. The finish page has no page after it, so there the last
// two flags are swapped.
void WebSitePage::addWebNavigation()
{
    const bool last = m_index == WebSiteWizard::kFinish;
    addNavigationButtons(QStringLiteral("Button_Web_") + QLatin1String(kWebPages[size_t(m_index)].name), true, !last,
                         last);
}

WebIntroPage::WebIntroPage(QWidget *parent) : WebSitePage(WebSiteWizard::kIntro, parent)
{

    QGroupBox *selection = addGroup(body(), tr("Template Selection"));
    auto *layout = new QVBoxLayout(selection);
    // The ids tell the two ways of working apart: 0 is the ready-made template file, 1 the
    // templates picked one by one. The group lets only one of them be checked.
    modes = new QButtonGroup(this);
    Web_Template = addChoice(layout, modes, 0, QStringLiteral("Web_Template"), tr("Create Website From Template"),
                             tr("Create a website based on the files and options specified in a pre-created "
                                "template file."));
    QPushButton *browse = nullptr;
    Web_TemplateFile = addFileField(layout, QStringLiteral("Web_TemplateFile"),
                                    QStringLiteral("Button_Web_TemplateFile_Browse"), &browse);
    templateSetBrowse = browse;
    // Indents the file row to set it beneath its radio button. It reaches the row as the last item
    // of the layout, so it has to come straight after addFileField, and it relies on that helper
    // adding a nested layout: for a plain widget, layout() would return null.
    layout->itemAt(layout->count() - 1)->layout()->setContentsMargins(24, 0, 0, 0);
    auto *labels = new QGridLayout;
    labels->setContentsMargins(24, 4, 0, 8);
    // Pairs each caption with the address of the member that is to receive its value label, so
    // that one loop can create the labels and set the members.
    const QList<std::pair<QString, QLabel **>> infos = {{tr("Template Name:"), &TemplateName},
                                                        {tr("Template Author:"), &TemplateAuthor},
                                                        {tr("Template Version:"), &TemplateVersion}};
    for (int i = 0; i < infos.size(); ++i) {
        labels->addWidget(new QLabel(infos[i].first, selection), i, 0);
        QLabel *value = new QLabel(QStringLiteral("-"), selection);
        // The object name comes from the caption by dropping the colon and the spaces: "Template
        // Name:" becomes "TemplateName".
        value->setObjectName(infos[i].first.chopped(1).remove(u' '));
        *infos[i].second = value;
        labels->addWidget(value, i, 1);
    }
    // Gives spare width to the values, so the captions stay as narrow as their text.
    labels->setColumnStretch(1, 1);
    layout->addLayout(labels);
    Web_Individual = addChoice(layout, modes, 1, QStringLiteral("Web_Individual"), tr("Manually Choose Template Files"),
                               tr("Create a website by manually choosing individual template files and options."));
    Web_Template->setChecked(true);

    QGroupBox *modules = addGroup(body(), tr("Modules To Export"));
    auto *grid = new QGridLayout(modules);
    for (int m = 0; m < kWebModuleCount; ++m) {
        auto *box = new QCheckBox(tr(kWebModules[size_t(m)].checkText), modules);
        box->setObjectName(QLatin1String(kWebModules[size_t(m)].check));
        box->setChecked(true);
        // Fills the grid downwards, three boxes to a column. Module 4 lands in row 1 of column 1,
        // and modules 0 to 2 make up the left column.
        grid->addWidget(box, m % 3, m / 3);
        enable[size_t(m)] = box;
    }
    // Book pages are always made.
    enable[0]->setEnabled(false);
    // Takes up the spare height, so the groups stay together at the top of the page.
    body()->addStretch(1);
    addWebNavigation();
}

// One class serves all six modules. Only the option controls of the given module are created, so
// code that uses one of those members has to pick the page of the matching module.
WebModulePage::WebModulePage(WebModule module, QWidget *parent) : WebSitePage(WebSiteWizard::modulePage(module), parent)
{
    const WebModuleText &text = kWebModules[size_t(module)];

    QGroupBox *group = addGroup(body(), tr("Template File"));
    templateGroup = group;
    auto *layout = new QVBoxLayout(group);
    // The sentence and the page kind are translated separately and joined afterwards, which lets a
    // translation put %1 wherever its grammar wants it.
    layout->addWidget(wrappedText(tr("When manually selecting template files, please select the template that you "
                                     "wish to use for %1. This file should be a plain text file that is formatted "
                                     "according to the schema in the readme file.")
                                      .arg(tr(text.pageKind)),
                                  group));
    layout->addSpacing(8);
    templateField = addFileField(layout, QLatin1String(text.templateField),
                                 QLatin1String(text.templateField) + QStringLiteral("_Browse"), &templateBrowse);

    QGroupBox *options = addGroup(body(), tr("Options"), module == WebModule::Reading ? 1 : 0);
    auto *optionsLayout = new QVBoxLayout(options);
    // Added before the switch so that the output file name stands above the module's other
    // options. For the modules without such a name the grid stays empty and shows nothing.
    auto *names = new QGridLayout;
    optionsLayout->addLayout(names);
    switch (module) {
    case WebModule::BookPages:
        Web_SkipBooks =
            addCheck(optionsLayout, QStringLiteral("Web_SkipBooks"), tr("Skip Book Files That Already Exist"));
        Web_SubDir = addCheck(optionsLayout, QStringLiteral("Web_SubDir"), tr("Place Book Files In Sub-Directory"));
        break;
    // The braces are required: this case declares initialised variables, and C++ does not allow
    // the jump to a later case label to pass over them in the same scope.
    case WebModule::BookIndex: {
        Web_TOCName = addNameField(names, 0, QStringLiteral("Web_TOCName"), tr("Output File Name:"));
        auto *row = new QHBoxLayout;
        auto *styles = new QGroupBox(tr("Link Style"), options);
        auto *stylesLayout = new QVBoxLayout(styles);
        // This group can stay local because the page owns it as its parent, and with two choices
        // the state of Web_Text or Web_Image tells which is set. The sort order has three choices,
        // so its group is kept in a member and can be asked for the checked id.
        auto *styleGroup = new QButtonGroup(this);
        Web_Text = addRadio(stylesLayout, styleGroup, 0, QStringLiteral("Web_Text"), tr("Text Links"));
        Web_Image = addRadio(stylesLayout, styleGroup, 1, QStringLiteral("Web_Image"), tr("Image Thumbnail Links"));
        Web_Text->setChecked(true);
        row->addWidget(styles);
        auto *orders = new QGroupBox(tr("Sort Order"), options);
        auto *ordersLayout = new QVBoxLayout(orders);
        sortOrder = new QButtonGroup(this);
        // The ids 0, 1 and 2 stand for creation date, author with title, and author with series
        // and title. The three buttons have no members of their own, so the id is how the choice
        // is read or set; renumbering them changes what a given id means.
        addRadio(ordersLayout, sortOrder, 0, QStringLiteral("Web_Creation"), tr("Creation Date"))->setChecked(true);
        addRadio(ordersLayout, sortOrder, 1, QStringLiteral("Web_Author"), tr("Author, Title"));
        addRadio(ordersLayout, sortOrder, 2, QStringLiteral("Web_AuthorSeries"), tr("Author, Series, Title"));
        row->addWidget(orders);
        optionsLayout->addLayout(row);
        break;
    }
    case WebModule::Reading:
        Web_ReadingName = addNameField(names, 0, QStringLiteral("Web_ReadingName"), tr("Output File Name:"));
        optionsLayout->addWidget(new QLabel(tr("Select Book To Display"), options));
        // Created empty; the books are entered later. The stretch of 1 below lets the list grow
        // with the window.
        Web_ReadingBook = new QListWidget(options);
        Web_ReadingBook->setObjectName(QStringLiteral("Web_ReadingBook"));
        optionsLayout->addWidget(Web_ReadingBook, 1);
        break;
    case WebModule::AuthorPages:
        Web_SkipAuthors =
            addCheck(optionsLayout, QStringLiteral("Web_SkipAuthors"), tr("Skip Author Files That Already Exist"));
        Web_SubDirAuthor =
            addCheck(optionsLayout, QStringLiteral("Web_SubDirAuthor"), tr("Place Author Files In Sub-Directory"));
        break;
    case WebModule::AuthorIndex:
        Web_AuthorTOCName = addNameField(names, 0, QStringLiteral("Web_AuthorTOCName"), tr("Output File Name:"));
        break;
    case WebModule::WishList:
        Web_WishListName = addNameField(names, 0, QStringLiteral("Web_WishListName"), tr("Output File Name:"));
        break;
    }
    // On the reading page the book list is meant to fill the spare height, and a stretch here
    // would compete with it for that space.
    if (module != WebModule::Reading)
        body()->addStretch(1);
    addWebNavigation();
}

// The folder uses the same line edit and browse button helper as the template files. The button is
// handed back in browse, and whoever connects it decides that a folder is picked and not a file.
WebOutputPage::WebOutputPage(QWidget *parent) : WebSitePage(WebSiteWizard::kOutput, parent)
{
    QGroupBox *group = addGroup(body(), tr("Output Directory"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(wrappedText(tr("Please select the directory that you wish to output the website to. Although "
                                     "this can be any directory, it is recommended that it be empty to make it easier "
                                     "to manage the outputted website."),
                                  group));
    layout->addSpacing(8);
    Web_OutputDirectory = addFileField(layout, QStringLiteral("Web_OutputDirectory"),
                                       QStringLiteral("Button_Web_OutputDirectory_Browse"), &browse);

    QGroupBox *options = addGroup(body(), tr("Options"));
    auto *optionsLayout = new QVBoxLayout(options);
    Web_XML = addCheck(optionsLayout, QStringLiteral("Web_XML"), tr("Generate XHTML Instead of HTML Code"));
    Web_Dashes = addCheck(optionsLayout, QStringLiteral("Web_Dashes"), tr("Insert Dash Instead of Blank Values"));
    Web_SmallImage =
        addCheck(optionsLayout, QStringLiteral("Web_SmallImage"), tr("Generate Small Book Thumbnail Images"));
    Web_LargeImage =
        addCheck(optionsLayout, QStringLiteral("Web_LargeImage"), tr("Generate Large Book Thumbnail Images"));
    Web_AuthorImage =
        addCheck(optionsLayout, QStringLiteral("Web_AuthorImage"), tr("Generate Author Thumbnail Images"));
    body()->addStretch(1);
    addWebNavigation();
}

// Holds the two closing actions, exporting the site and saving the chosen options as a template,
// along with the progress bar for the export.
WebFinishPage::WebFinishPage(QWidget *parent) : WebSitePage(WebSiteWizard::kFinish, parent)
{
    QGroupBox *group = addGroup(body(), tr("Complete Export"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(
        wrappedText(tr("Click on Export Website to finish exporting the selected data from your database. "
                       "Once complete you will be returned to the main program screen. You can also "
                       "save options you specified as a template for easy access. This saved file should "
                       "be in the same directory as your template files."),
                    group));
    layout->addSpacing(8);
    Field_LaunchWeb = addCheck(layout, QStringLiteral("Field_LaunchWeb"), tr("Launch Exported Website When Complete"));
    Field_LaunchWeb->setChecked(true);
    auto *row = new QHBoxLayout;
    Button_ExportWeb = makeButton(QStringLiteral("Button_ExportWeb"), tr("Export Website"), group);
    // A minimum and not a fixed width, so a longer translated label can still widen the button.
    Button_ExportWeb->setMinimumWidth(130);
    Button_ExportSaveTemplate = makeButton(QStringLiteral("Button_ExportSaveTemplate"), tr("Save Template"), group);
    Button_ExportSaveTemplate->setMinimumWidth(130);
    row->addWidget(Button_ExportWeb);
    row->addWidget(Button_ExportSaveTemplate);
    // Keeps both buttons at the left; without it they could be spread over the whole row.
    row->addStretch(1);
    layout->addLayout(row);
    // The make helpers are given only a parent, unlike the add helpers, which are given the
    // layout. The bar and the two buttons therefore have to be added to a layout by hand.
    progress = makeProgress(QStringLiteral("Progress_ExportWeb"), group);
    layout->addWidget(progress);
    body()->addStretch(1);
    addWebNavigation();
}
