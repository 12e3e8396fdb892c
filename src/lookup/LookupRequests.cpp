#include "lookup/LookupRequests.h"

#include "lookup/LookupServices.h"

#include "core/ShelvanaVersion.h"

namespace {

bool isUnreserved(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendEscaped(QString &value, uchar c)
{
    static const char digits[] = "0123456789ABCDEF";
    value += u'%';
    value += QLatin1Char(digits[c >> 4]);
    value += QLatin1Char(digits[c & 0x0f]);
}

// Every UTF-8 byte of the text outside the unreserved characters as a "%" escape.
QString percentEncoded(const QString &text)
{
    QString value;
    for (const char byte : text.toUtf8()) {
        const auto c = uchar(byte);
        if (isUnreserved(c))
            value += QLatin1Char(byte);
        else
            appendEscaped(value, c);
    }
    return value;
}

// A value that may already carry "%" escapes, made fit for a query: the escapes stay,
// every other byte outside the unreserved characters is escaped, a "%" that starts no
// escape among them.
QString queryValue(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QString value;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = uchar(bytes.at(i));
        if (isUnreserved(c) ||
            (c == '%' && i + 2 < bytes.size() && isHexDigit(bytes.at(i + 1)) && isHexDigit(bytes.at(i + 2))))
            value += QLatin1Char(char(c));
        else
            appendEscaped(value, c);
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
    if (!author.isEmpty() || !title.isEmpty())
        return searchTextOfQuery(lookupQueryText(author, title));
    text.display = isbn.trimmed();
    text.search = percentEncoded(text.display);
    return text;
}

SearchText searchTextOfQuery(const QString &query)
{
    SearchText text;
    text.display = query.trimmed();
    // Spaces become "%20" before the text is trimmed, so only the other blanks at either
    // end are dropped; what is left is sent with every byte outside the unreserved
    // characters escaped, a space as "%20" and "&" as "%26" among them.
    qsizetype begin = 0;
    qsizetype end = query.size();
    const auto droppedBlank = [](QChar c) { return c.isSpace() && c != u' '; };
    while (begin < end && droppedBlank(query.at(begin)))
        ++begin;
    while (end > begin && droppedBlank(query.at(end - 1)))
        --end;
    text.search = percentEncoded(query.mid(begin, end - begin));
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
