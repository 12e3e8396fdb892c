#pragma once

#include "settings/SettingsFile.h"
#include "store/SchemaUpgrade.h"

// Records in the settings file ("Pages" in section "Migration") that the pages
// migration has run for the data folder.
class SettingsPagesMigrationFlag : public PagesMigrationFlag
{
public:
    explicit SettingsPagesMigrationFlag(const SettingsFile &file) : m_file(file) {}

    bool pagesMigrated() const override;
    Result setPagesMigrated() override;

private:
    SettingsFile m_file;
};
