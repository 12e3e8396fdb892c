// What the fuzz targets (fuzz/) found, each kept as an input that once failed: damaged or
// hostile files read without a crash, a sanitizer finding, or a wrong result.
#include "store/Catalogue.h"
#include "store/TableFile.h"
#include "support/TestDataDir.h"

#include <QtTest>

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    // A table file cut down to nothing: read as empty, without handing a null pointer to
    // the C library (the sanitizers stopped the program there).
    void emptyTableFileReadsAsEmpty()
    {
        TestDataDir dir;
        dir.write(QStringLiteral("databases/books.db"), QByteArray());
        CatalogTable table(3, 2);
        table.SetCell(1, 1, QStringLiteral("kept"));
        const Result loaded = TableFile::load(table, dir.filePath(QStringLiteral("databases/books.db")));
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(table.GetCell(1, 1), QStringLiteral("kept"));

        CatalogTable fromBytes;
        QVERIFY(TableFile::loadBytes(fromBytes, QByteArrayView(), QStringLiteral("books.db")).ok);
        Catalogue catalogue;
        QVERIFY(catalogue.load(dir.path()).ok);
    }
};

QTEST_GUILESS_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
