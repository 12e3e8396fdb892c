/*
 * Builds the page shared by the browse, read and search modules and wires their commands to one
 * book list. mount() creates the widgets, so it must run before the other methods that touch them.
 * Fills go through m_bookList, whose listFilled signal sets the title and button states; a
 * selection goes through selectItem to the details panel. Commands that change a book work on its
 * record key and then announce the change through the session, which the list and the panel
 * follow. Options enter through applyOptions and followOptions and leave through collectOptions.
 */
#include "app/ui/BooksModule.h"

#include "browse/BookThumbnails.h"
#include "browse/BrowseList.h"
#include "browse/ui/BookListView.h"
#include "browse/ui/BrowsePanel.h"
#include "browse/ui/DetailsPanel.h"
#include "browse/ui/SearchControls.h"
#include "catalog/BookCommands.h"
#include "catalog/CatalogueSession.h"
#include "catalog/ReadingCommands.h"
#include "core/Dialogs.h"
#include "core/ui/ModuleButton.h"
#include "core/ui/QuickSearch.h"
#include "editing/ui/TbookForm.h"
#include "editing/ui/TbookImageForm.h"
#include "lookup/LookupOptions.h"
#include "lookup/ui/LookupWindows.h"
#include "lookup/ui/TamazonAddForm.h"
#include "settings/MainWindowOptionsModel.h"
#include "store/BlankRecordSweep.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

BooksModule::BooksModule(CatalogueSession &session, Dialogs &dialogs, const MainWindowOptionsModel &options,
                         ShellController &shell, QObject *parent)
    : WindowModule(parent), m_session(session), m_dialogs(dialogs), m_options(options), m_shell(shell),
      m_bookList(session.catalogue())
{
}

BooksModule::~BooksModule() = default;

// Runs in a fixed order: the page first, then the navigation sections, the shared buttons and the
// status bar buttons, and the connections last, because connectBookList, connectSearch and
// connectFinding dereference what the earlier steps created.
void BooksModule::mount(Mount &mount)
{
    // Kept as a pointer and used by handlers long after this call returns (titles, icons, quick
    // search), so the Mount must live as long as the module reacts to signals.
    m_mount = &mount;
    const QString browse = ModuleCaption(Module::BrowseBooks);
    const QString read = ModuleCaption(Module::ReadBooks);
    const QString search = ModuleCaption(Module::SearchBooks);
    m_page = buildBrowserPage();
    // One page serves three modules, so switching among them does not bring up a fresh list;
    // onModuleActivated clears the old one for that reason.
    for (const QString &module : {browse, read, search})
        mount.setPage(module, m_page);

    // Each book module begins with "Common Actions", where the shared buttons go while it is active.
    const QString common = QCoreApplication::translate("Section", "Common Actions");
    m_commonSections.insert(Module::ReadBooks, mount.section(read, common));
    // The order of these four entries is a contract: connectBookList pairs the buttons with
    // commands by index, and onListFilled pairs them with list kinds by index. A button added or
    // moved here needs the same change in both lists.
    for (const auto &[name, caption] :
         QList<QPair<QString, QString>>{{QStringLiteral("Button_CurrentlyReading"), tr("  Currently Reading")},
                                        {QStringLiteral("Button_AllUnread"), tr("  All Unread Books")},
                                        {QStringLiteral("Button_RecentRead"), tr("  Recently Read")},
                                        {QStringLiteral("Button_AllRead"), tr("  All Read Books")}})
        m_readingButtons.append(
            mount.addButton(read, QCoreApplication::translate("Section", "Read Books"), name, caption));

    m_commonSections.insert(Module::SearchBooks, mount.section(search, common));
    QVBoxLayout *location = mount.section(search, QCoreApplication::translate("Section", "Search Location"));
    QVBoxLayout *criteria = mount.section(search, QCoreApplication::translate("Section", "Search Criteria"));
    QVBoxLayout *options = mount.section(search, QCoreApplication::translate("Section", "Search Options"));
    m_search = new SearchControls(location->parentWidget());
    m_search->placeInto(location, criteria, options);

    QVBoxLayout *browseCommon = mount.section(browse, common);
    m_commonSections.insert(Module::BrowseBooks, browseCommon);
    QVBoxLayout *browseSection = mount.fillingSection(browse, QCoreApplication::translate("Section", "Browse Books"));
    m_browse = new BrowsePanel(m_session.catalogue(), m_dialogs, browseSection->parentWidget());
    m_browse->setWritableCatalogue(&m_session.catalogue());
    browseSection->addWidget(m_browse);
    buildCommonActions(browseCommon->parentWidget());

    m_viewReport = mount.statusButton(QStringLiteral("Button_ViewReport"));
    m_viewThumbnails = mount.statusButton(QStringLiteral("Button_ViewThumbnails"));
    m_readingButton = mount.statusButton(QStringLiteral("Button_Reading"));

    connect(&m_shell, &ShellController::moduleActivated, this, &BooksModule::onModuleActivated);
    connect(&m_shell, &ShellController::stateChanged, this, &BooksModule::onShellStateChanged);
    connect(&m_shell, &ShellController::moduleChanged, this, [this](Module module) {
        if (module == Module::SearchBooks)
            m_search->focusSearchText();
    });
    // connectBookList fetches the author and wish list buttons that connectFinding, through
    // connectAuthorCommands, then wires, so it has to stay ahead of it.
    connectBookList();
    connectSearch();
    connectFinding();
}

