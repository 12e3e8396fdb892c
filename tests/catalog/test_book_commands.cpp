// Duplicating and deleting books from the main window's book list.
#include "catalog/BookCommands.h"
#include "catalog/History.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Books 101 "Tide" (series 5) and 102 "Harbour" (series 6), each with its covers and tag 7.
CatalogueBuilder twoBooks()
{
    // The builder is returned before build() is called, so a test can still change single cells
    // with set().
    return CatalogueBuilder()
        .book("101", {{BookCol::Title, "Tide"},
                      {BookCol::Series, "5"},
                      {BookCol::LargeImage, "101-large.jpg"},
                      {BookCol::SmallImage, "101-small.jpg"},
                      {BookCol::Tags, "7,"}})
        .book("102", {{BookCol::Title, "Harbour"},
                      {BookCol::Series, "6"},
                      {BookCol::LargeImage, "102-large.jpg"},
                      {BookCol::SmallImage, "102-small.jpg"},
                      {BookCol::Tags, "7,"}});
}

// Gives "key:type" for each history entry in table order. The loop starts at row 1 because row 0
// of a CatalogTable holds no record, although RowCount() counts it.
QStringList historyTypes(const Catalogue &catalogue)
{
    QStringList types;
    for (int r = 1; r < catalogue.Database_History.RowCount(); ++r)
        types.append(catalogue.Database_History.GetCell(HistoryCol::BookKey, r) + u':' +
                     catalogue.Database_History.GetCell(HistoryCol::Type, r));
    return types;
}

} // namespace

class TestBookCommands : public QObject
{
    Q_OBJECT

private slots:
    void duplicateCopiesTheBookAndItsCovers()
    {
        TestDataDir dir;
        // Only the large and original files exist for book 101. The small one is left out on
        // purpose, so the copy has to cope with a missing file.
        dir.write(QStringLiteral("images/101-large.jpg"), "large");
        dir.write(QStringLiteral("images/101-original.jpg"), "original");
        Catalogue catalogue = twoBooks().build();
        const QString key = BookCommands::DuplicateBook(catalogue, dir.dataDirectory(), QStringLiteral("101"));
        QVERIFY(!key.isEmpty());
        const CatalogTable &books = catalogue.Database_Books;
        // Row 0, the two books and the duplicate make four rows, so the duplicate is appended at
        // row 3.
        QCOMPARE(books.RowCount(), 4);
        QCOMPARE(books.GetCell(BookCol::RecordKey, 3), key);
        QCOMPARE(books.GetCell(BookCol::Title, 3), QStringLiteral("Tide (Duplicate)"));
        QCOMPARE(books.GetCell(BookCol::Series, 3), QStringLiteral("5"));
        QCOMPARE(books.GetCell(BookCol::Tags, 3), QStringLiteral("7,"));
        // The image columns name the new key's files whether or not there were files.
        QCOMPARE(books.GetCell(BookCol::LargeImage, 3), key + QStringLiteral("-large.jpg"));
        QCOMPARE(books.GetCell(BookCol::SmallImage, 3), key + QStringLiteral("-small.jpg"));
        QCOMPARE(dir.read(QStringLiteral("images/") + key + QStringLiteral("-large.jpg")), QByteArray("large"));
        QCOMPARE(dir.read(QStringLiteral("images/") + key + QStringLiteral("-original.jpg")), QByteArray("original"));
        // A missing source file creates nothing, even though the SmallImage column already names
        // the file.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("images/") + key + QStringLiteral("-small.jpg"))));
        QCOMPARE(historyTypes(catalogue), QStringList{key + QStringLiteral(":Duplicate Book")});
        // An unknown key gives an empty result, which is how a caller can tell that nothing was
        // duplicated.
        QCOMPARE(BookCommands::DuplicateBook(catalogue, dir.dataDirectory(), QStringLiteral("999")), QString());
    }

    void duplicateStaysInsideTheImagesFolder()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("secret.jpg"), "secret");
        // Seen from images/, this cell leads to secret.jpg one folder up, a file that really
        // exists. If the cell were followed, the duplicate would receive a large cover, which the
        // check below rules out.
        Catalogue catalogue = twoBooks().set(TableId::Books, "101", BookCol::LargeImage, "../secret.jpg").build();
        const QString key = BookCommands::DuplicateBook(catalogue, dir.dataDirectory(), QStringLiteral("101"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("images/") + key + QStringLiteral("-large.jpg"))));
    }

    void deleteRecordsAndRemoves()
    {
        Catalogue catalogue = twoBooks().build();
        QVERIFY(BookCommands::DeleteBook(catalogue, QStringLiteral("101")));
        // Three rows become two: row 0 and book 102, which has moved up to row 1. GetCell takes
        // the column first and then the row.
        QCOMPARE(catalogue.Database_Books.RowCount(), 2);
        QCOMPARE(catalogue.Database_Books.GetCell(0, 1), QStringLiteral("102"));
        // The last book is emptied, not removed.
        QVERIFY(BookCommands::DeleteBook(catalogue, QStringLiteral("102")));
        // The blanked row still counts, so RowCount() cannot tell an empty table from one with a
        // single book. IsEmpty() can.
        QCOMPARE(catalogue.Database_Books.RowCount(), 2);
        QVERIFY(catalogue.Database_Books.IsEmpty());
        // Deleting the last book is recorded like any other deletion, and the entries stay in the
        // order of the calls.
        QCOMPARE(historyTypes(catalogue), (QStringList{"101:Delete Book", "102:Delete Book"}));
        // The key went with the emptied row, so a second deletion finds nothing and reports false.
        QVERIFY(!BookCommands::DeleteBook(catalogue, QStringLiteral("102")));
    }

    void firstOfTwoEqualKeys()
    {
        // Book 102 given the key 101 as well.
        Catalogue catalogue = twoBooks().set(TableId::Books, "102", BookCol::RecordKey, "101").build();
        QCOMPARE(catalogue.Database_Books.FirstRowWithValue(BookCol::RecordKey, QStringLiteral("101")), 1);
        QVERIFY(BookCommands::DeleteBook(catalogue, QStringLiteral("101")));
        // With a shared key only the first match goes. "Tide" was in row 1, and "Harbour" moves up
        // into its place.
        QCOMPARE(catalogue.Database_Books.GetCell(BookCol::Title, 1), QStringLiteral("Harbour"));
    }
};

QTEST_GUILESS_MAIN(TestBookCommands)
#include "test_book_commands.moc"
