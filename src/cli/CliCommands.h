#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of shelvana-cli. Returns the exit status: 0 done, 1 an error (told on
// err), 2 a usage error (the usage text on err).
int RunCli(const QStringList &arguments, const QString &executableDir, QTextStream &out, QTextStream &err);
