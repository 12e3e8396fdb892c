#pragma once

#include "app/AutosaveController.h"
#include "app/JournalController.h"
#include "app/ShellController.h"
#include "app/ui/BooksModule.h"
#include "catalog/CatalogueSession.h"
#include "core/ui/WindowModule.h"
#include "editing/ui/TbookForm.h"
#include "services/BackupArchive.h"
#include "settings/MainWindowOptionsModel.h"
#include "settings/MainWindowSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class BackgroundLoad;
class BackupsModule;
class Dialogs;
class HeaderLine;
class ImportExportModule;
class NavigationBar;
class PrintingModule;
class QPushButton;
class QSplitter;
class QStackedWidget;
class StatusPanel;
class TimportExportForm;
class ToolsModule;
class WishListModule;
class WishListPage;

// The main window: owns the catalogue for the whole run, runs the start-up sequence
// when first shown and the close sequence when closed, and wires the modules, pages
// and options to the subsystems that hold their rules.
class TmainForm : public QMainWindow, private WindowModule::Mount
{
    Q_OBJECT

public:
    // dialogs may be null: message boxes parented to this window are used then.
    TmainForm(const DataDirectory &dataDirectory, Dialogs *dialogs = nullptr, QWidget *parent = nullptr);
    ~TmainForm() override;

    CatalogueSession &session() { return m_session; }
    // Where the window's messages and questions go.
    Dialogs &dialogs() { return *m_dialogs; }
    const MainWindowOptions &options() const { return m_options.values(); }
    MainWindowOptionsModel &optionsModel() { return m_options; }
    AutosaveController &autoSave() { return m_autoSave; }
    JournalController &journal() { return m_journal; }
    ShellController &shell() { return m_shell; }
    BookListController &bookList() { return m_books->bookList(); }
    BookListView *bookListView() const { return m_books->bookListView(); }
    bool started() const { return m_started; }
    // The tables are being loaded: the window shows its layout and the progress, and
    // takes no commands until they are in.
    bool isLoading() const { return m_loading; }
    // Whether the start makes the day's backup (on unless a measurement asks otherwise).
    void setStartupBackups(bool on) { m_startupBackups = on; }
    WishListPage *wishListPage() const;
    PrintingModule *printing() const { return m_printing; }

    // Writes every table; a failure is shown. Returns whether all were written.
    bool DataSave();
    // Shows the numbers of books and of wish list books in the status bar.
    void ShowCounts();
    // The busy indicator while a list is built.
    void SetWorking(bool on);
    // The header title, shown literally.
    void SetInfoLabel(const QString &title);
    QString InfoLabel() const;

    // How the book editor runs: modally, unless a test drives it and returns its result.
    void setEditorRunner(std::function<int(TbookForm &)> runner) { m_books->setEditorRunner(std::move(runner)); }
    // How the large picture window runs: modally, unless a test looks at it instead.
    void setImageViewerRunner(std::function<void(TbookImageForm &)> runner)
    {
        m_books->setImageViewerRunner(std::move(runner));
    }

    // How the data management wizard runs: modally, unless a test drives it and returns its result.
    void setImportExportRunner(std::function<int(TimportExportForm &)> runner);

    // How a backup is made: with the backup window, unless a test makes it directly.
    void setBackupMaker(std::function<BackupArchive::Written(const QString &archivePath)> maker);
    BackupsModule &backups() { return *m_backups; }
    // An archive was restored over the data folder: the program ends without saving and
    // is to be started again on the restored catalogue.
    bool restartRequested() const { return m_restartRequested; }

    // Files handed to the program (CSV files to import): each opens the data management
    // wizard at its import, one after the other, once the catalogue has started.
    void openFiles(const QStringList &paths);

    // Module activation as the navigation bar does it.
    void NavBarPanelActivate(Module module);

signals:
    // The tables are in (or failed to load); the rest of the start-up sequence follows.
    void tablesLoaded();
    // The start-up sequence has ended; started tells whether the window took the catalogue.
    void startupFinished(bool started);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The shell: the navigation bar with a panel for each module, the header line, the
    // pages and the status bar.
    void BuildWindow();
    // Mounts the subsystems' modules, in the order their parts appear.
    void MountModules();
    void setPage(const QString &module, QWidget *page) override;
    void addPage(const QString &module, const QString &title, QWidget *page) override;
    QVBoxLayout *section(const QString &module, const QString &title) override;
    QVBoxLayout *fillingSection(const QString &module, const QString &title) override;
    QPushButton *addButton(const QString &module, const QString &section, const QString &objectName,
                           const QString &caption) override;
    QToolButton *statusButton(const QString &objectName) override;
    void showViewCount(const QString &text) override;
    void setTitle(const QString &title) override { SetInfoLabel(title); }
    void showModuleIcon(const QString &module) override;
    QuickSearch &quickSearch() override;
    void setWorking(bool on) override { SetWorking(on); }
    QVBoxLayout *Section(Module module, const QString &title, bool filling = false);
    // The one place that brings what is enabled up to date: the window's own controls
    // for the shell's state, then every module's.
    void UpdateEnabled();
    void ConnectOptions();
    void FormShow();
    // What reading the settings file needs to know of the screen and the built-in window.
    MainWindowReadContext SettingsReadContext() const;
    void PlaceWindowBeforeLoading();
    void RestoreWindowPlace(const MainWindowOptions &options);
    // The start-up sequence once the tables are in (or could not be read).
    void FinishStart(const Result &loaded);
    void LoadFinished();
    void SetLoading(bool on);
    void ApplyShellState();
    void NavBarChange(Module module);
    void ApplyOptions(const MainWindowOptions &options);
    // Brings everything that follows an option up to date with the options model: the
    // options that differ from previous, or all of them.
    void FollowOptions(const MainWindowOptions &previous, bool all);
    void ShowReadingLocations();
    void ApplyColorScheme(int index);
    MainWindowOptions CollectOptions() const;
    void ShowError(const QString &message);
    // Runs a save behind the wait cursor; one that has tables to write also says so in the
    // status bar, so that writing a large catalogue is not a silent wait.
    Result SaveShowingProgress(const std::function<Result()> &save);
    void RememberWindowState(MainWindowOptions &options) const;

    CatalogueSession m_session;
    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs *m_dialogs;
    MainWindowOptionsModel m_options;
    AutosaveController m_autoSave;
    JournalController m_journal;
    ShellController m_shell;

    NavigationBar *NavBar = nullptr;
    HeaderLine *m_header = nullptr;
    QStackedWidget *PageControl = nullptr;
    QMap<Page, QWidget *> m_modulePages;
    QMap<QPair<Module, QString>, QVBoxLayout *> m_sections;
    BooksModule *m_books = nullptr;
    ToolsModule *m_tools = nullptr;
    WishListModule *m_wishList = nullptr;
    ImportExportModule *m_importExport = nullptr;
    PrintingModule *m_printing = nullptr;
    BackupsModule *m_backups = nullptr;
    QList<WindowModule *> m_modules;
    QSplitter *Splitter_Navigation = nullptr;
    StatusPanel *m_status = nullptr;

    BackgroundLoad *m_load = nullptr;
    bool m_loading = false;
    bool m_closeWhenLoaded = false;
    // What the steps before the load told (an interrupted restore finished), shown with
    // the load's warnings.
    QStringList m_startWarnings;
    bool m_startupBackups = true;
    bool m_shownOnce = false;
    QSize m_builtInSize; // the window's size as built, before the settings place it
    bool m_started = false;
    QStringList m_filesToOpen;
    bool m_openingFiles = false;
    bool m_restartRequested = false;
};
