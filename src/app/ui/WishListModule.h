#pragma once

#include "core/ui/WindowModule.h"
#include "settings/MainWindowSettings.h"

class CatalogueSession;
class Dialogs;
class MainWindowOptionsModel;
class ShellController;
class WishListButtons;
class WishListPage;

// The "Wish List" module: the wish list page with its grid, the module's buttons in the
// navigation bar, and the two wish list editors, which the book modules open too (the
// author editor, and the jump from a book to its author's wish list). The page holds the
// rules; the module ties it to the shell, the header line, the status bar and the options.
class WishListModule : public WindowModule
{
    Q_OBJECT

public:
    WishListModule(CatalogueSession &session, Dialogs &dialogs, const MainWindowOptionsModel &options,
                   ShellController &shell, QObject *parent = nullptr);

    void mount(Mount &mount) override;

    WishListPage *page() const { return m_page; }

    // The remembered column widths, as read at start.
    void applyOptions(const MainWindowOptions &options);
    // Follows the options that differ from previous, or all of them.
    void followOptions(const MainWindowOptions &previous, bool all);
    // The column widths as the user left them, kept at close.
    void collectOptions(MainWindowOptions &options) const;

    // The author editor for the author with the key, modally; an empty key (a book
    // without an author) opens nothing. Returns whether the author was saved or deleted.
    bool editAuthor(const QString &authorKey);
    // Makes the module active and selects the author's row ("View &Wish List...").
    void showAuthor(const QString &authorName);

signals:
    // "&View Author..." and "&View Series..." of the grid: the browse list's jump.
    void browseRequested(const QString &choice, const QString &name);

private:
    void connectPage();

    CatalogueSession &m_session;
    Dialogs &m_dialogs;
    const MainWindowOptionsModel &m_options;
    ShellController &m_shell;
    Mount *m_mount = nullptr;
    WishListPage *m_page = nullptr;
    WishListButtons *m_buttons = nullptr;
};
