// Deleting and cleaning records in the database editor, and typed names that
// become lookup records.
#include "store/Catalogue.h"
#include "store/DatabaseEditorRules.h"
#include "store/Lookups.h"
#include "store/TypedNames.h"
#include "support/CatalogueBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestTables.h"

#include <QtTest>

namespace {

// Two books: one in series 1 with tags 20 and 21, one in series 2 with tag 22.
CatalogueBuilder smallCatalogue()
{
    // Returns the builder and not a finished catalogue, so a test can add stores or locations
    // before build. Some records are there for one edge each: tag "2" is part of the text "20,21,"
    // and "22," without being a key in them, author "32" occurs only in the wish list, and history
    // "501" names book "999", which does not exist.
    return CatalogueBuilder()
        .book("100",
              {{BookCol::Title, "First"}, {BookCol::Series, "1"}, {BookCol::Author, "30"}, {BookCol::Tags, "20,21,"}})
        .book("101",
              {{BookCol::Title, "Second"}, {BookCol::Series, "2"}, {BookCol::Author, "31"}, {BookCol::Tags, "22,"}})
        .series("1", "Harbour")
        .series("2", "Tide")
        .series("3", "Unused")
        .series("4", "Also unused")
        .tag("20", "a")
        .tag("21", "b")
        .tag("22", "c")
        .tag("23", "d")
        .tag("2", "e")
        .author("30", "Used")
        .author("31", "Used too")
        .author("32", "Wished for")
        .author("33", "Nobody")
        .row(TableId::WishList, {"900", "32", "Wanted"})
        .row(TableId::History, {"500", "100"})
        .row(TableId::History, {"501", "999"})
        .row(TableId::History, {"502", "101"});
}

} // namespace

