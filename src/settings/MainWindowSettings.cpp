/*
 * Describes the main window's options in a table and uses it to build defaults, read the settings
 * file and write it back. Each row ties a section and key to a member of MainWindowOptions, whose
 * type selects how it is converted. Two order tables drive reading and writing, with group steps
 * for the columns, whose keys are not fixed. Reading fills in the defaults first and then lets the
 * file override them; writing gathers everything into one commit. A new option needs a row in the
 * table and a step in the orders that should handle it.
 */
#include "settings/MainWindowSettings.h"

#include "settings/SettingsFile.h"

#include <array>

namespace {

using O = MainWindowOptions;
using S = MainWindowSetting;

// These names and the keys in the table are the text looked up in the settings file. Renaming one
// means that stored values are no longer found, and users silently get the defaults.
constexpr QLatin1String kBackups("Backups");
// Its one option is read first at start-up and is absent from the write order, so closing the main
// window does not touch it.
constexpr QLatin1String kMigration("Migration");
constexpr QLatin1String kWindowSize("Window Size");
constexpr QLatin1String kSplitter("Splitter");
constexpr QLatin1String kCurrentView("Current View");
constexpr QLatin1String kNewModulesShow("New Modules Show");
// Holds only the sort column and direction. Whether each column is shown and how wide it is are
// kept in two sections of their own, handled by readGroup and writeGroup.
constexpr QLatin1String kReportColumns("Report Columns");
constexpr QLatin1String kSearch("Search");
constexpr QLatin1String kWishList("Wish List");
constexpr QLatin1String kTags("Tags");
constexpr QLatin1String kDigital("Digital");
constexpr QLatin1String kHistory("History");
// The proxy options that UpdateModule passes to the update check are stored here too, so a change
// to this section also affects that window.
constexpr QLatin1String kAmazon("Amazon");

// clang-format off
const std::array kSettings = {
    S{.section = kBackups, .key = QLatin1String("Create Backups"), .field = &O::createBackups, .defaultNumber = 1},
    S{.section = kBackups, .key = QLatin1String("Clean Backups"), .field = &O::cleanBackups, .defaultNumber = 0},
    S{.section = kBackups, .key = QLatin1String("Autosave"), .field = &O::autosave, .defaultNumber = 1},
    S{.section = kBackups, .key = QLatin1String("Autosave Time"), .field = &O::autosaveMinutes, .defaultNumber = 5,
      .minimum = 3, .maximum = 59},
    S{.section = kBackups, .key = QLatin1String("Directory"), .field = &O::backupFolder, .savedAtClose = false,
      .defaultFrom = S::Default::BackupFolder},
    S{.section = kBackups, .key = QLatin1String("Ignore Drive"), .field = &O::ignoreDrive, .defaultNumber = 1,
      .savedAtClose = false},
    S{.section = kMigration, .key = QLatin1String("Pages"), .field = &O::pagesMigrated, .defaultNumber = 0,
      .savedAtClose = false},

    S{.section = kWindowSize, .key = QLatin1String("Top"), .field = &O::top, .defaultFrom = S::Default::CentredTop},
    S{.section = kWindowSize, .key = QLatin1String("Left"), .field = &O::left, .defaultFrom = S::Default::CentredLeft},
    S{.section = kWindowSize, .key = QLatin1String("Width"), .field = &O::width, .defaultNumber = 998},
    S{.section = kWindowSize, .key = QLatin1String("Height"), .field = &O::height, .defaultNumber = 751},
    S{.section = kWindowSize, .key = QLatin1String("Maximized"), .field = &O::maximized, .defaultNumber = 0},

    S{.section = kSplitter, .key = QLatin1String("Navigation Shortcuts"), .field = &O::navigationShortcuts,
      .defaultNumber = 7},
    S{.section = kSplitter, .key = QLatin1String("Content Height"), .field = &O::contentHeight, .defaultNumber = 241},
    S{.section = kSplitter, .key = QLatin1String("Navigation Width"), .field = &O::navigationWidth,
      .defaultNumber = 165},

    S{.section = kCurrentView, .key = QLatin1String("View Style"), .field = &O::viewStyle, .defaultNumber = 1,
      .rule = S::Rule::OneOrZero},
    S{.section = kCurrentView, .key = QLatin1String("Thumbnail Borders"), .field = &O::thumbnailBorders,
      .defaultNumber = 1},
    S{.section = kCurrentView, .key = QLatin1String("Show Image"), .field = &O::showImage, .defaultNumber = 1},
    S{.section = kCurrentView, .key = QLatin1String("Thumbnail Small Size"), .field = &O::smallThumbnails,
      .defaultNumber = 0},
    S{.section = kCurrentView, .key = QLatin1String("Current Color Scheme"), .field = &O::colorScheme,
      .defaultNumber = 1},
    S{.section = kCurrentView, .key = QLatin1String("Reading Location"), .field = &O::readingLocation,
      .defaultText = QLatin1String("Reading")},
    S{.section = kCurrentView, .key = QLatin1String("Read Location"), .field = &O::readLocation,
      .defaultText = QLatin1String("Shelf")},
    S{.section = kCurrentView, .key = QLatin1String("Save Active Panel"), .field = &O::saveActivePanel,
      .defaultNumber = 1},
    S{.section = kCurrentView, .key = QLatin1String("Startup Panel"), .field = &O::startupPanel, .defaultNumber = 0},
    S{.section = kCurrentView, .key = QLatin1String("Active Navigation Panel"), .field = &O::activeNavigationPanel,
      .defaultNumber = 6, .readOnlyWhen = &O::saveActivePanel},

    S{.section = kNewModulesShow, .key = QLatin1String("Read Books"), .field = &O::showReadBooks, .defaultNumber = 1},
    S{.section = kNewModulesShow, .key = QLatin1String("Wish List"), .field = &O::showWishList, .defaultNumber = 1},

    S{.section = kReportColumns, .key = QLatin1String("Sorting Column"), .field = &O::sortingColumn,
      .defaultNumber = 0},
    S{.section = kReportColumns, .key = QLatin1String("Sorting Direction"), .field = &O::sortingDirection,
      .defaultNumber = 1, .rule = S::Rule::OneOrZero},

    S{.section = kSearch, .key = QLatin1String("Match String"), .field = &O::matchString, .defaultNumber = 0},
    S{.section = kSearch, .key = QLatin1String("Search Descriptions"), .field = &O::searchDescriptions,
      .defaultNumber = 0},

    S{.section = kWishList, .key = QLatin1String("Hide Empty Groups"), .field = &O::hideEmptyGroups,
      .defaultNumber = 1},
    S{.section = kWishList, .key = QLatin1String("Show Flags"), .field = &O::showFlags, .defaultNumber = 1},
    S{.section = kWishList, .key = QLatin1String("Show Flags Now"), .field = &O::showFlagsNow, .defaultNumber = 1},
    S{.section = kWishList, .key = QLatin1String("Show Header"), .field = &O::showHeader, .defaultNumber = 0},

    S{.section = kTags, .key = QLatin1String("Enable Tags"), .field = &O::enableTags, .defaultNumber = 1},
    S{.section = kDigital, .key = QLatin1String("Enable Digital"), .field = &O::enableDigital, .defaultNumber = 1},

    S{.section = kHistory, .key = QLatin1String("Show History"), .field = &O::showHistory, .defaultNumber = 1},
    S{.section = kHistory, .key = QLatin1String("Recently Read Days"), .field = &O::recentlyReadDays,
      .defaultNumber = 14, .minimum = 1, .maximum = 50},

    S{.section = kAmazon, .key = QLatin1String("Enable Amazon"), .field = &O::enableAmazon, .defaultNumber = 1},
    S{.section = kAmazon, .key = QLatin1String("Enable Library Thing"), .field = &O::enableLibraryThing,
      .defaultNumber = 1},
    S{.section = kAmazon, .key = QLatin1String("Items To Retrieve"), .field = &O::itemsToRetrieve,
      .defaultNumber = 10, .minimum = 10, .maximum = 50, .step = 10},
    S{.section = kAmazon, .key = QLatin1String("Timeout"), .field = &O::timeoutSeconds, .defaultNumber = 15,
      .minimum = 5, .maximum = 30},
    S{.section = kAmazon, .key = QLatin1String("Country Site"), .field = &O::countrySite, .defaultNumber = 0},
    S{.section = kAmazon, .key = QLatin1String("Save Checked Items"), .field = &O::saveCheckedItems,
      .defaultNumber = 1},
    S{.section = kAmazon, .key = QLatin1String("Auto Select"), .field = &O::autoSelect, .defaultNumber = 1},
    S{.section = kAmazon, .key = QLatin1String("Proxy"), .field = &O::proxy, .defaultNumber = 0},
    S{.section = kAmazon, .key = QLatin1String("Proxy Name"), .field = &O::proxyName},
    S{.section = kAmazon, .key = QLatin1String("Proxy Port"), .field = &O::proxyPort, .defaultNumber = 8080,
      .minimum = 0, .maximum = 9999},
    S{.section = kAmazon, .key = QLatin1String("Low Quality Downloads"), .field = &O::lowQualityDownloads,
      .defaultNumber = 0},
    S{.section = kAmazon, .key = QLatin1String("Low Quality Imports"), .field = &O::lowQualityImports,
      .defaultNumber = 0},
    S{.section = kAmazon, .key = QLatin1String("Description Service"), .field = &O::descriptionService,
      .defaultNumber = 0, .rule = S::Rule::ServiceChoice},
};
// clang-format on

constexpr std::array kWishlistDefaultWidths = {230, 170, 80, 120, 150, 140, 139, 105, 105, 0};

// The sections whose keys are not fixed.
enum class Group
{
    // One key for each checkable report column, named by its caption. Columns that are not
    // checkable are neither read nor written here.
    ReportColumnsShow,
    // One key for every report column, checkable or not, again named by its caption.
    ReportColumnsWidth,
    // Keys are numbers made by wishlistColumnKey, so a width belongs to a position and not to a
    // caption.
    WishlistColumnsWidth
};

// One step of the order in which options are read or written: a fixed key, or all
// keys of a group section.
using Step = std::variant<MainWindowField, Group>;

// The main window reads its options in this order when it starts. Later options
// depend on earlier ones ("Active Navigation Panel" on "Save Active Panel").
const std::array kReadOrder = {
    Step{&O::pagesMigrated},
    Step{&O::createBackups},
    Step{&O::cleanBackups},
    Step{&O::backupFolder},
    Step{&O::ignoreDrive},
    Step{&O::top},
    Step{&O::left},
    Step{&O::width},
    Step{&O::height},
    Step{&O::maximized},
    Step{&O::viewStyle},
    Step{&O::showReadBooks},
    Step{&O::showWishList},
    Step{Group::ReportColumnsShow},
    Step{Group::ReportColumnsWidth},
    Step{&O::sortingColumn},
    Step{&O::sortingDirection},
    Step{Group::WishlistColumnsWidth},
    Step{&O::matchString},
    Step{&O::searchDescriptions},
    Step{&O::hideEmptyGroups},
    Step{&O::showFlags},
    Step{&O::showFlagsNow},
    Step{&O::showHeader},
    Step{&O::thumbnailBorders},
    Step{&O::showImage},
    Step{&O::smallThumbnails},
    Step{&O::colorScheme},
    Step{&O::enableTags},
    Step{&O::enableDigital},
    Step{&O::autosave},
    Step{&O::autosaveMinutes},
    Step{&O::showHistory},
    Step{&O::enableAmazon},
    Step{&O::enableLibraryThing},
    Step{&O::itemsToRetrieve},
    Step{&O::timeoutSeconds},
    Step{&O::countrySite},
    Step{&O::saveCheckedItems},
    Step{&O::autoSelect},
    Step{&O::proxy},
    Step{&O::proxyName},
    Step{&O::proxyPort},
    Step{&O::lowQualityDownloads},
    Step{&O::lowQualityImports},
    Step{&O::descriptionService},
    Step{&O::recentlyReadDays},
    Step{&O::readingLocation},
    Step{&O::readLocation},
    Step{&O::saveActivePanel},
    Step{&O::startupPanel},
    Step{&O::activeNavigationPanel},
    Step{&O::navigationShortcuts},
    Step{&O::contentHeight},
    Step{&O::navigationWidth},
};

// The main window saves its options in this order when it closes.
const std::array kWriteOrder = {
    Step{&O::createBackups},
    Step{&O::cleanBackups},
    Step{&O::autosave},
    Step{&O::autosaveMinutes},
    Step{&O::contentHeight},
    Step{&O::maximized},
    Step{&O::top},
    Step{&O::left},
    Step{&O::width},
    Step{&O::height},
    Step{&O::navigationWidth},
    Step{&O::navigationShortcuts},
    Step{&O::viewStyle},
    Step{&O::showReadBooks},
    Step{&O::showWishList},
    Step{Group::ReportColumnsShow},
    Step{Group::ReportColumnsWidth},
    Step{&O::sortingColumn},
    Step{&O::sortingDirection},
    Step{Group::WishlistColumnsWidth},
    Step{&O::matchString},
    Step{&O::searchDescriptions},
    Step{&O::hideEmptyGroups},
    Step{&O::showFlags},
    Step{&O::showFlagsNow},
    Step{&O::showHeader},
    Step{&O::thumbnailBorders},
    Step{&O::showImage},
    Step{&O::smallThumbnails},
    Step{&O::colorScheme},
    Step{&O::enableTags},
    Step{&O::enableDigital},
    Step{&O::showHistory},
    Step{&O::recentlyReadDays},
    Step{&O::enableAmazon},
    Step{&O::enableLibraryThing},
    Step{&O::itemsToRetrieve},
    Step{&O::timeoutSeconds},
    Step{&O::saveCheckedItems},
    Step{&O::countrySite},
    Step{&O::lowQualityDownloads},
    Step{&O::autoSelect},
    Step{&O::proxy},
    Step{&O::proxyPort},
    Step{&O::proxyName},
    Step{&O::lowQualityImports},
    Step{&O::descriptionService},
    Step{&O::readingLocation},
    Step{&O::readLocation},
    Step{&O::saveActivePanel},
    Step{&O::startupPanel},
    Step{&O::activeNavigationPanel},
};

// Finds the table row for a step of the read or write order. Two fields are equal only when they
// hold the same member type and point to the same member, so a bool never matches an int. Every
// field used in an order must have a row: the end of the loop is declared unreachable, and getting
// there is undefined behaviour, not a reported error.
const MainWindowSetting &settingFor(const MainWindowField &field)
{
    for (const MainWindowSetting &setting : kSettings) {
        if (setting.field == field)
            return setting;
    }
    Q_UNREACHABLE();
}

// Maps a number to one the option allows. It is used in both directions, so a value outside the
// rule neither enters the options from the file nor gets back into it.
int applyRule(const MainWindowSetting &setting, int value)
{
    switch (setting.rule) {
    case S::Rule::OneOrZero:
        // Only 1 counts as one; 2 or -1 becomes 0.
        return value == 1 ? 1 : 0;
    case S::Rule::ServiceChoice:
        // The choices are 0, 1 and 2, and anything else falls back to 0, so a stored 7 reads as 0.
        return value == 1 || value == 2 ? value : 0;
    case S::Rule::Plain:
        break;
    }
    return value;
}

// Reads one option into its member, passing the member's current value as the default. The options
// must therefore have been through defaultMainWindowOptions first.
void readSetting(const SettingsFile &file, const MainWindowSetting &setting, MainWindowOptions &options)
{
    // The condition is looked up in the options being filled, so its own step must come earlier in
    // the read order. If "Save Active Panel" is read as 0, the navigation panel keeps its default
    // of 6, whatever the file holds.
    if (setting.readOnlyWhen && !(options.*setting.readOnlyWhen))
        return;
    // The options start at their defaults, so each field holds its own default.
    if (const auto field = std::get_if<bool O::*>(&setting.field)) {
        // The variant holds a pointer to a member: the inner star fetches it from the variant, and
        // the remaining operator applies it to options.
        options.**field = file.readBool(setting.section, setting.key, options.**field);
    } else if (const auto field = std::get_if<int O::*>(&setting.field)) {
        // Only rows with a range pass their limits on; what becomes of a number outside them is
        // decided in SettingsFile.
        const int value = setting.hasRange() ? file.readInteger(setting.section, setting.key, options.**field,
                                                                setting.minimum, setting.maximum)
                                             : file.readInteger(setting.section, setting.key, options.**field);
        // The rule runs after the read, so it covers the default as well as a stored number.
        options.**field = applyRule(setting, value);
    } else if (const auto field = std::get_if<QString O::*>(&setting.field)) {
        options.**field = file.readString(setting.section, setting.key, options.**field);
    }
}

// Writes one option under its section and key, choosing the conversion by the member's type just
// as readSetting does. Whether the option should be saved at closing is not checked here; the
// write order decides that.
Result writeSetting(SettingsFile &file, const MainWindowSetting &setting, const MainWindowOptions &options)
{
    if (const auto field = std::get_if<bool O::*>(&setting.field))
        return file.writeBool(setting.section, setting.key, options.**field);
    if (const auto field = std::get_if<int O::*>(&setting.field)) {
        const int value = options.**field;
        // A negative service choice is skipped and reported as success, so the file keeps what it
        // had. Without this, applyRule would turn -1 into 0 and overwrite the stored choice.
        if (setting.rule == S::Rule::ServiceChoice && value < 0)
            return Result::success();
        return file.writeInteger(setting.section, setting.key, applyRule(setting, value));
    }
    // Bool and int have returned by now, so only text is left. A further member type in the
    // variant would make this get throw.
    const auto field = std::get<QString O::*>(setting.field);
    return file.writeString(setting.section, setting.key, options.*field);
}

// Reads all keys of one group. The columns already in options decide which keys are looked up;
// keys in the file for other columns are ignored.
void readGroup(const SettingsFile &file, Group group, MainWindowOptions &options)
{
    switch (group) {
    case Group::ReportColumnsShow:
        for (ReportColumnOptions &column : options.reportColumns) {
            // A column that is not checkable keeps the true it got from the defaults, even if the
            // file has a key with its caption.
            if (column.checkable)
                column.shown = file.readBool(kReportColumnsShowSection, column.caption, column.shown);
        }
        break;
    case Group::ReportColumnsWidth:
        for (ReportColumnOptions &column : options.reportColumns)
            column.width = file.readInteger(kReportColumnsWidthSection, column.caption, column.width);
        break;
    case Group::WishlistColumnsWidth:
        // The length of the default list sets how many keys are read: ten widths mean the keys "2"
        // to "11".
        for (int i = 0; i < options.wishlistColumnWidths.size(); ++i) {
            // The reference supplies the default for the read and then receives the result.
            int &width = options.wishlistColumnWidths[i];
            width = file.readInteger(kWishlistColumnsWidthSection, wishlistColumnKey(i), width);
        }
        break;
    }
}

// Writes all keys of one group and stops at the first failure, which it returns. The keys match
// those of readGroup and have to be changed together with them.
Result writeGroup(SettingsFile &file, Group group, const MainWindowOptions &options)
{
    // Returned as it stands when the group has nothing to write, for example when no column is
    // checkable.
    Result result;
    switch (group) {
    case Group::ReportColumnsShow:
        for (const ReportColumnOptions &column : options.reportColumns) {
            // The assignment inside the condition keeps the result for the return and tests it at
            // once. checkable is tested first, so other columns are not written.
            if (column.checkable && !(result = file.writeBool(kReportColumnsShowSection, column.caption, column.shown)))
                return result;
        }
        break;
    case Group::ReportColumnsWidth:
        for (const ReportColumnOptions &column : options.reportColumns) {
            if (!(result = file.writeInteger(kReportColumnsWidthSection, column.caption, column.width)))
                return result;
        }
        break;
    case Group::WishlistColumnsWidth:
        for (int i = 0; i < options.wishlistColumnWidths.size(); ++i) {
            if (!(result = file.writeInteger(kWishlistColumnsWidthSection, wishlistColumnKey(i),
                                             options.wishlistColumnWidths[i])))
                return result;
        }
        break;
    }
    return result;
}

} // namespace

