#pragma once

#include <QColor>
#include <QString>

// The style sheet of the group boxes of the option and statistics pages: shaded from
// white at the top to the colour scheme's colour at the bottom, with a darker frame.
QString SchemeGroupBoxStyle(const QColor &schemeColor);
