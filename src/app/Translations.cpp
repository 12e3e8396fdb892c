/*
 * Tries the folders in order and installs the first translation that loads, so the one beside the
 * program wins over the shared one.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <memory>

QString InstallTranslations(const QString &programFolder, const QLocale &locale)
{
    const QStringList folders = {
        programFolder + QStringLiteral("/translations"),
        programFolder + QStringLiteral("/../share/shelvana/translations"),
    };
    for (const QString &folder : folders) {
        // Made anew for each folder; one that fails to load is destroyed when the loop moves on.
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QStringLiteral("shelvana"), QStringLiteral("_"), folder))
            continue;
        const QString file = QFileInfo(translator->filePath()).canonicalFilePath();
        QCoreApplication::installTranslator(translator.get());
        // The application keeps it, installed, until the end.
        translator.release()->setParent(QCoreApplication::instance());
        return file;
    }
    return QString();
}
