#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The five modules of the navigation bar, numbered by their default position.
enum class Module
{
    Tools,
    WishList,
    ReadBooks,
    SearchBooks,
    BrowseBooks
};

// The pages of the content area.
enum class Page
{
    Browser,
    Databases,
    Options,
    Stats,
    WishList
};

// The three page switches of the "Tools" module.
enum class ToolsPage
{
    Options,
    Editor,
    Stats
};

// The module's caption ("Wish List"), which names it in the settings and between the window's
// parts, and that caption as the window shows it, in the user's language.
QString ModuleCaption(Module module);
QString ModuleText(Module module);
// The header title of a "Tools" page ("Database Editor"), which names the page between the
// window's parts, the same title as shown, and the content page it shows.
QString ToolsPageTitle(ToolsPage page);
QString ToolsPageText(ToolsPage page);
Page ToolsPageContent(ToolsPage page);
bool ModuleForCaption(const QString &caption, Module &module);
bool IsBookModule(Module module);

// What the window shows for the active module: which page, title and header icon,
// and which shared controls are shown and enabled.
struct ShellState
{
    QList<Module> bar; // modules in bar order (position 0 first)
    Module active = Module::BrowseBooks;
    Page page = Page::Browser;
    QString title;
    ToolsPage toolsPage = ToolsPage::Options;

    bool statusBarVisible = true;
    bool addAndViewAllEnabled = true;
    bool quickSearchFieldsVisible = true; // text and field choice, shown and enabled together
    bool quickSearchButtonVisible = true;
    bool quickSearchButtonEnabled = false;
    bool quickSearchButtonToggles = false; // in the wish list: opens the grid's own search footer
    bool printVisible = true;
    bool printEnabled = true;
    bool viewButtonsVisible = true;
    bool readingAuthorWishButtonsVisible = true;
    bool wishListShown = true; // the module is in the bar: its count, editor tab and statistics line show
    bool readBooksShown = true;
};

// The rules of the window shell: which modules are in the bar, what activating one
// does to the window, and which module the program starts in. The window shows the
// state and reacts to the signals.
class ShellController : public QObject
{
    Q_OBJECT

public:
    explicit ShellController(QObject *parent = nullptr);

    const ShellState &state() const { return m_state; }

    // Rebuilds the bar from the enabled optional modules; "Tools" stays active when it was.
    void setEnabledModules(bool readBooks, bool wishList);
    // Makes the module active and runs the activation and after-change steps, even
    // when it was active already. A module that is not in the bar is ignored.
    void activate(Module module);
    // The position of the active module in the bar, as remembered at exit.
    int activePosition() const;
    // The "Tools" page switches; each shows its page with its title.
    void showToolsPage(ToolsPage page);
    // The quick search button is enabled in the book modules only while there is text.
    void setQuickSearchText(const QString &text);
    // A wish list view enables printing while the "Wish List" module is active.
    void setWishListPrintEnabled(bool enabled);
    // A wish list view without rows disables the quick search button, which opens the
    // grid's search; activating the module enables it again.
    void setWishListSearchEnabled(bool enabled);

    // The entries of the "Default Module" list for the enabled modules.
    QStringList startupModuleEntries() const;
    // The module to start in: the one at the remembered position when "Remember
    // Current Module" is on, else the chosen "Default Module" entry; "Browse Books"
    // when that fails.
    Module startupModule(bool rememberCurrent, int rememberedPosition, const QString &defaultModule) const;

signals:
    // After a module was activated: the window empties the book list and prepares
    // the module's page.
    void moduleActivated(Module module);
    // The shown controls changed; the header title is left to titleChanged.
    void stateChanged();
    // A module was activated or a "Tools" page shown: the header takes this title.
    // Other changes (typing a quick search text) leave the title of the list showing.
    void titleChanged(const QString &title);
    // After the window shows the newly active module (its page and controls).
    void moduleChanged(Module module);

private:
    void applyModule();
    void applyToolsPage();

    ShellState m_state;
    QString m_quickSearchText;
    bool m_wishListPrintEnabled = false;
};
