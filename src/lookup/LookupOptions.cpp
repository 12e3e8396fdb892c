/*
 * Turns the main window's stored options into lookup options, and maps list positions to the names
 * and codes that go with them. The lists are tied together by index alone, so an entry added to
 * one must take the same place in its counterpart or enum.
 */
#include "lookup/LookupOptions.h"

#include "settings/MainWindowSettings.h"

LookupOptions LookupOptions::from(const MainWindowOptions &options)
{
    LookupOptions lookup;
    lookup.enableDescriptions = options.enableLibraryThing;
    // Any number other than 1 or 2 falls back to LibraryThing, so an out-of-range setting still
    // selects a service. The test-only read time-out is not copied and stays 0.
    lookup.descriptionService = options.descriptionService == 1   ? DescriptionService::Isbndb
                                : options.descriptionService == 2 ? DescriptionService::Amazon
                                                                  : DescriptionService::LibraryThing;
    lookup.itemsToRetrieve = options.itemsToRetrieve;
    lookup.timeoutSeconds = options.timeoutSeconds;
    lookup.countrySite = options.countrySite;
    lookup.saveCheckedItems = options.saveCheckedItems;
    lookup.autoSelect = options.autoSelect;
    lookup.proxy = options.proxy;
    lookup.proxyName = options.proxyName;
    lookup.proxyPort = options.proxyPort;
    lookup.lowQualityThumbnails = options.lowQualityDownloads;
    lookup.lowQualityImports = options.lowQualityImports;
    return lookup;
}

QStringList lookupSiteNames()
{
    return {QStringLiteral("United States"), QStringLiteral("United Kingdom"), QStringLiteral("Canada"),
            QStringLiteral("France"),        QStringLiteral("Germany"),        QStringLiteral("Japan")};
}

QString lookupSiteCode(int countrySite)
{
    static const QStringList codes = {QStringLiteral("com"), QStringLiteral("co.uk"), QStringLiteral("ca"),
                                      QStringLiteral("fr"),  QStringLiteral("de"),    QStringLiteral("co.jp")};
    // Index 1 gives "co.uk"; a negative or too large index gives "com". The order must match
    // lookupSiteNames().
    return codes.value(countrySite, codes.first());
}

QStringList descriptionServiceNames()
{
    return {QStringLiteral("Library Thing"), QStringLiteral("ISBNdb"), QStringLiteral("Amazon")};
}

bool descriptionServiceForCommandName(const QString &name, DescriptionService &service)
{
    // The position found is cast straight to DescriptionService: "isbndb" is at 1, which is
    // Isbndb. Matching is case-sensitive, and an unknown name leaves service untouched.
    const QStringList names = {QStringLiteral("library-thing"), QStringLiteral("isbndb"), QStringLiteral("amazon")};
    const int index = names.indexOf(name);
    if (index < 0)
        return false;
    service = DescriptionService(index);
    return true;
}
