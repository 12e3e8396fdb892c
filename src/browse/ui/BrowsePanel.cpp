/*
 * Keeps the list of authors, series or categories in step with the catalogue and turns what the
 * user does with it into signals for the window. Each list comes from fillList, which reads the
 * catalogue for the current choice. The selection in the list view is the one state that picking,
 * searching, the menu and deletion work from, and they reach it through selectedIndex and
 * selectIndex. Rebuilding goes through refresh, which carries the selection over by text. Deletion
 * is the only step that changes the catalogue, and it needs the writable pointer to be set first.
 */
#include "browse/ui/BrowsePanel.h"

#include "store/Catalogue.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The combo box is filled before its signal is connected, because adding the first item already
// changes the current index. The list is then filled once, by the call at the end.
BrowsePanel::BrowsePanel(const Catalogue &catalogue, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue), m_dialogs(dialogs), m_model(new BrowseListModel(this)),
      Field_BrowseWhat(new QComboBox(this)), Button_Refresh(new QToolButton(this)), List_Browse(new QListView(this)),
      Field_Search(new QLineEdit(this)), Button_SearchList(new QPushButton(tr(" Search"), this)),
      Menu_Browse(new QMenu(this))
{
    QStyle *const s = style();
    const QIcon authorIcon = s->standardIcon(QStyle::SP_FileDialogInfoView);
    const QIcon seriesIcon = s->standardIcon(QStyle::SP_FileDialogListView);
    const QIcon categoryIcon = s->standardIcon(QStyle::SP_DirIcon);
    m_model->setIcon(BrowseIcon::Author, authorIcon);
    m_model->setIcon(BrowseIcon::Series, seriesIcon);
    m_model->setIcon(BrowseIcon::NoSeries, s->standardIcon(QStyle::SP_FileIcon));
    m_model->setIcon(BrowseIcon::Category, categoryIcon);
    m_model->setIcon(BrowseIcon::NoCategory, s->standardIcon(QStyle::SP_DirClosedIcon));

    Field_BrowseWhat->setObjectName(QStringLiteral("Field_BrowseWhat"));
    // The order of the three items matters: choice() casts the combo box index straight to
    // BrowseWhat, so a reordered item would list the wrong kind of name.
    const QStringList texts = BrowseWhatTexts();
    Field_BrowseWhat->addItem(authorIcon, texts[0]);
    Field_BrowseWhat->addItem(seriesIcon, texts[1]);
    Field_BrowseWhat->addItem(categoryIcon, texts[2]);

    Button_Refresh->setObjectName(QStringLiteral("Button_Refresh"));
    Button_Refresh->setToolTip(tr("Refresh List"));
    Button_Refresh->setIcon(s->standardIcon(QStyle::SP_BrowserReload));

    List_Browse->setObjectName(QStringLiteral("List_Browse"));
    List_Browse->setModel(m_model);
    List_Browse->setSelectionMode(QAbstractItemView::SingleSelection);
    List_Browse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List_Browse->setUniformItemSizes(true);
    // Long names are cut short with "..." (their whole text is the tooltip) rather
    // than scrolled sideways in the narrow panel.
    List_Browse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List_Browse->setTextElideMode(Qt::ElideRight);
    List_Browse->setContextMenuPolicy(Qt::CustomContextMenu);

    Field_Search->setObjectName(QStringLiteral("Field_Search"));
    // The filter sees the key releases of the search field, which drive the quick filter in
    // eventFilter.
    Field_Search->installEventFilter(this);
    Button_SearchList->setObjectName(QStringLiteral("Button_SearchList"));
    Button_SearchList->setToolTip(tr("Search List"));
    // The field starts empty and textChanged fires only on a change, so the disabled state has to
    // be set here.
    Button_SearchList->setEnabled(false);

    Menu_Browse->setObjectName(QStringLiteral("Menu_Browse"));
    // The first three entries have no caption yet; prepareMenu sets captions that fit the choice
    // and the selected entry.
    Menu_Browse_View = Menu_Browse->addAction(QString());
    Menu_Browse_View->setObjectName(QStringLiteral("Menu_Browse_View"));
    Menu_Browse_Edit = Menu_Browse->addAction(QString());
    Menu_Browse_Edit->setObjectName(QStringLiteral("Menu_Browse_Edit"));
    Menu_Browse_Delete = Menu_Browse->addAction(QString());
    Menu_Browse_Delete->setObjectName(QStringLiteral("Menu_Browse_Delete"));
    Menu_Browse->addSeparator();
    Menu_Browse_WishList = Menu_Browse->addAction(tr("View &Wish List..."));
    Menu_Browse_WishList->setObjectName(QStringLiteral("Menu_Browse_WishList"));

    auto *top = new QHBoxLayout;
    top->addWidget(Field_BrowseWhat, 1);
    top->addWidget(Button_Refresh);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Field_Search, 1);
    bottom->addWidget(Button_SearchList);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(List_Browse, 1);
    layout->addLayout(bottom);

    connect(Field_BrowseWhat, &QComboBox::currentIndexChanged, this, [this] { fillList(); });
    connect(Button_Refresh, &QToolButton::clicked, this, &BrowsePanel::refresh);
    connect(List_Browse, &QListView::doubleClicked, this, [this] { pick(); });
    connect(List_Browse, &QListView::customContextMenuRequested, this, &BrowsePanel::showMenuAt);
    connect(Field_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { Button_SearchList->setEnabled(!text.isEmpty()); });
    connect(Field_Search, &QLineEdit::returnPressed, this, &BrowsePanel::searchNext);
    connect(Button_SearchList, &QPushButton::clicked, this, &BrowsePanel::searchNext);
    // showMenuAt prepares the menu itself; this connection also covers a menu opened in another
    // way through menu().
    connect(Menu_Browse, &QMenu::aboutToShow, this, &BrowsePanel::prepareMenu);
    connect(Menu_Browse_View, &QAction::triggered, this, &BrowsePanel::pick);
    // The editor is asked for by the author's key, while the wish list below is asked for by the
    // entry's text. Both do nothing without a selection.
    connect(Menu_Browse_Edit, &QAction::triggered, this, [this] {
        if (selectedIndex() >= 0)
            emit editAuthorRequested(BrowseAuthorKey(m_catalogue, selectedText()));
    });
    connect(Menu_Browse_Delete, &QAction::triggered, this, &BrowsePanel::deleteSelected);
    connect(Menu_Browse_WishList, &QAction::triggered, this, [this] {
        if (selectedIndex() >= 0)
            emit wishListRequested(selectedText());
    });

    fillList();
}

