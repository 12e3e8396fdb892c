// The rules of the author editor without its window: the country list, the counts and
// when an author may be deleted, what a save writes, the web addresses "Visit Website"
// opens, deleting and the question of closing.
#include "WishListFixture.h"
#include "support/ScriptedDialogs.h"
#include "wishlist/WishAuthorEditor.h"

#include <QtTest>

using namespace wishfixture;

namespace {

// Authors 1 (one book), 2 (one wish list book) and 3 (nothing refers to him).
Catalogue authorsCatalogue()
{
    // Author 1 is written out in full because author() leaves the country, the last cell, empty.
    // The wish names author 2 as its author, and author 3 appears in no other table.
    Catalogue c = catalogue({{"1", "Jane Austen", "Jane Austen", "Waiting", "janeausten.org", "True", "United Kingdom"},
                             author("2", "Mark Twain", "False", "Odd Status"),
                             author("3", "Ann Leckie")},
                            {wish("40", "2", "Tom Sawyer", "1")});
    // The "1" in the fifth cell ties the book to author 1. It is what makes that author's book
    // count 1 and keeps him from being deleted.
    FillRecords(c.Database_Books, {{"100", "Emma", "", "", "1"}});
    return c;
}

QStringList authorCells(const Catalogue &c, const QString &key)
{
    const CatalogTable &authors = c.Database_Authors;
    // A result of 0 or less leaves the list empty, so the header row is never read as an author.
    // Callers that index into the list need a key that exists.
    const int row = authors.FirstRowWithValue(AuthorCol::RecordKey, key);
    QStringList cells;
    for (int col = 0; row > 0 && col < authors.ColCount(); ++col)
        cells.append(authors.GetCell(col, row));
    return cells;
}

} // namespace

// A slot named with _data supplies the rows for the slot of the same name without it. Tests that
// load, save or delete build their own catalogue, so none depends on what another has changed.
class TestWishAuthorEditor : public QObject
{
    Q_OBJECT

private slots:
    void countryList()
    {
        const QStringList &countries = WishCountries();
        const QStringList flagged = {"Australia",   "Canada", "France",   "Germany", "India",          "Japan",
                                     "New Zealand", "Russia", "Scotland", "Spain",   "United Kingdom", "United States"};
        // The list has four parts: a blank at index 0 for no country, the 12 flagged countries at
        // 1 to 12, a blank separator at 13, and the remaining 234 names from 14 on.
        QCOMPARE(countries.first(), QString());
        QCOMPARE(countries.mid(1, kFlaggedCountries), flagged);
        QCOMPARE(countries[kFlaggedCountries + 1], QString());
        const QStringList others = countries.mid(kFlaggedCountries + 2);
        QCOMPARE(others.size(), 234);
        QCOMPARE(others.first(), QStringLiteral("Afghanistan"));
        QCOMPARE(others.last(), QStringLiteral("Zimbabwe"));
        QVERIFY(others.contains("Cote dIvoire"));
        QVERIFY(others.contains("Korea, Democratic Peoples Republic of"));
        QVERIFY(others.contains("Virgin Islands, U.S."));
        QStringList sorted = others;
        // The default QString order compares character codes and not the rules of a language, so
        // the result is the same under any locale.
        sorted.sort();
        QCOMPARE(others, sorted);
        // A flagged country is not repeated in the alphabetical part, so its name has one index in
        // the list.
        for (const QString &country : flagged)
            QVERIFY(!others.contains(country));
        // Both edges of the flagged range are checked: 1 and 12 have flags, while the blanks at 0
        // and 13 and the first alphabetical country at 14 have none.
        QVERIFY(WishCountryHasFlag(1) && WishCountryHasFlag(12));
        QVERIFY(!WishCountryHasFlag(0) && !WishCountryHasFlag(13) && !WishCountryHasFlag(14));
    }

