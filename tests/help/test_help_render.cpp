/*
 * Feeds help markup to the parser and checks the resulting document, the error messages, and its
 * renderings as terminal text and as a manual page. One sample text is parsed anew by sample() for
 * the tests of whole documents, so they share no changing state and may run in any order. The
 * remaining tests are tables of small inputs for parse faults, line wrapping and roff escaping,
 * each with the exact output or the start of the message expected.
 */
#include "help/HelpDocument.h"
#include "help/HelpManPage.h"
#include "help/HelpText.h"

#include <QtTest>

namespace {

// The expected block counts, plain text and man page lines in the tests below are tied to this
// text, so a change here must be carried there. It deliberately mixes a leading dot, an
// apostrophe, a backslash and two @example lines in a row. The @values line is data for lookups
// and appears nowhere in the plain text.
const char kSample[] = "# a comment\n"
                       "@name tool\n"
                       "@summary does things\n"
                       "@synopsis [--dir DIR] COMMAND\n"
                       "@prefix [--dir DIR]\n"
                       "\n"
                       "@section DESCRIPTION\n"
                       "First line\n"
                       "second line.\n"
                       "\n"
                       ".dotted and 'quoted\n"
                       "@section COMMANDS\n"
                       "@command copy\n"
                       "@usage copy FROM TO [--force]\n"
                       "Copy a file.\n"
                       "@item --force\n"
                       "Overwrite C:\\files.\n"
                       "@example tool copy a b\n"
                       "@example tool copy -- -a b\n"
                       "@values FROM <files>\n"
                       "@section EXAMPLES\n"
                       "@example tool copy x y\n";

// QVERIFY leaves its function with a bare return, which a function with a result cannot do. A
// parse error therefore aborts the program through qFatal.
HelpDocument sample()
{
    const ParsedHelp parsed = ParseHelp(QString::fromLatin1(kSample));
    if (!parsed.error.isEmpty())
        qFatal("%s", qPrintable(parsed.error));
    return parsed.document;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name without that ending.
class TestHelpRender : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheParts()
    {
        const HelpDocument doc = sample();
        QCOMPARE(doc.name, QStringLiteral("tool"));
        QCOMPARE(doc.synopses, QStringList{"[--dir DIR] COMMAND"});
        QCOMPARE(doc.sections.size(), 3);
        // The blank line splits the section into two paragraphs. Line breaks inside a paragraph
        // are still kept in the document; joining them is left to the renderer.
        QCOMPARE(doc.sections[0].blocks.size(), 2);
        QCOMPARE(doc.sections[0].blocks[0].lines, (QStringList{"First line", "second line."}));
        const HelpCommand *copy = doc.command(QStringLiteral("copy"));
        // Leaves the test on a null pointer, so the dereferences below are reached only when the
        // command was found.
        QVERIFY(copy);
        QCOMPARE(copy->usages, QStringList{"copy FROM TO [--force]"});
        // The three blocks are the paragraph, the --force item and the examples. The usage line is
        // held apart in usages, and @values adds no block.
        QCOMPARE(copy->blocks.size(), 3);
        QCOMPARE(copy->blocks[1].term, QStringLiteral("--force"));
        QCOMPARE(copy->blocks[2].lines.size(), 2); // two example lines in a row are one example
        QCOMPARE(doc.valuesOf(QStringLiteral("FROM")), QStringList{"<files>"});
        // The sample has no @values line for COMMAND; the names of its commands are the answer.
        QCOMPARE(doc.valuesOf(QStringLiteral("COMMAND")), QStringList{"copy"});
    }

    void refusesFaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no name") << "@section A\ntext\n"
                                 << "no @name";
        QTest::newRow("unknown directive") << "@name x\n@colour red\n"
                                           << "line 2: unknown directive @colour";
        QTest::newRow("text outside a section") << "@name x\nloose text\n"
                                                << "line 2: text before the first @section";
        QTest::newRow("usage outside a command") << "@name x\n@section A\n@usage a\n"
                                                 << "line 3: @usage outside";
        // A usage has to begin with the name of the command it stands under: here b follows
        // @command a.
        QTest::newRow("usage of another command") << "@name x\n@section A\n@command a\n@usage b\n"
                                                  << "line 4: a usage of a starts with another name";
        QTest::newRow("directive without value") << "@name x\n@section\n"
                                                 << "line 2: @section needs a value";
        QTest::newRow("a command twice") << "@name x\n@section A\n@command a\n@command a\n"
                                         << "line 4: a second";
    }

