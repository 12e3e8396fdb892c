// The large cover viewer: which picture it shows and at what size, its caption, closing
// by click or Escape, the context menu's two copies and centring over the main window.
#include "catalog/CoverPictures.h"
#include "editing/ui/TbookImageForm.h"
#include "support/TestDataDir.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include <QtTest>

namespace {

// A QImage built from a size and a format starts with undefined pixels, so the fill is what makes
// two pictures comparable.
QImage picture(QSize size, QColor colour = Qt::darkBlue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Its 150 by 230 size differs from the three cover sizes used below, so a size check alone tells
// the placeholder from a real cover. It is built before main() runs, which is allowed for a QImage
// but would not be for a QPixmap.
const QImage kPlaceholder = picture(QSize(150, 230), Qt::lightGray);

} // namespace

class TestCoverViewer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without "_data" once for each row here. The rows add
    // one larger file at a time, so each expects the newest and largest to win.
    void showsBestFileAtItsOwnSize_data()
    {
        QTest::addColumn<QStringList>("files"); // sizes written: small, large, original
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("small only") << QStringList{"small"} << QSize(75, 113) << "small";
        QTest::newRow("large before small") << QStringList{"small", "large"} << QSize(150, 225) << "large";
        QTest::newRow("original first") << QStringList{"small", "large", "original"} << QSize(300, 450) << "original";
    }

