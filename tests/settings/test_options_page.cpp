/*
 * Checks the options page from two sides: the rule function OptionsRules::present on its own, and
 * a real OptionsPage driven through its widgets, showOptions and collectOptions. Table rows
 * describe switch settings and the expected look as bit masks, which switchesFrom and
 * presentationFrom unpack into the structures that the rules and the page use. rules_data feeds
 * both the rule test and the page test, so the widgets and the rules are held to one table. Tests
 * build their own pages and start from defaults(), so no widget state passes from one test or row
 * to the next.
 */
#include "settings/MainWindowSettings.h"
#include "settings/OptionsRules.h"
#include "settings/ui/OptionsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

using O = MainWindowOptions;

// Serves as input and as expectation: defaults() builds the report columns from it, and
// choicesAndCheckLists requires the check list to offer exactly these 17 captions in this order.
// Adding or moving a caption therefore changes both sides at once.
const QStringList kReportColumnCaptions = {
    "Book Name", "Author Name", "Series", "Book #", "Category",       "Location",   "Publisher", "Pages", "Year",
    "Binding",   "ISBN",        "Store",  "Date",   "Purchase Price", "List Price", "Read",      "Rating"};

// The options as the window reads them from an empty settings file; the report view
// also has two columns the user cannot show.
MainWindowOptions defaults()
{
    // The context stands in for what the program would find out at start-up, so the result does
    // not depend on the machine that runs the test.
    MainWindowReadContext context;
    context.screenSize = QSize(1920, 1080);
    context.dataFolder = QStringLiteral("/data/");
    // One extra column goes before the offered ones and one after them. A list row therefore
    // differs from its column index: "Book Name" is row 0 of the list but index 1 here. Code that
    // used the row as the index would tick the wrong column and fail the round trip.
    context.reportColumns.append({QStringLiteral("Record Key"), false, 0});
    for (const QString &caption : kReportColumnCaptions)
        context.reportColumns.append({caption, true, 100});
    context.reportColumns.append({QStringLiteral("Sort Key"), false, 0});
    return defaultMainWindowOptions(context);
}

// Matches the caption exactly, including letter case, and does nothing when no column has it. A
// misspelt caption would leave the options as they were, and the row using it would then test less
// than it seems to.
void setShown(MainWindowOptions &options, const QString &caption, bool shown)
{
    for (ReportColumnOptions &column : options.reportColumns) {
        if (column.caption == caption)
            column.shown = shown;
    }
}

// Deliberately out of alphabetical order, because sorting would give Attic, Basement, Reading,
// Shelf and a page that sorted its choices would fail. The location names used in the round-trip
// rows have to come from this list.
const QStringList kLocations = {"Shelf", "Reading", "Attic", "Basement"};

// The switches and what they show, as bits so that table rows stay readable.
enum Switch
{
    // Each value is a separate bit, so a row can join them with | and switchesFrom can test them
    // one at a time. A new switch needs the next free bit, a line in switchesFrom and a place in
    // allOn.
    Autosave = 1 << 0,
    Remember = 1 << 1,
    ReadBooks = 1 << 2,
    WishList = 1 << 3,
    Flags = 1 << 4,
    LowQuality = 1 << 5,
    Descriptions = 1 << 6,
    Downloads = 1 << 7,
    Proxy = 1 << 8,
};
enum Shown
{
    // These bits are numbered independently of Switch, so the same number means different things
    // in the two enums: 128 is Downloads there and ProxyFields here. A mask must go to the
    // function that belongs to its enum.
    Minutes = 1 << 0,
    StartupModule = 1 << 1,
    ReadingGroup = 1 << 2,
    WishListGroup = 1 << 3,
    FlagsNow = 1 << 4,
    LowImport = 1 << 5,
    Providers = 1 << 6,
    ProxyFields = 1 << 7,
};

// A masked bit that is set gives a nonzero number, which counts as true. For Remember | Proxy, 2 +
// 256 = 258, so 258 & Proxy is 256 and proxy is on, while 258 & Downloads is 0 and downloads stay
// off.
OptionsRules::Switches switchesFrom(int bits)
{
    OptionsRules::Switches result;
    result.autosave = bits & Autosave;
    result.saveActivePanel = bits & Remember;
    result.showReadBooks = bits & ReadBooks;
    result.showWishList = bits & WishList;
    result.showFlags = bits & Flags;
    result.lowQualityDownloads = bits & LowQuality;
    result.enableDescriptions = bits & Descriptions;
    result.enableDownloads = bits & Downloads;
    result.proxy = bits & Proxy;
    return result;
}

