/*
 * Checks how the main window's options are read from the settings file and written back, against
 * fixed results for one screen, one window size and two report columns. The table kSavedAtClose
 * lists the expected keys and texts, and fileAfterSaves() turns it into the exact bytes a new file
 * should have. Failed writes are brought about through SafeFileWriter's faults, which are set for
 * the class and not for one file, so each test that sets them clears them again. The expectation
 * throughout is that a save replaces the file as a whole or leaves it as it was.
 */
#include "core/SafeFileWriter.h"
#include "settings/MainWindowSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPagesMigrationFlag.h"
#include "support/TestDataDir.h"

#include <QTest>

namespace {

const QString kFileName = QStringLiteral("settings/settings.ini");

MainWindowReadContext context(const TestDataDir &dir)
{
    MainWindowReadContext result;
    result.screenSize = QSize(1920, 1080);
    result.builtInWindowSize = QSize(998, 751);
    result.dataFolder = dir.path();
    // The columns are passed with shown false while the expected defaults show them, so the flag
    // can't simply have been carried over from here.
    result.reportColumns = {{QStringLiteral("Title"), false, 200}, {QStringLiteral("Author"), false, 150}};
    return result;
}

// Every key the main window saves at close, in the order it saves them, with the text
// saved for the default options of context().
struct Written
{
    const char *section;
    const char *key;
    const char *value;
};

// A section can come back after others have started, as Splitter does on both sides of Window
// Size; its later keys still belong to the one section in the file. The numbered wish list keys
// are the index in wishlistColumnWidths plus 2, so key 2 holds entry 0 and key 11 entry 9. The
// migration flag is not listed because it is read with the options but not saved with them.
const Written kSavedAtClose[] = {
    {"Backups", "Create Backups", "1"},
    {"Backups", "Clean Backups", "0"},
    {"Backups", "Autosave", "1"},
    {"Backups", "Autosave Time", "5"},
    {"Splitter", "Content Height", "241"},
    {"Window Size", "Maximized", "0"},
    {"Window Size", "Top", "164"},
    {"Window Size", "Left", "461"},
    {"Window Size", "Width", "998"},
    {"Window Size", "Height", "751"},
    {"Splitter", "Navigation Width", "165"},
    {"Splitter", "Navigation Shortcuts", "7"},
    {"Current View", "View Style", "1"},
    {"New Modules Show", "Read Books", "1"},
    {"New Modules Show", "Wish List", "1"},
    {"Report Columns Show", "Title", "1"},
    {"Report Columns Show", "Author", "1"},
    {"Report Columns Width", "Title", "200"},
    {"Report Columns Width", "Author", "150"},
    {"Report Columns", "Sorting Column", "0"},
    {"Report Columns", "Sorting Direction", "1"},
    {"Wishlist Columns Width", "2", "230"},
    {"Wishlist Columns Width", "3", "170"},
    {"Wishlist Columns Width", "4", "80"},
    {"Wishlist Columns Width", "5", "120"},
    {"Wishlist Columns Width", "6", "150"},
    {"Wishlist Columns Width", "7", "140"},
    {"Wishlist Columns Width", "8", "139"},
    {"Wishlist Columns Width", "9", "105"},
    {"Wishlist Columns Width", "10", "105"},
    {"Wishlist Columns Width", "11", "0"},
    {"Search", "Match String", "0"},
    {"Search", "Search Descriptions", "0"},
    {"Wish List", "Hide Empty Groups", "1"},
    {"Wish List", "Show Flags", "1"},
    {"Wish List", "Show Flags Now", "1"},
    {"Wish List", "Show Header", "0"},
    {"Current View", "Thumbnail Borders", "1"},
    {"Current View", "Show Image", "1"},
    {"Current View", "Thumbnail Small Size", "0"},
    {"Current View", "Current Color Scheme", "1"},
    {"Tags", "Enable Tags", "1"},
    {"Digital", "Enable Digital", "1"},
    {"History", "Show History", "1"},
    {"History", "Recently Read Days", "14"},
    {"Amazon", "Enable Amazon", "1"},
    {"Amazon", "Enable Library Thing", "1"},
    {"Amazon", "Items To Retrieve", "10"},
    {"Amazon", "Timeout", "15"},
    {"Amazon", "Save Checked Items", "1"},
    {"Amazon", "Country Site", "0"},
    {"Amazon", "Low Quality Downloads", "0"},
    {"Amazon", "Auto Select", "1"},
    {"Amazon", "Proxy", "0"},
    {"Amazon", "Proxy Port", "8080"},
    {"Amazon", "Proxy Name", ""},
    {"Amazon", "Low Quality Imports", "0"},
    {"Amazon", "Description Service", "0"},
    {"Current View", "Reading Location", "Reading"},
    {"Current View", "Read Location", "Shelf"},
    {"Current View", "Save Active Panel", "1"},
    {"Current View", "Startup Panel", "0"},
    {"Current View", "Active Navigation Panel", "6"},
};
constexpr int kSavedCount = int(std::size(kSavedAtClose));

// The file that the first count saves make from nothing: each section where its
// first key was saved, each key at the end of its section.
QByteArray fileAfterSaves(int count)
{
    // The list keeps the sections in the order of their first key, which the hash can't do. With
    // count 11, Splitter stands between Backups and Window Size and holds Content Height followed
    // by Navigation Width, though five window keys were saved between the two.
    QList<QByteArray> sections;
    QHash<QByteArray, QByteArray> lines;
    for (int i = 0; i < count; ++i) {
        const Written &saved = kSavedAtClose[i];
        if (!sections.contains(saved.section))
            sections.append(saved.section);
        lines[saved.section] += QByteArray(saved.key) + '=' + saved.value + "\r\n";
    }
    QByteArray file;
    for (const QByteArray &section : std::as_const(sections))
        file += '[' + section + "]\r\n" + lines[section];
    return file;
}

// Looks an option up by section and key in the program's own table. A name that is not there ends
// the test program through qFatal(), so a misspelt data row can't pass unnoticed.
const MainWindowSetting &setting(const QString &section, const QString &key)
{
    for (const MainWindowSetting &setting : mainWindowSettings()) {
        if (setting.section == section && setting.key == key)
            return setting;
    }
    qFatal("no setting %s/%s", qPrintable(section), qPrintable(key));
}

} // namespace

