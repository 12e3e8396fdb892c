#pragma once

#include "core/RegionalFormats.h"

#include <QLocale>

// The regional formats of the tests: United States English (M/d/yyyy, "$1.50").
inline RegionalFormats usFormats()
{
    return RegionalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
}