// Works like switchesFrom for the expected side. StartupModule | Providers is 2 + 64 = 66, which
// enables the start-up module choice, shows the description providers and leaves the other fields
// false.
OptionsRules::Presentation presentationFrom(int bits)
{
    OptionsRules::Presentation result;
    result.minutesEnabled = bits & Minutes;
    result.startupModuleEnabled = bits & StartupModule;
    result.readingGroupVisible = bits & ReadingGroup;
    result.wishListGroupVisible = bits & WishListGroup;
    result.flagsNowOffered = bits & FlagsNow;
    result.lowQualityImportOffered = bits & LowImport;
    result.descriptionProvidersVisible = bits & Providers;
    result.proxyFieldsVisible = bits & ProxyFields;
    return result;
}

// Checks that every control of each rule shows what the presentation says.
void verifyPage(const OptionsPage &page, const OptionsRules::Presentation &expected)
{
    // A failing QCOMPARE returns from this helper only, not from the test that called it. A caller
    // with more steps to run has to ask QTest::currentTestFailed() before it goes on.
    QCOMPARE(page.Option_Minutes->isEnabled(), expected.minutesEnabled);
    QCOMPARE(page.Option_StartupPanel->isEnabled(), expected.startupModuleEnabled);
    // The tests do not show the page on screen, so isVisible() would be false for every control.
    // isHidden() reports whether the widget itself was hidden, and it ignores a hidden parent, so
    // each control is judged on its own.
    QCOMPARE(!page.Group_ReadingOptions->isHidden(), expected.readingGroupVisible);
    QCOMPARE(!page.Group_WishListView->isHidden(), expected.wishListGroupVisible);
    // This check box has to be hidden and disabled together, or shown and enabled together; one
    // without the other fails. The low quality import box below follows the same pattern.
    QCOMPARE(!page.Option_WishListFlagsNow->isHidden(), expected.flagsNowOffered);
    QCOMPARE(page.Option_WishListFlagsNow->isEnabled(), expected.flagsNowOffered);
    QCOMPARE(!page.Option_AmazonLowImport->isHidden(), expected.lowQualityImportOffered);
    QCOMPARE(page.Option_AmazonLowImport->isEnabled(), expected.lowQualityImportOffered);
    // The label and the radio buttons have different classes, and a braced list in a range-for
    // needs one element type, hence the casts to const QWidget *.
    for (const QWidget *provider :
         {static_cast<const QWidget *>(page.Label_DescriptionService), static_cast<const QWidget *>(page.Option_LT),
          static_cast<const QWidget *>(page.Option_IS), static_cast<const QWidget *>(page.Option_AM)})
        QCOMPARE(!provider->isHidden(), expected.descriptionProvidersVisible);
    // Labels are checked along with their fields, so a caption cannot be left standing beside a
    // hidden input.
    for (const QWidget *proxy :
         {static_cast<const QWidget *>(page.Label_ProxyName), static_cast<const QWidget *>(page.Option_ProxyName),
          static_cast<const QWidget *>(page.Label_ProxyPort), static_cast<const QWidget *>(page.Option_ProxyPort)})
        QCOMPARE(!proxy->isHidden(), expected.proxyFieldsVisible);
}

