/*
 * Turns search and product page requests into Open Library calls and rewrites the JSON that comes
 * back as XML or HTML. LookupProxy checks the request, builds the outgoing address, fetches it
 * through m_client and, in the callback, hands the body to searchAnswer or productPage. Those
 * builders keep no request data, so what an answer needs from its request travels in the lambda
 * captures, next to the fixed m_addresses. Requests arrive through answer, or through
 * answerLocally, which first decides whether the address belongs to the proxy and then uses the
 * same routes. Failures come back as plain-text answers with an error status.
 */
#include "lookup/LookupProxy.h"

#include "lookup/LookupRequests.h"
#include "lookup/LookupServices.h"

#include "core/TextCodec.h"
#include "editing/IsbnCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QXmlStreamWriter>

namespace LookupProxyAnswers {

namespace {

// Used both as the limit sent to Open Library and as the divisor for TotalPages; the two must
// agree, or the page count would not match the pages served.
constexpr int kPageSize = 10;

// The line feed ends the text for a reader of the raw answer; answerLocally trims it off again
// when it turns the body into an error message.
LookupProxyAnswer errorAnswer(int status, const QByteArray &text)
{
    return {status, QByteArrayLiteral("text/plain; charset=utf-8"), text + '\n'};
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A missing key or a value that is not an array reads as an empty array and gives an empty string.
// Going through QVariant also turns a number into text, which QJsonValue::toString would not.
QString firstString(const QJsonObject &document, const char *key)
{
    const QJsonArray values = document.value(QLatin1String(key)).toArray();
    return values.isEmpty() ? QString() : values.first().toVariant().toString();
}

// A whole number from 0 to kMaximumNumber, as a number or as digits; otherwise empty.
// Checked before the conversion, which is undefined for a double outside qint64.
QString numberText(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!(number >= 0 && number <= double(kMaximumNumber)))
            return QString();
        return QString::number(qint64(number));
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        // Twelve digits are at most 999999999999, which is kMaximumNumber, so the length check
        // alone keeps the text in range and no conversion is needed. Leading zeros stay as given.
        if (text.isEmpty() || text.size() > 12)
            return QString();
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return QString();
        }
        return text;
    }
    return QString();
}

// Clamps before converting, since a double outside qint64 has no defined conversion. The negated
// comparison sends NaN to 0 together with zero and negative counts.
qint64 totalResults(double found)
{
    if (!(found > 0))
        return 0;
    if (found >= double(kMaximumTotalResults))
        return kMaximumTotalResults;
    return qint64(found);
}

// An empty text passes, so callers check the length themselves.
bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        // QChar::isDigit accepts the digits of other scripts too; the limit of 127 leaves only "0"
        // to "9".
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

// Nine digits and a check character, "0" to "9" or "X": an ISBN-10, its check digit right or not.
bool hasIsbn10Form(const QString &text)
{
    // The length is tested first, which makes reading the character at index 9 below valid.
    if (text.size() != 10 || !allDigits(QStringView(text).left(9)))
        return false;
    const QChar check = text.at(9);
    return allDigits(QStringView(&check, 1)) || check == u'X' || check == u'x';
}

// Picks one ISBN in order of preference, with a full pass over the list for each kind, so a
// 13-digit entry late in the list still wins over a 10-digit one at its start. Without a usable
// entry the result is empty and searchAnswer writes no EAN element.
QString eanOf(const QJsonObject &document)
{
    const QJsonArray isbns = document.value(QLatin1String("isbn")).toArray();
    for (const QJsonValue &value : isbns) {
        const QString isbn = value.toString();
        if (isbn.size() == 13 && allDigits(isbn))
            return isbn;
    }
    for (const QJsonValue &value : isbns) {
        const QString isbn = value.toString();
        const QString converted = isbn13FromIsbn10(isbn);
        // isbn13FromIsbn10 hands back its input when it cannot convert, so a changed text is the
        // sign of success.
        if (converted != isbn)
            return converted;
    }
    // An ISBN-10 with a wrong check digit is passed on as it was given.
    for (const QJsonValue &value : isbns) {
        const QString isbn = value.toString();
        if (hasIsbn10Form(isbn))
            return isbn;
    }
    return QString();
}

// Writes the element even when the value is empty, for parts of the answer that should be present
// regardless; writeIfPresent is for the optional ones.
void writeText(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeTextElement(name, xmlSafeText(value));
}

void writeIfPresent(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    // Filtered before the test, so a value made up only of characters XML cannot hold counts as
    // absent instead of leaving an empty element.
    const QString safe = xmlSafeText(value);
    if (!safe.isEmpty())
        xml.writeTextElement(name, safe);
}