class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a comparison has
    // failed and returned early, so a fault can't spread into the next test.
    void cleanup() { SafeFileWriter::setFaultsForTesting({}); }

    void emptyFileGivesDefaults();
    void centredWindowOffset_data();
    void centredWindowOffset();
    void readRules_data();
    void readRules();
    void writeThenReadRoundTrips();
    void savesKeysInOrder_data();
    void savesKeysInOrder();
    void stopsAtFirstFailingWrite();
    void pagesMigrationFlag();
};

void TestMainWindowSettings::emptyFileGivesDefaults()
{
    TestDataDir dir;
    dir.write(kFileName, QByteArray());
    MainWindowOptions expected;
    expected.createBackups = true;
    expected.cleanBackups = false;
    expected.autosave = true;
    expected.autosaveMinutes = 5;
    expected.backupFolder = dir.path() + QStringLiteral("backups");
    expected.ignoreDrive = true;
    expected.pagesMigrated = false;
    expected.top = 164;  // (1080 - 751) / 2 = 164.5, to even
    expected.left = 461; // (1920 - 998) / 2
    expected.width = 998;
    expected.height = 751;
    expected.maximized = false;
    expected.navigationShortcuts = 7;
    expected.contentHeight = 241;
    expected.navigationWidth = 165;
    expected.viewStyle = 1;
    expected.thumbnailBorders = true;
    expected.showImage = true;
    expected.smallThumbnails = false;
    expected.colorScheme = 1;
    expected.readingLocation = QStringLiteral("Reading");
    expected.readLocation = QStringLiteral("Shelf");
    expected.saveActivePanel = true;
    expected.startupPanel = 0;
    expected.activeNavigationPanel = 6;
    expected.showReadBooks = true;
    expected.showWishList = true;
    expected.reportColumns = {{QStringLiteral("Title"), true, 200}, {QStringLiteral("Author"), true, 150}};
    expected.sortingColumn = 0;
    expected.sortingDirection = 1;
    expected.wishlistColumnWidths = {230, 170, 80, 120, 150, 140, 139, 105, 105, 0};
    expected.matchString = false;
    expected.searchDescriptions = false;
    expected.hideEmptyGroups = true;
    expected.showFlags = true;
    expected.showFlagsNow = true;
    expected.showHeader = false;
    expected.enableTags = true;
    expected.enableDigital = true;
    expected.showHistory = true;
    expected.recentlyReadDays = 14;
    expected.enableAmazon = true;
    expected.enableLibraryThing = true;
    expected.itemsToRetrieve = 10;
    expected.timeoutSeconds = 15;
    expected.countrySite = 0;
    expected.saveCheckedItems = true;
    expected.autoSelect = true;
    expected.proxy = false;
    expected.proxyName = QString();
    expected.proxyPort = 8080;
    expected.lowQualityDownloads = false;
    expected.lowQualityImports = false;
    expected.descriptionService = 0;

    const SettingsFile file(dir.filePath(kFileName));
    MainWindowOptions options;
    readMainWindowOptions(file, options, context(dir));
    QCOMPARE(options, expected);
    QCOMPARE(defaultMainWindowOptions(context(dir)), expected);
}

