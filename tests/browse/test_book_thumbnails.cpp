/*
 * Tests how a book's picture file becomes a thumbnail, at three levels. makeThumbnail is called
 * directly to check size, frame and pixels; ThumbnailProvider is checked for its placeholder and
 * its warning; and a BookListController shows when pictures are loaded at all. Small test pictures
 * are written once into a data directory that the tests share. Warnings go to scripted dialogs and
 * arrive through the event loop, so events have to be processed before looking for them.
 */
#include "browse/BookListController.h"
#include "browse/BookThumbnails.h"
#include "support/CatalogueBuilder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <QBuffer>
#include <QTest>

namespace {

// A 4 x 2 picture: left half red, right half blue; the top-left pixel green.
QImage quarters()
{
    // Distinct colours left, right and in one corner show up a picture that is mirrored, turned or
    // smoothed, which a plain one would hide.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 2; ++y) {
        image.setPixel(2, y, qRgb(0, 0, 255));
        image.setPixel(3, y, qRgb(0, 0, 255));
    }
    image.setPixel(0, 0, qRgb(0, 255, 0));
    return image;
}

// Gives the bytes of an image file without touching the disk. Quality 100 keeps JPEG losses small;
// PNG is lossless at any setting.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// Looks only at the outermost ring of pixels: the first and last row, then the first and last
// column. One pixel of another colour is enough for false. qRgb gives full opacity, so a
// transparent black pixel does not count as black either.
bool frameIsBlack(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 0) != qRgb(0, 0, 0) || image.pixel(x, image.height() - 1) != qRgb(0, 0, 0))
            return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(0, y) != qRgb(0, 0, 0) || image.pixel(image.width() - 1, y) != qRgb(0, 0, 0))
            return false;
    }
    return true;
}

} // namespace

// The thumbnail size comes from the options and not from the file, which is why the two PNG files
// can hold the same 4 x 2 picture.
class TestBookThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void madeFromFile_data();
    void madeFromFile();
    void placeholderWhenMissingOrUnreadable_data();
    void placeholderWhenMissingOrUnreadable();
    void pictureThatCannotBeMadeWarns();
    void onlyThumbnailListsLoadPictures();

private:
    // Holds the images folder the tests read from. The provider and the controller receive its
    // path as their data directory and are then given bare file names.
    TestDataDir m_dir;
};

void TestBookThumbnails::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_dir.write(QStringLiteral("images/1-small.png"), encoded(quarters(), "PNG"));
    m_dir.write(QStringLiteral("images/1-large.png"), encoded(quarters(), "PNG"));
    QImage photo(40, 60, QImage::Format_RGB32);
    photo.fill(QColor(200, 180, 40));
    m_dir.write(QStringLiteral("images/2-large.jpg"), encoded(photo, "JPEG"));
    // The name promises a JPEG but the content is plain text, so the file exists and opens yet
    // cannot be decoded. No file is written for book 9, which serves as the missing case.
    m_dir.write(QStringLiteral("images/broken.jpg"), QByteArray("not a picture"));
}

// Expected sizes are 75 x 124 for small and 150 x 230 for large, whatever the source measures. The
// 4 x 2 and 40 x 60 pictures are stretched to fill them.
void TestBookThumbnails::madeFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QSize>("size");

    QTest::newRow("small PNG, framed") << "1-small.png" << true << true << QSize(75, 124);
    QTest::newRow("large PNG, unframed") << "1-large.png" << false << false << QSize(150, 230);
    QTest::newRow("large JPEG, framed") << "2-large.jpg" << false << true << QSize(150, 230);
}

void TestBookThumbnails::madeFromFile()
{
    QFETCH(QString, file);
    QFETCH(bool, small);
    QFETCH(bool, border);
    QFETCH(QSize, size);

    const Thumbnail made = makeThumbnail(m_dir.filePath(QStringLiteral("images/") + file), {small, border});
    QVERIFY(made.fromFile);
    QVERIFY(!made.failed);
    QCOMPARE(made.image.size(), size);
    // Works both ways: an unframed picture must not have a black edge, which holds because the
    // source picture contains no black.
    QCOMPARE(frameIsBlack(made.image), border);
    if (file.endsWith(QStringLiteral(".png"))) {
        // Nearest pixels, no smoothing: the colours meet in a hard edge and the green
        // corner pixel fills a whole block.
        const int y = size.height() / 2;
        // At 75 x 124 one source pixel covers 18.75 x 62. Column 35 falls in source column 1, red,
        // and column 38 in source column 2, blue; smoothing would mix the two this close to the
        // edge.
        QCOMPARE(made.image.pixel(size.width() / 2 - 2, y), qRgb(255, 0, 0));
        QCOMPARE(made.image.pixel(size.width() / 2 + 1, y), qRgb(0, 0, 255));
        // Column 16 and row 60 are still inside the block of the top-left source pixel, which ends
        // at 18.75 and 62. At 150 x 230 the same sums give column 35 and row 113, inside 37.5 and
        // 115.
        QCOMPARE(made.image.pixel(size.width() / 4 - 2, size.height() / 2 - 2), qRgb(0, 255, 0));
    }
}

