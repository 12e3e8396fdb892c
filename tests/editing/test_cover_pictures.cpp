// Cover and author picture files: their names, sizes, nearest-pixel scaling, JPEG
// output, steps that fail on their own without damaging good files, removal and the
// viewer's choice of file.
#include "CoverPictures.h"
#include "SafeFileWriter.h"
#include "TestDataDir.h"
#include "WebAddresses.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <QtTest>

namespace {

// A new QImage holds undefined pixels, so it is filled at once. RGB32 has no transparency, which
// keeps these pictures clear of the white background rule tested further down.
QImage picture(QSize size, QColor colour = Qt::darkGreen)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Saves a PNG picture under the folder and returns its path.
QString savePng(const TestDataDir &dir, const QString &name, const QImage &image)
{
    // The folder part of the name must already exist, as save does not create it. A failure stops
    // the run, since a test macro cannot leave a function that returns a value.
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// Reads the size without decoding the whole picture. A missing or unreadable file gives an invalid
// size, which equals none of the expected ones, so a comparison also proves that the file is
// there.
QSize fileSize(const QString &path)
{
    return QImageReader(path).size();
}

QByteArray fileFormat(const QString &path)
{
    QImageReader reader(path);
    // Without this the reader would go by the file's ending first. Here the bytes decide, so a PNG
    // saved under a .jpg name would be found out.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

} // namespace

// Tests work in a TestDataDir of their own. The fault settings of SafeFileWriter are static and
// would carry over from one test to the next, which is why cleanup() resets them.
class TestCoverPictures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and data row, also when a check failed halfway,
    // so a fault set by one test cannot make the next one fail.
    void cleanup() { SafeFileWriter::setFaultsForTesting({}); }

    void fileNames()
    {
        QCOMPARE(coverFileName("42", CoverSize::Small), QStringLiteral("42-small.jpg"));
        QCOMPARE(coverFileName("42", CoverSize::Large), QStringLiteral("42-large.jpg"));
        QCOMPARE(coverFileName("42", CoverSize::Original), QStringLiteral("42-original.jpg"));
        // The folder is given with a closing slash here and without one below; both must give a
        // path with single slashes.
        QCOMPARE(coverPath("/data/", "42", CoverSize::Large), QStringLiteral("/data/images/42-large.jpg"));
        QCOMPARE(authorPhotoPath("/data", "7"), QStringLiteral("/data/authors/7.jpg"));
    }

    void scaledToWidth_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("scaled");
        // 450 * 75 / 300 = 112.5, and the half goes up to 113.
        QTest::newRow("shrunk, half rounded up") << QSize(300, 450) << 75 << QSize(75, 113);
        QTest::newRow("shrunk exactly") << QSize(300, 450) << 150 << QSize(150, 225);
        QTest::newRow("enlarged") << QSize(40, 60) << 150 << QSize(150, 225);
        // 100 * 75 / 400 = 18.75, rounded to 19.
        QTest::newRow("landscape") << QSize(400, 100) << 75 << QSize(75, 19);
        // 1 * 75 / 1000 rounds to 0, which would be an empty picture, so the height is held at one
        // row.
        QTest::newRow("at least one row") << QSize(1000, 1) << 75 << QSize(75, 1);
    }

    void scaledToWidth()
    {
        QFETCH(QSize, source);
        QFETCH(int, width);
        QFETCH(QSize, scaled);
        QCOMPARE(scaleToWidthNearest(picture(source), width).size(), scaled);
    }

