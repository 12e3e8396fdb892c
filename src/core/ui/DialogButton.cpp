/*
 * Creates a named push button with auto-default off, which a dialog parent would otherwise turn
 * on.
 */
#include "core/ui/DialogButton.h"

#include <QPushButton>

QPushButton *makeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}
