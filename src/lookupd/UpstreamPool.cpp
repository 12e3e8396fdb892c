/*
 * Spreads requests over a fixed set of threads and brings each answer back to the thread the pool
 * lives on. UpstreamPool::answer() numbers a request, files its callback and posts the work to the
 * next worker in turn; the worker runs a LookupProxy and posts the result to answered(), which
 * calls the callback. The pool's tables are used on the pool's thread and a worker's table on that
 * worker's thread, with queued calls between them instead of locks, so answer() and cancel()
 * belong on the pool's thread.
 */
#include "lookupd/UpstreamPool.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QThread>

namespace {

// The server keeps no cookies: nothing of one request may reach another.
class NoCookies : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace

// Lives on one of the pool's threads: its network manager and the proxies answering there.
class UpstreamWorker : public QObject
{
public:
    explicit UpstreamWorker(UpstreamPool *pool) : m_pool(pool) {}

    void answer(quint64 request, const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &settings,
                const QUrl &target)
    {
        if (!m_network) {
            // Made here, so that it belongs to this thread.
            m_network = new QNetworkAccessManager(this);
            m_network->setCookieJar(new NoCookies(m_network));
        }
        auto *proxy = new LookupProxy(addresses, settings, m_network, this);
        m_proxies.insert(request, proxy);
        proxy->answer(target, [this, request, proxy](const LookupProxyAnswer &answer) {
            // take() checks that this proxy still stands for the request and removes it in one
            // step, so a repeated callback finds null and stops.
            if (m_proxies.take(request) != proxy)
                return;
            // The proxy is still inside its own callback here, so its deletion has to wait for the
            // event loop.
            proxy->deleteLater();
            UpstreamPool *pool = m_pool;
            QMetaObject::invokeMethod(
                pool, [pool, request, answer] { pool->answered(request, answer); }, Qt::QueuedConnection);
        });
    }

    // After the answer has been handed over, take() gives null and the delete does nothing.
    void cancel(quint64 request)
    {
        // Deleting the proxy aborts its request to the source.
        delete m_proxies.take(request);
    }

private:
    UpstreamPool *m_pool;
    QNetworkAccessManager *m_network = nullptr;
    QHash<quint64, LookupProxy *> m_proxies;
};

UpstreamPool::UpstreamPool(int threads, QObject *parent) : QObject(parent)
{
    for (int i = 0; i < threads; ++i) {
        auto *thread = new QThread(this);
        thread->setObjectName(QStringLiteral("upstream %1").arg(i + 1));
        // Made without a parent, as a QObject that has one cannot be moved to another thread.
        auto *worker = new UpstreamWorker(this);
        worker->moveToThread(thread);
        // The worker, its proxies and its network manager go on their own thread.
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        thread->start();
        m_threads.append(thread);
        m_workers.append(worker);
    }
}

UpstreamPool::~UpstreamPool()
{
    // Every thread is told to quit before the first wait, so they wind down side by side. The
    // waits must end before the QObject base deletes the QThread children, as destroying a running
    // QThread is fatal.
    for (QThread *thread : std::as_const(m_threads))
        thread->quit();
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
}

quint64 UpstreamPool::answer(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &settings,
                             const QUrl &target, std::function<void(const LookupProxyAnswer &)> done)
{
    const quint64 request = ++m_lastRequest;
    UpstreamWorker *worker = m_workers.at(m_nextWorker);
    // Workers take turns: with 3 of them the indexes run 0, 1, 2, 0. This needs a pool of at least
    // one thread.
    m_nextWorker = (m_nextWorker + 1) % m_workers.size();
    m_waiting.insert(request, std::move(done));
    m_workerOf.insert(request, worker);
    QMetaObject::invokeMethod(
        worker,
        [worker, request, addresses, settings, target] { worker->answer(request, addresses, settings, target); },
        Qt::QueuedConnection);
    return request;
}

void UpstreamPool::cancel(quint64 request)
{
    // The callback goes at once, so an answer already queued for the pool finds none and is
    // dropped.
    m_waiting.remove(request);
    UpstreamWorker *worker = m_workerOf.take(request);
    if (worker)
        QMetaObject::invokeMethod(
            worker, [worker, request] { worker->cancel(request); }, Qt::QueuedConnection);
}

void UpstreamPool::answered(quint64 request, const LookupProxyAnswer &answer)
{
    m_workerOf.remove(request);
    // Taken out of the table before the call, so the callback may itself start or cancel requests.
    const auto done = m_waiting.take(request);
    if (done)
        done(answer);
}
