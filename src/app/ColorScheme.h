#pragma once

#include <QColor>
#include <QStringList>

// The colours of one colour scheme of the window.
struct ColorScheme
{
    QColor divider; // divider line and navigation bar border
    QColor captionFrom, captionTo;
    QColor buttonFrom, buttonTo;
    QColor sectionFrom, sectionTo;
    QColor splitterFrom, splitterTo;
    QColor groupBoxEnd; // gradient end of every titled group box

    // "Grey" (0) and "Blue" (1); any other index gives "Blue".
    static ColorScheme byIndex(int index)
    {
        if (index == 0)
            return {QColor(0x7C7C94), QColor(0xA5A4BD), QColor(0x757495), QColor(0xE1E2EC), QColor(0x9896B3),
                    QColor(0xF3F3F7), QColor(0xD8D8E6), QColor(0xA8A7BF), QColor(0x7C7C94), QColor(0x9896B3)};
        return {QColor(0x002D96), QColor(0x5987D6), QColor(0x033893), QColor(0xCBE1FC), QColor(0x7DA5E0),
                QColor(0xC4DAFA), QColor(0xA0BFF5), QColor(0x5987D6), QColor(0x002D96), QColor(0x7DA5E0)};
    }
    static QStringList names() { return {QStringLiteral("Grey"), QStringLiteral("Blue")}; }
};
