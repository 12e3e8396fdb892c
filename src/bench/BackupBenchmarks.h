#pragma once

#include <QString>

class QTextStream;

// Times the daily backup of the catalogue in dataDir into a backup folder of its own
// (dataDir/bench-backups, removed before and after): the first day, with an empty
// folder, and a second day with nothing changed; prints each day's time and the bytes it
// added to the folder, against the pictures' total size. Returns the exit status: 1 when
// a backup fails or the second day adds more than 1 % of the pictures' size.
int RunBackupBenchmarks(const QString &dataDir, QTextStream &out, QTextStream &err);
