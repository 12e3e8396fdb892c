// A key set holds drawn numbers as bits and every other key as text: a key is the same
// key only when written the same way.
#include "store/RecordKeySet.h"
#include "store/RecordKeys.h"

#include <QtTest>

class TestRecordKeySet : public QObject
{
    Q_OBJECT

private slots:
    void keysAreTheSameOnlyWrittenAlike_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("number") << QByteArray("7") << QByteArray("7") << true;
        // Both read as the number 7. A set that kept only the number would take them for one key.
        QTest::newRow("leading zero") << QByteArray("7") << QByteArray("07") << false;
        QTest::newRow("zero") << QByteArray("0") << QByteArray("00") << false;
        QTest::newRow("largest number") << QByteArray("9999999") << QByteArray("9999999") << true;
        QTest::newRow("beyond the numbers") << QByteArray("10000000") << QByteArray("10000000") << true;
        // The second key is the first seven digits of the first, so a reader that stopped at seven
        // digits would mix them up.
        QTest::newRow("beyond, not its prefix") << QByteArray("10000000") << QByteArray("1000000") << false;
        QTest::newRow("text") << QByteArray("ab") << QByteArray("ab") << true;
        QTest::newRow("text case") << QByteArray("ab") << QByteArray("AB") << false;
        QTest::newRow("empty") << QByteArray("") << QByteArray("") << true;
    }

    void keysAreTheSameOnlyWrittenAlike()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        RecordKeySet set;
        QVERIFY(set.isEmpty());
        // Asked while the set is still empty, so no key may be reported as present, not even the
        // empty one.
        QVERIFY(!set.contains(other));
        QVERIFY(set.insert(key));
        QVERIFY(!set.isEmpty());
        QVERIFY(set.contains(key));
        QCOMPARE(set.contains(other), same);
        // insert returns true only for a key that was not there. After "7", adding "07" gives true
        // and adding "7" again gives false.
        QCOMPARE(set.insert(other), !same);
        QVERIFY(!set.insert(key));
    }

    // A number from RecordKeyNumber is the key it was read from.
    void numbersAreTheirKeys()
    {
        RecordKeySet set;
        for (const QByteArray &key : {QByteArray("1"), QByteArray("64"), QByteArray("9999999")}) {
            quint32 number = 0;
            QVERIFY(RecordKeyNumber(key, number));
            QVERIFY(set.insertNumber(number));
            QVERIFY(set.contains(key));
            // Both ways of inserting must reach the same entry: a key added as a number is already
            // there when it is offered as text.
            QVERIFY(!set.insert(key));
            QVERIFY(!set.insertNumber(number));
        }
        // The neighbours of 64 would show a bit set one place off.
        QVERIFY(!set.contains("63"));
        QVERIFY(!set.contains("65"));
    }
};

QTEST_APPLESS_MAIN(TestRecordKeySet)
#include "test_record_key_set.moc"
