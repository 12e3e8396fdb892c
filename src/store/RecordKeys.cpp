/*
 * Draws random record keys that are free in column 0 of a table, and tells how a given key is
 * written. The functions that make keys share one drawing loop and differ in the generator used
 * and the string type returned.
 */
#include "store/RecordKeys.h"

#include "store/CatalogTable.h"

namespace {

constexpr int kLowestKey = 1;
constexpr int kHighestKey = 9999998;

QRandomGenerator &keyGenerator()
{
    static QRandomGenerator generator = QRandomGenerator::securelySeeded();
    return generator;
}

QByteArray newKey(const CatalogTable &table, QRandomGenerator &random)
{
    for (;;) {
        // The upper end of bounded is exclusive, so the + 1 lets 9999998 itself be drawn.
        QByteArray key = QByteArray::number(random.bounded(kLowestKey, kHighestKey + 1));
        if (table.LastRowWithValueUtf8(0, key) < 0)
            return key;
    }
}

} // namespace

QString NewRecordKey(const CatalogTable &table)
{
    return NewRecordKey(table, keyGenerator());
}

QString NewRecordKey(const CatalogTable &table, QRandomGenerator &random)
{
    return QString::fromLatin1(newKey(table, random));
}

QByteArray NewRecordKeyUtf8(const CatalogTable &table)
{
    return newKey(table, keyGenerator());
}

bool IsPlainRecordKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool RecordKeyNumber(QByteArrayView key, quint32 &number)
{
    // Seven digits give at most 9999999, which stays below kRecordKeyNumbers; "0" passes, "07"
    // does not.
    if (key.isEmpty() || key.size() > 7 || (key.size() > 1 && key.front() == '0'))
        return false;
    quint32 value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + quint32(c - '0');
    }
    // Written only on success, so a refused key leaves the caller's number as it was.
    number = value;
    return true;
}
