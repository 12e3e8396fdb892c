/*
 * Prints how long the start, two list views and the close take. The constructor hooks into the
 * window before its load has run; the start figures are printed as the events arrive, all counted
 * from the stopwatch copied at construction. A successful start queues measureLists(), which ends
 * the program.
 */
#include "app/ui/StartupTimes.h"

#include "app/ui/TmainForm.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Processor time of every thread of the program so far.
qint64 cpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // The seconds are widened before multiplying: 2 s and 500,000,000 ns give 2,500,000,000.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Runs what is queued, then paints the window at once: a list view lays its items out
// when it paints.
void settle(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

} // namespace

bool StartupTimes::requested()
{
    return qEnvironmentVariableIsSet("SHELVANA_MEASURE");
}

StartupTimes::StartupTimes(TmainForm &window, const QElapsedTimer &sinceStart)
    : QObject(&window), m_window(window), m_sinceStart(sinceStart)
{
    // Set before FinishStart() reaches its backup step, where the window reads this flag.
    window.setStartupBackups(false);
    window.installEventFilter(this);
    connect(&window, &TmainForm::tablesLoaded, this,
            [this] { print("tables loaded", m_sinceStart.nsecsElapsed(), cpuNs()); });
    connect(&window, &TmainForm::startupFinished, this, [this](bool started) {
        print("interactive", m_sinceStart.nsecsElapsed(), cpuNs());
        // The signal comes from inside FinishStart(), so the measuring is queued until that has
        // returned.
        if (started)
            QTimer::singleShot(0, this, &StartupTimes::measureLists);
    });
}

bool StartupTimes::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first paint counts, and the event is passed on so the window still paints.
    if (!m_painted && watched == &m_window && event->type() == QEvent::Paint) {
        m_painted = true;
        print("first paint", m_sinceStart.nsecsElapsed(), cpuNs());
    }
    return QObject::eventFilter(watched, event);
}

void StartupTimes::print(const char *what, qint64 wallNs, qint64 cpu) const
{
    std::printf("%s: %.1f ms (cpu %.1f ms)\n", what, double(wallNs) / 1e6, double(cpu) / 1e6);
    std::fflush(stdout);
}

void StartupTimes::measureLists()
{
    settle(m_window);
    const auto timed = [this](const char *what, const std::function<void()> &step) {
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = cpuNs();
        step();
        settle(m_window);
        print(what, wall.nsecsElapsed(), cpuNs() - cpuBefore);
    };
    auto *report = m_window.findChild<QToolButton *>(QStringLiteral("Button_ViewReport"));
    auto *thumbnails = m_window.findChild<QToolButton *>(QStringLiteral("Button_ViewThumbnails"));
    // Switching to thumbnails happens before the clock starts, so it is not part of the figure.
    if (thumbnails && !thumbnails->isChecked())
        thumbnails->click();
    timed("view all books, thumbnail view", [this] { m_window.bookList().viewAllBooks(); });
    if (report)
        timed("view all books, report view", [report] { report->click(); });
    timed("close", [this] { m_window.close(); });
    QCoreApplication::quit();
}
