#pragma once

#include "core/Result.h"

#include <QLatin1String>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>
#include <variant>

class SettingsFile;

// One report column as the settings file keeps it: the caption is the key in the
// "Report Columns Show" and "Report Columns Width" sections.
struct ReportColumnOptions
{
    QString caption;
    bool shown = true;
    int width = 0;
    bool checkable = true; // in the "Columns Displayed" list; others have no "Report Columns Show" key

    bool operator==(const ReportColumnOptions &) const = default;
};

// The options the main window keeps in the settings file. The initial values here
// are mere placeholders: defaultMainWindowOptions gives the value of each option
// when the file does not hold it.
struct MainWindowOptions
{
    // Backups
    bool createBackups = false;
    bool cleanBackups = false;
    bool autosave = false;
    int autosaveMinutes = 0;
    QString backupFolder;     // read at start only, never saved
    bool ignoreDrive = false; // read at start only, never saved

    // Migration: saved only by the pages migration itself.
    bool pagesMigrated = false;

    // Window Size: the position and size of the normal (not maximised) window.
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    // Splitter
    int navigationShortcuts = 0;
    int contentHeight = 0;
    int navigationWidth = 0;

    // Current View
    int viewStyle = 0; // 1 or 0
    bool thumbnailBorders = false;
    bool showImage = false;
    bool smallThumbnails = false;
    int colorScheme = 0;
    QString readingLocation;
    QString readLocation;
    bool saveActivePanel = false;
    int startupPanel = 0;
    int activeNavigationPanel = 0; // read only when saveActivePanel is on

    // New Modules Show
    bool showReadBooks = false;
    bool showWishList = false;

    // Report Columns Show and Report Columns Width, in the report's column order.
    QList<ReportColumnOptions> reportColumns;

    // Report Columns
    int sortingColumn = 0;
    int sortingDirection = 0; // 1 ascending, 0 descending

    // Wishlist Columns Width: the widths of wish-list columns 2 to 11.
    QList<int> wishlistColumnWidths;

    // Search
    bool matchString = false;
    bool searchDescriptions = false;

    // Wish List
    bool hideEmptyGroups = false;
    bool showFlags = false;
    bool showFlagsNow = false;
    bool showHeader = false;

    // Tags, Digital, History
    bool enableTags = false;
    bool enableDigital = false;
    bool showHistory = false;
    int recentlyReadDays = 0;

    // Amazon
    bool enableAmazon = false;
    bool enableLibraryThing = false;
    int itemsToRetrieve = 0;
    int timeoutSeconds = 0;
    int countrySite = 0;
    bool saveCheckedItems = false;
    bool autoSelect = false;
    bool proxy = false;
    QString proxyName;
    int proxyPort = 0;
    bool lowQualityDownloads = false;
    bool lowQualityImports = false;
    int descriptionService = 0; // 0, 1 or 2; -1 when no service is chosen (then not saved)

    bool operator==(const MainWindowOptions &) const = default;
};

// What the defaults of some options depend on.
struct MainWindowReadContext
{
    QSize screenSize;                          // centres the window by default
    QRect availableGeometry;                   // where the window may be placed; none: anywhere
    QSize builtInWindowSize = QSize(998, 751); // the window's size as designed
    QString dataFolder;                        // the backups go to its "backups" folder by default
    QList<ReportColumnOptions> reportColumns;  // captions and built-in widths, in column order;
                                               // every column is shown by default
};

enum class SettingType
{
    Bool,
    Integer,
    String
};

using MainWindowField = std::variant<bool MainWindowOptions::*, int MainWindowOptions::*, QString MainWindowOptions::*>;

// One key of the settings file with the option that holds it.
struct MainWindowSetting
{
    // Where the default comes from when it is not fixed.
    enum class Default
    {
        Fixed,
        CentredTop,
        CentredLeft,
        BackupFolder
    };
    // How a number read is turned into the option's value.
    enum class Rule
    {
        Plain,
        OneOrZero,     // 1 stays 1, anything else is 0
        ServiceChoice, // 1 or 2 stay, anything else is 0; not saved while negative
    };

    QLatin1String section;
    QLatin1String key;
    MainWindowField field;
    int defaultNumber = 0;          // for Bool (0 or 1) and Integer settings
    QLatin1String defaultText = {}; // for String settings
    int minimum = 0;                // the range of the option's spin field, when it has one:
    int maximum = 0;                // values outside it are read as the nearest limit
    int step = 1;                   // the spin field's increment
    bool savedAtClose = true;       // false for options only read at start
    Default defaultFrom = Default::Fixed;
    Rule rule = Rule::Plain;
    bool MainWindowOptions::*readOnlyWhen = nullptr; // read only when this option is on

    SettingType type() const { return SettingType(field.index()); }
    bool hasRange() const { return minimum < maximum; }
};

// Every fixed key of the main window's options, grouped by section. The report
// columns and wish-list column widths are kept in sections of their own, below.
std::span<const MainWindowSetting> mainWindowSettings();

inline constexpr QLatin1String kReportColumnsShowSection{"Report Columns Show"};
inline constexpr QLatin1String kReportColumnsWidthSection{"Report Columns Width"};
inline constexpr QLatin1String kWishlistColumnsWidthSection{"Wishlist Columns Width"};

// The key of wish-list column 2 + index, and its built-in width.
QString wishlistColumnKey(int index);
QList<int> defaultWishlistColumnWidths();

// The built-in top (left) of the window: centred on the screen, halves rounded to even.
int centredWindowOffset(int screenExtent, int windowExtent);

// Every option at its default.
MainWindowOptions defaultMainWindowOptions(const MainWindowReadContext &context);

// Reads every option the main window reads at start; absent and unreadable values
// take their defaults.
void readMainWindowOptions(const SettingsFile &file, MainWindowOptions &options, const MainWindowReadContext &context);

// Saves the options the main window saves when it closes, all in one replacement of the
// file. When the file cannot be written the error is returned and none of them is saved.
Result writeMainWindowOptions(SettingsFile &file, const MainWindowOptions &options);
