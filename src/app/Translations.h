#pragma once

#include <QLocale>
#include <QString>

// Loads the program's texts in the user's language, shelvana_<language>.qm, and installs them
// for every tr() that follows. The file is looked for beside the program (translations/, where
// the build puts it) and in the installed data folder (../share/shelvana/translations). The
// English texts are the ones in the code, so an English desktop needs no file. Returns the
// file that was loaded, empty when none was.
QString InstallTranslations(const QString &programFolder, const QLocale &locale = QLocale());
