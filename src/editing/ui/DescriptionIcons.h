#pragma once

#include <QIcon>

// The pictures of the description toolbar's buttons.
enum class DescriptionGlyph
{
    PasteFormatted,
    PastePlain,
    Bold,
    Italic,
    Underline,
    Strikethrough,
    FontBigger,
    FontSmaller,
    BulletList,
    NumberedList,
    AlignLeft,
    AlignCenter,
    AlignRight,
    FontColor
};

// The desktop theme's icon for the glyph where the theme has one (freedesktop names),
// otherwise a small drawing of our own in the palette's text colour, so that the toolbar
// never falls back to captions.
QIcon DescriptionIcon(DescriptionGlyph glyph);
// Our own drawing alone, whatever the theme holds.
QIcon DrawnDescriptionIcon(DescriptionGlyph glyph);