// Halves go to the nearest even number, where integer division would drop them: (1080 - 749) / 2
// is 165.5 and gives 166, not 165, and (700 - 751) / 2 is -25.5 and gives -26, not -25. A window
// larger than the screen keeps its negative offset.
void TestMainWindowSettings::centredWindowOffset_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("expected");

    QTest::newRow("even difference") << 1920 << 998 << 461;
    QTest::newRow("half rounds down to even") << 1080 << 751 << 164;
    QTest::newRow("half rounds up to even") << 1080 << 749 << 166;
    QTest::newRow("negative half to even") << 700 << 751 << -26;
    QTest::newRow("negative half up to even") << 700 << 753 << -26;
}

void TestMainWindowSettings::centredWindowOffset()
{
    QFETCH(int, screen);
    QFETCH(int, window);
    QFETCH(int, expected);
    // The leading colons are needed because the test method has the same name and would be found
    // first.
    QCOMPARE(::centredWindowOffset(screen, window), expected);
}

// Shows what happens to stored values that are out of range or depend on another key. Numbers with
// limits are moved to the nearer one, such as 1 to 3 and 90 to 59 for the autosave time, and don't
// fall back to the default of 5.
void TestMainWindowSettings::readRules_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("autosave time below range") << QByteArray("[Backups]\r\nAutosave Time=1\r\n") << "Backups"
                                               << "Autosave Time" << 3;
    QTest::newRow("autosave time above range") << QByteArray("[Backups]\r\nAutosave Time=90\r\n") << "Backups"
                                               << "Autosave Time" << 59;
    QTest::newRow("items to retrieve above range") << QByteArray("[Amazon]\r\nItems To Retrieve=60\r\n") << "Amazon"
                                                   << "Items To Retrieve" << 50;
    QTest::newRow("proxy port above range") << QByteArray("[Amazon]\r\nProxy Port=65000\r\n") << "Amazon"
                                            << "Proxy Port" << 9999;
    QTest::newRow("view style other than 1") << QByteArray("[Current View]\r\nView Style=2\r\n") << "Current View"
                                             << "View Style" << 0;
    QTest::newRow("sorting direction other than 1")
        << QByteArray("[Report Columns]\r\nSorting Direction=-1\r\n") << "Report Columns"
        << "Sorting Direction" << 0;
    QTest::newRow("description service 2") << QByteArray("[Amazon]\r\nDescription Service=2\r\n") << "Amazon"
                                           << "Description Service" << 2;
    // Unlike the limits above, a value past the last service goes back to 0 instead of stopping at
    // 2.
    QTest::newRow("description service 3") << QByteArray("[Amazon]\r\nDescription Service=3\r\n") << "Amazon"
                                           << "Description Service" << 0;
    QTest::newRow("active panel saved") << QByteArray(
                                               "[Current View]\r\nSave Active Panel=1\r\nActive Navigation Panel=2\r\n")
                                        << "Current View"
                                        << "Active Navigation Panel" << 2;
    // The stored 2 is passed over because saving the panel is switched off, and the default 6 is
    // used.
    QTest::newRow("active panel not saved")
        << QByteArray("[Current View]\r\nSave Active Panel=0\r\nActive Navigation Panel=2\r\n") << "Current View"
        << "Active Navigation Panel" << 6;
    QTest::newRow("top stored") << QByteArray("[Window Size]\r\nTop=-8\r\n") << "Window Size"
                                << "Top" << -8;
    QTest::newRow("migration flag") << QByteArray("[Migration]\r\nPages=1\r\n") << "Migration"
                                    << "Pages" << 1;
}

