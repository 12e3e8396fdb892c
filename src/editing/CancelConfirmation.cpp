/*
 * Asks the cancel question only while the caller's flag is false, storing a Yes there.
 */
#include "editing/CancelConfirmation.h"

#include "core/Dialogs.h"

bool ConfirmCancel(bool &confirmed, Dialogs &dialogs, const QString &caption, const QString &question)
{
    if (!confirmed)
        confirmed = dialogs.question(caption, question) == Dialogs::Answer::Yes;
    return confirmed;
}