// Puts the book list above the details panel in a vertical splitter. Index 0 of its sizes is
// therefore the list and index 1 the panel, an order that m_contentHeight and each setSizes call
// in this class depend on.
QWidget *BooksModule::buildBrowserPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Browser"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter_Content = new QSplitter(Qt::Vertical, page);
    Splitter_Content->setObjectName(QStringLiteral("Splitter_Content"));
    Splitter_Content->setChildrenCollapsible(false);
    Thumbnails = new BookListView(Splitter_Content);
    Thumbnails->setMinimumHeight(100);
    Splitter_Content->addWidget(Thumbnails);
    Content = new QScrollArea(Splitter_Content);
    Content->setObjectName(QStringLiteral("Content"));
    Content->setWidgetResizable(true);
    m_details = new DetailsPanel(m_session.catalogue(), Content);
    m_details->setFormats(RegionalFormats::current());
    m_details->setDataDirectory(m_session.dataDirectory());
    Content->setWidget(m_details);
    Splitter_Content->addWidget(Content);
    Splitter_Content->setSizes({241, 300});
    // m_contentHeight holds the height of the list, not of the Content panel. It is recorded only
    // while the panel is visible, because a list that fills the whole page would overwrite the
    // height to come back to.
    connect(Splitter_Content, &QSplitter::splitterMoved, this, [this] {
        if (!Content->isHidden())
            m_contentHeight = Splitter_Content->sizes().value(0);
    });
    layout->addWidget(Splitter_Content);
    return page;
}

void BooksModule::buildCommonActions(QWidget *parent)
{
    // The four shared buttons live in one container that moves to the active book module;
    // until one is active it stays hidden (it would show through the navigation caption).
    m_commonActions = new QWidget(parent);
    m_commonActions->hide();
    auto *common = new QVBoxLayout(m_commonActions);
    common->setContentsMargins(0, 0, 0, 0);
    common->setSpacing(2);
    auto sharedButton = [&](const char *name, const QString &caption) {
        QPushButton *button = makeModuleButton(m_commonActions, QLatin1String(name), caption);
        common->addWidget(button);
        return button;
    };
    Button_AddBook = sharedButton("Button_AddBook", tr("  Add New Book"));
    // Its drop-down entries (adding from an online lookup) arrive with that lookup.
    Menu_Add = new QMenu(Button_AddBook);
    Menu_Add->setObjectName(QStringLiteral("Menu_Add"));
    Menu_Add_Amazon = Menu_Add->addAction(tr("A&dd Book From Amazon..."));
    Menu_Add_Amazon->setObjectName(QStringLiteral("Menu_Add_Amazon"));
    connect(Menu_Add_Amazon, &QAction::triggered, this, &BooksModule::addBookFromAmazon);
    Button_AddFromAmazon = sharedButton("Button_AddFromAmazon", tr("  Add Book From Amazon"));
    Button_EditBook = sharedButton("Button_EditBook", tr("  Edit Selected Book"));
    Button_DeleteBook = sharedButton("Button_DeleteBook", tr("  Delete Selected Book"));
    Button_ViewAllBooks = sharedButton("Button_ViewAllBooks", tr("  View All Books"));
    // Editing and deleting need a selected book.
    Button_EditBook->setEnabled(false);
    Button_DeleteBook->setEnabled(false);
}

// ---- the book list ----