std::span<const MainWindowSetting> mainWindowSettings()
{
    return kSettings;
}

// Turns a position in the width list into its key, counting from 2: index 0 gives "2" and index 9
// gives "11". Reading and writing both go through here, and a different offset would assign stored
// widths to the wrong columns.
QString wishlistColumnKey(int index)
{
    return QString::number(index + 2);
}

QList<int> defaultWishlistColumnWidths()
{
    // The result is a copy, so callers can change their widths without affecting the defaults.
    return QList<int>(kWishlistDefaultWidths.begin(), kWishlistDefaultWidths.end());
}

// Gives the top or left position that centres a window. The result is negative when the window is
// larger than the screen.
int centredWindowOffset(int screenExtent, int windowExtent)
{
    // Half the screen less half the window is half their difference; a half is
    // rounded to the even neighbour.
    const int difference = screenExtent - windowExtent;
    // A difference of 329 gives 164, and one of -151 gives -76, where a division by two would give
    // -75.
    int offset = difference >> 1; // rounds down, negative numbers included
    // An odd difference means a half was dropped, and an odd offset means the even neighbour is
    // the one above. So 331 gives 165 and then 166, while 329 stays at 164; -149 gives -75 and
    // then -74.
    if ((difference & 1) && (offset & 1))
        ++offset;
    return offset;
}

