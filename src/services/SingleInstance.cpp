#include "services/SingleInstance.h"

#include "core/LockFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
// Precedes the activation once per file handed to the later copy; the path is
// percent-encoded, so that it stays on its line whatever it holds.
const QByteArray kOpen = "open ";

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent), m_name(name),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder),
      m_server(this)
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

// Each later copy is answered at once, before the window does anything with its request:
// bringing the window to the front or opening a file may show a modal window (the import
// wizard), whose own event loop can run for as long as the user likes. The later copy
// stops waiting meanwhile and ends, and its connection is deleted with it; so the request
// is carried out only after the answer has gone and the connection is let go, from the
// event loop, and nothing here touches a connection after it has ended.
void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The context is the connection itself, so that this never runs once it is gone.
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, files = QStringList()]() mutable {
            while (socket->state() == QLocalSocket::ConnectedState && socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line.startsWith(kOpen) && line.endsWith('\n')) {
                    files.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size()).chopped(1))));
                    continue;
                }
                const bool activate = line == kActivate;
                if (activate) {
                    socket->write(kDone);
                    socket->flush();
                }
                // May end the connection at once, and with it emit disconnected.
                socket->disconnectFromServer();
                if (activate)
                    QMetaObject::invokeMethod(
                        this, [this, files] { carryOut(files); }, Qt::QueuedConnection);
                return;
            }
        });
    }
}

void SingleInstance::carryOut(const QStringList &files)
{
    emit activationRequested();
    if (!files.isEmpty())
        emit openRequested(files);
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
