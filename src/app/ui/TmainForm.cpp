#include "app/ui/TmainForm.h"

#include "app/ColorScheme.h"
#include "app/StartupSequence.h"
#include "app/ui/HeaderLine.h"
#include "app/ui/ModulePanel.h"
#include "app/ui/NavigationBar.h"
#include "app/ui/PlannedModules.h"
#include "app/ui/StatusPanel.h"
#include "app/ui/TaboutForm.h"
#include "browse/BookDetails.h"
#include "browse/BookListColumns.h"
#include "browse/BookThumbnails.h"
#include "browse/BrowseList.h"
#include "browse/Statistics.h"
#include "browse/ui/BookListView.h"
#include "browse/ui/BrowsePanel.h"
#include "browse/ui/DetailsPanel.h"
#include "browse/ui/SearchControls.h"
#include "browse/ui/stats/StatisticsPage.h"
#include "catalog/BookCommands.h"
#include "catalog/ReadingCommands.h"
#include "core/Dialogs.h"
#include "core/ui/MessageBoxDialogs.h"
#include "editing/ui/TbookImageForm.h"
#include "settings/ui/OptionsPage.h"
#include "store/BlankRecordSweep.h"
#include "store/ui/DatabaseEditorPage.h"

#include "settings/OptionsRules.h"
#include "store/ReadingLocations.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString programTitle(const DataDirectory &dir)
{
    return dir.portable ? QStringLiteral("Shelvana Portable Edition") : QStringLiteral("Shelvana");
}

QIcon moduleIcon(const QStyle *style, Module module)
{
    switch (module) {
    case Module::Tools:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case Module::WishList:
        return style->standardIcon(QStyle::SP_DialogYesButton);
    case Module::ReadBooks:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case Module::SearchBooks:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case Module::BrowseBooks:
        break;
    }
    return style->standardIcon(QStyle::SP_DirIcon);
}

void setBold(QPushButton *button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

} // namespace

TmainForm::TmainForm(const DataDirectory &dataDirectory, Dialogs *dialogs, QWidget *parent)
    : QMainWindow(parent), m_session(dataDirectory),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<MessageBoxDialogs>(this)),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()), m_autoSave([this] { DataSave(); }, this),
      m_bookList(m_session.catalogue())
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(programTitle(dataDirectory));
    resize(998, 751);
    BuildWindow();
    BuildModules();
    MountModules();
    connect(&m_shell, &ShellController::stateChanged, this, &TmainForm::ApplyShellState);
    connect(&m_shell, &ShellController::moduleActivated, this, &TmainForm::OnModuleActivated);
    connect(&m_shell, &ShellController::titleChanged, this, &TmainForm::SetInfoLabel);
    connect(&m_shell, &ShellController::moduleChanged, this, &TmainForm::NavBarChange);
    connect(NavBar, &NavigationBar::moduleClicked, this, &TmainForm::NavBarPanelActivate);
    connect(m_header->Field_SearchBarText, &QLineEdit::textChanged, &m_shell, &ShellController::setQuickSearchText);
    ConnectOptions();
    ConnectBookList();
    ConnectSearch();
    ConnectFinding();
    // Records removed in the database editor show in the counts at once; the lists
    // show them when they are next built.
    connect(TabSheet_Databases, &DatabaseEditorPage::tablesChanged, &m_session.changes(),
            &CatalogueChanges::announceTable);
    ApplyColorScheme(1);
    ApplyShellState();
}

// Options take effect at once: the page edits the model, the window follows it.
void TmainForm::ConnectOptions()
{
    connect(TabSheet_Options, &OptionsPage::saveDatabaseNowRequested, this, [this] { DataSave(); });
    connect(TabSheet_Options, &OptionsPage::locationListAboutToOpen, this,
            [this] { TabSheet_Options->setLocationNames(LocationNames(m_session.catalogue())); });
    connect(&m_options, &MainWindowOptionsModel::changed, this,
            [this](const MainWindowOptions &previous) { FollowOptions(previous, false); });
}

