#pragma once

#include <QWidget>

class CatalogTable;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TagSelection;

// The tag page of the book editor: the group "Tags" with the new-tag field and its
// button, "Clear Tags", the check list of every tag ("Tags") and the count line. The
// ticks live in the editor's TagSelection; the list shows them.
class TagTab : public QWidget
{
    Q_OBJECT

public:
    TagTab(TagSelection &selection, CatalogTable &tags, QWidget *parent = nullptr);

    // Rebuilds the check list from the selection.
    void refresh();

    QLineEdit *nameField() const { return m_name; }
    QListWidget *list() const { return m_list; }
    QString countLine() const;

    void Button_AddTagClick();
    void Button_ClearTagsClick();

private:
    void itemChanged(QListWidgetItem *item);
    void itemDoubleClicked(QListWidgetItem *item);
    void showCount();

    TagSelection &m_selection;
    CatalogTable &m_tags;
    QLineEdit *m_name = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_clear = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    bool m_refreshing = false;
};
