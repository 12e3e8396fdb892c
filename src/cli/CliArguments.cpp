#include "cli/CliArguments.h"

#include <QSet>

bool CliOptionTakesValue(const QString &name)
{
    static const QSet<QString> valued = {
        // every command
        QStringLiteral("--data-dir"),
        // dump, list, wishlist
        QStringLiteral("--format"),
        QStringLiteral("--sort"),
        QStringLiteral("--today"),
        // report
        QStringLiteral("--pdf"),
        QStringLiteral("--printed-at"),
        // backup
        QStringLiteral("--dir"),
        // site
        QStringLiteral("--template-set"),
        QStringLiteral("--out"),
        QStringLiteral("--reading"),
        QStringLiteral("--links"),
        QStringLiteral("--index-name"),
        QStringLiteral("--author-index-name"),
        QStringLiteral("--reading-name"),
        QStringLiteral("--wishlist-name"),
        QStringLiteral("--book"),
        QStringLiteral("--index"),
        QStringLiteral("--reading-template"),
        QStringLiteral("--author"),
        QStringLiteral("--author-index"),
        QStringLiteral("--wishlist"),
    };
    return valued.contains(name);
}

CliArguments CliArguments::parse(const QStringList &arguments)
{
    CliArguments parsed;
    bool optionsEnded = false;
    const auto tell = [&parsed](const QString &problem) {
        if (parsed.m_problem.isEmpty())
            parsed.m_problem = problem;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Only "--name" and "-h" are options: other texts with one dash ("-x", "-3.20") are
        // arguments, as they always were, so a search for them needs no "--".
        if (optionsEnded || !(arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-h"))) {
            parsed.m_positional.append(arg);
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (const qsizetype equals = arg.indexOf(u'=');
                   arg.startsWith(QLatin1String("--")) && equals > 2 && CliOptionTakesValue(arg.left(equals))) {
            // --name=value: the value may be empty, and may hold "=" itself. An option that
            // takes no value stays whole, and its command refuses it as an option it does
            // not know.
            QString value = arg.mid(equals + 1);
            if (value.isNull())
                value = QLatin1String("");
            parsed.m_options.append({arg.left(equals), value});
        } else if (CliOptionTakesValue(arg)) {
            if (i + 1 >= arguments.size()) {
                parsed.m_options.append({arg, QString()});
                tell(arg + QStringLiteral(" needs a value"));
            } else {
                parsed.m_options.append({arg, arguments[++i]});
            }
        } else {
            parsed.m_options.append({arg, QString()});
        }
    }
    return parsed;
}

bool CliArguments::has(const QString &name) const
{
    for (const CliOption &option : m_options) {
        if (option.name == name)
            return true;
    }
    return false;
}

QString CliArguments::value(const QString &name) const
{
    for (qsizetype i = m_options.size() - 1; i >= 0; --i) {
        if (m_options[i].name == name)
            return m_options[i].value;
    }
    return QString();
}