void TmainForm::FollowOptions(const MainWindowOptions &previous, bool all)
{
    const MainWindowOptions &o = m_options.values();
    const auto changed = [&](auto member) { return all || previous.*member != o.*member; };
    if (changed(&MainWindowOptions::autosaveMinutes))
        m_autoSave.setMinutes(o.autosaveMinutes);
    if (changed(&MainWindowOptions::autosave))
        m_autoSave.setEnabled(o.autosave);
    if (changed(&MainWindowOptions::showReadBooks) || changed(&MainWindowOptions::showWishList))
        ApplyEnabledModules();
    if (changed(&MainWindowOptions::colorScheme))
        ApplyColorScheme(o.colorScheme);
    if (changed(&MainWindowOptions::showHistory))
        TabSheet_Databases->setTabVisible(TableId::History, o.showHistory);
    if (changed(&MainWindowOptions::enableTags))
        ShowTagFeatures(o.enableTags);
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

void TmainForm::ApplyEnabledModules()
{
    const MainWindowOptions &o = m_options.values();
    m_shell.setEnabledModules(o.showReadBooks, o.showWishList);
    TabSheet_Databases->setTabVisible(TableId::WishList, m_shell.state().wishListShown);
}

TmainForm::~TmainForm() = default;

// ---- building the window ----

void TmainForm::BuildWindow()
{
    Splitter_Navigation = new QSplitter(Qt::Horizontal, this);
    Splitter_Navigation->setObjectName(QStringLiteral("Splitter_Navigation"));
    Splitter_Navigation->setChildrenCollapsible(false);
    Splitter_Navigation->setHandleWidth(3);
    NavBar = new NavigationBar(Splitter_Navigation);
    Splitter_Navigation->addWidget(NavBar);

    auto *content = new QWidget(Splitter_Navigation);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new HeaderLine(content);
    layout->addWidget(m_header);

    PageControl = new QStackedWidget(content);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabSheet_Browser = BuildBrowserPage();
    TabSheet_Databases = new DatabaseEditorPage(m_session.catalogue(), *m_dialogs, PageControl);
    TabSheet_Resources = new QWidget(PageControl);
    TabSheet_Resources->setObjectName(QStringLiteral("TabSheet_Resources"));
    TabSheet_Options = new OptionsPage(m_options, PageControl);
    TabSheet_Stats = new QWidget(PageControl);
    TabSheet_Stats->setObjectName(QStringLiteral("TabSheet_Stats"));
    m_stats = new StatisticsPage(TabSheet_Stats);
    auto *statsLayout = new QVBoxLayout(TabSheet_Stats);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->addWidget(m_stats);
    for (QWidget *page : {TabSheet_Browser, static_cast<QWidget *>(TabSheet_Databases), TabSheet_Resources,
                          static_cast<QWidget *>(TabSheet_Options), TabSheet_Stats})
        PageControl->addWidget(page);
    layout->addWidget(PageControl, 1);

    m_status = new StatusPanel(content);
    layout->addWidget(m_status);
    Splitter_Navigation->addWidget(content);
    Splitter_Navigation->setStretchFactor(1, 1);
    Splitter_Navigation->setSizes({165, 833});
    setCentralWidget(Splitter_Navigation);

    for (const Module m :
         {Module::BrowseBooks, Module::ReadBooks, Module::SearchBooks, Module::WishList, Module::Tools})
        m_header->setModuleIcon(m, moduleIcon(style(), m));
}

QWidget *TmainForm::BuildBrowserPage()
{
    auto *page = new QWidget(PageControl);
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
    connect(Splitter_Content, &QSplitter::splitterMoved, this, [this] {
        if (!Content->isHidden())
            m_contentHeight = Splitter_Content->sizes().value(0);
    });
    layout->addWidget(Splitter_Content);
    return page;
}

void TmainForm::BuildModules()
{
    // The four shared buttons live in one container that moves to the active book module;
    // until one is active it stays hidden (it would show through the navigation caption).
    m_commonActions = new QWidget(this);
    m_commonActions->hide();
    auto *common = new QVBoxLayout(m_commonActions);
    common->setContentsMargins(0, 0, 0, 0);
    common->setSpacing(2);
    auto sharedButton = [&](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, m_commonActions);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px;"));
        common->addWidget(button);
        return button;
    };
    Button_AddBook = sharedButton("Button_AddBook", QStringLiteral("  Add New Book"));
    // Its drop-down entries (adding from an online lookup) arrive with that lookup.
    Menu_Add = new QMenu(Button_AddBook);
    Menu_Add->setObjectName(QStringLiteral("Menu_Add"));
    Button_EditBook = sharedButton("Button_EditBook", QStringLiteral("  Edit Selected Book"));
    Button_DeleteBook = sharedButton("Button_DeleteBook", QStringLiteral("  Delete Selected Book"));
    Button_ViewAllBooks = sharedButton("Button_ViewAllBooks", QStringLiteral("  View All Books"));
    // Editing and deleting need a selected book.
    Button_EditBook->setEnabled(false);
    Button_DeleteBook->setEnabled(false);

    auto addPanel = [&](Module module, const char *name) {
        auto *panel = new ModulePanel(NavBar);
        panel->setObjectName(QLatin1String(name));
        NavBar->addModule(module, panel, moduleIcon(style(), module));
        return panel;
    };

    ModulePanel *tools = addPanel(Module::Tools, "NavBar_Tools");
    QVBoxLayout *toolsCommon = Section(Module::Tools, QStringLiteral("Common Actions"));
    connect(tools->addButton(toolsCommon, QStringLiteral("Button_About"), QStringLiteral("  About Shelvana")),
            &QPushButton::clicked, this, &TmainForm::Button_AboutClick);
    QVBoxLayout *toolsSection = Section(Module::Tools, QStringLiteral("Tools"));
    const QList<QPair<ToolsPage, QPair<QString, QString>>> pages = {
        {ToolsPage::Options, {QStringLiteral("Button_ToolOptions"), QStringLiteral("  Program Options")}},
        {ToolsPage::Editor, {QStringLiteral("Button_ToolEditor"), QStringLiteral("  Database Editor")}},
        {ToolsPage::Stats, {QStringLiteral("Button_ToolStats"), QStringLiteral("  Database Statistics")}}};
    for (const auto &[page, names] : pages) {
        QPushButton *button = tools->addButton(toolsSection, names.first, names.second);
        m_toolsPageButtons.append(button);
        connect(button, &QPushButton::clicked, this, [this, page = page] { m_shell.showToolsPage(page); });
    }

    addPanel(Module::WishList, "NavBar_WishList");

    ModulePanel *reading = addPanel(Module::ReadBooks, "NavBar_Reading");
    Section(Module::ReadBooks, QStringLiteral("Common Actions"));
    QVBoxLayout *readSection = Section(Module::ReadBooks, QStringLiteral("Read Books"));
    const QList<QPair<QString, QString>> readButtons = {
        {QStringLiteral("Button_CurrentlyReading"), QStringLiteral("  Currently Reading")},
        {QStringLiteral("Button_AllUnread"), QStringLiteral("  All Unread Books")},
        {QStringLiteral("Button_RecentRead"), QStringLiteral("  Recently Read")},
        {QStringLiteral("Button_AllRead"), QStringLiteral("  All Read Books")}};
    for (const auto &[name, caption] : readButtons)
        m_readingButtons.append(reading->addButton(readSection, name, caption));

    ModulePanel *search = addPanel(Module::SearchBooks, "NavBar_Search");
    Section(Module::SearchBooks, QStringLiteral("Common Actions"));
    QVBoxLayout *location = Section(Module::SearchBooks, QStringLiteral("Search Location"));
    QVBoxLayout *criteria = Section(Module::SearchBooks, QStringLiteral("Search Criteria"));
    QVBoxLayout *options = Section(Module::SearchBooks, QStringLiteral("Search Options"));
    m_search = new SearchControls(search);
    m_search->placeInto(location, criteria, options);

    ModulePanel *browse = addPanel(Module::BrowseBooks, "NavBar_Browse");
    Section(Module::BrowseBooks, QStringLiteral("Common Actions"));
    m_browse = new BrowsePanel(m_session.catalogue(), *m_dialogs, browse);
    m_browse->setWritableCatalogue(&m_session.catalogue());
    browse->addSection(QStringLiteral("Browse Books"), true)->addWidget(m_browse);
}

