#pragma once

#include "wishlist/WishListRows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>

#include <optional>
#include <vector>

class Catalogue;

// The rows of one wish list view for a table view: the thirteen grid columns of
// WishGridCol, with the texts, colours and fonts of author and book rows. Rows hold
// only their record's row and key; texts are read from the tables when the view asks
// for them, so a view of 100,000 books is built and shown without an object per cell.
//
// Author rows are bold white 12-point text on black and kAuthorRowHeight high; book
// rows 9-point black text on yellow (ordered), pale green (current) or silver
// (pending). The book icon and the two flag icons are given by the window.
class WishListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        RowTypeRole = Qt::UserRole + 1, // the row's type as a character: '0' author, '1' to '3' book
        RecordKeyRole,                  // the author's or the book's key
        FlagRole,                       // the WishFlag of a book row, as an int
        RowHeightRole                   // the height a row wants: kAuthorRowHeight, or 0 for the default
    };

    static constexpr int kAuthorRowHeight = 26;
    static constexpr int kHeaderRowHeight = 24;
    static constexpr int kAuthorPointSize = 12;
    static constexpr int kBookPointSize = 9;

    explicit WishListModel(const Catalogue &catalogue, QObject *parent = nullptr);

    // The background of a row of this type.
    static QColor rowColor(WishRowType type);
    static QColor textColor(WishRowType type);

    void setBookIcon(const QIcon &icon) { m_bookIcon = icon; }
    void setFlagIcons(const QIcon &overdue, const QIcon &currentMonth);

    // Replaces every row.
    void setRows(std::vector<WishListRow> rows);
    void clear();

    const std::vector<WishListRow> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool isValidRow(int row) const { return row >= 0 && row < count(); }
    const WishListRow &row(int row) const { return m_rows[size_t(row)]; }
    bool isBookRow(int row) const { return isValidRow(row) && m_rows[size_t(row)].isBook(); }
    bool isAuthorRow(int row) const { return isValidRow(row) && m_rows[size_t(row)].isAuthor(); }
    // Whether the view shows anything; an empty view offers no printing or searching.
    bool hasContent() const { return !m_rows.empty(); }
    // The rows of books: the view count "N Books In View".
    int bookCount() const { return m_bookCount; }

    // A cell's text as the grid shows it; empty outside the rows.
    QString text(int row, int column) const;
    QString key(int row) const;
    // The record the row shows in its table (authors or wish list) now; -1 when gone.
    int recordRow(int row) const;

    // The first row of this kind (author or book) with the key; -1 when none.
    int findRow(bool author, const QString &key) const;
    // The first author row whose title cell is " " + name; -1 when none.
    int findAuthorRow(const QString &name) const;

    // Swaps a row with the one below it, as a move of the upper row down.
    void swapWithNext(int row);
    // The wish list table moved its record `from` to `to` (CatalogTable::MoveRow): the
    // book rows follow their records.
    void wishRecordMoved(int from, int to);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void bookCountChanged(int count);

private:
    const Catalogue &m_catalogue;
    std::vector<WishListRow> m_rows;
    int m_bookCount = 0;
    QIcon m_bookIcon;
    QIcon m_overdueIcon;
    QIcon m_currentMonthIcon;
    // Made when a view first asks, as fonts need the GUI application.
    mutable std::optional<QFont> m_authorFont;
    mutable std::optional<QFont> m_bookFont;
};