void BooksModule::connectBookList()
{
    Thumbnails->setController(&m_bookList);
    CatalogueChanges &changes = m_session.changes();
    m_bookList.followChanges(changes);
    Thumbnails->followChanges(changes);
    m_details->followChanges(changes);
    m_bookList.setDataDirectory(m_session.dataDirectory());
    m_bookList.setDialogs(&m_dialogs);
    connect(&m_bookList, &BookListController::workingChanged, this, [this](bool on) { m_mount->setWorking(on); });
    connect(&m_bookList, &BookListController::listFilled, this, &BooksModule::onListFilled);
    connect(Thumbnails, &BookListView::countChanged, this,
            [this](const QString &text) { m_mount->showViewCount(text); });
    connect(Thumbnails, &BookListView::selectionChanged, this, &BooksModule::selectItem);
    connect(Thumbnails, &BookListView::menuAboutToShow, this,
            [this] { Thumbnails->setWishListModuleShown(m_shell.state().wishListShown); });
    connect(m_readingButton->menu(), &QMenu::aboutToShow, this,
            [this] { Thumbnails->setWishListModuleShown(m_shell.state().wishListShown); });
    // Both buttons count as optional: updateEnabled and connectAuthorCommands test them for null
    // before use.
    m_authorButton = m_mount->statusButton(QStringLiteral("Button_Author"));
    m_wishListButton = m_mount->statusButton(QStringLiteral("Button_WishList"));
    connect(Thumbnails->Menu_Grid_ViewAuthor, &QAction::triggered, this, [this] {
        browseTo(BrowseWhatText(BrowseWhat::Authors), m_details->labelText(QStringLiteral("Label_Author")));
    });
    connect(Thumbnails->Menu_Grid_AddBook, &QAction::triggered, this, &BooksModule::addBook);
    connect(Thumbnails->Menu_Grid_EditBook, &QAction::triggered, this, &BooksModule::editBook);
    connect(Button_AddBook, &QPushButton::clicked, this, &BooksModule::addBook);
    connect(Button_AddFromAmazon, &QPushButton::clicked, this, &BooksModule::addBookFromAmazon);
    connect(Button_EditBook, &QPushButton::clicked, this, &BooksModule::editBook);
    // Requests from the list itself pass through the button's enabled state, so they obey
    // updateEnabled just as a click does; the edit and delete requests below do the same.
    connect(Thumbnails, &BookListView::addRequested, this, [this] {
        if (Button_AddBook->isEnabled())
            addBook();
    });
    connect(Thumbnails, &BookListView::lookUpRequested, this, &BooksModule::addBookFromAmazon);
    connect(Thumbnails, &BookListView::importRequested, this, &BooksModule::importRequested);
    connect(Thumbnails, &BookListView::editRequested, this, [this] {
        if (Button_EditBook->isEnabled())
            editBook();
    });
    connect(Thumbnails->Menu_Grid_DeleteBook, &QAction::triggered, this, &BooksModule::deleteBook);
    connect(Thumbnails->Menu_Grid_DuplicateBook, &QAction::triggered, this, &BooksModule::duplicateBook);
    connect(Button_DeleteBook, &QPushButton::clicked, this, &BooksModule::deleteBook);
    connect(Thumbnails, &BookListView::deleteRequested, this, [this] {
        if (Button_DeleteBook->isEnabled())
            deleteBook();
    });

    connect(Button_ViewAllBooks, &QPushButton::clicked, &m_bookList, &BookListController::viewAllBooks);
    // Same order as the buttons appended in mount(): index 0 is currently reading, 1 all unread, 2
    // recently read, 3 all read. The loop runs over the buttons, so a fifth button without a fifth
    // command would index past the end.
    const QList<void (BookListController::*)()> readingCommands = {
        &BookListController::viewCurrentlyReading, &BookListController::viewAllUnread,
        &BookListController::viewRecentlyRead, &BookListController::viewAllRead};
    for (int i = 0; i < m_readingButtons.size(); ++i)
        connect(m_readingButtons[i], &QPushButton::clicked, &m_bookList, readingCommands[i]);

    // One connection covers both styles: toggled(true) gives thumbnails and toggled(false) gives
    // the report. The report button needs no handler as long as checking it unchecks this one.
    connect(m_viewThumbnails, &QToolButton::toggled, this, [this](bool thumbnails) {
        Thumbnails->setViewStyle(thumbnails ? BookViewStyle::Thumbnails : BookViewStyle::Report);
    });
}

// Listing all books drops the browse pick and the active reading button. One of the four reading
// kinds marks its own button and turns the other three off. Kinds such as search results leave the
// reading buttons as they are.
void BooksModule::onListFilled(ListKind kind, const QString &title)
{
    m_mount->setTitle(title);
    if (kind == ListKind::AllBooks) {
        m_browse->selectIndex(-1);
        m_mount->showModuleIcon(ModuleCaption(Module::BrowseBooks));
        for (QPushButton *button : std::as_const(m_readingButtons))
            setModuleButtonActive(button, false);
    }
    const QList<ListKind> readingKinds = {ListKind::CurrentlyReading, ListKind::AllUnread, ListKind::RecentlyRead,
                                          ListKind::AllRead};
    if (readingKinds.contains(kind)) {
        for (int i = 0; i < m_readingButtons.size(); ++i)
            setModuleButtonActive(m_readingButtons[i], readingKinds[i] == kind);
    }
}

