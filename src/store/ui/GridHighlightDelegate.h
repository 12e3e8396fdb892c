#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the cells that the model marks with CatalogTableModel::HighlightRole on a
// highlight colour, and frames the view's current cell even when the view has no
// focus, so that the cell a search found stands out within its selected row.
class GridHighlightDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridHighlightDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