QVBoxLayout *TmainForm::Section(Module module, const QString &title)
{
    const QPair<Module, QString> id(module, title);
    if (QVBoxLayout *existing = m_sections.value(id))
        return existing;
    ModulePanel *panel = NavBar->panel(module);
    QVBoxLayout *made = panel ? panel->addSection(title) : nullptr;
    m_sections.insert(id, made);
    return made;
}

void TmainForm::MountModules()
{
    m_modules = {new WishListModule(this), new UpdateModule(this), new ImportExportModule(this),
                 new BackupsModule(this), new PrintingModule(this)};
    for (WindowModule *module : std::as_const(m_modules))
        module->mount(*this);
}

void TmainForm::setPage(const QString &caption, QWidget *page)
{
    Module module;
    const QMap<Module, Page> pages = {{Module::WishList, Page::WishList}};
    if (!ModuleForCaption(caption, module) || !pages.contains(module)) {
        delete page;
        return;
    }
    page->setParent(PageControl);
    PageControl->addWidget(page);
    m_modulePages.insert(pages.value(module), page);
}

QVBoxLayout *TmainForm::section(const QString &caption, const QString &title)
{
    Module module;
    return ModuleForCaption(caption, module) ? Section(module, title) : nullptr;
}

QPushButton *TmainForm::addButton(const QString &caption, const QString &sectionTitle, const QString &objectName,
                                  const QString &buttonCaption)
{
    Module module;
    if (!ModuleForCaption(caption, module))
        return nullptr;
    QVBoxLayout *layout = Section(module, sectionTitle);
    return NavBar->panel(module)->addButton(layout, objectName, buttonCaption);
}

// ---- the book list ----

