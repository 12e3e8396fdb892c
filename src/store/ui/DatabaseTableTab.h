#pragma once

#include "store/Schema.h"

#include <QWidget>

class CatalogTable;
class CatalogTableModel;
class DatabaseEditorRules;
class GridFindBar;
class QLabel;
class QTableView;
class QToolButton;

// The names and texts of one tab of the database editor.
struct DatabaseTabDef
{
    TableId table;
    const char *caption;    // of the tab
    const char *label;      // above the grid
    const char *deleteName; // object name of the delete button
    const char *deleteHint; // its tooltip
    const char *cleanName;  // object name of the clean button, nullptr when the table has none
    const char *searchName; // object name of the "Search Table" button
};

// One tab of the database editor: a label, the delete, clean and search buttons,
// the table in a read-only grid with its header row as the grid's header, and the
// find bar under the grid.
class DatabaseTableTab : public QWidget
{
    Q_OBJECT

public:
    DatabaseTableTab(const DatabaseTabDef &def, CatalogTable &records, DatabaseEditorRules &rules,
                     QWidget *parent = nullptr);

    TableId tableId() const { return m_table; }
    QTableView *grid() const { return m_grid; }
    CatalogTableModel *model() const { return m_model; }
    GridFindBar *findBar() const { return m_findBar; }
    QToolButton *deleteButton() const { return m_delete; }
    // Null for a table that cannot be cleaned.
    QToolButton *cleanButton() const { return m_clean; }
    QToolButton *searchButton() const { return m_search; }

    // Shows the table as it is now, keeping the current cell and scroll position
    // where they still exist, and the column widths stored with the table.
    void reload();

    // The delete button: deletes the record of the selected row after the table's
    // guard and question; without a selected row nothing happens.
    void DeleteSelected();
    // The clean button: removes the unused records after asking.
    void Clean();
    // The "Search Table" button: shows the find bar (focus in its text field) or hides it.
    void ToggleFindBar();
    // Selects the next (or previous) cell, in reading order from the current cell and
    // going round, that contains the find bar's text. Returns whether one was found.
    bool Find(bool forward);

signals:
    // The table lost records through this tab.
    void tableChanged();

private:
    void ApplyColumnWidths();
    void ColumnResized(int col, int newSize);
    void UpdateHighlight();

    TableId m_table;
    CatalogTable &m_records;
    DatabaseEditorRules &m_rules;
    CatalogTableModel *m_model;
    QLabel *m_label;
    QToolButton *m_delete;
    QToolButton *m_clean = nullptr;
    QToolButton *m_search;
    QTableView *m_grid;
    GridFindBar *m_findBar;
    // Set while the widths come from the table, so that they are not written back.
    bool m_applyingWidths = false;
};
