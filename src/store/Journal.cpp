/*
 * Turns logged table changes into checksummed binary records and plays such records back onto a
 * loaded catalogue. Writing goes through baseRecord or changesRecord, which build a payload and
 * hand it to frame. replay walks the frames, checks each sum, compares the first payload with the
 * table files on disk and passes later ones through decode and then apply. changesRecord and
 * decode must agree field for field, because a record carries no field names. The catalogue is
 * changed only in apply, after a whole record has decoded.
 */
#include "store/Journal.h"

#include "core/FileChecks.h"
#include "store/Catalogue.h"
#include "store/RowCodec.h"
#include "store/Schema.h"
#include "store/TableFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <sys/stat.h>

namespace {

// Compared byte for byte as part of the first payload, so changing this text makes journals
// already on disk stale.
constexpr char kBaseMagic[] = "SHELVANA-JOURNAL-1";

// Low byte first whatever the machine's own order: 258 goes out as 02 01 00 00. Reader::u32 relies
// on it.
void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    out.append(bytes, 4);
}

void putI64(QByteArray &out, qint64 value)
{
    putU32(out, quint32(quint64(value) & 0xffffffffu));
    putU32(out, quint32(quint64(value) >> 32));
}

void putBytes(QByteArray &out, QByteArrayView bytes)
{
    putU32(out, quint32(bytes.size()));
    out.append(bytes.data(), bytes.size());
}

// Reads what the writer put; any read past the end marks the reader failed.
struct Reader
{
    const char *p;
    const char *end;
    bool failed = false;

    quint32 u32()
    {
        // A short read moves to the end, so every later read fails too and a caller may check the
        // flag once after several reads.
        if (end - p < 4) {
            failed = true;
            p = end;
            return 0;
        }
        quint32 value = 0;
        // Without the cast, a byte of 0x80 or more would widen with its upper bits set where char
        // is signed, and spoil the higher bytes.
        for (int i = 0; i < 4; ++i)
            value |= quint32(static_cast<unsigned char>(p[i])) << (8 * i);
        p += 4;
        return value;
    }
    qint64 i64()
    {
        const quint64 low = u32();
        const quint64 high = u32();
        return qint64(low | (high << 32));
    }
    // The view points into the reader's input, so it must be copied to outlive that buffer.
    QByteArrayView bytes()
    {
        const quint32 size = u32();
        if (failed || quint64(end - p) < size) {
            failed = true;
            p = end;
            return {};
        }
        const QByteArrayView view(p, qsizetype(size));
        p += size;
        return view;
    }
};

QByteArray frame(const QByteArray &payload)
{
    QByteArray out;
    out.reserve(payload.size() + 8);
    putU32(out, quint32(payload.size()));
    putU32(out, Journal::crc32(payload));
    out.append(payload);
    return out;
}

// Three numbers of 8 bytes for each table, in the order of Schema::allTables. A file that stat
// cannot reach counts as three zeros, so a table file that appears or vanishes later changes the
// result.
QByteArray fingerprints(const QString &dataDir)
{
    QByteArray out;
    for (const TableId id : Schema::allTables()) {
        struct stat info;
        std::memset(&info, 0, sizeof info);
        if (::stat(QFile::encodeName(Catalogue::fileToRead(dataDir, id)).constData(), &info) != 0)
            std::memset(&info, 0, sizeof info);
        putI64(out, qint64(info.st_ino));
        putI64(out, qint64(info.st_size));
        putI64(out, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
    }
    return out;
}

// The changes of one record, checked whole before any is made.
bool decode(QByteArrayView payload, TableChangeLog &changes)
{
    Reader in{payload.data(), payload.data() + payload.size()};
    const quint32 count = in.u32();
    for (quint32 i = 0; i < count && !in.failed; ++i) {
        TableChange change;
        // The low byte is the table and the next one the kind: 0x0203 is table 3, kind 2.
        const quint32 head = in.u32();
        change.table = quint8(head & 0xff);
        change.kind = TableChange::Kind((head >> 8) & 0xff);
        change.a = int(in.u32());
        change.b = int(in.u32());
        bool known = false;
        for (const TableId id : Schema::allTables())
            known = known || quint8(id) == change.table;
        // apply picks its table by this number without a check of its own, so unknown tables and
        // kinds must end here.
        if (!known || change.kind < TableChange::SetRow || change.kind > TableChange::WholeTable)
            return false;
        switch (change.kind) {
        case TableChange::SetRow:
        case TableChange::AppendRow:
            change.row = in.bytes().toByteArray();
            break;
        case TableChange::RemoveRows: {
            const quint32 rows = in.u32();
            // Checked before the loop, so that a damaged count cannot ask for billions of rows.
            // Three rows need 12 bytes left; the product is taken in 64 bits, where it cannot
            // wrap.
            if (quint64(rows) * 4 > quint64(in.end - in.p))
                return false;
            for (quint32 r = 0; r < rows; ++r)
                change.rows.append(int(in.u32()));
            break;
        }
        case TableChange::WholeTable: {
            // Parsed here rather than in apply, so that a bad table rejects the record while the
            // catalogue is still untouched.
            auto table = std::make_shared<CatalogTable>();
            const QByteArrayView bytes = in.bytes();
            if (in.failed || !TableFile::loadBytes(*table, bytes, QStringLiteral("journal")).ok)
                return false;
            change.whole = table;
            break;
        }
        default:
            break;
        }
        changes.push_back(std::move(change));
    }
    // Bytes left over reject the record just as missing ones do.
    return !in.failed && in.p == in.end;
}

void apply(Catalogue &catalogue, const TableChange &change)
{
    CatalogTable &table = catalogue.table(TableId(change.table));
    switch (change.kind) {
    case TableChange::SetRow:
    case TableChange::AppendRow: {
        QVarLengthArray<QByteArrayView, 32> cells;
        RowCodec::forEachCell(change.row, [&](int col, QByteArrayView text) {
            // Columns the table does not have are dropped, and columns passed over become empty
            // cells: if the first cell comes at column 3, three empty views go in ahead of it.
            if (col >= 0 && col < table.ColCount()) {
                while (cells.size() <= col)
                    cells.append(QByteArrayView());
                cells[col] = text;
            }
        });
        if (change.kind == TableChange::AppendRow)
            table.AppendRowUtf8(cells.constData(), int(cells.size()));
        else
            table.SetRowUtf8(change.a, cells.constData(), int(cells.size()));
        break;
    }
    case TableChange::RemoveRow:
        table.RemoveRow(change.a);
        break;
    case TableChange::MoveRow:
        table.MoveRow(change.a, change.b);
        break;
    case TableChange::RemoveRows: {
        const QSet<int> rows(change.rows.cbegin(), change.rows.cend());
        table.RemoveRowsWhere([&rows](int row) { return rows.contains(row); });
        break;
    }
    case TableChange::SetRowCount:
        table.SetRowCount(change.a);
        break;
    case TableChange::SetColCount:
        table.SetColCount(change.a);
        break;
    case TableChange::RemoveColumn:
        table.RemoveColumn(change.a);
        break;
    case TableChange::ClearCells:
        table.ClearCells();
        break;
    case TableChange::SetWidth:
        table.SetColumnWidth(change.a, change.b);
        break;
    case TableChange::WholeTable:
        table = *change.whole;
        break;
    }
}

} // namespace

