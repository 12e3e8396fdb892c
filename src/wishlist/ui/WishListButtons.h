#pragma once

#include "wishlist/WishListRows.h"

#include <QList>
#include <QObject>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
class WishListPage;

// The buttons of the "Wish List" module in the navigation bar: in its "Common Actions"
// section "  Add New Book", "  Edit Selected Book", "  Delete Selected Book" and "  Move"
// up and down; in its "Wish List" section the five view buttons, the active one in bold.
// They run the page's commands and follow what the selected row allows.
class WishListButtons : public QObject
{
    Q_OBJECT

public:
    // The buttons are made as children of `parent` (the module's panel) and belong there
    // once placed.
    WishListButtons(WishListPage &page, QWidget *parent);

    void placeInto(QVBoxLayout *commonActions, QVBoxLayout *views);

    QPushButton *viewButton(WishListView view) const { return m_views.value(int(view)); }

    QPushButton *Button_WishAddBook;
    QPushButton *Button_WishEditBook;
    QPushButton *Button_WishDeleteBook;
    QWidget *Panel_WishMove;
    QToolButton *Button_WishMoveUp;
    QToolButton *Button_WishMoveDown;

private:
    void followState();
    void followView();

    WishListPage &m_page;
    QList<QPushButton *> m_views;
};
