/*
 * Builds the addresses of web and image searches and reads their hosts from the settings file. The
 * host goes into the address as it stands; just the query passes through FormUrlEncode, so a
 * configured host must already be fit for an address.
 */
#include "editing/WebAddresses.h"

#include "catalog/DataDirectory.h"
#include "settings/SettingsFile.h"

#include <QByteArray>

namespace {

const QString kDefaultSearchHost = QStringLiteral("www.google.com");

// Compares against ASCII alone, so the bytes of a multi-byte UTF-8 character are never kept and
// come out as percent codes.
bool keptInFormUrl(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '@':
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
        return true;
    default:
        return false;
    }
}

QString servicesHost(const DataDirectory &dataDirectory, const QString &key)
{
    // Read on every search, so that an edited settings file counts at once.
    const SettingsFile settings(dataDirectory.settingsPath());
    return settings.readString(QStringLiteral("Services"), key, kDefaultSearchHost);
}

} // namespace

QString FormUrlEncode(const QString &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    QString encoded;
    // Encoding works byte by byte: "C# é" becomes "C%23+%c3%a9", the last letter taking two codes.
    const QByteArray bytes = text.toUtf8();
    // Three characters per byte is the most a byte can need.
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (c == ' ') {
            encoded += u'+';
        } else if (keptInFormUrl(c)) {
            encoded += QLatin1Char(c);
        } else {
            // Where char is signed, a byte above 0x7f is negative, and the shift below would give
            // an index outside kHex.
            const auto byte = static_cast<unsigned char>(c);
            encoded += u'%';
            encoded += QLatin1Char(kHex[byte >> 4]);
            encoded += QLatin1Char(kHex[byte & 0x0f]);
        }
    }
    return encoded;
}

QString WebSearchAddress(const QString &host, const QString &query)
{
    return QStringLiteral("https://") + host + QStringLiteral("/search?q=") + FormUrlEncode(query);
}

QString WebSearchAddress(const QString &host, const QString &title, const QString &author)
{
    return WebSearchAddress(host, title + u' ' + author);
}

QString ImageSearchAddress(const QString &host, const QString &query)
{
    return QStringLiteral("https://") + host + QStringLiteral("/images?q=") + FormUrlEncode(query);
}

QString WebSearchHost(const DataDirectory &dataDirectory)
{
    return servicesHost(dataDirectory, QStringLiteral("Web Search Host"));
}

QString ImageSearchHost(const DataDirectory &dataDirectory)
{
    return servicesHost(dataDirectory, QStringLiteral("Image Search Host"));
}
