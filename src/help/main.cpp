// shelvana-help: makes a program's manual page or shell completion from its help file,
// for the build.
//
//   shelvana-help man|bash|zsh|text SOURCE OUTPUT

#include "core/ShelvanaVersion.h"
#include "help/HelpCompletion.h"
#include "help/HelpDocument.h"
#include "help/HelpManPage.h"
#include "help/HelpText.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

// Checks the call, parses the help file, renders it in the chosen kind and writes the result as
// UTF-8. Each step ends the run on a fault with a message on stderr: status 2 stands for a wrong
// call, 1 for a help file that cannot be used or an output that cannot be written. Status 0 is
// returned after the output has been committed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    const QStringList kinds = {QStringLiteral("man"), QStringLiteral("bash"), QStringLiteral("zsh"),
                               QStringLiteral("text")};
    // The count includes the program's own name. Unknown kinds are turned away here, which lets
    // the selection below end in the plain text without testing for it.
    if (arguments.size() != 4 || !kinds.contains(arguments[1])) {
        err << "Usage: shelvana-help man|bash|zsh|text SOURCE OUTPUT\n";
        return 2;
    }
    const ParsedHelp parsed = ReadHelpFile(arguments[2]);
    if (!parsed.error.isEmpty()) {
        err << "shelvana-help: " << parsed.error << "\n";
        return 1;
    }
    const QString &kind = arguments[1];
    const QString text = kind == QLatin1String("man") ? HelpManPage(parsed.document, QStringLiteral(SHELVANA_VERSION),
                                                                    QStringLiteral(SHELVANA_RELEASE_DATE))
                         : kind == QLatin1String("bash") ? BashCompletion(parsed.document)
                         : kind == QLatin1String("zsh")  ? ZshCompletion(parsed.document)
                                                         : HelpText(parsed.document);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed run
    // leaves an earlier output as it was.
    QSaveFile out(arguments[3]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        err << "shelvana-help: cannot write " << arguments[3] << ": " << out.errorString() << "\n";
        return 1;
    }
    return 0;
}
