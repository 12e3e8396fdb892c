// The remembered window geometry brought inside the screen, and the data folder lock
// that keeps a second program from writing the same catalogue.
#include "app/CatalogueLock.h"
#include "app/WindowPlacement.h"
#include "settings/MainWindowSettings.h"
#include "support/TestDataDir.h"

#include <QFile>
#include <QSysInfo>
#include <QtTest>

#include <limits>

namespace {

// With left and width both at this value their sum no longer fits an int, so the rows below test
// the fitting with numbers that cannot simply be added.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // Each list: left, top, width, height, content height, navigation width.
    void geometryIsFittedToTheScreen_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("fitted");
        const QList<int> normal = {100, 50, 998, 751, 241, 165};
        QTest::newRow("inside stays") << normal << normal;
        // The size is cut to the 1920 x 1050 screen, and a window that fills it fits only at 0, 0.
        // The content height is held to the window's height and the navigation width to its width.
        QTest::newRow("largest values") << QList<int>{kMax, kMax, kMax, kMax, kMax, kMax}
                                        << QList<int>{0, 0, 1920, 1050, 1050, 1920};
        // The size is raised to 400 x 300, while the position and both splitter values stop at 0.
        QTest::newRow("smallest values") << QList<int>{kMin, kMin, kMin, kMin, kMin, kMin}
                                         << QList<int>{0, 0, 400, 300, 0, 0};
        // The window keeps its size and moves back until it touches the edges: 1920 - 998 = 922
        // and 1050 - 751 = 299.
        QTest::newRow("off to the right and below")
            << QList<int>{5000, 4000, 998, 751, 241, 165} << QList<int>{922, 299, 998, 751, 241, 165};
        QTest::newRow("tiny window grows")
            << QList<int>{10, 10, 20, 10, 241, 165} << QList<int>{10, 10, 400, 300, 241, 165};
    }

    void geometryIsFittedToTheScreen()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, fitted);
        MainWindowOptions options;
        options.left = stored[0];
        options.top = stored[1];
        options.width = stored[2];
        options.height = stored[3];
        options.contentHeight = stored[4];
        options.navigationWidth = stored[5];
        fitWindowOptionsToScreen(options, QRect(0, 0, 1920, 1050));
        QCOMPARE((QList<int>{options.left, options.top, options.width, options.height, options.contentHeight,
                             options.navigationWidth}),
                 fitted);
    }

    // Two lock objects in one process play the two programs. The second must fail while the first
    // holds the lock and succeed with the same object once it is released.
    void secondProgramCannotTakeTheCatalogue()
    {
        TestDataDir dir;
        const DataDirectory data = DataDirectory::locate(QString(), dir.path());
        CatalogueLock first(data);
        QVERIFY(first.tryLock());
        CatalogueLock second(data);
        QVERIFY(!second.tryLock());
        QVERIFY(CatalogueLock::heldElsewhereMessage(data).contains(QDir::toNativeSeparators(dir.path())));
        first.unlock();
        QVERIFY(second.tryLock());
    }

    void lockOfAProgramThatDiedIsTakenOver()
    {
        TestDataDir dir;
        const DataDirectory data = DataDirectory::locate(QString(), dir.path());
        // The lock a killed program leaves: its process number no longer runs.
        QFile left(CatalogueLock::lockPath(data));
        QVERIFY(left.open(QIODevice::WriteOnly));
        // One line each for process number, program name and host name. A process number means
        // something only on its own machine, so the host name must be this one's.
        left.write("2147483600\nshelvana\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        left.close();
        CatalogueLock lock(data);
        QVERIFY(lock.tryLock());
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
