#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The help of a program, written once in a .help file beside its code, from which the
// build makes its --help text, its manual page and, for shelvana-cli, the shell
// completions.
//
// The file is read line by line:
//
//   # a comment                  (only where '#' is the line's first character)
//   @name shelvana-cli           the program's name
//   @summary one line            what it is, for the NAME line of the manual page
//   @synopsis ARGUMENTS          a way to call it, after the program's name (repeatable)
//   @prefix [--data-dir DIR]     what stands between the program's name and a command's
//                                usage in that command's own usage lines
//   @section TITLE               starts a section of the manual page (DESCRIPTION, OPTIONS,
//                                COMMANDS, FILES, ENVIRONMENT, EXIT STATUS, SEE ALSO, ...)
//   @command NAME                starts a command of the current section
//   @usage ARGUMENTS             a usage line of the current command, starting with its name
//   @item TERM                   a term (an option, a file, a variable) explained by the
//                                paragraph that follows it
//   @example LINE                a command line shown as an example; lines in a row are one
//                                example
//   @values PLACEHOLDER a|b|c    the words a placeholder of the usages stands for, for the
//                                shell completions; <files> and <dirs> complete file names
//                                and folders
//
// Every other line is text: lines in a row are one paragraph, and an empty line ends it.
// Text is written as it reads; the renderers wrap it and escape what the manual page's
// format would take as markup. In usage lines, synopses and terms, a word starting with
// '-' is an option, a word in capitals a placeholder, and "a|b" a choice.

struct HelpBlock
{
    enum class Kind
    {
        Paragraph,
        Item,
        Example
    };
    Kind kind = Kind::Paragraph;
    QString term;      // an item's term
    QStringList lines; // the text's lines, or an example's command lines
};

// The label above an example, "Example:" or "Examples:"; none in a section of examples.
QString HelpExampleLabel(const HelpBlock &example, const QString &sectionTitle);

struct HelpCommand
{
    QString name;
    QStringList usages;
    QList<HelpBlock> blocks;
};

struct HelpSection
{
    QString title;
    QList<HelpBlock> blocks;
    QList<HelpCommand> commands; // after the blocks
};

struct HelpDocument
{
    QString name;
    QString summary;
    QString prefix;
    QStringList synopses;
    QList<HelpSection> sections;
    QList<std::pair<QString, QStringList>> values;

    // Every command of every section, in the order of the file.
    QList<const HelpCommand *> commands() const;
    const HelpCommand *command(const QString &name) const;
    // The words a placeholder stands for; the command names for COMMAND unless given.
    QStringList valuesOf(const QString &placeholder) const;
};

struct ParsedHelp
{
    HelpDocument document;
    QString error; // "line N: what is wrong"; empty when the file was read
};

ParsedHelp ParseHelp(const QString &text);
// Reads and parses a help file (a path or a resource); a fault is told in `error`.
ParsedHelp ReadHelpFile(const QString &path);
