/*
 * Creates the navigation buttons for the wish list and links them to the page in both directions.
 * Clicks go out as page commands or view switches, and the page's two change signals come back to
 * set which buttons are enabled and which view is marked. The buttons keep no copy of that state:
 * each refresh asks the page again. The constructor makes and connects everything, and placeInto
 * then hands the finished widgets to the layouts.
 */
#include "wishlist/ui/WishListButtons.h"

#include "core/ui/ModuleButton.h"
#include "wishlist/ui/WishListPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *arrowButton(QWidget *parent, const QString &objectName, Qt::ArrowType arrow, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    return button;
}

QString viewButtonName(WishListView view)
{
    switch (view) {
    case WishListView::AllBooks:
        return QStringLiteral("Button_WishAllBooks");
    case WishListView::CurrentBooks:
        return QStringLiteral("Button_WishCurrentBooks");
    case WishListView::PendingBooks:
        return QStringLiteral("Button_WishPendingBooks");
    case WishListView::OrderedBooks:
        return QStringLiteral("Button_WishOrderedBooks");
    // Leaves the switch for the shared return below, so that the function returns a name on every
    // path.
    case WishListView::InactiveAuthors:
        break;
    }
    return QStringLiteral("Button_WishInactiveAuthors");
}

} // namespace

// The page must already have its controller here, because the closing followView call reads the
// active view through it.
WishListButtons::WishListButtons(WishListPage &page, QWidget *parent) : QObject(parent), m_page(page)
{
    Button_WishAddBook = makeModuleButton(parent, QStringLiteral("Button_WishAddBook"), tr("  Add New Book"));
    Button_WishEditBook = makeModuleButton(parent, QStringLiteral("Button_WishEditBook"), tr("  Edit Selected Book"));
    Button_WishDeleteBook =
        makeModuleButton(parent, QStringLiteral("Button_WishDeleteBook"), tr("  Delete Selected Book"));

    Panel_WishMove = new QWidget(parent);
    Panel_WishMove->setObjectName(QStringLiteral("Panel_WishMove"));
    auto *move = new QHBoxLayout(Panel_WishMove);
    move->setContentsMargins(0, 0, 0, 0);
    move->setSpacing(0);
    auto *caption = new QLabel(tr("  Move"), Panel_WishMove);
    caption->setContentsMargins(3, 3, 3, 3);
    Button_WishMoveUp = arrowButton(Panel_WishMove, QStringLiteral("Button_WishMoveUp"), Qt::UpArrow, tr("Move Up"));
    Button_WishMoveDown =
        arrowButton(Panel_WishMove, QStringLiteral("Button_WishMoveDown"), Qt::DownArrow, tr("Move Down"));
    move->addWidget(caption);
    move->addWidget(Button_WishMoveUp);
    move->addWidget(Button_WishMoveDown);
    move->addStretch(1);

    // viewButton() finds a button by the view's numeric value, so AllWishListViews() must list the
    // views in the order of their values. Otherwise the wrong button would be marked as active.
    for (const WishListView view : AllWishListViews()) {
        QPushButton *button = makeModuleButton(parent, viewButtonName(view), WishListViewCaption(view));
        m_views.append(button);
        connect(button, &QPushButton::clicked, &m_page, [this, view] { m_page.showView(view); });
    }

    // Builds a click handler for one command. The inner lambda copies the command, since the
    // parameter is gone by the time a click arrives.
    const auto run = [this](WishListCommand command) { return [this, command] { m_page.runCommand(command); }; };
    connect(Button_WishAddBook, &QPushButton::clicked, &m_page, run(WishListCommand::AddBook));
    connect(Button_WishEditBook, &QPushButton::clicked, &m_page, run(WishListCommand::EditBook));
    connect(Button_WishDeleteBook, &QPushButton::clicked, &m_page, run(WishListCommand::DeleteBook));
    connect(Button_WishMoveUp, &QToolButton::clicked, &m_page, run(WishListCommand::MoveUp));
    connect(Button_WishMoveDown, &QToolButton::clicked, &m_page, run(WishListCommand::MoveDown));
    connect(&m_page, &WishListPage::commandStateChanged, this, &WishListButtons::followState);
    connect(&m_page, &WishListPage::viewChanged, this, &WishListButtons::followView);
    // The signals report only later changes, so the first state is fetched by hand.
    followState();
    followView();
}

// The order of the calls is the order within each layout. The move panel goes in as one item,
// which keeps its caption and both arrows in a single row.
void WishListButtons::placeInto(QVBoxLayout *commonActions, QVBoxLayout *views)
{
    commonActions->addWidget(Button_WishAddBook);
    commonActions->addWidget(Button_WishEditBook);
    commonActions->addWidget(Button_WishDeleteBook);
    commonActions->addWidget(Panel_WishMove);
    for (QPushButton *button : std::as_const(m_views))
        views->addWidget(button);
}

void WishListButtons::followState()
{
    const WishListCommandState state = m_page.commandState();
    Button_WishAddBook->setEnabled(state.addBook);
    Button_WishEditBook->setEnabled(state.editBook);
    Button_WishDeleteBook->setEnabled(state.deleteBook);
    Button_WishMoveUp->setEnabled(state.moveUp);
    Button_WishMoveDown->setEnabled(state.moveDown);
}

void WishListButtons::followView()
{
    // With no active view the optional is empty and equals none of the views, so every button is
    // shown as inactive.
    const std::optional<WishListView> active = m_page.controller()->activeView();
    for (const WishListView view : AllWishListViews()) {
        setModuleButtonActive(viewButton(view), active == view);
    }
}
