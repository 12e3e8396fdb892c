#pragma once

#include <QWidget>

// The book list of the main window: thumbnails or a report table.
class BookListView : public QWidget
{
    Q_OBJECT

public:
    explicit BookListView(QWidget *parent = nullptr);
};
