#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button of a dialog, named for findChild, that Enter in a field does not press:
// only the buttons meant as the dialog's default take Enter.
QPushButton *makeButton(const QString &objectName, const QString &text, QWidget *parent);
