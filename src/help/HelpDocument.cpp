/*
 * Reads the line-based help format into a HelpDocument and answers lookups on it. ParseHelp goes
 * through the text once, with a Reader holding the current command and the block still open for
 * text; directives start new parts, and other lines fill the open block. It stops at the first
 * mistake and returns an empty document with an error text, so callers check the error first.
 * ReadHelpFile does the same for a file and puts the path in front of the message.
 */
#include "help/HelpDocument.h"

#include <QFile>

namespace {

// Where the text lines being read go.
struct Reader
{
    HelpDocument document;
    HelpCommand *command = nullptr;
    HelpBlock *open = nullptr; // the paragraph or item that takes the next text line

    // The list that new blocks join: the current command's, else the last section's, or null
    // before the first section.
    QList<HelpBlock> *blocks()
    {
        if (command)
            return &command->blocks;
        return document.sections.isEmpty() ? nullptr : &document.sections.last().blocks;
    }

    // Appends an empty block and returns a pointer into the list, which holds only until the next
    // block is appended there. Null means there is no section yet.
    HelpBlock *add(HelpBlock::Kind kind, const QString &term = QString())
    {
        QList<HelpBlock> *list = blocks();
        if (!list)
            return nullptr;
        list->append(HelpBlock{kind, term, {}});
        return &list->last();
    }
};

} // namespace

// The label to put before an example block: empty in a section titled "Examples" in any case,
// where it would repeat the title, else singular or plural by the number of lines.
QString HelpExampleLabel(const HelpBlock &example, const QString &sectionTitle)
{
    if (sectionTitle.compare(QLatin1String("EXAMPLES"), Qt::CaseInsensitive) == 0)
        return QString();
    return example.lines.size() == 1 ? QStringLiteral("Example:") : QStringLiteral("Examples:");
}

// The commands of all sections in document order. The pointers lead into this document's own
// lists, so they must not outlive it or a change to its sections.
QList<const HelpCommand *> HelpDocument::commands() const
{
    QList<const HelpCommand *> all;
    for (const HelpSection &section : sections) {
        for (const HelpCommand &c : section.commands)
            all.append(&c);
    }
    return all;
}

const HelpCommand *HelpDocument::command(const QString &commandName) const
{
    for (const HelpCommand *c : commands()) {
        if (c->name == commandName)
            return c;
    }
    return nullptr;
}

// A @values line takes precedence, even for COMMAND; without one, COMMAND stands for the names of
// all commands. An unknown placeholder gives an empty list.
QStringList HelpDocument::valuesOf(const QString &placeholder) const
{
    for (const auto &[name, words] : values) {
        if (name == placeholder)
            return words;
    }
    if (placeholder == QLatin1String("COMMAND")) {
        QStringList names;
        for (const HelpCommand *c : commands())
            names.append(c->name);
        return names;
    }
    return {};
}

ParsedHelp ParseHelp(const QString &text)
{
    Reader r;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // Counts lines from 1 for the reader. The message is inserted last, so a "%1" quoted from
        // the help text stays as it is.
        const auto fail = [n](const QString &what) {
            return ParsedHelp{{}, QStringLiteral("line %1: %2").arg(n + 1).arg(what)};
        };
        // Tested on the untrimmed line: an indented "#" is ordinary text. A comment doesn't end
        // the open paragraph.
        if (lines[n].startsWith(u'#'))
            continue;
        if (line.isEmpty()) {
            r.open = nullptr;
            continue;
        }
        if (!line.startsWith(u'@')) {
            if (!r.open) {
                r.open = r.add(HelpBlock::Kind::Paragraph);
                if (!r.open)
                    return fail(QStringLiteral("text before the first @section"));
            }
            r.open->lines.append(line);
            continue;
        }
        const qsizetype space = line.indexOf(u' ');
        // For "@usage convert FILE" the space is at 6, so 5 characters after the "@" are taken; a
        // length of -1 takes the whole line.
        const QString directive = line.mid(1, space < 0 ? -1 : space - 1);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (rest.isEmpty())
            return fail(QStringLiteral("@%1 needs a value").arg(directive));
        // Cleared before the branches append to lists, as appending can move the block it points
        // to.
        r.open = nullptr;
        if (directive == QLatin1String("name")) {
            r.document.name = rest;
        } else if (directive == QLatin1String("summary")) {
            r.document.summary = rest;
        } else if (directive == QLatin1String("synopsis")) {
            r.document.synopses.append(rest);
        } else if (directive == QLatin1String("prefix")) {
            r.document.prefix = rest;
        } else if (directive == QLatin1String("section")) {
            r.document.sections.append(HelpSection{rest, {}, {}});
            // Until the next @command, blocks belong to the section itself.
            r.command = nullptr;
        } else if (directive == QLatin1String("command")) {
            if (r.document.sections.isEmpty())
                return fail(QStringLiteral("@command outside a section"));
            // Names must be unique across all sections, because lookups go by name alone.
            if (r.document.command(rest))
                return fail(QStringLiteral("a second command named ") + rest);
            r.document.sections.last().commands.append(HelpCommand{rest, {}, {}});
            r.command = &r.document.sections.last().commands.last();
        } else if (directive == QLatin1String("usage")) {
            if (!r.command)
                return fail(QStringLiteral("@usage outside a command"));
            // The completion scripts find a command's usages by their first word, so it has to be
            // the name.
            if (rest.section(u' ', 0, 0) != r.command->name)
                return fail(QStringLiteral("a usage of %1 starts with another name").arg(r.command->name));
            r.command->usages.append(rest);
        } else if (directive == QLatin1String("item")) {
            r.open = r.add(HelpBlock::Kind::Item, rest);
            if (!r.open)
                return fail(QStringLiteral("@item outside a section"));
        } else if (directive == QLatin1String("example")) {
            QList<HelpBlock> *list = r.blocks();
            if (!list)
                return fail(QStringLiteral("@example outside a section"));
            // Examples on successive lines share one block; a blank line between them starts
            // another. There is a previous line to look at, since a section must have come first.
            if (list->isEmpty() || list->last().kind != HelpBlock::Kind::Example || lines[n - 1].trimmed().isEmpty())
                list->append(HelpBlock{HelpBlock::Kind::Example, {}, {}});
            list->last().lines.append(rest);
        } else if (directive == QLatin1String("values")) {
            // "FORMAT json|csv" gives the placeholder "FORMAT" with the words "json" and "csv".
            const QString placeholder = rest.section(u' ', 0, 0);
            const QString words = rest.section(u' ', 1).trimmed();
            if (words.isEmpty())
                return fail(QStringLiteral("@values %1 names no words").arg(placeholder));
            r.document.values.append({placeholder, words.split(u'|')});
        } else {
            return fail(QStringLiteral("unknown directive @") + directive);
        }
    }
    // Checked at the end because @name may stand anywhere; the message has no line number.
    if (r.document.name.isEmpty())
        return ParsedHelp{{}, QStringLiteral("no @name")};
    return ParsedHelp{r.document, {}};
}

ParsedHelp ReadHelpFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ParsedHelp{{}, QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    ParsedHelp parsed = ParseHelp(QString::fromUtf8(file.readAll()));
    if (!parsed.error.isEmpty())
        parsed.error = path + QStringLiteral(", ") + parsed.error;
    return parsed;
}
