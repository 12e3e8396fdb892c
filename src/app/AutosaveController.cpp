/*
 * Calls the stored save function from a repeating timer whose interval is kept within the allowed
 * minutes.
 */
#include "app/AutosaveController.h"

AutosaveController::AutosaveController(std::function<void()> save, QObject *parent)
    : QObject(parent), m_save(std::move(save))
{
    m_timer.setInterval(5 * 60000);
    connect(&m_timer, &QTimer::timeout, this, &AutosaveController::tick);
}

void AutosaveController::setEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void AutosaveController::setMinutes(int minutes)
{
    // 1 becomes 3 minutes (180000 ms), 90 becomes 59 (3540000 ms).
    m_timer.setInterval(qBound(kMinMinutes, minutes, kMaxMinutes) * 60000);
}
