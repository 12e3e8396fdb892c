// The band layout engine: page headers with the page count, bands moved to the next page
// whole, texts that grow and split across pages, expressions, and texts set smaller or cut
// with an ellipsis to keep to their boxes.
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "support/TestFormats.h"

#include <QtTest>

namespace {

// Records given as their field values.
class TableSource : public ReportDataSource
{
public:
    TableSource(QString name, QList<QHash<QString, QString>> records)
        : m_name(std::move(name)), m_records(std::move(records))
    {
    }
    QString name() const override { return m_name; }
    // Records count from 0, so an index equal to the size is already past the end: with 100
    // records, 99 is valid and 100 is not. An empty list reports the end at record 0.
    bool checkEof(int record) const override { return record >= m_records.size(); }
    // Both lookups fall back to a default value: an index outside the list gives an empty hash,
    // and a field the record lacks gives an empty string, so neither needs a check beforehand.
    QString value(int record, const QString &field) const override { return m_records.value(record).value(field); }
    int count() const override { return int(m_records.size()); }

private:
    QString m_name;
    QList<QHash<QString, QString>> m_records;
};

// The moment and the formats are fixed, so the time and date expressions in the page header come
// out the same on each run and can be compared with text built from the same values.
ReportContext context()
{
    return ReportContext{QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5)), usFormats()};
}

// A landscape page (190 mm inside its margins), a 4 mm page header, a 16 mm title.
ReportDefinition landscapeReport()
{
    ReportDefinition report;
    report.name = "Test";
    // Width and height in millimetres. The 190 mm inside the margins are 210 less 10 at the top
    // and 10 at the bottom, so content runs from y = 10 to y = 200, the bottom passed to
    // allTexts().
    report.page.paper = QSizeF(297, 210);
    ReportText header;
    header.rect = QRectF(1, 0, 100, 4);
    header.expression = "Page [Page] of [TotalPages#]";
    header.font = ReportFont{8, false};
    // Copied once the font is set, so both header texts share the 8 point font; the rectangle and
    // the expression are then replaced.
    ReportText printed = header;
    printed.rect = QRectF(150, 0, 120, 4);
    printed.expression = "Printed at [<Time>] on [<Date>]";
    report.pageHeader.height = 4;
    // The tests rely on this order: the page number is text 0 and the printing time text 1, so the
    // content of a page starts at index 2, or at 3 on the first page, where the title comes
    // between.
    report.pageHeader.texts = {header, printed};
    ReportText title;
    title.rect = QRectF(1, 2, 200, 8);
    title.expression = "The Title";
    title.font = ReportFont{16, true};
    report.reportTitle.height = 16;
    report.reportTitle.texts = {title};
    return report;
}

// Names count from 1 while record indexes count from 0: record 0 is "Record 1". A count of 0 gives
// an empty list.
QList<QHash<QString, QString>> numbered(int count)
{
    QList<QHash<QString, QString>> records;
    for (int i = 1; i <= count; ++i)
        records.append({{"Name", QStringLiteral("Record %1").arg(i)}});
    return records;
}

