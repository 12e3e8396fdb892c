/*
 * Assembles the main window and leads it from its first show to its close. The navigation bar,
 * header line, page stack and status bar are built first, and the modules then mount their pages,
 * sections and buttons into them through the window's Mount methods. A click on a module goes to
 * the ShellController, whose signals come back to ApplyShellState() and UpdateEnabled(). The first
 * show places the window and starts the background load; LoadFinished() hands the tables to the
 * session and FinishStart() restores the options. m_started marks the time in which the catalogue
 * may be saved, and DataSave(), openFiles() and closeEvent() go by it.
 */
#include "app/ui/TmainForm.h"

#include "app/BackgroundLoad.h"
#include "app/ColorScheme.h"
#include "app/StartupSequence.h"
#include "app/WindowPlacement.h"
#include "app/ui/HeaderLine.h"
#include "app/ui/ImportExportModule.h"
#include "app/ui/ModulePanel.h"
#include "app/ui/NavigationBar.h"
#include "app/ui/PrintingModule.h"
#include "app/ui/StatusPanel.h"
#include "app/ui/ToolsModule.h"
#include "app/ui/WishListModule.h"
#include "browse/BookListColumns.h"
#include "browse/ui/BookListView.h"
#include "core/Dialogs.h"
#include "core/ui/MessageBoxDialogs.h"
#include "services/ui/BackupsModule.h"
#include "services/ui/UpdateModule.h"
#include "settings/OptionsRules.h"
#include "store/Journal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title also heads the message boxes, since ShowError() and the start-up messages pass
// windowTitle().
QString programTitle(const DataDirectory &dir)
{
    return dir.portable ? QStringLiteral("Shelvana Portable Edition") : QStringLiteral("Shelvana");
}

// Browse Books is listed, though it only breaks to the common return, so that the switch names
// every module it knows and needs no default that would hide a missing one from compiler warnings.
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

} // namespace

// Dialogs handed in stay the caller's; without them the window makes message boxes of its own and
// keeps them in m_ownDialogs. m_dialogs reads that pointer, so m_ownDialogs has to be initialised
// before it.
TmainForm::TmainForm(const DataDirectory &dataDirectory, Dialogs *dialogs, QWidget *parent)
    : QMainWindow(parent), m_session(dataDirectory),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<MessageBoxDialogs>(this)),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()), m_autoSave([this] { DataSave(); }, this),
      m_journal(m_session, this)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(programTitle(dataDirectory));
    resize(998, 751);
    // Comes before the connections and the modules, since both use NavBar, m_header, m_status and
    // PageControl without checking them.
    BuildWindow();
    m_load = new BackgroundLoad(this);
    connect(m_load, &BackgroundLoad::progressed, this,
            [this](qint64 done, qint64 total) { m_status->showProgress(tr("Loading catalogue..."), done, total); });
    connect(m_load, &BackgroundLoad::finished, this, &TmainForm::LoadFinished);
    connect(&m_shell, &ShellController::stateChanged, this, &TmainForm::ApplyShellState);
    connect(&m_shell, &ShellController::titleChanged, this, &TmainForm::SetInfoLabel);
    connect(&m_shell, &ShellController::moduleChanged, this, &TmainForm::NavBarChange);
    connect(NavBar, &NavigationBar::moduleClicked, this, &TmainForm::NavBarPanelActivate);
    connect(m_header, &HeaderLine::quickSearchTextChanged, &m_shell, &ShellController::setQuickSearchText);
    m_status->followCounts(m_session.catalogue(), m_session.changes());
    // The modules must exist before options, colours or the shell's state are applied:
    // FollowOptions(), ApplyColorScheme() and UpdateEnabled() pass straight on to them.
    MountModules();
    ConnectOptions();
    ApplyColorScheme(1);
    // Shows the state the shell starts with, without waiting for a first stateChanged.
    ApplyShellState();
}

TmainForm::~TmainForm() = default;

WishListPage *TmainForm::wishListPage() const
{
    return m_wishList->page();
}