// Acts as the user ticking a module, so the page hears of it through the item's change signal. The
// size check comes first because first() must not be called on an empty list. Giving an item the
// state it already has emits nothing.
void setModule(OptionsPage &page, const QString &module, bool checked)
{
    const QList<QListWidgetItem *> items = page.Option_Modules->findItems(module, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Returns the texts in display order, so a comparison with a list checks order and number of
// entries as well as wording.
QStringList entries(const QComboBox *choice)
{
    QStringList result;
    for (int index = 0; index < choice->count(); ++index)
        result.append(choice->itemText(index));
    return result;
}

QStringList entries(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

} // namespace

namespace OptionsRules {

// QCOMPARE finds this overload through the namespace of its argument, so it has to stand in
// OptionsRules and not in the unnamed namespace above. The returned text is allocated by
// QTest::toString, and Qt Test frees it after printing.
char *toString(const Presentation &p)
{
    // Each arg() call fills the lowest marker still left, so the calls must follow the order of
    // the markers. The flags print as 1 or 0, as in "minutes 1, startup module 0".
    return QTest::toString(QStringLiteral("minutes %1, startup module %2, reading group %3, wish list group %4, "
                                          "flags now %5, low quality import %6, providers %7, proxy fields %8")
                               .arg(p.minutesEnabled)
                               .arg(p.startupModuleEnabled)
                               .arg(p.readingGroupVisible)
                               .arg(p.wishListGroupVisible)
                               .arg(p.flagsNowOffered)
                               .arg(p.lowQualityImportOffered)
                               .arg(p.descriptionProvidersVisible)
                               .arg(p.proxyFieldsVisible));
}

} // namespace OptionsRules

// Lets a whole options structure travel as one table column, which showThenCollectRoundTrips_data
// relies on. The macro has to stand at global scope.
Q_DECLARE_METATYPE(MainWindowOptions)

class TestOptionsPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: it calls the _data slot
    // first, then runs the test once per row. A slot without such a partner runs once.
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void groupsSitOnTheirTabs_data();
    void groupsSitOnTheirTabs();
    void choicesAndCheckLists();
    void showThenCollectRoundTrips_data();
    void showThenCollectRoundTrips();
    void spinFieldsClampToTheirRange_data();
    void spinFieldsClampToTheirRange();
    void rules_data();
    void rules();
    // Reuses the rows of rules(), so a new rule row is at once tried on the widgets too.
    void pageFollowsRules_data() { rules_data(); }
    void pageFollowsRules();
    void startupModuleList_data();
    void startupModuleList();
};

void TestOptionsPage::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");

    // The row name doubles as the object name, so a failure report names the control directly. The
    // caption may be left out for fields that have no fixed text, since everyControlIsNamed
    // compares it only for buttons and labels.
    const auto row = [](const char *name, const char *type, const char *caption = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(type) << QString::fromLatin1(caption);
    };
    row("Option_Backup", "QCheckBox", "Perform Automatic Daily Backup");
    row("Option_BackupClean", "QCheckBox", "Automatically Clean Backups");
    row("Option_Save", "QCheckBox", "Automatically Save Database Every");
    row("Option_Minutes", "QSpinBox");
    row("Label_Minutes", "QLabel", "Minutes");
    row("Button_SaveNow", "QPushButton", "Save Database Now");
    row("Option_Reading", "QComboBox");
    row("Label_Reading", "QLabel", "Started Reading Location");
    row("Option_Read", "QComboBox");
    row("Label_Read", "QLabel", "Finished Reading Location");
    row("Label_RecentlyRead", "QLabel", "Recently Read Books");
    row("Label_WithinPast", "QLabel", "Within Past");
    row("Option_Days", "QSpinBox");
    row("Label_Days", "QLabel", "Days");
    row("Option_HistoryInterface", "QCheckBox", "Show History Features");
    row("Option_Tags", "QCheckBox", "Show Tag Features");
    row("Option_Digital", "QCheckBox", "Show eBook Features");
    row("Label_ReportColumns", "QLabel", "Columns Displayed");
    row("Option_ReportColumns", "QListWidget");
    row("Option_CurrentPanel", "QCheckBox", "Remember Current Module");
    row("Label_StartupPanel", "QLabel", "Default Module");
    row("Option_StartupPanel", "QComboBox");
    row("Label_Modules", "QLabel", "Enabled Modules");
    row("Option_Modules", "QListWidget");
    row("Label_Thumbnails", "QLabel", "Thumbnail Appearance");
    row("Option_ThumbBorder", "QCheckBox", "Display Border");
    row("Option_ThumbSmall", "QRadioButton", "Small");
    row("Option_ThumbLarge", "QRadioButton", "Large");
    row("Label_Color", "QLabel", "Color Scheme");
    row("Option_Color", "QComboBox");
    row("Label_BookView", "QLabel", "Book View Appearance");
    row("Option_Image", "QCheckBox", "Display Image");
    row("Option_WishListFlags", "QCheckBox", "Show Overdue Flags");
    row("Option_WishListFlagsNow", "QCheckBox", "Show Current Month As Overdue");
    // The name starts with Field_ where the other check boxes listed here start with Option_.
    // Lookup is by exact name, so this spelling has to match the page.
    row("Field_EmptyGroups", "QCheckBox", "Hide Empty Authors In View All Mode");
    row("Option_Headers", "QCheckBox", "Show Column Headers");
    row("Label_Country", "QLabel", "Amazon Location");
    row("Option_Country", "QComboBox");
    row("Label_AmazonItems", "QLabel", "Items To Retrieve");
    row("Option_AmazonItems", "QSpinBox");
    row("Option_AmazonLow", "QCheckBox", "Use Low Quality Thumbnails");
    row("Option_AmazonLowImport", "QCheckBox", "Use Low Quality Import Image");
    row("Label_AmazonTimeout", "QLabel", "Download Timeout");
    row("Option_AmazonTimeout", "QSpinBox");
    row("Option_AmazonValues", "QCheckBox", "Selected Items To Import");
    row("Option_AutoSelect", "QCheckBox", "Auto-Select First Item");
    row("Option_Library", "QCheckBox", "Enable Importing Descriptions");
    row("Label_DescriptionService", "QLabel", "Default Description Service Provider");
    row("Option_LT", "QRadioButton", "Library Thing");
    row("Option_IS", "QRadioButton", "ISBNdb");
    row("Option_AM", "QRadioButton", "Amazon");
    row("Option_Amazon", "QCheckBox", "Enable Downloading From Web Services");
    row("Option_Proxy", "QCheckBox", "Use Proxy Server");
    row("Label_ProxyName", "QLabel", "Proxy Server Name");
    row("Option_ProxyName", "QLineEdit");
    row("Label_ProxyPort", "QLabel", "Port");
    row("Option_ProxyPort", "QSpinBox");
}