// Every text of every page, and checks that nothing lies outside the page's margins.
QStringList allTexts(const LaidOutReport &laid, double bottom)
{
    // Texts are gathered page by page in the order they were placed, so a caller can compare the
    // list with an expected sequence; the header texts of each page are in it too.
    QStringList texts;
    for (int page = 0; page < laid.pageCount(); ++page) {
        for (const PlacedText &text : laid.pages[page].texts) {
            if (text.rect.bottom() > bottom + 0.01)
                qWarning() << "below the margin:" << text.text << text.rect;
            texts.append(text.text);
        }
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot it is named after, which then runs once for each row.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void fixedBandsMoveWholeToTheNextPage()
    {
        TableSource source("Data_Test", numbered(100));
        ReportDefinition report = landscapeReport();
        report.sources = {&source};
        ReportDataBand detail;
        detail.source = &source;
        // 15 mm divides neither 170 nor 186 evenly, so a full page keeps a gap of 5 or 6 mm that a
        // band could enter only by being split.
        detail.band.height = 15;
        ReportText name;
        name.rect = QRectF(1, 3, 100, 5);
        // Three cases in one text: a known source is replaced by its value, an unknown one stays
        // as written, brackets included, and a source name in other letter case still finds its
        // source.
        name.expression = "Name: [Data_Test.\"Name\"] [Unknown.\"Name\"] [data_test.\"Name\"]";
        detail.band.texts = {name};
        report.master.children.push_back(detail);

        // QCOMPARE inside the lambda returns from the lambda alone. A wrong total therefore leaves
        // this list without its entry, and the comparison further down fails as well.
        QList<int> progress;
        const LaidOutReport laid = LayOutReport(report, context(), [&](int done, int total) {
            QCOMPARE(total, 100);
            progress.append(done);
        });
        // 170 mm under the title on page 1 hold 11 bands, 186 mm on the others 12.
        QCOMPARE(laid.pageCount(), 9);
        // For 100 records one call is expected, with all of them done, not one call for each
        // record.
        QCOMPARE(progress, (QList<int>{100}));
        const RegionalFormats formats = usFormats();
        const QString printed =
            "Printed at " + formats.formatTime(QTime(15, 4, 5)) + " on " + formats.formatDate(QDate(2024, 1, 2));
        QCOMPARE(laid.pageTexts(0).mid(0, 4),
                 (QStringList{"Page 1 of 9", printed, "The Title", "Name: Record 1 [Unknown.\"Name\"] Record 1"}));
        // Two header texts and the title, then one text for each of the eleven bands.
        QCOMPARE(laid.pageTexts(0).size(), 3 + 11);
        QCOMPARE(laid.pageTexts(1).mid(0, 3),
                 (QStringList{"Page 2 of 9", printed, "Name: Record 12 [Unknown.\"Name\"] Record 12"}));
        // Page 1 takes records 1 to 11 and the next seven pages twelve each, up to record 95,
        // which leaves five for page 9.
        QCOMPARE(laid.pageTexts(8).last(), QString("Name: Record 100 [Unknown.\"Name\"] Record 100"));
        QCOMPARE(allTexts(laid, 200).size(), 9 * 2 + 1 + 100);
    }

    void growingTextSplitsBetweenLines()
    {
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        // A single record whose field holds 150 lines, so one text in one band has to cover
        // several pages.
        TableSource source("Data_Test", {{{"Text", lines.join('\n')}}});
        ReportDefinition report = landscapeReport();
        report.sources = {&source};
        report.master.source = &source;
        report.master.band.height = 40;
        report.master.band.canSplit = true;
        ReportText above;
        above.rect = QRectF(1, 1, 100, 5);
        above.expression = "Above";
        ReportText grows;
        // The box ends at 30 mm and "Below" starts at 32, so growth has to push "Below" down by
        // the added height; otherwise it would be drawn over the lines.
        grows.rect = QRectF(1, 10, 100, 20);
        grows.expression = "[Data_Test.\"Text\"]";
        grows.grows = true;
        ReportText below;
        below.rect = QRectF(1, 32, 100, 5);
        below.expression = "Below";
        report.master.band.texts = {above, grows, below};

        const LaidOutReport laid = LayOutReport(report, context());
        // With about 45 lines to a full page, 150 lines cannot fit on two. A lower bound is enough
        // here and does not depend on the exact line height.
        QVERIFY(laid.pageCount() >= 3);
        QStringList texts = allTexts(laid, 200);
        // The header texts recur on each page and would interrupt the sequence of lines, so they
        // go before the comparison; the title is printed once and stays.
        texts.removeIf([](const QString &t) { return t.startsWith("Page ") || t.startsWith("Printed at"); });
        // Every line once, in order, and what lay below the text follows it.
        const QStringList expected = QStringList{"The Title", "Above"} + lines + QStringList{"Below"};
        QCOMPARE(texts, expected);
        // Lines continue on the next page right under its header.
        const PlacedText &first = laid.pages[1].texts[2];
        QVERIFY(first.text.startsWith("line "));
        // The header ends at 10 + 4 = 14 mm. The upper limit of 15 shows that the 10 mm above the
        // text in its band are not left free again on the next page.
        QVERIFY(first.rect.top() >= 14 - 0.01);
        QVERIFY(first.rect.top() < 15);
        QCOMPARE(laid.pageTexts(1).first(), QStringLiteral("Page 2 of %1").arg(laid.pageCount()));
    }

    // Wherever a growing text ends, the band's tail below it (blank or not) never goes over to
    // a page of its own: the text's last lines go with it.
    void tailGoesWithTheLastLines_data()
    {
        QTest::addColumn<bool>("textInTail");
        QTest::newRow("blank tail") << false;
        QTest::newRow("text in the tail") << true;
    }
    void tailGoesWithTheLastLines()
    {
        QFETCH(bool, textInTail);
        // 186 mm under the page header hold 45 lines of 10 point: the text ends at every
        // place of the first three pages.
        for (int count = 1; count <= 140; ++count) {
            QStringList lines;
            for (int i = 1; i <= count; ++i)
                lines.append(QStringLiteral("line %1").arg(i));
            TableSource source("Data_Test", {{{"Text", lines.join('\n')}}});
            ReportDefinition report = landscapeReport();
            report.sources = {&source};
            report.master.source = &source;
            // The growing box ends at 6 mm, so a tail of 34 mm lies below it in the band, blank or
            // with "Below" starting 24 mm under the box.
            report.master.band.height = 40;
            report.master.band.canSplit = true;
            ReportText grows;
            grows.rect = QRectF(1, 1, 100, 5);
            grows.expression = "[Data_Test.\"Text\"]";
            grows.grows = true;
            report.master.band.texts = {grows};
            if (textInTail) {
                ReportText below;
                below.rect = QRectF(1, 30, 100, 5);
                below.expression = "Below";
                report.master.band.texts.append(below);
            }

            const LaidOutReport laid = LayOutReport(report, context());
            QStringList texts = allTexts(laid, 200);
            texts.removeIf([](const QString &t) { return t.startsWith("Page ") || t.startsWith("Printed at"); });
            // The whole sequence is compared, so a line lost or printed twice at a page break
            // fails for the count at which it happens.
            QCOMPARE(texts, QStringList{"The Title"} + lines + (textInTail ? QStringList{"Below"} : QStringList()));
            // The page header alone gives two texts, so a third shows that something else was
            // placed on the page.
            for (int page = 0; page < laid.pageCount(); ++page)
                QVERIFY2(
                    laid.pageTexts(page).size() > 2,
                    qPrintable(QStringLiteral("%1 lines: page %2 holds the header alone").arg(count).arg(page + 1)));
            // This catches what the size check lets through: a last page with the header and
            // "Below" has three texts, yet none of the growing text's lines.
            const QStringList last = laid.pageTexts(laid.pageCount() - 1);
            QVERIFY2(last.contains(lines.last()), qPrintable(QString::number(count)));
        }
    }

    // A text is set at its own size when it fits its box, else smaller down to the smallest
    // size, and cut with "…" only where even that is too long; its lines stay inside the box.
    void textsAreKeptToTheirBoxesWhole_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size"); // "own", "smaller" or "smallest"
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("whole");

        const QString ten = "one two three four five six seven eight nine ten";
        const QRectF oneLine(1, 1, 20, 5);  // one line of 10 point
        const QRectF twoLines(1, 1, 20, 9); // two lines of 10 point
        QTest::newRow("fits") << oneLine << true << "one two"
                              << "own" << 1 << true;
        // An empty value still gives one placed text, without characters, so the checks that read
        // the first placed text have something to look at.
        QTest::newRow("empty") << oneLine << true << ""
                               << "own" << 1 << true;
        QTest::newRow("two paragraphs in two lines") << twoLines << true << "one\ntwo"
                                                     << "own" << 2 << true;
        QTest::newRow("one line, smaller") << oneLine << true << "one two three"
                                           << "smaller" << 1 << true;
        QTest::newRow("two lines, smaller") << twoLines << true << "one two three four five"
                                            << "smaller" << 2 << true;
        QTest::newRow("one line, cut") << oneLine << true << ten << "smallest" << 1 << false;
        // The box holds two lines at 10 point but three at the smallest size, because the line
        // height shrinks with the letters.
        QTest::newRow("two lines, cut") << twoLines << true << ten + ' ' + ten << "smallest" << 3 << false;
        QTest::newRow("one word, cut") << oneLine << true << "Supercalifragilisticexpialidocious"
                                       << "smallest" << 1 << false;
        QTest::newRow("not wrapped, fits") << oneLine << false << "one two"
                                           << "own" << 1 << true;
        QTest::newRow("not wrapped, smaller") << oneLine << false << "one two three"
                                              << "smaller" << 1 << true;
        QTest::newRow("not wrapped, cut") << oneLine << false << ten << "smallest" << 1 << false;
    }
    void textsAreKeptToTheirBoxesWhole()
    {
        QFETCH(QRectF, box);
        QFETCH(bool, wordWrap);
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(int, lines);
        QFETCH(bool, whole);
        TableSource source("Data_Test", {{{"Text", text}}});
        ReportDefinition report = landscapeReport();
        report.sources = {&source};
        report.master.source = &source;
        report.master.band.height = 20;
        ReportText item;
        item.rect = box;
        item.expression = "[Data_Test.\"Text\"]";
        item.wordWrap = wordWrap;
        report.master.band.texts = {item};

        const LaidOutReport laid = LayOutReport(report, context());
        QCOMPARE(laid.pageCount(), 1);
        // After the page header and the title.
        const QList<PlacedText> placed = laid.pages[0].texts.mid(3);
        QCOMPARE(placed.size(), lines);
        const double top = 10 + 4 + 16; // margin, page header, title
        QString printed;
        for (const PlacedText &line : placed) {
            QVERIFY(line.rect.top() >= top + box.top() - 0.001);
            QVERIFY2(line.rect.bottom() <= top + box.bottom() + 0.001, qPrintable(line.text));
            // One size is chosen for the whole text, not line by line.
            QCOMPARE(line.font.pointSize, placed.first().font.pointSize);
            // Wrapping drops the blank at which a line breaks, so lines are joined with one blank
            // to get the running text back.
            printed += (printed.isEmpty() ? "" : " ") + line.text;
        }
        const double points = placed.first().font.pointSize;
        if (size == "own")
            QCOMPARE(points, 10.0);
        else if (size == "smaller")
            QVERIFY2(points < 10 && points > kMinPointSize, qPrintable(QString::number(points)));
        else
            QCOMPARE(points, kMinPointSize);
        if (whole) {
            QCOMPARE(printed.simplified(), QString(text).replace('\n', ' '));
        } else {
            QVERIFY2(printed.endsWith(u'…'), qPrintable(printed));
            printed.chop(1);
            QVERIFY2(text.startsWith(printed), qPrintable(printed));
            // An empty string is a prefix of any text, so without this minimum an ellipsis
            // standing alone would pass.
            QVERIFY(printed.size() >= 5);
        }
    }

    // A source without records gives no detail bands, but the report still has one page, and its
    // header counts that page in the total.
    void emptyMasterPrintsTitleAndHeaders()
    {
        TableSource source("Data_Test", {});
        ReportDefinition report = landscapeReport();
        report.sources = {&source};
        ReportDataBand detail;
        detail.source = &source;
        detail.band.height = 15;
        report.master.children.push_back(detail);
        const LaidOutReport laid = LayOutReport(report, context());
        QCOMPARE(laid.pageCount(), 1);
        QCOMPARE(laid.pageTexts(0).first(), QString("Page 1 of 1"));
    }
};

// Laying out text needs fonts, which in Qt need an application object; this macro creates it
// before the tests run.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