// Selecting a book enables what needs one and shows its details.
void BooksModule::selectItem(const QString &key)
{
    const bool selected = !key.isEmpty();
    emit enablingChanged();
    // A row of 0 or below counts as no such book and empties the panel; the panel still stays
    // visible while a key is selected.
    const int row = selected ? m_session.catalogue().Database_Books.FirstRowWithValue(BookCol::RecordKey, key) : -1;
    m_details->setReadingLocationName(m_options.values().readingLocation);
    if (row > 0)
        m_details->ShowBookDetails(row);
    else
        m_details->clear();
    // Sizes are set only when the panel comes back from hidden, so stepping from book to book
    // keeps the splitter where the user left it. With a splitter 600 high and a remembered 241,
    // the list is given 241 and the panel 359.
    if (selected && Content->isHidden()) {
        Content->setVisible(true);
        Splitter_Content->setSizes({m_contentHeight, qMax(0, Splitter_Content->height() - m_contentHeight)});
    } else {
        Content->setVisible(selected);
    }
}

void BooksModule::showSelectedBook()
{
    selectItem(Thumbnails->selectedKey());
}

void BooksModule::setLoading(bool loading)
{
    Thumbnails->setLoading(loading);
}

void BooksModule::updateEmptyHint()
{
    Thumbnails->updateEmptyHint();
}

// Works out the enabled states afresh from the shell's state and the list's selection, so it can
// run again after either changes. Requests coming from the list rely on the button states set
// here.
void BooksModule::updateEnabled()
{
    const ShellState &s = m_shell.state();
    Button_ViewAllBooks->setEnabled(s.addAndViewAllEnabled);
    Button_AddBook->setEnabled(s.addAndViewAllEnabled);

    // Commands on the selected book.
    const bool selected = !Thumbnails->selectedKey().isEmpty();
    for (QWidget *button : {Button_EditBook, Button_DeleteBook})
        button->setEnabled(selected);
    for (QAction *action :
         {Thumbnails->Menu_Grid_Reading->menuAction(), Thumbnails->Menu_Grid_Rating->menuAction(),
          Thumbnails->Menu_Grid_EditBook, Thumbnails->Menu_Grid_DeleteBook, Thumbnails->Menu_Grid_DuplicateBook,
          Thumbnails->Menu_Grid_ViewAuthor, Thumbnails->Menu_Grid_ViewWishList})
        action->setEnabled(selected);
    // Author editing needs a selection and an installed editor; setAuthorEditor emits
    // enablingChanged so that this can be worked out again when the editor arrives.
    Thumbnails->Menu_Grid_EditAuthor->setEnabled(selected && m_authorEditor);
    if (m_authorButton)
        m_authorButton->setEnabled(selected && m_authorEditor);
    if (m_wishListButton)
        m_wishListButton->setEnabled(selected && s.wishListShown);
    m_readingButton->setEnabled(selected);
}

// ---- the modules and the shell ----

void BooksModule::onModuleActivated(Module module)
{
    // Done for each activated module, book module or not. quickSearch and browseTo activate first
    // and fill afterwards because this would empty what they had listed.
    Thumbnails->ClearBookList();
    if (module == Module::BrowseBooks)
        m_browse->refresh();
    // Adding the container to another layout takes it out of its former one and gives it the new
    // section's parent widget, so one set of buttons serves three modules.
    if (IsBookModule(module)) {
        // The shared buttons go to the first section, "Common Actions", of the active book module.
        if (QVBoxLayout *section = m_commonSections.value(module))
            section->insertWidget(0, m_commonActions);
        m_commonActions->show();
    }
    if (module == Module::ReadBooks) {
        for (QPushButton *button : std::as_const(m_readingButtons))
            setModuleButtonActive(button, false);
    }
}

void BooksModule::onShellStateChanged()
{
    const bool wishList = m_shell.state().wishListShown;
    m_browse->setWishListShown(wishList);
    m_details->setWishListShown(wishList);
    Thumbnails->setWishListModuleShown(wishList);
}

// ---- options ----