void TestMainWindowSettings::readRules()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);

    TestDataDir dir;
    dir.write(kFileName, stored);
    MainWindowOptions options;
    readMainWindowOptions(SettingsFile(dir.filePath(kFileName)), options, context(dir));

    const MainWindowField field = setting(section, key).field;
    // The first star gives the member pointer and the second applies it to options. Anything but a
    // bool is taken as an int, and std::get throws for another type, so rows can name only options
    // of these two types.
    if (const auto flag = std::get_if<bool MainWindowOptions::*>(&field))
        QCOMPARE(int(options.**flag), expected);
    else
        QCOMPARE(options.*std::get<int MainWindowOptions::*>(field), expected);
}

// Changes the saved options, writes them, reads them into a fresh object and compares the two. The
// numbers chosen lie within the limits that reading applies; an autosave time of 60 would come
// back as 59 and break the comparison.
void TestMainWindowSettings::writeThenReadRoundTrips()
{
    TestDataDir dir;
    MainWindowOptions options = defaultMainWindowOptions(context(dir));
    // Every option away from its default, except those only read at start.
    for (const MainWindowSetting &setting : mainWindowSettings()) {
        if (!setting.savedAtClose)
            continue;
        // Flags are turned over and texts get characters that have a meaning in settings files,
        // such as quotes, a semicolon and an equals sign. The numbers are set one by one below,
        // because their limits differ.
        if (const auto flag = std::get_if<bool MainWindowOptions::*>(&setting.field))
            options.**flag = !(options.**flag);
        else if (const auto text = std::get_if<QString MainWindowOptions::*>(&setting.field))
            options.**text = QStringLiteral("C:\\Shelf \"A\", B; C=D");
    }
    options.saveActivePanel = true; // else the active panel is not read back
    options.autosaveMinutes = 59;
    options.top = -8;
    options.left = 3000;
    options.width = 1280;
    options.height = 1024;
    options.navigationShortcuts = 3;
    options.contentHeight = 300;
    options.navigationWidth = 200;
    options.viewStyle = 0;
    options.colorScheme = 4;
    options.startupPanel = 2;
    options.activeNavigationPanel = 3;
    options.reportColumns[0].shown = false;
    options.reportColumns[1].width = 75;
    options.sortingColumn = 5;
    options.sortingDirection = 0;
    options.wishlistColumnWidths[9] = 60;
    options.recentlyReadDays = 1;
    options.itemsToRetrieve = 50;
    options.timeoutSeconds = 30;
    options.countrySite = 3;
    options.proxyPort = 3128;
    options.descriptionService = 2;

    SettingsFile file(dir.filePath(kFileName));
    const Result result = writeMainWindowOptions(file, options);
    QVERIFY2(result.ok, qPrintable(result.error));
    MainWindowOptions read;
    readMainWindowOptions(file, read, context(dir));
    QCOMPARE(read, options);

    // With no description service chosen the stored one stays.
    options.descriptionService = -1;
    QVERIFY(writeMainWindowOptions(file, options).ok);
    // The fallback of -5 is neither the old nor the new value, so a result of 2 proves that the
    // key is still in the file.
    QCOMPARE(file.readInteger(QStringLiteral("Amazon"), QStringLiteral("Description Service"), -5), 2);
}

