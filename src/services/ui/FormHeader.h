#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The white band at the top of the services' windows: an icon and the bold title.
QWidget *makeFormHeader(const QIcon &icon, const QString &title, QWidget *parent);
