#pragma once

#include "lookup/SearchResults.h"

#include <QObject>
#include <QString>

class LookupHttpClient;

// What one search asks for.
struct SearchRequest
{
    QString proxyBase; // the lookup proxy's base address (builtinProxyBase() for the built-in one)
    QString siteCode;
    QString searchText;
    int maximumPages = 1;
    bool lowQualityThumbnails = false;
    bool downloadThumbnails = true;
    QString scratchFolder; // the data folder's amazon/ folder; empty: no scratch files
};

// The paged search: asks for page 1, 2, ... until the answer's "TotalPages" or the
// wanted number of pages is reached. Each result is announced, then its thumbnail is
// fetched, before the next one; the item count runs on across pages. Any failure ends
// the search with its message.
class SearchLoop : public QObject
{
    Q_OBJECT

public:
    SearchLoop(LookupHttpClient &client, const SearchRequest &request, QObject *parent = nullptr);

    void start();
    bool running() const { return m_running; }

    int itemCount() const { return m_itemCount; }
    int totalResults() const { return m_totalResults; }
    int pagesRequested() const { return m_page; }

signals:
    // A result was read; itemNumber counts from 1 across pages.
    void resultFound(int itemNumber, int totalResults, const LookupResult &result);
    // The thumbnail of result itemNumber arrived (empty bytes: none or failed).
    void thumbnailFetched(int itemNumber, const QByteArray &picture);
    // The search stopped with a failure message; nothing more follows.
    void failed(const QString &message);
    // Every page was read.
    void finished();

private:
    void requestPage();
    void pageAnswered(const QByteArray &body);
    void nextResult();

    LookupHttpClient &m_client;
    SearchRequest m_request;
    bool m_running = false;
    int m_page = 0;
    int m_totalPages = 1;
    int m_totalResults = 0;
    int m_itemCount = 0;
    QList<LookupResult> m_pageResults;
    int m_nextInPage = 0;
};
