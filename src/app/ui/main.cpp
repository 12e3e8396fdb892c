#include "TmainForm.h"

#include <QApplication>
#include <QMessageBox>

namespace {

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
    ShelvanaApplication app(argc, argv);
    const DataDirectory dataDir =
        DataDirectory::locate(QApplication::applicationDirPath(), dataDirArgument(QApplication::arguments()));
    QApplication::setApplicationName(dataDir.portable ? QStringLiteral("Shelvana Portable Edition")
                                                      : QStringLiteral("Shelvana"));
    TmainForm window(dataDir);
    window.show();
    return QApplication::exec();
}