// Options take effect at once: the page edits the model, the window follows it.
void TmainForm::ConnectOptions()
{
    connect(&m_options, &MainWindowOptionsModel::changed, this,
            [this](const MainWindowOptions &previous) { FollowOptions(previous, false); });
}

// Passes on what differs between previous and the model's present values. With all set each test
// is true and the values of previous no longer matter for the tests here, which is how the start
// brings every follower into line, also where a value equals its default.
void TmainForm::FollowOptions(const MainWindowOptions &previous, bool all)
{
    // The lambda takes a pointer to a member, so one test serves fields of different types:
    // changed(&MainWindowOptions::autosave) compares that one field in both structures.
    const MainWindowOptions &o = m_options.values();
    const auto changed = [&](auto member) { return all || previous.*member != o.*member; };
    // The minutes go first, so that switching autosave on finds the new interval already in place.
    if (changed(&MainWindowOptions::autosaveMinutes))
        m_autoSave.setMinutes(o.autosaveMinutes);
    if (changed(&MainWindowOptions::autosave))
        m_autoSave.setEnabled(o.autosave);
    // The shell takes both flags in one call, so a change of either sends both.
    if (changed(&MainWindowOptions::showReadBooks) || changed(&MainWindowOptions::showWishList))
        m_shell.setEnabledModules(o.showReadBooks, o.showWishList);
    if (changed(&MainWindowOptions::colorScheme))
        ApplyColorScheme(o.colorScheme);
    m_tools->followOptions(previous, all);
    m_books->followOptions(previous, all);
    m_wishList->followOptions(previous, all);
}

// ---- building the window ----

void TmainForm::BuildWindow()
{
    // The window is a splitter with the navigation bar at the left and, at the right, a column of
    // header line, page stack and status bar.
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
    layout->addWidget(PageControl, 1);

    m_status = new StatusPanel(content);
    layout->addWidget(m_status);
    Splitter_Navigation->addWidget(content);
    // Only the content has a stretch factor, so a wider window gives its extra width to the
    // content and the navigation bar keeps the width the user chose.
    Splitter_Navigation->setStretchFactor(1, 1);
    // The two widths add up to 998, the window width the constructor sets before calling this.
    Splitter_Navigation->setSizes({165, 833});
    setCentralWidget(Splitter_Navigation);

    for (const Module m :
         {Module::BrowseBooks, Module::ReadBooks, Module::SearchBooks, Module::WishList, Module::Tools})
        m_header->setModuleIcon(m, moduleIcon(style(), m));

    // Each module gets its panel here, before any module mounts, because Section() and addButton()
    // look the panel up in NavBar.
    const QList<QPair<Module, const char *>> panels = {{Module::Tools, "NavBar_Tools"},
                                                       {Module::WishList, "NavBar_WishList"},
                                                       {Module::ReadBooks, "NavBar_Reading"},
                                                       {Module::SearchBooks, "NavBar_Search"},
                                                       {Module::BrowseBooks, "NavBar_Browse"}};
    for (const auto &[module, name] : panels) {
        auto *panel = new ModulePanel(NavBar);
        panel->setObjectName(QLatin1String(name));
        NavBar->addModule(module, panel, moduleIcon(style(), module));
    }
}