    void scalingTakesNearestPixel()
    {
        // Stripes one pixel wide: any smoothing would mix the two colours.
        QImage stripes(7, 5, QImage::Format_RGB32);
        // Even columns are black and odd ones white, so a blend of two neighbours would give a
        // grey that neither colour matches.
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // Width 3 shrinks the seven columns, 75 and 150 enlarge them, so both directions are
        // covered.
        for (const int width : {3, 75, 150}) {
            const QImage scaled = scaleToWidthNearest(stripes, width);
            for (int x = 0; x < scaled.width(); ++x)
                for (int y = 0; y < scaled.height(); ++y) {
                    const QRgb pixel = scaled.pixel(x, y);
                    QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                             qPrintable(QString::number(width)));
                }
        }
        // A null picture gives a null picture back, with no division by its zero width.
        QVERIFY(scaleToWidthNearest(QImage(), 75).isNull());
    }

    void coverFromFile_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("small");
        QTest::addColumn<QSize>("large");
        // Both sources have the proportion 2 to 3, so they end in the same two sizes, one by
        // shrinking and one by enlarging.
        QTest::newRow("large picture") << QSize(300, 450) << QSize(75, 113) << QSize(150, 225);
        QTest::newRow("small picture enlarged") << QSize(40, 60) << QSize(75, 113) << QSize(150, 225);
    }

    void coverFromFile()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, small);
        QFETCH(QSize, large);
        TestDataDir dir;
        // An earlier cover is replaced.
        QVERIFY(writeJpegFile(picture(QSize(10, 10), Qt::red), coverPath(dir.path(), "12", CoverSize::Large)));
        const QString png = savePng(dir, "cover.png", picture(source));

        const CoverWriteResult result = writeCoverFromFile(dir.path(), "12", png);
        QVERIFY(result.small && result.large && result.original);
        QCOMPARE(fileSize(dir.filePath("images/12-small.jpg")), small);
        QCOMPARE(fileSize(dir.filePath("images/12-large.jpg")), large);
        // The original is converted to JPEG but not scaled, so it keeps the size of the source.
        QCOMPARE(fileSize(dir.filePath("images/12-original.jpg")), source);
        for (const char *name : {"images/12-small.jpg", "images/12-large.jpg", "images/12-original.jpg"})
            QCOMPARE(fileFormat(dir.filePath(name)), QByteArray("jpeg"));
        // Three files and no more: the replaced large cover left no copy behind, and neither did
        // the writing itself.
        QCOMPARE(QDir(dir.filePath("images")).entryList(QDir::Files).size(), 3);
    }

    // Every picture format the file dialog offers makes the three JPEG files.
    void sourceFormats_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("source");
        QTest::newRow("bmp") << QByteArray("BMP") << QSize(30, 40);
        QTest::newRow("png") << QByteArray("PNG") << QSize(30, 40);
        QTest::newRow("jpeg") << QByteArray("JPG") << QSize(30, 40);
        QTest::newRow("gif") << QByteArray("GIF") << QSize(3, 2);
    }

    void sourceFormats()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, source);
        TestDataDir dir;
        // The ending follows the format, so "JPG" gives cover.jpg, as a user's file would be
        // named.
        const QString path = dir.filePath("cover." + format.toLower());
        if (format == "GIF") {
            // Qt reads GIF but does not write it: a red 3 x 2 GIF, byte by byte.
            dir.write("cover.gif", QByteArray::fromHex("47494638396103000200f00000ff000000000021f90400000000002c00"
                                                        "00000003000200000202845f003b"));
        } else {
            QVERIFY(picture(source).save(path, format.constData()));
        }
        QVERIFY(writeCoverFromFile(dir.path(), "3", path).original);
        QCOMPARE(fileSize(dir.filePath("images/3-original.jpg")), source);
        // Only the width is fixed for all rows. The height follows the source: 30 x 40 gives 100
        // rows and the 3 x 2 GIF gives 50.
        QCOMPARE(fileSize(dir.filePath("images/3-small.jpg")).width(), 75);
        QCOMPARE(fileFormat(dir.filePath("images/3-large.jpg")), QByteArray("jpeg"));
    }

    // Three ways to have no picture: a file with other content, a missing file and a null image.
    // In each case the source has to be found unusable before a target is touched, or the good
    // files would be lost.
    void unreadableSourceKeepsGoodFiles()
    {
        TestDataDir dir;
        QVERIFY(writeCoverFromPicture(dir.path(), "5", picture(QSize(200, 300))).any());
        dir.write("broken.png", "not a picture");
        const auto before = dir.snapshot();

        QVERIFY(!writeCoverFromFile(dir.path(), "5", dir.filePath("broken.png")).any());
        QVERIFY(!writeCoverFromFile(dir.path(), "5", dir.filePath("missing.png")).any());
        QVERIFY(!writeCoverFromPicture(dir.path(), "5", QImage()).any());
        QCOMPARE(dir.snapshot(), before);
    }

    void failedWriteLeavesEarlierFile()
    {
        TestDataDir dir;
        QVERIFY(writeCoverFromPicture(dir.path(), "5", picture(QSize(200, 300))).any());
        const auto before = dir.snapshot();
        // Makes the rename fail, the step that puts a new file in the old one's place. The old
        // cover can only survive this if the new data was written somewhere else first.
        SafeFileWriter::setFaultsForTesting({.failWriteAfterBytes = -1, .failRename = true});
        QVERIFY(!writeCoverFromPicture(dir.path(), "5", picture(QSize(20, 30), Qt::blue)).any());
        QCOMPARE(dir.snapshot(), before);
    }

    void eachStepStandsAlone()
    {
        // A folder in the small cover's place makes that one step fail.
        TestDataDir dir;
        // A file cannot replace a folder of the same name, so the small cover fails while the way
        // to the other two stays open.
        QVERIFY(QDir().mkpath(dir.filePath("images/8-small.jpg")));
        const QString png = savePng(dir, "cover.png", picture(QSize(300, 450)));
        const CoverWriteResult result = writeCoverFromFile(dir.path(), "8", png);
        QVERIFY(!result.small);
        // The flags are separate, so a caller can tell a partial result from a full one; any()
        // alone would be true here.
        QVERIFY(result.large && result.original);
        QCOMPARE(fileSize(dir.filePath("images/8-large.jpg")), QSize(150, 225));
        QCOMPARE(fileSize(dir.filePath("images/8-original.jpg")), QSize(300, 450));
    }

    void transparentPartsTurnWhite()
    {
        TestDataDir dir;
        QImage clear(QSize(16, 16), QImage::Format_ARGB32);
        // JPEG has no transparency, and a fully transparent pixel in Qt has black as its colour.
        // Saved as it stands it would turn dark, so the picture has to be laid on white first.
        clear.fill(Qt::transparent);
        QVERIFY(writeJpegFile(clear, dir.filePath("images/t.jpg")));
        // Allows for JPEG's small losses instead of asking for pure white, and reads a pixel from
        // the middle.
        QVERIFY(QColor(QImage(dir.filePath("images/t.jpg")).pixel(8, 8)).lightness() > 240);
    }

    void removeDeletesWhatExists()
    {
        TestDataDir dir;
        QVERIFY(writeJpegFile(picture(QSize(10, 10)), coverPath(dir.path(), "3", CoverSize::Large)));
        QVERIFY(writeJpegFile(picture(QSize(10, 10)), coverPath(dir.path(), "4", CoverSize::Large)));
        // Book 3 has just the large file, so the removal has to pass over the two missing ones and
        // must not reach book 4.
        removeCover(dir.path(), "3");
        QVERIFY(!QFileInfo::exists(coverPath(dir.path(), "3", CoverSize::Large)));
        QVERIFY(QFileInfo::exists(coverPath(dir.path(), "4", CoverSize::Large)));
        // Gives book 4 all three sizes, so the empty folder at the end proves that each of them is
        // deleted.
        QVERIFY(writeCoverFromPicture(dir.path(), "4", picture(QSize(30, 40))).any());
        removeCover(dir.path(), "4");
        QVERIFY(QDir(dir.filePath("images")).entryList(QDir::Files).isEmpty());
    }

    void authorPhoto()
    {
        TestDataDir dir;
        const QString png = savePng(dir, "face.png", picture(QSize(320, 400)));
        QVERIFY(setAuthorPhotoFromFile(dir.path(), "9", png));
        // An author has a single file, converted to JPEG at its full size, with no smaller
        // versions beside it.
        QCOMPARE(fileSize(dir.filePath("authors/9.jpg")), QSize(320, 400));
        QCOMPARE(fileFormat(dir.filePath("authors/9.jpg")), QByteArray("jpeg"));
        QCOMPARE(loadAuthorPhoto(dir.path(), "9").size(), QSize(320, 400));

        const auto before = dir.snapshot();
        dir.write("broken.png", "junk");
        // Both failures report false and leave the earlier photo in place, as the size check after
        // them shows.
        QVERIFY(!setAuthorPhotoFromFile(dir.path(), "9", dir.filePath("broken.png")));
        QVERIFY(!setAuthorPhotoFromPicture(dir.path(), "9", QImage()));
        QCOMPARE(fileSize(dir.filePath("authors/9.jpg")), QSize(320, 400));

        QVERIFY(setAuthorPhotoFromPicture(dir.path(), "9", picture(QSize(50, 60))));
        QCOMPARE(loadAuthorPhoto(dir.path(), "9").size(), QSize(50, 60));
        removeAuthorPhoto(dir.path(), "9");
        QVERIFY(!QFileInfo::exists(dir.filePath("authors/9.jpg")));
        // A missing photo and an unreadable one both load as a null picture, so a caller needs
        // just one check.
        QVERIFY(loadAuthorPhoto(dir.path(), "9").isNull());
        dir.write("authors/9.jpg", "junk");
        QVERIFY(loadAuthorPhoto(dir.path(), "9").isNull());
    }

    // The files are added from the smallest to the largest, and the choice moves up with them:
    // original before large, large before small. With no file at all the path is empty and the
    // picture null.
    void viewerChoice()
    {
        TestDataDir dir;
        QCOMPARE(chooseCoverForViewer(dir.path(), "1").path, QString());
        QVERIFY(chooseCoverForViewer(dir.path(), "1").image.isNull());

        QVERIFY(writeJpegFile(picture(QSize(75, 113)), coverPath(dir.path(), "1", CoverSize::Small)));
        CoverChoice choice = chooseCoverForViewer(dir.path(), "1");
        QCOMPARE(choice.path, coverPath(dir.path(), "1", CoverSize::Small));
        QCOMPARE(choice.image.size(), QSize(75, 113));

        QVERIFY(writeJpegFile(picture(QSize(150, 225)), coverPath(dir.path(), "1", CoverSize::Large)));
        QCOMPARE(chooseCoverForViewer(dir.path(), "1").image.size(), QSize(150, 225));

        // The original counts first even when it cannot be read.
        dir.write("images/1-original.jpg", "junk");
        // The choice goes by whether the file exists, not by whether it can be read. The good
        // large and small covers are not used instead, so a caller can get a path together with a
        // null picture.
        choice = chooseCoverForViewer(dir.path(), "1");
        QCOMPARE(choice.path, coverPath(dir.path(), "1", CoverSize::Original));
        QVERIFY(choice.image.isNull());
    }

    void imageSearchAddress()
    {
        // The host and the words are passed in directly, so the encoding is tested apart from the
        // settings.
        QCOMPARE(ImageSearchAddress("www.google.com", "Tom & Huck Mark Twain"),
                 QStringLiteral("https://www.google.com/images?q=Tom+%26+Huck+Mark+Twain"));
        TestDataDir dir;
        QCOMPARE(ImageSearchHost(dir.path()), QStringLiteral("www.google.com"));
        dir.write("settings/settings.ini", "[Services]\r\nImage Search Host=images.example.org\r\n");
        QCOMPARE(ImageSearchHost(dir.path()), QStringLiteral("images.example.org"));
        // The image search host is a setting of its own: changing it leaves the web search host at
        // its default.
        QCOMPARE(WebSearchHost(dir.path()), QStringLiteral("www.google.com"));
    }
};

QTEST_MAIN(TestCoverPictures)
#include "test_cover_pictures.moc"
