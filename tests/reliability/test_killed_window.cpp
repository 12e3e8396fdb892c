// The window killed while it works: the real main window on a catalogue, driven by a script
// that adds, edits, deletes, rates and imports books, is killed with SIGKILL at a random
// moment, again and again. The next start must make again every command done at least two
// seconds before the kill (the journal is synced well within that), the commands it has are
// the first ones of the run (never a later one without an earlier), and the catalogue it
// leaves is whole: `shelvana-cli check` finds nothing. SHELVANA_LONG_TESTS=1 uses 10,000
// books and 100 kills; SHELVANA_KILL_SEED repeats the moments of an earlier run.
#include "KillTestCatalogue.h"

#include "store/Catalogue.h"
#include "support/KillMoments.h"
#include "support/TestDataDir.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

// The clock the child writes its log with.
qint64 monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// How long a command may be lost: the journal has it on the disk well before.
constexpr qint64 kKeptAfterMs = 2000;

struct Command
{
    int n = 0;
    QByteArray kind;
    QString key;
    qint64 doneAt = 0;
};

QList<Command> readLog(const QString &path)
{
    QList<Command> commands;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return commands;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4)
            commands.append({fields[0].toInt(), fields[1], QString::fromUtf8(fields[2]), fields[3].toLongLong()});
    }
    return commands;
}

// What the catalogue shows of the commands.
class Effects
{
public:
    explicit Effects(const Catalogue &catalogue) : m_books(catalogue.Database_Books)
    {
        for (int r = 1; r < m_books.RowCount(); ++r) {
            m_titles.insert(m_books.GetCell(BookCol::Title, r));
            m_rows.insert(m_books.GetCell(BookCol::RecordKey, r), r);
        }
    }

    // Whether the command's change is there; a command half there is named in `mixed`.
    bool present(const Command &command, QString *mixed) const
    {
        const QString n = QString::number(command.n);
        const int row = m_rows.value(command.key, -1);
        if (command.kind == "add")
            return m_titles.contains(QStringLiteral("Added ") + n);
        if (command.kind == "edit")
            return row > 0 && m_books.GetCell(BookCol::Title, row) == QStringLiteral("Edited ") + n;
        // A key set free by a delete may be drawn again for a book added later: the book
        // deleted is the one with its first title.
        if (command.kind == "delete")
            return row < 0 ||
                   !m_books.GetCell(BookCol::Title, row).startsWith(QStringLiteral("The title of book number"));
        if (command.kind == "rate")
            return row > 0 && m_books.GetCell(BookCol::Rating, row) == QString::number(command.n % 5 + 1);
        const bool first = m_titles.contains(QStringLiteral("Imported %1 a").arg(n));
        const bool second = m_titles.contains(QStringLiteral("Imported %1 b").arg(n));
        if (first != second)
            *mixed = QStringLiteral("import %1 has one of its two books").arg(n);
        return first && second;
    }

    // What the book of the command's key is now, for a message.
    QString bookNow(const Command &command) const
    {
        const int row = m_rows.value(command.key, -1);
        return row < 0
                   ? QStringLiteral("no book has key %1").arg(command.key)
                   : QStringLiteral("book %1 is titled \"%2\", rated \"%3\"")
                         .arg(command.key, m_books.GetCell(BookCol::Title, row), m_books.GetCell(BookCol::Rating, row));
    }

private:
    const CatalogTable &m_books;
    QSet<QString> m_titles;
    QHash<QString, int> m_rows;
};

QString describe(const Command &command, qint64 killedAt)
{
    return QStringLiteral("command %1 (%2 %3, %4 ms before the kill)")
        .arg(command.n)
        .arg(QString::fromLatin1(command.kind), command.key)
        .arg(killedAt - command.doneAt);
}

} // namespace

class TestKilledWindow : public QObject
{
    Q_OBJECT

private slots:
    void killedWindowLosesNoCommandOfTwoSecondsBefore();
};