void TestOptionsPage::everyControlIsNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, caption);

    OptionsPage page;
    QCOMPARE(page.objectName(), QStringLiteral("TabSheet_Options"));
    const QList<QWidget *> found = page.findChildren<QWidget *>(name);
    // findChildren searches all levels below the page, so a count of 1 rules out both a missing
    // control and two controls sharing a name.
    QCOMPARE(found.size(), 1);
    // inherits() also accepts subclasses, so a control may be replaced by a class derived from the
    // listed one. On failure the message gives the class actually found.
    QVERIFY2(found.first()->inherits(type.toLatin1()), found.first()->metaObject()->className());
    // QAbstractButton covers check boxes, radio buttons and push buttons alike. The text must
    // match exactly, so a caption with an added mnemonic, such as "&Small" for "Small", would
    // fail.
    if (const auto *button = qobject_cast<QAbstractButton *>(found.first()))
        QCOMPARE(button->text(), caption);
    if (const auto *label = qobject_cast<QLabel *>(found.first()))
        QCOMPARE(label->text(), caption);
}

// The tab captions begin with a blank, and that blank is part of what is compared.
void TestOptionsPage::groupsSitOnTheirTabs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tab");

    QTest::newRow("database tools") << "Group_DatabaseTools"
                                    << "Database Tools"
                                    << " General";
    QTest::newRow("reading") << "Group_ReadingOptions"
                             << "Reading Options"
                             << " General";
    QTest::newRow("features") << "Group_ProgramFeatures"
                              << "Program Features and Components"
                              << " General";
    QTest::newRow("report") << "Group_ReportView"
                            << "Report View"
                            << " View";
    QTest::newRow("navigation") << "Group_NavigationView"
                                << "Navigation View"
                                << " View";
    QTest::newRow("display") << "Group_ProgramDisplay"
                             << "Program Display"
                             << " View";
    QTest::newRow("wish list") << "Group_WishListView"
                               << "Wish List View"
                               << " View";
    QTest::newRow("amazon") << "Group_AmazonOptions"
                            << "Amazon Options"
                            << " Amazon";
    QTest::newRow("general") << "Group_GeneralOptions"
                             << "General Options"
                             << " Amazon";
    QTest::newRow("descriptions") << "Group_DescriptionServices"
                                  << "Description Web Services"
                                  << " Amazon";
    QTest::newRow("downloads") << "Group_WebDownload"
                               << "Web Download Service"
                               << " Amazon";
}