void TmainForm::ConnectBookList()
{
    Thumbnails->setController(&m_bookList);
    CatalogueChanges &changes = m_session.changes();
    m_bookList.followChanges(changes);
    Thumbnails->followChanges(changes);
    m_status->followCounts(m_session.catalogue(), changes);
    m_details->followChanges(changes);
    m_bookList.setDataDirectory(m_session.dataDirectory());
    m_bookList.setDialogs(m_dialogs);
    connect(&m_bookList, &BookListController::workingChanged, this, &TmainForm::SetWorking);
    connect(&m_bookList, &BookListController::listFilled, this, &TmainForm::OnListFilled);
    connect(Thumbnails, &BookListView::countChanged, m_status->Field_CountView, &QLabel::setText);
    connect(Thumbnails, &BookListView::selectionChanged, this, &TmainForm::ThumbnailsSelectItem);
    connect(Thumbnails, &BookListView::menuAboutToShow, this,
            [this] { Thumbnails->setWishListModuleShown(m_shell.state().wishListShown); });
    connect(m_status->Menu_Reading, &QMenu::aboutToShow, this,
            [this] { Thumbnails->setWishListModuleShown(m_shell.state().wishListShown); });
    // The author, wish list, reading and rating commands arrive with their windows.
    for (QAction *action : Thumbnails->Menu_Grid->actions())
        action->setEnabled(false);
    Thumbnails->Menu_Grid_AddBook->setEnabled(true);
    // The status bar's "Author Information" opens the author window and "Wish List" the
    // wish list: both wait for those windows too.
    m_status->Button_Author->setEnabled(false);
    m_status->Button_WishList->setEnabled(false);
    connect(Thumbnails->Menu_Grid_ViewAuthor, &QAction::triggered, this, [this] {
        BrowseTo(BrowseWhatText(BrowseWhat::Authors), m_details->labelText(QStringLiteral("Label_Author")));
    });
    connect(Thumbnails->Menu_Grid_AddBook, &QAction::triggered, this, &TmainForm::Button_AddBookClick);
    connect(Thumbnails->Menu_Grid_EditBook, &QAction::triggered, this, &TmainForm::Button_EditBookClick);
    connect(Button_AddBook, &QPushButton::clicked, this, &TmainForm::Button_AddBookClick);
    connect(Button_EditBook, &QPushButton::clicked, this, &TmainForm::Button_EditBookClick);
    connect(Thumbnails, &BookListView::addRequested, this, [this] {
        if (Button_AddBook->isEnabled())
            Button_AddBookClick();
    });
    connect(Thumbnails, &BookListView::editRequested, this, [this] {
        if (Button_EditBook->isEnabled())
            Button_EditBookClick();
    });
    connect(Thumbnails->Menu_Grid_DeleteBook, &QAction::triggered, this, &TmainForm::Button_DeleteBookClick);
    connect(Thumbnails->Menu_Grid_DuplicateBook, &QAction::triggered, this, &TmainForm::Menu_Grid_DuplicateBookClick);
    connect(Button_DeleteBook, &QPushButton::clicked, this, &TmainForm::Button_DeleteBookClick);
    connect(Thumbnails, &BookListView::deleteRequested, this, [this] {
        if (Button_DeleteBook->isEnabled())
            Button_DeleteBookClick();
    });

    connect(Button_ViewAllBooks, &QPushButton::clicked, &m_bookList, &BookListController::viewAllBooks);
    const QList<void (BookListController::*)()> readingCommands = {
        &BookListController::viewCurrentlyReading, &BookListController::viewAllUnread,
        &BookListController::viewRecentlyRead, &BookListController::viewAllRead};
    for (int i = 0; i < m_readingButtons.size(); ++i)
        connect(m_readingButtons[i], &QPushButton::clicked, &m_bookList, readingCommands[i]);

    connect(m_status->Button_ViewThumbnails, &QToolButton::toggled, this, [this](bool thumbnails) {
        Thumbnails->setViewStyle(thumbnails ? BookViewStyle::Thumbnails : BookViewStyle::Report);
    });
}

void TmainForm::OnListFilled(ListKind kind, const QString &title)
{
    SetInfoLabel(title);
    if (kind == ListKind::AllBooks) {
        m_browse->selectIndex(-1);
        m_header->showModuleIcon(Module::BrowseBooks);
        for (QPushButton *button : std::as_const(m_readingButtons))
            setBold(button, false);
    }
    const QList<ListKind> readingKinds = {ListKind::CurrentlyReading, ListKind::AllUnread, ListKind::RecentlyRead,
                                          ListKind::AllRead};
    if (readingKinds.contains(kind)) {
        for (int i = 0; i < m_readingButtons.size(); ++i)
            setBold(m_readingButtons[i], readingKinds[i] == kind);
    }
}

// Selecting a book enables what needs one; the book commands themselves arrive with
// the book editor and stay disabled until then.
void TmainForm::ThumbnailsSelectItem(const QString &key)
{
    const bool selected = !key.isEmpty();
    UpdateEnabled();
    const int row = selected ? m_session.catalogue().Database_Books.FirstRowWithValue(BookCol::RecordKey, key) : -1;
    m_details->setReadingLocationName(m_options.values().readingLocation);
    if (row > 0)
        m_details->ShowBookDetails(row);
    else
        m_details->clear();
    if (selected && Content->isHidden()) {
        Content->setVisible(true);
        Splitter_Content->setSizes({m_contentHeight, qMax(0, Splitter_Content->height() - m_contentHeight)});
    } else {
        Content->setVisible(selected);
    }
}

// ---- browse list, details panel, reading, statistics ----

