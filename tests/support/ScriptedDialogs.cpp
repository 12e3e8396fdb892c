/*
 * Stands in for real dialogs: every call is appended to m_shown, and one that needs a result takes
 * the next entry of a queue. The three file dialogs share m_paths through nextPath(), so paths
 * have to be queued in the order the dialogs open, whatever their kind.
 */
#include "support/ScriptedDialogs.h"

Dialogs::Answer ScriptedDialogs::question(const QString &caption, const QString &text, bool)
{
    m_shown.append({QStringLiteral("question"), caption, text});
    return m_answers.isEmpty() ? Answer::No : m_answers.dequeue();
}

void ScriptedDialogs::information(const QString &caption, const QString &text)
{
    m_shown.append({QStringLiteral("information"), caption, text});
}

void ScriptedDialogs::warning(const QString &caption, const QString &text)
{
    m_shown.append({QStringLiteral("warning"), caption, text});
}

void ScriptedDialogs::error(const QString &caption, const QString &text)
{
    m_shown.append({QStringLiteral("error"), caption, text});
}

QString ScriptedDialogs::nextPath(const QString &kind, const QString &caption)
{
    m_shown.append({kind, caption, QString()});
    // With no path left the result is empty, as from a file dialog the user cancelled.
    return m_paths.isEmpty() ? QString() : m_paths.dequeue();
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &, const QString &)
{
    return nextPath(QStringLiteral("open"), caption);
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &, const QString &)
{
    return nextPath(QStringLiteral("save"), caption);
}

QString ScriptedDialogs::folderName(const QString &caption, const QString &)
{
    return nextPath(QStringLiteral("folder"), caption);
}
