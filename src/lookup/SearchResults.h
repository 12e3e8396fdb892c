#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One result of a search, as the results list keeps it.
struct LookupResult
{
    QString caption; // the title
    QString asin;
    QString thumbnailUrl;
    QString publisher;
    QString ean;
    QString binding;
    QString pages;
    QString largeImageUrl;
    QString year;   // the first four characters of the publication date
    QString author; // the first author
    QString productUrl;

    bool operator==(const LookupResult &) const = default;
};

// One page of a search answer.
struct SearchPage
{
    bool readable = false; // false: the answer is not XML
    int totalPages = 1;
    int totalResults = 0;
    QList<LookupResult> results;
};

// Reads one page of the lookup proxy's answer. The results element is the document
// element's second child element: "TotalPages" (1 when missing or not a number) and
// "TotalResults" (0 when missing) are its children, and every child element from the
// fourth on is one result. The thumbnail comes from "SmallImage" when
// lowQualityThumbnails is set, else from "LargeImage". A missing element gives an
// empty value.
SearchPage parseSearchPage(const QByteArray &answer, bool lowQualityThumbnails);