void TmainForm::ConnectFinding()
{
    // A pick lists the entry's books and hands the keyboard to the book list.
    connect(m_browse, &BrowsePanel::pickRequested, this, [this](const BookListFill &fill) {
        m_bookList.fill(fill);
        Thumbnails->currentView()->setFocus();
    });
    connect(m_browse, &BrowsePanel::catalogueChanged, this,
            [this] { m_session.changes().announceTable(TableId::Books); });
    m_bookList.setRebuildHandler(ListKind::BrowseSelection, [this] { m_browse->rebuildPick(!m_bookList.isEmpty()); });
    connect(&m_bookList, &BookListController::currentListRebuilt, this, [this](ListKind kind) {
        if (kind == ListKind::AllBooks && m_shell.state().active == Module::BrowseBooks)
            m_browse->refresh();
    });

    connect(m_details, &DetailsPanel::searchRequested, this, [this](const QString &field, const QString &text) {
        m_header->Field_SearchBarText->setText(text);
        m_header->Field_SearchBarLocation->setCurrentText(field);
        Button_SearchBarClick();
    });
    connect(m_details, &DetailsPanel::browseRequested, this, &TmainForm::BrowseTo);
    connect(m_details, &DetailsPanel::editBookRequested, this, &TmainForm::Button_EditBookClick);
    connect(m_details, &DetailsPanel::largeImageRequested, this, &TmainForm::Image_BookClick);
    connect(m_details, &DetailsPanel::startReadingRequested, this, [this] { ReadingCommand(0); });
    connect(m_details, &DetailsPanel::finishReadingRequested, this, [this] { ReadingCommand(1); });
    // Only web addresses taken from the data are opened.
    connect(m_details, &DetailsPanel::openAddressRequested, this, [](const QString &address) {
        const QUrl url(address);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });

    // Reading and rating commands of the list's menu and the status bar's reading menu.
    connect(Thumbnails->Menu_Grid_MarkReading, &QAction::triggered, this, [this] { ReadingCommand(0); });
    connect(Thumbnails->Menu_Grid_MarkRead, &QAction::triggered, this, [this] { ReadingCommand(1); });
    const QList<QAction *> ratings = {Thumbnails->None1,   Thumbnails->N1Star1, Thumbnails->N2Star1,
                                      Thumbnails->N3Star1, Thumbnails->N4Star1, Thumbnails->N5Star1};
    for (int stars = 0; stars < ratings.size(); ++stars)
        connect(ratings[stars], &QAction::triggered, this, [this, stars] { RateSelectedBook(stars); });
    QAction *start = m_status->Menu_Reading->addAction(QStringLiteral("&Start Reading"));
    QAction *finish = m_status->Menu_Reading->addAction(QStringLiteral("&Finish Reading"));
    connect(start, &QAction::triggered, this, [this] { ReadingCommand(0); });
    connect(finish, &QAction::triggered, this, [this] { ReadingCommand(1); });
    // The rating entries are the list menu's own, so both menus run the same commands.
    QMenu *rating = m_status->Menu_Reading->addMenu(QStringLiteral("Rating"));
    rating->setObjectName(QStringLiteral("Menu_Reading_Rating"));
    rating->addActions(Thumbnails->Menu_Grid_Rating->actions());

    connect(m_stats, &StatisticsPage::browseRequested, this, [this](StatBrowseChoice choice, const QString &name) {
        BrowseTo(choice == StatBrowseChoice::Author ? QStringLiteral(" Author") : QStringLiteral(" Category"), name);
    });
    connect(&m_shell, &ShellController::stateChanged, this, [this] {
        const ShellState &s = m_shell.state();
        if (s.active == Module::Tools && s.page == Page::Stats && !m_statsShown) {
            m_statsShown = true;
            ShowStatistics();
        } else if (s.page != Page::Stats) {
            m_statsShown = false;
        }
    });
}

void TmainForm::ShowStatistics()
{
    SetWorking(true);
    m_stats->setOptions(m_shell.state().wishListShown, m_options.values().showHistory, m_options.values().enableTags);
    m_stats->showStatistics(ComputeStatistics(m_session.catalogue(), RegionalFormats::current()));
    SetWorking(false);
}

// A jump into the browse list: "Browse Books" becomes active, the choice is set and
// the entry with the name is picked.
void TmainForm::BrowseTo(const QString &choice, const QString &name)
{
    NavBarPanelActivate(Module::BrowseBooks);
    const QStringList choices = BrowseWhatTexts();
    const int what = int(choices.indexOf(choice));
    m_browse->setChoice(BrowseWhat(qMax(0, what)));
    // No entry of that name: nothing is selected and the book list stays empty.
    m_browse->selectIndex(BrowseReselect(FillBrowseList(m_session.catalogue(), BrowseWhat(qMax(0, what))), name));
    m_browse->pick();
}

void TmainForm::Image_BookClick()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    TbookImageForm viewer(m_session.dataDirectory(), key, m_details->labelText(QStringLiteral("Label_Title")),
                          placeholderThumbnail(kLargeThumbnailSize), this);
    viewer.centreOver(this);
    if (m_imageViewerRunner)
        m_imageViewerRunner(viewer);
    else
        viewer.exec();
}

// Start (0) or finish (1) reading the selected book, with the locations of the options.
void TmainForm::ReadingCommand(int which)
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

void TmainForm::RateSelectedBook(int stars)
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    RateBook(m_session.catalogue(), key, stars);
    m_session.changes().announceBook(key);
}

// ---- search ----

void TmainForm::ConnectSearch()
{
    FillFieldChoice(m_header->Field_SearchBarLocation, SearchFieldEntries());
    connect(m_search, &SearchControls::performRequested, this, &TmainForm::Button_SearchClick);
    connect(m_search, &SearchControls::clearRequested, this, &TmainForm::Button_ClearSearchClick);
    connect(m_header->Button_SearchBar, &QPushButton::clicked, this, &TmainForm::Button_SearchBarClick);
    connect(m_header, &HeaderLine::searchRequested, this, [this] {
        if (m_header->Button_SearchBar->isEnabled())
            Button_SearchBarClick();
    });
    m_bookList.setRebuildHandler(ListKind::SearchResults, [this] { Button_SearchClick(); });
}

