#include "ImageBrowsePath.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

SettingsFile settingsOf(const QString &dataFolder)
{
    return SettingsFile(QDir(dataFolder).filePath(QStringLiteral("settings/settings.ini")));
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
