/*
 * Starts the built programs, groff and the two shells as child processes and compares what they
 * print with text worked out from the help files in the source tree. Each call goes through run(),
 * which returns the exit status and both output streams. The completion scripts are exercised by
 * small shell programs that set up a command line, load the script and print its offers, one per
 * line. Programs, manual pages and completions must be built beforehand; tests that need groff,
 * bash or zsh are skipped where it is not installed.
 */
#include "browse/BookListColumns.h"
#include "browse/Search.h"
#include "help/HelpDocument.h"
#include "help/HelpText.h"
#include "store/Schema.h"

#include <QtTest>

// The programs as built: their --help is the plain rendering of their help file, the
// manual pages made from those files pass groff's checks, and the completions offer
// what the help file names.

namespace {

// The result of one child process. A status of -1 stands for a process that gave no exit code of
// its own: it did not start, crashed or ran out of time.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// A null input leaves the child's standard input open and unwritten. An empty but non-null one
// closes it at once, so that the child reads end of file.
Run run(const QString &program, const QStringList &arguments, const QString &input = QString())
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isNull()) {
        process.write(input.toUtf8());
        process.closeWriteChannel();
    }
    // Waits at most 60 seconds. A program that cannot be started also ends up here and yields the
    // default Run; one still running is killed when process is destroyed.
    if (!process.waitForFinished(60000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is reported as -1 and cannot
    // pass for the 0 or 2 the tests expect. Output written before the crash is kept.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Takes a path relative to the source tree. A parse error aborts the whole program, since the
// expected texts depend on this document.
HelpDocument helpFile(const QString &pathInSources)
{
    const ParsedHelp parsed = ReadHelpFile(QStringLiteral(SHELVANA_SOURCE_DIR "/") + pathInSources);
    if (!parsed.error.isEmpty())
        qFatal("%s", qPrintable(parsed.error));
    return parsed.document;
}

HelpDocument cliHelp()
{
    return helpFile(QStringLiteral("src/cli/shelvana-cli.help"));
}

QString built(const char *pathInBuild)
{
    // The slash is joined to the macro by the compiler, so SHELVANA_BUILD_DIR has to be defined as
    // a string literal.
    return QStringLiteral(SHELVANA_BUILD_DIR "/") + QLatin1String(pathInBuild);
}

// What the bash completion offers for a command line whose last word is being completed.
QStringList bashOffers(const QStringList &words)
{
    // Single quotes keep spaces and empty words intact, so the words must not contain a single
    // quote. For "shelvana-cli" and "" the array gets two elements, the second of them empty.
    QString array;
    for (const QString &word : words)
        array += u'\'' + word + QStringLiteral("' ");
    // Fills in the variables that bash itself sets before it calls a completion function, then
    // prints COMPREPLY, where the function leaves its offers. COMP_CWORD counts from 0, hence size
    // - 1. The %s is not a marker for arg() and reaches printf unchanged.
    const QString script = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _shelvana_cli; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(built("src/cli/completions/shelvana-cli"), array)
                               .arg(words.size() - 1);
    const Run r = run(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    // A failing shell does not end the test here; the warning puts its error message beside the
    // comparison made by the caller.
    if (r.status != 0)
        qWarning("%s", qPrintable(r.err));
    // With no offers printf still prints one empty line, which is dropped here so that the result
    // is an empty list.
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

// What the zsh completion offers, with compadd and _files standing in for the ones of the
// completion system: each prints what it was given.
QStringList zshOffers(const QStringList &words)
{
    QString array;
    for (const QString &word : words)
        array += u'\'' + word + QStringLiteral("' ");
    const QString script =
        QStringLiteral(
            "compadd() { if [[ $1 == -a ]]; then print -rl -- \"${(P@)2}\"; else shift; print -rl -- \"$@\"; fi; }\n"
            "_files() { print -r -- \"<files $*>\"; }\n"
            "words=(%1); CURRENT=%2; source '%3'\n")
            .arg(array)
            .arg(words.size())
            .arg(built("src/cli/completions/_shelvana-cli"));
    // The -f option keeps the user's start-up files from changing the result.
    const Run r = run(QStringLiteral("zsh"), {QStringLiteral("-f"), QStringLiteral("-c"), script});
    if (r.status != 0)
        qWarning("%s", qPrintable(r.err));
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestProgramHelp : public QObject
{
    Q_OBJECT

private slots:
    // Several spellings share one help file: -h must print the same as --help, and shelvana-cli
    // also takes help as a command.
    void helpIsTheHelpFile_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("option");
        QTest::newRow("shelvana") << SHELVANA_PROGRAM << "src/app/ui/shelvana.help"
                                  << "--help";
        QTest::newRow("shelvana -h") << SHELVANA_PROGRAM << "src/app/ui/shelvana.help"
                                     << "-h";
        QTest::newRow("shelvana-cli") << SHELVANA_CLI << "src/cli/shelvana-cli.help"
                                      << "--help";
        QTest::newRow("shelvana-cli help") << SHELVANA_CLI << "src/cli/shelvana-cli.help"
                                           << "help";
        QTest::newRow("shelvana-lookupd") << SHELVANA_LOOKUPD << "src/lookupd/shelvana-lookupd.help"
                                          << "--help";
    }

    void helpIsTheHelpFile()
    {
        QFETCH(QString, program);
        QFETCH(QString, source);
        QFETCH(QString, option);
        const Run r = run(program, {option});
        QCOMPARE(r.status, 0);
        // Standard output must match to the last character, so a program may print nothing before
        // or after its help.
        QCOMPARE(r.out, HelpText(helpFile(source)));
    }

    void everyCommandHasItsOwnHelp()
    {
        const HelpDocument help = cliHelp();
        // Guards the loop below, which would pass without checking anything if the list of
        // commands came out empty.
        QVERIFY(help.commands().size() >= 17);
        for (const HelpCommand *command : help.commands()) {
            const QString expected = CommandHelpText(help, *command);
            // Help is asked for after the command, after a global option, and through the help
            // command. The data folder /nowhere shows that help does not depend on a usable one.
            for (const QStringList &arguments :
                 {QStringList{command->name, "--help"}, QStringList{"--data-dir", "/nowhere", command->name, "-h"},
                  QStringList{"help", command->name}}) {
                const Run r = run(SHELVANA_CLI, arguments);
                QCOMPARE(r.status, 0);
                // Compared by hand instead of with QCOMPARE, so that a failure shows which
                // arguments were used.
                QVERIFY2(r.out == expected, qPrintable(arguments.join(u' ') + "\n" + r.out));
            }
            // Each command the help names is one the program knows: wrong arguments are
            // its own usage error.
            const Run wrong = run(SHELVANA_CLI, {"--data-dir", "/nowhere", command->name, "a", "b", "c", "d"});
            QCOMPARE(wrong.status, 2);
            // The status alone is not enough, because an unknown command also ends with 2, as the
            // next test expects.
            QVERIFY2(!wrong.err.contains(QStringLiteral("unknown command")), qPrintable(wrong.err));
        }
    }

    void usageErrorsNameTheProblemFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("first");
        QTest::newRow("no command") << QStringList{} << "shelvana-cli: no command given\n";
        QTest::newRow("wrong command") << QStringList{"frobnicate"} << "shelvana-cli: unknown command frobnicate\n";
        QTest::newRow("help of a wrong command")
            << QStringList{"help", "frob"} << "shelvana-cli: unknown command frob\n";
        QTest::newRow("wrong command's help")
            << QStringList{"frob", "--help"} << "shelvana-cli: unknown command frob\n";
    }

    void usageErrorsNameTheProblemFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, first);
        const Run r = run(SHELVANA_CLI, arguments);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        // The message ends its own line, and the extra newline puts a blank line before the usage.
        // endsWith() leaves room for other output ahead of the message on the error stream.
        QVERIFY2(r.err.endsWith(first + u'\n' + UsageText(cliHelp())), qPrintable(r.err));
    }

    // The words the completions offer for placeholders are the program's own.
    void placeholderWordsAreTheProgramsOwn()
    {
        const HelpDocument help = cliHelp();
        // These lists are compared in order as well as content, so a search field added to the
        // program needs the same place in the help file.
        QCOMPARE(help.valuesOf(QStringLiteral("FIELD")), SearchFieldEntries());
        QCOMPARE(help.valuesOf(QStringLiteral("CAPTION")), reportColumnChecklist());
        QStringList tables;
        // Table names are expected in the order of Schema::allTables().
        for (const TableId id : Schema::allTables())
            tables.append(Schema::shortName(id));
        QCOMPARE(help.valuesOf(QStringLiteral("TABLE")), tables);
    }

    void manPagesPassGroffsChecks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::newRow("shelvana") << built("src/app/ui/shelvana.1") << "shelvana";
        QTest::newRow("shelvana-cli") << built("src/cli/shelvana-cli.1") << "shelvana-cli";
        QTest::newRow("shelvana-lookupd") << built("src/lookupd/shelvana-lookupd.1") << "shelvana-lookupd";
    }

    void manPagesPassGroffsChecks()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
            QSKIP("groff is not installed (scripts/install-deps installs it)");
        // -ww turns on every groff warning and -z suppresses the formatted page. Warnings leave
        // the exit status at 0, so the error stream has to be empty too.
        const Run checked = run(QStringLiteral("groff"), {"-man", "-Tutf8", "-ww", "-z", page});
        QCOMPARE(checked.status, 0);
        QCOMPARE(checked.err, QString());
        // The options after -P go to the terminal driver and stop it from overstriking for bold
        // and underline, which would put backspaces between the letters searched for below.
        const Run shown = run(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", page});
        QCOMPARE(shown.status, 0);
        QVERIFY2(shown.out.contains(QStringLiteral("NAME\n       ") + name + " - "), qPrintable(shown.out));
    }

    void cliManPageShowsEveryCommandAndExample()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
            QSKIP("groff is not installed (scripts/install-deps installs it)");
        // A line length of 200 columns keeps long usages and examples on one line; at the usual
        // width they could be broken and contains() would miss them.
        const Run shown =
            run(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", "-rLL=200n", built("src/cli/shelvana-cli.1")});
        const HelpDocument help = cliHelp();
        for (const HelpCommand *command : help.commands()) {
            for (const QString &usage : command->usages)
                QVERIFY2(shown.out.contains(usage), qPrintable(usage));
            for (const HelpBlock &block : command->blocks) {
                // Blocks of another kind give an empty list and are passed over. The conditional
                // yields a temporary list, which the range-based for keeps alive for the loop.
                for (const QString &line : block.kind == HelpBlock::Kind::Example ? block.lines : QStringList())
                    QVERIFY2(shown.out.contains(line), qPrintable(line));
            }
        }
    }

    // The last word in a row is the one being completed, and an empty one means nothing has been
    // typed yet. The order of the offers counts.
    void bashCompletes_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offers");
        QStringList commands;
        const HelpDocument help = cliHelp();
        for (const HelpCommand *command : help.commands())
            commands.append(command->name);
        QTest::newRow("commands") << QStringList{"shelvana-cli", ""} << commands;
        // The option and its value d must be skipped to see that "re" stands in the command's
        // place.
        QTest::newRow("commands after --data-dir")
            << QStringList{"shelvana-cli", "--data-dir", "d", "re"} << QStringList{"report", "restore"};
        QTest::newRow("fixed words") << QStringList{"shelvana-cli", "browse", ""}
                                     << QStringList{"author", "series", "category"};
        // Of the words all, reading, unread, read and recent, those beginning with "re" remain, in
        // their original order.
        QTest::newRow("second fixed word")
            << QStringList{"shelvana-cli", "report", "list", "re"} << QStringList{"reading", "read", "recent"};
        QTest::newRow("tables") << QStringList{"shelvana-cli", "dump", "b"} << QStringList{"books", "bindings"};
        QTest::newRow("an option's words")
            << QStringList{"shelvana-cli", "dump", "books", "--format", ""} << QStringList{"csv", "json"};
        QTest::newRow("the same option elsewhere") << QStringList{"shelvana-cli", "site", "--sort", "author"}
                                                   << QStringList{"author-title", "author-series-title"};
        // The space is escaped with a backslash, since bash would otherwise insert the field as
        // two words.
        QTest::newRow("search fields, quoted")
            << QStringList{"shelvana-cli", "search", "Purchase"}
            << QStringList{"Purchase\\ Store", "Purchase\\ Date", "Purchase\\ Price"};
        // The lone "-" counts as an argument and not as the start of an option, so the word after
        // it is still completed.
        QTest::newRow("options of a command")
            << QStringList{"shelvana-cli", "export-csv", "simple", "-", "--n"} << QStringList{"--no-header"};
        QTest::newRow("help of a command") << QStringList{"shelvana-cli", "help", "wi"} << QStringList{"wishlist"};
    }

    void bashCompletes()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offers);
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("bash is not installed");
        QCOMPARE(bashOffers(words), offers);
    }

    void bashCompletesFilesAndFolders()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            QSKIP("bash is not installed");
        QTemporaryDir dir;
        // File and folder both begin with "f", so the same typed prefix shows whether a place
        // accepts both or folders only.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile file(dir.filePath(QStringLiteral("file.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString prefix = dir.path() + u'/';
        QStringList files = bashOffers({"shelvana-cli", "import-csv", prefix + "f"});
        // The order in which bash lists directory entries is not part of the check.
        files.sort();
        QCOMPARE(files, (QStringList{prefix + "file.csv", prefix + "folder"}));
        QCOMPARE(bashOffers({"shelvana-cli", "--data-dir", prefix + "f"}), QStringList{prefix + "folder"});
    }

    void zshCompletes()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("zsh")).isEmpty())
            QSKIP("zsh is not installed (scripts/install-deps installs it)");
        const QString file = built("src/cli/completions/_shelvana-cli");
        // With -n zsh parses the script without running it. The error stream is compared before
        // the status, so that a failure shows the message.
        const Run checked = run(QStringLiteral("zsh"), {"-n", file});
        QCOMPARE(checked.err, QString());
        QCOMPARE(checked.status, 0);
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(text.readAll());
        // The completion system looks for this tag in the first line to learn which command the
        // script serves.
        QVERIFY(script.startsWith(QStringLiteral("#compdef shelvana-cli\n")));
        QStringList commands;
        const HelpDocument help = cliHelp();
        for (const HelpCommand *command : help.commands())
            commands.append(command->name);
        QCOMPARE(zshOffers({"shelvana-cli", ""}), commands);
        QCOMPARE(zshOffers({"shelvana-cli", "--data-dir", "d", "report", "list", ""}),
                 (QStringList{"all", "reading", "unread", "read", "recent"}));
        QCOMPARE(zshOffers({"shelvana-cli", "search", "Title", "--"}),
                 (QStringList{"--data-dir", "--help", "--version", "-h", "--whole", "--blanks", "--descriptions"}));
        QCOMPARE(zshOffers({"shelvana-cli", "import-csv", ""}), QStringList{"<files >"});
        // The argument -/ limits _files to folders. The line above shows a call with no argument,
        // which leaves nothing after the space.
        QCOMPARE(zshOffers({"shelvana-cli", "backup", "--dir", ""}), QStringList{"<files -/>"});
    }
};

QTEST_GUILESS_MAIN(TestProgramHelp)
#include "test_program_help.moc"
