/*
 * Exercises the reading and writing of an INI-style settings file through SettingsFile, with real
 * files in a test folder. Data rows give the bytes on disk and a request; the test functions store
 * those bytes, make the call and compare the value returned or the exact bytes left behind. Many
 * cases start from one hand-edited sample, so changing its text shifts the expected results of
 * several tests. Failed writes are provoked through static fault settings in SafeFileWriter, which
 * belong to no test object and so must be cleared once the call under test is done.
 */
#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "settings/SettingsFile.h"
#include "support/TestDataDir.h"

#include <QTest>

namespace {

// A file as someone might edit it by hand: other letter case, blanks around names and
// values, comments, blank lines, odd lines and values full of punctuation.
const QByteArray kHandWritten = "; Shelvana settings, edited by hand\r\n"
                                "Orphan=before any section\r\n"
                                "\r\n"
                                "[window SIZE]\r\n"
                                "  width = 1024 \r\n"
                                "HEIGHT=700\r\n"
                                "\r\n"
                                "  [ Paths ]  \r\n"
                                "Folder = C:\\Books\\My Shelf\\ \r\n"
                                "List=a,b;c\\d\r\n"
                                "Quoted=\"  spaced, \"inner\" value  \"\r\n"
                                "Single='x'\r\n"
                                "Half=\"abc\r\n"
                                "Mixed=\"abc'\r\n"
                                "Equation=a=b=c\r\n"
                                "Empty=\r\n"
                                ";Commented=1\r\n"
                                "a line without an equals sign\r\n"
                                "[paths]\r\n"
                                "Folder=second section of the same name\r\n"
                                "Extra=only in the second\r\n";

// Fallback handed to readString so that a missing key can be told from an empty one: "Empty="
// gives an empty string, a key that is not found gives this text. The sample must therefore not
// hold it as a value.
const QString kAbsent = QStringLiteral("<absent>");

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is called first and fills the
// rows for the slot it is named after, which then runs once per row. The two are tied by name
// alone, so they must be renamed together.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also when a failed check has returned
    // early, so a fault set in one test cannot reach the writes of the next.
    void cleanup() { SafeFileWriter::setFaultsForTesting({}); }

    void readsHandWrittenFile_data();
    void readsHandWrittenFile();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void readsTypes_data();
    void readsTypes();
    void longStringsAreCut();
    void listsKeysInFileOrder();
    void readsWindows1252AndRewritesAsUtf8();
    void readsMarkedAndMixedFiles_data();
    void readsMarkedAndMixedFiles();
    void failedWriteLeavesFileWhole();
    void neverReadsOrReplacesWhatIsNotAFile_data();
    void neverReadsOrReplacesWhatIsNotAFile();
    void seesWhatAnotherProgramWrote();
    void heldWritesReplaceTheFileOnce();
    void failedHeldWritesLeaveFileWhole();
    void largeSectionListsEveryKeyOnce();
    void readsAfterManyOtherFiles();
};

void TestSettingsFile::listsKeysInFileOrder()
{
    TestDataDir dir;
    // The blanks around Beta must be trimmed, the note gives no key, BETA counts as Beta again,
    // and "late" sits in a second section whose name differs from the first in letter case only.
    dir.write(QStringLiteral("set.ini"),
              "[a]\r\nz=1\r\n; note\r\n Beta = 2\r\nBETA=3\r\nalpha=4\r\n[b]\r\nq=5\r\n[A]\r\nlate=6\r\n");
    const SettingsFile file(dir.filePath(QStringLiteral("set.ini")));
    // Each key once, as first spelled; only the first section of a name counts.
    QCOMPARE(file.keys(QStringLiteral("A")), (QStringList{"z", "Beta", "alpha"}));
    // An unknown section gives an empty list, the same answer as a section without keys would.
    QCOMPARE(file.keys(QStringLiteral("missing")), QStringList());
}

