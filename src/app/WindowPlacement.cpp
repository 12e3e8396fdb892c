/*
 * Clamps size first and position second, since the highest allowed left and top depend on the
 * clamped size.
 */
#include "app/WindowPlacement.h"

#include "settings/MainWindowSettings.h"

#include <algorithm>

namespace {

// The value held within [low, high]; high wins when the range is empty.
int within(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

void fitWindowOptionsToScreen(MainWindowOptions &options, const QRect &available)
{
    if (!available.isValid())
        return;
    // On a screen 300 wide the lower bound drops from 400 to 300, so the range never becomes
    // empty.
    options.width = within(options.width, std::min(kMinimumWindowWidth, available.width()), available.width());
    options.height = within(options.height, std::min(kMinimumWindowHeight, available.height()), available.height());
    // With a screen from 0 to 1920 and a window 800 wide, a stored left of 1500 becomes 1120.
    options.left = within(options.left, available.left(), available.left() + available.width() - options.width);
    options.top = within(options.top, available.top(), available.top() + available.height() - options.height);
    options.contentHeight = within(options.contentHeight, 0, available.height());
    options.navigationWidth = within(options.navigationWidth, 0, available.width());
}