void writeImage(QXmlStreamWriter &xml, const QString &name, const QString &url)
{
    xml.writeStartElement(name);
    writeText(xml, QStringLiteral("URL"), url);
    xml.writeEndElement();
}

} // namespace

QString xmlSafeText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A valid pair is copied whole, and ++i steps over its second half. Without that, the next
        // round would see a lone low surrogate and drop it, splitting the character.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            safe += text.at(i);
            safe += text.at(++i);
            continue;
        }
        if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF || (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D))
            continue;
        safe += text.at(i);
    }
    return safe;
}

QString isbn13FromIsbn10(const QString &isbn10)
{
    // Only an ISBN-10 whose check digit is right names a book; a new check digit on a
    // wrong one would make a valid-looking ISBN-13 of a different book.
    const QString upper = isbn10.toUpper();
    // The form check comes first, so IsValidIsbn10 sees only ten characters of the right kind.
    // Upper-casing lets a final "x" through as "X".
    if (!hasIsbn10Form(upper) || !IsValidIsbn10(upper))
        return isbn10;
    const QString body = QStringLiteral("978") + upper.left(9);
    // Weights alternate 1 and 3 from the left. For 0306406152 the body is 978030640615, the sum is
    // 93, and 10 - 3 gives 7, so the result is 9780306406157. The outer % 10 turns the 10 that a
    // sum ending in 0 produces into the digit 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += body.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return body + QString::number((10 - sum % 10) % 10);
}

// Anchored at the start and limited to one to twelve digits, because an accepted key is placed in
// an Open Library address as it stands.
bool isWorkKey(const QString &key)
{
    static const QRegularExpression pattern(QStringLiteral("^OL[0-9]{1,12}W$"));
    return pattern.match(key).hasMatch();
}

// The field list has to cover what searchAnswer reads from each document; a field left out here
// would just be missing from the items, without an error.
QUrl openLibrarySearchUrl(const QString &openLibrary, const QString &keywords, int page)
{
    // Built by hand so that the keywords are sent fully percent-encoded, "+" included.
    const QString query = QStringLiteral("q=") + QString::fromLatin1(keywords.toUtf8().toPercentEncoding()) +
                          QStringLiteral("&page=") + QString::number(page) + QStringLiteral("&limit=") +
                          QString::number(kPageSize) +
                          QStringLiteral("&fields=key,title,author_name,publisher,isbn,number_of_pages_median,"
                                         "first_publish_year,cover_i");
    // StrictMode makes QUrl take the hand-encoded query as it is, instead of trying to repair it
    // as the default tolerant mode does.
    const QUrl url(serviceBase(openLibrary) + QStringLiteral("/search.json?") + query, QUrl::StrictMode);
    return url;
}

// The key is inserted without encoding, so it must have passed isWorkKey first, as answerProduct
// sees to.
QUrl openLibraryWorkUrl(const QString &openLibrary, const QString &key)
{
    return QUrl(serviceBase(openLibrary) + QStringLiteral("/works/") + key + QStringLiteral(".json"));
}

// Fills search step by step, so after a false return it may hold some values already and must not
// be used.
bool readSearchRequest(const QUrl &request, LookupProxySearch &search)
{
    const QUrlQuery query(request);
    if (!query.hasQueryItem(QStringLiteral("keywords")))
        return false;
    // The raw value, decoded here so that bytes that are not UTF-8 are refused rather
    // than replaced.
    const QByteArray keywords = QByteArray::fromPercentEncoding(
        query.queryItemValue(QStringLiteral("keywords"), QUrl::FullyEncoded).toLatin1());
    if (!TextCodec::isUtf8(keywords))
        return false;
    search.keywords = QString::fromUtf8(keywords);
    if (search.keywords.trimmed().isEmpty())
        return false;
    const QString page = query.queryItemValue(QStringLiteral("itempage"));
    // Starts as true because toInt, which would set it, is skipped when itempage is absent or
    // empty and page 1 is assumed.
    bool isNumber = true;
    search.page = page.isEmpty() ? 1 : page.toInt(&isNumber);
    if (!isNumber || search.page < 1 || search.page > 100000)
        return false;
    search.country = query.queryItemValue(QStringLiteral("country"));
    search.version = query.queryItemValue(QStringLiteral("version"));
    return true;
}

