// What `cmake --install` puts on a Linux desktop: the programs, the menu entry, the icons
// in every size, the AppStream metainfo and the lookup proxy's units, in the XDG places;
// the desktop's own validators accept the entry and the metainfo; and the installed
// program finds the templates installed beside it.
#include "app/StartArguments.h"
#include "core/ShelvanaVersion.h"
#include "exchange/WebTemplateSet.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Base name shared by the menu entry, the metainfo and the icons; the tests fill it into their
// paths, so a rename in the install rules shows up as missing files.
const QString kAppId = QStringLiteral("org.shelvana.Shelvana");

// Runs a program to its end; its output, standard error included, goes into output.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    // The process lives in this call, so one still running after the timeout is killed when the
    // object is destroyed.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // False after two minutes without an end, and also when the program could not be started, so a
    // wrong path counts as a failed run.
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, so the searches made in it fail instead of
    // stopping the test program.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Installs once into a temporary prefix and lets the tests look at that one tree, so they must not
// change what they find there. The exception is the parsing of start arguments, which needs no
// installed file.
class TestDesktopInstall : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other slots and skips them when it fails, so a broken install is
    // reported once, with the output of cmake.
    void initTestCase()
    {
        // The path is passed as the prefix below, so the folder has to exist first.
        QVERIFY(m_prefix.isValid());
        QString output;
        // The command and the build folder are macros set by the build. An install copies what is
        // already built and builds nothing itself, so the build must be complete before this test
        // runs.
        QVERIFY2(run(QStringLiteral(CMAKE_COMMAND),
                     {QStringLiteral("--install"), QStringLiteral(SHELVANA_BUILD_DIR), QStringLiteral("--prefix"),
                      m_prefix.path()},
                     &output),
                 qPrintable(output));
    }

    void filesLandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *program : {"shelvana", "shelvana-cli", "shelvana-lookupd"})
            QTest::newRow(program) << QStringLiteral("bin/") + QLatin1String(program);
        QTest::newRow("menu entry") << QStringLiteral("share/applications/%1.desktop").arg(kAppId);
        QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId);
        QTest::newRow("scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId);
        QTest::newRow("system unit") << QStringLiteral("lib/systemd/system/shelvana-lookupd.service");
        QTest::newRow("user unit") << QStringLiteral("lib/systemd/user/shelvana-lookupd.service");
        // This row names a folder; the existence check accepts folders as well as files.
        QTest::newRow("templates") << QStringLiteral("share/shelvana/templates/default");
        QTest::newRow("translation") << QStringLiteral("share/shelvana/translations/shelvana_en.qm");
        for (const char *program : {"shelvana", "shelvana-cli", "shelvana-lookupd"})
            QTest::newRow(program) << QStringLiteral("share/man/man1/%1.1").arg(QLatin1String(program));
        QTest::newRow("bash completion") << QStringLiteral("share/bash-completion/completions/shelvana-cli");
        QTest::newRow("zsh completion") << QStringLiteral("share/zsh/vendor-completions/_shelvana-cli");
    }

    void filesLandInTheirPlaces()
    {
        QFETCH(QString, path);
        // The path is printed because a program and its man page share a row name, and only the
        // path tells them apart.
        QVERIFY2(QFileInfo::exists(m_prefix.filePath(path)), qPrintable(path));
    }

    void iconsComeInEverySize()
    {
        // Must match the sizes the install rules provide; a size added there is not covered until
        // it is listed here.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // The first arg replaces both %1 marks, the second the %2: 16 gives
            // share/icons/hicolor/16x16/apps/org.shelvana.Shelvana.png.
            const QString path =
                m_prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
            // Loading decodes the picture, so a damaged file fails here too, and the size check
            // below catches a good picture put in the wrong folder.
            const QImage icon(path);
            QVERIFY2(!icon.isNull(), qPrintable(path));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    void validatorsAcceptTheEntryAndTheMetainfo_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("path");
        QTest::newRow("desktop-file-validate") << QStringLiteral("desktop-file-validate") << QStringList()
                                               << QStringLiteral("share/applications/%1.desktop").arg(kAppId);
        // With --no-net the result does not depend on a network connection; --explain puts the
        // reasons into the output shown on failure.
        QTest::newRow("appstreamcli") << QStringLiteral("appstreamcli")
                                      << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                     QStringLiteral("--explain")}
                                      << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId);
    }

    void validatorsAcceptTheEntryAndTheMetainfo()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, options);
        QFETCH(QString, path);
        // Searches the PATH and gives empty text when nothing is found; a missing validator then
        // fails the test rather than skipping it.
        const QString program = QStandardPaths::findExecutable(validator);
        QVERIFY2(!program.isEmpty(), qPrintable(validator + QStringLiteral(" is missing: run scripts/install-deps")));
        QString output;
        // The file goes last, after the options. They are a local copy, so appending leaves the
        // test table alone.
        QVERIFY2(run(program, options << m_prefix.filePath(path), &output), qPrintable(output));
    }

    // The entry, the metainfo and the units agree on the names they share.
    void theFilesNameEachOther()
    {
        const QString entry = readText(m_prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
        // The line breaks at both ends make this match the whole line, so further arguments or a
        // key such as TryExec would not pass. Without a call to arg, %F stays as written.
        QVERIFY(entry.contains(QStringLiteral("\nExec=shelvana %F\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=%1\n").arg(kAppId)));
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=text/csv;\n")));
        const QString metainfo =
            readText(m_prefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
        QVERIFY(
            metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kAppId)));
        // The quote after the number closes it, so 1.2 does not match 1.20; what follows is left
        // open for further attributes.
        QVERIFY(metainfo.contains(QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(SHELVANA_VERSION))));
        for (const char *unit :
             {"lib/systemd/system/shelvana-lookupd.service", "lib/systemd/user/shelvana-lookupd.service"}) {
            // The expected folder is the configured one, not the temporary prefix given to this
            // install. The space after the program name requires arguments to follow it.
            const QString text = readText(m_prefix.filePath(QLatin1String(unit)));
            QVERIFY2(
                text.contains(
                    QStringLiteral("\nExecStart=%1/shelvana-lookupd ").arg(QStringLiteral(SHELVANA_INSTALLED_BINDIR))),
                unit);
        }
    }

    void theInstalledProgramFindsItsTemplates()
    {
        // From bin the templates are found through the neighbouring share folder. cleanPath drops
        // a trailing slash, so the one in the expected result is added by hand.
        QCOMPARE(WebTemplatesFolder(m_prefix.filePath(QStringLiteral("bin"))),
                 QDir::cleanPath(m_prefix.filePath(QStringLiteral("share/shelvana/templates"))) + u'/');
        QString output;
        // Starts the copy in the prefix, not the one in the build folder, so it also has to find
        // its libraries from there.
        QVERIFY2(run(m_prefix.filePath(QStringLiteral("bin/shelvana-cli")), {QStringLiteral("--version")}, &output),
                 qPrintable(output));
        // Standard error is merged into the output, so a stray warning breaks this exact
        // comparison as well.
        QCOMPARE(output, QStringLiteral("shelvana-cli %1\n").arg(QStringLiteral(SHELVANA_VERSION)));
    }

    void startArgumentsNameTheFilesToOpen_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("nothing") << QStringList() << QString() << QStringList();
        QTest::newRow("data folder") << QStringList{"--data-dir", "/d"} << "/d" << QStringList();
        QTest::newRow("a file") << QStringList{"/a.csv"} << QString() << QStringList{"/a.csv"};
        // The argument after --data-dir is its value even when it looks like a file: b.csv becomes
        // the folder, while a.csv and c.csv stay files in their order.
        QTest::newRow("both, either order")
            << QStringList{"a.csv", "--data-dir", "b.csv", "c.csv"} << "b.csv" << QStringList{"a.csv", "c.csv"};
        // Unknown options such as -x are passed over without an error and do not swallow the
        // argument that follows.
        QTest::newRow("options are no files")
            << QStringList{"--version", "-x", "a.csv"} << QString() << QStringList{"a.csv"};
        // Past the double dash even --data-dir loses its meaning and is taken as a file name.
        QTest::newRow("after --, everything is a file")
            << QStringList{"--", "-odd.csv", "--data-dir"} << QString() << QStringList{"-odd.csv", "--data-dir"};
        // With nothing left to take as its value, the option leaves the folder empty and does not
        // turn into a file.
        QTest::newRow("data folder without value") << QStringList{"--data-dir"} << QString() << QStringList();
    }

    void startArgumentsNameTheFilesToOpen()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, dataDir);
        QFETCH(QStringList, files);
        const StartArguments parsed = StartArguments::parse(args);
        QCOMPARE(parsed.dataDir, dataDir);
        QCOMPARE(parsed.files, files);
    }

private:
    // Removes the installed tree when the test object is destroyed.
    QTemporaryDir m_prefix;
};

QTEST_GUILESS_MAIN(TestDesktopInstall)
#include "test_desktop_install.moc"
