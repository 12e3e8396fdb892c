#include "services/BackupJob.h"

BackupJob::BackupJob(const DataDirectory &data, const QString &archivePath, QObject *parent)
    : QObject(parent), m_data(data), m_archivePath(archivePath)
{
}

BackupJob::~BackupJob()
{
    if (m_thread)
        m_thread->wait();
}

void BackupJob::start()
{
    if (m_running || m_thread)
        return;
    m_running = true;
    m_thread.reset(QThread::create([this] {
        m_written = BackupArchive::write(m_data, m_archivePath, [this](int percent) {
            m_percent = percent;
            emit progress(percent);
        });
    }));
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_running = false;
        emit finished();
    });
    m_thread->start();
}
