// Turning the keys a book holds into the names the user reads, by the display rule and by the
// CSV export's rule, for every lookup table and for tag lists.
#include "catalog/BookNames.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"

#include <QtTest>

// Lets QTest columns hold these types. The macro specialises a Qt template, so it has to stay
// outside the unnamed namespace.
Q_DECLARE_METATYPE(NameRule)
Q_DECLARE_METATYPE(TableId)
Q_DECLARE_METATYPE(TagRows)

namespace {

// nameOfKey runs for each table in this list, so a new lookup table is covered once it is added
// here.
const QList<TableId> kLookupTables = {TableId::Series,   TableId::Authors,   TableId::Publishers, TableId::Stores,
                                      TableId::Bindings, TableId::Locations, TableId::Categories, TableId::Tags};

// Every lookup table holds key 1 twice ("First", then "Second") and key 2 once ("Two").
Catalogue duplicateNames()
{
    CatalogueBuilder builder;
    for (const TableId table : kLookupTables) {
        // Authors are added through author(), with the same three records as the other tables, so
        // one set of expected names fits them all.
        if (table == TableId::Authors) {
            builder.author("1", "First").author("1", "Second").author("2", "Two");
            continue;
        }
        builder.named(table, "1", "First").named(table, "1", "Second").named(table, "2", "Two");
    }
    return builder.build();
}

// Tags 3 "Fantasy" and 7, which is held twice: "Signed Copy", then "Signed".
Catalogue tags()
{
    return CatalogueBuilder().tag("3", "Fantasy").tag("7", "Signed Copy").tag("7", "Signed").build();
}

} // namespace

class TestBookNames : public QObject
{
    Q_OBJECT

private slots:
    // Crosses the tables with the four cases and the two rules: 8 x 4 x 2 = 64 rows, each labelled
    // with table, rule and case.
    void nameOfKey_data()
    {
        QTest::addColumn<TableId>("table");
        QTest::addColumn<NameRule>("rule");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");

        // One key with the name expected under each rule. Key 1 tells the rules apart by which
        // duplicate wins, key 9 by what an unknown key gives.
        struct Case
        {
            const char *label;
            const char *key;
            const char *display; // last record wins, unknown gives empty
            const char *csv;     // first record wins, unknown keeps the key
        };
        const Case cases[] = {
            {"duplicate key", "1", "Second", "First"},
            {"single key", "2", "Two", "Two"},
            {"unknown key", "9", "", "9"},
            {"empty key", "", "", ""},
        };
        for (const TableId table : kLookupTables) {
            const QString tableName = Schema::shortName(table);
            for (const Case &c : cases) {
                // addRow builds the label from a printf format, as the table name is known only at
                // run time.
                QTest::addRow("%s, display, %s", qPrintable(tableName), c.label)
                    << table << NameRule::Display << QString::fromLatin1(c.key) << QString::fromLatin1(c.display);
                QTest::addRow("%s, CSV export, %s", qPrintable(tableName), c.label)
                    << table << NameRule::CsvExport << QString::fromLatin1(c.key) << QString::fromLatin1(c.csv);
            }
        }
    }

    void nameOfKey()
    {
        QFETCH(TableId, table);
        QFETCH(NameRule, rule);
        QFETCH(QString, key);
        QFETCH(QString, name);
        // The catalogue is a local that outlives the BookNames object, which goes on reading its
        // tables, as namesFollowTheTablesAfterTheyChange shows.
        const Catalogue catalogue = duplicateNames();
        const BookNames names(catalogue);
        QCOMPARE(names.name(table, key, rule), name);
        // The UTF-8 variant must give the same name as the QString one for each row.
        QCOMPARE(names.nameUtf8(table, key.toUtf8(), rule).toByteArray(), name.toUtf8());
    }

    void tagNames_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<TagRows>("rows");
        QTest::addColumn<QStringList>("names");

