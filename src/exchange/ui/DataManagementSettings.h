#pragma once

#include "core/Result.h"

class SettingsFile;

// The wizard's keys in the section "Data Management" of the settings file: read when the
// window is shown, written whenever it closes.
struct DataManagementSettings
{
    // The wizard the first page preselects: 0 import, 1 export, 2 web site.
    int method = 0;
    // "Launch Exported File When Complete".
    bool exportLaunch = true;

    static DataManagementSettings read(const SettingsFile &file);
    Result write(SettingsFile &file) const;
};
