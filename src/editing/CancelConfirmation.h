#pragma once

#include <QString>

class Dialogs;

// An editor closed without saving asks once whether the user really wishes to cancel;
// once confirmed, closing does not ask again. Returns whether the editor may close.
bool ConfirmCancel(bool &confirmed, Dialogs &dialogs, const QString &caption, const QString &question);
