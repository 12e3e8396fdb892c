// The program the kill test kills: saves generation after generation of the kill-test
// catalogue and its settings into a data folder, and prints "saved N" after each one.
//
//   shelvana_save_child DATA_DIR BOOKS FIRST_GENERATION [COUNT]
#include "KillTestCatalogue.h"

#include "catalog/DataDirectory.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const DataDirectory data = DataDirectory::at(args.at(1));
    const int books = args.at(2).toInt();
    const int first = args.at(3).toInt();
    const int count = args.size() > 4 ? args.at(4).toInt() : 1000000;

    Catalogue catalogue = KillTestCatalogue::make(books);
    std::printf("started\n");
    std::fflush(stdout);
    for (int generation = first; generation < first + count; ++generation) {
        KillTestCatalogue::markGeneration(catalogue, generation);
        if (!catalogue.save(data.path) || !KillTestCatalogue::writeSettings(data.settingsPath(), generation))
            return 1;
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
    return 0;
}