void TestOptionsPage::groupsSitOnTheirTabs()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, tab);

    OptionsPage page;
    QCOMPARE(page.count(), 3);
    QCOMPARE(page.tabText(0), QStringLiteral(" General"));
    QCOMPARE(page.tabText(1), QStringLiteral(" View"));
    QCOMPARE(page.tabText(2), QStringLiteral(" Amazon"));

    const auto *group = page.findChild<QGroupBox *>(name);
    QVERIFY(group != nullptr);
    QCOMPARE(group->title(), title);
    // Gathers the tab captions whose page contains the group at any depth. Comparing the list, not
    // a flag, makes a failure show where the group was found; a group outside all tabs gives an
    // empty list.
    QStringList tabs;
    for (int index = 0; index < page.count(); ++index) {
        if (page.widget(index)->isAncestorOf(group))
            tabs.append(page.tabText(index));
    }
    QCOMPARE(tabs, QStringList{tab});

    // Titled groups follow the colour scheme.
    page.setSchemeColor(QColor(0x98, 0x96, 0xB3));
    // The colour is read back first, then looked for in the group's style sheet. The search is
    // case-sensitive, so the sheet must spell it in lower case: 0x98, 0x96, 0xB3 becomes
    // "#9896b3".
    QCOMPARE(page.schemeColor(), QColor(0x98, 0x96, 0xB3));
    QVERIFY2(group->styleSheet().contains(QStringLiteral("#9896b3")), qPrintable(group->styleSheet()));
}

void TestOptionsPage::choicesAndCheckLists()
{
    OptionsPage page;
    // These lists are read before showOptions is called, so the page has to fill them while it is
    // being constructed.
    QCOMPARE(entries(page.Option_ReportColumns), kReportColumnCaptions);
    QCOMPARE(entries(page.Option_Modules), (QStringList{"Read Books", "Wish List"}));
    QCOMPARE(entries(page.Option_Color), (QStringList{"Grey", "Blue"}));
    QCOMPARE(entries(page.Option_Country),
             (QStringList{"United States", "United Kingdom", "Canada", "France", "Germany", "Japan"}));
    QCOMPARE(entries(page.Option_StartupPanel),
             (QStringList{"Browse Books", "Search Books", "Read Books", "Wish List", "Tools"}));

    // A start-up module index that selects nothing falls back to the first entry.
    MainWindowOptions options = defaults();
    // The list has five entries with indices 0 to 4, so 9 is out of range.
    options.startupPanel = 9;
    page.showOptions(options);
    QCOMPARE(page.Option_StartupPanel->currentText(), QStringLiteral("Browse Books"));

    // Locations are offered in table order, not sorted; the choice is kept by name across a refill.
    page.setLocationNames(kLocations);
    QCOMPARE(entries(page.Option_Reading), kLocations);
    QCOMPARE(entries(page.Option_Read), kLocations);
    OptionsPage::chooseLocation(page.Option_Reading, QStringLiteral("Shelf"));
    // Putting "box" in front moves "Shelf" from index 0 to 1, so a page that kept the index would
    // now show "box". Sorting, with or without regard to letter case, would also move "box" away
    // from the top.
    page.setLocationNames(QStringList{"box"} + kLocations);
    QCOMPARE(page.Option_Reading->currentText(), QStringLiteral("Shelf"));
    QCOMPARE(page.Option_Reading->itemText(0), QStringLiteral("box"));

    QSignalSpy saveNow(&page, &OptionsPage::saveDatabaseNowRequested);
    page.Button_SaveNow->click();
    QCOMPARE(saveNow.count(), 1);
}

