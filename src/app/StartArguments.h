#pragma once

#include <QString>
#include <QStringList>

// What the window's command line names, once Qt has taken its own options out:
// "--data-dir DIR" and the files to open (CSV files to import), which a desktop's
// "Open With" hands over.
struct StartArguments
{
    QString dataDir;
    QStringList files;

    // args without the program's own name.
    static StartArguments parse(const QStringList &args);
};
