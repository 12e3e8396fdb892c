// Putting a whole catalogue in place of another, and what the next start does with a
// switch that was killed at each of its steps.
#include "catalog/CatalogueSwitch.h"
#include "support/TestDataDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using Files = QMap<QString, QByteArray>;

// The catalogue before and the one that replaces it: tables, settings and pictures, some
// names in both, some in one only.
const Files kOld = {{"databases/books.db", "old books"}, {"databases/authors.db", "old authors"},
                    {"images/101.jpg", "old cover 101"}, {"images/102.jpg", "old cover 102"},
                    {"authors/7.jpg", "old photo"},      {"settings/settings.ini", "[Old]\r\n"}};
const Files kNew = {{"databases/books.db", "new books"}, {"databases/wishlist.db", "new wishes"},
                    {"images/101.jpg", "new cover 101"}, {"images/303.jpg", "new cover 303"},
                    {"images/304.jpg", "new cover 304"}, {"settings/settings.ini", "[New]\r\n"}};

void writeAll(const TestDataDir &dir, const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        dir.write(root + it.key(), it.value());
}

// The files of the four catalogue folders in the data folder, nothing else.
Files catalogueOf(const TestDataDir &dir)
{
    Files files;
    for (const QString &folder : DataDirectory::catalogueFolders()) {
        const QString path = dir.path() + folder + u'/';
        for (const QString &name : QDir(path).entryList(QDir::Files))
            files.insert(folder + u'/' + name, dir.read(folder + u'/' + name));
    }
    return files;
}

QStringList leftovers(const TestDataDir &dir)
{
    return QDir(dir.path()).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden);
}

// Moves the first `count` files of a set (in name order) from one root to another, as a
// move killed part-way leaves them.
void moveSome(const TestDataDir &dir, const Files &files, const QString &from, const QString &to, int count)
{
    for (auto it = files.cbegin(); it != files.cend() && count > 0; ++it, --count) {
        QDir().mkpath(QFileInfo(dir.path() + to + it.key()).absolutePath());
        QVERIFY(QFile::rename(dir.path() + from + it.key(), dir.path() + to + it.key()));
    }
}

} // namespace

class TestCatalogueSwitch : public QObject
{
    Q_OBJECT

private slots:
    void switchReplacesTheSetAndKeepsTheRest();
    void killedAtAStep_data();
    void killedAtAStep();
    void unknownStepStopsTheStart();
    void filesLeftByAnOlderRestoreAreKept();
};

void TestCatalogueSwitch::switchReplacesTheSetAndKeepsTheRest()
{
    const TestDataDir dir;
    writeAll(dir, QString(), kOld);
    dir.write(QStringLiteral("databases/damaged/books.db"), "kept");
    dir.write(QStringLiteral("databases/.books.db.AbC123"), "a save in progress");
    const DataDirectory data = dir.dataDirectory();
    QVERIFY(CatalogueSwitch::prepareIncoming(data));
    writeAll(dir, QStringLiteral(".restore-incoming/"), kNew);
    const Result switched = CatalogueSwitch::switchToIncoming(data);
    QVERIFY2(switched, qPrintable(switched.error));
    QCOMPARE(catalogueOf(dir), kNew);
    QCOMPARE(dir.read(QStringLiteral("databases/damaged/books.db")), QByteArray("kept"));
    QCOMPARE(dir.read(QStringLiteral("databases/.books.db.AbC123")), QByteArray("a save in progress"));
    QCOMPARE(leftovers(dir), QStringList());
    QVERIFY(!CatalogueSwitch::interrupted(data));
}

void TestCatalogueSwitch::killedAtAStep_data()
{
    // The step recorded when the program was killed ("" for none), how many files of the
    // move of that step had gone, and what the next start must find.
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("restored");
    QTest::newRow("while unpacking") << "" << 0 << false;
    QTest::newRow("incoming ready, nothing moved") << "incoming ready" << 0 << true;
    QTest::newRow("incoming ready, old part aside") << "incoming ready" << 3 << true;
    QTest::newRow("incoming ready, old all aside") << "incoming ready" << 6 << true;
    QTest::newRow("old moved aside, new part in") << "old moved aside" << 2 << true;
    QTest::newRow("old moved aside, new all in") << "old moved aside" << 6 << true;
    QTest::newRow("new in place") << "new in place" << 0 << true;
    QTest::newRow("new moving out, part out") << "new moving out" << 4 << false;
    QTest::newRow("old moving back, part back") << "old moving back" << 1 << false;
}

