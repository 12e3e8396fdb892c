/*
 * Splits the command line in one pass; "--" ends option handling, and other arguments starting
 * with "-" are skipped.
 */
#include "app/StartArguments.h"

StartArguments StartArguments::parse(const QStringList &args)
{
    StartArguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--data-dir")) {
            // A trailing "--data-dir" without a value leaves dataDir empty.
            if (i + 1 < args.size())
                parsed.dataDir = args.at(++i);
        } else if (arg == QLatin1String("--")) {
            parsed.files += args.mid(i + 1);
            break;
        } else if (!arg.startsWith(u'-')) {
            parsed.files.append(arg);
        }
    }
    return parsed;
}