void TmainForm::MountModules()
{
    // The order of creation counts: the printing module below takes references to the books, wish
    // list and import modules, so these three must exist by then. Each module is also appended to
    // m_modules, through which UpdateEnabled() reaches it.
    m_books = new BooksModule(m_session, *m_dialogs, m_options, m_shell, this);
    m_modules = {m_books};
    m_books->mount(*this);
    m_tools = new ToolsModule(m_session, *m_dialogs, m_options, m_shell, this);
    m_modules.append(m_tools);
    m_tools->mount(*this);
    m_wishList = new WishListModule(m_session, *m_dialogs, m_options, m_shell, this);
    m_modules.append(m_wishList);
    m_wishList->mount(*this);
    // Holds the placeholder pictures; never shown.
    auto *resources = new QWidget(PageControl);
    resources->setObjectName(QStringLiteral("TabSheet_Resources"));
    PageControl->addWidget(resources);
    m_importExport = new ImportExportModule(m_session, *m_dialogs, this);
    m_printing = new PrintingModule(m_session, *m_dialogs, m_shell, *m_books, *m_wishList, *m_importExport, this);
    m_backups = new BackupsModule(m_session, *m_dialogs, this);
    // The update module has no member of its own; it lives as a child of the window and is reached
    // through m_modules.
    const QList<WindowModule *> later = {new UpdateModule(m_session, m_options, this), m_importExport, m_backups,
                                         m_printing};
    for (WindowModule *module : later)
        module->mount(*this);
    m_modules.append(later);
    // Connected only after the last mount(), so that a signal sent while mounting cannot run
    // UpdateEnabled() over a set of modules that is still growing.
    for (WindowModule *module : std::as_const(m_modules))
        connect(module, &WindowModule::enablingChanged, this, &TmainForm::UpdateEnabled);
    // From here on the window links modules with one another: a request leaves one module as a
    // signal and the window directs it to the module that serves it, as with the books module's
    // wish list request.
    connect(m_tools, &ToolsModule::saveRequested, this, [this] { DataSave(); });
    connect(m_tools, &ToolsModule::browseRequested, m_books, &BooksModule::browseTo);
    connect(m_wishList, &WishListModule::browseRequested, m_books, &BooksModule::browseTo);
    connect(m_books, &BooksModule::wishListRequested, m_wishList, &WishListModule::showAuthor);
    connect(m_books, &BooksModule::importRequested, this, [this] { m_importExport->Button_ImportDataClick(this); });
    // The editor belongs to the wish list module; the books module gets it as a function and needs
    // to know nothing of where it comes from.
    m_books->setAuthorEditor([this](const QString &key) { return m_wishList->editAuthor(key); });
    // After an import the current list is built again and keeps its selection.
    connect(m_importExport, &ImportExportModule::catalogueChanged, this,
            [this] { m_session.changes().announceBook(bookListView()->selectedKey()); });
    // The day's backup is written in the background; the status bar shows how far it is.
    connect(m_backups, &BackupsModule::backupProgress, this,
            [this](const QString &caption, int percent) { m_status->showProgress(caption, percent, 100); });
    // The progress above passes the percentage with a total of 100, far below the panel's limit
    // for megabytes, so 40 reads as "40%".
    connect(m_backups, &BackupsModule::backupEnded, this, [this] { m_status->hideProgress(); });
    // A restore keeps what the window holds in the backup it makes first.
    m_backups->setSaver([this] { return DataSave(); });
    // Once m_started is false, DataSave() refuses and closeEvent() accepts without collecting
    // options or running the close sequence. That is why it has to be cleared before close() is
    // called.
    connect(m_backups, &BackupsModule::restored, this, [this] {
        // The tables on disk are the restored ones now: nothing may be saved over them.
        m_started = false;
        m_autoSave.setEnabled(false);
        m_journal.stop(true);
        m_restartRequested = true;
        close();
    });
}

void TmainForm::setBackupMaker(std::function<BackupArchive::Written(const QString &archivePath)> maker)
{
    m_backups->setBackupMaker(std::move(maker));
}

// Adds the files to a queue and, if nothing stands in the way, opens them one after the other. An
// empty list is a valid call: it opens what is already waiting.
void TmainForm::openFiles(const QStringList &paths)
{
    m_filesToOpen += paths;
    // Before the start-up sequence has taken the catalogue, the files wait for it; while a
    // wizard is open, a file handed over meanwhile waits for it to close.
    if (!m_started || m_openingFiles)
        return;
    m_openingFiles = true;
    // The wizard runs its own event loop, in which openFiles() can be called again. That call only
    // appends, and because the condition is tested anew after each file, this loop picks up the
    // addition. Each file leaves the queue before its wizard opens, so it is not opened twice.
    while (!m_filesToOpen.isEmpty())
        m_importExport->Button_ImportDataClick(this, m_filesToOpen.takeFirst());
    m_openingFiles = false;
}