void TestCatalogueSwitch::killedAtAStep()
{
    QFETCH(QString, step);
    QFETCH(int, moved);
    QFETCH(bool, restored);
    const TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    const QString incoming = QStringLiteral(".restore-incoming/");
    const QString previous = QStringLiteral(".restore-previous/");
    writeAll(dir, QString(), kOld);
    writeAll(dir, incoming, kNew);
    // The files where the steps before the recorded one have put them.
    if (step.isEmpty()) {
        QFile::remove(dir.path() + incoming + QStringLiteral("images/304.jpg")); // not unpacked yet
    } else if (step == QLatin1String("incoming ready")) {
        moveSome(dir, kOld, QString(), previous, moved);
    } else if (step == QLatin1String("old moved aside")) {
        moveSome(dir, kOld, QString(), previous, 6);
        moveSome(dir, kNew, incoming, QString(), moved);
    } else if (step == QLatin1String("new in place")) {
        moveSome(dir, kOld, QString(), previous, 6);
        moveSome(dir, kNew, incoming, QString(), 6);
        QDir(dir.path() + incoming).removeRecursively();
    } else if (step == QLatin1String("new moving out")) {
        moveSome(dir, kOld, QString(), previous, 6);
        moveSome(dir, kNew, incoming, QString(), 6);
        moveSome(dir, kNew, QString(), incoming, moved);
    } else {
        moveSome(dir, kOld, QString(), previous, 6);
        moveSome(dir, kOld, previous, QString(), moved);
    }
    if (!step.isEmpty())
        dir.write(QStringLiteral(".restore-step"), step.toUtf8() + '\n');
    QVERIFY(CatalogueSwitch::interrupted(data));

    const Result finished = CatalogueSwitch::finishInterrupted(data);
    QVERIFY2(finished, qPrintable(finished.error));
    QCOMPARE(catalogueOf(dir), restored ? kNew : kOld);
    QCOMPARE(leftovers(dir), QStringList());
    QCOMPARE(finished.warnings.size(), step.isEmpty() ? 0 : 1);
    if (!step.isEmpty())
        QVERIFY2(finished.warnings.first().contains(restored ? QStringLiteral("completed") : QStringLiteral("undone")),
                 qPrintable(finished.warnings.first()));
    // A second start finds nothing left to do.
    QVERIFY(!CatalogueSwitch::interrupted(data));
    QCOMPARE(CatalogueSwitch::finishInterrupted(data).warnings, QStringList());
}

void TestCatalogueSwitch::unknownStepStopsTheStart()
{
    const TestDataDir dir;
    writeAll(dir, QString(), kOld);
    writeAll(dir, QStringLiteral(".restore-incoming/"), kNew);
    dir.write(QStringLiteral(".restore-step"), "half written\n");
    const Result finished = CatalogueSwitch::finishInterrupted(dir.dataDirectory());
    QVERIFY(!finished);
    QVERIFY2(finished.error.contains(QStringLiteral("is not opened")), qPrintable(finished.error));
    QCOMPARE(catalogueOf(dir), kOld);
}

void TestCatalogueSwitch::filesLeftByAnOlderRestoreAreKept()
{
    // Moved aside by a restore that recorded no step: nobody knows whose they are, so they
    // stay, and no later switch removes them.
    const TestDataDir dir;
    const DataDirectory data = dir.dataDirectory();
    writeAll(dir, QString(), kNew);
    dir.write(QStringLiteral(".restore-previous/databases/books.db"), "old books");
    const Result finished = CatalogueSwitch::finishInterrupted(data);
    QVERIFY(finished);
    QCOMPARE(finished.warnings.size(), 1);
    QCOMPARE(dir.read(QStringLiteral(".restore-previous/databases/books.db")), QByteArray("old books"));
    QVERIFY(CatalogueSwitch::prepareIncoming(data));
    writeAll(dir, QStringLiteral(".restore-incoming/"), kOld);
    QVERIFY(!CatalogueSwitch::switchToIncoming(data));
    QCOMPARE(catalogueOf(dir), kNew);
    QCOMPARE(dir.read(QStringLiteral(".restore-previous/databases/books.db")), QByteArray("old books"));
}

QTEST_GUILESS_MAIN(TestCatalogueSwitch)
#include "test_catalogue_switch.moc"
