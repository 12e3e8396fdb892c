#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

// The presentation rules of the options page, kept apart from its widgets: which
// controls are offered for the state of its check boxes, and which modules can be
// chosen to open at start-up.
namespace OptionsRules {

// The captions of the modules of the navigation bar.
inline constexpr QLatin1String kBrowseBooks{"Browse Books"};
inline constexpr QLatin1String kSearchBooks{"Search Books"};
inline constexpr QLatin1String kReadBooks{"Read Books"};
inline constexpr QLatin1String kWishList{"Wish List"};
inline constexpr QLatin1String kTools{"Tools"};

// The check boxes (and module entries) of the page that other controls depend on.
struct Switches
{
    bool autosave = true;             // "Automatically Save Database Every"
    bool saveActivePanel = true;      // "Remember Current Module"
    bool showReadBooks = true;        // "Read Books" in "Enabled Modules"
    bool showWishList = true;         // "Wish List" in "Enabled Modules"
    bool showFlags = true;            // "Show Overdue Flags"
    bool lowQualityDownloads = false; // "Use Low Quality Thumbnails"
    bool enableDescriptions = true;   // "Enable Importing Descriptions"
    bool enableDownloads = true;      // "Enable Downloading From Web Services"
    bool proxy = false;               // "Use Proxy Server"

    bool operator==(const Switches &) const = default;
};

// What the page shows and enables for a state of its switches.
struct Presentation
{
    bool minutesEnabled = false;              // the autosave minutes
    bool startupModuleEnabled = false;        // "Default Module"
    bool readingGroupVisible = false;         // group "Reading Options"
    bool wishListGroupVisible = false;        // group "Wish List View"
    bool flagsNowOffered = false;             // "Show Current Month As Overdue", visible and enabled
    bool lowQualityImportOffered = false;     // "Use Low Quality Import Image", visible and enabled
    bool descriptionProvidersVisible = false; // "Default Description Service Provider" and its choices
    bool proxyFieldsVisible = false;          // "Proxy Server Name", "Port" and their fields

    bool operator==(const Presentation &) const = default;
};

Presentation present(const Switches &switches);

// The entries of "Default Module", in their order: "Browse Books", "Search Books",
// "Read Books" and "Wish List" when enabled, "Tools".
QStringList startupModules(bool showReadBooks, bool showWishList);

// The entry to choose after the list was refilled: the one equal to the text chosen
// before, else the first.
int startupModuleChoice(const QStringList &modules, const QString &chosenBefore);

} // namespace OptionsRules
