// Starting and finishing reading a book, and rating it.
#include "catalog/History.h"
#include "catalog/ReadingCommands.h"
#include "core/RegionalFormats.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"

#include <QtTest>

namespace {

// Each history record in these tests carries this moment, shown as 14/03/2009 in the British
// format.
const QDateTime kMorning(QDate(2009, 3, 14), QTime(9, 30, 0));

// Locations "L1" Reading, "L2" Shelf, "L3" Reading (a second location of that name),
// "L4" Attic; books "B1" at the attic, "B2" nowhere, and "B3" twice.
Catalogue readingCatalogue()
{
    // The ratings cover a normal value, an old "-1", a "0" and a cell that was never set. The two
    // "B3" rows differ only in their rating, which lets a test tell them apart.
    return CatalogueBuilder()
        .location("L1", "Reading")
        .location("L2", "Shelf")
        .location("L3", "Reading")
        .location("L4", "Attic")
        .book("B1", {{BookCol::Title, "Tide"}, {BookCol::Read, "N"}, {BookCol::Location, "L4"}, {BookCol::Rating, "3"}})
        .book("B2", {{BookCol::Title, "Harbour"}, {BookCol::Read, "N"}, {BookCol::Rating, "-1"}})
        .book("B3", {{BookCol::Title, "Twin"}, {BookCol::Read, "N"}, {BookCol::Rating, "0"}})
        .book("B3", {{BookCol::Title, "Twin"}, {BookCol::Read, "N"}})
        .build();
}

// Every history record as "book|type|field|old|new".
QStringList history(const Catalogue &catalogue)
{
    const CatalogTable &table = catalogue.Database_History;
    QStringList records;
    for (int row = 1; row < table.RowCount(); ++row) {
        // The placeholder row of a new history table has no record key. Skipping it makes an
        // untouched history come out as an empty list.
        if (table.CellIsEmpty(HistoryCol::RecordKey, row))
            continue;
        QStringList cells;
        for (const int col :
             {HistoryCol::BookKey, HistoryCol::Type, HistoryCol::Field, HistoryCol::OldValue, HistoryCol::NewValue})
            cells.append(table.GetCell(col, row));
        // Empty cells keep their separators, so a "Mark as Read" record without field and old
        // value reads "B1|Mark as Read|||Yes".
        records.append(cells.join(u'|'));
    }
    return records;
}

// The cells of every books row with the key, as "location/read/rating".
QStringList cells(const Catalogue &catalogue, const QString &key)
{
    // Rows come out in table order, and an unknown key gives an empty list. Empty cells keep their
    // slashes: "/N/3" is a book without a location.
    const CatalogTable &books = catalogue.Database_Books;
    QStringList result;
    for (int row = 1; row < books.RowCount(); ++row) {
        if (books.GetCell(BookCol::RecordKey, row) == key)
            result.append(books.GetCell(BookCol::Location, row) + u'/' + books.GetCell(BookCol::Read, row) + u'/' +
                          books.GetCell(BookCol::Rating, row));
    }
    return result;
}

} // namespace