LookupProxyAnswer searchAnswer(const QByteArray &openLibraryJson, const LookupProxySearch &search,
                               const LookupProxyAddresses &addresses)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(openLibraryJson, &error);
    // Broken or unexpected data from Open Library is answered with 502, telling the caller that
    // the source failed and not the request.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return errorAnswer(502, "Open Library's answer is not JSON");
    const QJsonObject root = json.object();
    if (!root.value(QLatin1String("numFound")).isDouble())
        return errorAnswer(502, "Open Library's answer has no numFound");
    const qint64 found = totalResults(root.value(QLatin1String("numFound")).toDouble());
    // Rounds up so that a partly filled last page counts: 41 results give (41 + 9) / 10 = 5 pages,
    // and 0 results give 0.
    const qint64 pages = (found + kPageSize - 1) / kPageSize;
    const QString covers = serviceBase(addresses.openLibraryCovers);

    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ItemSearchResponse"));
    xml.writeStartElement(QStringLiteral("OperationRequest"));
    writeText(xml, QStringLiteral("Source"), QStringLiteral("Open Library"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Items"));
    // Echoes the request's parameters; the two end calls after Keywords close ItemSearchRequest
    // and Request, so the totals land directly under Items.
    xml.writeStartElement(QStringLiteral("Request"));
    writeText(xml, QStringLiteral("IsValid"), QStringLiteral("True"));
    xml.writeStartElement(QStringLiteral("ItemSearchRequest"));
    writeText(xml, QStringLiteral("Country"), search.country);
    writeText(xml, QStringLiteral("ItemPage"), QString::number(search.page));
    writeText(xml, QStringLiteral("Keywords"), search.keywords);
    xml.writeEndElement();
    xml.writeEndElement();
    writeText(xml, QStringLiteral("TotalResults"), QString::number(found));
    writeText(xml, QStringLiteral("TotalPages"), QString::number(pages));
    const QJsonArray docs = root.value(QLatin1String("docs")).toArray();
    // A missing "docs" reads as an empty array and yields an answer with totals but no items. An
    // entry that is not an object becomes an Item with empty ItemAttributes.
    for (const QJsonValue &value : docs) {
        const QJsonObject document = value.toObject();
        // Keeps the part after the last slash: "/works/OL45804W" becomes "OL45804W".
        const QString key = xmlSafeText(document.value(QLatin1String("key")).toString().section(u'/', -1));
        xml.writeStartElement(QStringLiteral("Item"));
        writeIfPresent(xml, QStringLiteral("ASIN"), key);
        if (!key.isEmpty())
            writeText(xml, QStringLiteral("DetailPageURL"), addresses.productPrefix + key);
        const QString cover = numberText(document.value(QLatin1String("cover_i")));
        if (!cover.isEmpty()) {
            writeImage(xml, QStringLiteral("SmallImage"),
                       covers + QStringLiteral("/b/id/") + cover + QStringLiteral("-S.jpg"));
            writeImage(xml, QStringLiteral("LargeImage"),
                       covers + QStringLiteral("/b/id/") + cover + QStringLiteral("-L.jpg"));
        }
        xml.writeStartElement(QStringLiteral("ItemAttributes"));
        writeIfPresent(xml, QStringLiteral("Title"), document.value(QLatin1String("title")).toString());
        const QJsonArray authors = document.value(QLatin1String("author_name")).toArray();
        // Each author gets an element of its own, in the order given.
        for (const QJsonValue &author : authors)
            writeIfPresent(xml, QStringLiteral("Author"), author.toString());
        writeIfPresent(xml, QStringLiteral("Publisher"), firstString(document, "publisher"));
        writeIfPresent(xml, QStringLiteral("EAN"), eanOf(document));
        writeIfPresent(xml, QStringLiteral("NumberOfPages"),
                       numberText(document.value(QLatin1String("number_of_pages_median"))));
        writeIfPresent(xml, QStringLiteral("PublicationDate"),
                       numberText(document.value(QLatin1String("first_publish_year"))));
        // Closes ItemAttributes and then Item; the pair after the loop closes Items and the root.
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return {200, QByteArrayLiteral("text/xml; charset=utf-8"), body};
}

LookupProxyAnswer productPage(const QByteArray &workJson, const QString &key, const LookupProxyAddresses &addresses)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(workJson, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return errorAnswer(502, "Open Library's answer is not JSON");
    const QJsonObject work = json.object();
    const QJsonValue descriptionValue = work.value(QLatin1String("description"));
    // Open Library gives a description either as plain text or as an object with a "value"; when
    // it is missing, both ways end in an empty string.
    const QString description = descriptionValue.isObject()
                                    ? descriptionValue.toObject().value(QLatin1String("value")).toString()
                                    : descriptionValue.toString();
    const QString title = xmlSafeText(work.value(QLatin1String("title")).toString());
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + htmlEscaped(title) +
                   QStringLiteral("</title></head>\n<body>\n<h1>") + htmlEscaped(title) + QStringLiteral("</h1>\n");
    if (!description.trimmed().isEmpty()) {
        // Filtered first and escaped last, so the escaping covers exactly the text that goes into
        // the page.
        QString text = xmlSafeText(description);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        page += QStringLiteral("<div class=\"bucket\" id=\"productDescription\"><h2>Product Description</h2>\n") +
                htmlEscaped(text) + QStringLiteral("\n</div>\n");
    }
    // Escaping covers quotation marks too, which keeps the address inside the href attribute.
    page += QStringLiteral("<p><a href=\"") + htmlEscaped(serviceBase(addresses.openLibrary)) +
            QStringLiteral("/works/") + htmlEscaped(key) + QStringLiteral("\">Open Library</a></p>\n</body></html>\n");
    return {200, QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8()};
}

} // namespace LookupProxyAnswers

LookupProxy::LookupProxy(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &clientSettings,
                         QObject *parent)
    : QObject(parent), m_addresses(addresses), m_client(clientSettings)
{
}

LookupProxy::LookupProxy(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &clientSettings,
                         QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_addresses(addresses), m_client(clientSettings, network)
{
}

// Bad requests run done before this returns, while fetched answers run it from the client's
// callback, so a caller must be ready for either. The callbacks use m_addresses through this, so
// the proxy has to outlive its pending requests.
void LookupProxy::answer(const QUrl &request, std::function<void(const LookupProxyAnswer &)> done)
{
    using namespace LookupProxyAnswers;
    const QString path = request.path();
    if (path == QLatin1String("/amazon/aws_generate.php")) {
        LookupProxySearch search;
        if (!readSearchRequest(request, search)) {
            done(errorAnswer(400, "keywords and a positive itempage are needed"));
            return;
        }
        m_client.get(openLibrarySearchUrl(m_addresses.openLibrary, search.keywords, search.page),
                     [this, search, done](const HttpAnswer &answer) {
                         if (!answer.ok) {
                             done(errorAnswer(502, "Open Library did not answer"));
                             return;
                         }
                         done(searchAnswer(answer.body, search, m_addresses));
                     });
        return;
    }
    if (path.startsWith(QLatin1String("/product/"))) {
        // "/product/" is 9 characters long, so mid(9) leaves only the key.
        answerProduct(path.mid(9), std::move(done));
        return;
    }
    done(errorAnswer(404, "not found"));
}

void LookupProxy::answerProduct(const QString &key, std::function<void(const LookupProxyAnswer &)> done)
{
    using namespace LookupProxyAnswers;
    if (!isWorkKey(key)) {
        done(errorAnswer(404, "not a work key"));
        return;
    }
    m_client.get(openLibraryWorkUrl(m_addresses.openLibrary, key), [this, key, done](const HttpAnswer &answer) {
        if (!answer.ok) {
            // A 404 is passed on, since the work does not exist; other failures, including status
            // 0 when no answer arrived, become 502.
            done(errorAnswer(answer.status == 404 ? 404 : 502, "Open Library did not answer"));
            return;
        }
        done(productPage(answer.body, key, m_addresses));
    });
}

// Returns false without touching done when the address is not the proxy's, leaving the request to
// the caller. On true, the outcome goes to done.
bool LookupProxy::answerLocally(const QUrl &url, const std::function<void(const HttpAnswer &)> &done)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    const QUrl builtin(builtinProxyBase());
    // Only scheme and host are compared, so an unknown path on the built-in host is taken as well
    // and gets the 404 from answer.
    const bool search = url.scheme() == builtin.scheme() && url.host() == builtin.host();
    // The prefix is compared as text with the fully encoded address, so it has to be written in
    // that form. The rest must be a bare work key; an address with a query after the key is not
    // taken.
    const bool product = !m_addresses.productPrefix.isEmpty() && address.startsWith(m_addresses.productPrefix) &&
                         LookupProxyAnswers::isWorkKey(address.mid(m_addresses.productPrefix.size()));
    if (!search && !product)
        return false;
    // Holds its own copy of done because a fetched answer arrives after this function has returned
    // and the caller's reference may be gone.
    auto reply = [done](const LookupProxyAnswer &answer) {
        HttpAnswer http;
        http.status = answer.status;
        http.ok = answer.status >= 200 && answer.status < 300;
        if (http.ok)
            http.body = answer.body;
        else
            http.error = QString::fromUtf8(answer.body).trimmed();
        done(http);
    };
    if (search)
        answer(url, reply);
    else
        answerProduct(address.mid(m_addresses.productPrefix.size()), reply);
    return true;
}
