/*
 * Builds the four tabs of widgets once, in the constructor, and from then on only rewrites their
 * texts and rows. showStatistics takes finished figures and hands them to the count labels, the
 * total labels and the two grid panels; setOptions and setSchemeColor change visibility and
 * shading without touching the figures. The count labels are reached by StatLine index, so their
 * order ties the name table, the filling and the hiding together. A row activated in either grid
 * leaves the page as browseRequested.
 */
#include "browse/ui/stats/StatisticsPage.h"

#include "core/ui/SchemeGroupStyle.h"

#include "browse/ui/stats/StatRowsPanel.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Object names of the " Database" lines, in StatLine order.
constexpr const char *kCountNames[] = {
    "Stat_NumberBooks",   "Stat_NumberSeries",     "Stat_NumberAuthors",   "Stat_NumberPublishers",
    "Stat_NumberStores",  "Stat_NumberBindings",   "Stat_NumberLocations", "Stat_NumberWishList",
    "Stat_NumberHistory", "Stat_NumberCategories", "Stat_NumberTags",
};
// Checks the number of names only: two swapped names still compile, but would put a count under
// the wrong object name.
static_assert(std::size(kCountNames) == StatLine::Count);

// The label starts without text, which showStatistics fills in. The parent owns it; the layout
// only places it.
QLabel *AddLine(QWidget *parent, QVBoxLayout *layout, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

QLabel *AddHeading(QWidget *parent, QVBoxLayout *layout, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Changes a copy of the label's own font, so that family and size stay as they were and only
    // the weight differs.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

} // namespace

StatisticsPage::StatisticsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsPage"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs_Stats"));

    // " Database"
    auto *databaseTab = new QWidget;
    auto *databaseGroup = new QGroupBox(tr("Database Table Statistics"), databaseTab);
    databaseGroup->setObjectName(QStringLiteral("Group_DatabaseStats"));
    auto *databaseLines = new QVBoxLayout(databaseGroup);
    // Appending in table order makes the position the StatLine index: Stat_NumberWishList, the
    // eighth name, becomes m_countLabels[7].
    for (const char *name : kCountNames)
        m_countLabels.append(AddLine(databaseGroup, databaseLines, name));
    // The groups are as tall as their lines, so their shading reads as on other pages.
    auto *databaseTabLayout = new QVBoxLayout(databaseTab);
    databaseTabLayout->addWidget(databaseGroup);
    databaseTabLayout->addStretch(1);
    // The tab was made without a parent; addTab gives it to the tab widget, which then deletes it
    // along with its group and lines.
    m_tabs->addTab(databaseTab, tr(" Database"));

    // " Books"
    auto *booksTab = new QWidget;
    auto *booksGroup = new QGroupBox(tr("Book Statistics"), booksTab);
    booksGroup->setObjectName(QStringLiteral("Group_BookStats"));
    auto *bookLines = new QVBoxLayout(booksGroup);
    AddHeading(booksGroup, bookLines, tr("Price Statistics"));
    m_purchaseTotal = AddLine(booksGroup, bookLines, "Stat_PurchaseTotal");
    m_listTotal = AddLine(booksGroup, bookLines, "Stat_ListTotal");
    bookLines->addSpacing(12);
    AddHeading(booksGroup, bookLines, tr("Read Books"));
    m_read = AddLine(booksGroup, bookLines, "Stat_Read");
    m_unread = AddLine(booksGroup, bookLines, "Stat_Unread");
    m_pagesRead = AddLine(booksGroup, bookLines, "Stat_PagesRead");
    m_pagesUnread = AddLine(booksGroup, bookLines, "Stat_PagesUnread");
    auto *booksTabLayout = new QVBoxLayout(booksTab);
    booksTabLayout->addWidget(booksGroup);
    booksTabLayout->addStretch(1);
    m_tabs->addTab(booksTab, tr(" Books"));

    // " Authors"
    auto *authorsTab = new QWidget;
    auto *authorsGroup = new QGroupBox(tr("Author Statistics"), authorsTab);
    authorsGroup->setObjectName(QStringLiteral("Group_AuthorStats"));
    // The nine texts are matched by position, object names mixed with visible captions, so their
    // order matters; the category panel passes the same kinds in the same order. No stretch
    // follows the group on these two tabs, which leaves the tab's height to the grid and chart.
    m_authors = new StatRowsPanel({QStringLiteral("Stat_Authors"), tr("Author Name"), QStringLiteral("Chart_Author"),
                                   QStringLiteral("Button_Chart_AuthorSort"), tr("Sort By Author"),
                                   QStringLiteral("Button_Chart_CountSort"), QStringLiteral("Button_Chart_Previous"),
                                   QStringLiteral("Button_Chart_Next"), QStringLiteral("Label_Chart_Page")},
                                  authorsGroup);
    (new QVBoxLayout(authorsGroup))->addWidget(m_authors);
    (new QVBoxLayout(authorsTab))->addWidget(authorsGroup);
    m_tabs->addTab(authorsTab, tr(" Authors"));

    // " Categories"
    auto *categoriesTab = new QWidget;
    auto *categoriesGroup = new QGroupBox(tr("Category Statistics"), categoriesTab);
    categoriesGroup->setObjectName(QStringLiteral("Group_CategoryStats"));
    m_categories = new StatRowsPanel(
        {QStringLiteral("Stat_Categories"), tr("Category Name"), QStringLiteral("Chart_Category"),
         QStringLiteral("Button_ChartCategory_CategorySort"), tr("Sort By Category"),
         QStringLiteral("Button_ChartCategory_CountSort"), QStringLiteral("Button_ChartCategory_Previous"),
         QStringLiteral("Button_ChartCategory_Next"), QStringLiteral("Label_ChartCategory_Page")},
        categoriesGroup);
    (new QVBoxLayout(categoriesGroup))->addWidget(m_categories);
    (new QVBoxLayout(categoriesTab))->addWidget(categoriesGroup);
    m_tabs->addTab(categoriesTab, tr(" Categories"));

    // setSchemeColor reaches the group boxes through this list, so the group of a further tab has
    // to be added here to be shaded.
    m_groups = {databaseGroup, booksGroup, authorsGroup, categoriesGroup};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // The panels report only a name; which connection it came through decides between author and
    // category.
    connect(m_authors, &StatRowsPanel::rowActivated, this,
            [this](const QString &name) { emit browseRequested(StatBrowseChoice::Author, name); });
    connect(m_categories, &StatRowsPanel::rowActivated, this,
            [this](const QString &name) { emit browseRequested(StatBrowseChoice::Category, name); });

    // Puts the captions in place before any figures arrive. This has to come after all labels and
    // both panels exist, as showStatistics uses them without checking for null.
    showStatistics(Statistics());
}

