#include "exchange/ui/DataManagementSettings.h"

#include "settings/SettingsFile.h"

namespace {

const QString kSection = QStringLiteral("Data Management");
const QString kMethod = QStringLiteral("Method");
const QString kExportLaunch = QStringLiteral("Export Launch");

} // namespace

DataManagementSettings DataManagementSettings::read(const SettingsFile &file)
{
    DataManagementSettings s;
    s.method = file.readInteger(kSection, kMethod, s.method);
    s.exportLaunch = file.readBool(kSection, kExportLaunch, s.exportLaunch);
    return s;
}

Result DataManagementSettings::write(SettingsFile &file) const
{
    Result r = file.writeInteger(kSection, kMethod, method);
    if (r)
        r = file.writeBool(kSection, kExportLaunch, exportLaunch);
    return r;
}
