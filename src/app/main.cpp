/*
 * Opens a plain main window whose status bar shows the number of books and wish list entries. The
 * data folder is settled first, from the program's folder and an optional --data-dir, and the
 * catalogue is then loaded from it. The event loop starts only after a successful load.
 */
#include "Catalogue.h"
#include "DataDirectory.h"
#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Shelvana"));

    QString dataDirOption;
    // Read after QApplication is built, which removes the options Qt handles itself.
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--data-dir"));
    // As the last argument, --data-dir has no value and the option stays empty.
    if (at >= 0 && at + 1 < args.size())
        dataDirOption = args[at + 1];
    const DataDirectory dataDir = DataDirectory::locate(QApplication::applicationDirPath(), dataDirOption);

    QMainWindow window;
    window.setWindowTitle(dataDir.portable ? QStringLiteral("Shelvana Portable Edition") : QStringLiteral("Shelvana"));
    window.resize(998, 751);
    Catalogue catalogue;
    const Result loaded = catalogue.load(dataDir.path);
    if (!loaded) {
        MessageBoxDialogs(&window).error(QStringLiteral("Shelvana"), loaded.error);
        return 1;
    }
    window.statusBar()->addWidget(
        new QLabel(QString::number(catalogue.Database_Books.RecordCount()) + QStringLiteral(" Books In Database")));
    window.statusBar()->addWidget(
        new QLabel(QString::number(catalogue.Database_WishList.RecordCount()) + QStringLiteral(" Books In Wish List")));
    window.show();
    return QApplication::exec();
}
