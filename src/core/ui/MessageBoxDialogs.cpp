/*
 * Implements the Dialogs interface with Qt's ready-made message boxes and file dialogs, each
 * opened over m_parent. A call returns only once the user has closed the dialog, and events of the
 * program go on being handled meanwhile. Nothing is kept from one call to the next.
 */
#include "core/ui/MessageBoxDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

Dialogs::Answer MessageBoxDialogs::question(const QString &caption, const QString &text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(m_parent, caption, text, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any reply but Yes or No, such as the Cancel button, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

void MessageBoxDialogs::information(const QString &caption, const QString &text)
{
    QMessageBox::information(m_parent, caption, text);
}

void MessageBoxDialogs::warning(const QString &caption, const QString &text)
{
    QMessageBox::warning(m_parent, caption, text);
}

void MessageBoxDialogs::error(const QString &caption, const QString &text)
{
    QMessageBox::critical(m_parent, caption, text);
}

// Returns an empty text when the user cancels, as the two other file dialogs below do.
QString MessageBoxDialogs::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString MessageBoxDialogs::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, folder, filter);
}

QString MessageBoxDialogs::folderName(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}