void StatisticsPage::showStatistics(const Statistics &stats)
{
    m_stats = stats;
    for (int i = 0; i < StatLine::Count; ++i) {
        const bool known = i < stats.tableCounts.size();
        // Nothing is put between caption and number, so the caption brings its own separator:
        // "Books: " and 12 give "Books: 12".
        m_countLabels[i]->setText(known ? stats.tableCounts[i].caption + QString::number(stats.tableCounts[i].count)
                                        : QString());
    }
    // The two price totals arrive as finished text, while the book and page totals below are
    // numbers turned into plain digits.
    m_purchaseTotal->setText(tr("Total Purchase Price: ") + stats.purchaseTotalText);
    m_listTotal->setText(tr("Total List Price: ") + stats.listTotalText);
    m_read->setText(tr("Read Books: ") + QString::number(stats.readBooks));
    m_unread->setText(tr("Unread Books: ") + QString::number(stats.unreadBooks));
    m_pagesRead->setText(tr("Total Pages Read: ") + QString::number(stats.pagesRead));
    m_pagesUnread->setText(tr("Total Pages Unread: ") + QString::number(stats.pagesUnread));
    m_authors->setRows(stats.authorRows, stats.authorChartVisible);
    m_categories->setRows(stats.categoryRows, stats.categoryChartVisible);
}

// Only visibility changes here. showStatistics fills hidden lines too, so a line shown again
// already has its current count.
void StatisticsPage::setOptions(bool showWishList, bool showHistory, bool showTags)
{
    // setHidden rather than setVisible: the lines keep their state while the page is not shown.
    m_countLabels[StatLine::WishList]->setHidden(!showWishList);
    m_countLabels[StatLine::History]->setHidden(!showHistory);
    m_countLabels[StatLine::Tags]->setHidden(!showTags);
}

void StatisticsPage::setSchemeColor(const QColor &color)
{
    const QString sheet = SchemeGroupBoxStyle(color);
    for (QGroupBox *group : std::as_const(m_groups))
        group->setStyleSheet(sheet);
}
