#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A command button of a module's panel in the navigation bar: flat, pointing hand, its
// caption on the left as given (with its two leading blanks).
QPushButton *makeModuleButton(QWidget *parent, const QString &objectName, const QString &caption);
// The button of the view or page a module shows now is bold, the others are not.
void setModuleButtonActive(QPushButton *button, bool active);
