#include "services/SingleInstance.h"
#include "services/ui/BringToFront.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>

namespace {

// The program started under its own virtual X server, with the guard's log switched on
// and the lock and socket in the test's runtime folder.
class ProgramRun
{
public:
    ProgramRun(const QString &runtimeFolder, const QString &dataFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("shelvana.instance.info=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("xvfb-run"),
                        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                         QStringLiteral(SHELVANA_PROGRAM), QStringLiteral("--data-dir"), dataFolder});
    }

    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            if (m_pid > 0)
                ::kill(m_pid, SIGKILL);
            m_process.waitForFinished(30000);
        }
    }

    // Waits until the program's output holds the text; false when it ended first.
    bool waitFor(const QString &text)
    {
        while (!m_output.contains(text)) {
            if (!m_process.waitForReadyRead(60000))
                return m_output.contains(text);
            m_output += QString::fromLocal8Bit(m_process.readAll());
            const QRegularExpressionMatch pid =
                QRegularExpression(QStringLiteral("running copy \\(process (\\d+)\\)")).match(m_output);
            if (pid.hasMatch())
                m_pid = pid.captured(1).toLongLong();
        }
        return true;
    }

    bool finished(int *exitCode)
    {
        const bool done = m_process.waitForFinished(60000);
        m_output += QString::fromLocal8Bit(m_process.readAll());
        *exitCode = m_process.exitCode();
        return done;
    }

    // Ends the program the hard way, as a crash or an out-of-memory kill would.
    bool kill()
    {
        if (m_pid <= 0 || ::kill(m_pid, SIGKILL) != 0)
            return false;
        m_process.waitForFinished(30000);
        return true;
    }

    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
    qint64 m_pid = 0;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyFindsTheFirst();
    void filesGoToTheFirst();
    void answeredBeforeAModalStep();
    void otherNamesDoNotExclude();
    void releasedOrStaleLockIsTaken();
    void guardFailuresAreTold_data();
    void guardFailuresAreTold();
    void lockLeftBehindIsTold();
    void broughtToFrontFromMinimised();
    void twoProgramsUnderXvfb();
};

void TestSingleInstance::secondCopyFindsTheFirst()
{
    const QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("shelvana"), runtime.path());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    QVERIFY(first.claim());
    QVERIFY(first.owner());

    SingleInstance second(QStringLiteral("shelvana"), runtime.path());
    QVERIFY(!second.claim());
    QVERIFY(second.activateRunning());
    // The request is carried out from the event loop, once the answer has gone.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(activated.size(), 1);
}

// A file opened from the desktop while a copy runs is imported by that copy, with its
// absolute path, whatever characters the path holds.
void TestSingleInstance::filesGoToTheFirst()
{
    const QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("shelvana"), runtime.path());
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    QVERIFY(first.claim());

    SingleInstance second(QStringLiteral("shelvana"), runtime.path());
    const QStringList files = {QStringLiteral("/tmp/b\u00fccher 1.csv"), QStringLiteral("/tmp/two\nlines%.csv")};
    QVERIFY(second.activateRunning(files));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toStringList(), files);

    // Without files only the activation comes.
    QVERIFY(second.activateRunning());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(opened.size(), 1);
}

// Opening a handed file shows the import wizard, which runs an event loop of its own. The
// later copy has its answer before that, and may be gone by the time the wizard closes,
// its connection deleted meanwhile: nothing may be written to it then.
void TestSingleInstance::answeredBeforeAModalStep()
{
    const QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("shelvana"), runtime.path());
    QVERIFY(first.claim());

    QLocalSocket later;
    later.connectToServer(first.socketPath());
    QVERIFY(later.waitForConnected());
    QStringList order;
    connect(&first, &SingleInstance::activationRequested, this, [&] { order.append(QStringLiteral("front")); });
    connect(&first, &SingleInstance::openRequested, this, [&](const QStringList &files) {
        order.append(files);
        if (!later.canReadLine())
            later.waitForReadyRead(10000);
        order.append(QString::fromLatin1(later.readAll()));
        // The wizard's own event loop, in which the later copy goes away and the running
        // copy sees its connection end.
        QEventLoop wizard;
        int open = 0;
        const QList<QLocalSocket *> served = first.findChildren<QLocalSocket *>();
        for (QLocalSocket *connection : served) {
            if (connection->state() != QLocalSocket::UnconnectedState) {
                ++open;
                connect(connection, &QObject::destroyed, &wizard, &QEventLoop::quit);
            }
        }
        later.abort();
        if (open > 0)
            wizard.exec();
    });
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    later.write("open %2Ftmp%2Fbooks.csv\nactivate\n");
    later.flush();
    QVERIFY(opened.wait(10000));
    QCOMPARE(order, (QStringList{"front", "/tmp/books.csv", "done\n"}));

    // The running copy still answers the next start.
    SingleInstance next(QStringLiteral("shelvana"), runtime.path());
    QVERIFY(next.activateRunning());
}

void TestSingleInstance::otherNamesDoNotExclude()
{
    const QTemporaryDir runtime;
    SingleInstance installed(QStringLiteral("shelvana"), runtime.path());
    SingleInstance renamed(QStringLiteral("shelvana-portable"), runtime.path());
    QVERIFY(installed.claim());
    QVERIFY(renamed.claim());
}

