// Taking a lock file over from a program that was killed while it made its lock, and
// leaving alone a lock that a live program holds or is still writing.
#include "core/LockFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The number of a program that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// What QLockFile writes: the program's number, its name and the host.
QByteArray lockOf(qint64 pid, const QByteArray &program = "shelvana-cli")
{
    return QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

class TestLockFiles : public QObject
{
    Q_OBJECT

private slots:
    void leftoversOfAKilledProgramAreTakenOver_data()
    {
        QTest::addColumn<bool>("emptyLock");
        QTest::addColumn<bool>("emptyHelper");
        QTest::addColumn<bool>("numberTakenAgain");
        QTest::newRow("empty lock") << true << false << false;
        QTest::newRow("stale lock, empty helper") << false << true << false;
        QTest::newRow("both empty") << true << true << false;
        // The killed program's number now belongs to a live program of the same name (the
        // numbers go round): QLockFile takes the lock for live, but nobody holds the file.
        QTest::newRow("number taken again") << false << false << true;
    }

    void leftoversOfAKilledProgramAreTakenOver()
    {
        QFETCH(bool, emptyLock);
        QFETCH(bool, emptyHelper);
        QFETCH(bool, numberTakenAgain);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".shelvana.lock"));
        const QByteArray content = numberTakenAgain
                                       ? lockOf(QCoreApplication::applicationPid(),
                                                QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8())
                                       : lockOf(endedProcessId());
        writeFile(path, emptyLock ? QByteArray() : content);
        if (emptyHelper)
            writeFile(path + QStringLiteral(".rmlock"), QByteArray());
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        QVERIFY(LockFiles::tryLock(lock, path));
        QVERIFY(lock.isLocked());
        QVERIFY(!QFile::exists(path + QStringLiteral(".rmlock")));
        lock.unlock();
        QVERIFY(!QFile::exists(path));
    }

    void liveLocksAreRefused()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(".shelvana.lock"));
        {
            QLockFile holder(path);
            QVERIFY(holder.tryLock(0));
            QLockFile second(path);
            second.setStaleLockTime(0);
            QVERIFY(!LockFiles::tryLock(second, path));
            QCOMPARE(second.error(), QLockFile::LockFailedError);
        }
        // Made a moment ago by a live program that has not written its name yet.
        writeFile(path, QByteArray());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QLockFile late(path);
        late.setStaleLockTime(0);
        QVERIFY(!LockFiles::tryLock(late, path));
        QVERIFY(QFile::exists(path));
        ::close(fd);
    }
};

QTEST_GUILESS_MAIN(TestLockFiles)
#include "test_lock_files.moc"
