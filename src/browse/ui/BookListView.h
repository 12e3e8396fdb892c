#pragma once

#include "browse/BookListController.h"
#include "catalog/CatalogueChanges.h"
#include "settings/MainWindowSettings.h"

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QAction;
class QItemSelectionModel;
class QListView;
class QMenu;
class QStackedWidget;
class QTableView;

// The book list of the main window ("Thumbnails"): the controller's list shown either
// as a grid of cover thumbnails with the caption under each, or as a report table of
// the 19 columns ("Record Key" and "Sort Key" always hidden, the others as checked in
// "Columns Displayed"). Both presentations share one selection.
//
// While the catalogue has no book and no list is showing, the list area shows the ways
// to begin instead of an empty white list; its "Add New Book" is addRequested.
//
// The widget reports what the user does (selection, double click, keys, right click)
// and leaves it to the window to decide what runs: the keys Delete, Enter and Insert
// become deleteRequested, editRequested and addRequested whether or not the window's
// buttons are enabled.
class BookListView : public QWidget
{
    Q_OBJECT

public:
    // Until setController gives it the window's list, the view shows an empty list of
    // its own.
    explicit BookListView(QWidget *parent = nullptr);
    BookListView(BookListController *controller, QWidget *parent);

    // Shows this controller's list; the view's column widths and checks stay.
    void setController(BookListController *controller);

    BookListController *controller() const { return m_controller; }
    BookListModel *model() const { return m_controller->model(); }
    QListView *thumbnailView() const { return m_icons; }
    QTableView *reportView() const { return m_report; }
    QAbstractItemView *currentView() const;

    // The view buttons: shows the list in the other presentation, rebuilds it
    // (thumbnails are made only for a list built for thumbnail view) and selects the
    // book that was selected again.
    void setViewStyle(BookViewStyle style);
    BookViewStyle viewStyle() const { return m_controller->viewStyle(); }
    // Thumbnail options apply to the lists built from now on.
    void setThumbnailSize(bool small);
    void setBorders(bool border);

    // The report columns as the settings keep them: the 19 columns in column order with
    // their remembered widths and whether they are checked. Applies them at once.
    // Shows and hides the columns of the "Columns Displayed" list as the options say,
    // keeping every width.
    void applyShownColumns(const QList<ReportColumnOptions> &columns);
    void setReportColumns(const QList<ReportColumnOptions> &columns);
    QList<ReportColumnOptions> reportColumns() const;
    // The "Columns Displayed" check list, 17 entries in its order.
    void applyColumnChecks(const QList<bool> &checks);
    QList<bool> columnChecks() const { return m_checks; }
    // Remembered widths of the 19 columns: what a shown column is as wide as, and what
    // a hidden one will be again once it is checked.
    QList<int> columnWidths() const { return m_widths; }
    void setColumnWidths(const QList<int> &widths);

    // Sort state, for the settings; setting it does not sort.
    void setSort(int column, bool ascending);
    int sortColumn() const { return m_controller->sortState().column; }
    bool sortAscending() const { return m_controller->sortState().ascending; }

    void fill(const BookListFill &request) { m_controller->fill(request); }
    void RebuildCurrentList() { m_controller->RebuildCurrentList(); }
    // Remembers the selected book, rebuilds the current list and selects it again.
    void rebuildKeepingSelection();
    void ClearBookList() { m_controller->ClearBookList(); }
    QString countText() const { return m_controller->countText(); }

    // The "Record Key" and caption of the selected item; empty when none is selected.
    QString selectedKey() const;
    QString selectedCaption() const;
    // Selects the first item with this key, gives it the focus and scrolls it into
    // view; does nothing when no item has the key.
    void SelectBookByKey(const QString &key);

    // Whether the "Wish List" module is shown: "View &Wish List..." is visible only then.
    void setWishListModuleShown(bool shown);

    // Shows the first steps in the list area while no list is showing and the catalogue
    // has no book, else the list. Follows every filling; the window calls it after
    // other changes to the books.
    void updateEmptyHint();
    // The catalogue is still loading: no hint to begin, only the empty list.
    void setLoading(bool loading);
    // The empty-catalogue hint comes and goes with the books.
    void followChanges(const CatalogueChanges &changes);
    QWidget *emptyHint() const { return m_emptyHint; }
    // The online lookup is a way to begin only while it is switched on.
    void setLookUpOffered(bool offered) { m_hintLookUp->setVisible(offered); }

    // The context menu and its entries, for the window to connect and enable.
    QMenu *Menu_Grid;
    QAction *Menu_Grid_AddBook;
    QAction *Menu_Grid_EditBook;
    QAction *Menu_Grid_DeleteBook;
    QAction *Menu_Grid_DuplicateBook;
    QAction *Menu_Grid_ViewAuthor;
    QAction *Menu_Grid_EditAuthor;
    QAction *Menu_Grid_ViewWishList;
    QMenu *Menu_Grid_Reading;
    QAction *Menu_Grid_MarkReading;
    QAction *Menu_Grid_MarkRead;
    QMenu *Menu_Grid_Rating;
    QAction *N1Star1;
    QAction *N2Star1;
    QAction *N3Star1;
    QAction *N4Star1;
    QAction *N5Star1;
    QAction *None1;

signals:
    // The selection changed: the selected item's key, or empty.
    void selectionChanged(const QString &key);
    // "N Books In View", after every change of the list and every sort.
    void countChanged(const QString &text);
    void editRequested();
    void deleteRequested();
    void addRequested();
    // The empty catalogue's other two ways to begin.
    void importRequested();
    void lookUpRequested();
    // Menu_Grid is about to open for the selected item: the window enables its entries.
    void menuAboutToShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    void buildMenu();
    QWidget *buildEmptyHint();
    void setUpView(QAbstractItemView *view);
    void applyThumbnailGeometry();
    void applyColumns();
    void showSortIndicator();
    void columnResized(int column, int oldWidth, int newWidth);
    void openMenu(QAbstractItemView *view, const QPoint &position);
    void reportSelection();

    BookListController *m_controller = nullptr;
    BookListController *m_ownController = nullptr; // the stand-in until setController
    QStackedWidget *m_stack;
    QListView *m_icons;
    QTableView *m_report;
    QWidget *m_hintLookUp = nullptr; // set while the hint is built, so declared before it
    QWidget *m_emptyHint;
    bool m_loading = false;
    QItemSelectionModel *m_selection = nullptr;
    QList<QMetaObject::Connection> m_controllerConnections;
    QList<int> m_widths;
    QList<bool> m_checks;
    QList<bool> m_hiddenShownFlags; // the settings' flags of the two columns without a check
    bool m_applyingColumns = false;
    bool m_wishListShown = true;
    QString m_lastKey;
};