void BooksModule::applyOptions(const MainWindowOptions &o)
{
    m_search->Field_Match->setChecked(o.matchString);
    m_search->Field_Desc->setChecked(o.searchDescriptions);
    Thumbnails->setReportColumns(o.reportColumns);
    // Direction 1 is ascending and any other value descending; collectOptions writes 1 or 0.
    Thumbnails->setSort(o.sortingColumn, o.sortingDirection == 1);
    // A viewStyle of 1 means thumbnails and any other value the report. The direct setViewStyle
    // call below is needed because toggled is not emitted when the button already had that state.
    const bool thumbnails = o.viewStyle == 1;
    (thumbnails ? m_viewThumbnails : m_viewReport)->setChecked(true);
    Thumbnails->setViewStyle(thumbnails ? BookViewStyle::Thumbnails : BookViewStyle::Report);
}

// Passes on the options that differ from previous. With all set, changed() is true for each member
// without a comparison, so previous does not matter then. An option that stays the same does not
// reach its setter, which spares the list needless updates.
void BooksModule::followOptions(const MainWindowOptions &previous, bool all)
{
    const MainWindowOptions &o = m_options.values();
    const auto changed = [&](auto member) { return all || previous.*member != o.*member; };
    if (changed(&MainWindowOptions::enableTags))
        showTagFeatures(o.enableTags);
    // One switch governs three ways in: the shared button, the menu entry and the offer in the
    // list. runBookEditor reads the same option for the editor's import.
    if (changed(&MainWindowOptions::enableAmazon)) {
        Button_AddFromAmazon->setVisible(o.enableAmazon);
        Menu_Add_Amazon->setVisible(o.enableAmazon);
        Thumbnails->setLookUpOffered(o.enableAmazon);
    }
    if (changed(&MainWindowOptions::readingLocation))
        m_bookList.setReadingLocation(o.readingLocation);
    if (changed(&MainWindowOptions::recentlyReadDays))
        m_bookList.setRecentlyReadDays(o.recentlyReadDays);
    if (changed(&MainWindowOptions::smallThumbnails))
        Thumbnails->setThumbnailSize(o.smallThumbnails);
    if (changed(&MainWindowOptions::thumbnailBorders))
        Thumbnails->setBorders(o.thumbnailBorders);
    // At start the list takes the columns with their widths from the settings instead.
    if (!all && changed(&MainWindowOptions::reportColumns))
        Thumbnails->applyShownColumns(o.reportColumns);
}

// Writes just the fields this module looks after and leaves the rest of options as they came, so
// it can be called on a struct that others fill too.
void BooksModule::collectOptions(MainWindowOptions &options) const
{
    options.matchString = m_search->Field_Match->isChecked();
    options.searchDescriptions = m_search->Field_Desc->isChecked();
    options.viewStyle = Thumbnails->viewStyle() == BookViewStyle::Thumbnails ? 1 : 0;
    options.reportColumns = Thumbnails->reportColumns();
    options.sortingColumn = Thumbnails->sortColumn();
    options.sortingDirection = Thumbnails->sortAscending() ? 1 : 0;
    // While no book is selected the details panel is hidden and the list takes the whole
    // height; the height kept is the one the user last gave the list beside the panel.
    options.contentHeight = Content->isHidden() ? m_contentHeight : Splitter_Content->sizes().value(0);
}

// Raises the stored height to at least 100, the minimum height given to the list in
// buildBrowserPage: 40 becomes 100, and a splitter 500 high is then asked for 100 and 400.
void BooksModule::restoreContentHeight(int height)
{
    m_contentHeight = qMax(100, height);
    Splitter_Content->setSizes({m_contentHeight, qMax(0, Splitter_Content->height() - m_contentHeight)});
}

void BooksModule::setSchemeColor(const QColor &color)
{
    m_details->setSchemeColor(color);
}

// The tag switch reaches three places that must agree: the details panel, the search controls and
// the field choice of the quick search. It replaces the entries that connectSearch put there at
// mounting.
void BooksModule::showTagFeatures(bool on)
{
    m_details->setShowTags(on);
    m_search->setTagsShown(on);
    m_mount->quickSearch().setFields(SearchFieldEntries(on));
}

// ---- browse list, details panel, reading ----