void TestBookThumbnails::placeholderWhenMissingOrUnreadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << "9-large.jpg";
    QTest::newRow("unreadable") << "broken.jpg";
    QTest::newRow("no file name") << "";
}

void TestBookThumbnails::placeholderWhenMissingOrUnreadable()
{
    QFETCH(QString, file);
    ScriptedDialogs dialogs;
    ThumbnailProvider provider;
    provider.setDataDirectory(DataDirectory::at(m_dir.path()));
    provider.setDialogs(&dialogs);
    const ThumbnailOptions options{false, true};
    const QImage image = provider.thumbnail(QStringLiteral("9"), file, QStringLiteral("Caption"), options);

    // The options ask for a border, so the placeholder gets one too; comparing with the bare
    // placeholder would fail.
    QImage expected = placeholderThumbnail(options.size());
    drawThumbnailBorder(expected);
    QCOMPARE(image, expected);
    // No message for a missing or unreadable file.
    QCoreApplication::processEvents();
    // Warnings are delivered late, so this check means something only after the events have been
    // processed.
    QVERIFY(dialogs.shown().isEmpty());
}

// A readable file whose resampled picture has the wrong size is treated differently from a missing
// one: the same placeholder is shown, but the user is also told.
void TestBookThumbnails::pictureThatCannotBeMadeWarns()
{
    ScriptedDialogs dialogs;
    ThumbnailProvider provider;
    provider.setDataDirectory(DataDirectory::at(m_dir.path()));
    provider.setDialogs(&dialogs);
    // Returns 3 x 3 where 75 x 124 was asked for, which stands in for a resampling step that
    // fails. Only the size matters; the pixels are left unset.
    provider.setResampler([](const QImage &, QSize) { return QImage(3, 3, QImage::Format_RGB32); });
    const ThumbnailOptions options{true, false};
    const QImage image =
        provider.thumbnail(QStringLiteral("1"), QStringLiteral("1-small.png"), QStringLiteral("My Book"), options);
    QCOMPARE(image, placeholderThumbnail(options.size()));

    // The warning follows once the current event is done, never while a view paints.
    QVERIFY(dialogs.shown().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().kind, QStringLiteral("warning"));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Shelvana Error Trapped"));
    // The caption passed to thumbnail() names the book in the message, and the text is compared
    // character by character, line breaks included.
    QCOMPARE(dialogs.last().text,
             QStringLiteral("Shelvana has detected an error in the book thumbnail image dimensions for My Book. The "
                            "image has been replaced with a generic thumbnail, but can be changed again in the Edit "
                            "Book dialog box.\n\r\n\rThis message may continue to reappear until the book thumbnail "
                            "image is replaced or deleted."));
}

// Follows the controller from report to thumbnails and then to another size. Thumbnail options
// take effect when the list is built, so the test rebuilds after changing them.
void TestBookThumbnails::onlyThumbnailListsLoadPictures()
{
    Catalogue c =
        CatalogueBuilder()
            .book("1",
                  {{BookCol::Title, "One"}, {BookCol::SmallImage, "1-small.png"}, {BookCol::LargeImage, "1-large.png"}})
            .build();
    BookListController controller(c);
    controller.setDataDirectory(DataDirectory::at(m_dir.path()));
    const QModelIndex first = controller.model()->index(0, 0);

    controller.setViewStyle(BookViewStyle::Report);
    controller.viewAllBooks();
    QVERIFY(!controller.model()->data(first, Qt::DecorationRole).isValid());
    QCOMPARE(controller.thumbnails()->madeCount(), 0);

    controller.setViewStyle(BookViewStyle::Thumbnails);
    controller.setThumbnailOptions({true, true});
    controller.RebuildCurrentList();
    // Taken after the rebuild, when the list holds the book.
    const QModelIndex item = controller.model()->index(0, 0);
    QCOMPARE(controller.model()->data(item, Qt::DecorationRole).value<QImage>().size(), QSize(75, 124));
    controller.model()->data(item, Qt::DecorationRole);
    // The picture was asked for twice but made once, so the second request was answered from the
    // kept thumbnail. Views ask for decorations on each repaint, which would otherwise read the
    // file again.
    QCOMPARE(controller.thumbnails()->madeCount(), 1);

    // A new size shows with the next building of the list, not before.
    controller.setThumbnailOptions({false, true});
    QCOMPARE(controller.model()->data(item, Qt::DecorationRole).value<QImage>().size(), QSize(75, 124));
    controller.RebuildCurrentList();
    QCOMPARE(controller.model()->data(item, Qt::DecorationRole).value<QImage>().size(), QSize(150, 230));
}

QTEST_MAIN(TestBookThumbnails)
#include "test_book_thumbnails.moc"