void TestOptionsPage::showThenCollectRoundTrips_data()
{
    QTest::addColumn<MainWindowOptions>("options");

    // Starts from the defaults and changes field after field. Because the collecting side starts
    // from the defaults as well, a changed field that the page forgets to collect shows up as a
    // difference.
    MainWindowOptions changed = defaults();
    changed.createBackups = false;
    changed.cleanBackups = true;
    changed.autosave = false;
    // The numbers in this row have to lie within the ranges of their spin boxes, here 3 to 59. A
    // value outside would be clamped on display, and the row would fail for the wrong reason.
    changed.autosaveMinutes = 42;
    changed.readingLocation = QStringLiteral("Attic");
    changed.readLocation = QStringLiteral("Basement");
    changed.recentlyReadDays = 30;
    changed.showHistory = false;
    changed.enableTags = false;
    changed.enableDigital = false;
    // One column from the middle and the last one offered: "Series" is list row 2 and column 3,
    // "Rating" is list row 16 and column 17. An offset mistake shows at either place.
    setShown(changed, QStringLiteral("Series"), false);
    setShown(changed, QStringLiteral("Rating"), false);
    changed.saveActivePanel = false;
    // Taking "Read Books" out shortens the start-up list to four entries. Index 3 would be "Wish
    // List" in the full list, so the page has to drop the disabled module before it selects by
    // index.
    changed.showReadBooks = false;
    changed.startupPanel = 3; // "Tools" after "Browse Books", "Search Books", "Wish List"
    changed.thumbnailBorders = false;
    changed.smallThumbnails = true;
    changed.colorScheme = 0;
    changed.showImage = false;
    changed.showFlags = false;
    changed.showFlagsNow = false;
    changed.hideEmptyGroups = false;
    changed.showHeader = true;
    changed.countrySite = 5;
    changed.itemsToRetrieve = 40;
    changed.lowQualityDownloads = true;
    changed.lowQualityImports = true;
    changed.timeoutSeconds = 25;
    changed.saveCheckedItems = false;
    changed.autoSelect = false;
    changed.enableLibraryThing = false;
    changed.descriptionService = 2;
    changed.enableAmazon = false;
    changed.proxy = true;
    changed.proxyName = QStringLiteral("proxy.example.net");
    changed.proxyPort = 3128;
    QTest::newRow("every option changed") << changed;

    // Covers values whose controls the rules hide or disable. They must come back unchanged, so
    // collecting may not skip a control because it is out of sight.
    MainWindowOptions hiddenValues = defaults();
    hiddenValues.descriptionService = -1; // no provider chosen
    hiddenValues.showFlags = false;
    hiddenValues.showFlagsNow = true; // kept while not offered
    hiddenValues.lowQualityImports = true;
    // "Wish List" comes after "Read Books", so index 2 names the same module in the full list and
    // in the shortened one.
    hiddenValues.showWishList = false;
    hiddenValues.startupPanel = 2; // "Read Books"
    hiddenValues.proxyName = QStringLiteral("kept.example.net");
    QTest::newRow("values of hidden controls, no description service") << hiddenValues;

    QTest::newRow("defaults") << defaults();
}

void TestOptionsPage::showThenCollectRoundTrips()
{
    QFETCH(MainWindowOptions, options);

    OptionsPage page;
    // The location names are filled in first, so that a name from the row, such as "Attic", is
    // among the entries when the options are shown.
    page.setLocationNames(kLocations);
    QSignalSpy toggles(page.Option_Save, &QCheckBox::toggled);
    QSignalSpy modules(page.Option_Modules, &QListWidget::itemChanged);
    page.showOptions(options);
    // Filling the page from stored options must not look like the user changing something, so
    // neither the autosave box nor the module list may signal, even where a row differs from the
    // page's earlier state.
    QCOMPARE(toggles.count(), 0);
    QCOMPARE(modules.count(), 0);

    // Starts from the defaults and not from the row's options; otherwise a field that
    // collectOptions left untouched would already be right and the gap would go unnoticed.
    MainWindowOptions collected = defaults();
    page.collectOptions(collected);
    // These fields are compared on their own first, so that a failure points at one of them; the
    // comparison of the whole structure then covers the rest.
    QCOMPARE(collected.reportColumns, options.reportColumns);
    QCOMPARE(collected.descriptionService, options.descriptionService);
    QCOMPARE(collected.startupPanel, options.startupPanel);
    QCOMPARE(collected, options);

    // The rules are applied to the values shown.
    verifyPage(page, OptionsRules::present(page.switches()));
}

void TestOptionsPage::spinFieldsClampToTheirRange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");

    // The rows come in pairs, one value under the range and one over it. For the minutes, 1 is
    // raised to 3 and 90 is lowered to 59.
    QTest::newRow("minutes below") << "Option_Minutes" << 3 << 59 << 1 << 1 << 3;
    QTest::newRow("minutes above") << "Option_Minutes" << 3 << 59 << 1 << 90 << 59;
    QTest::newRow("days below") << "Option_Days" << 1 << 50 << 1 << 0 << 1;
    QTest::newRow("days above") << "Option_Days" << 1 << 50 << 1 << 51 << 50;
    QTest::newRow("items below") << "Option_AmazonItems" << 10 << 50 << 10 << 5 << 10;
    QTest::newRow("items above") << "Option_AmazonItems" << 10 << 50 << 10 << 60 << 50;
    QTest::newRow("timeout below") << "Option_AmazonTimeout" << 5 << 30 << 1 << 4 << 5;
    QTest::newRow("timeout above") << "Option_AmazonTimeout" << 5 << 30 << 1 << 31 << 30;
    QTest::newRow("port below") << "Option_ProxyPort" << 0 << 9999 << 1 << -1 << 0;
    QTest::newRow("port above") << "Option_ProxyPort" << 0 << 9999 << 1 << 10000 << 9999;
}

