#pragma once

#include "store/Catalogue.h"

#include <QByteArray>
#include <QString>

// The catalogue the kill tests save over and over: the same for the same size every time,
// large enough that a save takes a while, so that a kill lands inside one. Generation g of
// it carries g in the last column of the first and the last record of every table; the
// settings file of generation g holds the keys K0..K199 = "g-i" and Marker = g in section
// "Kill Test", written as one replacement, after what the file held before.
namespace KillTestCatalogue {

Catalogue make(int books);
void markGeneration(Catalogue &catalogue, int generation);
// The bytes the table file of generation g holds.
QByteArray tableBytes(const Catalogue &base, TableId id, int generation);

constexpr int kSettingsKeys = 200;
extern const QByteArray kSettingsBefore; // the settings file before the first generation
QByteArray settingsBytes(int generation);
// Writes generation g into the settings file the way the window saves its options.
bool writeSettings(const QString &path, int generation);

} // namespace KillTestCatalogue
