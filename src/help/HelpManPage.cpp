/*
 * Turns a parsed help document into roff source, in three layers: characters are escaped, words
 * get their font, and a writer appends request and text lines to one string. HelpManPage takes
 * that writer through the title line, NAME, SYNOPSIS and then the sections in document order, with
 * the same block rendering for sections and commands. Escaping comes before the check for a
 * leading dot, because roff recognises a request by the first character of the finished line.
 */
#include "help/HelpManPage.h"

#include "help/HelpText.h"

#include <QRegularExpression>

namespace {

// Characters that end a word of a usage line and stand in roman type.
bool isPunctuation(QChar c)
{
    // The hyphen is not among these, so an option stays one word, while "--data-dir=DIR" falls
    // into a bold option, a roman "=" and an italic placeholder.
    return c == u' ' || c == u'[' || c == u']' || c == u'|' || c == u'{' || c == u'}' || c == u'(' || c == u')' ||
           c == u',' || c == u'=';
}

QString escaped(const QString &text)
{
    QString out;
    // Going by code points gives a character outside the 16-bit range one escape instead of two
    // surrogates: U+00E9 becomes \[u00E9], U+1F600 becomes \[u1F600]. The input is passed over
    // once, so the backslashes added here are not escaped again.
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\\')
            out += QStringLiteral("\\e");
        else if (c == U'-')
            out += QStringLiteral("\\-");
        else if (c == U'\'')
            out += QStringLiteral("\\(aq"); // straight, as typed in a shell, not a typographic quote
        else if (c == U'`')
            out += QStringLiteral("\\(ga");
        else if (c < 0x80)
            out += QChar(c);
        else
            out += QStringLiteral("\\[u") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper() + u']';
    }
    return out;
}

// A line of running text, safe from being read as a request.
QString textLine(const QString &line)
{
    // The \& prints nothing but takes the first column, where roff looks for the control
    // character.
    return line.startsWith(u'.') || line.startsWith(u'\'') ? QStringLiteral("\\&") + line : line;
}

QString word(const QString &text)
{
    // Capitals throughout, so "FILE" and "N" match but "File" does not and is set as a literal
    // word.
    static const QRegularExpression placeholder(QStringLiteral("^[A-Z][A-Z0-9_:.-]*$"));
    if (text.isEmpty())
        return text;
    QString base = text;
    QString dots;
    // Trailing dots are set apart in roman, so "FILE..." becomes \fIFILE\fR... with the dots
    // outside the italics. A word of three dots alone keeps them, as nothing else would be left to
    // style.
    if (base.endsWith(QLatin1String("...")) && base.size() > 3) {
        base.chop(3);
        dots = QStringLiteral("...");
    }
    // The hyphen is tested first: an option stays bold even when it contains a slash.
    const bool italic =
        !base.startsWith(u'-') && (placeholder.match(base).hasMatch() || base.contains(u'/') || base.startsWith(u'~'));
    // Going back to roman after the word lets RoffSyntax append punctuation without any font
    // change of its own.
    return (italic ? QStringLiteral("\\fI") : QStringLiteral("\\fB")) + escaped(base) + QStringLiteral("\\fR") + dots;
}

class ManWriter
{
public:
    QString out;

    void request(const QString &line) { out += line + u'\n'; }
    void text(const QString &line) { out += textLine(line) + u'\n'; }
    // Running text, in lines that fit 80 columns as the page's source.
    void texts(const QStringList &lines)
    {
        for (const QString &line : lines) {
            // Wrapping works on the escaped text, since it is the source line that has to fit.
            // Each part then goes through text(), because wrapping can bring a word with a leading
            // dot to the start of a line.
            for (const QString &part : WrapHelpLine(escaped(line), QString(), QString()))
                text(part);
        }
    }

