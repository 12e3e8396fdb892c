#pragma once

#include <QString>
#include <QStringList>

// Every message box, question and file dialog goes through this interface, so that
// tests answer them in advance instead of waiting on a modal window.
class Dialogs
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~Dialogs() = default;

    // A Yes/No question (with Cancel when asked for); the caption names the command.
    virtual Answer question(const QString &caption, const QString &text, bool withCancel = false) = 0;
    virtual void information(const QString &caption, const QString &text) = 0;
    // A refusal: warning icon, OK button.
    virtual void warning(const QString &caption, const QString &text) = 0;
    // A failure, typically naming the failing path.
    virtual void error(const QString &caption, const QString &text) = 0;

    // File and folder choosers; the empty text when the user cancels.
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString folderName(const QString &caption, const QString &folder) = 0;
};
