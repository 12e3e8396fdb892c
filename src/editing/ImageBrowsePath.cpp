/*
 * Keeps one folder path in the settings file of the data directory. Reading and writing each build
 * a SettingsFile afresh from the directory's settings path, so nothing is cached here between
 * calls.
 */
#include "editing/ImageBrowsePath.h"

#include "catalog/DataDirectory.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>

namespace {

SettingsFile settingsOf(const DataDirectory &dataDirectory)
{
    return SettingsFile(dataDirectory.settingsPath());
}

const QString kSection = QStringLiteral("Add Book");
const QString kKey = QStringLiteral("Image Browse Path");

} // namespace

QString ReadImageBrowsePath(const DataDirectory &dataDirectory)
{
    return settingsOf(dataDirectory).readString(kSection, kKey, QCoreApplication::applicationDirPath());
}

void WriteImageBrowsePath(const DataDirectory &dataDirectory, const QString &folder)
{
    SettingsFile settings = settingsOf(dataDirectory);
    settings.writeString(kSection, kKey, folder);
}
