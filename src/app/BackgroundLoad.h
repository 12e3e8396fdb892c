#pragma once

#include "catalog/CatalogueSession.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

// Loads a data folder's tables on a thread of its own (CatalogueSession::loadTablesApart)
// so that the window stays on the screen and answers while a large catalogue loads. Tells
// how far it has come in steps of a thousandth and when it is done, on the thread that
// started it. Destroying it while it runs cancels the load and waits for the thread.
class BackgroundLoad : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundLoad(QObject *parent = nullptr);
    ~BackgroundLoad() override;

    void start(const DataDirectory &dataDirectory);
    // Asks the load to stop at its next piece; finished follows with a failed result.
    void cancel() { m_cancelled = true; }
    bool isRunning() const { return m_running; }
    // The tables once finished has been emitted.
    CatalogueSession::LoadedTables takeResult() { return std::move(m_result); }

signals:
    void progressed(qint64 done, qint64 total);
    void finished();

private:
    std::unique_ptr<QThread> m_thread;
    CatalogueSession::LoadedTables m_result;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_lastStep{-1};
    bool m_running = false;
};