void TestSingleInstance::releasedOrStaleLockIsTaken()
{
    const QTemporaryDir runtime;
    {
        SingleInstance first(QStringLiteral("shelvana"), runtime.path());
        QVERIFY(first.claim());
        QCOMPARE(first.problem(), QString());
        QVERIFY(first.release());
        QCOMPARE(first.problem(), QString());
        SingleInstance next(QStringLiteral("shelvana"), runtime.path());
        QVERIFY(next.claim());
    }
    // A socket file a killed copy left behind is in the way of nothing (the stale lock
    // itself is shown by the killed program in twoProgramsUnderXvfb).
    SingleInstance probe(QStringLiteral("shelvana"), runtime.path());
    QFile socket(probe.socketPath());
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();
    QVERIFY(probe.claim());
    SingleInstance second(QStringLiteral("shelvana"), runtime.path());
    QVERIFY(!second.claim());
    QVERIFY(second.activateRunning());
}

// A lock that cannot be made leaves the copy running without one; a socket that cannot be
// made leaves it running with the lock, and a later copy, which cannot reach it, ends. Each
// is told with what failed and why.
void TestSingleInstance::guardFailuresAreTold_data()
{
    QTest::addColumn<QString>("folder"); // in the test's runtime folder
    QTest::addColumn<QString>("made");   // what the folder is: "file", "folder" or "" (nothing)
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("laterCopyRuns");
    const QString lock = QStringLiteral("Unable to create the single-instance lock! An Exception was raised with the "
                                        "message : ");
    QTest::newRow("folder is a file") << QStringLiteral("taken") << QStringLiteral("file") << lock
                                      << QStringLiteral("/taken is not a folder.") << true;
    QTest::newRow("no folder") << QStringLiteral("gone") << QString() << lock << QStringLiteral("/gone does not exist.")
                               << true;
    // Longer than a local socket's name may be.
    QTest::newRow("socket name too long")
        << QString(120, u'x') << QStringLiteral("folder")
        << QStringLiteral("Unable to create the single-instance socket! An Exception was raised with the message : ")
        << QStringLiteral("/shelvana.instance: ") << false;
}

void TestSingleInstance::guardFailuresAreTold()
{
    QFETCH(QString, folder);
    QFETCH(QString, made);
    QFETCH(QString, told);
    QFETCH(QString, reason);
    QFETCH(bool, laterCopyRuns);
    const QTemporaryDir runtime;
    const QString path = runtime.filePath(folder);
    if (made == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (made == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }

    SingleInstance first(QStringLiteral("shelvana"), path);
    QVERIFY(first.claim());
    QVERIFY2(first.problem().startsWith(told), qPrintable(first.problem()));
    QVERIFY2(first.problem().contains(reason), qPrintable(first.problem()));

    SingleInstance later(QStringLiteral("shelvana"), path);
    QCOMPARE(later.claim(), laterCopyRuns);
    if (laterCopyRuns)
        return;
    QVERIFY(!later.activateRunning());
    const QString verify = QStringLiteral("Unable to verify that another copy holds the single-instance lock! An "
                                          "Exception was raised with the message : ") +
                           later.socketPath() + QStringLiteral(": ");
    QVERIFY2(later.problem().startsWith(verify), qPrintable(later.problem()));
}

void TestSingleInstance::lockLeftBehindIsTold()
{
    const QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("shelvana"), runtime.path());
    QVERIFY(first.claim());
    // Something that cannot be removed as a file stands where the lock was.
    QVERIFY(QFile::remove(first.lockPath()));
    QVERIFY(QDir().mkdir(first.lockPath()));
    QVERIFY(!first.release());
    QCOMPARE(first.problem(), QStringLiteral("Unable to close the single-instance lock! An Exception was raised with "
                                             "the message : ") +
                                  first.lockPath() + QStringLiteral(" cannot be removed."));
}

void TestSingleInstance::broughtToFrontFromMinimised()
{
    QWidget window;
    window.showMinimized();
    QVERIFY(window.isMinimized());
    BringToFront(window);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

void TestSingleInstance::twoProgramsUnderXvfb()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        QSKIP("xvfb-run is not installed");
    const QTemporaryDir runtime;
    const TestDataDir firstData;
    const QTemporaryDir secondData;

    ProgramRun first(runtime.path(), firstData.path());
    QVERIFY2(first.waitFor(QStringLiteral("this is the running copy")), qPrintable(first.output()));

    // The second start, even on another data folder, ends at once and touches nothing.
    ProgramRun second(runtime.path(), secondData.path());
    int exitCode = -1;
    QVERIFY(second.finished(&exitCode));
    QCOMPARE(exitCode, 0);
    QVERIFY2(second.output().contains(QStringLiteral("another copy runs; it came to the front")),
             qPrintable(second.output()));
    QCOMPARE(QDir(secondData.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY2(first.waitFor(QStringLiteral("brought to the front by another start (visible, not minimised)")),
             qPrintable(first.output()));

    // Killed, the first copy leaves its lock behind; the next start sees it is stale.
    QVERIFY(first.kill());
    ProgramRun third(runtime.path(), secondData.path());
    QVERIFY2(third.waitFor(QStringLiteral("this is the running copy")), qPrintable(third.output()));
    QVERIFY(third.kill());
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
