#pragma once

#include <QString>

class SettingsFile;

// The addresses of the online services, each a base address with its scheme and
// without a trailing '/', from section "Services" of the settings file. Tests and
// users point them elsewhere, for instance at a server on 127.0.0.1.
struct LookupServices
{
    // The lookup proxy, or "builtin" to answer searches inside the program.
    QString lookupProxy = QStringLiteral("builtin");
    QString openLibrary = QStringLiteral("https://openlibrary.org");
    QString openLibraryCovers = QStringLiteral("https://covers.openlibrary.org");
    QString isbndb = QStringLiteral("http://isbndb.com");
    QString isbndbKey = QStringLiteral("K7QP4MXD");
    QString libraryThing = QStringLiteral("https://www.librarything.com");

    bool builtinProxy() const { return lookupProxy.compare(QLatin1String("builtin"), Qt::CaseInsensitive) == 0; }

    // Every address as the settings file holds it, the defaults where a key is absent
    // or empty.
    static LookupServices read(const SettingsFile &settings);
};

// The address without trailing slashes and surrounding blanks.
QString serviceBase(const QString &address);