    // A section's or a command's blocks; the first needs no paragraph break when it
    // follows a heading.
    void blocks(const QList<HelpBlock> &list, const QString &section, bool afterHeading)
    {
        bool first = afterHeading;
        for (const HelpBlock &block : list) {
            switch (block.kind) {
            case HelpBlock::Kind::Paragraph:
                if (!first)
                    request(QStringLiteral(".PP"));
                texts(block.lines);
                break;
            case HelpBlock::Kind::Item:
                request(QStringLiteral(".TP"));
                // The line after .TP is the tag and what follows is its body, so the term has to
                // stay on one line. RoffSyntax has guarded it already; a guarded line starts with
                // a backslash, so text() adds nothing more.
                text(RoffSyntax(block.term));
                texts(block.lines);
                break;
            case HelpBlock::Kind::Example:
                if (!first)
                    request(QStringLiteral(".PP"));
                if (const QString label = HelpExampleLabel(block, section); !label.isEmpty()) {
                    text(label);
                    request(QStringLiteral(".RS 4"));
                }
                // Without no-fill mode roff would join the command lines of an example into one
                // paragraph.
                request(QStringLiteral(".nf"));
                for (const QString &line : block.lines)
                    text(RoffText(line));
                request(QStringLiteral(".fi"));
                // The same condition as for the label above, so that .RS and .RE stay paired.
                if (!HelpExampleLabel(block, section).isEmpty())
                    request(QStringLiteral(".RE"));
                break;
            }
            first = false;
        }
    }

    void lines(const QStringList &syntax)
    {
        // The break goes between lines, so three usages get two of them; without it they would run
        // together when filled.
        for (qsizetype i = 0; i < syntax.size(); ++i) {
            if (i > 0)
                request(QStringLiteral(".br"));
            text(syntax[i]);
        }
    }
};

} // namespace

QString RoffText(const QString &text)
{
    return textLine(escaped(text));
}

// Collects characters up to the next punctuation mark, styles them as one word and copies the mark
// as it is. "[--all DIR]" becomes [\fB\-\-all\fR \fIDIR\fR]. Marks in a row leave an empty word
// between them, which word() returns without font changes.
QString RoffSyntax(const QString &text)
{
    QString out;
    QString current;
    for (const QChar c : text) {
        if (isPunctuation(c)) {
            out += word(current);
            current.clear();
            out += c;
        } else {
            current += c;
        }
    }
    out += word(current);
    return textLine(out);
}

QString HelpManPage(const HelpDocument &document, const QString &version, const QString &date)
{
    ManWriter man;
    man.request(
        QStringLiteral(".\\\" The manual page of %1, made from its help file by the build.").arg(document.name));
    // The quotes keep a value with spaces one argument of .TH. The three values are filled in by a
    // single arg() call, so a percent sign inside one is not taken for a place marker.
    man.request(QStringLiteral(".TH %1 1 \"%2\" \"Shelvana %3\" \"User Commands\"")
                    .arg(escaped(document.name.toUpper()), escaped(date), escaped(version)));
    // Left-aligned and unhyphenated: option names and paths stay whole.
    man.request(QStringLiteral(".nh"));
    man.request(QStringLiteral(".ad l"));
    man.request(QStringLiteral(".SH NAME"));
    // "name \- summary" is the form that whatis and apropos index.
    man.text(escaped(document.name) + QStringLiteral(" \\- ") + escaped(document.summary));
    man.request(QStringLiteral(".SH SYNOPSIS"));
    QStringList synopses;
    // The name is joined on before styling, so that it is set like the other literal words.
    for (const QString &synopsis : document.synopses)
        synopses.append(RoffSyntax(document.name + u' ' + synopsis));
    man.lines(synopses);
    for (const HelpSection &section : document.sections) {
        man.request(QStringLiteral(".SH ") + escaped(section.title.toUpper()));
        man.blocks(section.blocks, section.title, true);
        // Each command under its usage lines, its text indented below them.
        for (const HelpCommand &command : section.commands) {
            // The first command of a section without blocks follows the heading directly and needs
            // no break. Comparing addresses works because the loop variable refers to the list's
            // own element.
            if (!section.blocks.isEmpty() || &command != &section.commands.first())
                man.request(QStringLiteral(".PP"));
            QStringList usages;
            for (const QString &usage : command.usages)
                usages.append(RoffSyntax(usage));
            man.lines(usages);
            man.request(QStringLiteral(".RS 4"));
            // Usage lines, not a heading, come before this text, so its first paragraph gets a
            // break too.
            man.blocks(command.blocks, section.title, false);
            man.request(QStringLiteral(".RE"));
        }
    }
    return man.out;
}
