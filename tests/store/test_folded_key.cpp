// A folded key is the UTF-8 of the text lowered by QString, whether the text comes as
// UTF-16 or as stored bytes, for every character and for malformed input.
#include "store/FoldedKey.h"

#include <QtTest>

namespace {

QByteArray expectedFromUtf16(const QString &text)
{
    return text.toLower().toUtf8();
}

// Decoding comes first, so malformed bytes have already become replacement characters, and a
// leading byte order mark has gone, before the text is lowered. The key made from raw bytes must
// match that result.
QByteArray expectedFromUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toLower().toUtf8();
}

} // namespace

class TestFoldedKey : public QObject
{
    Q_OBJECT

private slots:
    // Each character alone and amid other text, so that a wrong byte count shows.
    void everyCharacterLowersAsQStringDoes()
    {
        int wrong = 0;
        for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
            // Surrogates are halves of UTF-16 pairs, not characters. The tests with lone
            // surrogates further down cover them.
            if (codePoint >= 0xD800 && codePoint < 0xE000)
                continue;
            // The capitals on both sides must come out as "ab" and "z". If the character between
            // them is given the wrong length, the Z after it is lost or shifted. With "Ab" in
            // front, U+FEFF is never a leading byte order mark here.
            const QString text = QStringLiteral("Ab") + QString::fromUcs4(&codePoint, 1) + u'Z';
            const QByteArray utf8 = text.toUtf8();
            if (FoldedKey(QStringView(text)).view() != expectedFromUtf16(text) ||
                FoldedKey(QByteArrayView(utf8)).view() != expectedFromUtf8(utf8)) {
                // Only the first four mismatches are printed, but all are counted, so the final
                // comparison still fails with the full number.
                if (++wrong < 5)
                    qWarning("U+%X folds differently", unsigned(codePoint));
            }
        }
        QCOMPARE(wrong, 0);
    }

    void awkwardTexts_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("lowered ascii") << QByteArray("harbour tales");
        QTest::newRow("capitals") << QByteArray("HARBOUR Tales");
        QTest::newRow("dotted capital I") << QByteArray("\xC4\xB0stanbul");
        QTest::newRow("leading byte order mark") << QByteArray("\xEF\xBB\xBFZo\xC3\x8B");
        QTest::newRow("inner byte order mark") << QByteArray("Zo\xEF\xBB\xBF\xC3\x8B");
        // The literal is split because a hex escape takes in every hex digit that follows, and B
        // is one.
        QTest::newRow("stray continuation") << QByteArray("A\x80"
                                                          "B");
        QTest::newRow("cut short") << QByteArray("Zo\xC3");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF"
                                                "A");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80"
                                                         "A");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80"
                                                       "A");
        QTest::newRow("non-BMP capital") << QByteArray("\xF0\x90\x90\x80"
                                                       "X");
        QTest::newRow("NUL inside") << QByteArray("A\0B", 3);
        // 602 bytes in all, with the only non-ASCII letter at the very end, after a long run of
        // plain capitals.
        QTest::newRow("long") << QByteArray(600, 'Q') + "\xC3\x84";
    }

    void awkwardTexts()
    {
        QFETCH(QByteArray, utf8);
        QCOMPARE(FoldedKey(QByteArrayView(utf8)).view(), expectedFromUtf8(utf8));
        // The decoded text goes through the UTF-16 constructor too, so both ways in are held to
        // the same result for each row.
        const QString text = QString::fromUtf8(utf8);
        QCOMPARE(FoldedKey(QStringView(text)).view(), expectedFromUtf16(text));
    }

    void loneSurrogatesLowerAsQStringDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("high alone") << (QStringLiteral("A") + QChar(0xD801) + u'B');
        // No unit follows the high surrogate, so code that looks for its partner must check the
        // length first.
        QTest::newRow("high at the end") << (QStringLiteral("A") + QChar(0xD801));
        QTest::newRow("low alone") << (QStringLiteral("A") + QChar(0xDC00) + u'B');
        QTest::newRow("reversed pair") << (QString(QChar(0xDC00)) + QChar(0xD801));
    }

    void loneSurrogatesLowerAsQStringDoes()
    {
        QFETCH(QString, text);
        QCOMPARE(FoldedKey(QStringView(text)).view(), expectedFromUtf16(text));
    }
};

QTEST_APPLESS_MAIN(TestFoldedKey)
#include "test_folded_key.moc"
