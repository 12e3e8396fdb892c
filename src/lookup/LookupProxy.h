#pragma once

#include "lookup/LookupHttpClient.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// Where the lookup proxy gets its data and how it names its product pages.
struct LookupProxyAddresses
{
    QString openLibrary;       // base address of Open Library
    QString openLibraryCovers; // base address of Open Library's covers
    QString productPrefix;     // a product page's address is this followed by the work key
};

// One answer of the lookup proxy.
struct LookupProxyAnswer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// The search parameters the proxy takes from a request.
struct LookupProxySearch
{
    QString country;
    int page = 1;
    QString version;
    QString keywords; // decoded
};

namespace LookupProxyAnswers {

constexpr qint64 kMaximumTotalResults = 1'000'000'000;
constexpr qint64 kMaximumNumber = 999'999'999'999;

// Open Library's search for the keywords: "/search.json" with q, page and limit 10 (and
// the fields the answer uses).
QUrl openLibrarySearchUrl(const QString &openLibrary, const QString &keywords, int page);
// A work's record: "/works/<key>.json".
QUrl openLibraryWorkUrl(const QString &openLibrary, const QString &key);

// Reads the parameters of "/amazon/aws_generate.php"; false when "keywords" is missing,
// blank or not UTF-8, or "itempage" is not a positive number.
bool readSearchRequest(const QUrl &request, LookupProxySearch &search);

// The search answer built from Open Library's search.json: an "ItemSearchResponse"
// whose second child "Items" holds "Request", "TotalResults", "TotalPages" and one
// "Item" per document. An answer that is not a JSON object with "numFound" gives 502.
// "numFound" is held between 0 and kMaximumTotalResults; a cover id, page count or year
// that is not a whole number from 0 to kMaximumNumber is left out. Every text is written
// through xmlSafeText.
LookupProxyAnswer searchAnswer(const QByteArray &openLibraryJson, const LookupProxySearch &search,
                               const LookupProxyAddresses &addresses);

// The product page of a work from its "/works/<key>.json" record: its description
// (text or {"value": text}) in a "productDescription" block after a heading line, or
// no such block without a description. All text is HTML-escaped.
LookupProxyAnswer productPage(const QByteArray &workJson, const QString &key, const LookupProxyAddresses &addresses);

// The text without the characters XML 1.0 cannot hold (controls other than tab, line
// feed and carriage return, U+FFFE, U+FFFF and surrogates without their pair), so that one
// odd title cannot spoil the whole answer.
QString xmlSafeText(const QString &text);

// True for an Open Library work key such as "OL45804W".
bool isWorkKey(const QString &key);

// The 13-digit form of a valid 10-digit ISBN ("978", the first nine digits, a new check
// digit). Any other text, an ISBN-10 with a wrong check digit included, is returned as given.
QString isbn13FromIsbn10(const QString &isbn10);

} // namespace LookupProxyAnswers

// The lookup proxy: answers "/amazon/aws_generate.php" searches and "/product/<key>"
// pages from Open Library. It keeps nothing between requests. The stand-alone server
// hands it every request; inside the program it answers the search client's requests
// without a server.
class LookupProxy : public QObject
{
    Q_OBJECT

public:
    LookupProxy(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &clientSettings,
                QObject *parent = nullptr);
    // A proxy whose requests go through a network manager shared with others.
    LookupProxy(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &clientSettings,
                QNetworkAccessManager *network, QObject *parent = nullptr);

    // Answers a request given by its path and query.
    void answer(const QUrl &request, std::function<void(const LookupProxyAnswer &)> done);

    // For LookupHttpClient::setLocalAnswerer: takes the built-in proxy's own search
    // addresses and its product pages.
    bool answerLocally(const QUrl &url, const std::function<void(const HttpAnswer &)> &done);

    const LookupProxyAddresses &addresses() const { return m_addresses; }

private:
    void answerProduct(const QString &key, std::function<void(const LookupProxyAnswer &)> done);

    LookupProxyAddresses m_addresses;
    LookupHttpClient m_client;
};
