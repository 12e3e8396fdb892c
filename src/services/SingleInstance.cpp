#include "services/SingleInstance.h"

#include "core/LockFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
// Precedes the activation once per file handed to the later copy; the path is
// percent-encoded, so that it stays on its line whatever it holds.
const QByteArray kOpen = "open ";

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent), m_name(name),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::executableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString SingleInstance::lockPath() const
{
    return m_folder + u'/' + m_name + QStringLiteral(".instance.lock");
}

QString SingleInstance::socketPath() const
{
    return m_folder + u'/' + m_name + QStringLiteral(".instance");
}

bool SingleInstance::claim()
{
    if (m_owner)
        return true;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose program is gone is stale, however long the first copy runs.
    m_lock->setStaleLockTime(0);
    if (!LockFiles::tryLock(*m_lock, lockPath())) {
        // Held by a running copy; any other failure leaves this copy running unguarded.
        m_owner = m_lock->error() != QLockFile::LockFailedError;
        return m_owner;
    }
    m_owner = true;
    // A socket left by a copy that was killed is in the way of listening.
    QLocalServer::removeServer(socketPath());
    m_server.listen(socketPath());
    return true;
}

void SingleInstance::release()
{
    m_server.close();
    if (m_lock)
        m_lock->unlock();
    m_owner = false;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto files = std::make_shared<QStringList>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, files] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line.startsWith(kOpen) && line.endsWith('\n')) {
                    files->append(
                        QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size()).chopped(1))));
                    continue;
                }
                if (line == kActivate) {
                    emit activationRequested();
                    if (!files->isEmpty())
                        emit openRequested(*files);
                    socket->write(kDone);
                    socket->flush();
                }
                socket->disconnectFromServer();
                return;
            }
        });
    }
}

bool SingleInstance::activateRunning(const QStringList &files, int waitMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    bool answered = false;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::connected, &loop, [&socket, &files] {
        for (const QString &file : files)
            socket.write(kOpen + QFileInfo(file).absoluteFilePath().toUtf8().toPercentEncoding() + '\n');
        socket.write(kActivate);
    });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine()) {
            answered = socket.readLine() == kDone;
            loop.quit();
        }
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    socket.connectToServer(socketPath());
    limit.start(waitMs);
    if (socket.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    return answered;
}
