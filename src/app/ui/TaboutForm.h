#pragma once

#include <QDialog>

// The About window: product, version and where to find more.
class TaboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TaboutForm(QWidget *parent = nullptr);
};
