/*
 * Runs a search as a chain of callbacks on one HTTP client. requestPage() asks for a page,
 * pageAnswered() parses it, and nextResult() works through its results until it asks for the next
 * page or ends. One request is pending at a time, because each step starts the next from its
 * answer.
 */
#include "lookup/SearchLoop.h"

#include "lookup/LookupHttpClient.h"
#include "lookup/LookupMessages.h"
#include "lookup/LookupRequests.h"

#include <QUrl>

SearchLoop::SearchLoop(LookupHttpClient &client, const SearchRequest &request, QObject *parent)
    : QObject(parent), m_client(client), m_request(request)
{
}

void SearchLoop::start()
{
    m_running = true;
    // requestPage() counts up before it asks, so the first request is for page 1.
    m_page = 0;
    m_totalPages = 1;
    m_totalResults = 0;
    m_itemCount = 0;
    requestPage();
}

void SearchLoop::requestPage()
{
    ++m_page;
    const QUrl url = searchRequestUrl(m_request.proxyBase, m_request.siteCode, m_page, m_request.searchText);
    const QString scratch =
        m_request.scratchFolder.isEmpty() ? QString() : m_request.scratchFolder + QStringLiteral("amazon.xml");
    m_client.get(
        url,
        [this](const HttpAnswer &answer) {
            if (!answer.ok) {
                m_running = false;
                emit failed(LookupMessages::UnableToConnectToAmazon);
                return;
            }
            pageAnswered(answer.body);
        },
        scratch);
}

void SearchLoop::pageAnswered(const QByteArray &body)
{
    const SearchPage page = parseSearchPage(body, m_request.lowQualityThumbnails);
    if (!page.readable) {
        // Cleared before the signal, so a listener that asks running() already gets false.
        m_running = false;
        emit failed(LookupMessages::UnableToProcessResponse);
        return;
    }
    m_totalPages = page.totalPages;
    m_totalResults = page.totalResults;
    if (m_totalResults == 0) {
        m_running = false;
        emit failed(LookupMessages::NoSearchResults);
        return;
    }
    m_pageResults = page.results;
    m_nextInPage = 0;
    nextResult();
}

void SearchLoop::nextResult()
{
    if (m_nextInPage < m_pageResults.size()) {
        // A copy, so the result stays valid through the signals below whatever their listeners do.
        const LookupResult result = m_pageResults.at(m_nextInPage++);
        const int itemNumber = ++m_itemCount;
        emit resultFound(itemNumber, m_totalResults, result);
        if (!m_request.downloadThumbnails || result.thumbnailUrl.isEmpty()) {
            emit thumbnailFetched(itemNumber, QByteArray());
            // Without a picture to wait for, the loop goes on by a direct call, one level deeper
            // for each such result in a row.
            nextResult();
            return;
        }
        const QString scratch =
            m_request.scratchFolder.isEmpty() ? QString() : m_request.scratchFolder + QStringLiteral("amazon.jpg");
        m_client.getPicture(
            QUrl(result.thumbnailUrl),
            [this, itemNumber](const HttpAnswer &answer) {
                // A failed picture leaves the placeholder; the search goes on.
                emit thumbnailFetched(itemNumber, answer.ok ? answer.body : QByteArray());
                nextResult();
            },
            scratch);
        return;
    }
    // Caps the total at the wanted pages: with a maximum of 3 and 10 pages reported, page 3 sets
    // the total to 3 and the search finishes.
    if (m_page == m_request.maximumPages)
        m_totalPages = m_page;
    if (m_page >= m_totalPages) {
        m_running = false;
        emit finished();
        return;
    }
    requestPage();
}
