/*
 * Loads and stores the export wizard's settings in one section of the settings file. Tables pair
 * keys with struct fields, and read and write both walk them, so a field added to a table is
 * handled in both directions. Reading falls back to the struct's own initial values, while writing
 * carries one Result through all steps and stops storing after the first failure.
 */
#include "exchange/ui/DataManagementSettings.h"

#include "settings/SettingsFile.h"

namespace {

// Key texts are the file format: renaming one makes the value stored under the old key fall back
// to its default.
const QString kSection = QStringLiteral("Data Management");
const QString kMethod = QStringLiteral("Method");
const QString kExportLaunch = QStringLiteral("Export Launch");

// The keys of the six templates, in module order.
const std::array<const char *, 6> kTemplateKeys = {"Book File",   "TOC File",          "Reading File",
                                                   "Author File", "Author Index File", "Wish List File"};

// A member pointer stands for the field, so the same entry serves reading into a new struct and
// writing from a const one.
struct Flag
{
    const char *key;
    bool DataManagementSettings::*field;
};
// Keep the array size equal to the number of entries: a spare element would hold a null key and a
// null member pointer, which the loops would then use.
const std::array<Flag, 10> kFlags = {{
    {"Small Image", &DataManagementSettings::smallImage},
    {"Large Image", &DataManagementSettings::largeImage},
    {"Author Image", &DataManagementSettings::authorImage},
    {"Dashes", &DataManagementSettings::dashes},
    {"Skip Books", &DataManagementSettings::skipBooks},
    {"Sub Dir", &DataManagementSettings::subDir},
    {"Sub Dir Author", &DataManagementSettings::subDirAuthor},
    {"Skip Authors", &DataManagementSettings::skipAuthors},
    {"XML", &DataManagementSettings::xml},
    {"Web Launch", &DataManagementSettings::webLaunch},
}};

struct Text
{
    const char *key;
    QString DataManagementSettings::*field;
};
const std::array<Text, 6> kTexts = {{
    {"Template File", &DataManagementSettings::templateFile},
    {"Output File Name", &DataManagementSettings::indexName},
    {"Output Author File Name", &DataManagementSettings::authorIndexName},
    {"Output Reading Name", &DataManagementSettings::readingName},
    {"Output Wish List File Name", &DataManagementSettings::wishListName},
    {"Output File", &DataManagementSettings::outputFolder},
}};

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

DataManagementSettings DataManagementSettings::read(const SettingsFile &file)
{
    // A fresh struct supplies the defaults: each of its fields is passed as the fallback for its
    // own key, so defaults are changed in the header.
    DataManagementSettings s;
    s.method = file.readInteger(kSection, kMethod, s.method);
    s.exportLaunch = file.readBool(kSection, kExportLaunch, s.exportLaunch);
    // The numbers are taken as the file holds them, with no range check here; code that uses them
    // must cope with values outside the documented ones.
    s.preDefined = file.readInteger(kSection, QStringLiteral("Pre-Defined"), s.preDefined);
    s.linkStyle = file.readInteger(kSection, QStringLiteral("Link Style"), s.linkStyle);
    s.creationOrder = file.readInteger(kSection, QStringLiteral("Creation Order"), s.creationOrder);
    for (const Flag &f : kFlags)
        s.*f.field = file.readBool(kSection, key(f.key), s.*f.field);
    for (const Text &t : kTexts)
        s.*t.field = file.readString(kSection, key(t.key), s.*t.field);
    for (size_t m = 0; m < s.templates.size(); ++m)
        s.templates[m] = file.readString(kSection, key(kTemplateKeys[m]));
    // The keys count from one and the array from zero: enable[0] is "Enable 1" and enable[5] is
    // "Enable 6".
    for (size_t m = 0; m < s.enable.size(); ++m)
        s.enable[m] = file.readBool(kSection, QStringLiteral("Enable %1").arg(m + 1), true);
    return s;
}

Result DataManagementSettings::write(SettingsFile &file) const
{
    // From here each write happens only while r is still a success, so the first failure is the
    // one returned. Later steps, including the loops, then run through without writing.
    Result r = file.writeInteger(kSection, kMethod, method);
    if (r)
        r = file.writeBool(kSection, kExportLaunch, exportLaunch);
    if (r)
        r = file.writeInteger(kSection, QStringLiteral("Pre-Defined"), preDefined);
    if (r)
        r = file.writeInteger(kSection, QStringLiteral("Link Style"), linkStyle);
    if (r)
        r = file.writeInteger(kSection, QStringLiteral("Creation Order"), creationOrder);
    for (const Flag &f : kFlags) {
        if (r)
            r = file.writeBool(kSection, key(f.key), this->*f.field);
    }
    for (const Text &t : kTexts) {
        if (r)
            r = file.writeString(kSection, key(t.key), this->*t.field);
    }
    for (size_t m = 0; m < templates.size(); ++m) {
        if (r)
            r = file.writeString(kSection, key(kTemplateKeys[m]), templates[m]);
    }
    // Must build the same one-based key names as read, or the stored flags would not be found
    // again.
    for (size_t m = 0; m < enable.size(); ++m) {
        if (r)
            r = file.writeBool(kSection, QStringLiteral("Enable %1").arg(m + 1), enable[m]);
    }
    return r;
}
