/*
 * Keeps one ShellState that the window draws from, and recomputes it whenever the bar, the active
 * module or a tools page changes. activate() is the central path: it checks the bar, lets
 * applyModule() derive the page, title and controls, and then emits the signals. Quick search text
 * and the wish list's print flag are kept outside that state, so they can be applied again when a
 * module becomes active. Captions stay untranslated as keys and are translated only for display.
 */
#include "app/ShellController.h"

#include <QCoreApplication>

QString ModuleCaption(Module module)
{
    switch (module) {
    case Module::Tools:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Tools"));
    case Module::WishList:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Wish List"));
    case Module::ReadBooks:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Read Books"));
    case Module::SearchBooks:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Search Books"));
    case Module::BrowseBooks:
        break;
    }
    return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Browse Books"));
}

QString ModuleText(Module module)
{
    // The untranslated caption is the lookup key, so it must match the text marked with
    // QT_TRANSLATE_NOOP in the same "Module" context.
    return QCoreApplication::translate("Module", ModuleCaption(module).toUtf8().constData());
}

// On no match the output argument is left as it was, so callers must check the return value first.
bool ModuleForCaption(const QString &caption, Module &module)
{
    for (const Module m :
         {Module::Tools, Module::WishList, Module::ReadBooks, Module::SearchBooks, Module::BrowseBooks}) {
        if (ModuleCaption(m) == caption) {
            module = m;
            return true;
        }
    }
    return false;
}

bool IsBookModule(Module module)
{
    return module == Module::BrowseBooks || module == Module::ReadBooks || module == Module::SearchBooks;
}

ShellController::ShellController(QObject *parent) : QObject(parent)
{
    // Browse Books is active by default and in the bar, so this fills the bar without running
    // applyModule(); the title stays empty until the first activation.
    setEnabledModules(true, true);
}

void ShellController::setEnabledModules(bool readBooks, bool wishList)
{
    // Read before the bar is rebuilt. Activating Tools again also returns it to its Options page.
    const bool toolsActive = m_state.active == Module::Tools;
    m_state.bar = {Module::Tools};
    if (wishList)
        m_state.bar.append(Module::WishList);
    if (readBooks)
        m_state.bar.append(Module::ReadBooks);
    m_state.bar.append({Module::SearchBooks, Module::BrowseBooks});
    m_state.wishListShown = wishList;
    m_state.readBooksShown = readBooks;
    if (toolsActive) {
        activate(Module::Tools);
        return;
    }
    // The active module may have left the bar; "Browse Books" takes over then.
    if (!m_state.bar.contains(m_state.active))
        activate(Module::BrowseBooks);
    else
        emit stateChanged();
}

void ShellController::activate(Module module)
{
    if (!m_state.bar.contains(module))
        return;
    // The state is complete before the first signal, so every receiver reads the new module's
    // values. moduleChanged comes last because it promises that the window already shows the
    // module.
    m_state.active = module;
    applyModule();
    emit moduleActivated(module);
    emit stateChanged();
    emit titleChanged(m_state.title);
    emit moduleChanged(module);
}

int ShellController::activePosition() const
{
    // Positions depend on the optional modules: Browse Books is at 4 with both in the bar and at 3
    // with one of them left out.
    return int(m_state.bar.indexOf(m_state.active));
}

void ShellController::applyModule()
{
    ShellState &s = m_state;
    const Module m = s.active;
    const bool book = IsBookModule(m);
    switch (m) {
    case Module::BrowseBooks:
    case Module::ReadBooks:
    case Module::SearchBooks:
        s.page = Page::Browser;
        s.title = ModuleText(m);
        break;
    case Module::WishList:
        s.page = Page::WishList;
        s.title = ModuleText(m);
        break;
    case Module::Tools:
        s.toolsPage = ToolsPage::Options;
        applyToolsPage();
        break;
    }
    s.statusBarVisible = m != Module::Tools;
    s.addAndViewAllEnabled = book;
    s.quickSearchFieldsVisible = book;
    s.quickSearchButtonVisible = m != Module::Tools;
    s.quickSearchButtonToggles = m == Module::WishList;
    // Activating the wish list enables the button whatever it was before;
    // setWishListSearchEnabled() can switch it off afterwards.
    s.quickSearchButtonEnabled = m == Module::WishList || (book && !m_quickSearchText.isEmpty());
    s.printVisible = m != Module::Tools;
    s.printEnabled = book || (m == Module::WishList && m_wishListPrintEnabled);
    s.viewButtonsVisible = book;
    s.readingAuthorWishButtonsVisible = book;
}

