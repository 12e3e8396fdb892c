#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Keeps one copy of the program running for a user: the first copy holds a lock file in
// the user's runtime folder, named after the executable's file name, and listens on a
// local socket beside it (user access only). A later copy finds the lock held, asks the
// first over the socket to come to the front, and ends. A lock left by a copy that died is
// recognised as stale and taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // name: the executable's file name; folder: where the lock and the socket live (the
    // runtime folder unless a test gives another).
    explicit SingleInstance(const QString &name, const QString &folder = QString(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The executable's file name without its folder, exactly as the file is named.
    static QString executableName();

    // True when this is the first copy, which then listens for the others. When the lock
    // cannot be made (no runtime folder, one that cannot be written), the copy runs
    // unguarded and this is true as well; so it is when the socket cannot be made, and the
    // copy keeps the lock but no later copy can reach it. problem() says what failed.
    bool claim();
    bool owner() const { return m_owner; }
    // Lets go of the lock and the socket, so that a new copy can start while this one ends.
    // False, with problem() set, when the lock file stays behind.
    bool release();
    // In a later copy: asks the first to come to the front, and to open the files handed
    // to this copy, and waits until it has answered, at most waitMs. True when it answered;
    // otherwise problem() says why.
    bool activateRunning(const QStringList &files = {}, int waitMs = 5000);

    // What went wrong with the lock or the socket in the last step, as the user is told it:
    // what failed, then the reason. Empty when nothing did.
    QString problem() const { return m_problem; }

    QString lockPath() const;
    QString socketPath() const;

signals:
    // Both come from the event loop, after the later copy has had its answer.
    // A later copy asked this one to come to the front.
    void activationRequested();
    // ... and handed it these files (absolute paths) to open.
    void openRequested(const QStringList &files);

private:
    void answer();
    void carryOut(const QStringList &files);
    QString lockFailure() const;

    QString m_name;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    bool m_owner = false;
    QString m_problem;
};
