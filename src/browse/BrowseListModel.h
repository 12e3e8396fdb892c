#pragma once

#include "browse/BrowseList.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

#include <vector>

// The entries of the browse list for a list view: the text and the icon of each.
class BrowseListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit BrowseListModel(QObject *parent = nullptr);

    void setEntries(std::vector<BrowseEntry> entries);
    const std::vector<BrowseEntry> &entries() const { return m_entries; }
    QString textAt(int row) const;
    void setIcon(BrowseIcon kind, const QIcon &icon) { m_icons.insert(int(kind), icon); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::vector<BrowseEntry> m_entries;
    QHash<int, QIcon> m_icons;
};
