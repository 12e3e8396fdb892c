#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Dialogs answered in advance. Questions take the queued answers in turn (No when
// none is left, so an unexpected question never confirms a destructive command);
// file dialogs take the queued paths. Everything shown is recorded.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind; // "question", "information", "warning", "error", "open", "save", "folder"
        QString caption;
        QString text;
    };

    void answer(Answer answer) { m_answers.enqueue(answer); }
    void choosePath(const QString &path) { m_paths.enqueue(path); }

    const QList<Shown> &shown() const { return m_shown; }
    Shown last() const { return m_shown.isEmpty() ? Shown{} : m_shown.last(); }
    void clear() { m_shown.clear(); }

    Answer question(const QString &caption, const QString &text, bool withCancel) override;
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString folderName(const QString &caption, const QString &folder) override;

private:
    QString nextPath(const QString &kind, const QString &caption);

    QQueue<Answer> m_answers;
    QQueue<QString> m_paths;
    QList<Shown> m_shown;
};