    void bookCountText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Zero takes the plural; only exactly one is singular.
        QTest::newRow("none") << 0 << "0 Books";
        QTest::newRow("one") << 1 << "1 Book";
        QTest::newRow("two") << 2 << "2 Books";
    }

    void bookCountText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(WishBookCountText(count), text);
    }

    void websiteAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: refused

        QTest::newRow("bare host") << "janeausten.org"
                                   << "http://janeausten.org";
        QTest::newRow("bare host with path and blanks") << "  www.example.com/books "
                                                        << "http://www.example.com/books";
        // QUrl alone would take "example.com" before the colon for a scheme, so a colon in the
        // text is not enough to tell that a scheme was typed.
        QTest::newRow("bare host with port") << "example.com:8080/a"
                                             << "http://example.com:8080/a";
        QTest::newRow("http") << "http://example.com/a?b=c"
                              << "http://example.com/a?b=c";
        // The scheme is recognised in any case, and QUrl stores scheme and host in lower case.
        QTest::newRow("https, upper case") << "HTTPS://Example.com"
                                           << "https://example.com";
        QTest::newRow("mail") << "mailto:jane@example.com"
                              << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("ftp") << "ftp://example.com"
                             << "";
        // An accepted scheme is not enough; the address also needs a host.
        QTest::newRow("no host") << "http:///path"
                                 << "";
        QTest::newRow("empty") << "   "
                               << "";
    }

    void websiteAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        const QUrl url = WishWebsiteUrl(typed);
        // A refused address comes back as an invalid QUrl, shown here as empty text so that one
        // column covers both outcomes.
        QCOMPARE(url.isValid() ? url.toString() : QString(), opened);
    }

    void loading_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("wishes");
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<int>("country");

        // Country 11 is the place of "United Kingdom" in the list, counting the blank as 0.
        QTest::newRow("with a book") << "1"
                                     << "Jane Austen" << 1 << 0 << false << 11;
        // The author has no country, which selects the blank at index 0. One wish is enough to
        // prevent deletion, even without books.
        QTest::newRow("with a wish list book") << "2"
                                               << "Mark Twain" << 0 << 1 << false << 0;
        QTest::newRow("nothing refers to him") << "3"
                                               << "Ann Leckie" << 0 << 0 << true << 0;
        // Both counts are 0 here as for author 3, yet deletion is refused: an author must have
        // been found as well.
        QTest::newRow("no such author") << "9"
                                        << "" << 0 << 0 << false << 0;
    }

    void loading()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(int, books);
        QFETCH(int, wishes);
        QFETCH(bool, deletable);
        QFETCH(int, country);

        Catalogue c = authorsCatalogue();
        WishAuthorEditor editor(c);
        editor.LoadAuthor(key);
        QCOMPARE(editor.fields().name, name);
        QCOMPARE(editor.bookCount(), books);
        QCOMPARE(editor.wishBookCount(), wishes);
        QCOMPARE(editor.canDelete(), deletable);
        QCOMPARE(editor.countryIndex(), country);
    }

    void loadedFields()
    {
        Catalogue c = authorsCatalogue();
        WishAuthorEditor editor(c);
        editor.LoadAuthor("1");
        // The fields are in the order name, website, country, status, hidden, which differs from
        // the order of the stored cells. The stored text "True" becomes the flag.
        QCOMPARE(editor.fields(),
                 (WishAuthorFields{"Jane Austen", "janeausten.org", "United Kingdom", "Waiting", true}));
        QVERIFY(editor.visitWebsiteEnabled());
        QCOMPARE(editor.websiteUrl(), QUrl("http://janeausten.org"));
        editor.LoadAuthor("2");
        QCOMPARE(editor.fields().status, QStringLiteral("Odd Status")); // kept as typed
        QVERIFY(!editor.fields().hidden);
        // Author 2 has no web address, so there is nothing to open.
        QVERIFY(!editor.visitWebsiteEnabled());
    }

    void saving_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("storedCountry");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("storedHidden");

        QTest::newRow("listed country, hidden") << "Japan"
                                                << "Japan" << true << "True";
        QTest::newRow("no country, shown") << ""
                                           << "" << false << "False";
        QTest::newRow("a country not listed is stored as none") << "Atlantis"
                                                                << "" << false << "False";
    }

    void saving()
    {
        QFETCH(QString, country);
        QFETCH(QString, storedCountry);
        QFETCH(bool, hidden);
        QFETCH(QString, storedHidden);

        Catalogue c = authorsCatalogue();
        WishAuthorEditor editor(c);
        editor.LoadAuthor("3");
        // Replaces all the fields at once, including the name, to show which of them a save takes
        // over.
        editor.fields() = {"Changed Name Is Ignored", "example.com", country, "Some Status", hidden};
        editor.SaveAuthor();
        // Both the name and the display name keep "Ann Leckie". The other cells follow the table's
        // order: status, web address, hidden, country.
        QCOMPARE(authorCells(c, "3"), (QStringList{"3", "Ann Leckie", "Ann Leckie", "Some Status", "example.com",
                                                   storedHidden, storedCountry}));
        // Once per editor.
        editor.fields().website = "other.org";
        editor.SaveAuthor();
        // The second save changes nothing: the cell still holds the first address and not
        // "other.org".
        QCOMPARE(authorCells(c, "3")[AuthorCol::Url], QStringLiteral("example.com"));
    }

    void deleting_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("left");

        QTest::newRow("yes") << "3" << int(Dialogs::Answer::Yes) << true << QStringList{"1", "2"};
        QTest::newRow("no") << "3" << int(Dialogs::Answer::No) << true << QStringList{"1", "2", "3"};
        // Yes is queued although no question is expected, so a question asked by mistake would be
        // confirmed and the author would go missing from the expected keys.
        QTest::newRow("referred to by a book")
            << "1" << int(Dialogs::Answer::Yes) << false << QStringList{"1", "2", "3"};
        QTest::newRow("referred to by a wish")
            << "2" << int(Dialogs::Answer::Yes) << false << QStringList{"1", "2", "3"};
    }

    void deleting()
    {
        QFETCH(QString, key);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, left);

        Catalogue c = authorsCatalogue();
        WishAuthorEditor editor(c);
        editor.LoadAuthor(key);
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer(answer));
        // True only when the author was really deleted: with "3" and No the question is shown, but
        // the result is false and all three keys stay.
        QCOMPARE(editor.DeleteAuthor(dialogs), asked && answer == int(Dialogs::Answer::Yes));
        QCOMPARE(dialogs.shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(dialogs.last().caption, QStringLiteral("Delete Author"));
            QCOMPARE(dialogs.last().text, QStringLiteral("Are you sure you wish to delete the selected author?"));
        }
        QCOMPARE(KeysOf(c.Database_Authors), left);
    }

    void deletingTheOnlyAuthorLeavesABlankRecord()
    {
        Catalogue c = catalogue({author("3", "Ann Leckie")}, {});
        WishAuthorEditor editor(c);
        editor.LoadAuthor("3");
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Yes);
        QVERIFY(editor.DeleteAuthor(dialogs));
        // The header and one blank record remain. The table is not cut down to its header alone,
        // and IsEmpty() counts the blank record as no data.
        QCOMPARE(c.Database_Authors.RowCount(), 2);
        QVERIFY(c.Database_Authors.IsEmpty());
        // Closed without a save or a question.
        QCOMPARE(editor.close(dialogs), WishAuthorEditor::CloseResult::Deleted);
        // The one dialog is the delete question from before, so close() has added none.
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void closing()
    {
        Catalogue c = authorsCatalogue();
        ScriptedDialogs dialogs;
        WishAuthorEditor editor(c);
        editor.LoadAuthor("3");
        editor.fields().website = "example.com";
        // Each close() with unsaved edits uses up one queued answer: No keeps the editor open, and
        // the Yes queued next lets the second call cancel.
        dialogs.answer(Dialogs::Answer::No);
        QCOMPARE(editor.close(dialogs), WishAuthorEditor::CloseResult::KeepOpen);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Edit Author"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Are you sure you wish to cancel editing the author?"));
        dialogs.answer(Dialogs::Answer::Yes);
        QCOMPARE(editor.close(dialogs), WishAuthorEditor::CloseResult::Cancelled);
        // Author 3 started without a web address, so an empty cell shows that the cancelled edit
        // never reached the table.
        QVERIFY(authorCells(c, "3")[AuthorCol::Url].isEmpty());

        WishAuthorEditor saving(c);
        saving.LoadAuthor("3");
        saving.fields().website = "example.com";
        saving.requestSave();
        // No answer is queued any more, so a question here would get No and the result would be
        // KeepOpen. Saved therefore also shows that nothing was asked.
        QCOMPARE(saving.close(dialogs), WishAuthorEditor::CloseResult::Saved);
        QCOMPARE(authorCells(c, "3")[AuthorCol::Url], QStringLiteral("example.com"));
        // Both dialogs come from the cancelled editor above; saving added none.
        QCOMPARE(dialogs.shown().size(), 2);
    }
};

// Runs with a core application only, so the tests need no display and cannot create widgets.
QTEST_GUILESS_MAIN(TestWishAuthorEditor)
#include "test_wish_author_editor.moc"
