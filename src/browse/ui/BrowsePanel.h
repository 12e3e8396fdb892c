#pragma once

#include "browse/BookListController.h"
#include "browse/BrowseList.h"
#include "browse/BrowseListModel.h"

#include <QString>
#include <QWidget>

class Catalogue;
class Dialogs;
class QAction;
class QComboBox;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;

// The "Browse Books" section of the navigation bar: the choice of what is listed, the
// list of names, its quick filter and its context menu. A pick asks the window to fill
// the book list; the panel itself changes no list.
class BrowsePanel : public QWidget
{
    Q_OBJECT

public:
    BrowsePanel(const Catalogue &catalogue, Dialogs &dialogs, QWidget *parent = nullptr);

    // The catalogue the delete command changes (the one the panel lists); without it
    // names cannot be deleted.
    void setWritableCatalogue(Catalogue *catalogue) { m_writable = catalogue; }
    // Whether the "Wish List" module is shown, for the menu's wish list entry.
    void setWishListShown(bool shown) { m_wishListShown = shown; }
    // Whether the window offers the author editor ("&Edit Author...") and the jump to
    // the wish list ("View &Wish List..."); both off until it does.
    void setAuthorEditorAvailable(bool available) { m_authorEditor = available; }
    void setWishListJumpAvailable(bool available) { m_wishListJump = available; }

    BrowseWhat choice() const;
    // Selects the choice and rebuilds the list for it.
    void setChoice(BrowseWhat what);

    BrowseListModel *model() const { return m_model; }
    int selectedIndex() const;
    QString selectedText() const;
    void selectIndex(int index);

    // Rebuilds the list from the tables; the entry with the text that was selected is
    // selected again (the empty entry when none was selected).
    void refresh();
    // Fills the book list with the books of the selected entry; nothing without one.
    void pick();
    // The book list's rebuild of a pick: refresh, then pick the entry again while the
    // book list has items (nothing when the name is gone, so the list keeps its items).
    void rebuildPick(bool listHasItems);
    // The quick filter: the first entry containing the text, and the next one after
    // the selected entry, wrapping around.
    void filterFirst();
    void searchNext();
    // Selects the entry at the position (none below the last) and shows the menu there.
    void showMenuAt(const QPoint &position);
    // Captions, visibility and enabling of the menu entries for the selected entry.
    void prepareMenu();
    void deleteSelected();

    QMenu *menu() const { return Menu_Browse; }

signals:
    void pickRequested(const BookListFill &fill);
    void editAuthorRequested(const QString &key);
    // The jump to the wish list looks for the selected entry's text.
    void wishListRequested(const QString &authorName);
    // A name was deleted from a lookup table.
    void catalogueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();

    const Catalogue &m_catalogue;
    Dialogs &m_dialogs;
    Catalogue *m_writable = nullptr;
    bool m_wishListShown = true;
    bool m_authorEditor = false;
    bool m_wishListJump = false;
    BrowseListModel *m_model;

    QComboBox *Field_BrowseWhat;
    QToolButton *Button_Refresh;
    QListView *List_Browse;
    QLineEdit *Field_Search;
    QPushButton *Button_SearchList;
    QMenu *Menu_Browse;
    QAction *Menu_Browse_View;
    QAction *Menu_Browse_Edit;
    QAction *Menu_Browse_Delete;
    QAction *Menu_Browse_WishList;
};
