#pragma once

#include <QByteArrayView>

// Byte tests for stored UTF-8 cells, so that searches over large tables decode only
// the cells that hold characters outside ASCII.

inline bool IsAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// ASCII without capitals: a text that lowering leaves as it is.
inline bool IsLoweredAscii(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z'))
            return false;
    }
    return true;
}
