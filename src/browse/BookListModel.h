#pragma once

#include "browse/BookListItem.h"
#include "browse/BookListSort.h"
#include "browse/BookThumbnails.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSet>

#include <optional>
#include <vector>

class Catalogue;

// "N Books In View".
QString booksInViewText(int count);

// The items of the book list over the books table: one row per listed book, the 19
// columns of the list. Items keep only their books row and key; their texts are read
// from the tables when a view asks for them, so a list of a million books costs a few
// bytes per book. A books row that moved or went since the list was built is found
// again by its key.
//
// Thumbnails (the decoration of column 0) exist only for a list built for thumbnail
// view. They are made when a view asks for them, so only for the items it shows, and
// for at most kThumbnailBudgetMs per pass of the event loop; the others follow in the
// next passes, so that scrolling never stalls.
class BookListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        RecordKeyRole = Qt::UserRole + 1, // the item's "Record Key"
        BooksRowRole                      // the books row the item shows, -1 when it is gone
    };

    // How the list was built; fixed until it is built again.
    struct Presentation
    {
        bool thumbnailView = true;
        bool seriesBrowse = false; // a series is browsed: numbered captions, "Sort Key" filled
        ThumbnailOptions thumbnails;

        bool operator==(const Presentation &) const = default;
    };

    static constexpr int kThumbnailBudgetMs = 40;

    explicit BookListModel(const Catalogue &catalogue, QObject *parent = nullptr);

    void setThumbnailProvider(ThumbnailProvider *provider) { m_thumbnails = provider; }
    void setRegionalFormats(const RegionalFormats &formats);

    // Removes every item.
    void ClearBookList();
    // Replaces the list by the items of these books rows, in this order, as
    // AddBookListItem would add them one by one.
    void setItems(const std::vector<int> &rows, const Presentation &presentation);
    // Appends the item of one books row (rows are numbered from 1). A row whose key is
    // empty gives no item. Returns whether an item was added.
    bool AddBookListItem(int row);

    const Presentation &presentation() const { return m_presentation; }
    int count() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    QString countText() const { return booksInViewText(count()); }

    QString recordKey(int item) const;
    // The books row item shows now; -1 when its book is no longer in the table.
    int booksRow(int item) const;
    QString text(int item, int column) const;
    BookListItem item(int item) const;
    // The first item with this key; -1 when none.
    int itemOfKey(const QString &key) const;

    // Sorts by one column in the style the presentation gives it. Items that compare
    // equal stay in the order they were added.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    SortState sortState() const { return m_sort; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void countTextChanged(const QString &text);

private:
    struct Entry
    {
        int row;
        qint32 key; // the key as a number, or -1 - its place in m_otherKeys
    };

    std::optional<Entry> makeEntry(int row);
    bool keyMatches(const Entry &entry, QByteArrayView cell) const;
    QString keyText(const Entry &entry) const;
    int currentRow(const Entry &entry) const;
    const Entry &entryAt(int item) const { return m_built[size_t(m_order[size_t(item)])]; }
    QVariant decoration(int item) const;
    // The text of a column for an item as it was added, as sorting compares it.
    QString builtText(const Entry &entry, int column) const;
    void endThumbnailPass();
    void collectSortTexts(int column, CompareStyle style, QList<QString> &texts, std::vector<int> &textIndex) const;
    bool sortByColumnRanks(int storedColumn, std::vector<int> &sorted) const;

    const Catalogue &m_catalogue;
    RegionalFormats m_formats;
    Presentation m_presentation;
    std::optional<BookListItemBuilder> m_builder;
    ThumbnailProvider *m_thumbnails = nullptr;

    std::vector<Entry> m_built; // in the order the items were added
    std::vector<int> m_order;   // list position -> index into m_built
    QList<QByteArray> m_otherKeys;
    // The books table's generation when every item's row was read; none when the table
    // changed in between, and rows must be checked against their keys.
    std::optional<quint64> m_rowsGeneration;
    SortState m_sort;

    mutable QElapsedTimer m_passTimer;
    mutable bool m_passRunning = false;
    mutable QSet<int> m_deferred;
    mutable QImage m_pending;
};
