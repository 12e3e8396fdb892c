#pragma once

#include <QLineEdit>

// An ISBN entry field.
class IsbnField : public QLineEdit
{
    Q_OBJECT

public:
    explicit IsbnField(QWidget *parent = nullptr);
};
