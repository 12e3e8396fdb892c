#include "app/CatalogueLock.h"
#include "app/StartArguments.h"
#include "app/Translations.h"
#include "app/ui/StartupTimes.h"
#include "app/ui/TmainForm.h"
#include "core/Dialogs.h"
#include "core/ShelvanaVersion.h"
#include "help/HelpText.h"
#include "services/SingleInstance.h"
#include "services/ui/BringToFront.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// What the single-instance guard did; off unless QT_LOGGING_RULES asks for
// "shelvana.instance.info=true".
Q_LOGGING_CATEGORY(lcInstance, "shelvana.instance", QtWarningMsg)

// Catches what no handler expected, shows it and keeps the program running.
class ShelvanaApplication : public QApplication
{
    Q_DECLARE_TR_FUNCTIONS(ShelvanaApplication)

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

// For what is told where no window is (or is no longer) on the screen.
void tellOnStandardError(const QString &message)
{
    std::fprintf(stderr, "shelvana: %s\n", message.toLocal8Bit().constData());
}

// The window on the catalogue, for the copy that runs; its exit status.
int runWindow(const DataDirectory &dataDir, const StartArguments &arguments, SingleInstance &instance,
              const QElapsedTimer &sinceStart)
{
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
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &TmainForm::openFiles);
    if (!instance.problem().isEmpty()) {
        // The copy goes on without the guard, or without being reachable by later starts;
        // the user hears of it in the window, once the catalogue is in.
        const QString problem = instance.problem();
        tellOnStandardError(problem);
        QObject::connect(
            &window, &TmainForm::startupFinished, &window,
            [&window, problem](bool started) {
                if (started)
                    QTimer::singleShot(0, &window, [&window, problem] {
                        window.dialogs().error(QApplication::applicationName(), problem);
                    });
            },
            Qt::SingleShotConnection);
    }
    window.openFiles(arguments.files);
    window.show();
    const int status = QApplication::exec();
    if (window.restartRequested()) {
        // A restored catalogue is opened by a new run, once this one has let go of it.
        lock.unlock();
        if (!instance.release())
            tellOnStandardError(instance.problem());
        QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    }
    return status;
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
    // Before any window or message box, so that everything shown is in the desktop's language.
    InstallTranslations(QApplication::applicationDirPath());
    QApplication::setApplicationVersion(QStringLiteral(SHELVANA_VERSION));
    // The menu entry and the icon of the desktop, also where none is installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.shelvana.Shelvana"));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.shelvana.Shelvana.png").arg(size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.shelvana.Shelvana"), icon));
    const StartArguments arguments = StartArguments::parse(QApplication::arguments().mid(1));
    const DataDirectory dataDir = DataDirectory::locate(QApplication::applicationDirPath(), arguments.dataDir);
    QApplication::setApplicationName(dataDir.portable ? QStringLiteral("Shelvana Portable Edition")
                                                      : QStringLiteral("Shelvana"));
    // One copy per user: a second start brings the running copy to the front and ends
    // before it has read or written anything of a catalogue.
    SingleInstance instance(SingleInstance::executableName());
    if (!instance.claim()) {
        const bool answered = instance.activateRunning(arguments.files);
        qCInfo(lcInstance, "another copy runs; it %s", answered ? "came to the front" : "did not answer");
        if (answered)
            return 0;
        // A copy that cannot be reached is still taken to run: this one has no window, and
        // ends without touching the catalogue.
        tellOnStandardError(instance.problem());
        return 1;
    }
    qCInfo(lcInstance, "this is the running copy (process %lld)", QCoreApplication::applicationPid());
    const int status = runWindow(dataDir, arguments, instance, sinceStart);
    // Once the window and the catalogue's lock are gone, so that a new start finds neither.
    if (instance.owner() && !instance.release())
        tellOnStandardError(instance.problem());
    return status;
}
