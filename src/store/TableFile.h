#pragma once

#include "core/Result.h"
#include "store/CatalogTable.h"

#include <QString>

// The text file a table is stored in. A count line "columns,rows", one line
// "cw column,width" per column, then one line "column,row,text" per non-empty cell,
// rows then columns ascending, every line ended by CR LF. A text holding line breaks
// is written with CR as TAB and LF as BS, and read back the other way when it holds
// a BS. Files are written in UTF-8. Each line is read as UTF-8 when it is valid
// UTF-8 and as Windows-1252 otherwise; a leading byte-order mark is skipped.
class SafeFileWriter;

class TableFile
{
public:
    // Fills the table from the file without clearing it first: cells the file does
    // not mention keep their text. Lines that do not fit the table are ignored; when
    // there were any (or the file's line breaks are missing) the result carries a
    // warning naming the file. Only a regular file (or a link to one) is read: a
    // folder, a pipe, a device or a link to nothing fails with the reason.
    static Result load(CatalogTable &table, const QString &path, const LoadProgress &progress = {});
    // Loads from bytes already in memory (the file's name is only for messages).
    static Result loadBytes(CatalogTable &table, QByteArrayView bytes, const QString &path,
                            const LoadProgress &progress = {});

    // Writes the table. The file is replaced whole or not at all: a failure leaves
    // the earlier file as it was.
    static Result save(const CatalogTable &table, const QString &path);
    // The first part of save(): the table written whole to the writer's temporary file
    // and finished, the file at the path untouched until writer.commit(), which then
    // fails only with commitFailure().
    static Result write(const CatalogTable &table, SafeFileWriter &writer);
    static Result commitFailure(const SafeFileWriter &writer);
    // The bytes save() writes.
    static QByteArray serialize(const CatalogTable &table);

    // Tables larger than this are taken for a damaged count line.
    static constexpr int kMaxColumns = 10000;
    static constexpr int kMaxRows = 50'000'000;
};
