/*
 * Answers requests for help and words the usage errors of shelvana-cli, all from one parsed help
 * document. RunCliHelp returns -1 when the arguments ask for no help, so its caller can go on to
 * the command itself. The two usage error functions write to err and give 2, which a caller can
 * return as its own exit status.
 */
#include "cli/CliHelp.h"

#include "help/HelpText.h"

namespace {

constexpr int kNotHelp = -1;
constexpr int kOk = 0;
constexpr int kUsage = 2;

} // namespace

const HelpDocument &CliHelp()
{
    // Read on the first call and kept until the program ends, so references into it stay good
    // between calls.
    static const HelpDocument document = ReadHelpFile(QStringLiteral(":/help/shelvana-cli.help")).document;
    return document;
}

int RunCliHelp(const CliArguments &arguments, QTextStream &out, QTextStream &err)
{
    const bool asked = arguments.has(QStringLiteral("--help")) || arguments.has(QStringLiteral("-h"));
    const QStringList &positional = arguments.positional();
    // "COMMAND --help" (the command help's too), or "help [COMMAND]".
    QString name;
    if (asked) {
        // Empty when no command is named, which leads to the whole help below.
        name = positional.value(0);
    } else if (positional.value(0) == QLatin1String("help")) {
        // The word "help" counts too: "help report" has size 2.
        if (positional.size() > 2)
            return CliUsageError(err, QStringLiteral("help takes one command"));
        name = positional.value(1);
    } else {
        return kNotHelp;
    }
    if (name.isEmpty()) {
        out << HelpText(CliHelp());
        return kOk;
    }
    const HelpCommand *command = CliHelp().command(name);
    if (!command)
        return CliUsageError(err, QStringLiteral("unknown command ") + name);
    out << CommandHelpText(CliHelp(), *command);
    return kOk;
}

int CliUsageError(QTextStream &err, const QString &problem)
{
    err << "shelvana-cli: " << problem << "\n\n" << UsageText(CliHelp());
    return kUsage;
}

int CliCommandUsageError(QTextStream &err, const QString &command, const QString &problem)
{
    err << "shelvana-cli: " << problem << "\n";
    if (const HelpCommand *found = CliHelp().command(command))
        err << CommandUsageText(CliHelp(), *found);
    return kUsage;
}