void TestKilledWindow::killedWindowLosesNoCommandOfTwoSecondsBefore()
{
    const int books = longKillRun() ? 10000 : 2000;
    const int kills = longKillRun() ? 100 : 8;
    const TestDataDir dir;
    const QString folder = dir.path();
    QVERIFY(KillTestCatalogue::make(books).save(folder).ok);
    const QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString child = QStringLiteral(SHELVANA_WINDOW_CHILD);

    int next = 0;
    qint64 startMs = -1; // how long the window takes to start, from the first run
    QList<Command> kept; // every command the catalogue has had after a kill
    int commands = 0;
    int recoveredChanges = 0;
    int landedInStart = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QString log = work.filePath(QStringLiteral("log-%1").arg(kill));
        QProcess window;
        window.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 began = monotonicMs();
        window.start(child, {"run", folder, log, QString::number(next), work.path(), QString::number(books - 1)});
        QVERIFY(window.waitForStarted(30000));
        if (startMs < 0) {
            while (!window.readAllStandardOutput().contains("started") && window.state() == QProcess::Running)
                window.waitForReadyRead(100);
            startMs = monotonicMs() - began;
            qInfo("the window starts in %lld ms", startMs);
        }
        // Anywhere in the first seconds of commands; every fifth kill within the start, which
        // makes the changes of the run before again and saves them.
        const qint64 delay = qint64(killMoments().bounded(quint32(kill % 5 == 4 ? startMs : startMs + 5000)));
        while (monotonicMs() - began < delay && window.state() == QProcess::Running)
            window.waitForFinished(int(qMax<qint64>(1, delay - (monotonicMs() - began))));
        QVERIFY2(window.state() == QProcess::Running,
                 qPrintable(QStringLiteral("kill %1: the window ended by itself: %2")
                                .arg(kill)
                                .arg(QString::fromLocal8Bit(window.readAllStandardError()))));
        const qint64 killedAt = monotonicMs();
        window.kill();
        QVERIFY(window.waitForFinished(30000));
        if (killedAt - began < startMs)
            ++landedInStart;

        const QList<Command> done = readLog(log);
        commands += int(done.size());
        if (!done.isEmpty())
            next = done.last().n + 2; // the one after may have been under way

        // The next start, which makes the journalled changes again, saves and closes.
        QProcess again;
        again.start(child, {"recover", folder});
        QVERIFY(again.waitForFinished(120000));
        QVERIFY2(again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(again.readAllStandardError())));
        const QByteArray said = again.readAllStandardOutput().trimmed();
        QVERIFY2(said.startsWith("recovered "), said.constData());
        recoveredChanges += said.mid(10).toInt();

        QProcess check;
        check.start(QStringLiteral(SHELVANA_CLI), {"--data-dir", folder, "check"});
        QVERIFY(check.waitForFinished(120000));
        QVERIFY2(check.exitCode() == 0, qPrintable(QStringLiteral("kill %1: check: %2%3")
                                                       .arg(kill)
                                                       .arg(QString::fromLocal8Bit(check.readAllStandardOutput()),
                                                            QString::fromLocal8Bit(check.readAllStandardError()))));

        Catalogue catalogue;
        const Result loaded = catalogue.load(folder);
        QVERIFY2(loaded.ok && loaded.warnings.isEmpty(), qPrintable(loaded.error + loaded.warnings.join(u' ')));
        const Effects effects(catalogue);
        QString mixed;
        for (const Command &command : std::as_const(kept))
            QVERIFY2(effects.present(command, &mixed),
                     qPrintable(QStringLiteral("kill %1: %2 of an earlier run is gone: %3")
                                    .arg(kill)
                                    .arg(describe(command, killedAt), effects.bookNow(command))));
        // The commands that are there are the first ones of the run.
        bool missingBefore = false;
        for (const Command &command : done) {
            const bool there = effects.present(command, &mixed);
            QVERIFY2(mixed.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(mixed)));
            QVERIFY2(there || killedAt - command.doneAt < kKeptAfterMs,
                     qPrintable(QStringLiteral("kill %1: %2 is lost: %3")
                                    .arg(kill)
                                    .arg(describe(command, killedAt), effects.bookNow(command))));
            QVERIFY2(!there || !missingBefore,
                     qPrintable(QStringLiteral("kill %1: %2 is there, an earlier command is not")
                                    .arg(kill)
                                    .arg(describe(command, killedAt))));
            if (there)
                kept.append(command);
            else
                missingBefore = true;
        }
    }
    qInfo("%d kills of the window on %d books: %d commands done, %d of them kept, %d changes made again by "
          "the next starts, %d kills in a start",
          kills, books, commands, int(kept.size()), recoveredChanges, landedInStart);
    QVERIFY2(commands > 0, "no command was done before a kill");
}

QTEST_GUILESS_MAIN(TestKilledWindow)
#include "test_killed_window.moc"
