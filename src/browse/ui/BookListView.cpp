#include "BookListView.h"

BookListView::BookListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Thumbnails"));
}
