/*
 * Serves the rows of a wish list view to Qt from a vector that names records by table row and key.
 * setRows exchanges the whole vector under a model reset, while wishRecordMoved and swapWithNext
 * together follow a single move without one. Cell texts go through text(), which has WishRecordRow
 * confirm the record before reading it. Row type and flag are fixed when the rows are built, so a
 * changed status or release date needs a rebuild, whereas other texts follow the table.
 */
#include "wishlist/WishListModel.h"

#include "store/Catalogue.h"

#include <QBrush>

WishListModel::WishListModel(const Catalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue)
{
}

// Pending leaves the switch and shares the final silver with any value outside the enum.
QColor WishListModel::rowColor(WishRowType type)
{
    switch (type) {
    case WishRowType::Author:
        return QColor(0, 0, 0);
    case WishRowType::Ordered:
        return QColor(255, 255, 0);
    case WishRowType::Current:
        return QColor(192, 220, 192);
    case WishRowType::Pending:
        break;
    }
    return QColor(192, 192, 192);
}

QColor WishListModel::textColor(WishRowType type)
{
    return type == WishRowType::Author ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

void WishListModel::setFlagIcons(const QIcon &overdue, const QIcon &currentMonth)
{
    m_overdueIcon = overdue;
    m_currentMonthIcon = currentMonth;
}

// The count is worked out before endResetModel, so slots that run on the reset already read the
// new number. A reset drops the view's selection, which is why callers find their row again by
// key.
void WishListModel::setRows(std::vector<WishListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_bookCount = int(std::count_if(m_rows.begin(), m_rows.end(), [](const WishListRow &row) { return row.isBook(); }));
    endResetModel();
    emit bookCountChanged(m_bookCount);
}

void WishListModel::clear()
{
    setRows({});
}

QString WishListModel::text(int row, int column) const
{
    if (!isValidRow(row) || column < 0 || column >= WishGridCol::Count)
        return QString();
    const WishListRow &shown = m_rows[size_t(row)];
    return WishGridCellText(m_catalogue, shown, WishRecordRow(m_catalogue, shown), column);
}

QString WishListModel::key(int row) const
{
    return isValidRow(row) ? QString::fromUtf8(m_rows[size_t(row)].key) : QString();
}

int WishListModel::recordRow(int row) const
{
    return isValidRow(row) ? WishRecordRow(m_catalogue, m_rows[size_t(row)]) : -1;
}

// The key is encoded once and compared as bytes, since rows hold their keys in UTF-8.
int WishListModel::findRow(bool author, const QString &key) const
{
    const QByteArray wanted = key.toUtf8();
    for (int row = 0; row < count(); ++row) {
        const WishListRow &shown = m_rows[size_t(row)];
        if (shown.isAuthor() == author && shown.key == wanted)
            return row;
    }
    return -1;
}

int WishListModel::findAuthorRow(const QString &name) const
{
    // Title cells start with a blank that WishGridCellText adds, so the name needs the same one.
    // The comparison is exact, including case.
    const QString wanted = u' ' + name;
    for (int row = 0; row < count(); ++row) {
        if (m_rows[size_t(row)].isAuthor() && text(row, WishGridCol::Title) == wanted)
            return row;
    }
    return -1;
}

void WishListModel::swapWithNext(int row)
{
    if (!isValidRow(row) || !isValidRow(row + 1))
        return;
    // Qt wants the destination as the row to insert before, counted before the move: to swap rows
    // 4 and 5 it is 6. Passing 5 would mean no move, and beginMoveRows refuses that.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), row + 2);
    std::swap(m_rows[size_t(row)], m_rows[size_t(row) + 1]);
    endMoveRows();
}

void WishListModel::wishRecordMoved(int from, int to)
{
    if (from == to)
        return;
    for (WishListRow &shown : m_rows) {
        // An author's table row counts in the authors table, which the move did not touch.
        if (shown.isAuthor())
            continue;
        int &tableRow = shown.tableRow;
        // Moving 7 to 4 turns 7 into 4 and 4, 5, 6 into 5, 6, 7; moving 2 to 5 turns 2 into 5 and
        // 3, 4, 5 into 2, 3, 4. Rows outside the span keep their numbers.
        if (tableRow == from)
            tableRow = to;
        else if (from < to && tableRow > from && tableRow <= to)
            --tableRow;
        else if (from > to && tableRow >= to && tableRow < from)
            ++tableRow;
    }
}

int WishListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : count();
}

int WishListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : WishGridCol::Count;
}

QVariant WishListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !isValidRow(index.row()))
        return QVariant();
    const WishListRow &shown = m_rows[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), column);
    case Qt::DecorationRole:
        // A null icon is skipped, so the cell has no decoration until the window has supplied one.
        if (shown.isBook() && column == WishGridCol::Title && !m_bookIcon.isNull())
            return m_bookIcon;
        if (column == WishGridCol::ReleaseDate && shown.flag == WishFlag::Overdue && !m_overdueIcon.isNull())
            return m_overdueIcon;
        if (column == WishGridCol::ReleaseDate && shown.flag == WishFlag::CurrentMonth && !m_currentMonthIcon.isNull())
            return m_currentMonthIcon;
        return QVariant();
    case Qt::BackgroundRole:
        return QBrush(rowColor(shown.type));
    case Qt::ForegroundRole:
        return QBrush(textColor(shown.type));
    case Qt::FontRole:
        if (shown.isAuthor()) {
            if (!m_authorFont) {
                m_authorFont.emplace();
                m_authorFont->setPointSize(kAuthorPointSize);
                m_authorFont->setBold(true);
            }
            return *m_authorFont;
        }
        if (!m_bookFont) {
            m_bookFont.emplace();
            m_bookFont->setPointSize(kBookPointSize);
        }
        return *m_bookFont;
    case Qt::TextAlignmentRole:
        // On author rows this column holds the author's wish list status instead of an ISBN, set
        // against the right edge.
        if (shown.isAuthor() && column == WishGridCol::Isbn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case RowTypeRole:
        // The enum's values are character codes, so the cast yields the digit itself.
        return QString(QChar::fromLatin1(char(shown.type)));
    case RecordKeyRole:
        return QString::fromUtf8(shown.key);
    case FlagRole:
        return int(shown.flag);
    case RowHeightRole:
        return shown.isAuthor() ? kAuthorRowHeight : 0;
    default:
        return QVariant();
    }
}

QVariant WishListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return WishGridHeader(section);
}

Qt::ItemFlags WishListModel::flags(const QModelIndex &index) const
{
    // Cells can be selected but not edited in place; changes go through the tables.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
