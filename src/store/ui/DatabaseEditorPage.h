#pragma once

#include <QWidget>

// The database editor: every table of the catalogue as it is stored.
class DatabaseEditorPage : public QWidget
{
    Q_OBJECT

public:
    explicit DatabaseEditorPage(QWidget *parent = nullptr);
};
