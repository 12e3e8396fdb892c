#pragma once

#include <QWidget>

class Catalogue;
class CatalogueChanges;
struct ShellState;

class QLabel;
class QProgressBar;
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
    // The catalogue being loaded or saved, over the whole bar: the caption and a bar of
    // the bytes done of the total (busy without a total). hideProgress() ends it.
    void showProgress(const QString &caption, qint64 done, qint64 total);
    void hideProgress();
    // "N Books In View".
    void showViewCount(const QString &text);
    // The numbers of books and of wish list books, now and after every change.
    void showCounts(const Catalogue &catalogue);
    void followCounts(const Catalogue &catalogue, const CatalogueChanges &changes);
    // The buttons and counts the active module shows.
    void showButtons(const ShellState &state);
    // Printing is enabled where the module allows it and there is something to print.
    void enablePrint(bool enabled);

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
    QWidget *Panel_Progress;
    QLabel *Field_Progress;
    QProgressBar *Progress_Catalogue;
    QLabel *Field_ProgressText; // the share or the megabytes done, beside the bar

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Separators shown with the buttons they separate.
    void setSeparatorsVisible(bool visible);

    QList<QFrame *> m_separators;
};
