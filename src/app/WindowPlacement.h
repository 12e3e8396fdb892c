#pragma once

#include <QRect>

struct MainWindowOptions;

// The smallest window the restored size may give.
inline constexpr int kMinimumWindowWidth = 400;
inline constexpr int kMinimumWindowHeight = 300;

// Brings the remembered window position, size and splitter sizes inside the screen
// area: a settings file edited by hand, or written on a larger screen, must neither
// place the window where it cannot be seen nor give sizes whose sums overflow.
void fitWindowOptionsToScreen(MainWindowOptions &options, const QRect &available);
