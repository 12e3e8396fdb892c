/*
 * Adjusts how a view's cells are drawn: initStyleOption changes the colours of marked cells before
 * the base class paints them, and paint then adds a frame to the current cell of an unfocused
 * view.
 */
#include "store/ui/GridHighlightDelegate.h"

#include "store/CatalogTableModel.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

const QColor kHighlight(255, 226, 110);

} // namespace

GridHighlightDelegate::GridHighlightDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

void GridHighlightDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills the option from the model first; done later, it could overwrite the
    // colours set below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(CatalogTableModel::HighlightRole).toBool()) {
        option->backgroundBrush = kHighlight;
        // Keep the highlight visible inside the selected row too.
        if (option->state.testFlag(QStyle::State_Selected)) {
            // Styles paint a selected cell in the selection colour, over the background brush.
            // Without the flag the cell is drawn as an ordinary one.
            option->state.setFlag(QStyle::State_Selected, false);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Active, QPalette::Text));
        }
    }
}

void GridHighlightDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index == m_view->currentIndex() && !m_view->hasFocus()) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight).darker(140), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced to keep it inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}
