// Reading old and new text files, and the regional formats stored values use.
#include "RegionalFormats.h"
#include "TextCodec.h"

#include <QtTest>

class TestTextAndFormats : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
        QTest::newRow("UTF-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac") << QStringLiteral("Zoë €");
        QTest::newRow("Windows-1252") << QByteArray("Zo\xeb \x80 \x85") << QStringLiteral("Zoë € …");
        QTest::newRow("undefined bytes") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                         << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("truncated UTF-8 is Windows-1252") << QByteArray("caf\xc3") << QStringLiteral("cafÃ");
    }

    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decode(bytes), text);
        QCOMPARE(TextCodec::decode(TextCodec::encode(text)), text);
        if (!TextCodec::isUtf8(bytes)) {
            QByteArray utf8;
            TextCodec::appendWindows1252AsUtf8(bytes, utf8);
            QCOMPARE(QString::fromUtf8(utf8), text);
        }
    }

    void decodesEachLineOnItsOwn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 line beside a Windows-1252 line")
            << QByteArray("Caf\xc3\xa9\r\nCaf\xe9\r\n") << QStringLiteral("Café\r\nCafé\r\n");
        QTest::newRow("last line without a line end") << QByteArray("Zo\xeb\nZo\xc3\xab") << QStringLiteral("Zoë\nZoë");
        QTest::newRow("empty lines") << QByteArray("\n\x80\n\n") << QStringLiteral("\n€\n\n");
    }

    void decodesEachLineOnItsOwn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decode(bytes), text);
    }

    void byteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("without");
        QTest::newRow("at the start") << QByteArray("\xEF\xBB\xBF"
                                                    "24,3")
                                      << QByteArray("24,3");
        QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << QByteArray();
        QTest::newRow("none") << QByteArray("24,3") << QByteArray("24,3");
        QTest::newRow("half a mark") << QByteArray("\xEF\xBB"
                                                   "24")
                                     << QByteArray("\xEF\xBB"
                                                   "24");
        QTest::newRow("further on") << QByteArray("a\xEF\xBB\xBF") << QByteArray("a\xEF\xBB\xBF");
    }

    void byteOrderMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, without);
        QCOMPARE(TextCodec::withoutByteOrderMark(bytes).toByteArray(), without);
    }

    void formatsOfARegion_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("currency");
        QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "25/12/2008"
                                        << "1234.50"
                                        << "£1,234.50";
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/25/2008"
                                       << "1234.50"
                                       << "$1,234.50";
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "25.12.2008"
                                 << "1234,50"
                                 << "1.234,50\u00a0€";
    }

    void formatsOfARegion()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, price);
        QFETCH(QString, currency);
        const RegionalFormats formats(locale);
        QCOMPARE(formats.formatDate(QDate(2008, 12, 25)), date);
        QCOMPARE(formats.parseDate(date), QDate(2008, 12, 25));
        QCOMPARE(formats.formatPrice(1234.5), price);
        QCOMPARE(formats.formatPrice(0), QString());
        bool ok = false;
        QCOMPARE(formats.parsePrice(price, &ok), 1234.5);
        QVERIFY(ok);
        QCOMPARE(formats.parsePrice(currency, &ok), 1234.5);
        QVERIFY(ok);
        QCOMPARE(formats.formatCurrency(1234.5), currency);
        const QTime time(14, 5, 9);
        QCOMPARE(formats.parseTime(formats.formatTime(time)), time);
        QVERIFY(formats.shortDateFormat().contains(QStringLiteral("yyyy")));
    }

    void installedFormatsAreReplaceable()
    {
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(RegionalFormats::current().decimalSeparator(), QChar(u','));
        RegionalFormats::setCurrent(previous);
    }
};

QTEST_GUILESS_MAIN(TestTextAndFormats)
#include "test_text_and_formats.moc"