    void showsBestFileAtItsOwnSize()
    {
        QFETCH(QStringList, files);
        QFETCH(QSize, shown);
        QFETCH(QString, chosen);
        TestDataDir dir;
        // Maps a row's word to both the file kind to write and its pixel size, so the loop that
        // writes files and the check of the chosen path read the same table.
        const QMap<QString, std::pair<CoverSize, QSize>> sizes{{"small", {CoverSize::Small, QSize(75, 113)}},
                                                               {"large", {CoverSize::Large, QSize(150, 225)}},
                                                               {"original", {CoverSize::Original, QSize(300, 450)}}};
        for (const QString &file : files)
            QVERIFY(writeJpegFile(picture(sizes[file].second), coverPath(dir.dataDirectory(), "4", sizes[file].first)));

        TbookImageForm viewer(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        // The book's title appears in the title bar once the window is shown; until then the form
        // carries a general title. The picture, however, is already chosen after construction.
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Book Image"));
        QCOMPARE(viewer.chosenPath(), coverPath(dir.dataDirectory(), "4", sizes[chosen].first));
        QVERIFY(!viewer.showsPlaceholder());
        QCOMPARE(viewer.shownImage().size(), shown);
        viewer.show();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Emma"));
        QCOMPARE(viewer.pictureLabel()->size(), shown);
        // Window and label have the same size, so there is no margin or frame of the form's own
        // around the picture.
        QCOMPARE(viewer.size(), shown);
    }

    void placeholderWhenMissingOrUnreadable()
    {
        TestDataDir dir;
        TbookImageForm none(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        QVERIFY(none.showsPlaceholder());
        QCOMPARE(none.shownImage(), kPlaceholder);

        // The large file is readable and the original is not. The original still wins because the
        // choice goes by which file exists; when it fails to decode, the viewer goes to the
        // placeholder and does not fall back to the large file.
        QVERIFY(writeJpegFile(picture(QSize(150, 225)), coverPath(dir.dataDirectory(), "4", CoverSize::Large)));
        dir.write("images/4-original.jpg", "junk");
        TbookImageForm unreadable(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        QVERIFY(unreadable.showsPlaceholder());
        QCOMPARE(unreadable.shownImage(), kPlaceholder);
        unreadable.show();
        QCOMPARE(unreadable.pictureLabel()->size(), QSize(150, 230));
    }

    // A photograph beyond Qt's default decoding limit is shown, shrunk to the screen;
    // copying it gives the whole picture.
    void largePhotographShown()
    {
        TestDataDir dir;
        {
            // The inner block frees this 144,000,000-byte image (8000 x 6000 x 3) before the
            // viewer decodes its own copy.
            QImage big(8000, 6000, QImage::Format_RGB888);
            big.fill(Qt::darkCyan);
            QVERIFY(big.save(coverPath(dir.dataDirectory(), "4", CoverSize::Original), "JPG", 50));
        }
        TbookImageForm viewer(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        QVERIFY(!viewer.showsPlaceholder());
        // The image held stays at full size; the shrinking to the screen affects the label and the
        // window.
        QCOMPARE(viewer.shownImage().size(), QSize(8000, 6000));
        viewer.show();
        const QSize room = viewer.screen()->availableGeometry().size();
        QVERIFY(viewer.width() <= room.width() && viewer.height() <= room.height());
        QCOMPARE(viewer.size(), viewer.pictureLabel()->size());
        // Compares the proportions without division: width x 6000 equals height x 8000 for an
        // exact 4:3 picture. One pixel of height weighs 8000, so rounding by one row passes: 1000
        // x 749 gives 6,000,000 - 5,992,000 = 8000, while 1000 x 748 gives 16,000 and fails.
        QVERIFY(qAbs(viewer.width() * 6000 - viewer.height() * 8000) <= 8000);
    }

    // A key that names no file shows the placeholder and reads nothing outside images/.
    void keyThatNamesNoFileShowsPlaceholder()
    {
        TestDataDir dir;
        // From data/images the key climbs to a real, readable JPEG beside the data directory. The
        // folder has to exist for that path to resolve, so the placeholder proves the key was
        // refused and not that the file was absent.
        QVERIFY(QDir().mkpath(dir.filePath("data/images")));
        QVERIFY(writeJpegFile(picture(QSize(60, 90)), dir.filePath("outside/evil-original.jpg")));
        TbookImageForm viewer(DataDirectory::at(dir.filePath("data")), "../../outside/evil", "Emma", kPlaceholder);
        QVERIFY(viewer.showsPlaceholder());
        QCOMPARE(viewer.chosenPath(), QString());
    }

    void contextMenuCopies()
    {
        TestDataDir dir;
        QVERIFY(writeJpegFile(picture(QSize(75, 113)), coverPath(dir.dataDirectory(), "4", CoverSize::Small)));
        TbookImageForm viewer(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        QCOMPARE(viewer.copyImageAction()->text(), QStringLiteral("&Copy Image to Clipboard"));
        QCOMPARE(viewer.copyPathAction()->text(), QStringLiteral("&Copy Path to Clipboard"));
        QCOMPARE(viewer.contextMenu()->actions().size(), 2);

        // The path is checked before the image is copied, because the second copy replaces the
        // clipboard's content.
        viewer.copyPathAction()->trigger();
        // The large file's path, although only the small one exists.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QDir::toNativeSeparators(QDir::cleanPath(dir.filePath("images/4-large.jpg"))));
        viewer.copyImageAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(75, 113));
    }

    void clickOrEscapeCloses()
    {
        TestDataDir dir;
        TbookImageForm clicked(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        clicked.show();
        // The click goes to the label, which covers the whole window, so closing has to work from
        // there and not just from the form.
        QTest::mouseClick(clicked.pictureLabel(), Qt::LeftButton);
        QVERIFY(!clicked.isVisible());

        TbookImageForm escaped(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        escaped.show();
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QVERIFY(!escaped.isVisible());
    }

    void centredOverMainWindow()
    {
        TestDataDir dir;
        QWidget main;
        main.setGeometry(100, 80, 800, 600);
        TbookImageForm viewer(dir.dataDirectory(), "4", "Emma", kPlaceholder);
        viewer.centreOver(&main);
        // One pixel of difference is allowed because QRect::center() rounds to whole pixels. Here
        // the main window's centre is x = (100 + 899) / 2 = 499.
        QVERIFY(qAbs(viewer.frameGeometry().center().x() - main.frameGeometry().center().x()) <= 1);
        QVERIFY(qAbs(viewer.frameGeometry().center().y() - main.frameGeometry().center().y()) <= 1);
    }
};

QTEST_MAIN(TestCoverViewer)
#include "test_cover_viewer.moc"