// Section and key are spelled as a caller might ask for them, not as the sample has them. A row
// expecting kAbsent also expects exists() to say no.
void TestSettingsFile::readsHandWrittenFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("names in other case") << "Window Size"
                                         << "WIDTH"
                                         << "1024";
    QTest::newRow("blanks around names asked") << " window size "
                                               << " height "
                                               << "700";
    // The backslash at the end is neither an escape nor a line continuation: the blank behind it
    // goes, the backslash stays.
    QTest::newRow("backslashes, trailing blank dropped") << "paths"
                                                         << "folder"
                                                         << "C:\\Books\\My Shelf\\";
    QTest::newRow("commas and semicolons") << "Paths"
                                           << "List"
                                           << "a,b;c\\d";
    // One outer pair of quotes is taken off. The blanks just inside it and the quotes around
    // "inner" belong to the value.
    QTest::newRow("double quotes removed") << "Paths"
                                           << "Quoted"
                                           << "  spaced, \"inner\" value  ";
    QTest::newRow("single quotes removed") << "Paths"
                                           << "Single"
                                           << "x";
    QTest::newRow("unmatched quote kept") << "Paths"
                                          << "Half"
                                          << "\"abc";
    QTest::newRow("different quotes kept") << "Paths"
                                           << "Mixed"
                                           << "\"abc'";
    // The line is split at its first equals sign, so "Equation=a=b=c" has the value "a=b=c".
    QTest::newRow("equals signs in value") << "Paths"
                                           << "Equation"
                                           << "a=b=c";
    // An empty value still counts as present: the fallback must not replace it, and exists() must
    // say yes.
    QTest::newRow("empty value") << "Paths"
                                 << "Empty"
                                 << "";
    // Extra stands in the second [paths] section alone. Finding it would mean that sections of the
    // same name are merged.
    QTest::newRow("first section of a name counts") << "Paths"
                                                    << "Extra" << kAbsent;
    QTest::newRow("comment is no key") << "Paths"
                                       << ";Commented" << kAbsent;
    // Asking for an empty section name must not reach the lines in front of the first header.
    QTest::newRow("key outside sections") << ""
                                          << "Orphan" << kAbsent;
    QTest::newRow("absent section") << "Search"
                                    << "Width" << kAbsent;
}

void TestSettingsFile::readsHandWrittenFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), kHandWritten);
    const SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    // The two calls must agree: whatever makes readString fall back to its default must also make
    // exists() return false.
    QCOMPARE(file.readString(section, key, kAbsent), expected);
    QCOMPARE(file.exists(section, key), expected != kAbsent);
}

// The expected column holds the whole file, not just the changed line, so a rewrite that tidies
// blanks, comments or odd lines elsewhere fails the comparison.
void TestSettingsFile::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("original"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // Builds the expected file from a copy of the sample. replace() changes each match it finds,
    // so the count must be 1; with text that occurs twice, the expectation would change a second
    // line as well. The assertion is active in debug builds only.
    auto replaced = [](const char *before, const char *after) {
        QByteArray bytes = kHandWritten;
        Q_ASSERT(bytes.count(before) == 1);
        return bytes.replace(before, after);
    };

    // The name keeps the file's spelling "width" although the caller asked for "WIDTH", but the
    // blanks around the name and the value are not kept.
    QTest::newRow("existing key keeps its spelling") << kHandWritten << "Window Size"
                                                     << "WIDTH"
                                                     << "800" << replaced("  width = 1024 \r\n", "width=800\r\n");
    // Nothing is quoted or escaped on the way out. The value still reads back unchanged because it
    // begins with a quote and ends with "=", so there is no outer pair to take off.
    QTest::newRow("punctuation written verbatim")
        << kHandWritten << "PATHS"
        << "list"
        << "'x', \"y\"; z\\=" << replaced("List=a,b;c\\d\r\n", "List='x', \"y\"; z\\=\r\n");
    // The new line goes directly behind the last line with text, in front of the blank line that
    // separates the section from the next one.
    QTest::newRow("new key at end of its section")
        << kHandWritten << "Window Size"
        << "Maximized"
        << "1" << replaced("HEIGHT=700\r\n", "HEIGHT=700\r\nMaximized=1\r\n");
    // Extra already exists in the second [paths] section, but that one does not count. The key is
    // added to the first section and the later line stays as it is.
    QTest::newRow("new key after odd lines of the first section")
        << kHandWritten << "Paths"
        << "Extra"
        << "x" << replaced("a line without an equals sign\r\n", "a line without an equals sign\r\nExtra=x\r\n");
    QTest::newRow("new section at end of file") << kHandWritten << "Search"
                                                << "Match String"
                                                << "1" << kHandWritten + "[Search]\r\nMatch String=1\r\n";
    // A CR LF pair becomes one blank and so does a lone LF. Written as they are, the breaks would
    // split the value into further lines of the file.
    QTest::newRow("line breaks in a value")
        << kHandWritten << "Paths"
        << "Empty"
        << "two\r\nlines\nhere" << replaced("Empty=\r\n", "Empty=two lines here\r\n");
    // The unfinished last line "y=2" first gets an end, or the new key would be glued to it. Added
    // ends are CR LF even here, while the LF ends already present stay.
    QTest::newRow("LF ends kept, missing last end added") << QByteArray("[A]\nx=1\n[B]\ny=2") << "b"
                                                          << "z"
                                                          << "3" << QByteArray("[A]\nx=1\n[B]\ny=2\r\nz=3\r\n");
    QTest::newRow("missing file created") << QByteArray() << "Backups"
                                          << "Autosave"
                                          << "1" << QByteArray("[Backups]\r\nAutosave=1\r\n");
}

