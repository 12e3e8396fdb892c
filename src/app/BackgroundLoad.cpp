#include "app/BackgroundLoad.h"

#include <QThread>

BackgroundLoad::BackgroundLoad(QObject *parent) : QObject(parent) {}

BackgroundLoad::~BackgroundLoad()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
    }
}

void BackgroundLoad::start(const DataDirectory &dataDirectory)
{
    if (m_running)
        return;
    m_running = true;
    m_cancelled = false;
    m_lastStep = -1;
    m_thread.reset(QThread::create([this, dataDirectory] {
        m_result = CatalogueSession::loadTablesApart(dataDirectory, [this](qint64 done, qint64 total) {
            if (m_cancelled)
                return false;
            // Told in thousandths, so the window gets a thousand updates at most.
            const int step = total > 0 ? int(done * 1000 / total) : 0;
            if (m_lastStep.exchange(step) != step)
                emit progressed(done, total);
            return true;
        });
    }));
    // Emitted by the loading thread, delivered on this object's thread.
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_running = false;
        emit finished();
    });
    m_thread->start();
}
