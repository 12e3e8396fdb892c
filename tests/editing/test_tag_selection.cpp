// The book editor's tag list: filling, loading a book's tags, adding, and what a
// save stores and records.
#include "editing/TagSelection.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"

#include <QtTest>

namespace {

// Four tags, one of them without a key.
Catalogue tagsCatalogue()
{
    // The keys are in neither name order nor number order, so a test can tell list order from key
    // order. The keyless tag is still a row of the table, which matters for the row counts below.
    return CatalogueBuilder().tag("12", "Zebra").tag("345", "apple").tag("", "Keyless").tag("7", "Mango").build();
}

} // namespace

class TestTagSelection : public QObject
{
    Q_OBJECT

private slots:
    void fillsSortedNamesWithKeys()
    {
        Catalogue catalogue = tagsCatalogue();
        TagSelection tags;
        tags.fill(catalogue.Database_Tags);
        // Sorting ignores letter case, and the tag without a key is left out because a book could
        // not refer to it. The resulting positions, 0 apple, 1 Mango and 2 Zebra, are what the
        // ticks in the next test refer to.
        QCOMPARE(tags.names(), (QStringList{"apple", "Mango", "Zebra"}));
        QCOMPARE(tags.countText(), QStringLiteral("0 Tags Selected"));
    }

    // The rows show that "changed" compares the stored key text with the new one, not the names.
    void savesInListOrder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("tick");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("changed");
        // Ticks Zebra, then apple; the keys still come out in list order, 345 before 12.
        QTest::newRow("ticking order does not count") << "" << QList<int>{2, 0} << "345,12,"
                                                      << "apple, Zebra"
                                                      << "" << true;
        QTest::newRow("unchanged") << "345,12," << QList<int>{} << "345,12,"
                                   << "apple, Zebra"
                                   << "apple, Zebra" << false;
        // "original" names the tags in the order they were stored, so reordering alone counts as a
        // change.
        QTest::newRow("stored in another order") << "12,345," << QList<int>{} << "345,12,"
                                                 << "apple, Zebra"
                                                 << "Zebra, apple" << true;
        // No tag has key 99, so saving drops it. Both name texts read "Mango", yet the keys went
        // from "99,7," to "7,", which is a change.
        QTest::newRow("vanished key dropped") << "99,7," << QList<int>{} << "7,"
                                              << "Mango"
                                              << "Mango" << true;
        QTest::newRow("no tags") << "" << QList<int>{} << ""
                                 << ""
                                 << "" << false;
    }

    void savesInListOrder()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, tick);
        QFETCH(QString, keys);
        QFETCH(QString, names);
        QFETCH(QString, original);
        QFETCH(bool, changed);
        Catalogue catalogue = tagsCatalogue();
        TagSelection tags;
        tags.fill(catalogue.Database_Tags);
        // Loading needs the filled list, because it ticks entries by key; the row's own ticks are
        // then added on top.
        tags.loadBook(catalogue.Database_Tags, stored);
        for (const int i : tick)
            tags.setTicked(i, true);
        const TagSelection::Saved saved = tags.save(catalogue.Database_Tags, stored);
        QCOMPARE(saved.keys, keys);
        QCOMPARE(saved.names, names);
        QCOMPARE(saved.original, original);
        QCOMPARE(saved.changed, changed);
    }

    void addingTags()
    {
        Catalogue catalogue = tagsCatalogue();
        CatalogTable &table = catalogue.Database_Tags;
        TagSelection tags;
        tags.fill(table);
        // Other letter case: the existing tag is ticked, no record is made.
        QCOMPARE(tags.addTag(table, QStringLiteral("ZEBRA")), 2);
        // Four tags and a count of five: row 0 is not a tag, so the records take rows 1 to 4.
        QCOMPARE(table.RowCount(), 5);
        QCOMPARE(tags.countText(), QStringLiteral("1 Tag Selected"));
        // A new name becomes a record at once and takes its sorted place.
        QCOMPARE(tags.addTag(table, QStringLiteral("Banana")), 1);
        QCOMPARE(table.RowCount(), 6);
        // Arguments are column, then row. The new record is appended as row 5, although its name
        // takes position 1 in the list.
        QCOMPARE(table.GetCell(1, 5), QStringLiteral("Banana"));
        QCOMPARE(tags.names(), (QStringList{"apple", "Banana", "Mango", "Zebra"}));
        QCOMPARE(tags.countText(), QStringLiteral("2 Tags Selected"));
        const TagSelection::Saved saved = tags.save(table, QString());
        // The new key is read back from the table because the test cannot know it beforehand.
        // Banana stands before Zebra, so its key precedes 12.
        QCOMPARE(saved.keys, table.GetCell(0, 5) + QStringLiteral(",12,"));
        // An empty name adds nothing and returns -1 in place of a list position.
        QCOMPARE(tags.addTag(table, QString()), -1);
        tags.clear();
        QCOMPARE(tags.countText(), QStringLiteral("0 Tags Selected"));
    }
};

// The selection works without widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestTagSelection)
#include "test_tag_selection.moc"