void BooksModule::connectFinding()
{
    // A pick lists the entry's books and hands the keyboard to the book list.
    connect(m_browse, &BrowsePanel::pickRequested, this, [this](const BookListFill &fill) {
        m_bookList.fill(fill);
        Thumbnails->currentView()->setFocus();
    });
    connect(m_browse, &BrowsePanel::catalogueChanged, this,
            [this] { m_session.changes().announceTable(TableId::Books); });
    m_bookList.setRebuildHandler(ListKind::BrowseSelection, [this] { m_browse->rebuildPick(!m_bookList.isEmpty()); });
    // With all books listed there is no browse pick to rebuild, so the panel's entries are
    // refreshed here, and just while its module is active; otherwise onModuleActivated refreshes
    // them on the next switch to it.
    connect(&m_bookList, &BookListController::currentListRebuilt, this, [this](ListKind kind) {
        if (kind == ListKind::AllBooks && m_shell.state().active == Module::BrowseBooks)
            m_browse->refresh();
    });

    connect(m_details, &DetailsPanel::searchRequested, this, [this](const QString &field, const QString &text) {
        m_mount->quickSearch().setText(text);
        m_mount->quickSearch().setField(field);
        quickSearch();
    });
    connect(m_details, &DetailsPanel::browseRequested, this, &BooksModule::browseTo);
    connectAuthorCommands();
    connect(m_details, &DetailsPanel::editBookRequested, this, &BooksModule::editBook);
    connect(m_details, &DetailsPanel::largeImageRequested, this, &BooksModule::showLargeImage);
    connect(m_details, &DetailsPanel::startReadingRequested, this, [this] { readingCommand(0); });
    connect(m_details, &DetailsPanel::finishReadingRequested, this, [this] { readingCommand(1); });
    // Only web addresses taken from the data are opened.
    connect(m_details, &DetailsPanel::openAddressRequested, this, [](const QString &address) {
        // QUrl gives the scheme in lower case, so an address written with "HTTP:" passes too. One
        // with another scheme, or with none at all, is ignored without a message.
        const QUrl url(address);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });

    // Reading and rating commands of the list's menu and the status bar's reading menu.
    connect(Thumbnails->Menu_Grid_MarkReading, &QAction::triggered, this, [this] { readingCommand(0); });
    connect(Thumbnails->Menu_Grid_MarkRead, &QAction::triggered, this, [this] { readingCommand(1); });
    // The index is the rating: None1 at index 0 sends 0 stars and N5Star1 at index 5 sends 5.
    // Reordering the list would change what an entry stores.
    const QList<QAction *> ratings = {Thumbnails->None1,   Thumbnails->N1Star1, Thumbnails->N2Star1,
                                      Thumbnails->N3Star1, Thumbnails->N4Star1, Thumbnails->N5Star1};
    for (int stars = 0; stars < ratings.size(); ++stars)
        connect(ratings[stars], &QAction::triggered, this, [this, stars] { rateSelectedBook(stars); });
    QMenu *reading = m_readingButton->menu();
    QAction *start = reading->addAction(tr("&Start Reading"));
    QAction *finish = reading->addAction(tr("&Finish Reading"));
    connect(start, &QAction::triggered, this, [this] { readingCommand(0); });
    connect(finish, &QAction::triggered, this, [this] { readingCommand(1); });
    // The rating entries are the list menu's own, so both menus run the same commands.
    QMenu *rating = reading->addMenu(tr("Rating"));
    rating->setObjectName(QStringLiteral("Menu_Reading_Rating"));
    rating->addActions(Thumbnails->Menu_Grid_Rating->actions());
}

// Activating the module comes first, as it clears the book list and refreshes the panel. A choice
// text that is not found gives index -1, which is raised to 0, so the first choice is used.
void BooksModule::browseTo(const QString &choice, const QString &name)
{
    m_shell.activate(Module::BrowseBooks);
    const QStringList choices = BrowseWhatTexts();
    const int what = int(choices.indexOf(choice));
    m_browse->setChoice(BrowseWhat(qMax(0, what)));
    // No entry of that name: nothing is selected and the book list stays empty.
    m_browse->selectIndex(BrowseReselect(FillBrowseList(m_session.catalogue(), BrowseWhat(qMax(0, what))), name));
    m_browse->pick();
}

// The large picture window of the selected book (a click on the details cover).
void BooksModule::showLargeImage()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    QWidget *window = m_page->window();
    TbookImageForm viewer(m_session.dataDirectory(), key, m_details->labelText(QStringLiteral("Label_Title")),
                          placeholderThumbnail(kLargeThumbnailSize), window);
    viewer.centreOver(window);
    if (m_imageViewerRunner)
        m_imageViewerRunner(viewer);
    else
        viewer.exec();
}

// Start (0) or finish (1) reading the selected book, with the locations of the options.
void BooksModule::readingCommand(int which)
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    Catalogue &catalogue = m_session.catalogue();
    if (which == 0)
        StartReading(catalogue, key, m_options.values().readingLocation);
    else
        FinishReading(catalogue, key, m_options.values().readLocation);
    m_session.changes().announceBook(key);
}