void TestOptionsPage::spinFieldsClampToTheirRange()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(int, shown);

    // Links a spin box name to the option it edits. Each name in the data table needs an entry
    // here: value() returns a null member pointer for an unknown name, and using that is
    // undefined.
    const QHash<QString, int O::*> fields = {{"Option_Minutes", &O::autosaveMinutes},
                                             {"Option_Days", &O::recentlyReadDays},
                                             {"Option_AmazonItems", &O::itemsToRetrieve},
                                             {"Option_AmazonTimeout", &O::timeoutSeconds},
                                             {"Option_ProxyPort", &O::proxyPort}};
    OptionsPage page;
    const auto *spin = page.findChild<QSpinBox *>(name);
    QVERIFY(spin != nullptr);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->singleStep(), step);

    MainWindowOptions options = defaults();
    // The call binds tighter than .*, so the member pointer is looked up first and then applied to
    // options.
    options.*fields.value(name) = value;
    page.showOptions(options);
    QCOMPARE(spin->value(), shown);
    // The clamped number must be collected, not the one passed in: 60 items go in and 50 come
    // back.
    MainWindowOptions collected = defaults();
    page.collectOptions(collected);
    QCOMPARE(collected.*fields.value(name), shown);
}

// Across these rows the minutes follow autosave, the start-up module is enabled only while the
// current module is not remembered, and the proxy fields need both the proxy and downloads. The
// remaining parts appear with their own switch.
void TestOptionsPage::rules_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<int>("shown");

    // All nine bits together make 511. Clearing one with & ~ gives "everything except", as below
    // where 511 without Downloads (128) leaves 383.
    const int allOn =
        Autosave | Remember | ReadBooks | WishList | Flags | LowQuality | Descriptions | Downloads | Proxy;
    QTest::newRow("defaults") << (Autosave | Remember | ReadBooks | WishList | Flags | Descriptions | Downloads)
                              << (Minutes | ReadingGroup | WishListGroup | FlagsNow | Providers);
    QTest::newRow("everything on") << allOn
                                   << (Minutes | ReadingGroup | WishListGroup | FlagsNow | LowImport | Providers |
                                       ProxyFields);
    // The column holds int, and Qt Test expects the streamed type to match. Joining enumerators
    // with | already gives int, but a single enumerator has to be converted.
    QTest::newRow("everything off") << 0 << int(StartupModule);
    QTest::newRow("proxy without downloads")
        << (allOn & ~Downloads) << (Minutes | ReadingGroup | WishListGroup | FlagsNow | LowImport | Providers);
    QTest::newRow("downloads without proxy") << int(Downloads) << int(StartupModule);
    QTest::newRow("downloads and proxy") << (Downloads | Proxy) << (StartupModule | ProxyFields);
    QTest::newRow("proxy alone") << int(Proxy) << int(StartupModule);
    QTest::newRow("descriptions alone") << int(Descriptions) << (StartupModule | Providers);
    QTest::newRow("module not remembered, autosave off")
        << (ReadBooks | WishList | Flags | Descriptions)
        << (StartupModule | ReadingGroup | WishListGroup | FlagsNow | Providers);
    QTest::newRow("only read books") << (Remember | ReadBooks | LowQuality) << (ReadingGroup | LowImport);
    QTest::newRow("only wish list, flags off") << (Remember | WishList) << int(WishListGroup);
}

// Needs no widgets. When this test and pageFollowsRules fail on the same row, look at the rules
// first; when only the other fails, look at how the page applies them.
void TestOptionsPage::rules()
{
    QFETCH(int, switches);
    QFETCH(int, shown);

    QCOMPARE(OptionsRules::present(switchesFrom(switches)), presentationFrom(shown));
}

