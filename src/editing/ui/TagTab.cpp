/*
 * Shows the tags of a TagSelection as a list with check boxes, a count line and controls to add
 * and clear tags. The selection holds the state and refresh rebuilds the list from it, row i
 * standing for name i, so row numbers double as tag indexes. A tick made by the user goes from
 * itemChanged to the selection; adding and clearing change the selection first and then refresh.
 */
#include "editing/ui/TagTab.h"

#include "editing/TagSelection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TagTab::TagTab(TagSelection &selection, CatalogTable &tags, QWidget *parent)
    : QWidget(parent), m_selection(selection), m_tags(tags)
{
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Tags"), this);
    group->setObjectName(QStringLiteral("Group_Tags"));
    outer->addWidget(group);
    auto *layout = new QGridLayout(group);

    auto *nameLabel = new QLabel(tr("Add New Tag"), group);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("Field_TagName"));
    nameLabel->setBuddy(m_name);
    m_add = new QPushButton(tr("Add Tag"), group);
    m_add->setObjectName(QStringLiteral("Button_AddTag"));
    // Keeps Enter in a surrounding dialog from pressing this button as the default; the name field
    // handles Enter itself.
    m_add->setAutoDefault(false);
    m_add->setEnabled(false);
    m_clear = new QPushButton(tr("Clear Tags"), group);
    m_clear->setObjectName(QStringLiteral("Button_ClearTags"));
    m_clear->setAutoDefault(false);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("Tags"));
    m_list->setUniformItemSizes(true);
    m_count = new QLabel(group);
    m_count->setObjectName(QStringLiteral("TagCount"));

    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(m_add, 0, 2);
    layout->addWidget(m_clear, 0, 3);
    layout->addWidget(m_list, 1, 0, 1, 4);
    layout->addWidget(m_count, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) { m_add->setEnabled(!text.isEmpty()); });
    // Enter follows the button's state, so an empty name is not submitted.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            Button_AddTagClick();
    });
    connect(m_add, &QPushButton::clicked, this, &TagTab::Button_AddTagClick);
    connect(m_clear, &QPushButton::clicked, this, &TagTab::Button_ClearTagsClick);
    connect(m_list, &QListWidget::itemChanged, this, &TagTab::itemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TagTab::itemDoubleClicked);
    refresh();
}

void TagTab::refresh()
{
    // The items are already in the list when their flags and check state are set, so each of these
    // steps fires itemChanged. Without the flag, setting the flags would write an unticked state
    // back to the selection before the real one is read, and the ticks would be lost.
    m_refreshing = true;
    m_list->clear();
    const QStringList &names = m_selection.names();
    for (int i = 0; i < names.size(); ++i) {
        // Passing the list as parent appends the item and makes the list its owner, so the clear
        // above deletes the old items.
        auto *item = new QListWidgetItem(names[i], m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(m_selection.isTicked(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_refreshing = false;
    showCount();
}

QString TagTab::countLine() const
{
    return m_count->text();
}

void TagTab::showCount()
{
    m_count->setText(m_selection.countText());
}

void TagTab::Button_AddTagClick()
{
    const int index = m_selection.addTag(m_tags, m_name->text());
    // A negative index means there is no row to show; the typed name stays in the field.
    if (index < 0)
        return;
    refresh();
    // Looked up after refresh, which has replaced every item.
    if (QListWidgetItem *item = m_list->item(index))
        m_list->scrollToItem(item);
    // Emptying the field also disables the add button through textChanged.
    m_name->clear();
}

void TagTab::Button_ClearTagsClick()
{
    m_selection.clear();
    refresh();
}

void TagTab::itemChanged(QListWidgetItem *item)
{
    if (m_refreshing)
        return;
    m_selection.setTicked(m_list->row(item), item->checkState() == Qt::Checked);
    showCount();
}

void TagTab::itemDoubleClicked(QListWidgetItem *item)
{
    // Changing the check state fires itemChanged, which updates the selection and the count, so
    // neither is touched here.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