QString ToolsPageTitle(ToolsPage page)
{
    switch (page) {
    case ToolsPage::Editor:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Database Editor"));
    case ToolsPage::Stats:
        return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Database Statistics"));
    case ToolsPage::Options:
        break;
    }
    return QStringLiteral(QT_TRANSLATE_NOOP("Module", "Program Options"));
}

QString ToolsPageText(ToolsPage page)
{
    return QCoreApplication::translate("Module", ToolsPageTitle(page).toUtf8().constData());
}

Page ToolsPageContent(ToolsPage page)
{
    switch (page) {
    case ToolsPage::Editor:
        return Page::Databases;
    case ToolsPage::Stats:
        return Page::Stats;
    case ToolsPage::Options:
        break;
    }
    return Page::Options;
}

void ShellController::applyToolsPage()
{
    m_state.page = ToolsPageContent(m_state.toolsPage);
    m_state.title = ToolsPageText(m_state.toolsPage);
}

void ShellController::showToolsPage(ToolsPage page)
{
    // The active module and the shared controls are not touched here, only the page and its title.
    m_state.toolsPage = page;
    applyToolsPage();
    emit stateChanged();
    emit titleChanged(m_state.title);
}

void ShellController::setQuickSearchText(const QString &text)
{
    // Kept in every module, so that applyModule() can set the button correctly on a later switch
    // to a book module.
    m_quickSearchText = text;
    if (IsBookModule(m_state.active))
        m_state.quickSearchButtonEnabled = !text.isEmpty();
    emit stateChanged();
}

void ShellController::setWishListPrintEnabled(bool enabled)
{
    m_wishListPrintEnabled = enabled;
    if (m_state.active == Module::WishList)
        m_state.printEnabled = enabled;
    emit stateChanged();
}

void ShellController::setWishListSearchEnabled(bool enabled)
{
    // Unlike the print flag, a call made while another module is active is dropped and not
    // remembered.
    if (m_state.active != Module::WishList)
        return;
    m_state.quickSearchButtonEnabled = enabled;
    emit stateChanged();
}

QStringList ShellController::startupModuleEntries() const
{
    // These are untranslated captions, the form startupModule() compares with, and their order
    // differs from the bar's.
    QStringList entries = {ModuleCaption(Module::BrowseBooks), ModuleCaption(Module::SearchBooks)};
    if (m_state.readBooksShown)
        entries.append(ModuleCaption(Module::ReadBooks));
    if (m_state.wishListShown)
        entries.append(ModuleCaption(Module::WishList));
    entries.append(ModuleCaption(Module::Tools));
    return entries;
}

Module ShellController::startupModule(bool rememberCurrent, int rememberedPosition, const QString &defaultModule) const
{
    if (rememberCurrent) {
        // The position may come from a run with a longer bar: with both optional modules off there
        // are three entries, so 3 or 4 falls back to Browse Books.
        if (rememberedPosition >= 0 && rememberedPosition < m_state.bar.size())
            return m_state.bar.at(rememberedPosition);
        return Module::BrowseBooks;
    }
    Module module;
    // The order of the two tests matters: module has no value until ModuleForCaption() has
    // returned true. A known caption whose module is not in the bar also falls back.
    if (ModuleForCaption(defaultModule, module) && m_state.bar.contains(module))
        return module;
    return Module::BrowseBooks;
}
