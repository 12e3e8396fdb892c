#include "editing/ImageBrowsePath.h"

#include "catalog/DataDirectory.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>

namespace {

SettingsFile settingsOf(const QString &dataFolder)
{
    return SettingsFile(DataDirectory::at(dataFolder).settingsPath());
}

const QString kSection = QStringLiteral("Add Book");
const QString kKey = QStringLiteral("Image Browse Path");

} // namespace

QString ReadImageBrowsePath(const QString &dataFolder)
{
    return settingsOf(dataFolder).readString(kSection, kKey, QCoreApplication::applicationDirPath());
}

void WriteImageBrowsePath(const QString &dataFolder, const QString &folder)
{
    SettingsFile settings = settingsOf(dataFolder);
    settings.writeString(kSection, kKey, folder);
}
