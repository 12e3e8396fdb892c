/*
 * Declares the Dialogs implementation that shows real windows, so that code holding a Dialogs
 * reference, such as an editor's close(), needs no knowledge of Qt's dialog classes.
 */
#pragma once

#include "core/Dialogs.h"

class QWidget;

// The real dialogs: message boxes and the file dialogs, parented to a window.
class MessageBoxDialogs : public Dialogs
{
public:
    explicit MessageBoxDialogs(QWidget *parent = nullptr) : m_parent(parent) {}

    Answer question(const QString &caption, const QString &text, bool withCancel) override;
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString folderName(const QString &caption, const QString &folder) override;

private:
    // Not owned: it must outlive the calls made here. Null opens the dialogs without a parent.
    QWidget *m_parent;
};
