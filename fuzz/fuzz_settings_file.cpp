// The settings reader on any file: every key of every section it names is read, and a
// value written into the file must read back.
#include "FuzzScratch.h"

#include "settings/SettingsFile.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzScratch scratch;
    const QByteArrayView bytes = FuzzBytes(data, size);
    SettingsFile settings(scratch.write(QStringLiteral("settings.ini"), bytes));

    // The section names the way a reader would guess them from the lines.
    QStringList sections = {QStringLiteral("Settings"), QString()};
    for (const QByteArray &line : QByteArray(bytes.data(), bytes.size()).split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(u'[') && text.endsWith(u']') && sections.size() < 20)
            sections.append(text.mid(1, text.size() - 2));
    }
    for (const QString &section : sections) {
        const QStringList keys = settings.keys(section);
        for (const QString &key : keys.mid(0, 50)) {
            (void)settings.readString(section, key);
            (void)settings.readInteger(section, key, 7, -5, 5);
            (void)settings.readBool(section, key, true);
        }
    }

    const QString section = sections.size() > 2 ? sections.at(2).trimmed() : QStringLiteral("Settings");
    if (section.isEmpty() || section.contains(u']') || section.contains(u'\n') || section.contains(u'\r'))
        return 0;
    const QString value = QStringLiteral("fuzz value");
    if (!settings.writeString(section, QStringLiteral("FuzzKey"), value))
        return 0;
    if (settings.readString(section, QStringLiteral("FuzzKey")) != value)
        std::abort();
    return 0;
}
