/*
 * Makes flat, left-aligned buttons and shows the active one in bold.
 */
#include "core/ui/ModuleButton.h"

#include <QPushButton>

QPushButton *makeModuleButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px;"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setModuleButtonActive(QPushButton *button, bool active)
{
    // Starts from the button's own font so that family and size stay and only the weight changes.
    QFont font = button->font();
    font.setBold(active);
    button->setFont(font);
}
