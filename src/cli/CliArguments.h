#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The command line of shelvana-cli split into options and the other arguments, the same way
// for every command:
//
//   --name VALUE and --name=VALUE   an option that takes a value (the next argument is its
//                                   value whatever it looks like, "-" included)
//   --name, -h                      an option that takes none
//   --                              ends the options: every argument after it is an argument,
//                                   even one that starts with "-"
//   -                               an argument: standard input or standard output
//   -x, -3.20                       arguments too: one dash makes no option but -h
//
// Which options take a value is known here for every command, so that the command itself can
// be found past them; each command then takes the options it knows and refuses the others.
struct CliOption
{
    QString name;  // "--sort"
    QString value; // null for an option without a value
};

class CliArguments
{
public:
    static CliArguments parse(const QStringList &arguments);

    // The arguments that are no options, the command first.
    const QStringList &positional() const { return m_positional; }
    QString command() const { return m_positional.value(0); }
    // The options in the order given.
    const QList<CliOption> &options() const { return m_options; }
    bool has(const QString &name) const;
    // The value of the option's last use; null when it is not given (see has() for options
    // without a value).
    QString value(const QString &name) const;
    // What is wrong with the command line as a whole ("--sort needs a value"); empty when
    // nothing is.
    const QString &problem() const { return m_problem; }

private:
    QStringList m_positional;
    QList<CliOption> m_options;
    QString m_problem;
};

// Whether an option of some command takes a value.
bool CliOptionTakesValue(const QString &name);
