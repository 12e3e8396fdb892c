// Cover and author picture files: their names, sizes, nearest-pixel scaling, JPEG
// output, steps that fail on their own without damaging good files, removal, the
// viewer's choice of file, photographs beyond Qt's default decoding limit, keys that name
// no file and places that hold no regular file.
#include "catalog/CoverPictures.h"
#include "core/SafeFileWriter.h"
#include "editing/WebAddresses.h"
#include "support/TestDataDir.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <QtTest>

#include <sys/stat.h>

namespace {

// RGB32 has no transparency, so these pictures reach the JPEG writer without any blending. The
// colour parameter lets a test tell a new picture from an earlier one.
QImage picture(QSize size, QColor colour = Qt::darkGreen)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Saves a PNG picture under the folder and returns its path.
QString savePng(const TestDataDir &dir, const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    // A picture that cannot be prepared ends the whole run, since the checks that follow would
    // otherwise fail for a misleading reason.
    if (!image.save(path, "PNG"))
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// Asks the reader for the picture's size instead of loading the image, so it stays cheap even for
// the 8000 x 6000 files. An unreadable file gives an invalid size, which matches none of the
// expected ones.
QSize fileSize(const QString &path)
{
    return QImageReader(path).size();
}

QByteArray fileFormat(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// A photograph-sized JPEG, 8000 x 6000: 48 megapixels, beyond the 128 MB that Qt decodes
// by default. One colour keeps it quick to write and small on disk.
constexpr QSize kPhotoSize(8000, 6000);
void writePhoto(const QString &path)
{
    // At three bytes a pixel, 8000 x 6000 needs 144,000,000 bytes, and 192,000,000 at the four
    // bytes a pixel of a 32-bit image.
    QImage photo(kPhotoSize, QImage::Format_RGB888);
    photo.fill(QColor(40, 90, 140));
    if (!photo.save(path, "JPG", 50))
        qFatal("cannot save %s", qPrintable(path));
}

// Every file and folder under the folder by name (contents are not read, so a FIFO
// among them cannot block).
QStringList listing(const QString &folder)
{
    QStringList names;
    // The System flag makes the iterator include FIFOs, other special files and broken links,
    // which Qt otherwise leaves out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Each entry is the relative path followed by the size, so a file replaced by one of another
    // size shows up as well as one added or removed.
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next()) + u' ' + QString::number(it.fileInfo().size());
    // Directory iteration has no guaranteed order, so two listings can be compared only after
    // sorting.
    names.sort();
    return names;
}

} // namespace

class TestCoverPictures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even when a check has failed
    // and returned early. An injected rename failure therefore cannot spill over into the next
    // test.
    void cleanup() { SafeFileWriter::setFaultsForTesting({}); }

    void fileNames()
    {
        QCOMPARE(coverFileName("42", CoverSize::Small), QStringLiteral("42-small.jpg"));
        QCOMPARE(coverFileName("42", CoverSize::Large), QStringLiteral("42-large.jpg"));
        QCOMPARE(coverFileName("42", CoverSize::Original), QStringLiteral("42-original.jpg"));
        // A trailing slash on the data folder must not produce a double slash in the path.
        QCOMPARE(coverPath(DataDirectory::at("/data/"), "42", CoverSize::Large),
                 QStringLiteral("/data/images/42-large.jpg"));
        QCOMPARE(authorPhotoPath(DataDirectory::at("/data"), "7"), QStringLiteral("/data/authors/7.jpg"));
    }

