#pragma once

#include "app/ColorScheme.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

// One module of the navigation bar: titled sections stacked from the top.
class ModulePanel : public QWidget
{
    Q_OBJECT

public:
    explicit ModulePanel(QWidget *parent = nullptr);

    // Adds a section with a gradient header; returns the layout its controls go into.
    // A filling section takes the height left below the sections (a list, say).
    QVBoxLayout *addSection(const QString &title, bool filling = false);
    // A button of the module's own, flat, with its caption as given (two leading blanks).
    class QPushButton *addButton(QVBoxLayout *section, const QString &objectName, const QString &caption);
    void setScheme(const ColorScheme &scheme);

private:
    QVBoxLayout *m_layout;
    QList<QLabel *> m_headers;
};