// Each test builds a fresh catalogue, runs a command on it and checks three things: the returned
// bool, the history it wrote and the book cells it left behind. The history shows location names
// while the books store location keys, so both sides have to be compared.
class TestReadingCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A constant time is enough here, because the order of the records is read from the table
        // and not from their times.
        SetHistoryClock([] { return kMorning; });
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    }
    void cleanup()
    {
        SetHistoryClock({});
        RegionalFormats::setCurrent(RegionalFormats());
    }

    void locationKeyIsTheLastExactMatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // Both "L1" and "L3" carry the name, and the later one wins.
        QTest::newRow("last of two equal names") << "Reading"
                                                 << "L3";
        QTest::newRow("single") << "Shelf"
                                << "L2";
        QTest::newRow("case differs") << "reading"
                                      << "";
        QTest::newRow("missing") << "Garage"
                                 << "";
        // An empty name gives an empty key, the same answer as for a name that is not found.
        QTest::newRow("empty") << ""
                               << "";
    }
    void locationKeyIsTheLastExactMatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        Catalogue catalogue = readingCatalogue();
        QCOMPARE(ReadingLocationKey(catalogue, name), key);
    }

    // The column found tells whether a book row matched, not whether the location exists. The
    // records are listed in the order they are written, and after has one text for each row of the
    // book.
    void startAndFinish_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("after");

        // "B1" starts at "L4", so the old value is the name "Attic". "Reading" resolves to "L3",
        // which goes into the book, while the record keeps the name.
        QTest::newRow("start moves to the last location of the name")
            << false << "B1"
            << "Reading" << true << QStringList{"B1|Edit Field|Location|Attic|Reading"} << QStringList{"L3/N/3"};
        QTest::newRow("start from no location")
            << false << "B2"
            << "Reading" << true << QStringList{"B2|Edit Field|Location||Reading"} << QStringList{"L3/N/-1"};
        // The command does not compare old and new, so a move to the same place still leaves a
        // record.
        QTest::newRow("start at the same location still records")
            << false << "B1"
            << "Attic" << true << QStringList{"B1|Edit Field|Location|Attic|Attic"} << QStringList{"L4/N/3"};
        // The name resolves to an empty key, which replaces "L4". The new value in the record is
        // empty too, not "Garage", and the command still reports success.
        QTest::newRow("start at a missing location empties it")
            << false << "B1"
            << "Garage" << true << QStringList{"B1|Edit Field|Location|Attic|"} << QStringList{"/N/3"};
        QTest::newRow("finish records the move, then mark as read")
            << true << "B1"
            << "Shelf" << true << QStringList{"B1|Edit Field|Location|Attic|Shelf", "B1|Mark as Read|||Yes"}
            << QStringList{"L2/Y/3"};
        // Lower-case "shelf" matches no location, so both values of the move are empty, yet the
        // move is recorded and the book is marked as read.
        QTest::newRow("finish at a missing location")
            << true << "B2"
            << "shelf" << true << QStringList{"B2|Edit Field|Location||", "B2|Mark as Read|||Yes"}
            << QStringList{"/Y/-1"};
        // Each row gets its move and its read mark before the next row is handled, so the records
        // come in pairs. The ratings "0" and empty stay as they were.
        QTest::newRow("every row with the key") << true << "B3"
                                                << "Shelf" << true
                                                << QStringList{"B3|Edit Field|Location||Shelf", "B3|Mark as Read|||Yes",
                                                               "B3|Edit Field|Location||Shelf", "B3|Mark as Read|||Yes"}
                                                << QStringList{"L2/Y/0", "L2/Y/"};
        // Without a matching book nothing is written to the history, although the location exists.
        QTest::newRow("unknown key") << true << "B9"
                                     << "Shelf" << false << QStringList{} << QStringList{};
        QTest::newRow("empty key") << false << ""
                                   << "Reading" << false << QStringList{} << QStringList{};
    }
    void startAndFinish()
    {
        QFETCH(bool, finish);
        QFETCH(QString, book);
        QFETCH(QString, location);
        QFETCH(bool, found);
        QFETCH(QStringList, records);
        QFETCH(QStringList, after);
        Catalogue catalogue = readingCatalogue();
        // Both commands take the same arguments, so one table of cases serves them both.
        const bool result = finish ? FinishReading(catalogue, book, location) : StartReading(catalogue, book, location);
        QCOMPARE(result, found);
        QCOMPARE(history(catalogue), records);
        if (!book.isEmpty())
            QCOMPARE(cells(catalogue, book), after);
    }

    // The stars are a list so that one case can rate the same book several times in a row.
    void rate_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QList<int>>("stars");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("five stars") << "B1" << QList<int>{5} << QStringList{"B1|Edit Field|Rating|3|5"}
                                    << QStringList{"L4/N/5"};
        QTest::newRow("one star over an old -1")
            << "B2" << QList<int>{1} << QStringList{"B2|Edit Field|Rating|-1|1"} << QStringList{"/N/1"};
        // Zero stars clears the cell instead of storing "0", and the record shows an empty new
        // value.
        QTest::newRow("none stores an empty rating")
            << "B1" << QList<int>{0} << QStringList{"B1|Edit Field|Rating|3|"} << QStringList{"L4/N/"};
        // The second record has 4 as its old value because it reads what the first call stored.
        QTest::newRow("the same rating twice records twice")
            << "B1" << QList<int>{4, 4} << QStringList{"B1|Edit Field|Rating|3|4", "B1|Edit Field|Rating|4|4"}
            << QStringList{"L4/N/4"};
        // The old value is taken from each row separately: "0" for the first and empty for the
        // second.
        QTest::newRow("every row with the key")
            << "B3" << QList<int>{2} << QStringList{"B3|Edit Field|Rating|0|2", "B3|Edit Field|Rating||2"}
            << QStringList{"/N/2", "/N/2"};
        // A count above five is refused: RateBook returns false, writes no record and leaves the
        // rating at 3.
        QTest::newRow("six stars change nothing") << "B1" << QList<int>{6} << QStringList{} << QStringList{"L4/N/3"};
        QTest::newRow("unknown key") << "B9" << QList<int>{2} << QStringList{} << QStringList{};
        QTest::newRow("empty key") << "" << QList<int>{2} << QStringList{} << QStringList{};
    }
    void rate()
    {
        QFETCH(QString, book);
        QFETCH(QList<int>, stars);
        QFETCH(QStringList, records);
        QFETCH(QStringList, after);
        Catalogue catalogue = readingCatalogue();
        // The expected result is derived from the case: a call must return true exactly when the
        // case lists records.
        for (const int count : stars)
            QCOMPARE(RateBook(catalogue, book, count), !records.isEmpty());
        QCOMPARE(history(catalogue), records);
        QCOMPARE(cells(catalogue, book), after);
    }

    void ratingTexts()
    {
        // This is the text behind an unrated book: no stars become an empty string, not "0".
        QCOMPARE(RatingText(0), QString());
        QCOMPARE(RatingText(1), QStringLiteral("1"));
        QCOMPARE(RatingText(5), QStringLiteral("5"));
    }

    void startAndFinishOnOneDayShareTheDate()
    {
        Catalogue catalogue = readingCatalogue();
        QVERIFY(StartReading(catalogue, QStringLiteral("B1"), QStringLiteral("Reading")));
        QVERIFY(FinishReading(catalogue, QStringLiteral("B1"), QStringLiteral("Shelf")));
        const CatalogTable &table = catalogue.Database_History;
        const QList<int> rows = HistoryRowsOfBook(table, QStringLiteral("B1"));
        // Starting writes one record for the move; finishing writes another for its move and one
        // for the read mark.
        QCOMPARE(rows.size(), 3);
        for (const int row : rows) {
            // The fixed clock gives all three records the same date, but each still needs a record
            // key of its own.
            QCOMPARE(table.GetCell(HistoryCol::Date, row), QStringLiteral("14/03/2009"));
            QVERIFY(!table.GetCell(HistoryCol::RecordKey, row).isEmpty());
        }
        // The shelf from finishing has replaced the "L3" set by starting, and the rating is
        // untouched by both.
        QCOMPARE(cells(catalogue, QStringLiteral("B1")), QStringList{QStringLiteral("L2/Y/3")});
    }
};

// The commands work on the catalogue alone, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestReadingCommands)
#include "test_reading_commands.moc"