void TestSettingsFile::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    TestDataDir dir;
    // Null and empty differ here: a null array means that no file is created, so the write has to
    // make one.
    if (!original.isNull())
        dir.write(QStringLiteral("settings.ini"), original);
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    const Result result = file.writeString(section, key, value);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(dir.read(QStringLiteral("settings.ini")), expected);
    // Reads back through the object that wrote. The pair CR LF has to be replaced before the lone
    // LF; the other way round, "two\r\nlines" would keep its CR and get a blank behind it.
    QCOMPARE(file.readString(section, key, kAbsent),
             QString(value).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' '));
}

// Default and expected value differ wherever a row has to show that the stored text was used.
// Where they are equal, the row shows that the text was refused and the default returned.
void TestSettingsFile::readsTypes_data()
{
    QTest::addColumn<QByteArray>("stored"); // null: no file at all
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("expected");

    // Booleans are read as numbers, so the word "True" falls back to the default. This row and the
    // next differ in the default alone and show that the result follows it.
    QTest::newRow("bool True is no number") << QByteArray("True") << "bool" << 1 << 1;
    QTest::newRow("bool True, default false") << QByteArray("True") << "bool" << 0 << 0;
    QTest::newRow("bool 0") << QByteArray("0") << "bool" << 1 << 0;
    QTest::newRow("bool 2") << QByteArray("2") << "bool" << 0 << 1;
    QTest::newRow("bool -1") << QByteArray("-1") << "bool" << 0 << 1;
    QTest::newRow("bool missing file") << QByteArray() << "bool" << 1 << 1;
    QTest::newRow("int hex") << QByteArray("0x03") << "int" << 7 << 3;
    QTest::newRow("int hex capital") << QByteArray("0X1f") << "int" << 7 << 31;
    // Hex digits fill the 32 bits directly, so 0xFFFFFFFF becomes -1 rather than counting as too
    // large.
    QTest::newRow("int hex all bits") << QByteArray("0xFFFFFFFF") << "int" << 7 << -1;
    QTest::newRow("int bare 0x") << QByteArray("0x") << "int" << 7 << 7;
    QTest::newRow("int bad hex") << QByteArray("0x1g") << "int" << 7 << 7;
    QTest::newRow("int negative") << QByteArray("-5") << "int" << 7 << -5;
    QTest::newRow("int plus") << QByteArray("+5") << "int" << 7 << 5;
    // The quotes come off first and leave " 12"; the blank in front is then ignored by the number
    // reading.
    QTest::newRow("int blanks inside quotes") << QByteArray("\" 12\"") << "int" << 7 << 12;
    QTest::newRow("int trailing letters") << QByteArray("12abc") << "int" << 7 << 7;
    // An empty array is not null, so a file with the line "Value=" is written. That separates this
    // row from the missing file below, though both end at the default.
    QTest::newRow("int empty") << QByteArray("") << "int" << 7 << 7;
    QTest::newRow("int lowest") << QByteArray("-2147483648") << "int" << 7 << INT_MIN;
    // One more than the largest int, 2147483647. It must give the default and not wrap round to a
    // negative number.
    QTest::newRow("int too big") << QByteArray("2147483648") << "int" << 7 << 7;
    QTest::newRow("int missing file") << QByteArray() << "int" << 7 << 7;
    // A number outside the range is moved to the nearer bound, 1 to 3 and 90 to 59, while text
    // that is no number gives the default 5.
    QTest::newRow("range below") << QByteArray("1") << "3..59" << 5 << 3;
    QTest::newRow("range above") << QByteArray("90") << "3..59" << 5 << 59;
    QTest::newRow("range inside") << QByteArray("30") << "3..59" << 5 << 30;
    QTest::newRow("range no number") << QByteArray("x") << "3..59" << 5 << 5;
}