void TmainForm::ShowTagFeatures(bool on)
{
    m_details->setShowTags(on);
    m_search->setTagsShown(on);
    FillFieldChoice(m_header->Field_SearchBarLocation, SearchFieldEntries(on));
    TabSheet_Databases->setTabVisible(TableId::Tags, on);
}

void TmainForm::Button_SearchClick()
{
    const SearchCriteria criteria = m_search->criteria();
    m_header->Field_SearchBarText->setText(criteria.text);
    m_header->Field_SearchBarLocation->setCurrentText(criteria.field);
    const Catalogue &catalogue = m_session.catalogue();
    m_bookList.fill({ListKind::SearchResults, SearchResultsTitle(criteria.text),
                     [&catalogue, criteria] { return SearchBooks(catalogue, criteria); }});
}

void TmainForm::Button_ClearSearchClick()
{
    m_search->Field_SearchText->clear();
    m_header->Field_SearchBarText->clear();
    SetInfoLabel(QStringLiteral("Search Books"));
    Thumbnails->ClearBookList();
}

// The quick search hands its text and field over to the "Search Books" module.
void TmainForm::Button_SearchBarClick()
{
    if (!IsBookModule(m_shell.state().active))
        return; // the wish list's own search footer comes with the wish list
    const QString text = m_header->Field_SearchBarText->text();
    const QString field = m_header->Field_SearchBarLocation->currentText();
    NavBarPanelActivate(Module::SearchBooks);
    m_search->Find_Text->setChecked(true);
    m_search->Field_SearchText->setText(text);
    m_search->chooseField(field);
    Button_SearchClick();
}

// ---- book commands ----

BookEditorOptions TmainForm::EditorOptions() const
{
    const MainWindowOptions &o = m_options.values();
    return {o.showHistory, o.enableTags, o.enableDigital, o.enableAmazon};
}

bool TmainForm::RunBookEditor(TbookForm &form)
{
    return (m_editorRunner ? m_editorRunner(form) : form.exec()) == QDialog::Accepted;
}

void TmainForm::Button_AddBookClick()
{
    const QString selected = Thumbnails->selectedKey();
    const bool listShown = !m_bookList.isEmpty();
    TbookForm form(m_session.catalogue(), *m_dialogs, m_session.dataDirectory(), EditorOptions(), this);
    if (!RunBookEditor(form))
        return;
    SweepBlankRecords(m_session.catalogue());
    m_bookList.RebuildOrViewAll();
    // With no list showing, "View All Books" now shows the new book, selected.
    const QString select = listShown ? selected : form.savedKey();
    if (!select.isEmpty())
        Thumbnails->SelectBookByKey(select);
    m_session.changes().announceTable(TableId::Books);
}

void TmainForm::Button_EditBookClick()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    TbookForm form(m_session.catalogue(), *m_dialogs, m_session.dataDirectory(), EditorOptions(), this);
    form.LoadBook(key);
    if (RunBookEditor(form))
        m_session.changes().announceBook(key);
}

void TmainForm::Button_DeleteBookClick()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    if (m_dialogs->question(QStringLiteral("Delete Book"),
                            QStringLiteral("Are you sure you wish to delete the selected book?")) !=
        Dialogs::Answer::Yes)
        return;
    BookCommands::DeleteBook(m_session.catalogue(), key);
    m_session.changes().announceBook(QString());
}

void TmainForm::Menu_Grid_DuplicateBookClick()
{
    const QString key = Thumbnails->selectedKey();
    if (key.isEmpty())
        return;
    if (m_dialogs->question(QStringLiteral("Duplicate Book"),
                            QStringLiteral("Are you sure you wish to duplicate the selected book?")) !=
        Dialogs::Answer::Yes)
        return;
    BookCommands::DuplicateBook(m_session.catalogue(), m_session.dataDirectory(), key);
    m_session.changes().announceBook(key);
}

// ---- modules ----

void TmainForm::NavBarPanelActivate(Module module)
{
    m_shell.activate(module);
}

void TmainForm::OnModuleActivated(Module module)
{
    Thumbnails->ClearBookList();
    if (module == Module::BrowseBooks)
        m_browse->refresh();
    if (IsBookModule(module)) {
        // The shared buttons go to the first section, "Common Actions", of the active book module.
        ModulePanel *panel = NavBar->panel(module);
        if (auto *section = panel ? panel->findChildren<QVBoxLayout *>().value(1) : nullptr)
            section->insertWidget(0, m_commonActions);
        m_commonActions->show();
    }
    if (module == Module::ReadBooks) {
        for (QPushButton *button : std::as_const(m_readingButtons))
            setBold(button, false);
    }
}

void TmainForm::NavBarChange(Module module)
{
    m_header->showModuleIcon(module);
    if (module == Module::SearchBooks)
        m_search->focusSearchText();
}

