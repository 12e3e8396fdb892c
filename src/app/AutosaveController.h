#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Saves the catalogue every few minutes while autosave is on. The interval is whole
// minutes from 3 to 59; switching autosave on or off and changing the minutes take
// effect at once.
class AutosaveController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMinMinutes = 3;
    static constexpr int kMaxMinutes = 59;

    explicit AutosaveController(std::function<void()> save, QObject *parent = nullptr);

    // Starts or stops the timer.
    void setEnabled(bool enabled);
    // Sets the interval to minutes x 60000 ms; a running timer starts its interval anew.
    void setMinutes(int minutes);

    bool isRunning() const { return m_timer.isActive(); }
    int intervalMs() const { return m_timer.interval(); }
    // What a timer tick does.
    void tick() { m_save(); }

private:
    std::function<void()> m_save;
    QTimer m_timer;
};