void TmainForm::setImportExportRunner(std::function<int(TimportExportForm &)> runner)
{
    m_importExport->setRunner(std::move(runner));
}

// Modules that name the same title share one section: the first call makes it, later ones get the
// same layout. Hence filling counts only in the call that makes the section. A null kept for a
// module without a panel does not count as existing, so the next call tries again.
QVBoxLayout *TmainForm::Section(Module module, const QString &title, bool filling)
{
    const QPair<Module, QString> id(module, title);
    if (QVBoxLayout *existing = m_sections.value(id))
        return existing;
    ModulePanel *panel = NavBar->panel(module);
    QVBoxLayout *made = panel ? panel->addSection(title, filling) : nullptr;
    m_sections.insert(id, made);
    return made;
}

// Takes over the page: it ends up in PageControl or is deleted. The three book modules may pass
// the same page, which is added to the stack once and stays registered under Page::Browser.
void TmainForm::setPage(const QString &caption, QWidget *page)
{
    Module module;
    const QMap<Module, Page> pages = {{Module::BrowseBooks, Page::Browser},
                                      {Module::ReadBooks, Page::Browser},
                                      {Module::SearchBooks, Page::Browser},
                                      {Module::WishList, Page::WishList}};
    // ModuleForCaption() sets module only for a caption it knows, so it has to stand first. Tools
    // has no entry in the map either, as its pages come through addPage().
    if (!ModuleForCaption(caption, module) || !pages.contains(module)) {
        // A page already in the stack was registered by an earlier call and may be in use for
        // another module, so only one that has not been placed is deleted.
        if (PageControl->indexOf(page) < 0)
            delete page;
        return;
    }
    if (PageControl->indexOf(page) < 0) {
        page->setParent(PageControl);
        PageControl->addWidget(page);
    }
    // ApplyShellState() looks the widget up here by the page the shell names.
    m_modulePages.insert(pages.value(module), page);
}

// Accepts a page for the Tools module alone, and only under the title of one of the three tools
// pages. In every other case the page is deleted, so the caller must not use its pointer
// afterwards.
void TmainForm::addPage(const QString &caption, const QString &title, QWidget *page)
{
    Module module;
    const QList<ToolsPage> tools = {ToolsPage::Options, ToolsPage::Editor, ToolsPage::Stats};
    const auto found =
        std::find_if(tools.cbegin(), tools.cend(), [&](ToolsPage tool) { return ToolsPageTitle(tool) == title; });
    if (!ModuleForCaption(caption, module) || module != Module::Tools || found == tools.cend()) {
        delete page;
        return;
    }
    page->setParent(PageControl);
    PageControl->addWidget(page);
    m_modulePages.insert(ToolsPageContent(*found), page);
}

QVBoxLayout *TmainForm::section(const QString &caption, const QString &title)
{
    Module module;
    return ModuleForCaption(caption, module) ? Section(module, title) : nullptr;
}

// The section fills the free height only if this is the first call for its title; one already made
// by section() or addButton() is returned as it is.
QVBoxLayout *TmainForm::fillingSection(const QString &caption, const QString &title)
{
    Module module;
    return ModuleForCaption(caption, module) ? Section(module, title, true) : nullptr;
}

// Makes the section if it is not there yet, so a module may add a button without asking for the
// section first. An unknown caption gives null, which the caller has to expect.
QPushButton *TmainForm::addButton(const QString &caption, const QString &sectionTitle, const QString &objectName,
                                  const QString &buttonCaption)
{
    Module module;
    if (!ModuleForCaption(caption, module))
        return nullptr;
    QVBoxLayout *layout = Section(module, sectionTitle);
    return NavBar->panel(module)->addButton(layout, objectName, buttonCaption);
}

// Searches by the object name that StatusPanel gave the button and returns null when there is none
// of that name.
QToolButton *TmainForm::statusButton(const QString &objectName)
{
    return m_status->findChild<QToolButton *>(objectName);
}