void TmainForm::ApplyShellState()
{
    const ShellState &s = m_shell.state();
    NavBar->showModules(s.bar, s.active);
    switch (s.page) {
    case Page::Browser:
        PageControl->setCurrentWidget(TabSheet_Browser);
        break;
    case Page::Databases:
        PageControl->setCurrentWidget(TabSheet_Databases);
        break;
    case Page::Options:
        PageControl->setCurrentWidget(TabSheet_Options);
        break;
    case Page::Stats:
        PageControl->setCurrentWidget(TabSheet_Stats);
        break;
    case Page::WishList:
        if (QWidget *page = m_modulePages.value(Page::WishList))
            PageControl->setCurrentWidget(page);
        break;
    }
    for (int i = 0; i < m_toolsPageButtons.size(); ++i)
        setBold(m_toolsPageButtons[i], s.active == Module::Tools && int(s.toolsPage) == i);

    m_status->setVisible(s.statusBarVisible);
    m_header->Field_SearchBarText->setVisible(s.quickSearchFieldsVisible);
    m_header->Field_SearchBarLocation->setVisible(s.quickSearchFieldsVisible);
    m_header->Button_SearchBar->setVisible(s.quickSearchButtonVisible);
    m_header->Button_SearchBar->setCheckable(s.quickSearchButtonToggles);
    m_status->Button_Print->setVisible(s.printVisible);
    m_status->Button_ViewReport->setVisible(s.viewButtonsVisible);
    m_status->Button_ViewThumbnails->setVisible(s.viewButtonsVisible);
    m_status->Button_Reading->setVisible(s.readingAuthorWishButtonsVisible);
    m_status->Button_Author->setVisible(s.readingAuthorWishButtonsVisible);
    m_status->Button_WishList->setVisible(s.readingAuthorWishButtonsVisible);
    m_status->setSeparatorsVisible(s.readingAuthorWishButtonsVisible);
    m_status->Field_WishTotal->setVisible(s.wishListShown);
    m_browse->setWishListShown(s.wishListShown);
    m_details->setWishListShown(s.wishListShown);
    Thumbnails->setWishListModuleShown(s.wishListShown);
    m_status->Icon_WishTotal->setVisible(s.wishListShown);
    UpdateEnabled();
}

void TmainForm::UpdateEnabled()
{
    const ShellState &s = m_shell.state();
    Button_ViewAllBooks->setEnabled(s.addAndViewAllEnabled);
    Button_AddBook->setEnabled(s.addAndViewAllEnabled);
    m_header->Field_SearchBarText->setEnabled(s.quickSearchFieldsVisible);
    m_header->Field_SearchBarLocation->setEnabled(s.quickSearchFieldsVisible);
    m_header->Button_SearchBar->setEnabled(s.quickSearchButtonEnabled);
    m_status->Button_Print->setEnabled(s.printEnabled && !m_status->Menu_Print->isEmpty());

    // Commands on the selected book; the author, wish list, reading and rating commands
    // of the list's menu that are not listed here wait for their windows.
    const bool selected = !Thumbnails->selectedKey().isEmpty();
    for (QWidget *button : {Button_EditBook, Button_DeleteBook})
        button->setEnabled(selected);
    for (QAction *action : {Thumbnails->Menu_Grid_Reading->menuAction(), Thumbnails->Menu_Grid_Rating->menuAction(),
                            Thumbnails->Menu_Grid_EditBook, Thumbnails->Menu_Grid_DeleteBook,
                            Thumbnails->Menu_Grid_DuplicateBook, Thumbnails->Menu_Grid_ViewAuthor})
        action->setEnabled(selected);
    m_status->Button_Reading->setEnabled(selected);

    for (WindowModule *module : std::as_const(m_modules))
        module->updateEnabled();
}

void TmainForm::SetInfoLabel(const QString &title)
{
    m_header->setTitle(title);
}

QString TmainForm::InfoLabel() const
{
    return m_header->title();
}

