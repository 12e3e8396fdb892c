/*
 * Reads and writes the migration's done mark as a boolean; a missing or unreadable mark counts as
 * not done.
 */
#include "settings/SettingsPagesMigrationFlag.h"

namespace {

const QString kSection = QStringLiteral("Migration");
const QString kKey = QStringLiteral("Pages");

} // namespace

bool SettingsPagesMigrationFlag::pagesMigrated() const
{
    return m_file.readBool(kSection, kKey, false);
}

Result SettingsPagesMigrationFlag::setPagesMigrated()
{
    return m_file.writeBool(kSection, kKey, true);
}
