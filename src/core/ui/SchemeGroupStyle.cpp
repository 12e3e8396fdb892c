/*
 * Fills a group box style sheet with the given colour for the gradient's lower end and a darker
 * shade of it for the frame.
 */
#include "core/ui/SchemeGroupStyle.h"

QString SchemeGroupBoxStyle(const QColor &schemeColor)
{
    // darker(140) divides the colour's HSV value by 1.4, so 210 becomes 150.
    return QStringLiteral("QGroupBox {"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                          " stop:0 #ffffff, stop:1 %1);"
                          " border: 1px solid %2; border-radius: 4px;"
                          " margin-top: 2.2ex; padding: 1.2ex 6px 4px 6px; }"
                          "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                          " left: 8px; padding: 0 3px; }")
        .arg(schemeColor.name(), schemeColor.darker(140).name());
}
