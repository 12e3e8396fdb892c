#pragma once

#include "app/ShellController.h"
#include "browse/BookListController.h"
#include "core/ui/WindowModule.h"
#include "settings/MainWindowSettings.h"

#include <QList>
#include <QMap>

#include <functional>

class BookListView;
class BrowsePanel;
class CatalogueSession;
class DetailsPanel;
class Dialogs;
class MainWindowOptionsModel;
class QAction;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolButton;
class SearchControls;
class TbookForm;
class TbookImageForm;
struct BookEditorOptions;

// The three book modules, "Browse Books", "Search Books" and "Read Books", which share
// the browser page: the book list with the details panel under it, the common actions
// that move to the active book module, the reading lists, the search controls and the
// browse list, and the book, reading and rating commands they run. The book list
// follows the catalogue's changes; the module follows the shell's state.
class BooksModule : public WindowModule
{
    Q_OBJECT

public:
    BooksModule(CatalogueSession &session, Dialogs &dialogs, const MainWindowOptionsModel &options,
                ShellController &shell, QObject *parent = nullptr);
    ~BooksModule() override;

    void mount(Mount &mount) override;
    void updateEnabled() override;

    BookListController &bookList() { return m_bookList; }
    BookListView *bookListView() const { return Thumbnails; }
    DetailsPanel *detailsPanel() const { return m_details; }

    // How the book editor runs: modally, unless a test drives it and returns its result.
    void setEditorRunner(std::function<int(TbookForm &)> runner) { m_editorRunner = std::move(runner); }
    // How the large picture window runs: modally, unless a test looks at it instead.
    void setImageViewerRunner(std::function<void(TbookImageForm &)> runner) { m_imageViewerRunner = std::move(runner); }

    // The author editor that the details panel, the browse list, the list's menu, the
    // status bar and the book editor open; their author entries are enabled once it is
    // set. It returns whether the author changed.
    void setAuthorEditor(std::function<bool(const QString &authorKey)> open);

    // The options of the book modules as read at start: the view style, report columns,
    // sort and the search flags.
    void applyOptions(const MainWindowOptions &options);
    // Follows the options that differ from previous, or all of them.
    void followOptions(const MainWindowOptions &previous, bool all);
    // The options the book modules show now, as kept at close.
    void collectOptions(MainWindowOptions &options) const;
    // The list's height beside the details panel, as remembered.
    void restoreContentHeight(int height);
    void setSchemeColor(const QColor &color);
    // The details of the selected book, or none (at start, once the counts show).
    void showSelectedBook();
    // The list area's hint for an empty catalogue, after the counts changed.
    void updateEmptyHint();
    // The catalogue is loading: the list area shows no hint to begin.
    void setLoading(bool loading);
    // A jump into the browse list: "Browse Books" becomes active, the choice is set and
    // the entry with the name is picked.
    void browseTo(const QString &choice, const QString &name);

signals:
    // "View &Wish List..." (and the status bar's "Wish List"): the author's wish list.
    void wishListRequested(const QString &authorName);
    // The empty list's "Import a CSV File...": the data management wizard.
    void importRequested();

private:
    QWidget *buildBrowserPage();
    void buildCommonActions(QWidget *parent);
    void connectBookList();
    void connectFinding();
    void connectSearch();
    void connectAuthorCommands();
    void onModuleActivated(Module module);
    void onShellStateChanged();
    void onListFilled(ListKind kind, const QString &title);
    void selectItem(const QString &key);
    void showTagFeatures(bool on);
    void readingCommand(int which);
    void rateSelectedBook(int stars);
    void showLargeImage();
    void search();
    void clearSearch();
    void quickSearch();
    BookEditorOptions editorOptions() const;
    bool runBookEditor(TbookForm &form);
    void addBook();
    // "A&dd Book From Amazon...": the query window, then a book editor that imports at once.
    void addBookFromAmazon();
    void editBook();
    void deleteBook();
    void duplicateBook();

    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    const MainWindowOptionsModel &m_options;
    ShellController &m_shell;
    BookListController m_bookList;
    Mount *m_mount = nullptr;

    QWidget *m_page = nullptr;
    BookListView *Thumbnails = nullptr;
    QScrollArea *Content = nullptr;
    QSplitter *Splitter_Content = nullptr;
    DetailsPanel *m_details = nullptr;
    QWidget *m_commonActions = nullptr;
    QPushButton *Button_AddBook = nullptr;
    QPushButton *Button_EditBook = nullptr;
    QPushButton *Button_DeleteBook = nullptr;
    QPushButton *Button_ViewAllBooks = nullptr;
    QMenu *Menu_Add = nullptr;
    QAction *Menu_Add_Amazon = nullptr;
    QPushButton *Button_AddFromAmazon = nullptr;
    QList<QPushButton *> m_readingButtons;
    SearchControls *m_search = nullptr;
    BrowsePanel *m_browse = nullptr;
    QToolButton *m_viewReport = nullptr;
    QToolButton *m_viewThumbnails = nullptr;
    QToolButton *m_readingButton = nullptr;
    QToolButton *m_authorButton = nullptr;
    QToolButton *m_wishListButton = nullptr;
    QMap<Module, QVBoxLayout *> m_commonSections;

    std::function<int(TbookForm &)> m_editorRunner;
    std::function<void(TbookImageForm &)> m_imageViewerRunner;
    std::function<bool(const QString &)> m_authorEditor;
    int m_contentHeight = 241; // the list's height beside the details panel, as the user last set it
};
