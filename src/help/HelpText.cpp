/*
 * Lays out a help document as plain text: the whole help, the short usage listing and the help of
 * one command. The public functions build one string through shared helpers that choose the
 * indents, and WrapHelpLine does the line breaking for them. Example lines bypass the wrapping and
 * come out as written.
 */
#include "help/HelpText.h"

namespace {

constexpr int kIndent = 2;
// Added to the indent of whatever the text belongs to, so the steps add up: a command's text
// starts at column 6, an item's text within it at column 10.
constexpr int kTextIndent = 4; // a term's text, and a command's text below its usage lines

// Words of a line; what stands between brackets stays one word.
QStringList words(const QString &text)
{
    QStringList found;
    QString word;
    // Counts open brackets, so "[--data-dir DIR] FILE" gives two words and nested brackets stay
    // together. A closing bracket without an opening one leaves the depth at zero, and an unclosed
    // one keeps the rest of the line in one word.
    int depth = 0;
    for (const QChar c : text) {
        // Runs of spaces make no empty words, so wrapped text has single spaces outside brackets.
        if (c == u' ' && depth == 0) {
            if (!word.isEmpty())
                found.append(word);
            word.clear();
            continue;
        }
        if (c == u'[')
            ++depth;
        else if (c == u']' && depth > 0)
            --depth;
        word += c;
    }
    if (!word.isEmpty())
        found.append(word);
    return found;
}

QString spaces(int n)
{
    return QString(n, u' ');
}

void addLines(QString &out, const QStringList &lines)
{
    for (const QString &line : lines)
        out += line + u'\n';
}

// The blocks of a section (or of a command in it) titled `section`.
void addBlocks(QString &out, const QList<HelpBlock> &blocks, int indent, const QString &section)
{
    const HelpBlock *previous = nullptr;
    for (const HelpBlock &block : blocks) {
        // Items in a row make one list; everything else stands apart.
        if (previous && !(previous->kind == HelpBlock::Kind::Item && block.kind == HelpBlock::Kind::Item))
            out += u'\n';
        previous = &block;
        // The line breaks of the help file are dropped here, and the text is filled anew to the
        // width.
        const QString text = block.lines.join(u' ');
        switch (block.kind) {
        case HelpBlock::Kind::Paragraph:
            addLines(out, WrapHelpLine(text, spaces(indent), spaces(indent)));
            break;
        case HelpBlock::Kind::Item:
            addLines(out, WrapHelpLine(block.term, spaces(indent), spaces(indent + kTextIndent)));
            // Wrapping an empty text still returns one line, which would show as a line of blanks
            // below the term.
            if (!text.isEmpty())
                addLines(out, WrapHelpLine(text, spaces(indent + kTextIndent), spaces(indent + kTextIndent)));
            break;
        case HelpBlock::Kind::Example: {
            const QString label = HelpExampleLabel(block, section);
            if (!label.isEmpty())
                out += spaces(indent) + label + u'\n';
            // Not wrapped, so that a command can be copied in one piece. The extra indent sets the
            // lines off from a label and is left out when there is none.
            for (const QString &line : block.lines)
                out += spaces(label.isEmpty() ? indent : indent + kIndent) + line + u'\n';
            break;
        }
        }
    }
}

// The first usage follows "Usage: " and later ones follow seven spaces, so the program names stand
// in one column. A wrapped usage goes on at column 11, four past the name.
void addUsageLines(QString &out, const QString &name, const QStringList &usages)
{
    const QString first = QStringLiteral("Usage: ");
    for (qsizetype i = 0; i < usages.size(); ++i) {
        const QString lead = (i == 0 ? first : spaces(int(first.size()))) + name + u' ';
        addLines(out, WrapHelpLine(usages[i], lead, spaces(int(first.size()) + kTextIndent)));
    }
}

QString commandLead(const HelpDocument &document)
{
    return document.prefix.isEmpty() ? document.name : document.name + u' ' + document.prefix;
}

} // namespace

// Fills lines greedily, counting the lead as part of the width. With empty leads and a width of
// 10, "abcd efgh ij" gives "abcd efgh" (9 columns) and "ij", since adding it would take 12.
QStringList WrapHelpLine(const QString &text, const QString &first, const QString &rest, int width)
{
    QStringList lines;
    QString line = first;
    // True while the line holds nothing but its lead. A word that is too long is then placed
    // anyway, and no separating space is added, so a lead has to bring its own.
    bool empty = true;
    for (const QString &word : words(text)) {
        if (!empty && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line = rest;
            empty = true;
        }
        line += (empty ? QString() : QStringLiteral(" ")) + word;
        empty = false;
    }
    // Appended even without words, so the result has at least one line; a usage without arguments
    // still shows the program's name this way.
    lines.append(line);
    return lines;
}

QString HelpText(const HelpDocument &document)
{
    QString out = document.summary.isEmpty() ? document.name + u'\n'
                                             : document.name + QStringLiteral(" - ") + document.summary + u'\n';
    out += u'\n';
    addUsageLines(out, document.name, document.synopses);
    for (const HelpSection &section : document.sections) {
        out += u'\n' + section.title + u'\n';
        addBlocks(out, section.blocks, kIndent, section.title);
        for (const HelpCommand &command : section.commands) {
            // A blank line sets a command off from what precedes it, except directly below the
            // section's title.
            if (&command != &section.commands.first() || !section.blocks.isEmpty())
                out += u'\n';
            // Wrapped usage goes on at column 10, deeper than the command's text at column 6, so
            // the two can be told apart.
            for (const QString &usage : command.usages)
                addLines(out, WrapHelpLine(usage, spaces(kIndent), spaces(kIndent + 2 * kTextIndent)));
            addBlocks(out, command.blocks, kIndent + kTextIndent, section.title);
        }
    }
    return out;
}

QString UsageText(const HelpDocument &document)
{
    QString out;
    addUsageLines(out, document.name, document.synopses);
    const QList<const HelpCommand *> commands = document.commands();
    if (!commands.isEmpty()) {
        out += QStringLiteral("\nCommands:\n");
        for (const HelpCommand *command : commands) {
            for (const QString &usage : command->usages)
                addLines(out, WrapHelpLine(usage, spaces(kIndent), spaces(kIndent + 2 * kTextIndent)));
        }
        out += u'\n';
        // One arg() call fills both places of %1. The sentence is wrapped because its length
        // depends on the program's name.
        addLines(out,
                 WrapHelpLine(QStringLiteral("\"%1 --help\" tells of every command and option, \"%1 help COMMAND\" "
                                             "of one.")
                                  .arg(document.name),
                              QString(), QString()));
    } else {
        out += QStringLiteral("\n\"%1 --help\" tells more.\n").arg(document.name);
    }
    return out;
}

QString CommandUsageText(const HelpDocument &document, const HelpCommand &command)
{
    QString out;
    // The prefix belongs to the lead and not to the usages, so it is repeated on each usage line
    // but is not itself wrapped.
    addUsageLines(out, commandLead(document), command.usages);
    return out;
}

QString CommandHelpText(const HelpDocument &document, const HelpCommand &command)
{
    QString out = CommandUsageText(document, command);
    if (!command.blocks.isEmpty()) {
        out += u'\n';
        // The command stands here by itself, so its text moves out to the section indent and no
        // section title is passed on.
        addBlocks(out, command.blocks, kIndent, QString());
    }
    return out;
}
