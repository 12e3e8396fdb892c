#pragma once

#include "store/DatabaseEditorRules.h"
#include "store/Schema.h"

#include <QWidget>

#include <array>

class Catalogue;
class DatabaseTableTab;
class Dialogs;
class QTabWidget;

// The database editor: every table of the catalogue as it is stored, one tab per
// table, where the user deletes single records and removes unused lookup records.
// It works on the live tables; what it removes is gone from memory at once.
class DatabaseEditorPage : public QWidget
{
    Q_OBJECT

public:
    DatabaseEditorPage(Catalogue &catalogue, Dialogs &dialogs, QWidget *parent = nullptr);

    // Shows every table as it is now. Runs by itself whenever the page is shown, as
    // other commands change the tables while it is hidden.
    void reload();

    // Shows or hides a table's tab (history, wish list and tags follow their options).
    void setTabVisible(TableId table, bool visible);
    bool isTabVisible(TableId table) const;
    // Brings a table's tab to the front.
    void showTable(TableId table);

    DatabaseTableTab *tab(TableId table) const { return m_tabs[size_t(table)]; }
    QTabWidget *tabWidget() const { return m_tabWidget; }

signals:
    // A table lost records here; the main window updates its counts and lists.
    void tablesChanged(TableId table);

protected:
    void showEvent(QShowEvent *event) override;

private:
    DatabaseEditorRules m_rules;
    QTabWidget *m_tabWidget;
    std::array<DatabaseTableTab *, Schema::kTableCount> m_tabs{};
};