BrowseWhat BrowsePanel::choice() const
{
    // A combo box without a current item has index -1, which the bound turns into 0, the first
    // choice.
    return BrowseWhat(qBound(0, Field_BrowseWhat->currentIndex(), 2));
}

// The combo box signals only a real change of index. Setting the choice it already has would leave
// the old list standing, so that case fills the list directly; in the other case the signal does
// it. Either way the list is filled once.
void BrowsePanel::setChoice(BrowseWhat what)
{
    if (Field_BrowseWhat->currentIndex() == int(what))
        fillList();
    else
        Field_BrowseWhat->setCurrentIndex(int(what));
}

int BrowsePanel::selectedIndex() const
{
    // The list allows a single selection, so the first index is the only one; -1 stands for no
    // selection throughout the panel.
    const QModelIndexList selected = List_Browse->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString BrowsePanel::selectedText() const
{
    return m_model->textAt(selectedIndex());
}

// An index outside the list clears the selection, so callers can pass a search result or the row
// of an invalid index unchecked. With 3 entries, 0 to 2 select and both -1 and 3 clear.
void BrowsePanel::selectIndex(int index)
{
    QItemSelectionModel *selection = List_Browse->selectionModel();
    if (index < 0 || index >= m_model->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex item = m_model->index(index);
    selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    List_Browse->scrollTo(item);
}

void BrowsePanel::fillList()
{
    m_model->setEntries(FillBrowseList(m_catalogue, choice()));
}

// The text is read before the list is rebuilt, because afterwards the same row may hold another
// name. The entry is then found again by that text.
void BrowsePanel::refresh()
{
    const QString text = selectedText();
    fillList();
    selectIndex(BrowseReselect(m_model->entries(), text));
}

void BrowsePanel::pick()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    emit pickRequested(BrowsePickFill(m_catalogue, choice(), m_model->textAt(index), index));
}

// Refreshing first means pick() works from the new list. If the entry could not be selected again,
// pick() finds no selection and returns without a signal.
void BrowsePanel::rebuildPick(bool listHasItems)
{
    refresh();
    if (listHasItems)
        pick();
}

void BrowsePanel::filterFirst()
{
    selectIndex(BrowseFilterFirst(m_model->entries(), Field_Search->text()));
}

// The selected entry is the starting point, so each repeated search moves on from the last match.
void BrowsePanel::searchNext()
{
    selectIndex(BrowseSearchNext(m_model->entries(), Field_Search->text(), selectedIndex()));
}

void BrowsePanel::showMenuAt(const QPoint &position)
{
    // Below the last entry indexAt gives an invalid index whose row is -1, which clears the
    // selection; the menu is then prepared for no entry.
    selectIndex(List_Browse->indexAt(position).row());
    prepareMenu();
    Menu_Browse->popup(List_Browse->viewport()->mapToGlobal(position));
}

// BrowseMenuFor decides by choice, selection and text. The editor, deletion and wish list entries
// are enabled only if the panel's own condition holds as well: the window offers the editor or the
// jump, or a writable catalogue was set.
void BrowsePanel::prepareMenu()
{
    const int index = selectedIndex();
    const BrowseMenuState state =
        BrowseMenuFor(m_catalogue, choice(), index >= 0, m_model->textAt(index), m_wishListShown);
    Menu_Browse_View->setText(state.viewCaption);
    Menu_Browse_View->setEnabled(state.viewEnabled);
    Menu_Browse_Edit->setText(state.editCaption);
    Menu_Browse_Edit->setVisible(state.editVisible);
    Menu_Browse_Edit->setEnabled(state.editEnabled && m_authorEditor);
    Menu_Browse_Delete->setText(state.deleteCaption);
    Menu_Browse_Delete->setEnabled(state.deleteEnabled && m_writable);
    Menu_Browse_WishList->setVisible(state.wishListVisible);
    Menu_Browse_WishList->setEnabled(state.wishListEnabled && m_wishListJump);
}

// The list is rebuilt whether or not the entry was deleted, and before catalogueChanged goes out,
// so that receivers find the panel already up to date.
void BrowsePanel::deleteSelected()
{
    const int index = selectedIndex();
    if (index < 0 || !m_writable)
        return;
    const bool deleted = DeleteBrowseEntry(*m_writable, m_dialogs, choice(), m_model->textAt(index));
    refresh();
    if (deleted)
        emit catalogueChanged();
}

bool BrowsePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs on release because the field has by then taken in the key and its text is
    // current. Enter is left out: its press already ran searchNext, and filtering on its release
    // would undo that step. With matches in rows 2 and 7, Enter would move from 2 to 7 and the
    // release back to 2.
    if (watched == Field_Search && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            filterFirst();
    }
    return QWidget::eventFilter(watched, event);
}
