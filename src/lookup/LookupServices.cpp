/*
 * Reads the service addresses from the settings file over the defaults that LookupServices carries
 * in its member initialisers. Each value passes through serviceBase(), so other code can append a
 * path starting with "/" directly.
 */
#include "lookup/LookupServices.h"

#include "settings/SettingsFile.h"

namespace {

void readAddress(const SettingsFile &settings, const char *key, QString &address)
{
    // A value of only blanks or slashes is reduced to nothing here and so leaves the default in
    // place.
    const QString value = serviceBase(settings.readString(QStringLiteral("Services"), QLatin1String(key)));
    if (!value.isEmpty())
        address = value;
}

} // namespace

QString serviceBase(const QString &address)
{
    // Blanks go first, since a trailing one would hide the slashes from the loop: "host// "
    // becomes "host".
    QString base = address.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

LookupServices LookupServices::read(const SettingsFile &settings)
{
    LookupServices services;
    readAddress(settings, "Lookup Proxy", services.lookupProxy);
    readAddress(settings, "Open Library", services.openLibrary);
    readAddress(settings, "Open Library Covers", services.openLibraryCovers);
    readAddress(settings, "ISBNdb", services.isbndb);
    readAddress(settings, "ISBNdb Key", services.isbndbKey);
    readAddress(settings, "LibraryThing", services.libraryThing);
    return services;
}