        // Tag 7 is held twice and the later record wins, so "Signed" is expected and not "Signed
        // Copy".
        const QStringList fantasySigned = {QStringLiteral("Fantasy"), QStringLiteral("Signed")};
        // The cell is a list of tag keys, each followed by a comma. The rows without the last
        // comma must give the same names.
        QTest::newRow("keys, two tags") << QStringLiteral("3,7,") << TagRows::Keys << fantasySigned;
        QTest::newRow("details, two tags") << QStringLiteral("3,7,") << TagRows::DetailsRows << fantasySigned;
        QTest::newRow("keys, no trailing comma") << QStringLiteral("3,7") << TagRows::Keys << fantasySigned;
        QTest::newRow("details, no trailing comma") << QStringLiteral("3,7") << TagRows::DetailsRows << fantasySigned;
        QTest::newRow("keys, no tags") << QString() << TagRows::Keys << QStringList();
        QTest::newRow("details, no tags") << QString() << TagRows::DetailsRows << QStringList();

        // An unknown tag keeps its place as an empty name; the details rows drop it only
        // as their first or last row.
        const QStringList unknownBetween = {QStringLiteral("Fantasy"), QString(), QStringLiteral("Signed")};
        QTest::newRow("keys, unknown tag between") << QStringLiteral("3,99,7,") << TagRows::Keys << unknownBetween;
        QTest::newRow("details, unknown tag between")
            << QStringLiteral("3,99,7,") << TagRows::DetailsRows << unknownBetween;
        // Key 99 has no record. As first element it stays an empty name under Keys, while
        // DetailsRows drops it and starts with "Fantasy".
        QTest::newRow("keys, unknown tag first")
            << QStringLiteral("99,3,") << TagRows::Keys << QStringList{QString(), QStringLiteral("Fantasy")};
        QTest::newRow("details, unknown tag first")
            << QStringLiteral("99,3,") << TagRows::DetailsRows << QStringList{QStringLiteral("Fantasy")};
        // An empty element between commas is no key; the details rows show it as an empty row.
        QTest::newRow("keys, empty element") << QStringLiteral("3,,7,") << TagRows::Keys << fantasySigned;
        // The same cell gives two names under Keys but three rows here, the middle one empty, just
        // like the unknown tag in "3,99,7,".
        QTest::newRow("details, empty element") << QStringLiteral("3,,7,") << TagRows::DetailsRows << unknownBetween;
    }

    void tagNames()
    {
        QFETCH(QString, cell);
        QFETCH(TagRows, rows);
        QFETCH(QStringList, names);
        const Catalogue catalogue = tags();
        QCOMPARE(BookNames(catalogue).tagNames(cell, rows), names);
        // The static variant takes the tag table itself and must agree with the member function.
        QCOMPARE(BookNames::TagNames(catalogue.Database_Tags, cell, rows), names);
    }

    void tableWithoutNamesGivesNoName()
    {
        const Catalogue catalogue = CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).build();
        const BookNames names(catalogue);
        for (const NameRule rule : {NameRule::Display, NameRule::CsvExport}) {
            // Books is no lookup table, so even the CSV rule gives an empty name here, although it
            // keeps an unknown key in a lookup table.
            QCOMPARE(names.name(TableId::Books, QStringLiteral("101"), rule), QString());
            QVERIFY(names.nameUtf8(TableId::Books, "101", rule).isEmpty());
        }
    }

    void namesFollowTheTablesAfterTheyChange()
    {
        // Not const, because the test changes a table after names has been built on it.
        Catalogue catalogue = CatalogueBuilder().series("1", "Harbour").build();
        const BookNames names(catalogue);
        // Any names copied when the object was constructed would still say "Harbour" after this;
        // both lookups below must find "Tide".
        catalogue.Database_Series.SetCell(1, 1, QStringLiteral("Tide"));
        QCOMPARE(names.name(TableId::Series, QStringLiteral("1")), QStringLiteral("Tide"));
        QCOMPARE(names.name(TableId::Series, QStringLiteral("1"), NameRule::CsvExport), QStringLiteral("Tide"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file included after it
// holds the meta-object code of the class, which is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBookNames)
#include "test_book_names.moc"
