#pragma once

#include <QElapsedTimer>
#include <QObject>

class TmainForm;

// The program timing itself for the benchmark, when the environment variable
// SHELVANA_MEASURE is set: from the start of main to the window's first paint, to the
// tables being in and to the window taking commands; then "View All Books" in thumbnail
// and in report view, each until the window has painted the list; then the close. Each
// figure is printed to standard output as "what: N ms (cpu N ms)" (the processor time of
// all the program's threads), and the program ends. The day's backup is left out, since
// it is no part of the start being measured.
class StartupTimes : public QObject
{
    Q_OBJECT

public:
    static bool requested();

    StartupTimes(TmainForm &window, const QElapsedTimer &sinceStart);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print(const char *what, qint64 wallNs, qint64 cpuNs) const;
    void measureLists();

    TmainForm &m_window;
    QElapsedTimer m_sinceStart;
    bool m_painted = false;
};
