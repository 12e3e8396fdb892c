#pragma once

#include "store/TableChange.h"

#include <QByteArray>
#include <QString>

class Catalogue;

// The journal of a catalogue: databases/journal, the changes made since the tables were
// last saved, so that a program that ends unexpectedly loses none that reached it. It is a
// row of records, each a length (4 bytes), a CRC-32 of its contents (4 bytes) and the
// contents. The first record names the table files the changes apply to (for each its
// inode, size and time of change); a journal whose files have been replaced since (an older
// program saved them without knowing of the journal) is stale and left unread. Every
// record after it holds the changes of whole commands, in the order made. A record that is
// cut off or damaged ends the journal: it and everything after it are dropped whole.
namespace Journal {

// The first record, for the table files as a load of the folder reads them now.
QByteArray baseRecord(const QString &dataDir);
// A record of changes; made on any thread.
QByteArray changesRecord(const TableChangeLog &changes);

struct Replayed
{
    int changes = 0;     // changes made again
    bool found = false;  // a journal was there
    bool stale = false;  // it named other table files and was left unread
    bool cutOff = false; // its last record was cut off or damaged and dropped
};
// Makes the changes of the folder's journal again on the catalogue as loaded from the
// folder; writes nothing.
Replayed replay(Catalogue &catalogue, const QString &dataDir);

// What the window and writing commands say after making changes again.
QString recoveredMessage(int changes);

quint32 crc32(QByteArrayView bytes);

} // namespace Journal
