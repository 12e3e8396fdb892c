// The book editor's cover picture: choosing, pasting and removing a cover write the files
// and history at once (a new book takes its key first), cancelling keeps both, the
// import's one-shot suppression, the preview, the image search and the browse folder.
#include "catalog/CoverPictures.h"
#include "catalog/History.h"
#include "core/RegionalFormats.h"
#include "editing/HistoryGridModel.h"
#include "editing/ImageBrowsePath.h"
#include "editing/ui/HistoryGrid.h"
#include "editing/ui/PictureGroup.h"
#include "editing/ui/TbookForm.h"
#include "store/Catalogue.h"
#include "support/CatalogueBuilder.h"
#include "support/HistoryLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDataDir.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

namespace {

// File dialogs answered in advance, remembering the folder and filter each opened with.
class RecordingDialogs : public ScriptedDialogs
{
public:
    // Every call appends to both lists, cancelled ones too, so entry n of one belongs to entry n
    // of the other and to the nth file dialog.
    QStringList folders;
    QStringList filters;

    // The arguments are noted before the base class gives the prepared answer, so a dialog that is
    // then cancelled still leaves its folder and filter behind.
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        folders << folder;
        filters << filter;
        return ScriptedDialogs::openFileName(caption, folder, filter);
    }
};

// One author and no books.
CatalogueBuilder coverCatalogue()
{
    return CatalogueBuilder().author("1", "Jane Austen", "Jane Austen");
}

// The world one test works in: a catalogue in memory, prepared dialog answers and a data folder.
// Forms are built on its members, and answers queued after a form exists still reach it, so the
// fixture has to be declared before the form and outlive it.
struct Fixture
{
    Catalogue catalogue;
    RecordingDialogs dialogs;
    TestDataDir dir;

    explicit Fixture(const CatalogueBuilder &builder = coverCatalogue()) : catalogue(builder.build()) {}

    // A PNG picture of the size in a folder of its own.
    QString sourcePicture(QSize size, const QString &name = "pictures/cover.png") const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        const QString path = dir.filePath(name);
        // QImage::save does not create missing folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The format is given outright, so the name's ending has no say in it. A failure ends the
        // program through qFatal, because QVERIFY returns without a value and cannot be used in a
        // function that returns a string.
        if (!image.save(path, "PNG"))
            qFatal("cannot save %s", qPrintable(path));
        return path;
    }

    QString coverFile(const QString &key, CoverSize size) const { return coverPath(dir.dataDirectory(), key, size); }
    // True only when all three sizes are on disk. A false result therefore does not mean that all
    // are gone, and tests of removal have to look at the sizes one by one.
    bool hasCover(const QString &key) const
    {
        return QFileInfo::exists(coverFile(key, CoverSize::Small)) &&
               QFileInfo::exists(coverFile(key, CoverSize::Large)) &&
               QFileInfo::exists(coverFile(key, CoverSize::Original));
    }

    // History records of any book.
    int recordCount() const
    {
        // Counts over the whole table instead of asking for one key, so a record filed under an
        // unexpected key is noticed too. Row 0 is left out, and so are rows whose first column is
        // empty.
        const CatalogTable &history = catalogue.Database_History;
        int count = 0;
        for (int row = 1; row < history.RowCount(); ++row)
            count += history.GetCell(0, row).isEmpty() ? 0 : 1;
        return count;
    }

    // A saved book whose key is returned.
    QString savedBook()
    {
        // The book goes through the real form, so it gets its key and its history the way a user's
        // book does. Tests that compare history later must allow for the lines this save may
        // leave.
        TbookForm form(catalogue, dialogs, dir.dataDirectory());
        form.show();
        type(form, "Emma", "Jane Austen");
        form.Button_SaveClick();
        return form.savedKey();
    }

    // Types as a user would, which adds to whatever the fields already hold, so it is meant for a
    // form that is still blank. The author goes into the combo box's line edit, which exists only
    // while the box is editable.
    static void type(TbookForm &form, const QString &title, const QString &author)
    {
        QTest::keyClicks(form.findChild<QLineEdit *>("Field_Title"), title);
        QTest::keyClicks(form.findChild<QComboBox *>("Field_Author")->lineEdit(), author);
    }
};

