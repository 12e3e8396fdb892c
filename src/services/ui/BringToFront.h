#pragma once

class QWidget;

// Shows a window that another copy of the program asked for: restored when minimised,
// raised above the others and made the active window.
void BringToFront(QWidget &window);
