// Every reader of what the online services answer, each on the same bytes: the search
// page XML, the ISBNdb XML, the description pages and Open Library's JSON.
#include "FuzzScratch.h"

#include "lookup/DescriptionText.h"
#include "lookup/LookupProxy.h"
#include "lookup/SearchResults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView view = FuzzBytes(data, size);
    const QByteArray bytes(view.data(), view.size());

    (void)parseSearchPage(bytes, false);
    (void)parseSearchPage(bytes, true);
    (void)isbndbDescription(bytes);
    (void)libraryThingDescription(bytes);
    (void)productPageDescription(bytes);
    (void)removeTags(QString::fromUtf8(bytes));

    LookupProxySearch search;
    search.keywords = QStringLiteral("hobbit");
    const LookupProxyAddresses addresses{QStringLiteral("http://127.0.0.1:1"), QStringLiteral("http://127.0.0.1:2"),
                                         QStringLiteral("http://127.0.0.1:3/product/")};
    const LookupProxyAnswer answer = LookupProxyAnswers::searchAnswer(bytes, search, addresses);
    (void)parseSearchPage(answer.body, false);
    const LookupProxyAnswer page = LookupProxyAnswers::productPage(bytes, QStringLiteral("OL1W"), addresses);
    (void)productPageDescription(page.body);
    return 0;
}
