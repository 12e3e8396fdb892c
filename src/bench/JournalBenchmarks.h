#pragma once

#include <QString>

class QTextStream;

// The journal on a large catalogue, as the window keeps it:
// - the pause of a command on the window's thread: the book commands (add, edit, delete,
//   rate, import of two books) timed with and without the tables logging their changes,
//   and the hand-over of what was logged to the journal's writer, every 250 ms as the
//   window does it;
// - the time from a command to its record being synced, measured by a thread that waits
//   for the writer after each hand-over (an upper bound);
// - the replay of a journal of 10,000 changes at the next start;
// - the whole-catalogue save (every table to its .db.new file, the commit file, the
//   renames) against the per-table save of earlier versions (every table to a temporary
//   file, each put in place on its own), every table written.
// DIR is written: its journal, and its tables by the saves (with the same contents).
int RunJournalBenchmarks(const QString &dataDir, int commands, int repeat, QTextStream &out, QTextStream &err);
