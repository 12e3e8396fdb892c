#pragma once

#include <QByteArrayView>
#include <QRandomGenerator>
#include <QString>

class CatalogTable;

// A key that no record of the table holds: a whole number from 1 to 9999998 drawn
// at random, drawn again while some record has it. Nothing is reserved: the caller
// writes the key into its new row before drawing the next one.
QString NewRecordKey(const CatalogTable &table);
QString NewRecordKey(const CatalogTable &table, QRandomGenerator &random);
// The same key as the UTF-8 text it is stored as, for writers of many rows.
QByteArray NewRecordKeyUtf8(const CatalogTable &table);

// The number a key writes when it is written as drawn keys are (decimal digits without
// a leading zero) and below kRecordKeyNumbers; false for any other key, which is then
// told apart from the numbers as text ("07" is not "7").
inline constexpr quint32 kRecordKeyNumbers = 10'000'000;
bool RecordKeyNumber(QByteArrayView key, quint32 &number);

// Whether a key is a plain record key, decimal digits only: the only keys that may name
// files (covers, author photos), so that a damaged or hand-edited table cannot reach
// outside the picture folders.
bool IsPlainRecordKey(const QString &key);
