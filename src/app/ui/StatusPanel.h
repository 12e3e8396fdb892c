#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;
class QFrame;

// The status bar under the content: the three counts, the view buttons, the print,
// reading, author and wish list buttons, and the busy panel shown while a list is built.
class StatusPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);

    void setWorking(bool on);
    // Separators shown with the buttons they separate.
    void setSeparatorsVisible(bool visible);

    QLabel *Field_CountView;
    QLabel *Field_CountTotal;
    QLabel *Field_WishTotal;
    QLabel *Icon_WishTotal;
    QToolButton *Button_ViewReport;
    QToolButton *Button_ViewThumbnails;
    QToolButton *Button_Print;
    QToolButton *Button_Reading;
    QToolButton *Button_Author;
    QToolButton *Button_WishList;
    QMenu *Menu_Print;
    QMenu *Menu_Reading;
    QWidget *Working;

private:
    QList<QFrame *> m_separators;
};
