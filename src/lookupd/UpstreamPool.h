#pragma once

#include "lookup/LookupProxy.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QThread;
class UpstreamWorker;

// A fixed pool of threads, each with a network manager of its own, on which the requests
// to Open Library are answered. A waiting request costs a socket, not a thread; and the
// timers Qt's network replies keep are spread over the pool's threads instead of all
// standing in the one list of the thread that serves the clients, which every start and
// stop of a timer walks.
class UpstreamPool : public QObject
{
public:
    explicit UpstreamPool(int threads, QObject *parent = nullptr);
    ~UpstreamPool() override;

    // Answers the request on one of the threads. done is called on the pool's own thread,
    // unless the request is cancelled first. Returns the request's number for cancel().
    quint64 answer(const LookupProxyAddresses &addresses, const LookupHttpClient::Settings &settings,
                   const QUrl &target, std::function<void(const LookupProxyAnswer &)> done);
    // Drops the request: done is not called, and its request to the source is aborted.
    void cancel(quint64 request);

private:
    friend class UpstreamWorker;
    void answered(quint64 request, const LookupProxyAnswer &answer);

    QList<QThread *> m_threads;
    QList<UpstreamWorker *> m_workers;
    QHash<quint64, std::function<void(const LookupProxyAnswer &)>> m_waiting;
    QHash<quint64, UpstreamWorker *> m_workerOf;
    quint64 m_lastRequest = 0;
    qsizetype m_nextWorker = 0;
};