void TmainForm::showViewCount(const QString &text)
{
    m_status->showViewCount(text);
}

void TmainForm::showModuleIcon(const QString &caption)
{
    Module module;
    if (ModuleForCaption(caption, module))
        m_header->showModuleIcon(module);
}

QuickSearch &TmainForm::quickSearch()
{
    return m_header->quickSearch();
}

// ---- modules ----

void TmainForm::NavBarPanelActivate(Module module)
{
    // Nothing in the window changes here directly. The shell decides, and the bar, page and
    // buttons follow through its signals.
    m_shell.activate(module);
}

void TmainForm::NavBarChange(Module module)
{
    m_header->showModuleIcon(module);
}

void TmainForm::ApplyShellState()
{
    const ShellState &s = m_shell.state();
    NavBar->showModules(s.bar, s.active);
    // A page that has not been registered leaves the current one on show instead of an empty
    // stack.
    if (QWidget *page = m_modulePages.value(s.page))
        PageControl->setCurrentWidget(page);

    m_status->setVisible(s.statusBarVisible);
    m_header->showQuickSearch(s.quickSearchFieldsVisible, s.quickSearchButtonVisible, s.quickSearchButtonToggles);
    m_status->showButtons(s);
    // Comes last, once the pages and buttons are shown, and brings their enabling in line with the
    // same state.
    UpdateEnabled();
}

