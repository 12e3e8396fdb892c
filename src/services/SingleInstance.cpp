#include "services/SingleInstance.h"

#include "core/LockFiles.h"

#include <QCoreApplication>
#include <QDir>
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

// What failed, followed by the reason.
QString problemText(const char *what, const QString &reason)
{
    return QCoreApplication::translate("SingleInstance", what) +
           QCoreApplication::translate("SingleInstance", " An Exception was raised with the message : ") + reason;
}

const char *const kCannotCreateLock = QT_TRANSLATE_NOOP("SingleInstance", "Unable to create the single-instance lock!");
const char *const kCannotCreateSocket =
    QT_TRANSLATE_NOOP("SingleInstance", "Unable to create the single-instance socket!");
const char *const kCannotVerify =
    QT_TRANSLATE_NOOP("SingleInstance", "Unable to verify that another copy holds the single-instance lock!");
const char *const kCannotClose = QT_TRANSLATE_NOOP("SingleInstance", "Unable to close the single-instance lock!");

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
    m_problem.clear();
    if (m_folder.isEmpty()) {
        m_owner = true;
        m_problem =
            problemText(kCannotCreateLock,
                        QCoreApplication::translate("SingleInstance", "There is no runtime folder for this user."));
        return true;
    }
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose program is gone is stale, however long the first copy runs.
    m_lock->setStaleLockTime(0);
    if (!LockFiles::tryLock(*m_lock, lockPath())) {
        // Held by a running copy; when the lock cannot be made at all, this copy runs
        // unguarded rather than not at all.
        m_owner = m_lock->error() != QLockFile::LockFailedError;
        if (m_owner)
            m_problem = problemText(kCannotCreateLock, lockFailure());
        return m_owner;
    }
    m_owner = true;
    // A socket left by a copy that was killed is in the way of listening.
    QLocalServer::removeServer(socketPath());
    if (!m_server.listen(socketPath()))
        m_problem =
            problemText(kCannotCreateSocket,
                        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(socketPath()), m_server.errorString()));
    return true;
}

QString SingleInstance::lockFailure() const
{
    const QString path = QDir::toNativeSeparators(lockPath());
    if (m_lock->error() == QLockFile::PermissionError)
        return QCoreApplication::translate("SingleInstance", "%1 cannot be created: permission denied.").arg(path);
    const QFileInfo folder(m_folder);
    if (!folder.exists())
        return QCoreApplication::translate("SingleInstance", "%1 cannot be created: the folder %2 does not exist.")
            .arg(path, QDir::toNativeSeparators(m_folder));
    if (!folder.isDir())
        return QCoreApplication::translate("SingleInstance", "%1 cannot be created: %2 is not a folder.")
            .arg(path, QDir::toNativeSeparators(m_folder));
    return QCoreApplication::translate("SingleInstance", "%1 cannot be written.").arg(path);
}

bool SingleInstance::release()
{
    m_problem.clear();
    m_server.close();
    const bool held = m_lock && m_lock->isLocked();
    if (m_lock)
        m_lock->unlock();
    m_owner = false;
    if (!held || !QFileInfo::exists(lockPath()))
        return true;
    // Still there: either a new copy has made its own lock since, or ours was not removed.
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile left(lockPath());
    if (left.getLockInfo(&pid, &host, &application) && pid != QCoreApplication::applicationPid())
        return true;
    m_problem = problemText(kCannotClose, QCoreApplication::translate("SingleInstance", "%1 cannot be removed.")
                                              .arg(QDir::toNativeSeparators(lockPath())));
    return false;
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
    m_problem.clear();
    QLocalSocket socket;
    QEventLoop loop;
    bool answered = false;
    QString failure;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        failure = QCoreApplication::translate("SingleInstance", "The running copy did not answer within %n second(s).",
                                              nullptr, waitMs / 1000);
        loop.quit();
    });
    connect(&socket, &QLocalSocket::connected, &loop, [&socket, &files] {
        for (const QString &file : files)
            socket.write(kOpen + QFileInfo(file).absoluteFilePath().toUtf8().toPercentEncoding() + '\n');
        socket.write(kActivate);
    });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine()) {
            answered = socket.readLine() == kDone;
            if (!answered)
                failure =
                    QCoreApplication::translate("SingleInstance", "The running copy gave an answer not understood.");
            loop.quit();
        }
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] {
        if (failure.isEmpty())
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(socketPath()), socket.errorString());
        loop.quit();
    });
    connect(&socket, &QLocalSocket::disconnected, &loop, [&] {
        if (failure.isEmpty())
            failure = QCoreApplication::translate("SingleInstance",
                                                  "The running copy ended the connection without an answer.");
        loop.quit();
    });
    socket.connectToServer(socketPath());
    limit.start(waitMs);
    if (socket.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    else if (failure.isEmpty())
        failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(socketPath()), socket.errorString());
    if (!answered)
        m_problem = problemText(kCannotVerify, failure);
    return answered;
}
