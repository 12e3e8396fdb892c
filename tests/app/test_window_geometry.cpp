// The main window's remembered geometry: sizes from a hand-edited settings file, the
// height of the list beside the details panel across a restart, and the About window.
#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

namespace {

CatalogueBuilder twoBooks()
{
    return CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}).book("102", {{BookCol::Title, "Harbour"}});
}

QSplitter *contentSplitter(const TmainForm &form)
{
    return form.findChild<QSplitter *>(QStringLiteral("Splitter_Content"));
}

// Drags the handle between the book list and the details panel by dy pixels.
void dragContentHandle(QSplitter *splitter, int dy)
{
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint centre = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(handle, centre + QPoint(0, dy));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(0, dy));
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void extremeSizesInTheSettingsStillOpenTheWindow()
    {
        MainWindowFixture app(twoBooks());
        app.dir.write(QStringLiteral("settings/settings.ini"),
                      "[Window Size]\r\nWidth=2147483647\r\nHeight=2147483647\r\nTop=-2147483648\r\n"
                      "Left=2147483647\r\n[Splitter]\r\nContent Height=-2147483648\r\nNavigation Width=2147483647\r\n");
        TmainForm &form = app.show();
        QVERIFY(form.started());
        // On the screen, and no larger than it unless the window's own minimum asks for more.
        const QRect screen = form.screen()->availableVirtualGeometry();
        const QSize largest = screen.size().expandedTo(form.minimumSizeHint());
        QVERIFY(screen.contains(form.geometry().topLeft()));
        QVERIFY(form.width() <= largest.width() && form.height() <= largest.height());
        QVERIFY(contentSplitter(form)->sizes().value(0) >= 100);
    }

    void windowPlaceSurvivesARestart()
    {
        MainWindowFixture app(twoBooks());
        app.dir.write(QStringLiteral("settings/settings.ini"),
                      "[Window Size]\r\nMaximized=0\r\nTop=20\r\nLeft=30\r\nWidth=700\r\nHeight=500\r\n");
        TmainForm &form = app.show();
        QVERIFY(form.started());
        QVERIFY(form.close());
        // The place written is where the window's frame stands, as it was read: a window
        // that wrote the place of its inside would creep down by its title bar each start.
        const QByteArray settings = app.dir.read(QStringLiteral("settings/settings.ini"));
        QVERIFY2(settings.contains("Maximized=0\r\nTop=20\r\nLeft=30\r\n"), settings.constData());
    }

    void listHeightBesideTheDetailsSurvivesARestart()
    {
        MainWindowFixture app(twoBooks());
        app.dir.write(QStringLiteral("settings/settings.ini"), "[Splitter]\r\nContent Height=300\r\n");
        int dragged = 0;
        TmainForm &form = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button_ViewAllBooks")), Qt::LeftButton);
        form.bookListView()->SelectBookByKey(QStringLiteral("101"));
        QCOMPARE(contentSplitter(form)->sizes().value(0), 300);
        dragContentHandle(contentSplitter(form), 40);
        dragged = contentSplitter(form)->sizes().value(0);
        QVERIFY(dragged > 320);
        // No book selected: the details panel goes and the list takes the whole height.
        form.bookListView()->SelectBookByKey(QString());
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button_ViewAllBooks")), Qt::LeftButton);
        QVERIFY(form.bookListView()->selectedKey().isEmpty());
        QCOMPARE(contentSplitter(form)->sizes().value(1), 0);
        QVERIFY(form.close());
        app.destroy();
        QVERIFY(app.dir.read(QStringLiteral("settings/settings.ini"))
                    .contains("Content Height=" + QByteArray::number(dragged) + "\r\n"));

        TmainForm &again = app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("Button_ViewAllBooks")), Qt::LeftButton);
        again.bookListView()->SelectBookByKey(QStringLiteral("102"));
        QCOMPARE(contentSplitter(again)->sizes().value(0), dragged);
    }
};

QTEST_MAIN(TestWindowGeometry)
#include "test_window_geometry.moc"
