#pragma once

#include "store/CellSearch.h"

#include <QList>
#include <QTableView>

class WishListModel;

// The grid `WishList` of the "Wish List" module: a table view over the view's model.
// The hidden columns 0, 1, 11 and 12 take no room, the others keep the widths the user
// gives them ("Wishlist Columns Width"); author rows are kAuthorRowHeight high and the
// colours and fonts come from the model. The header row shows only with "Show Column
// Headers". Keys and mouse are passed on as requests; the page runs the commands.
//
// Row heights are set without the view following each one, so that a view of 100,000
// books with 20,000 authors is laid out at once.
class WishListGrid : public QTableView
{
    Q_OBJECT

public:
    // Book rows: the height of a 9-point line with its margins.
    static constexpr int kBookRowHeight = 20;

    explicit WishListGrid(QWidget *parent = nullptr);

    void setWishListModel(WishListModel *model);
    WishListModel *wishListModel() const { return m_model; }

    // The widths of columns 2 to 11, as MainWindowOptions::wishlistColumnWidths keeps
    // them; the hidden ones stay hidden whatever their width.
    void setColumnWidths(const QList<int> &widths);
    QList<int> columnWidths() const { return m_widths; }
    void setHeaderShown(bool shown);
    bool headerShown() const;

    // The selected row of the model, -1 for none.
    int selectedRow() const;
    // Selects the row and shows it; -1 clears the selection.
    void selectModelRow(int row);

    // Cells whose text the matcher accepts are painted on the highlight colour.
    void setHighlight(const CellMatcher &matcher);
    const CellMatcher &highlight() const { return m_highlight; }

signals:
    void columnWidthsChanged(const QList<int> &widths);
    void selectedRowChanged(int row);
    // Insert, Enter or a double click, Delete.
    void addRequested();
    void activateRequested(int row);
    void deleteRequested();
    // A right click on a row, which is selected first.
    void menuRequested(int row, const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyRowHeights();
    void applyColumnWidths();

    WishListModel *m_model = nullptr;
    QList<int> m_widths;
    CellMatcher m_highlight;
    bool m_applyingWidths = false;
};