void TmainForm::SetWorking(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_status->setWorking(on);
    if (!on)
        NavBar->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TmainForm::ApplyColorScheme(int index)
{
    const ColorScheme scheme = ColorScheme::byIndex(index);
    NavBar->setScheme(scheme);
    TabSheet_Options->setSchemeColor(scheme.groupBoxEnd);
    if (m_details)
        m_details->setSchemeColor(scheme.groupBoxEnd);
    if (m_stats)
        m_stats->setSchemeColor(scheme.groupBoxEnd);
    m_header->setScheme(scheme.captionFrom, scheme.captionTo);
    Splitter_Navigation->setStyleSheet(QStringLiteral("QSplitter::handle { background: qlineargradient(x1:0, y1:0, "
                                                      "x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                                           .arg(scheme.splitterFrom.name(), scheme.splitterTo.name()));
}

void TmainForm::Button_AboutClick()
{
    TaboutForm about(this);
    about.exec();
}

// ---- start and close ----

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TmainForm::FormShow()
{
    MainWindowReadContext context;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    context.screenSize = screen ? screen->size() : QSize(1024, 768);
    context.availableGeometry = screen ? screen->availableVirtualGeometry() : QRect(QPoint(0, 0), context.screenSize);
    context.builtInWindowSize = size();
    context.dataFolder = m_session.dataDirectory().path;
    context.reportColumns = defaultReportColumns();

    StartupSteps steps;
    steps.restoreWindow = [this](const MainWindowOptions &o) {
        move(o.left, o.top);
        resize(o.width, o.height);
        if (o.maximized)
            showMaximized();
    };
    steps.restoreOptions = [this](const MainWindowOptions &o) { ApplyOptions(o); };
    steps.showReadingLocations = [this] { ShowReadingLocations(); };
    steps.activateModule = [this](const MainWindowOptions &o) {
        const MainWindowOptions &shown = m_options.values();
        const QString chosen =
            OptionsRules::startupModules(shown.showReadBooks, shown.showWishList).value(shown.startupPanel);
        NavBarPanelActivate(m_shell.startupModule(shown.saveActivePanel, o.activeNavigationPanel, chosen));
    };
    steps.restoreSplitters = [this](const MainWindowOptions &o) {
        NavBar->setLargeButtons(o.navigationShortcuts);
        m_contentHeight = qMax(100, o.contentHeight);
        Splitter_Content->setSizes({m_contentHeight, qMax(0, Splitter_Content->height() - m_contentHeight)});
        Splitter_Navigation->setSizes({qMax(165, o.navigationWidth), qMax(0, width() - o.navigationWidth)});
    };
    steps.showCounts = [this] {
        ShowCounts();
        ThumbnailsSelectItem(Thumbnails->selectedKey());
    };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    MainWindowOptions startup;
    const Result result = RunStartupSequence(m_session, context, startup, steps);
    QApplication::restoreOverrideCursor();
    if (!m_session.loaded()) {
        // A table that cannot be read: nothing may be saved over it, so the program ends.
        ShowError(result.error);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    m_started = true;
    if (!result)
        ShowError(result.error);
    // Told once the window is on the screen, so the user sees which catalogue they concern.
    if (!result.warnings.isEmpty()) {
        QTimer::singleShot(0, this, [this, warnings = result.warnings] {
            for (const QString &warning : warnings)
                m_dialogs->warning(windowTitle(), warning);
        });
    }
}

void TmainForm::ApplyOptions(const MainWindowOptions &o)
{
    TabSheet_Options->setLocationNames(LocationNames(m_session.catalogue()));
    m_bookList.setRegionalFormats(RegionalFormats::current());
    // The page shows the options (and may correct them); then everything that follows
    // an option takes it, also what equals the values it had before.
    m_options.setValues(o);
    FollowOptions(m_options.values(), true);
    m_search->Field_Match->setChecked(o.matchString);
    m_search->Field_Desc->setChecked(o.searchDescriptions);
    Thumbnails->setReportColumns(o.reportColumns);
    Thumbnails->setSort(o.sortingColumn, o.sortingDirection == 1);
    const bool thumbnails = o.viewStyle == 1;
    (thumbnails ? m_status->Button_ViewThumbnails : m_status->Button_ViewReport)->setChecked(true);
    Thumbnails->setViewStyle(thumbnails ? BookViewStyle::Thumbnails : BookViewStyle::Report);
}

void TmainForm::ShowReadingLocations()
{
    const CatalogueSession &s = m_session;
    TabSheet_Options->setLocationNames(LocationNames(s.catalogue()));
    MainWindowOptions o = m_options.values();
    o.readingLocation = s.readingChoice().entries.value(s.readingChoice().selected);
    o.readLocation = s.readChoice().entries.value(s.readChoice().selected);
    m_options.setValues(o);
}

void TmainForm::ShowCounts()
{
    m_status->showCounts(m_session.catalogue());
    Thumbnails->updateEmptyHint();
}

bool TmainForm::DataSave()
{
    if (!m_started)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = m_session.save();
    QApplication::restoreOverrideCursor();
    if (!result)
        ShowError(result.error);
    return result.ok;
}

void TmainForm::ShowError(const QString &message)
{
    m_dialogs->error(windowTitle(), message);
}

void TmainForm::RememberWindowState(MainWindowOptions &options) const
{
    options.maximized = isMaximized() || isMinimized() || isFullScreen();
    const QRect normal = options.maximized ? normalGeometry() : geometry();
    options.top = normal.top();
    options.left = normal.left();
    options.width = normal.width();
    options.height = normal.height();
}

MainWindowOptions TmainForm::CollectOptions() const
{
    MainWindowOptions options = m_options.values();
    RememberWindowState(options);
    options.matchString = m_search->Field_Match->isChecked();
    options.searchDescriptions = m_search->Field_Desc->isChecked();
    options.viewStyle = Thumbnails->viewStyle() == BookViewStyle::Thumbnails ? 1 : 0;
    options.reportColumns = Thumbnails->reportColumns();
    options.sortingColumn = Thumbnails->sortColumn();
    options.sortingDirection = Thumbnails->sortAscending() ? 1 : 0;
    options.activeNavigationPanel = m_shell.activePosition();
    options.navigationShortcuts = NavBar->largeButtons();
    options.navigationWidth = Splitter_Navigation->sizes().value(0);
    // While no book is selected the details panel is hidden and the list takes the whole
    // height; the height kept is the one the user last gave the list beside the panel.
    options.contentHeight = Content->isHidden() ? m_contentHeight : Splitter_Content->sizes().value(0);
    return options;
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    if (!m_started) {
        event->accept();
        return;
    }
    {
        // What the window shows now is what is kept; nothing needs to follow it any more.
        const QSignalBlocker quiet(&m_options);
        m_options.setValues(CollectOptions());
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = RunCloseSequence(m_session, m_options.values());
    QApplication::restoreOverrideCursor();
    if (!result) {
        ShowError(result.error);
        event->ignore();
        return;
    }
    m_autoSave.setEnabled(false);
    event->accept();
}