void TestSettingsFile::readsTypes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, type);
    QFETCH(int, defaultValue);
    QFETCH(int, expected);

    TestDataDir dir;
    if (!stored.isNull())
        dir.write(QStringLiteral("settings.ini"), "[Options]\r\nValue=" + stored + "\r\n");
    const SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));
    const QString section = QStringLiteral("Options");
    const QString key = QStringLiteral("Value");

    // The type column picks the call. Whatever is neither "bool" nor "int" goes to the ranged
    // read, whose bounds 3 and 59 are written out there; changing the text "3..59" in a row does
    // not change them.
    if (type == QLatin1String("bool"))
        QCOMPARE(int(file.readBool(section, key, defaultValue != 0)), expected);
    else if (type == QLatin1String("int"))
        QCOMPARE(file.readInteger(section, key, defaultValue), expected);
    else
        QCOMPARE(file.readInteger(section, key, defaultValue, 3, 59), expected);
}

void TestSettingsFile::longStringsAreCut()
{
    TestDataDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));
    // Must be longer than kMaxStringLength: first() needs that many characters, and a shorter text
    // would not be cut at all.
    const QString longText(3000, u'x');
    QVERIFY(file.writeString(QStringLiteral("Amazon"), QStringLiteral("Proxy Name"), longText).ok);
    QCOMPARE(file.readString(QStringLiteral("Amazon"), QStringLiteral("Proxy Name")),
             longText.first(SettingsFile::kMaxStringLength));
}

void TestSettingsFile::readsWindows1252AndRewritesAsUtf8()
{
    TestDataDir dir;
    // The byte E9 is "é" in Windows-1252, but followed by "e" it is not valid UTF-8. That "e" is
    // written as \x65 because a plain one would be taken as another digit of the hex escape.
    dir.write(QStringLiteral("settings.ini"), "[Current View]\r\nReading Location=Entr\xE9\x65\r\n");
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    QCOMPARE(file.readString(QStringLiteral("Current View"), QStringLiteral("Reading Location")),
             QStringLiteral("Entr\u00E9e"));

    QVERIFY(
        file.writeString(QStringLiteral("Current View"), QStringLiteral("Read Location"), QStringLiteral("Caf\u00E9"))
            .ok);
    // The untouched line changes its bytes as well, from E9 to C3 A9. Keeping it as it was would
    // leave two encodings in one file.
    QCOMPARE(dir.read(QStringLiteral("settings.ini")),
             QByteArray("[Current View]\r\nReading Location=Entr\xC3\xA9\x65\r\nRead Location=Caf\xC3\xA9\r\n"));
}

