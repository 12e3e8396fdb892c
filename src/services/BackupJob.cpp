#include "services/BackupJob.h"

#include <QDir>

QString BackupJob::tablesFolder(const QString &archivePath)
{
    return archivePath + QStringLiteral(".tables/");
}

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
    // The tables and settings as they are now, before the window can save again; should
    // the copy fail, they are read in place.
    const QString tables = tablesFolder(m_archivePath);
    const bool copied = BackupArchive::copyTables(m_data, tables).ok;
    m_thread.reset(QThread::create([this, tables, copied] {
        m_written = BackupArchive::write(
            m_data, m_archivePath,
            [this](int percent) {
                m_percent = percent;
                emit progress(percent);
            },
            copied ? tables : QString());
        QDir(tables).removeRecursively();
    }));
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_running = false;
        emit finished();
    });
    m_thread->start();
}