// The expected history line for a new cover, the same for a chosen and a pasted picture. The part
// between the double bars is empty: the line names no file.
const QString kChanged = QStringLiteral("Edit Field|Cover Image||Changed Image");
const QString kRemoved = QStringLiteral("Edit Field|Cover Image||Removed Image");

// Finds a button at any depth below the form by its object name. A missing one stops the run with
// its name, so callers can use the result without a null check.
QPushButton *button(const TbookForm &form, const char *name)
{
    auto *found = form.findChild<QPushButton *>(QLatin1String(name));
    if (!found)
        qFatal("missing button %s", name);
    return found;
}

} // namespace

// Each test builds its own Fixture, so the tests can run in any order. What they share is the
// regional format and the history clock set in initTestCase.
class TestBookFormCover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both settings hold for the whole process. With the locale and the time fixed, no result
        // depends on the machine's region or on the moment of the run.
        RegionalFormats::setCurrent(RegionalFormats(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        SetHistoryClock([] { return QDateTime(QDate(2024, 1, 2), QTime(10, 30, 0)); });
    }

    // An empty function takes the fixed clock away again.
    void cleanupTestCase() { SetHistoryClock({}); }

    void controls()
    {
        Fixture f;
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        QWidget *group = form.findChild<QWidget *>("Group_CoverImage");
        QVERIFY(group);
        // The search starts at the group and not at the form, so a control that was moved out of
        // the cover group makes the test fail even if it still exists elsewhere.
        for (const char *name : {"Field_Image", "Field_FileName", "Button_SelectFile", "Button_PasteImage",
                                 "Button_ImageSearch", "Button_RemoveImage"})
            QVERIFY2(group->findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY(group->findChild<QLineEdit *>("Field_FileName")->isReadOnly());
        QCOMPARE(button(form, "Button_PasteImage")->text(), QStringLiteral("Paste Image"));
        QCOMPARE(button(form, "Button_ImageSearch")->text(), QStringLiteral("Google Image Search"));
        QCOMPARE(button(form, "Button_RemoveImage")->text(), QStringLiteral("Remove Image"));
    }

    // Follows one cover from the dialog to the saved row. The picture files are named after the
    // book's key, so an unsaved book must get its key when the cover is chosen, and the later save
    // must keep that same key.
    void chosenCoverOfNewBookTakesKeyAtOnce()
    {
        Fixture f;
        const QString source = f.sourcePicture(QSize(300, 450));
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.show();
        QVERIFY(form.editor().bookKey().isEmpty());

        f.dialogs.choosePath(source);
        QTest::mouseClick(button(form, "Button_SelectFile"), Qt::LeftButton);
        const QString key = form.editor().bookKey();
        QVERIFY(!key.isEmpty());
        QVERIFY(f.hasCover(key));
        // The large cover is 150 pixels wide and keeps the proportions: 450 * 150 / 300 = 225
        // rows.
        QCOMPARE(QImage(f.coverFile(key, CoverSize::Large)).size(), QSize(150, 225));
        QCOMPARE(form.findChild<QLineEdit *>("Field_FileName")->text(), source);
        // The original, shrunk into the preview.
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(300, 450));
        // pictureSize() gives the size of the picture behind the preview, while the label's pixmap
        // is what was drawn, so the two are checked separately.
        const QSize shown = form.findChild<QLabel *>("Field_Image")->pixmap().size();
        QVERIFY(shown.width() <= PictureGroup::kPreviewSize.width() &&
                shown.height() <= PictureGroup::kPreviewSize.height());
        // Exactly one line: taking the key adds no history of its own.
        QCOMPARE(HistoryLines(f.catalogue, key), QStringList{kChanged});
        QCOMPARE(form.historyGrid()->model()->rowCount(), 1);
        QCOMPARE(f.dialogs.filters, QStringList{"All Images (*.bmp *.gif *.png *.jpg *.jpeg);;All Files (*)"});
        // The file dialog is the one dialog shown, so a successful choice brings up no message.
        QVERIFY(f.dialogs.shown().size() == 1 && f.dialogs.last().kind == "open");

        Fixture::type(form, "Emma", "Jane Austen");
        form.Button_SaveClick();
        QCOMPARE(form.savedKey(), key);
        const CatalogTable &books = f.catalogue.Database_Books;
        const int row = books.LastRowWithValue(BookCol::RecordKey, key);
        QVERIFY(row > 0);
        // The row holds bare file names without a folder. They are built from the key that was
        // taken before the save.
        QCOMPARE(books.GetCell(BookCol::LargeImage, row), key + "-large.jpg");
        QCOMPARE(books.GetCell(BookCol::SmallImage, row), key + "-small.jpg");
    }

    // The cover is stored outside the form's save and cancel, so cancelling has nothing to undo.
    // The inner block destroys the form before the files and the history are checked, which shows
    // that closing does not clean them up either.
    void cancelKeepsFilesAndRecord()
    {
        Fixture f;
        const QString source = f.sourcePicture(QSize(120, 180));
        QString key;
        {
            TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
            form.show();
            f.dialogs.choosePath(source);
            form.Button_SelectImageClick();
            key = form.editor().bookKey();
            // Queued before the click, because the form asks its question while Button_CancelClick
            // is still running.
            f.dialogs.answer(Dialogs::Answer::Yes);
            form.Button_CancelClick();
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        QVERIFY(f.hasCover(key));
        QCOMPARE(HistoryLines(f.catalogue, key), QStringList{kChanged});
        // Only the cancel question was asked: no image operation shows a message.
        QCOMPARE(f.dialogs.shown().size(), 2);
    }

    void removeRecordsEvenWithoutFiles()
    {
        Fixture f;
        const QString key = f.savedBook();
        // Cover files under a key that no book in this catalogue was given, there to show that a
        // removal touches the files of its own key alone.
        QVERIFY(writeCoverFromPicture(f.dir.dataDirectory(), "999", QImage(10, 10, QImage::Format_RGB32)).any());
        // The saved book may already have history. Cutting off that many lines with mid(before)
        // leaves just what the cover commands added.
        const int before = HistoryLines(f.catalogue, key).size();
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadBook(key);
        form.show();
        QTest::mouseClick(button(form, "Button_RemoveImage"), Qt::LeftButton);
        QCOMPARE(HistoryLines(f.catalogue, key).mid(before), QStringList{kRemoved});
        QVERIFY(f.hasCover("999")); // another book's files stay

        // Goes past the dialog and hands the path straight to the form, so no answer has to be
        // queued.
        form.SetCoverFromFile(f.sourcePicture(QSize(60, 90)));
        QVERIFY(f.hasCover(key));
        QTest::mouseClick(button(form, "Button_RemoveImage"), Qt::LeftButton);
        // Checked size by size, since hasCover() turns false as soon as a single file is missing.
        QVERIFY(!QFileInfo::exists(f.coverFile(key, CoverSize::Small)));
        QVERIFY(!QFileInfo::exists(f.coverFile(key, CoverSize::Large)));
        QVERIFY(!QFileInfo::exists(f.coverFile(key, CoverSize::Original)));
        QVERIFY(form.pictureGroup()->pictureSize().isEmpty());
        QVERIFY(form.findChild<QLineEdit *>("Field_FileName")->text().isEmpty());
        // Three commands, three lines in order. The first removal is recorded although the book
        // had no picture then.
        QCOMPARE(HistoryLines(f.catalogue, key).mid(before), (QStringList{kRemoved, kChanged, kRemoved}));
    }

    void suppressionIsOneShot()
    {
        Fixture f;
        const QString source = f.sourcePicture(QSize(60, 90));
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.show();
        // The flag holds back the history line and nothing else: the files are written and the key
        // is taken as usual. The next cover change uses the flag up.
        form.suppressNextCoverHistory();
        form.SetCoverFromFile(source);
        const QString key = form.editor().bookKey();
        QVERIFY(f.hasCover(key));
        QVERIFY(!form.coverHistorySuppressed());
        QVERIFY(HistoryLines(f.catalogue, key).isEmpty());
        // The same file a second time. It is recorded, both because the flag is spent and because
        // an unchanged picture still counts as a change.
        form.SetCoverFromFile(source);
        QCOMPARE(HistoryLines(f.catalogue, key), QStringList{kChanged});
    }

    void unreadableChosenFileNotRecorded()
    {
        Fixture f;
        const QString key = f.savedBook();
        QVERIFY(writeCoverFromPicture(f.dir.dataDirectory(), key, QImage(40, 60, QImage::Format_RGB32)).any());
        // The broken file has to exist before the snapshot is taken, or it would itself count as a
        // difference.
        f.dir.write("pictures/broken.png", "junk");
        const auto before = f.dir.snapshot();
        const QStringList history = HistoryLines(f.catalogue, key);
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.LoadBook(key);
        form.SetCoverFromFile(f.dir.filePath("pictures/broken.png"));
        // Nothing was stored, so nothing is recorded; the good files stay and the original
        // is shown, and the message names the file.
        QCOMPARE(f.dir.snapshot(), before);
        // 40 x 60 is the size of the stored original. The large cover made from it is 150 x 225,
        // so the size tells which file the preview fell back to.
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(40, 60));
        QCOMPARE(HistoryLines(f.catalogue, key), history);
        QCOMPARE(f.dialogs.last().kind, QStringLiteral("error"));
        // The message shows the path with the platform's own separators, so the expected path is
        // converted the same way before the search.
        QVERIFY2(f.dialogs.last().text.contains(QDir::toNativeSeparators(f.dir.filePath("pictures/broken.png"))),
                 qPrintable(f.dialogs.last().text));
    }

    // A photograph beyond Qt's default decoding limit (48 megapixels) makes the three
    // files and shows in the preview, and only then is the change recorded.
    void largePhotographStored()
    {
        Fixture f;
        const QString photo = f.dir.filePath("pictures/photo.jpg");
        QDir().mkpath(QFileInfo(photo).absolutePath());
        // 8000 x 6000 is 48 million pixels, or 192 million bytes at four bytes a pixel. A smaller
        // picture would pass without the limit being raised and prove nothing.
        QImage big(8000, 6000, QImage::Format_RGB888);
        big.fill(Qt::darkCyan);
        QVERIFY(big.save(photo, "JPG", 50));
        // Frees the picture's 144 million bytes (three a pixel) before the form decodes the file
        // again.
        big = QImage();

        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        form.show();
        form.SetCoverFromFile(photo);
        const QString key = form.editor().bookKey();
        QVERIFY(f.hasCover(key));
        // QImageReader::size() takes the size from the file's header without decoding the picture,
        // so the check itself does not run into the limit.
        QCOMPARE(QImageReader(f.coverFile(key, CoverSize::Original)).size(), QSize(8000, 6000));
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(8000, 6000));
        QVERIFY(!form.findChild<QLabel *>("Field_Image")->pixmap().isNull());
        QCOMPARE(HistoryLines(f.catalogue, key), QStringList{kChanged});
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // A book whose key is no plain record key (a damaged table) gets no picture files,
    // wherever the key points: each cover command is refused with a warning and leaves
    // no record.
    void keyThatNamesNoFileRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("select file") << "select";
        QTest::newRow("paste") << "paste";
        QTest::newRow("remove") << "remove";
    }

    void keyThatNamesNoFileRefused()
    {
        QFETCH(QString, command);
        // Put into a picture path, this key climbs out of the data folder: from data/images two
        // steps up is the test folder, and from there outside/evil-large.jpg is the file written
        // below.
        const QString key = QStringLiteral("../../outside/evil");
        Fixture f(coverCatalogue().book(key, {{BookCol::Title, "Emma"}, {BookCol::Author, "1"}}));
        // The data folder sits inside the test folder, so the key's target lies inside it too.
        const QString data = f.dir.filePath("data");
        // The images folder must exist, because a path through data/images/../.. may not resolve
        // otherwise, and the test would then pass for the wrong reason.
        QDir().mkpath(data + "/images");
        f.dir.write("outside/evil-large.jpg", "keep me");
        const QString source = f.sourcePicture(QSize(60, 90));
        const auto before = f.dir.snapshot();

        TbookForm form(f.catalogue, f.dialogs, DataDirectory::at(data));
        // A good picture, so that a refused paste is due to the key and not to an empty clipboard.
        form.setClipboardSource([] {
            QImage pasted(20, 30, QImage::Format_RGB32);
            pasted.fill(Qt::yellow);
            return pasted;
        });
        form.LoadBook(key);
        form.show();
        if (command == "select") {
            f.dialogs.choosePath(source);
            QTest::mouseClick(button(form, "Button_SelectFile"), Qt::LeftButton);
        } else {
            QTest::mouseClick(button(form, command == "paste" ? "Button_PasteImage" : "Button_RemoveImage"),
                              Qt::LeftButton);
        }
        // Covers both directions: nothing new was written for select and paste, and remove left
        // the file outside the data folder alone.
        QCOMPARE(f.dir.snapshot(), before);
        QCOMPARE(f.recordCount(), 0);
        // Only the last dialog is looked at, so the test holds whether or not a file dialog came
        // before the warning.
        QCOMPARE(f.dialogs.last().kind, QStringLiteral("warning"));
        QCOMPARE(f.dialogs.last().text, PictureKeyRefusal(key));
    }

    void paste()
    {
        Fixture f;
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        QImage clipboard;
        // Captures the variable by reference, so assigning to clipboard further down changes what
        // the form finds at the next paste.
        form.setClipboardSource([&] { return clipboard; });
        form.show();

        // No picture on the clipboard: nothing written, recorded or keyed.
        const auto before = f.dir.snapshot();
        QTest::mouseClick(button(form, "Button_PasteImage"), Qt::LeftButton);
        QCOMPARE(f.dir.snapshot(), before);
        QVERIFY(form.editor().bookKey().isEmpty());
        QCOMPARE(f.recordCount(), 0);

        clipboard = QImage(200, 100, QImage::Format_RGB32);
        clipboard.fill(Qt::yellow);
        QTest::mouseClick(button(form, "Button_PasteImage"), Qt::LeftButton);
        const QString key = form.editor().bookKey();
        QVERIFY(!key.isEmpty());
        // 100 * 75 / 200 = 37.5 rows, rounded up to 38. The large cover comes out even: 100 * 150
        // / 200 = 75.
        QCOMPARE(QImage(f.coverFile(key, CoverSize::Small)).size(), QSize(75, 38));
        QCOMPARE(QImage(f.coverFile(key, CoverSize::Large)).size(), QSize(150, 75));
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(200, 100));
        QCOMPARE(HistoryLines(f.catalogue, key), QStringList{kChanged});

        // An empty clipboard later keeps the good files and the preview.
        clipboard = QImage();
        const auto withCover = f.dir.snapshot();
        QTest::mouseClick(button(form, "Button_PasteImage"), Qt::LeftButton);
        QCOMPARE(f.dir.snapshot(), withCover);
        QCOMPARE(form.pictureGroup()->pictureSize(), QSize(200, 100));
        // Still the one line from the successful paste: a paste without a picture is not recorded,
        // even for a book that already has a key.
        QCOMPARE(HistoryLines(f.catalogue, key).size(), 1);
    }

    void loadedBookShowsLargeCover()
    {
        Fixture f;
        const QString key = f.savedBook();
        TbookForm without(f.catalogue, f.dialogs, f.dir.dataDirectory());
        without.LoadBook(key);
        QVERIFY(without.pictureGroup()->pictureSize().isEmpty());

        QVERIFY(writeCoverFromPicture(f.dir.dataDirectory(), key, QImage(300, 450, QImage::Format_RGB32)).any());
        TbookForm with(f.catalogue, f.dialogs, f.dir.dataDirectory());
        with.LoadBook(key);
        // Loading shows the large cover, 150 x 225, and not the 300 x 450 original that a freshly
        // chosen cover shows.
        QCOMPARE(with.pictureGroup()->pictureSize(), QSize(150, 225));
        // A cover that fits is shown as it is, never enlarged.
        QCOMPARE(with.findChild<QLabel *>("Field_Image")->pixmap().size(), QSize(150, 225));
        // The large file made from this source would be 150 x 200, so a label of 30 x 40 shows
        // that the original was taken and drawn at its own size.
        with.SetCoverFromFile(f.sourcePicture(QSize(30, 40)));
        QCOMPARE(with.findChild<QLabel *>("Field_Image")->pixmap().size(), QSize(30, 40));
    }

    void imageSearch()
    {
        Fixture f;
        TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
        QList<QUrl> opened;
        // Stands in for the browser and keeps the addresses. Returning true reports that the
        // address was opened.
        form.setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        form.show();
        Fixture::type(form, "Tom & Huck", "Mark Twain");
        // The address is built from the fields as typed, with no save and with an author the
        // catalogue does not hold. Spaces become plus signs, and the ampersand becomes %26 because
        // a bare one would end the q parameter.
        QCOMPARE(form.imageSearchAddress(), QStringLiteral("https://www.google.com/images?q=Tom+%26+Huck+Mark+Twain"));

        // Written while the form is already open, so the host has to be read at the click and not
        // when the form is built.
        f.dir.write("settings/settings.ini", "[Services]\r\nImage Search Host=127.0.0.1:8080\r\n");
        QTest::mouseClick(button(form, "Button_ImageSearch"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        // Full encoding keeps %26 in the text, so the comparison sees the address as it would be
        // sent.
        QCOMPARE(opened.first().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://127.0.0.1:8080/images?q=Tom+%26+Huck+Mark+Twain"));
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void browseFolderRememberedOnClose()
    {
        Fixture f;
        // With no setting stored, the program's own folder is the starting point.
        QCOMPARE(ReadImageBrowsePath(f.dir.dataDirectory()), QCoreApplication::applicationDirPath());
        f.dir.write("settings/settings.ini", "[Add Book]\r\nImage Browse Path=/start/here\r\n");
        // Two pictures in different folders, so the next dialog's folder tells which choice it
        // followed.
        const QString first = f.sourcePicture(QSize(20, 30), "one/a.png");
        const QString second = f.sourcePicture(QSize(20, 30), "two/b.png");
        {
            TbookForm form(f.catalogue, f.dialogs, f.dir.dataDirectory());
            form.show();
            f.dialogs.choosePath(first);
            form.Button_SelectImageClick();
            f.dialogs.choosePath(second);
            form.Button_SelectImageClick();
            form.Button_SelectImageClick(); // cancelled: no folder learnt
            // Each dialog opens where the last chosen file lay: the stored folder first, then
            // "one", then "two". The third call has no answer queued and counts as cancelled, yet
            // its opening folder is in the list.
            QCOMPARE(f.dialogs.folders,
                     (QStringList{"/start/here", QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath()}));
            // Written when the editor closes, not before.
            QCOMPARE(ReadImageBrowsePath(f.dir.dataDirectory()), QStringLiteral("/start/here"));
            f.dialogs.answer(Dialogs::Answer::Yes);
            form.Button_CancelClick();
        }
        // The folder is kept although the edit was cancelled, and it is that of the last file
        // really chosen.
        QCOMPARE(ReadImageBrowsePath(f.dir.dataDirectory()), QFileInfo(second).absolutePath());
    }
};

// Supplies main() with an application object, which the widgets need. The class is declared in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestBookFormCover)
#include "test_book_form_cover.moc"
