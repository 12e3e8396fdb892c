// Reading old and new text files, and the regional formats stored values use.
#include "core/RegionalFormats.h"
#include "core/TextCodec.h"

#include <QtTest>

// Checks TextCodec on raw bytes and RegionalFormats on dates, times and prices, mostly through
// tables of rows in which a _data function feeds the test of the same name. The decoding tests
// expect a line to be read as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise. The
// price tests read each text twice, as a QString and as UTF-8 bytes, and expect the same answer
// from both. Tests that install other current formats keep a copy of the previous ones and put it
// back, because that setting is shared by the whole process.
class TestTextAndFormats : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
        // The bytes c3 ab make ë and e2 82 ac make €, so the whole text is valid UTF-8.
        QTest::newRow("UTF-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac") << QStringLiteral("Zoë €");
        // The byte eb would begin a three-byte UTF-8 sequence, but a blank follows, so the text is
        // read byte by byte: eb is ë, 80 is € and 85 is the ellipsis.
        QTest::newRow("Windows-1252") << QByteArray("Zo\xeb \x80 \x85") << QStringLiteral("Zoë € …");
        // Windows-1252 assigns no character to these five bytes. They become the control codes of
        // the same value, so no byte is dropped or replaced.
        QTest::newRow("undefined bytes") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                         << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d");
        // c3 promises a second byte that never comes, so the sequence is invalid and the byte is
        // read alone as Ã.
        QTest::newRow("truncated UTF-8 is Windows-1252") << QByteArray("caf\xc3") << QStringLiteral("cafÃ");
    }

    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decode(bytes), text);
        // Encoding and decoding again must give the same text, whichever encoding the bytes came
        // in.
        QCOMPARE(TextCodec::decode(TextCodec::encode(text)), text);
        // The direct conversion applies to bytes that are not UTF-8 as a whole. It appends to its
        // target, which therefore starts out empty, and must agree with what decode gave.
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
        // The same word in both encodings: c3 a9 in the first line and a single e9 in the second
        // both become é. Were the encoding chosen for the whole text, the e9 would turn the first
        // line into "CafÃ©".
        QTest::newRow("UTF-8 line beside a Windows-1252 line")
            << QByteArray("Caf\xc3\xa9\r\nCaf\xe9\r\n") << QStringLiteral("Café\r\nCafé\r\n");
        // The end of the text closes a line just as a line feed does, so the last line gets its
        // own choice of encoding too.
        QTest::newRow("last line without a line end") << QByteArray("Zo\xeb\nZo\xc3\xab") << QStringLiteral("Zoë\nZoë");
        // Empty lines around a Windows-1252 line must neither vanish nor merge.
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
        // The literal is split because a hexadecimal escape takes in all hex digits that follow;
        // unsplit, the 24 would become part of the \xBF escape.
        QTest::newRow("at the start") << QByteArray("\xEF\xBB\xBF"
                                                    "24,3")
                                      << QByteArray("24,3");
        QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << QByteArray();
        QTest::newRow("none") << QByteArray("24,3") << QByteArray("24,3");
        // Two of the three bytes are no mark, so they stay in place.
        QTest::newRow("half a mark") << QByteArray("\xEF\xBB"
                                                   "24")
                                     << QByteArray("\xEF\xBB"
                                                   "24");
        // The mark counts only at the very start; the same bytes after an "a" are content.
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
        // The price column is the stored form, without grouping, while the currency column is the
        // form for display, with grouping and a symbol.
        QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "25/12/2008"
                                        << "1234.50"
                                        << "£1,234.50";
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/25/2008"
                                       << "1234.50"
                                       << "$1,234.50";
        // The blank before the euro sign is a no-break space, U+00A0, and an ordinary blank would
        // not compare equal.
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "25.12.2008"
                                 << "1234,50"
                                 << "1.234,50\u00a0€";
    }

    // Takes one date, one amount and one time to text and back under the row's locale.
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
        // Zero is written as an empty text, not as "0.00", so an amount of zero and no amount look
        // the same once stored.
        QCOMPARE(formats.formatPrice(0), QString());
        bool ok = false;
        QCOMPARE(formats.parsePrice(price, &ok), 1234.5);
        QVERIFY(ok);
        // An amount as it is displayed is no stored price.
        QCOMPARE(formats.parsePrice(currency, &ok), 0.0);
        // The flag was true after the parse before, so this also shows that a failed parse clears
        // it and does not merely leave it alone.
        QVERIFY(!ok);
        QCOMPARE(formats.formatCurrency(1234.5), currency);
        // Single-digit minutes and seconds are used on purpose of the round trip: the time text
        // must keep the seconds, or 14:05:09 would come back as another time.
        const QTime time(14, 5, 9);
        QCOMPARE(formats.parseTime(formats.formatTime(time)), time);
        // The year must have four digits, as with two the century of a stored date would be lost.
        QVERIFY(formats.shortDateFormat().contains(QStringLiteral("yyyy")));
    }

    // A stored price is a plain decimal number with the locale's decimal separator;
    // anything else is no number, read from text or from a UTF-8 cell alike.
    void readsStoredPrices_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale fr(QLocale::French, QLocale::France);
        const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("en_US two decimals") << us << "12.50" << true << 12.5;
        QTest::newRow("en_US whole") << us << "7" << true << 7.0;
        QTest::newRow("en_US negative") << us << "-3.25" << true << -3.25;
        // Blanks and tabs around the number are ignored, whereas a blank inside it, as in "1
        // 250.00" below, makes it no number.
        QTest::newRow("en_US blanks around") << us << " 4.00\t" << true << 4.0;
        // A comma before a single digit is refused under en_US. With two digits after it, as in
        // "18,11", it would be accepted; the test of two-decimal prices covers that.
        QTest::newRow("en_US comma, one decimal") << us << "12,5" << false << 0.0;
        QTest::newRow("en_US comma, three decimals") << us << "1,234" << false << 0.0;
        QTest::newRow("en_US thousands") << us << "1,250.00" << false << 0.0;
        QTest::newRow("en_US commas") << us << "1,2,3" << false << 0.0;
        QTest::newRow("en_US two points") << us << "1.2.3" << false << 0.0;
        QTest::newRow("en_US currency") << us << "$12.50" << false << 0.0;
        // This row and the ones after it hold forms that general number parsers often accept, such
        // as nan, inf, 1e3 and 0x10, but that are no plain decimal numbers.
        QTest::newRow("en_US nan") << us << "nan" << false << 0.0;
        QTest::newRow("en_US infinity") << us << "inf" << false << 0.0;
        QTest::newRow("en_US exponent") << us << "1e3" << false << 0.0;
        QTest::newRow("en_US hexadecimal") << us << "0x10" << false << 0.0;
        QTest::newRow("en_US plus") << us << "+5" << false << 0.0;
        QTest::newRow("en_US inner blank") << us << "1 250.00" << false << 0.0;
        QTest::newRow("en_US minus alone") << us << "-" << false << 0.0;
        QTest::newRow("en_US point alone") << us << "." << false << 0.0;
        QTest::newRow("en_US empty") << us << "" << false << 0.0;
        // 400 nines lie beyond the range of a double, which ends near 1.8e308, so the text is
        // refused and not read as infinity.
        QTest::newRow("en_US too large") << us << QString(400, u'9') << false << 0.0;
        QTest::newRow("de_DE comma") << de << "7,25" << true << 7.25;
        QTest::newRow("de_DE point, one decimal") << de << "7.5" << false << 0.0;
        // Under de_DE the point is not the decimal separator and three digits follow it, so the
        // text is read neither as 1.234 nor as 1234.
        QTest::newRow("de_DE point, three decimals") << de << "1.234" << false << 0.0;
        QTest::newRow("de_DE thousands") << de << "1.234,50" << false << 0.0;
        QTest::newRow("de_DE currency") << de << QString::fromUtf8("1234,50\u00a0€") << false << 0.0;
        QTest::newRow("fr_FR comma") << fr << "1234,50" << true << 1234.5;
        // The group separator here is the narrow no-break space, U+202F, which is refused inside a
        // number like any other grouping.
        QTest::newRow("fr_FR thousands") << fr << QString::fromUtf8("1\u202f234,50") << false << 0.0;
        QTest::newRow("nl_NL comma") << nl << "12,50" << true << 12.5;
        QTest::newRow("nl_NL currency") << nl << QString::fromUtf8("€\u00a012,50") << false << 0.0;
    }

    void readsStoredPrices()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, stored);
        QFETCH(bool, number);
        QFETCH(double, value);
        const RegionalFormats formats(locale);
        // The flag starts as the opposite of the expected answer, so a parse that never sets it
        // fails the comparison.
        bool ok = !number;
        QCOMPARE(formats.parsePrice(stored, &ok), value);
        QCOMPARE(ok, number);
        ok = !number;
        QCOMPARE(formats.parsePriceUtf8(stored.toUtf8(), &ok), value);
        QCOMPARE(ok, number);
        // Only positive values are formatted and read back, since zero formats as an empty text.
        // Rows of this kind need at most two decimals, because formatting keeps no more.
        if (number && value > 0)
            QCOMPARE(formats.parsePrice(formats.formatPrice(value)), value);
    }

    // Prices are stored with two decimals, so "18.11" saved under en_US is 18.11 when
    // the catalogue is opened under de_DE, and "18,11" the other way round. Texts of
    // another shape follow the separator of the locale.
    void readsTwoDecimalPricesInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        // One stored text with its expected reading under en_US and under de_DE. Where a text is
        // no number the value is 0.0, which is what the parse returns on failure.
        struct Case
        {
            const char *stored;
            bool usNumber;
            double usValue;
            bool deNumber;
            double deValue;
        };
        // "18,11" is 18.11 under both locales because exactly two digits follow the separator.
        // "12.5" has one, so it needs the locale's own separator and is a number under en_US only.
        // "1.234" is 1.234 under en_US, never 1234. "1.234,50" has two separators and fails under
        // both. ".50" has no digit before the point, so it is 0.5 under en_US but nothing under
        // de_DE.
        const Case cases[] = {
            {"18.11", true, 18.11, true, 18.11},
            {"18,11", true, 18.11, true, 18.11},
            {"1234.50", true, 1234.5, true, 1234.5},
            {"1234,50", true, 1234.5, true, 1234.5},
            {"-3.20", true, -3.2, true, -3.2},
            {" 0,99 ", true, 0.99, true, 0.99},
            {"12.5", true, 12.5, false, 0.0},
            {"12,5", false, 0.0, true, 12.5},
            {"1.234", true, 1.234, false, 0.0},
            {"1,234", false, 0.0, true, 1.234},
            {"1.234,50", false, 0.0, false, 0.0},
            {"1,234.50", false, 0.0, false, 0.0},
            {".50", true, 0.5, false, 0.0},
            {"18.1a", false, 0.0, false, 0.0},
            {"", false, 0.0, false, 0.0},
            {"abc", false, 0.0, false, 0.0},
        };
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        for (const Case &c : cases) {
            // The row name carries both locale and text, so a failure tells which reading went
            // wrong.
            QTest::addRow("en_US \"%s\"", c.stored) << us << QString::fromLatin1(c.stored) << c.usNumber << c.usValue;
            QTest::addRow("de_DE \"%s\"", c.stored) << de << QString::fromLatin1(c.stored) << c.deNumber << c.deValue;
        }
    }

    void readsTwoDecimalPricesInEveryLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, stored);
        QFETCH(bool, number);
        QFETCH(double, value);
        // Taken as a copy, so that it still holds the old formats after setCurrent replaces the
        // installed ones.
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(locale));
        const RegionalFormats &formats = RegionalFormats::current();
        bool ok = !number;
        const double read = formats.parsePrice(stored, &ok);
        bool utf8Ok = !number;
        const double readUtf8 = formats.parsePriceUtf8(stored.toUtf8(), &utf8Ok);
        // Restored before the comparisons because a failing QCOMPARE returns from the function at
        // once, which would leave the row's locale installed for later tests. The results are in
        // local variables by then, and the reference is not used again.
        RegionalFormats::setCurrent(previous);
        QCOMPARE(ok, number);
        QCOMPARE(read, value);
        QCOMPARE(utf8Ok, number);
        QCOMPARE(readUtf8, value);
    }

    void installedFormatsAreReplaceable()
    {
        const RegionalFormats previous = RegionalFormats::current();
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::German, QLocale::Germany)));
        // Reads the separator through current() and not through the object passed in, so it checks
        // what the rest of the process would see.
        QCOMPARE(RegionalFormats::current().decimalSeparator(), QChar(u','));
        RegionalFormats::setCurrent(previous);
    }
};

// Runs with a QCoreApplication and without a display, as nothing here draws.
QTEST_GUILESS_MAIN(TestTextAndFormats)
#include "test_text_and_formats.moc"