void TestOptionsPage::pageFollowsRules()
{
    QFETCH(int, switches);
    QFETCH(int, shown);

    // The user changes the switches one after the other, "Enable Downloading From Web
    // Services" last, so that the proxy fields also follow that check box.
    OptionsPage page;
    page.showOptions(defaults());
    // A set bit converts to true. setChecked signals only when the state really changes, so
    // switches already at the wanted setting stay silent and the page must be right from
    // showOptions.
    page.Option_Save->setChecked(switches & Autosave);
    page.Option_CurrentPanel->setChecked(switches & Remember);
    setModule(page, QStringLiteral("Read Books"), switches & ReadBooks);
    setModule(page, QStringLiteral("Wish List"), switches & WishList);
    page.Option_WishListFlags->setChecked(switches & Flags);
    page.Option_AmazonLow->setChecked(switches & LowQuality);
    page.Option_Library->setChecked(switches & Descriptions);
    page.Option_Proxy->setChecked(switches & Proxy);
    page.Option_Amazon->setChecked(switches & Downloads);

    // Reads the switches back from the controls first, so a control wired to the wrong switch is
    // caught before the visible effects are compared.
    QCOMPARE(page.switches(), switchesFrom(switches));
    verifyPage(page, presentationFrom(shown));
    // verifyPage cannot end this test by itself, so without this check a page already known to be
    // wrong would go on to the restart step.
    if (QTest::currentTestFailed())
        return;

    // A page that is given these options at start-up shows the same.
    MainWindowOptions options = defaults();
    page.collectOptions(options);
    OptionsPage restarted;
    restarted.showOptions(options);
    verifyPage(restarted, presentationFrom(shown));
}

void TestOptionsPage::startupModuleList_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("readBooks");
    QTest::addColumn<bool>("wishList");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("chosenAfter");

    const QString browse = QStringLiteral("Browse Books");
    const QString search = QStringLiteral("Search Books");
    const QString read = QStringLiteral("Read Books");
    const QString wish = QStringLiteral("Wish List");
    const QString tools = QStringLiteral("Tools");

    QTest::newRow("both enabled keep the choice")
        << wish << true << true << QStringList{browse, search, read, wish, tools} << wish;
    // The chosen entry vanishes from the list, so the choice falls back to the first one.
    QTest::newRow("chosen module disabled")
        << wish << true << false << QStringList{browse, search, read, tools} << browse;
    // "Tools" moves from index 4 to 3 when "Read Books" goes, so the choice has to be kept by name
    // and not by position.
    QTest::newRow("other module disabled")
        << tools << false << true << QStringList{browse, search, wish, tools} << tools;
    QTest::newRow("both disabled, read chosen")
        << read << false << false << QStringList{browse, search, tools} << browse;
    QTest::newRow("both disabled, search chosen")
        << search << false << false << QStringList{browse, search, tools} << search;
}

void TestOptionsPage::startupModuleList()
{
    QFETCH(QString, chosen);
    QFETCH(bool, readBooks);
    QFETCH(bool, wishList);
    QFETCH(QStringList, modules);
    QFETCH(QString, chosenAfter);

    OptionsPage page;
    MainWindowOptions options = defaults();
    // The index is taken from the full list of five on a fresh page. It fits the shown options
    // only while the defaults enable both modules, which the check after showOptions confirms.
    options.startupPanel = int(entries(page.Option_StartupPanel).indexOf(chosen));
    page.showOptions(options);
    QCOMPARE(page.Option_StartupPanel->currentText(), chosen);

    // The modules change one at a time, so the list passes through an intermediate state. With
    // "Read Books" chosen and both going off, the first step falls back to "Browse Books" and the
    // second must leave that alone.
    setModule(page, QStringLiteral("Read Books"), readBooks);
    setModule(page, QStringLiteral("Wish List"), wishList);
    QCOMPARE(entries(page.Option_StartupPanel), modules);
    QCOMPARE(page.Option_StartupPanel->currentText(), chosenAfter);
    QCOMPARE(!page.Group_ReadingOptions->isHidden(), readBooks);
    QCOMPARE(!page.Group_WishListView->isHidden(), wishList);

    // Enabling them again keeps the entry chosen since.
    setModule(page, QStringLiteral("Read Books"), true);
    setModule(page, QStringLiteral("Wish List"), true);
    QCOMPARE(page.Option_StartupPanel->count(), 5);
    // A lost choice does not return: when "Wish List" was chosen and then disabled, "Browse Books"
    // stays selected although "Wish List" is offered again.
    QCOMPARE(page.Option_StartupPanel->currentText(), chosenAfter);
    QVERIFY(!page.Group_ReadingOptions->isHidden());
    QVERIFY(!page.Group_WishListView->isHidden());
}

// Widgets need a QApplication, which this macro creates before it runs the tests. The .moc include
// follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOptionsPage)
#include "test_options_page.moc"
