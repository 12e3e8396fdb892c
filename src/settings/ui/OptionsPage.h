#pragma once

#include <QWidget>

// The program options of the main window, on three tabs.
class OptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPage(QWidget *parent = nullptr);
};
