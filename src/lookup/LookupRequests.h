#pragma once

#include <QString>
#include <QUrl>

struct LookupServices;

// The text a search sends and the text its two web-search links use.
struct SearchText
{
    QString search;
    QString display;
};

// The search text of a book editor: its ISBN when author and title are both empty,
// else the query text (author, a space, title) with every space sent as "%20" and
// every "&" as "%26". Both are trimmed of blanks after the replacements, so a query
// that starts with a space starts with "%20". Every other byte of the UTF-8 text
// outside the unreserved characters (letters, digits, "-", ".", "_", "~") is
// percent-encoded as well, "%" itself as "%25", so the proxy reads the text as typed.
SearchText buildSearchText(const QString &author, const QString &title, const QString &isbn);

// The search text of a query text, encoded as above; its display text is the query
// trimmed.
SearchText searchTextOfQuery(const QString &query);

// The query text an editor passes: its author text, one space, its title text.
QString lookupQueryText(const QString &author, const QString &title);

// The search request for one page: path "/amazon/aws_generate.php" with "country",
// "itempage", "version" and "keywords", in that order. The search text's "%" escapes
// are sent as they are; any other byte outside the unreserved characters, and a "%"
// that starts no escape, is percent-encoded.
QUrl searchRequestUrl(const QString &proxyBase, const QString &siteCode, int page, const QString &searchText);

// The address the built-in proxy's search requests go to.
QString builtinProxyBase();

// LibraryThing's "/isbn/<EAN>" page, which answers with a redirect to the book's page.
QUrl libraryThingIsbnUrl(const LookupServices &services, const QString &ean);
// The book's descriptions page: the site's base address, the redirect's Location, then
// "/descriptions". An absolute Location is taken as its path and query on the site.
QUrl libraryThingDescriptionsUrl(const LookupServices &services, const QByteArray &location);
// ISBNdb's "/api/books.xml" with "access_key", "results" = "texts", "index1" = "isbn"
// and "value1" = the EAN, in that order.
QUrl isbndbBookUrl(const LookupServices &services, const QString &ean);