// Builds a complete set of options without looking at the file. Fixed defaults come from the
// table; the backup folder, window position and report columns depend on the context.
MainWindowOptions defaultMainWindowOptions(const MainWindowReadContext &context)
{
    QString backupFolder = context.dataFolder;
    // A separator is added only where one is needed: "C:/data" and "C:/data/" both give
    // "C:/data/backups". An empty data folder gives the relative "backups"; adding a slash there
    // would point to the root.
    if (!backupFolder.isEmpty() && !backupFolder.endsWith(u'/') && !backupFolder.endsWith(u'\\'))
        backupFolder += u'/';
    backupFolder += QLatin1String("backups");

    MainWindowOptions options;
    for (const MainWindowSetting &setting : kSettings) {
        // Starts with the number in the table, which the two centred positions replace with one
        // worked out from the screen and the built-in window size.
        int number = setting.defaultNumber;
        if (setting.defaultFrom == S::Default::CentredTop)
            number = centredWindowOffset(context.screenSize.height(), context.builtInWindowSize.height());
        else if (setting.defaultFrom == S::Default::CentredLeft)
            number = centredWindowOffset(context.screenSize.width(), context.builtInWindowSize.width());

        // The table keeps one number for bool and int alike, so a bool is true for anything but 0.
        // Text members take the table's text, except the backup folder, which uses the path built
        // above.
        if (const auto field = std::get_if<bool O::*>(&setting.field))
            options.**field = number != 0;
        else if (const auto field = std::get_if<int O::*>(&setting.field))
            options.**field = number;
        else if (const auto field = std::get_if<QString O::*>(&setting.field))
            options.**field =
                setting.defaultFrom == S::Default::BackupFolder ? backupFolder : QString(setting.defaultText);
    }
    // Captions, widths and the checkable flags come from the context, but each column starts as
    // shown, whatever the context says.
    options.reportColumns = context.reportColumns;
    for (ReportColumnOptions &column : options.reportColumns)
        column.shown = true;
    options.wishlistColumnWidths = defaultWishlistColumnWidths();
    return options;
}

