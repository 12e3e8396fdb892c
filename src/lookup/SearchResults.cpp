/*
 * Turns the XML answer for one page into plain values. parseSearchPage() finds the results element
 * by position, reads the two totals by name and passes each item element to readResult(), which
 * copies its child texts. Missing parts need no checks of their own: a child looked up in a null
 * element is null again, and its text is empty.
 */
#include "lookup/SearchResults.h"

#include <QDomDocument>

namespace {

// The index counts from 0 and covers elements only, so text or comments between them do not shift
// it. Running past the last child stops the loop early and returns a null element.
QDomElement nthChildElement(const QDomElement &parent, int index)
{
    QDomElement child = parent.firstChildElement();
    for (int i = 0; i < index && !child.isNull(); ++i)
        child = child.nextSiblingElement();
    return child;
}

QString childText(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text();
}

LookupResult readResult(const QDomElement &item, bool lowQualityThumbnails)
{
    const QDomElement attributes = item.firstChildElement(QStringLiteral("ItemAttributes"));
    LookupResult result;
    result.caption = childText(attributes, QStringLiteral("Title"));
    result.asin = childText(item, QStringLiteral("ASIN"));
    result.thumbnailUrl = childText(
        item.firstChildElement(lowQualityThumbnails ? QStringLiteral("SmallImage") : QStringLiteral("LargeImage")),
        QStringLiteral("URL"));
    result.publisher = childText(attributes, QStringLiteral("Publisher"));
    result.ean = childText(attributes, QStringLiteral("EAN"));
    result.binding = childText(attributes, QStringLiteral("Binding"));
    result.pages = childText(attributes, QStringLiteral("NumberOfPages"));
    // Read whatever the thumbnail choice is, so the large cover's address is there even when the
    // list shows small images.
    result.largeImageUrl = childText(item.firstChildElement(QStringLiteral("LargeImage")), QStringLiteral("URL"));
    // A date such as 2009-05-01 gives 2009; a text shorter than four characters is kept whole.
    result.year = childText(attributes, QStringLiteral("PublicationDate")).left(4);
    result.author = childText(attributes, QStringLiteral("Author"));
    result.productUrl = childText(item, QStringLiteral("DetailPageURL"));
    return result;
}

} // namespace

SearchPage parseSearchPage(const QByteArray &answer, bool lowQualityThumbnails)
{
    SearchPage page;
    QDomDocument document;
    if (!document.setContent(answer))
        return page;
    page.readable = true;
    const QDomElement results = nthChildElement(document.documentElement(), 1);
    bool isNumber = false;
    const int totalPages = childText(results, QStringLiteral("TotalPages")).trimmed().toInt(&isNumber);
    page.totalPages = isNumber ? totalPages : 1;
    page.totalResults = childText(results, QStringLiteral("TotalResults")).trimmed().toInt();
    // Index 3 is the fourth child. With fewer children the element is null, the loop body does not
    // run and the list stays empty.
    for (QDomElement item = nthChildElement(results, 3); !item.isNull(); item = item.nextSiblingElement())
        page.results.append(readResult(item, lowQualityThumbnails));
    return page;
}
