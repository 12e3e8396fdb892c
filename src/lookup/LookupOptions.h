#pragma once

#include <QString>
#include <QStringList>

struct MainWindowOptions;

// Which service supplies the description of the selected result.
enum class DescriptionService
{
    LibraryThing = 0,
    Isbndb = 1,
    Amazon = 2
};

// The lookup options of the main window's options pages, as the lookup reads them.
struct LookupOptions
{
    bool enableDescriptions = true; // "Enable Importing Descriptions"
    DescriptionService descriptionService = DescriptionService::LibraryThing;
    int itemsToRetrieve = 10; // 10 to 50
    int timeoutSeconds = 15;  // "Download Timeout"; a read waits twice as long
    int countrySite = 0;      // index into lookupSiteNames()
    bool saveCheckedItems = true;
    bool autoSelect = true;
    bool proxy = false;
    QString proxyName;
    int proxyPort = 8080;
    bool lowQualityThumbnails = false;
    bool lowQualityImports = false; // counts only while lowQualityThumbnails is on
    // A read time-out in milliseconds that replaces twice "Download Timeout" when
    // positive; for tests that must not wait seconds for a silent server.
    int readTimeoutOverrideMilliseconds = 0;

    // The result pages a search asks for at most.
    int maximumPages() const { return qMax(1, itemsToRetrieve / 10); }
    int readTimeoutMilliseconds() const
    {
        return readTimeoutOverrideMilliseconds > 0 ? readTimeoutOverrideMilliseconds : timeoutSeconds * 2 * 1000;
    }
    bool importLowQualityCover() const { return lowQualityThumbnails && lowQualityImports; }

    static LookupOptions from(const MainWindowOptions &options);
};

// The "Amazon Location" entries in order, and the site code each sends.
QStringList lookupSiteNames();
QString lookupSiteCode(int countrySite);

// The description sources in the order of their choice: "Library Thing", "ISBNdb", "Amazon".
QStringList descriptionServiceNames();
// The service named so (as the command line takes it: library-thing, isbndb, amazon).
bool descriptionServiceForCommandName(const QString &name, DescriptionService &service);
