/*
 * Builds the addresses of the lookup requests and the search text they carry. An editor's author,
 * title and ISBN become a SearchText, whose search part goes into searchRequestUrl() while its
 * display part stays readable. Escaping happens in two steps: searchTextOfQuery() escapes spaces
 * and "&" first, and queryValue() later encodes what is left without touching those escapes. The
 * functions keep no state.
 */
#include "lookup/LookupRequests.h"

#include "lookup/LookupServices.h"

#include "core/ShelvanaVersion.h"

namespace {

// Percent-encodes what a query value cannot hold as it is, keeping existing "%" escapes.
QString queryValue(const QString &text)
{
    // "%" is kept so that the "%20" and "%26" made by searchTextOfQuery() are not escaped a second
    // time. "&", "#" and "+" are absent, so they get encoded and cannot end or alter a parameter.
    static const QByteArray kept = QByteArrayLiteral("%!$'()*,;:@/?=-._~");
    QString value;
    // Works on UTF-8 bytes, so one character may give several escapes: "é" is C3 A9 and becomes
    // "%C3%A9".
    for (const char byte : text.toUtf8()) {
        const auto c = uchar(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.contains(byte))
            value += QLatin1Char(byte);
        else
            value += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return value;
}

} // namespace

QString lookupQueryText(const QString &author, const QString &title)
{
    return author + u' ' + title;
}

SearchText buildSearchText(const QString &author, const QString &title, const QString &isbn)
{
    SearchText text;
    // Tests for empty, not blank: a title of one space still takes the query branch and the ISBN
    // is ignored.
    if (author.isEmpty() && title.isEmpty()) {
        text.search = isbn;
        text.display = isbn;
    } else {
        return searchTextOfQuery(lookupQueryText(author, title));
    }
    text.search = text.search.trimmed();
    text.display = text.display.trimmed();
    return text;
}

SearchText searchTextOfQuery(const QString &query)
{
    SearchText text;
    text.display = query.trimmed();
    // The search text starts from the untrimmed query: an empty author with title "Dune" gives "
    // Dune", which is sent as "%20Dune" and displayed as "Dune".
    text.search = query;
    text.search.replace(u' ', QStringLiteral("%20"));
    text.search.replace(u'&', QStringLiteral("%26"));
    text.search = text.search.trimmed();
    return text;
}

QString builtinProxyBase()
{
    return QStringLiteral("builtin://lookup-proxy");
}

QUrl searchRequestUrl(const QString &proxyBase, const QString &siteCode, int page, const QString &searchText)
{
    const QString address = serviceBase(proxyBase) + QStringLiteral("/amazon/aws_generate.php?country=") +
                            queryValue(siteCode) + QStringLiteral("&itempage=") + QString::number(page) +
                            QStringLiteral("&version=") + QStringLiteral(SHELVANA_VERSION) +
                            QStringLiteral("&keywords=") + queryValue(searchText);
    return QUrl(address, QUrl::StrictMode);
}

QUrl libraryThingIsbnUrl(const LookupServices &services, const QString &ean)
{
    return QUrl(services.libraryThing + QStringLiteral("/isbn/") + queryValue(ean));
}

QUrl libraryThingDescriptionsUrl(const LookupServices &services, const QByteArray &location)
{
    // Without a Location there is no book page to build on, so the caller gets an empty, invalid
    // QUrl.
    if (location.isEmpty())
        return QUrl();
    QString path = QString::fromUtf8(location).trimmed();
    const QUrl asUrl(path);
    // A relative Location has no scheme and is used as it stands: "work/12" becomes
    // "/work/12/descriptions" after the base address. An absolute one loses its scheme and host,
    // so the request stays on the configured site.
    if (asUrl.isValid() && !asUrl.scheme().isEmpty())
        path = asUrl.path(QUrl::FullyEncoded) + (asUrl.hasQuery() ? u'?' + asUrl.query(QUrl::FullyEncoded) : QString());
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return QUrl(services.libraryThing + path + QStringLiteral("/descriptions"));
}

QUrl isbndbBookUrl(const LookupServices &services, const QString &ean)
{
    return QUrl(services.isbndb + QStringLiteral("/api/books.xml?access_key=") + queryValue(services.isbndbKey) +
                QStringLiteral("&results=texts&index1=isbn&value1=") + queryValue(ean));
}
