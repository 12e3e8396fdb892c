/*
 * Builds the database editor as a tab widget holding one DatabaseTableTab for each entry of kTabs,
 * with all tabs sharing the one rules object the page owns. The constructor also files each tab in
 * an array under its TableId, and later calls reach a tab through that array, not through its
 * position. A tab's tableChanged signal is passed on as tablesChanged together with the table's
 * id. When the program shows the page, every tab is loaded again before the event goes to the base
 * class.
 */
#include "store/ui/DatabaseEditorPage.h"

#include "store/Catalogue.h"
#include "store/ui/DatabaseTableTab.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tabs in the order they appear.
const DatabaseTabDef kTabs[] = {
    {TableId::Books, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Books"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Book Database"), "Button_DB_DeleteBook",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Book"), nullptr, "Button_DB_SearchBook"},
    {TableId::History, QT_TRANSLATE_NOOP("DatabaseEditorPage", " History"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "History Database"), "Button_DB_DeleteHistory",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete History"), "Button_DB_CleanHistory", "Button_DB_SearchHistory"},
    {TableId::Series, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Series"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Series Database"), "Button_DB_DeleteSeries",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Series"), "Button_DB_CleanSeries", "Button_DB_SearchSeries"},
    {TableId::Authors, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Authors"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Authors Database"), "Button_DB_DeleteAuthor",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Author"), "Button_DB_CleanAuthor", "Button_DB_SearchAuthor"},
    {TableId::Publishers, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Publishers"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Publishers Database"), "Button_DB_DeletePublisher",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Publisher"), "Button_DB_CleanPublishers",
     "Button_DB_SearchPublisher"},
    {TableId::Stores, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Stores"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Stores Database"), "Button_DB_DeleteStore",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Store"), "Button_DB_CleanStores", "Button_DB_SearchStores"},
    {TableId::Bindings, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Bindings"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Bindings Database"), "Button_DB_DeleteBinding",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Binding"), "Button_DB_CleanBindings", "Button_DB_SearchBinding"},
    {TableId::Locations, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Locations"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Locations Database"), "Button_DB_DeleteLocation",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Location"), "Button_DB_CleanLocations",
     "Button_DB_SearchLocation"},
    {TableId::Categories, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Categories"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Categories Database"), "Button_DB_DeleteCategory",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Category"), "Button_DB_CleanCategory", "Button_DB_SearchCategory"},
    {TableId::WishList, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Wish List"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Wish List Database"), "Button_DB_DeleteWishList",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Book"), nullptr, "Button_DB_SearchWishList"},
    {TableId::Tags, QT_TRANSLATE_NOOP("DatabaseEditorPage", " Tags"),
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Tags Database"), "Button_DB_DeleteTags",
     QT_TRANSLATE_NOOP("DatabaseEditorPage", "Delete Tag"), "Button_DB_CleanTags", "Button_DB_SearchTags"},
};
// A table without a tab would leave a null pointer in m_tabs, which reload() calls through
// unchecked. Only the number of entries is compared, so each TableId must also be listed just
// once.
static_assert(std::size(kTabs) == Schema::kTableCount);

} // namespace

// m_rules is built before the body runs, because each tab made there keeps working with a
// reference to it.
DatabaseEditorPage::DatabaseEditorPage(Catalogue &catalogue, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_rules(catalogue, dialogs), m_tabWidget(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TabSheet_Databases"));
    m_tabWidget->setObjectName(QStringLiteral("PageControl_Databases"));
    m_tabWidget->setDocumentMode(true);

    // The texts in kTabs are only marked for translation. The caption is looked up here; the tab
    // looks up the label and the hint itself, under this class's context name.
    for (const DatabaseTabDef &def : kTabs) {
        auto *tab = new DatabaseTableTab(def, catalogue.table(def.table), m_rules, m_tabWidget);
        m_tabWidget->addTab(tab, tr(def.caption));
        // The slot is the enum's value, so the entries of kTabs can change places without any
        // lookup going wrong.
        m_tabs[size_t(def.table)] = tab;
        // The tab's signal carries no table, so the id is copied into the lambda.
        connect(tab, &DatabaseTableTab::tableChanged, this, [this, table = def.table] { emit tablesChanged(table); });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabWidget);
}

// Hidden tabs are reloaded too, so a tab made visible later has no old rows in it.
void DatabaseEditorPage::reload()
{
    for (DatabaseTableTab *tab : m_tabs)
        tab->reload();
}

void DatabaseEditorPage::setTabVisible(TableId table, bool visible)
{
    // The position is looked up from the widget at each call. Hiding a tab does not take it out of
    // the tab widget, so its index stays valid and it can be shown again.
    m_tabWidget->setTabVisible(m_tabWidget->indexOf(tab(table)), visible);
}

bool DatabaseEditorPage::isTabVisible(TableId table) const
{
    return m_tabWidget->isTabVisible(m_tabWidget->indexOf(tab(table)));
}

void DatabaseEditorPage::showTable(TableId table)
{
    // A request for a hidden tab is ignored and the current tab stays in front.
    if (isTabVisible(table))
        m_tabWidget->setCurrentWidget(tab(table));
}

void DatabaseEditorPage::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Those skip the reload.
    if (!event->spontaneous())
        reload();
    QWidget::showEvent(event);
}
