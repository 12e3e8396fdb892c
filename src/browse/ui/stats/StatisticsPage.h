#pragma once

#include "browse/Statistics.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QTabWidget;
class StatRowsPanel;

// Which browse list a double click on a statistics grid jumps into.
enum class StatBrowseChoice
{
    Author,
    Category,
};

// The statistics page: the table counts (" Database"), the price, read and page totals
// (" Books"), and the author and category grids with their bar charts. It only shows a
// Statistics computed elsewhere and keeps it until the next showStatistics.
class StatisticsPage : public QWidget
{
    Q_OBJECT

public:
    explicit StatisticsPage(QWidget *parent = nullptr);

    // Fills all four tabs; the grids are sorted by name and the charts show page 1.
    void showStatistics(const Statistics &stats);

    // Shows or hides the wish list, history and tag lines of the " Database" tab.
    void setOptions(bool showWishList, bool showHistory, bool showTags);

    // Background colour of the group boxes (the colour scheme's panel colour).
    void setSchemeColor(const QColor &color);

    StatRowsPanel *authorPanel() const { return m_authors; }
    StatRowsPanel *categoryPanel() const { return m_categories; }

signals:
    // A grid row was double clicked: show the books of this author or category.
    void browseRequested(StatBrowseChoice choice, const QString &name);

private:
    QTabWidget *m_tabs = nullptr;
    QList<QLabel *> m_countLabels; // indexed by StatLine
    QLabel *m_purchaseTotal = nullptr;
    QLabel *m_listTotal = nullptr;
    QLabel *m_read = nullptr;
    QLabel *m_unread = nullptr;
    QLabel *m_pagesRead = nullptr;
    QLabel *m_pagesUnread = nullptr;
    QList<QGroupBox *> m_groups;
    StatRowsPanel *m_authors = nullptr;
    StatRowsPanel *m_categories = nullptr;
    Statistics m_stats;
};