// Each number says how many keys from kSavedAtClose the allowed bytes would be enough for. With 4
// the limit is the size of a file with just the Backups section; with 50 it includes the first
// five Amazon keys; with the last row it falls 27 bytes short, the length of the line for Active
// Navigation Panel.
void TestMainWindowSettings::savesKeysInOrder_data()
{
    QTest::addColumn<int>("succeeding");

    QTest::newRow("all") << kSavedCount;
    QTest::newRow("first fails") << 0;
    QTest::newRow("fails after backups") << 4;
    QTest::newRow("fails in report columns") << 17;
    QTest::newRow("fails in amazon") << 50;
    QTest::newRow("last fails") << kSavedCount - 1;
}

void TestMainWindowSettings::savesKeysInOrder()
{
    QFETCH(int, succeeding);

    TestDataDir dir;
    SettingsFile file(dir.filePath(kFileName));
    // The options go into the file in one replacement: allowing fewer bytes than the
    // whole file makes it fail, and then none of the keys is saved.
    if (succeeding < kSavedCount) {
        SafeFileWriter::Faults faults;
        faults.failWriteAfterBytes = fileAfterSaves(succeeding).size();
        SafeFileWriter::setFaultsForTesting(faults);
    }

    const Result result = writeMainWindowOptions(file, defaultMainWindowOptions(context(dir)));
    SafeFileWriter::setFaultsForTesting({});

    QCOMPARE(result.ok, succeeding == kSavedCount);
    if (!result.ok)
        QCOMPARE(result.error, QStringLiteral("Unable to write to ") + file.path());
    // There was no file before, so after a failure nothing at all is expected, not the part that
    // would have fitted the limit.
    QCOMPARE(dir.read(kFileName), result.ok ? fileAfterSaves(kSavedCount) : QByteArray());
}

void TestMainWindowSettings::stopsAtFirstFailingWrite()
{
    // The file holds everything already, except that the autosave time grows by a
    // byte: the replacement fails, and the keys before and after it stay as they were.
    TestDataDir dir;
    // Startup Panel differs from the default of 0 that the save would write, so a save that got
    // part of the way could show as a changed byte.
    const QByteArray original = fileAfterSaves(kSavedCount).replace("Startup Panel=0\r\n", "Startup Panel=1\r\n");
    dir.write(kFileName, original);
    MainWindowOptions options = defaultMainWindowOptions(context(dir));
    // Going from 5 to 10 makes the file one byte longer, while Startup Panel keeps its length. The
    // limit set below is the old size, so the write fails at the very last byte.
    options.autosaveMinutes = 10;

    SafeFileWriter::Faults faults;
    faults.failWriteAfterBytes = original.size();
    SafeFileWriter::setFaultsForTesting(faults);
    SettingsFile file(dir.filePath(kFileName));
    const Result result = writeMainWindowOptions(file, options);
    SafeFileWriter::setFaultsForTesting({});

    QCOMPARE(result.error, QStringLiteral("Unable to write to ") + file.path());
    QCOMPARE(dir.read(kFileName), original);
}

// The flag object and the options reader have to use the same section and key: what one writes,
// the other must find.
void TestMainWindowSettings::pagesMigrationFlag()
{
    TestDataDir dir;
    SettingsFile file(dir.filePath(kFileName));
    SettingsPagesMigrationFlag flag(file);
    // There is no file yet, and that must count as not migrated.
    QVERIFY(!flag.pagesMigrated());

    QVERIFY(flag.setPagesMigrated().ok);
    QVERIFY(flag.pagesMigrated());
    QCOMPARE(dir.read(kFileName), QByteArray("[Migration]\r\nPages=1\r\n"));

    MainWindowOptions options;
    readMainWindowOptions(file, options, context(dir));
    QVERIFY(options.pagesMigrated);
}

// No window is created, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestMainWindowSettings)
#include "test_main_window_settings.moc"