namespace Journal {

quint32 crc32(QByteArrayView bytes)
{
    // Built on the first call. C++ makes that initialisation thread-safe, which matters because
    // records are made on the journal writer's thread too.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray baseRecord(const QString &dataDir)
{
    QByteArray payload(kBaseMagic);
    payload += fingerprints(dataDir);
    return frame(payload);
}

QByteArray changesRecord(const TableChangeLog &changes)
{
    QByteArray payload;
    putU32(payload, quint32(changes.size()));
    for (const TableChange &change : changes) {
        // Each change starts with the same twelve bytes whatever its kind, so decode can read them
        // before it looks at the kind. A negative number passes through quint32 and comes back
        // unchanged.
        putU32(payload, quint32(change.table) | (quint32(change.kind) << 8));
        putU32(payload, quint32(change.a));
        putU32(payload, quint32(change.b));
        switch (change.kind) {
        case TableChange::SetRow:
        case TableChange::AppendRow:
            putBytes(payload, change.row);
            break;
        case TableChange::RemoveRows:
            putU32(payload, quint32(change.rows.size()));
            for (const int row : change.rows)
                putU32(payload, quint32(row));
            break;
        case TableChange::WholeTable:
            putBytes(payload, TableFile::serialize(*change.whole));
            break;
        default:
            break;
        }
    }
    return frame(payload);
}

Replayed replay(Catalogue &catalogue, const QString &dataDir)
{
    Replayed replayed;
    const QString path = Catalogue::journalPath(dataDir);
    if (FileChecks::kindOf(path) != FileChecks::Kind::Regular)
        return replayed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return replayed;
    replayed.found = true;
    const QByteArray bytes = file.readAll();
    Reader in{bytes.constData(), bytes.constData() + bytes.size()};
    bool first = true;
    while (in.p < in.end) {
        const quint32 size = in.u32();
        const quint32 crc = in.u32();
        // Either the 8-byte header is incomplete or the length runs past the file, as when 100
        // bytes are announced and 60 are left.
        if (in.failed || quint64(in.end - in.p) < size) {
            replayed.cutOff = true;
            break;
        }
        const QByteArrayView payload(in.p, qsizetype(size));
        in.p += size;
        if (crc32(payload) != crc) {
            replayed.cutOff = true;
            break;
        }
        if (first) {
            first = false;
            const QByteArray expected = QByteArray(kBaseMagic) + fingerprints(dataDir);
            if (payload != expected) {
                replayed.stale = true;
                return replayed;
            }
            continue;
        }
        // A fresh list for each record: when decode fails halfway, what it gathered is thrown
        // away, while the records before it stay applied.
        TableChangeLog changes;
        if (!decode(payload, changes)) {
            replayed.cutOff = true;
            break;
        }
        for (const TableChange &change : changes)
            apply(catalogue, change);
        replayed.changes += int(changes.size());
    }
    // Still set when no base record was accepted. An empty file never enters the loop and counts
    // as stale; a damaged first record counts as cut off instead.
    if (first)
        replayed.stale = !replayed.cutOff; // no base record: nothing to trust
    return replayed;
}

QString recoveredMessage(int changes)
{
    return QCoreApplication::translate("Journal", "Recovered %1 changes made before the program ended unexpectedly.")
        .arg(changes);
}

} // namespace Journal