// Works on the rules directly, without a page or grid. Rows here are table rows, so 0 is the
// heading row and the first record is row 1.
class TestDatabaseEditorRules : public QObject
{
    Q_OBJECT

private slots:
    // The inUse column decides what is expected: true means a warning and an unchanged table,
    // false a question and, after a Yes, one record less.
    void deleteGuardsAndQuestions_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("used series")
            << int(TableId::Series) << 1 << true << "Delete Series"
            << "You can only delete a series that is not assigned to any books in the database.";
        QTest::newRow("unused series") << int(TableId::Series) << 3 << false << "Delete Series"
                                       << "Are you sure you wish to delete the selected series?";
        // Row 2 is tag "21", the second entry in the first book's list "20,21,", so the whole list
        // has to be searched.
        QTest::newRow("used tag") << int(TableId::Tags) << 2 << true << "Delete Tag"
                                  << "You can only delete a tag that is not assigned to any books in the database.";
        // Row 5 is tag "2". Keys must be compared as whole entries, since a plain text search
        // would find a "2" inside "20,21," and refuse the deletion.
        QTest::newRow("tag key 2 is not tag 22") << int(TableId::Tags) << 5 << false << "Delete Tag"
                                                 << "Are you sure you wish to delete the selected tag?";
        QTest::newRow("used author")
            << int(TableId::Authors) << 1 << true << "Delete Author"
            << "You can only delete an author that is not assigned to any books in the database.";
        // Row 3 is author "32", whom no book has. The wish list entry alone protects the record,
        // with the same text as for books.
        QTest::newRow("wish list author")
            << int(TableId::Authors) << 3 << true << "Delete Author"
            << "You can only delete an author that is not assigned to any books in the database.";
        // A history record counts as used while its book exists: "500" belongs to book "100",
        // whereas "501" in the next case names the absent "999".
        QTest::newRow("history of a book")
            << int(TableId::History) << 1 << true << "Delete History Record"
            << "You can only delete a history record that is not assigned to any books in the database.";
        QTest::newRow("history of a deleted book") << int(TableId::History) << 2 << false << "Delete History Record"
                                                   << "Are you sure you wish to delete the selected history record?";
        // Books have no such guard. Book "100" can be deleted although history record "500" refers
        // to it.
        QTest::newRow("book") << int(TableId::Books) << 1 << false << "Delete Book"
                              << "Are you sure you wish to delete the selected book?";
    }

    void deleteGuardsAndQuestions()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(bool, inUse);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Catalogue catalogue = smallCatalogue().build();
        ScriptedDialogs dialogs;
        // Yes is prepared for the guarded cases too, so a refusal there cannot come from the
        // answer.
        dialogs.answer(Dialogs::Answer::Yes);
        DatabaseEditorRules rules(catalogue, dialogs);
        CatalogTable &t = catalogue.table(TableId(table));
        const int rowsBefore = t.RowCount();
        // Read before the deletion, because afterwards the record is gone and the row may hold the
        // next one.
        const QString key = t.GetCell(0, row);
        QCOMPARE(rules.DeleteRecord(TableId(table), row), !inUse);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().kind, inUse ? QStringLiteral("warning") : QStringLiteral("question"));
        QCOMPARE(dialogs.last().caption, caption);
        QCOMPARE(dialogs.last().text, text);
        QCOMPARE(t.RowCount(), inUse ? rowsBefore : rowsBefore - 1);
        // The row count alone would not show which record went, so the key is looked up as well.
        QCOMPARE(KeysOf(t).contains(key), inUse);
    }

    void deleteAsksAndClearsTheLastRecord()
    {
        // One store only, so that deleting it empties the table.
        Catalogue catalogue = smallCatalogue().store("7", "Only store").build();
        ScriptedDialogs dialogs;
        DatabaseEditorRules rules(catalogue, dialogs);
        // No answer given: the question is answered No and nothing happens.
        QVERIFY(!rules.DeleteRecord(TableId::Series, 3));
        // Four series and the heading row make 5.
        QCOMPARE(catalogue.Database_Series.RowCount(), 5);
        // Header row or a row outside the table: nothing, not even a question.
        dialogs.clear();
        QVERIFY(!rules.DeleteRecord(TableId::Series, 0));
        // The table has 5 rows, numbered 0 to 4, so 9 lies outside it.
        QVERIFY(!rules.DeleteRecord(TableId::Series, 9));
        QVERIFY(dialogs.shown().isEmpty());

        dialogs.answer(Dialogs::Answer::Yes);
        QVERIFY(rules.DeleteRecord(TableId::Stores, 1));
        // The heading row and a blank row 1 remain. A table is never cut down to its headings
        // here, and IsEmpty recognises the blank row as no record.
        QCOMPARE(catalogue.Database_Stores.RowCount(), 2);
        QVERIFY(catalogue.Database_Stores.IsEmpty());

        // A series becomes deletable once its book is gone.
        dialogs.answer(Dialogs::Answer::Yes);
        // Series "2" is used by book "101", so it is refused despite the Yes. The refusal leaves
        // the row numbers as they were, and row 2 can be used again below.
        QVERIFY(!rules.DeleteRecord(TableId::Series, 2));
        dialogs.answer(Dialogs::Answer::Yes);
        // Row 2 of the books is "101", the only book in series "2".
        QVERIFY(rules.DeleteRecord(TableId::Books, 2));
        QVERIFY(rules.DeleteRecord(TableId::Series, 2));
    }

    // The kept column lists the keys expected after a Yes, in table order.
    void cleanRemovesUnused_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("series") << int(TableId::Series) << "Cleanup Series"
                                << "Are you sure you want to remove all unused series?" << QStringList{"1", "2"};
        // Tag "2" goes together with "23", by the same comparison of whole keys as when deleting.
        QTest::newRow("tags") << int(TableId::Tags) << "Cleanup Tags"
                              << "Are you sure you want to remove all unused tags?" << QStringList{"20", "21", "22"};
        // Author "32" stays because of the wish list; only "33" is used nowhere.
        QTest::newRow("authors") << int(TableId::Authors) << "Cleanup Authors"
                                 << "Are you sure you want to remove all unused authors?"
                                 << QStringList{"30", "31", "32"};
        QTest::newRow("history") << int(TableId::History) << "Cleanup History Records"
                                 << "Are you sure you want to remove all unused history records?"
                                 << QStringList{"500", "502"};
        // Both locations go, and the blank row that remains gives one empty key, so the expected
        // list has one empty entry and is not itself empty.
        QTest::newRow("locations, all unused")
            << int(TableId::Locations) << "Cleanup Locations"
            << "Are you sure you want to remove all unused locations?" << QStringList{""};
    }

    void cleanRemovesUnused()
    {
        QFETCH(int, table);
        QFETCH(QString, caption);
        QFETCH(QString, question);
        QFETCH(QStringList, kept);
        Catalogue catalogue = smallCatalogue().location("40", "Reading").location("41", "Shelf").build();
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Yes);
        DatabaseEditorRules rules(catalogue, dialogs);
        QVERIFY(rules.CleanTable(TableId(table)));
        QCOMPARE(dialogs.last().caption, caption);
        QCOMPARE(dialogs.last().text, question);
        QCOMPARE(KeysOf(catalogue.table(TableId(table))), kept);
        // Only the question is shown, with no message afterwards.
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void cleanOnlyWhenAgreed()
    {
        Catalogue catalogue = smallCatalogue().build();
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::No);
        DatabaseEditorRules rules(catalogue, dialogs);
        // A No gives false and leaves all four series, including the unused "3" and "4".
        QVERIFY(!rules.CleanTable(TableId::Series));
        QCOMPARE(catalogue.Database_Series.RowCount(), 5);
        // Books cannot be cleaned, so the result is false for them.
        QVERIFY(!rules.CleanTable(TableId::Books));
    }

    void typedNamesBecomeRecords()
    {
        Catalogue catalogue = CatalogueBuilder().author("30", "Ada Lovelace", "Ada Lovelace").build();
        CatalogTable &authors = catalogue.Database_Authors;
        // The pick list holds the names offered for the field, with a blank entry first.
        const PickList picks({QString(), QStringLiteral("Ada Lovelace")});
        // A known name in other letter case resolves to its key without a new record.
        QCOMPARE(ResolveTypedName(authors, "Author Name", picks, "ADA LOVELACE", true), QStringLiteral("30"));
        QCOMPARE(authors.RowCount(), 2);
        // An empty field stores nothing and adds nothing.
        QCOMPARE(ResolveTypedName(authors, "Author Name", picks, "", true), QString());
        QCOMPARE(authors.RowCount(), 2);
        // A new name becomes a record with its display name.
        const QString key = ResolveTypedName(authors, "Author Name", picks, "Zoë Brandt", true);
        // The key is made up for the new record, so the test only asks that there is one and then
        // uses it to look the name up again.
        QVERIFY(!key.isEmpty());
        QCOMPARE(authors.RowCount(), 3);
        // The new author follows Ada Lovelace in row 2. The last argument was true, and the typed
        // text fills the display name as well as the name.
        QCOMPARE(authors.GetCell(AuthorCol::Name, 2), QStringLiteral("Zoë Brandt"));
        QCOMPARE(authors.GetCell(AuthorCol::DisplayName, 2), QStringLiteral("Zoë Brandt"));
        QCOMPARE(NameForKey(authors, key, "Author Name"), QStringLiteral("Zoë Brandt"));

        CatalogTable &series = catalogue.Database_Series;
        // The pick list offers only the blank entry, so "Harbour" is new. The series table has no
        // records yet, and the new one goes to row 2, behind the blank row 1.
        const QString s = ResolveTypedName(series, "Series Name", PickList({QString()}), "Harbour", false);
        QCOMPARE(series.GetCell(1, 2), QStringLiteral("Harbour"));
        QCOMPARE(series.GetCell(0, 2), s);
        // IsEmpty is true although row 2 holds a record, so while the blank row stands it must not
        // be read as a count of records.
        QVERIFY(series.IsEmpty()); // the empty row 1 stays until the sweep
    }
};

// The rules need no widgets, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestDatabaseEditorRules)
#include "test_database_editor_rules.moc"
