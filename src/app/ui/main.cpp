#include "app/CatalogueLock.h"
#include "app/ui/StartupTimes.h"
#include "app/ui/TmainForm.h"
#include "core/ShelvanaVersion.h"
#include "help/HelpText.h"
#include "services/SingleInstance.h"
#include "services/ui/BringToFront.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>
#include <cstring>

namespace {

// What the single-instance guard did; off unless QT_LOGGING_RULES asks for
// "shelvana.instance.info=true".
Q_LOGGING_CATEGORY(lcInstance, "shelvana.instance", QtWarningMsg)

// Catches what no handler expected, shows it and keeps the program running.
class ShelvanaApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(error.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(), tr("An unexpected error occurred."));
        }
        return false;
    }
};

QString dataDirArgument(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--data-dir"));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("shelvana %s\n", SHELVANA_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            const ParsedHelp help = ReadHelpFile(QStringLiteral(":/help/shelvana.help"));
            std::fputs(HelpText(help.document).toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    ShelvanaApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(SHELVANA_VERSION));
    const DataDirectory dataDir =
        DataDirectory::locate(QApplication::applicationDirPath(), dataDirArgument(QApplication::arguments()));
    QApplication::setApplicationName(dataDir.portable ? QStringLiteral("Shelvana Portable Edition")
                                                      : QStringLiteral("Shelvana"));
    // One copy per user: a second start brings the running copy to the front and ends
    // before it has read or written anything of a catalogue.
    SingleInstance instance(SingleInstance::executableName());
    if (!instance.claim()) {
        const bool answered = instance.activateRunning();
        qCInfo(lcInstance, "another copy runs; it %s", answered ? "came to the front" : "did not answer");
        return 0;
    }
    qCInfo(lcInstance, "this is the running copy (process %lld)", QCoreApplication::applicationPid());
    // A second program on the same catalogue would overwrite what the first saves.
    CatalogueLock lock(dataDir);
    if (!lock.tryLock()) {
        // Also on standard error, for a start from a script.
        qCWarning(lcInstance).noquote() << lock.refusalMessage();
        QMessageBox::warning(nullptr, QApplication::applicationName(), lock.refusalMessage());
        return 1;
    }
    TmainForm window(dataDir);
    if (StartupTimes::requested())
        new StartupTimes(window, sinceStart); // owned by the window
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        BringToFront(window);
        qCInfo(lcInstance, "brought to the front by another start (%s, %s)", window.isVisible() ? "visible" : "hidden",
               window.isMinimized() ? "minimised" : "not minimised");
    });
    window.show();
    const int status = QApplication::exec();
    if (window.restartRequested()) {
        // A restored catalogue is opened by a new run, once this one has let go of it.
        lock.unlock();
        instance.release();
        QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    }
    return status;
}