void readMainWindowOptions(const SettingsFile &file, MainWindowOptions &options, const MainWindowReadContext &context)
{
    // Replaces everything the caller's options held. It has to come before the loop, because the
    // read functions use the current values as defaults, so a key missing from the file would
    // otherwise keep an old value.
    options = defaultMainWindowOptions(context);
    for (const Step &step : kReadOrder) {
        // A step holds either a field or a group, so what is not a field can be fetched as a group
        // without a further check.
        if (const auto field = std::get_if<MainWindowField>(&step))
            readSetting(file, settingFor(*field), options);
        else
            readGroup(file, std::get<Group>(step), options);
    }
}

// Saves the options listed in the write order. The backup folder, the drive option and the
// migration mark are not among them, which matches their savedAtClose of false in the table, so
// their keys are left alone here.
Result writeMainWindowOptions(SettingsFile &file, const MainWindowOptions &options)
{
    // Every option goes into the file in one replacement: a large file is read and written
    // once, and a failure leaves none of them half-saved.
    file.holdWrites();
    for (const Step &step : kWriteOrder) {
        const Result result = std::holds_alternative<MainWindowField>(step)
                                  ? writeSetting(file, settingFor(std::get<MainWindowField>(step)), options)
                                  : writeGroup(file, std::get<Group>(step), options);
        if (!result) {
            (void)file.commitWrites();
            // The first error is the one returned; the result of the commit above is discarded so
            // that it cannot take its place.
            return result;
        }
    }
    // The writes were held until now, so this result also decides whether saving succeeded and
    // must reach the caller.
    return file.commitWrites();
}