    void scaledToWidth_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("scaled");
        // The height follows the width in proportion: 450 x 75 / 300 = 112.5, which rounds up to
        // 113.
        QTest::newRow("shrunk, half rounded up") << QSize(300, 450) << 75 << QSize(75, 113);
        QTest::newRow("shrunk exactly") << QSize(300, 450) << 150 << QSize(150, 225);
        QTest::newRow("enlarged") << QSize(40, 60) << 150 << QSize(150, 225);
        // 100 x 75 / 400 = 18.75, which rounds to 19. Cutting off the fraction would give 18.
        QTest::newRow("landscape") << QSize(400, 100) << 75 << QSize(75, 19);
        // 1 x 75 / 1000 = 0.075 would round to zero rows and leave no picture, so the height never
        // drops below one.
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
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // Width 3 shrinks the seven stripes, while 75 and 150 enlarge them, so both directions are
        // checked for mixed colours.
        for (const int width : {3, 75, 150}) {
            const QImage scaled = scaleToWidthNearest(stripes, width);
            for (int x = 0; x < scaled.width(); ++x)
                for (int y = 0; y < scaled.height(); ++y) {
                    const QRgb pixel = scaled.pixel(x, y);
                    QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                             qPrintable(QString::number(width)));
                }
        }
        // A null picture has no proportions to work from and comes back null.
        QVERIFY(scaleToWidthNearest(QImage(), 75).isNull());
    }

    void coverFromFile_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("small");
        QTest::addColumn<QSize>("large");
        QTest::newRow("large picture") << QSize(300, 450) << QSize(75, 113) << QSize(150, 225);
        // The small cover is 75 wide and the large one 150, whatever the source. A 40 x 60 picture
        // is enlarged for both: 60 x 75 / 40 = 112.5, so 113, and 60 x 150 / 40 = 225.
        QTest::newRow("small picture enlarged") << QSize(40, 60) << QSize(75, 113) << QSize(150, 225);
    }

    void coverFromFile()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, small);
        QFETCH(QSize, large);
        TestDataDir dir;
        // An earlier cover is replaced.
        QVERIFY(writeJpegFile(picture(QSize(10, 10), Qt::red), coverPath(dir.dataDirectory(), "12", CoverSize::Large)));
        const QString png = savePng(dir, "cover.png", picture(source));

        const CoverWriteResult result = writeCoverFromFile(dir.dataDirectory(), "12", png);
        QVERIFY(result.small && result.large && result.original);
        QCOMPARE(fileSize(dir.filePath("images/12-small.jpg")), small);
        QCOMPARE(fileSize(dir.filePath("images/12-large.jpg")), large);
        // The original keeps the source's own size, although it is written again as a JPEG.
        QCOMPARE(fileSize(dir.filePath("images/12-original.jpg")), source);
        for (const char *name : {"images/12-small.jpg", "images/12-large.jpg", "images/12-original.jpg"})
            QCOMPARE(fileFormat(dir.filePath(name)), QByteArray("jpeg"));
        // Exactly three files means that the earlier large cover was replaced under its own name
        // and no temporary file stayed behind.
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
        // The size must agree with the GIF bytes written in sourceFormats(), since that picture is
        // not produced by picture().
        QTest::newRow("gif") << QByteArray("GIF") << QSize(3, 2);
    }

    void sourceFormats()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, source);
        TestDataDir dir;
        // The lower-case format becomes the extension. For GIF this gives cover.gif, the same name
        // that the branch below writes.
        const QString path = dir.filePath("cover." + format.toLower());
        if (format == "GIF") {
            // Qt reads GIF but does not write it: a red 3 x 2 GIF, byte by byte.
            dir.write("cover.gif", QByteArray::fromHex("47494638396103000200f00000ff000000000021f90400000000002c00"
                                                       "00000003000200000202845f003b"));
        } else {
            QVERIFY(picture(source).save(path, format.constData()));
        }
        QVERIFY(writeCoverFromFile(dir.dataDirectory(), "3", path).original);
        QCOMPARE(fileSize(dir.filePath("images/3-original.jpg")), source);
        // Each of these sources is narrower than 75 pixels, so the small cover is an enlargement
        // in all the rows.
        QCOMPARE(fileSize(dir.filePath("images/3-small.jpg")).width(), 75);
        QCOMPARE(fileFormat(dir.filePath("images/3-large.jpg")), QByteArray("jpeg"));
    }

    void unreadableSourceKeepsGoodFiles()
    {
        TestDataDir dir;
        QVERIFY(writeCoverFromPicture(dir.dataDirectory(), "5", picture(QSize(200, 300))).any());
        dir.write("broken.png", "not a picture");
        // The snapshot is taken after broken.png is in place, so the comparison at the end shows
        // only what the failed calls did.
        const auto before = dir.snapshot();

        // A damaged file, a missing file and a null picture must each be turned down before the
        // covers already stored for book 5 are touched.
        QVERIFY(!writeCoverFromFile(dir.dataDirectory(), "5", dir.filePath("broken.png")).any());
        QVERIFY(!writeCoverFromFile(dir.dataDirectory(), "5", dir.filePath("missing.png")).any());
        QVERIFY(!writeCoverFromPicture(dir.dataDirectory(), "5", QImage()).any());
        QCOMPARE(dir.snapshot(), before);
    }

    void failedWriteLeavesEarlierFile()
    {
        TestDataDir dir;
        QVERIFY(writeCoverFromPicture(dir.dataDirectory(), "5", picture(QSize(200, 300))).any());
        const auto before = dir.snapshot();
        // Only the rename is made to fail, the step that would put the finished file in place of
        // the old one. The earlier covers must survive that.
        SafeFileWriter::setFaultsForTesting({.failWriteAfterBytes = -1, .failRename = true});
        // The new picture differs in size and colour from the stored one, so any cover that was
        // replaced would change the snapshot.
        QVERIFY(!writeCoverFromPicture(dir.dataDirectory(), "5", picture(QSize(20, 30), Qt::blue)).any());
        QCOMPARE(dir.snapshot(), before);
    }

    void eachStepStandsAlone()
    {
        // A folder in the small cover's place makes that one step fail.
        TestDataDir dir;
        // A file cannot be put where a folder of that name stands, so writing the small cover
        // fails while its two neighbours can still be written.
        QVERIFY(QDir().mkpath(dir.filePath("images/8-small.jpg")));
        const QString png = savePng(dir, "cover.png", picture(QSize(300, 450)));
        const CoverWriteResult result = writeCoverFromFile(dir.dataDirectory(), "8", png);
        QVERIFY(!result.small);
        // One failed size does not stop the others. A caller that needs a complete cover has to
        // look at each flag, because a single failure does not mean that nothing was written.
        QVERIFY(result.large && result.original);
        QCOMPARE(fileSize(dir.filePath("images/8-large.jpg")), QSize(150, 225));
        QCOMPARE(fileSize(dir.filePath("images/8-original.jpg")), QSize(300, 450));
    }

    void transparentPartsTurnWhite()
    {
        TestDataDir dir;
        QImage clear(QSize(16, 16), QImage::Format_ARGB32);
        // Qt::transparent is black with zero opacity. JPEG has no transparency, so dropping it
        // without a white background would turn the picture black.
        clear.fill(Qt::transparent);
        QVERIFY(writeJpegFile(clear, dir.filePath("images/t.jpg")));
        // JPEG is lossy, so the test accepts anything close to white and does not insist on
        // exactly 255.
        QVERIFY(QColor(QImage(dir.filePath("images/t.jpg")).pixel(8, 8)).lightness() > 240);
    }

    void removeDeletesWhatExists()
    {
        TestDataDir dir;
        QVERIFY(writeJpegFile(picture(QSize(10, 10)), coverPath(dir.dataDirectory(), "3", CoverSize::Large)));
        QVERIFY(writeJpegFile(picture(QSize(10, 10)), coverPath(dir.dataDirectory(), "4", CoverSize::Large)));
        // Book 3 has only a large cover, so removal must cope with the small and original files
        // not being there. Book 4's file checks that only the given key is affected.
        removeCover(dir.dataDirectory(), "3");
        QVERIFY(!QFileInfo::exists(coverPath(dir.dataDirectory(), "3", CoverSize::Large)));
        QVERIFY(QFileInfo::exists(coverPath(dir.dataDirectory(), "4", CoverSize::Large)));
        QVERIFY(writeCoverFromPicture(dir.dataDirectory(), "4", picture(QSize(30, 40))).any());
        removeCover(dir.dataDirectory(), "4");
        // Book 4 had all three sizes this time, and none of them may remain.
        QVERIFY(QDir(dir.filePath("images")).entryList(QDir::Files).isEmpty());
    }

    void authorPhoto()
    {
        TestDataDir dir;
        const QString png = savePng(dir, "face.png", picture(QSize(320, 400)));
        QVERIFY(setAuthorPhotoFromFile(dir.dataDirectory(), "9", png));
        // Unlike a cover, an author photo is stored once and at its own size, without scaled
        // copies.
        QCOMPARE(fileSize(dir.filePath("authors/9.jpg")), QSize(320, 400));
        QCOMPARE(fileFormat(dir.filePath("authors/9.jpg")), QByteArray("jpeg"));
        QCOMPARE(loadAuthorPhoto(dir.dataDirectory(), "9").size(), QSize(320, 400));

        const auto before = dir.snapshot();
        dir.write("broken.png", "junk");
        QVERIFY(!setAuthorPhotoFromFile(dir.dataDirectory(), "9", dir.filePath("broken.png")));
        QVERIFY(!setAuthorPhotoFromPicture(dir.dataDirectory(), "9", QImage()));
        // Both refused replacements, the damaged file and the null picture, leave the 320 x 400
        // photo in place.
        QCOMPARE(fileSize(dir.filePath("authors/9.jpg")), QSize(320, 400));

        QVERIFY(setAuthorPhotoFromPicture(dir.dataDirectory(), "9", picture(QSize(50, 60))));
        QCOMPARE(loadAuthorPhoto(dir.dataDirectory(), "9").size(), QSize(50, 60));
        removeAuthorPhoto(dir.dataDirectory(), "9");
        QVERIFY(!QFileInfo::exists(dir.filePath("authors/9.jpg")));
        // A missing photo and a damaged one both load as a null picture, so the caller needs just
        // one check.
        QVERIFY(loadAuthorPhoto(dir.dataDirectory(), "9").isNull());
        dir.write("authors/9.jpg", "junk");
        QVERIFY(loadAuthorPhoto(dir.dataDirectory(), "9").isNull());
    }

    void viewerChoice()
    {
        TestDataDir dir;
        // Without any cover file the path is empty too, which sets this case apart from a file
        // that exists but cannot be read.
        QCOMPARE(chooseCoverForViewer(dir.dataDirectory(), "1").path, QString());
        QVERIFY(chooseCoverForViewer(dir.dataDirectory(), "1").image.isNull());

        QVERIFY(writeJpegFile(picture(QSize(75, 113)), coverPath(dir.dataDirectory(), "1", CoverSize::Small)));
        CoverChoice choice = chooseCoverForViewer(dir.dataDirectory(), "1");
        // The files are added from the lowest preference to the highest: small, then large, then
        // original. Each addition must take over from the one before.
        QCOMPARE(choice.path, coverPath(dir.dataDirectory(), "1", CoverSize::Small));
        QCOMPARE(choice.image.size(), QSize(75, 113));

        QVERIFY(writeJpegFile(picture(QSize(150, 225)), coverPath(dir.dataDirectory(), "1", CoverSize::Large)));
        QCOMPARE(chooseCoverForViewer(dir.dataDirectory(), "1").image.size(), QSize(150, 225));

        // The original counts first even when it cannot be read.
        dir.write("images/1-original.jpg", "junk");
        choice = chooseCoverForViewer(dir.dataDirectory(), "1");
        QCOMPARE(choice.path, coverPath(dir.dataDirectory(), "1", CoverSize::Original));
        // There is no falling back to the readable large cover. The path names the original and
        // the null image says that it could not be loaded.
        QVERIFY(choice.image.isNull());
    }

    void largePhotographsStored()
    {
        TestDataDir dir;
        const QString photo = dir.filePath("photo.jpg");
        writePhoto(photo);

        const CoverWriteResult cover = writeCoverFromFile(dir.dataDirectory(), "12", photo);
        QVERIFY2(cover.small && cover.large && cover.original, qPrintable(cover.error));
        // 6000 x 75 / 8000 = 56.25, which rounds down to 56. For the large cover, 6000 x 150 /
        // 8000 = 112.5 rounds up to 113.
        QCOMPARE(fileSize(dir.filePath("images/12-small.jpg")), QSize(75, 56));
        QCOMPARE(fileSize(dir.filePath("images/12-large.jpg")), QSize(150, 113));
        QCOMPARE(fileSize(dir.filePath("images/12-original.jpg")), kPhotoSize);
        // The viewer reads the original at its own size; the preview reads it shrunk.
        QCOMPARE(chooseCoverForViewer(dir.dataDirectory(), "12").image.size(), kPhotoSize);
        QSize ownSize;
        // The returned picture is shrunk to fit the box, while ownSize receives the size stored in
        // the file. A preview can thus report the true dimensions without holding the full
        // picture.
        const QImage preview = readPictureToFit(dir.filePath("images/12-original.jpg"), QSize(150, 230), &ownSize);
        QCOMPARE(ownSize, kPhotoSize);
        // Only the limits are checked, so the exact rounding of the shrunk height is left open.
        QVERIFY(preview.width() <= 150 && preview.height() <= 230 && !preview.isNull());

        const Result author = setAuthorPhotoFromFile(dir.dataDirectory(), "9", photo);
        QVERIFY2(author.ok, qPrintable(author.error));
        // The photo is stored at full size, so loading it back must get past Qt's limit as well.
        QCOMPARE(fileSize(dir.filePath("authors/9.jpg")), kPhotoSize);
        QCOMPARE(loadAuthorPhoto(dir.dataDirectory(), "9").size(), kPhotoSize);
    }

    void unreadablePictureSaysWhy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.png"
                                 << "does not exist";
        QTest::newRow("not a picture") << "broken.png"
                                       << "cannot be read";
        // A folder does exist, so it needs a reason of its own, distinct from both a missing file
        // and a damaged one.
        QTest::newRow("folder") << "images"
                                << "not a regular file";
    }

    void unreadablePictureSaysWhy()
    {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        TestDataDir dir;
        dir.write("broken.png", "not a picture");
        const QString path = dir.filePath(source);
        const CoverWriteResult cover = writeCoverFromFile(dir.dataDirectory(), "5", path);
        QVERIFY(!cover.any());
        // The message must name the file as the platform writes paths, along with the reason, so
        // the user can see which file was refused.
        QVERIFY2(cover.error.contains(reason) && cover.error.contains(QDir::toNativeSeparators(path)),
                 qPrintable(cover.error));
        const Result author = setAuthorPhotoFromFile(dir.dataDirectory(), "5", path);
        QVERIFY(!author.ok);
        QVERIFY2(author.error.contains(reason), qPrintable(author.error));
    }

    // A FIFO or a device where a picture is expected is never opened: reading would block
    // or never end.
    void placesWithoutRegularFileNotOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a device") << "device";
    }

    void placesWithoutRegularFileNotOpened()
    {
        QFETCH(QString, kind);
        TestDataDir dir;
        // Puts the FIFO or the device link at a path inside the data folder. mkfifo() takes raw
        // bytes, hence the encoded file name.
        const auto plant = [&](const QString &relative) {
            const QByteArray path = QFile::encodeName(dir.filePath(relative));
            if (kind == "fifo")
                QVERIFY(::mkfifo(path.constData(), 0600) == 0);
            else
                QVERIFY(QFile::link("/dev/zero", QString::fromLocal8Bit(path)));
        };
        // The first one serves as a source for writing under key 6. The other two stand where the
        // stored cover and photo of key 5 are read. Using separate keys keeps the planted files
        // out of the way of the writes.
        plant("source.jpg");
        plant("images/5-original.jpg");
        plant("authors/5.jpg");

        const CoverWriteResult cover = writeCoverFromFile(dir.dataDirectory(), "6", dir.filePath("source.jpg"));
        QVERIFY(!cover.any());
        QVERIFY2(cover.error.contains("not a regular file"), qPrintable(cover.error));
        QVERIFY(!setAuthorPhotoFromFile(dir.dataDirectory(), "6", dir.filePath("source.jpg")).ok);
        const CoverChoice choice = chooseCoverForViewer(dir.dataDirectory(), "5");
        // The viewer still chooses the original by its place, as it does for a damaged file, but
        // loads nothing from it.
        QCOMPARE(choice.path, coverPath(dir.dataDirectory(), "5", CoverSize::Original));
        QVERIFY(choice.image.isNull());
        QVERIFY(readPictureToFit(choice.path, QSize(150, 230)).isNull());
        QVERIFY(loadAuthorPhoto(dir.dataDirectory(), "5").isNull());
    }

    void pictureKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("names");
        QTest::newRow("record key") << "4711" << true;
        // Zero is accepted: the rule is about the characters in the key, not about its value.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent folders") << "../../outside/evil" << false;
        QTest::newRow("absolute") << "/tmp/evil" << false;
        QTest::newRow("sub-folder") << "12/34" << false;
        // The key must consist of digits from beginning to end. A number followed by a letter, a
        // sign or a leading space is refused.
        QTest::newRow("letters") << "12a" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("space") << " 12" << false;
        // Digits from outside ASCII do not count. QChar::isDigit() accepts digits of other
        // scripts, so a check built on it would not do.
        QTest::newRow("other digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << false;
    }

    void pictureKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, names);
        QCOMPARE(IsPlainRecordKey(key), names);
    }

    // A damaged table's key never leads a picture operation out of images/ or authors/:
    // nothing is created, replaced or deleted, and each refusal says why.
    void keysThatNameNoFileTouchNothing_data()
    {
        QTest::addColumn<QString>("key");
        // From top/data/images this climbs to top/outside/evil, where the test places real
        // pictures that a followed key would reach.
        QTest::newRow("parent folders") << "../../outside/evil";
        // One level more ends in the temporary root itself, where no outside folder exists.
        // Anything created there would show in the listing.
        QTest::newRow("deeper") << "../../../outside/evil";
        QTest::newRow("sub-folder") << "sub/evil";
        // An empty key would lead to names such as images/-large.jpg, and a file of that name is
        // planted to detect it.
        QTest::newRow("empty") << "";
    }

    void keysThatNameNoFileTouchNothing()
    {
        QFETCH(QString, key);
        QTemporaryDir root;
        // The data folder lies two levels below the temporary root, so even the deepest key stays
        // within the tree that listing() covers.
        const QString top = root.path() + QStringLiteral("/top");
        const QString data = top + QStringLiteral("/data");
        for (const char *folder : {"/data/images", "/data/images/sub", "/data/authors", "/outside"})
            QVERIFY(QDir().mkpath(top + QLatin1String(folder)));
        // Files a stray key could reach, each a small picture.
        for (const char *name : {"/outside/evil-small.jpg", "/outside/evil-large.jpg", "/outside/evil-original.jpg",
                                 "/outside/evil.jpg", "/data/images/sub/evil-large.jpg", "/data/images/-large.jpg"})
            QVERIFY(picture(QSize(4, 4)).save(top + QLatin1String(name), "JPG"));
        const QString source = top + QStringLiteral("/cover.png");
        QVERIFY(picture(QSize(40, 60)).save(source, "PNG"));
        // Taken once the folders, the planted pictures and the source are in place, so any later
        // difference comes from the calls under test.
        const QStringList before = listing(root.path());

        const CoverWriteResult fromFile = writeCoverFromFile(DataDirectory::at(data), key, source);
        QVERIFY(!fromFile.any());
        // The error must be exactly the key refusal. The source is a good picture, so no other
        // reason could explain the failure.
        QCOMPARE(fromFile.error, PictureKeyRefusal(key));
        QVERIFY(!writeCoverFromPicture(DataDirectory::at(data), key, picture(QSize(40, 60))).any());
        QCOMPARE(removeCover(DataDirectory::at(data), key).error, PictureKeyRefusal(key));
        QCOMPARE(setAuthorPhotoFromFile(DataDirectory::at(data), key, source).error, PictureKeyRefusal(key));
        QCOMPARE(setAuthorPhotoFromPicture(DataDirectory::at(data), key, picture(QSize(40, 60))).error,
                 PictureKeyRefusal(key));
        QCOMPARE(removeAuthorPhoto(DataDirectory::at(data), key).error, PictureKeyRefusal(key));
        QVERIFY(loadAuthorPhoto(DataDirectory::at(data), key).isNull());
        // The planted pictures would be found if the key were simply joined to the folder, so an
        // empty path shows that the key was turned down first.
        QCOMPARE(chooseCoverForViewer(DataDirectory::at(data), key).path, QString());
        QCOMPARE(listing(root.path()), before);
        // The refusal puts the key in quotation marks, so that even an empty key is visible in the
        // message.
        QVERIFY(PictureKeyRefusal(key).contains(u'"' + key + u'"'));
    }

    void imageSearchAddress()
    {
        // Spaces become plus signs and the ampersand becomes %26. Left as it is, the ampersand
        // would end the q parameter and cut the search short after "Tom".
        QCOMPARE(ImageSearchAddress("www.google.com", "Tom & Huck Mark Twain"),
                 QStringLiteral("https://www.google.com/images?q=Tom+%26+Huck+Mark+Twain"));
        TestDataDir dir;
        // No settings file has been written yet, so this is the built-in default.
        QCOMPARE(ImageSearchHost(dir.dataDirectory()), QStringLiteral("www.google.com"));
        dir.write("settings/settings.ini", "[Services]\r\nImage Search Host=images.example.org\r\n");
        QCOMPARE(ImageSearchHost(dir.dataDirectory()), QStringLiteral("images.example.org"));
        // The image search setting has no effect on the host for web searches, which keeps its own
        // default.
        QCOMPARE(WebSearchHost(dir.dataDirectory()), QStringLiteral("www.google.com"));
    }
};

QTEST_MAIN(TestCoverPictures)
#include "test_cover_pictures.moc"