void BooksModule::rateSelectedBook(int stars)
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    RateBook(m_session.catalogue(), key, stars);
    m_session.changes().announceBook(key);
}

// ---- search ----

void BooksModule::connectSearch()
{
    m_mount->quickSearch().setFields(SearchFieldEntries());
    connect(m_search, &SearchControls::performRequested, this, &BooksModule::search);
    connect(m_search, &SearchControls::clearRequested, this, &BooksModule::clearSearch);
    connect(&m_mount->quickSearch(), &QuickSearch::searchRequested, this, &BooksModule::quickSearch);
    // A rebuild runs search() again and so uses what the search controls hold at that time, which
    // may differ from what the listed results were found with.
    m_bookList.setRebuildHandler(ListKind::SearchResults, [this] { search(); });
}

// Copies text and field back to the quick search, so both inputs show the same search whichever
// one started it.
void BooksModule::search()
{
    const SearchCriteria criteria = m_search->criteria();
    m_mount->quickSearch().setText(criteria.text);
    m_mount->quickSearch().setField(criteria.field);
    // The fill is given a function, not a result: criteria is copied into it, while the catalogue
    // is held by reference and must outlive it.
    const Catalogue &catalogue = m_session.catalogue();
    m_bookList.fill({ListKind::SearchResults, SearchResultsTitle(criteria.text),
                     [&catalogue, criteria] { return SearchBooks(catalogue, criteria); }});
}

// Clears the text in both inputs, puts the module's own title back and empties the list; the
// chosen field is not reset here.
void BooksModule::clearSearch()
{
    m_search->Field_SearchText->clear();
    m_mount->quickSearch().setText(QString());
    m_mount->setTitle(ModuleText(Module::SearchBooks));
    Thumbnails->ClearBookList();
}

// The quick search hands its text and field over to the "Search Books" module.
void BooksModule::quickSearch()
{
    if (!IsBookModule(m_shell.state().active))
        return; // the wish list's own search footer comes with the wish list
    const QString text = m_mount->quickSearch().text();
    const QString field = m_mount->quickSearch().field();
    m_shell.activate(Module::SearchBooks);
    m_search->Find_Text->setChecked(true);
    m_search->Field_SearchText->setText(text);
    m_search->chooseField(field);
    search();
}

// ---- book commands ----

// ---- the author editor and the wish list ----

void BooksModule::setAuthorEditor(std::function<bool(const QString &)> open)
{
    // An empty function is valid and means no editor: both panels are told so, and enablingChanged
    // lets the list's menu entry and the status button follow.
    m_authorEditor = std::move(open);
    m_details->setAuthorEditorAvailable(bool(m_authorEditor));
    m_browse->setAuthorEditorAvailable(bool(m_authorEditor));
    emit enablingChanged();
}

void BooksModule::connectAuthorCommands()
{
    m_details->setWishListJumpAvailable(true);
    m_browse->setWishListJumpAvailable(true);
    // Tests m_authorEditor when the signal arrives, not when it is connected, so the editor may be
    // set or replaced after mounting.
    const auto editAuthor = [this](const QString &key) {
        if (m_authorEditor)
            m_authorEditor(key);
    };
    connect(m_details, &DetailsPanel::editAuthorRequested, this, editAuthor);
    connect(m_browse, &BrowsePanel::editAuthorRequested, this, editAuthor);
    connect(m_details, &DetailsPanel::wishListRequested, this, &BooksModule::wishListRequested);
    connect(m_browse, &BrowsePanel::wishListRequested, this, &BooksModule::wishListRequested);
    // The list's menu and the status bar act on the book the details panel shows.
    connect(Thumbnails->Menu_Grid_EditAuthor, &QAction::triggered, m_details, &DetailsPanel::requestEditAuthor);
    connect(Thumbnails->Menu_Grid_ViewWishList, &QAction::triggered, m_details, &DetailsPanel::requestWishList);
    if (m_authorButton)
        connect(m_authorButton, &QToolButton::clicked, m_details, &DetailsPanel::requestEditAuthor);
    if (m_wishListButton)
        connect(m_wishListButton, &QToolButton::clicked, m_details, &DetailsPanel::requestWishList);
}

BookEditorOptions BooksModule::editorOptions() const
{
    return BookEditorOptionsFrom(m_options.values());
}

