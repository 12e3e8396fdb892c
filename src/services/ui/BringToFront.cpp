/*
 * Brings a window forward, clearing only the minimised flag so a maximised window stays maximised.
 */
#include "services/ui/BringToFront.h"

#include <QWidget>

void BringToFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}