void TestSettingsFile::readsMarkedAndMixedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value"); // of "Reading Location"
    const QByteArray mark = "\xEF\xBB\xBF";
    QTest::newRow("mark before UTF-8") << mark + "[Current View]\r\nReading Location=Entr\xC3\xA9\x65\r\n"
                                       << "Entrée";
    // The mark alone does not settle the encoding: a line that is not valid UTF-8 is still read as
    // Windows-1252.
    QTest::newRow("mark before Windows-1252") << mark + "[Current View]\r\nReading Location=Entr\xE9\x65\r\n"
                                              << "Entrée";
    // The encoding is decided line by line. Judging the whole file by its second line would turn
    // the "Café" of the first into "CafÃ©".
    QTest::newRow("lines of both encodings")
        << QByteArray("[Current View]\r\nReading Location=Caf\xC3\xA9\r\nRead Location=Entr\xE9\x65\r\n") << "Café";
}

void TestSettingsFile::readsMarkedAndMixedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), file);
    SettingsFile settings(dir.filePath(QStringLiteral("settings.ini")));
    QCOMPARE(settings.readString(QStringLiteral("Current View"), QStringLiteral("Reading Location")), value);
    // Written back without the mark, every line in UTF-8.
    QVERIFY(settings.writeInteger(QStringLiteral("Current View"), QStringLiteral("Width"), 5).ok);
    const QByteArray written = dir.read(QStringLiteral("settings.ini"));
    // Had the mark stuck to the first line, the header would not have matched and the file would
    // not begin with this text.
    QVERIFY(written.startsWith("[Current View]\r\n"));
    QVERIFY(written.isValidUtf8());
    QCOMPARE(settings.readString(QStringLiteral("Current View"), QStringLiteral("Reading Location")), value);
}

void TestSettingsFile::failedWriteLeavesFileWhole()
{
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), kHandWritten);
    const auto before = dir.snapshot();
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    SafeFileWriter::Faults faults;
    faults.failRename = true;
    // Set just before the write and cleared right after it, ahead of the checks, because a failing
    // check leaves the function at once.
    SafeFileWriter::setFaultsForTesting(faults);
    const Result result = file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 800);
    SafeFileWriter::setFaultsForTesting({});

    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Unable to write to ") + file.path());
    QCOMPARE(dir.snapshot(), before);
    // The object must not go on showing the 800 it could not store; its answer has to match the
    // file again.
    QCOMPARE(file.readInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 0), 1024);
}

void TestSettingsFile::neverReadsOrReplacesWhatIsNotAFile_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("pipe") << true;
    QTest::newRow("link to nothing") << false;
}

// Covers a path that exists but holds no regular file. Opening a pipe that nobody writes to would
// normally block, so code that skips the kind check may show up here as a hanging test.
void TestSettingsFile::neverReadsOrReplacesWhatIsNotAFile()
{
    QFETCH(bool, pipe);
    TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("settings/settings.ini"));
    QVERIFY(pipe ? dir.makePipe(QStringLiteral("settings/settings.ini"))
                 : dir.link(QStringLiteral("settings/settings.ini"), QStringLiteral("gone.ini")));
    const FileChecks::Kind kind = FileChecks::kindOf(path);
    SettingsFile file(path);
    QCOMPARE(file.readInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 7), 7);
    QVERIFY(!file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 800).ok);
    // Putting a regular file in place of the pipe, or creating "gone.ini" through the link, would
    // both change the kind.
    QCOMPARE(FileChecks::kindOf(path), kind);
}

void TestSettingsFile::seesWhatAnotherProgramWrote()
{
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), "[Settings]\r\nName=first\r\n");
    // This one object is used for each read below, so anything it remembers from an earlier read
    // must give way once the file has changed.
    const SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));
    QCOMPARE(file.readString(QStringLiteral("Settings"), QStringLiteral("Name")), QStringLiteral("first"));

    // Written in place by an editor, then replaced by another program's save.
    dir.write(QStringLiteral("settings.ini"), "[Settings]\r\nName=second one\r\n");
    QCOMPARE(file.readString(QStringLiteral("Settings"), QStringLiteral("Name")), QStringLiteral("second one"));
    SettingsFile other(file.path());
    QVERIFY(other.writeString(QStringLiteral("Settings"), QStringLiteral("Name"), QStringLiteral("third")).ok);
    QCOMPARE(file.readString(QStringLiteral("Settings"), QStringLiteral("Name")), QStringLiteral("third"));
    QCOMPARE(file.keys(QStringLiteral("Settings")), QStringList{QStringLiteral("Name")});
}