// Shared by adding, adding from a lookup and editing. It installs the optional author editor and
// importer, then runs the form. True means the dialog was accepted; on false the callers neither
// rebuild the list nor announce a change.
bool BooksModule::runBookEditor(TbookForm &form)
{
    if (m_authorEditor)
        form.setAuthorEditor([this](const QString &key) { m_authorEditor(key); });
    if (m_options.values().enableAmazon) {
        form.setImporter(
            [this, &form] { RunAmazonImport(form, lookupWindowSetup(m_options.values(), m_session.dataDirectory())); });
    }
    // m_editorRunner, when set, stands in for the modal exec() and must return a dialog result
    // code in the same way.
    return (m_editorRunner ? m_editorRunner(form) : form.exec()) == QDialog::Accepted;
}

void BooksModule::addBook()
{
    // Selection and list state are read before the rebuild, which may alter both. If book A was
    // selected in a shown list, A is selected again; from an empty list the new book is selected;
    // with a shown list and no selection, neither is.
    const QString selected = Thumbnails->selectedKey();
    const bool listShown = !m_bookList.isEmpty();
    TbookForm form(m_session.catalogue(), m_dialogs, m_session.dataDirectory(), editorOptions(), m_page->window());
    if (!runBookEditor(form))
        return;
    // Swept before the rebuild, so that blank records are gone when the list is filled again.
    SweepBlankRecords(m_session.catalogue());
    m_bookList.RebuildOrViewAll();
    // With no list showing, "View All Books" now shows the new book, selected.
    const QString select = listShown ? selected : form.savedKey();
    if (!select.isEmpty())
        Thumbnails->SelectBookByKey(select);
    m_session.changes().announceTable(TableId::Books);
}

// Runs a lookup window whose callback opens the book editor with the found data. The editor's
// result comes back through savedKey, and the list is handled as in addBook once the window has
// closed.
void BooksModule::addBookFromAmazon()
{
    const QString selected = Thumbnails->selectedKey();
    const bool listShown = !m_bookList.isEmpty();
    const CatalogTable &authors = m_session.catalogue().Database_Authors;
    QStringList authorNames;
    for (int row = 1; row <= authors.RecordCount(); ++row) {
        const QString name = authors.GetCell(AuthorCol::Name, row);
        if (!name.isEmpty())
            authorNames.append(name);
    }
    // The callback below writes here by reference, which holds because exec() returns before this
    // method ends. If the callback runs more than once and several books are saved, the last key
    // stays.
    QString savedKey;
    TamazonAddForm window(
        m_session.dataDirectory().settingsPath(), authorNames, lookupSiteNames().value(m_options.values().countrySite),
        [this, &savedKey](const AddQuery &query) {
            TbookForm form(m_session.catalogue(), m_dialogs, m_session.dataDirectory(), editorOptions(),
                           m_page->window());
            // Prefill and AutoImport have to be set before runBookEditor, which returns only when
            // the dialog is finished.
            query.prefill(form.editor().fields());
            form.editor().AutoImport = true;
            if (runBookEditor(form))
                savedKey = form.savedKey();
        },
        m_page->window());
    window.exec();
    // Nothing changes in the list unless the lookup ended with a saved book.
    if (savedKey.isEmpty())
        return;
    SweepBlankRecords(m_session.catalogue());
    m_bookList.RebuildOrViewAll();
    const QString select = listShown ? selected : savedKey;
    if (!select.isEmpty())
        Thumbnails->SelectBookByKey(select);
    m_session.changes().announceTable(TableId::Books);
}

// Unlike adding, editing neither sweeps nor rebuilds here; it announces this one key and leaves
// the update to those that follow the changes.
void BooksModule::editBook()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    TbookForm form(m_session.catalogue(), m_dialogs, m_session.dataDirectory(), editorOptions(), m_page->window());
    // Without this the form would open as it does in addBook, for a new book.
    form.LoadBook(key);
    if (runBookEditor(form))
        m_session.changes().announceBook(key);
}

void BooksModule::deleteBook()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    if (m_dialogs.question(tr("Delete Book"), tr("Are you sure you wish to delete the selected book?")) !=
        Dialogs::Answer::Yes)
        return;
    BookCommands::DeleteBook(m_session.catalogue(), key);
    // The book has been deleted by now, so an empty key is announced instead of one that no longer
    // leads to a record.
    m_session.changes().announceBook(QString());
}

void BooksModule::duplicateBook()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    if (m_dialogs.question(tr("Duplicate Book"), tr("Are you sure you wish to duplicate the selected book?")) !=
        Dialogs::Answer::Yes)
        return;
    BookCommands::DuplicateBook(m_session.catalogue(), m_session.dataDirectory(), key);
    m_session.changes().announceBook(key);
}