// Runs after each change of the shell's state and whenever a module sends enablingChanged. A
// module must not send that signal from its updateEnabled(), since the call would come straight
// back here.
void TmainForm::UpdateEnabled()
{
    const ShellState &s = m_shell.state();
    m_header->enableQuickSearch(s.quickSearchFieldsVisible, s.quickSearchButtonEnabled);
    m_status->enablePrint(s.printEnabled);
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

// Calls must come in pairs: Qt stacks override cursors, so an on without its off would leave the
// wait cursor standing.
void TmainForm::SetWorking(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_status->setWorking(on);
    if (!on)
        NavBar->update();
    // Lets the panel be painted, or vanish, before the caller goes on to hold the thread. User
    // input is left out, so no click or key can start another command in the middle of the work;
    // timers and other events still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TmainForm::ApplyColorScheme(int index)
{
    const ColorScheme scheme = ColorScheme::byIndex(index);
    NavBar->setScheme(scheme);
    m_tools->setSchemeColor(scheme.groupBoxEnd);
    m_books->setSchemeColor(scheme.groupBoxEnd);
    m_header->setScheme(scheme.captionFrom, scheme.captionTo);
    Splitter_Navigation->setStyleSheet(QStringLiteral("QSplitter::handle { background: qlineargradient(x1:0, y1:0, "
                                                      "x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                                           .arg(scheme.splitterFrom.name(), scheme.splitterTo.name()));
}

// ---- start and close ----

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        // Set before FormShow(), because placing the window there may maximize it and so bring
        // another show event. Later shows, such as after minimizing, must not start the loading
        // again.
        m_shownOnce = true;
        FormShow();
    }
}

// The window is on the screen at once with its layout; the tables load on another
// thread meanwhile, and the rest of the start-up sequence runs once they are in.
void TmainForm::FormShow()
{
    // Taken before the window is placed, since that changes the size. SettingsReadContext() passes
    // it as the built-in size both now and when the options are read again after loading.
    m_builtInSize = size();
    PlaceWindowBeforeLoading();
    const Result begun = BeginStartupSequence(m_session);
    if (!begun) {
        // An interrupted restore that could not be finished: the catalogue is not read.
        FinishStart(begun);
        return;
    }
    // Kept until LoadFinished(), which puts them in front of the load's own warnings so that all
    // are told together.
    m_startWarnings = begun.warnings;
    // The loading state is set before the thread starts, so that progress and the end of the load
    // always meet a window that expects them.
    SetLoading(true);
    m_load->start(m_session.dataDirectory());
}

// Disables the parts one by one and not the window, so it can still be moved or closed.
// closeEvent() reads m_loading to know that it has to wait for the load.
void TmainForm::SetLoading(bool on)
{
    m_loading = on;
    for (QWidget *part :
         {static_cast<QWidget *>(NavBar), static_cast<QWidget *>(m_header), static_cast<QWidget *>(PageControl)})
        part->setEnabled(!on);
    m_books->setLoading(on);
    if (on)
        m_status->showProgress(tr("Loading catalogue..."), 0, 0);
    else
        m_status->hideProgress();
}

void TmainForm::LoadFinished()
{
    Result loaded = m_session.adoptTables(m_load->takeResult());
    loaded.warnings = m_startWarnings + loaded.warnings;
    // Has to come before the close() below: with m_loading still set, closeEvent() would ignore
    // the close and wait for a load that has already ended.
    SetLoading(false);
    // Sent whatever the result of the load, also when the window is about to close.
    emit tablesLoaded();
    if (m_closeWhenLoaded) {
        // Closed while loading: nothing was started, so nothing is saved.
        close();
        return;
    }
    FinishStart(loaded);
}

// Gives the reader of the settings its defaults and limits. The available area is that of all
// screens joined, so a window remembered on a second screen keeps its place; without a screen 1024
// by 768 stands in.
MainWindowReadContext TmainForm::SettingsReadContext() const
{
    MainWindowReadContext context;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    context.screenSize = screen ? screen->size() : QSize(1024, 768);
    context.availableGeometry = screen ? screen->availableVirtualGeometry() : QRect(QPoint(0, 0), context.screenSize);
    context.builtInWindowSize = m_builtInSize;
    context.dataFolder = m_session.dataDirectory().path;
    context.reportColumns = defaultReportColumns();
    return context;
}

// Place and size come before maximizing, so that the window has them to go back to when the user
// restores it.
void TmainForm::RestoreWindowPlace(const MainWindowOptions &o)
{
    move(o.left, o.top);
    resize(o.width, o.height);
    if (o.maximized)
        showMaximized();
}

// The remembered place and size are taken before the window is first on the screen, so
// that it does not jump there once the tables are in; the start-up sequence takes them
// again then, with the same values.
void TmainForm::PlaceWindowBeforeLoading()
{
    const MainWindowReadContext context = SettingsReadContext();
    // Read into a local structure: only the window's place is wanted yet, and the model gets its
    // values later, in ApplyOptions().
    MainWindowOptions placement;
    readMainWindowOptions(m_session.settingsFile(), placement, context);
    fitWindowOptionsToScreen(placement, context.availableGeometry);
    RestoreWindowPlace(placement);
}

// Fills in the steps that need the window and leaves their order to FinishStartupSequence(). Then
// it either ends the program, if there is no catalogue, or saves what the start changed, starts
// the journal and opens the window for commands.
void TmainForm::FinishStart(const Result &loaded)
{
    const MainWindowReadContext context = SettingsReadContext();
    StartupSteps steps;
    steps.makeDailyBackup = [this](const MainWindowOptions &o) {
        if (m_startupBackups)
            m_backups->runStartupBackups(o, this);
    };
    steps.restoreWindow = [this](const MainWindowOptions &o) { RestoreWindowPlace(o); };
    steps.restoreOptions = [this](const MainWindowOptions &o) { ApplyOptions(o); };
    steps.showReadingLocations = [this] { ShowReadingLocations(); };
    steps.activateModule = [this](const MainWindowOptions &o) {
        // The flags come from the model and not from o, because the options page may have
        // corrected them in ApplyOptions(). A startupPanel outside the list of enabled modules
        // gives an empty name.
        const MainWindowOptions &shown = m_options.values();
        const QString chosen =
            OptionsRules::startupModules(shown.showReadBooks, shown.showWishList).value(shown.startupPanel);
        NavBarPanelActivate(m_shell.startupModule(shown.saveActivePanel, o.activeNavigationPanel, chosen));
    };
    steps.restoreSplitters = [this](const MainWindowOptions &o) {
        NavBar->setLargeButtons(o.navigationShortcuts);
        m_books->restoreContentHeight(o.contentHeight);
        // The navigation bar gets at least 165 and the content the rest. In a window 998 wide, a
        // remembered 200 gives 200 and 798.
        Splitter_Navigation->setSizes({qMax(165, o.navigationWidth), qMax(0, width() - o.navigationWidth)});
    };
    steps.showCounts = [this] {
        ShowCounts();
        m_books->showSelectedBook();
    };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    MainWindowOptions startup;
    const Result result = FinishStartupSequence(m_session, loaded, context, startup, steps);
    QApplication::restoreOverrideCursor();
    // Asks the session and not the result: a start can report an error with the catalogue loaded,
    // and then it goes on and shows the error further down.
    if (!m_session.loaded()) {
        // A table that cannot be read: nothing may be saved over it, so the program ends.
        m_status->showProgress(tr("The catalogue could not be loaded."), 0, 1);
        ShowError(result.error);
        // Posted, because this can still run inside the first show event, before the application's
        // event loop has started, when a direct quit() would have no effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        emit startupFinished(false);
        return;
    }
    // Changes journalled by a run that ended unexpectedly, and whatever the start changed
    // (a layout upgrade, the reading locations), are saved now: from here on the journal
    // holds every change made after the tables on disk.
    const int recovered = m_session.recoveredChanges();
    Result started = Result::success();
    if (m_session.hasUnsavedChanges())
        started = SaveShowingProgress([this] { return m_session.save(); });
    // Started only if the save before it went well. A failure of either is shown further down and
    // the window stays open.
    if (started && !m_journal.start())
        started = Result::failure(
            tr("The journal %1 cannot be written: %2")
                .arg(Catalogue::journalPath(m_session.dataDirectory().path), m_journal.writer().errorString()));
    // From here on DataSave() and openFiles() do their work and a close saves. It is set before
    // startupFinished, so whoever receives the signal can already save.
    m_started = true;
    emit startupFinished(true);
    if (!result)
        ShowError(result.error);
    if (!started)
        ShowError(started.error);
    if (recovered > 0) {
        // Posted so that a modal message does not hold up the rest of this method; the count is
        // copied because the local variable is gone by then.
        QTimer::singleShot(0, this, [this, recovered] {
            m_dialogs->information(windowTitle(), Journal::recoveredMessage(recovered));
        });
    }
    // The empty list adds nothing and merely sets off the files that arrived before m_started was
    // set.
    if (!m_filesToOpen.isEmpty())
        QTimer::singleShot(0, this, [this] { openFiles({}); });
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
    m_tools->showLocationNames();
    m_books->bookList().setRegionalFormats(RegionalFormats::current());
    // The page shows the options (and may correct them); then everything that follows
    // an option takes it, also what equals the values it had before.
    m_options.setValues(o);
    // Passing the present values as previous is harmless, since all makes the comparison
    // irrelevant.
    FollowOptions(m_options.values(), true);
    m_books->applyOptions(o);
    m_wishList->applyOptions(o);
}

void TmainForm::ShowReadingLocations()
{
    const CatalogueSession &s = m_session;
    m_tools->showLocationNames();
    // Works on a copy of all options and changes two fields, so setValues() leaves the others as
    // they are. A selection that matches no entry gives an empty location.
    MainWindowOptions o = m_options.values();
    o.readingLocation = s.readingChoice().entries.value(s.readingChoice().selected);
    o.readLocation = s.readChoice().entries.value(s.readChoice().selected);
    m_options.setValues(o);
}

void TmainForm::ShowCounts()
{
    m_status->showCounts(m_session.catalogue());
    m_books->updateEmptyHint();
}

// The one way to save while the window is in use: autosave, the Tools page and the backup module
// come here. It returns false both before the start is complete and after a failed save, so a
// caller can tell that the tables on disk are not up to date.
bool TmainForm::DataSave()
{
    if (!m_started)
        return false;
    const Result result = SaveShowingProgress([this] { return m_session.save(); });
    if (!result)
        ShowError(result.error);
    return result.ok;
}

Result TmainForm::SaveShowingProgress(const std::function<Result()> &save)
{
    // Asked before the save, which may clear the flag, and used again afterwards. With nothing to
    // write, the status bar is left alone and does not flicker.
    const bool writes = m_session.hasUnsavedChanges();
    const bool statusHidden = m_status->isHidden(); // as on the Tools page
    if (writes) {
        m_status->show();
        // A bar that was hidden has no proper size until its layout has run. That is forced here,
        // because showProgress() covers the bar's present rectangle.
        m_status->parentWidget()->layout()->activate();
        m_status->showProgress(tr("Saving catalogue..."), 0, 0);
        // The save holds the thread: the caption is painted now or not at all.
        m_status->repaint();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = save();
    QApplication::restoreOverrideCursor();
    if (writes) {
        // Puts the bar back as it was, so that a page that hides it does not keep it after a save.
        m_status->hideProgress();
        m_status->setHidden(statusHidden);
    }
    return result;
}

void TmainForm::ShowError(const QString &message)
{
    m_dialogs->error(windowTitle(), message);
}

void TmainForm::RememberWindowState(MainWindowOptions &options) const
{
    options.maximized = isMaximized() || isMinimized() || isFullScreen();
    // While the window is maximized, minimized or full screen, geometry() is not the place it
    // returns to; normalGeometry() is.
    const QRect normal = options.maximized ? normalGeometry() : geometry();
    // Top and Left are where the frame stands, as move() takes them at the next start;
    // the size is that of the inside, as resize() takes it.
    const QPoint frame = geometry().topLeft() - pos();
    // With the frame at 100, 100 and borders of 8 at the left and 31 at the top, the inside starts
    // at 108, 131. The difference of 8 and 31 is taken off again, so 100 and 100 are kept. Without
    // this the window would wander down and right with each start.
    options.top = normal.top() - frame.y();
    options.left = normal.left() - frame.x();
    options.width = normal.width();
    options.height = normal.height();
}

// Starts from the model's values, so options that no part of the window holds keep what they had;
// the window, the modules and the navigation bar then write theirs over them.
MainWindowOptions TmainForm::CollectOptions() const
{
    MainWindowOptions options = m_options.values();
    RememberWindowState(options);
    m_books->collectOptions(options);
    m_wishList->collectOptions(options);
    options.activeNavigationPanel = m_shell.activePosition();
    options.navigationShortcuts = NavBar->largeButtons();
    options.navigationWidth = Splitter_Navigation->sizes().value(0);
    return options;
}

// A close can end in three ways: put off while the tables load, accepted without saving if the
// start never completed or a restore has replaced the tables, or accepted after the close sequence
// has succeeded.
void TmainForm::closeEvent(QCloseEvent *event)
{
    if (m_loading) {
        // The load stops at its next piece; the window closes when it has.
        m_closeWhenLoaded = true;
        // The event is ignored, so the window stays until LoadFinished() sees m_closeWhenLoaded
        // and calls close() again.
        m_load->cancel();
        m_status->showProgress(tr("Closing..."), 0, 0);
        event->ignore();
        return;
    }
    // A close waits, showing its progress, for the day's backup being written.
    m_backups->waitForBackup(this);
    if (!m_started) {
        event->accept();
        return;
    }
    {
        // What the window shows now is what is kept; nothing needs to follow it any more.
        const QSignalBlocker quiet(&m_options);
        m_options.setValues(CollectOptions());
    }
    const Result result = SaveShowingProgress([this] { return RunCloseSequence(m_session, m_options.values()); });
    // The window stays open with autosave and the journal still running, so the changes are not
    // lost and the user can try again.
    if (!result) {
        ShowError(result.error);
        event->ignore();
        return;
    }
    // Reached only when everything has been saved; stopping these earlier would leave a window
    // whose close failed without protection.
    m_autoSave.setEnabled(false);
    m_journal.stop(true);
    event->accept();
}
