// Where cover and author picture files lie, and that only plain record keys name one.
#include "catalog/PicturePaths.h"

#include <QtTest>

// The key becomes part of a file name, so coverPath and authorPhotoPath answer with an empty path
// for a key that contains folder parts. storedCoverPath works differently: it joins a complete
// file name to the images folder unchanged.
class TestPicturePaths : public QObject
{
    Q_OBJECT

private slots:
    // The size travels through the table as an int, and coverPaths casts it back to CoverSize.
    void coverPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("path");
        QTest::newRow("large") << "/data/"
                               << "42" << int(CoverSize::Large) << "/data/images/42-large.jpg";
        // The missing slash is added, so "/data" and "/data/" lead to the same folder.
        QTest::newRow("small, folder without slash") << "/data"
                                                     << "42" << int(CoverSize::Small) << "/data/images/42-small.jpg";
        QTest::newRow("original") << "/data/"
                                  << "7" << int(CoverSize::Original) << "/data/images/7-original.jpg";
        QTest::newRow("parent folders") << "/data/"
                                        << "../../outside/evil" << int(CoverSize::Large) << "";
        // Without this rule an empty key would give the name "-original.jpg", which belongs to no
        // book.
        QTest::newRow("empty key") << "/data/"
                                   << "" << int(CoverSize::Original) << "";
    }

    void coverPaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, key);
        QFETCH(int, size);
        QFETCH(QString, path);
        QCOMPARE(coverPath(DataDirectory::at(folder), key, CoverSize(size)), path);
    }

    void authorPhotoPaths()
    {
        // Author pictures have a folder of their own and, unlike covers, no size in the name.
        QCOMPARE(authorPhotoPath(DataDirectory::at("/data/"), "42"), QStringLiteral("/data/authors/42.jpg"));
        QCOMPARE(authorPhotoPath(DataDirectory::at("/data"), "42"), QStringLiteral("/data/authors/42.jpg"));
        QCOMPARE(authorPhotoPath(DataDirectory::at("/data/"), "../42"), QString());
    }

    // A stored file name is taken as it stands, below images/ even when it starts with '/'.
    void storedCoverPaths()
    {
        QCOMPARE(storedCoverPath(DataDirectory::at("/data"), "42-small.jpg"),
                 QStringLiteral("/data/images/42-small.jpg"));
        // The slash of the name is kept after the one that ends "images/", hence the double slash.
        QCOMPARE(storedCoverPath(DataDirectory::at("/data/"), "/etc/x.jpg"), QStringLiteral("/data/images//etc/x.jpg"));
        // An empty folder gives a relative path; a slash added here would turn it into an absolute
        // one.
        QCOMPARE(storedCoverPath(DataDirectory::at(""), "42-small.jpg"), QStringLiteral("images/42-small.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestPicturePaths)
#include "test_picture_paths.moc"