    void refusesFaults()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const ParsedHelp parsed = ParseHelp(text);
        // If the parser wrongly accepts the text, the error is empty and fails here too, because
        // an empty string does not start with the expected words.
        QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
    }

    void plainText()
    {
        const HelpDocument doc = sample();
        // The whole text is compared, so indentation and blank lines count: 2 columns for section
        // text, 6 for a command's text, 10 for an item's text. Examples under a command get their
        // own heading, while those directly in a section do not. The dot and the backslash come
        // through unescaped.
        QCOMPARE(HelpText(doc), QStringLiteral("tool - does things\n"
                                               "\n"
                                               "Usage: tool [--dir DIR] COMMAND\n"
                                               "\n"
                                               "DESCRIPTION\n"
                                               "  First line second line.\n"
                                               "\n"
                                               "  .dotted and 'quoted\n"
                                               "\n"
                                               "COMMANDS\n"
                                               "  copy FROM TO [--force]\n"
                                               "      Copy a file.\n"
                                               "\n"
                                               "      --force\n"
                                               "          Overwrite C:\\files.\n"
                                               "\n"
                                               "      Examples:\n"
                                               "        tool copy a b\n"
                                               "        tool copy -- -a b\n"
                                               "\n"
                                               "EXAMPLES\n"
                                               "  tool copy x y\n"));
        const HelpCommand &copy = *doc.command(QStringLiteral("copy"));
        // The @prefix value goes between the program name and the command's usage, where the
        // general usage line has the @synopsis.
        QCOMPARE(CommandUsageText(doc, copy), QStringLiteral("Usage: tool [--dir DIR] copy FROM TO [--force]\n"));
        // Shown alone, a command starts with its usage line and its text moves out from 6 columns
        // to 2.
        QVERIFY(CommandHelpText(doc, copy).startsWith(CommandUsageText(doc, copy) + "\n  Copy a file.\n\n  --force\n"));
        QVERIFY(UsageText(doc).contains(QStringLiteral("Commands:\n  copy FROM TO [--force]\n")));
    }

    void wrapsAtWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "a b c" << 10 << QStringList{"> a b c"};
        // The width includes the prefix: "> aaa bbb" takes 9 of the 10 columns, and adding " ccc"
        // would make 13.
        QTest::newRow("breaks between words") << "aaa bbb ccc" << 10 << QStringList{"> aaa bbb", "  ccc"};
        // The bracketed group is not split at its inner space, although with the indent it takes 2
        // + 16 = 18 columns where 14 are allowed.
        QTest::newRow("brackets stay whole")
            << "cmd [--sort CAPTION] x" << 14 << QStringList{"> cmd", "  [--sort CAPTION]", "  x"};
        // A word wider than the line is neither cut nor moved: 2 + 12 = 14 columns stand where 6
        // are allowed.
        QTest::newRow("a long word keeps its line") << "abcdefghijkl b" << 6 << QStringList{"> abcdefghijkl", "  b"};
    }

    void wrapsAtWords()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(WrapHelpLine(text, QStringLiteral("> "), QStringLiteral("  "), width), lines);
    }

    void roffText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("roff");
        QTest::newRow("plain") << "Plain words."
                               << "Plain words.";
        // Backslash starts an escape in roff, so each one in the text becomes \e. In these
        // literals C++ doubles it again: the input here is C:\dir\file.
        QTest::newRow("backslash") << "C:\\dir\\file"
                                   << "C:\\edir\\efile";
        QTest::newRow("escape-looking text") << "\\fBnot bold"
                                             << "\\efBnot bold";
        // A dot at the start of a line would make roff read a request. The zero-width \& in front
        // turns it into text; a dot further in needs nothing, as a later row shows.
        QTest::newRow("leading dot") << ".SH is text"
                                     << "\\&.SH is text";
        // An apostrophe at the start of a line is a control character as well. Written as \(aq it
        // is text there, and elsewhere it stays a straight quote.
        QTest::newRow("leading apostrophe") << "'quoted"
                                            << "\\(aqquoted";
        QTest::newRow("quotes") << "a 'b' `c` \"d\""
                                << "a \\(aqb\\(aq \\(gac\\(ga \"d\"";
        QTest::newRow("dot inside") << "a .b"
                                    << "a .b";
        // A bare hyphen may be typeset as a typographic one; \- keeps options in a form that can
        // be copied and searched.
        QTest::newRow("hyphens") << "--data-dir and -h"
                                 << "\\-\\-data\\-dir and \\-h";
        QTest::newRow("beyond ASCII") << QStringLiteral("caf\u00e9 \u2014") << "caf\\[u00E9] \\[u2014]";
        // This character is two UTF-16 units in a QString but must come out as one escape, so the
        // surrogate pair has to be joined first.
        QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F4DA") << "\\[u1F4DA]";
    }

    void roffText()
    {
        QFETCH(QString, text);
        QFETCH(QString, roff);
        QCOMPARE(RoffText(text), roff);
    }

    // Words to be typed as they stand become bold, and placeholders and paths italic. Brackets,
    // bars, commas and the dots of a repetition stay in the roman font, so each styled word is
    // closed with \fR before them.
    void roffSyntax_data()
    {
        QTest::addColumn<QString>("syntax");
        QTest::addColumn<QString>("roff");
        QTest::newRow("option and placeholder") << "--data-dir DIR"
                                                << "\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR";
        QTest::newRow("choice in brackets") << "[--format csv|json]"
                                            << "[\\fB\\-\\-format\\fR \\fBcsv\\fR|\\fBjson\\fR]";
        QTest::newRow("short and long") << "-h, --help"
                                        << "\\fB\\-h\\fR, \\fB\\-\\-help\\fR";
        QTest::newRow("repeated placeholder") << "ARGUMENT..."
                                              << "\\fIARGUMENT\\fR...";
        QTest::newRow("path") << "~/.local/x/"
                              << "\\fI~/.local/x/\\fR";
        QTest::newRow("date placeholder") << "YYYY-MM-DD"
                                          << "\\fIYYYY\\-MM\\-DD\\fR";
        QTest::newRow("a dash alone") << "FILE -"
                                      << "\\fIFILE\\fR \\fB\\-\\fR";
        // No \& is needed here, because the line begins with the font escape and not with the dot.
        QTest::newRow("leading dot") << ".shelvana.lock"
                                     << "\\fB.shelvana.lock\\fR";
    }

    void roffSyntax()
    {
        QFETCH(QString, syntax);
        QFETCH(QString, roff);
        QCOMPARE(RoffSyntax(syntax), roff);
    }

    void manPageUsesOnlyManMacros()
    {
        const QString page = HelpManPage(sample(), QStringLiteral("1.2.3"), QStringLiteral("May 2026"));
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        // value() gives an empty string when the page is too short, so the comparison fails
        // instead of reading out of range.
        QCOMPARE(lines.value(1), QStringLiteral(".TH TOOL 1 \"May 2026\" \"Shelvana 1.2.3\" \"User Commands\""));
        QVERIFY(lines.contains(QStringLiteral("tool \\- does things")));
        QVERIFY(lines.contains(QStringLiteral("\\&.dotted and \\(aqquoted")));
        QVERIFY(lines.contains(QStringLiteral("Overwrite C:\\efiles.")));
        QVERIFY(lines.contains(QStringLiteral("tool copy \\-\\- \\-a b")));
        const QStringList macros = {".\\\"", ".TH", ".nh", ".ad", ".SH", ".PP",
                                    ".TP",   ".RS", ".RE", ".nf", ".fi", ".br"};
        for (const QString &line : lines) {
            // A line starting with a control character must begin with a listed macro. Had
            // ".dotted and" been left unescaped, its first word ".dotted" would be caught here.
            if (line.startsWith(u'.') || line.startsWith(u'\''))
                QVERIFY2(macros.contains(line.section(u' ', 0, 0)), qPrintable(line));
            // Text lines are held to 80 characters; macro lines are exempt.
            QVERIFY2(line.size() <= 80 || line.startsWith(u'.'), qPrintable(line));
        }
    }
};

// Runs with a QCoreApplication, so no display is needed. The include below brings in moc's output
// for the class, as Q_OBJECT requires when a class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHelpRender)
#include "test_help_render.moc"