void TestSettingsFile::heldWritesReplaceTheFileOnce()
{
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), kHandWritten);
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    file.holdWrites();
    QVERIFY(file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 800).ok);
    QVERIFY(file.writeString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("v")).ok);
    // Sets Width a second time while writes are held. The later value wins, so the commit must
    // write 640 and leave no trace of 800.
    QVERIFY(file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 640).ok);
    // Nothing is on disk yet; this object reads what it holds, another reads the file.
    QCOMPARE(dir.read(QStringLiteral("settings.ini")), kHandWritten);
    QCOMPARE(file.readInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 0), 640);
    // A separate object on the same path knows nothing of the held changes and still finds 1024.
    QCOMPARE(SettingsFile(file.path()).readInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 0), 1024);

    QVERIFY(file.commitWrites().ok);
    QByteArray expected = kHandWritten;
    expected.replace("  width = 1024 \r\n", "width=640\r\n");
    expected.append("[New]\r\nKey=v\r\n");
    QCOMPARE(dir.read(QStringLiteral("settings.ini")), expected);
    QCOMPARE(SettingsFile(file.path()).readString(QStringLiteral("New"), QStringLiteral("Key")), QStringLiteral("v"));
}

void TestSettingsFile::failedHeldWritesLeaveFileWhole()
{
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), kHandWritten);
    const auto before = dir.snapshot();
    SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));

    file.holdWrites();
    QVERIFY(file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 800).ok);
    // Held writes report success without touching the disk, so the failure can first be seen in
    // the result of commitWrites().
    QVERIFY(file.writeInteger(QStringLiteral("Window Size"), QStringLiteral("Height"), 600).ok);
    SafeFileWriter::Faults faults;
    faults.failRename = true;
    SafeFileWriter::setFaultsForTesting(faults);
    const Result result = file.commitWrites();
    SafeFileWriter::setFaultsForTesting({});

    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Unable to write to ") + file.path());
    QCOMPARE(dir.snapshot(), before);
    // A failed commit drops the held values: Width is 1024 again, not 800. A caller who still
    // wants them has to write them again.
    QCOMPARE(file.readInteger(QStringLiteral("Window Size"), QStringLiteral("Width"), 0), 1024);
}

void TestSettingsFile::largeSectionListsEveryKeyOnce()
{
    // A settings file grown large: every key once, first spelling first, the last one readable.
    constexpr int kKeys = 50000;
    QByteArray content = "[Big]\r\n";
    QStringList expected;
    // Gives 100000 lines for 50000 keys, each repeated in capitals. Comparing every key with all
    // earlier ones would take over a billion comparisons, so slow code shows here as a long run.
    for (int i = 0; i < kKeys; ++i) {
        content += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        content += "KEY" + QByteArray::number(i) + "=again\r\n";
        expected.append(QStringLiteral("Key%1").arg(i));
    }
    TestDataDir dir;
    dir.write(QStringLiteral("settings.ini"), content);
    const SettingsFile file(dir.filePath(QStringLiteral("settings.ini")));
    QCOMPARE(file.keys(QStringLiteral("big")), expected);
    // The repeated line holds "again", which is no number. Had it won over the first, the result
    // would be the default -1.
    QCOMPARE(file.readInteger(QStringLiteral("Big"), QStringLiteral("key49999"), -1), 49999);
}

void TestSettingsFile::readsAfterManyOtherFiles()
{
    // A process that reads the settings of many data folders one after the other (the
    // command-line tool run over and over): each file is read as the first one was.
    TestDataDir dir;
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("settings%1.ini").arg(i);
        dir.write(name, "[Settings]\r\nNumber=" + QByteArray::number(i) + "\r\n");
        const SettingsFile file(dir.filePath(name));
        // The numbers differ from file to file and the default -1 is not among them, so neither a
        // failed read nor an answer kept from another file can pass.
        QCOMPARE(file.readInteger(QStringLiteral("Settings"), QStringLiteral("Number"), -1), i);
    }
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
