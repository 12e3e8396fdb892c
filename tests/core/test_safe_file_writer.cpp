// Writing files whole or not at all: what lies at the target's place, saving through
// links, and the temporary files that a killed save leaves behind.
#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "support/TestDataDir.h"

#include <QtTest>

namespace {

// Runs open, write and commit in that order and stops at the first that fails, so a refusal in
// open leaves nothing written or committed. The error is read while the writer still exists. The
// writer is destroyed on return, so callers that list the folder afterwards see what remains once
// its destructor has run.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr)
{
    SafeFileWriter writer(path);
    const bool ok = writer.open() && writer.write(bytes) && writer.commit();
    if (error)
        *error = writer.errorString();
    return ok;
}

// What a test puts at a path: "file", "folder", "pipe", "link to file", "link to nothing".
void place(const TestDataDir &dir, const QString &relative, const QString &what)
{
    // An empty or unlisted name matches no branch and leaves the path vacant, which the "nothing"
    // row of kindsOfPaths relies on. A QVERIFY that fails in here records the failure but returns
    // only from this helper, so the calling test runs on.
    if (what == QLatin1String("file")) {
        dir.write(relative, "old");
    } else if (what == QLatin1String("folder")) {
        QDir().mkpath(dir.filePath(relative));
    } else if (what == QLatin1String("pipe")) {
        QVERIFY(dir.makePipe(relative));
    } else if (what == QLatin1String("link to file")) {
        // The target is written before the link is made, so the link resolves from the start.
        dir.write(QStringLiteral("elsewhere/target.txt"), "old");
        QVERIFY(dir.link(relative, dir.filePath(QStringLiteral("elsewhere/target.txt"))));
    } else if (what == QLatin1String("link to nothing")) {
        // Nothing creates gone.txt, so the link dangles, and neverReplacesWhatIsNotAFile can check
        // that a save did not create it.
        QVERIFY(dir.link(relative, dir.filePath(QStringLiteral("gone.txt"))));
    } else if (what == QLatin1String("link to a device")) {
        QVERIFY(dir.link(relative, QStringLiteral("/dev/null")));
    }
}

QStringList hiddenAndPlainFiles(const QString &folder)
{
    // Hidden is needed because temporary names start with a dot, and System because a pipe is not
    // listed as a plain file. Folders are left out, and sorting by name makes the result
    // comparable with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestSafeFileWriter : public QObject
{
    Q_OBJECT

private slots:
    // Pieces of any sizes, small ones buffered and large ones written straight out, land
    // in the file in the order they were given.
    void piecesLandInOrder_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("small then large") << QList<int>{10, 100000, 10};
        QTest::newRow("large then small") << QList<int>{200000, 5, 300000};
        // The first three pieces add up to 180000 bytes before the 900000 arrive, so bytes still
        // held back must reach the file ahead of the large piece. The whole file is 1150003 bytes.
        QTest::newRow("small ones filling the buffer") << QList<int>{60000, 60000, 60000, 900000, 70000, 3};
        QTest::newRow("larger than the buffer") << QList<int>{7, 3000000, 7};
    }

    void piecesLandInOrder()
    {
        QFETCH(QList<int>, sizes);
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("pieces.txt"));
        SafeFileWriter writer(path);
        QVERIFY(writer.open());
        QByteArray expected;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            // Each piece has a letter of its own, so a swapped, lost or repeated piece changes the
            // content. Sizes 10, 100000, 10 give ten a, then 100000 b, then ten c.
            const QByteArray piece(sizes[i], char('a' + i));
            QVERIFY(writer.write(piece));
            expected += piece;
        }
        QVERIFY(writer.commit());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() == expected);
    }

    void kindsOfPaths_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("kind");
        QTest::newRow("nothing") << QString() << int(FileChecks::Kind::Missing);
        QTest::newRow("file") << "file" << int(FileChecks::Kind::Regular);
        // A link is classed by what it leads to: one to a file is Regular, one to a device is
        // Special. A link to nothing has its own kind, apart from Missing, because something does
        // lie at the path.
        QTest::newRow("link to a file") << "link to file" << int(FileChecks::Kind::Regular);
        QTest::newRow("folder") << "folder" << int(FileChecks::Kind::Directory);
        QTest::newRow("pipe") << "pipe" << int(FileChecks::Kind::Special);
        QTest::newRow("link to a device") << "link to a device" << int(FileChecks::Kind::Special);
        QTest::newRow("link to nothing") << "link to nothing" << int(FileChecks::Kind::BrokenLink);
    }

    void kindsOfPaths()
    {
        QFETCH(QString, what);
        QFETCH(int, kind);
        TestDataDir dir;
        place(dir, QStringLiteral("x"), what);
        QCOMPARE(int(FileChecks::kindOf(dir.filePath(QStringLiteral("x")))), kind);
        // isRegularFile must agree with kindOf in every row, so it is true for just the file and
        // the link to a file.
        QCOMPARE(FileChecks::isRegularFile(dir.filePath(QStringLiteral("x"))), kind == int(FileChecks::Kind::Regular));
    }

    void writesThroughALink_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute target") << false;
        QTest::newRow("relative target") << true;
    }

    void writesThroughALink()
    {
        QFETCH(bool, relative);
        TestDataDir dir;
        dir.write(QStringLiteral("elsewhere/real.db"), "old");
        // Owner-only rights differ from what a newly created file usually gets, so a save that
        // swaps in a new file without copying the permissions shows up below.
        QFile::setPermissions(dir.filePath(QStringLiteral("elsewhere/real.db")), QFile::ReadOwner | QFile::WriteOwner);
        // A relative target counts from the folder of the link, not from the working directory:
        // databases/../elsewhere/real.db.
        const QString target =
            relative ? QStringLiteral("../elsewhere/real.db") : dir.filePath(QStringLiteral("elsewhere/real.db"));
        QVERIFY(dir.link(QStringLiteral("databases/books.db"), target));
        const QString link = dir.filePath(QStringLiteral("databases/books.db"));

        QVERIFY(writeWhole(link, "new"));
        // Renaming a new file over the link itself would turn it into a plain file and leave the
        // old content in elsewhere.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFile::symLinkTarget(link), dir.filePath(QStringLiteral("elsewhere/real.db")));
        QCOMPARE(dir.read(QStringLiteral("elsewhere/real.db")), QByteArray("new"));
        // The file keeps its permissions (those of owner, group and others).
        const QFile::Permissions kept = QFile::permissions(dir.filePath(QStringLiteral("elsewhere/real.db")));
        // On Unix, Qt also reports the rights of the current user through the User flags. They are
        // masked out, since they depend on who runs the test.
        QCOMPARE(kept & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), QFile::ReadOwner | QFile::WriteOwner);
        // No temporary file is left in either folder.
        QCOMPARE(hiddenAndPlainFiles(dir.filePath(QStringLiteral("databases"))), QStringList{"books.db"});
        QCOMPARE(hiddenAndPlainFiles(dir.filePath(QStringLiteral("elsewhere"))), QStringList{"real.db"});
    }

    void neverReplacesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        // The expected reasons come from the function in FileChecks, so rewording a message there
        // does not break these rows.
        QTest::newRow("folder") << "folder" << FileChecks::notRegularReason(FileChecks::Kind::Directory);
        QTest::newRow("pipe") << "pipe" << FileChecks::notRegularReason(FileChecks::Kind::Special);
        QTest::newRow("link to nothing") << "link to nothing"
                                         << FileChecks::notRegularReason(FileChecks::Kind::BrokenLink);
    }

    void neverReplacesWhatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        TestDataDir dir;
        place(dir, QStringLiteral("databases/books.db"), what);
        const QString path = dir.filePath(QStringLiteral("databases/books.db"));
        // Taken before the attempt, so that the check afterwards compares the path with its own
        // earlier state.
        const FileChecks::Kind before = FileChecks::kindOf(path);
        QString error;
        QVERIFY(!writeWhole(path, "new", &error));
        QCOMPARE(error, reason);
        QCOMPARE(FileChecks::kindOf(path), before);
        // True for just the "link to nothing" row, where the link must still be there as a link.
        QCOMPARE(QFileInfo(path).isSymLink(), what.startsWith(QLatin1String("link")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone.txt"))));
        // Only names containing ".books.db." count as leftovers. The pipe itself is listed as
        // books.db, without the leading dot, so the filter drops it and the expected list stays
        // empty.
        QCOMPARE(hiddenAndPlainFiles(dir.filePath(QStringLiteral("databases"))).filter(QStringLiteral(".books.db.")),
                 QStringList());
    }

    void removesOnlyStaleTemporaryFilesOfItsTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        // A name qualifies when it is a dot, a target's name, another dot and exactly six letters
        // or digits. The later rows that are kept each break one part of this, or are too young.
        QTest::newRow("left by a killed save") << ".books.db.a1B2c3" << 3600 << true;
        QTest::newRow("of another target") << ".tags.db.Zz9Yy8" << 3600 << true;
        // Same name as the first row, so age alone decides: 5 seconds is kept, 3600 is removed.
        QTest::newRow("a save in progress") << ".books.db.a1B2c3" << 5 << false;
        QTest::newRow("five characters") << ".books.db.a1B2c" << 3600 << false;
        QTest::newRow("seven characters") << ".books.db.a1B2c3d" << 3600 << false;
        QTest::newRow("not letters or digits") << ".books.db.a1-2c3" << 3600 << false;
        QTest::newRow("not hidden") << "books.db.a1B2c3" << 3600 << false;
        QTest::newRow("not a target") << ".notes.db.a1B2c3" << 3600 << false;
        QTest::newRow("the target itself") << "books.db" << 3600 << false;
    }

    void removesOnlyStaleTemporaryFilesOfItsTargets()
    {
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("databases/") + name);
        dir.write(QStringLiteral("databases/") + name, "partial");
        // The file's time is fixed and the present is passed in as that time plus ageSeconds, so
        // the age is exact whatever the clock says.
        const QDateTime written(QDate(2024, 3, 5), QTime(6, 7, 8));
        QFile file(path);
        // setFileTime needs an open file, and ReadWrite opens it without truncating the content.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();

        const int count = SafeFileWriter::removeStaleTemporaryFiles(
            dir.filePath(QStringLiteral("databases")), {QStringLiteral("books.db"), QStringLiteral("tags.db")},
            written.addSecs(ageSeconds));
        // The returned count and the file on disk are checked separately, so neither a miscount
        // nor a wrong deletion passes.
        QCOMPARE(count, removed ? 1 : 0);
        QCOMPARE(QFile::exists(path), !removed);
    }
};

QTEST_GUILESS_MAIN(TestSafeFileWriter)
#include "test_safe_file_writer.moc"
