#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
class QuickSearch;

// What one subsystem brings to the main window, as one object: its page, the sections
// and buttons of the navigation bar it fills, its menus. The window mounts every module
// once it is built and asks each to update what it enables; the module keeps its own
// rules. Modules name the navigation bar's modules by their captions ("Wish List",
// "Tools") so that no subsystem depends on the window.
class WindowModule : public QObject
{
    Q_OBJECT

public:
    // The places of the window a module may fill; the window provides them.
    class Mount
    {
    public:
        virtual ~Mount() = default;
        // The page shown while the navigation bar's module of that caption is active.
        // Modules that share a page set it for each of them.
        virtual void setPage(const QString &module, QWidget *page) = 0;
        // One of the pages of a module that has several, by the header title it shows
        // with ("Database Editor").
        virtual void addPage(const QString &module, const QString &title, QWidget *page) = 0;
        // A titled section of that module's panel, made the first time it is asked for,
        // below the sections already there.
        virtual QVBoxLayout *section(const QString &module, const QString &title) = 0;
        // A section that takes the height left below the sections (a list, say).
        virtual QVBoxLayout *fillingSection(const QString &module, const QString &title) = 0;
        // A flat button at the end of a section, like the navigation bar's other buttons.
        virtual QPushButton *addButton(const QString &module, const QString &section, const QString &objectName,
                                       const QString &caption) = 0;
        // A button of the status bar by its object name ("Button_Reading"), with its menu;
        // null when there is none.
        virtual QToolButton *statusButton(const QString &objectName) = 0;
        // The status bar's count of what is in view ("3 Books In View").
        virtual void showViewCount(const QString &text) = 0;
        // The header line: the title of what is shown, shown literally, and the icon of
        // the module of that caption.
        virtual void setTitle(const QString &title) = 0;
        virtual void showModuleIcon(const QString &module) = 0;
        virtual QuickSearch &quickSearch() = 0;
        // The busy indicator while a list is built.
        virtual void setWorking(bool on) = 0;
    };

    using QObject::QObject;

    virtual void mount(Mount &mount) = 0;
    // Brings the enabled state of the module's own controls up to date.
    virtual void updateEnabled() {}

signals:
    // Something the module's enabling depends on changed (a selection, say): the window
    // brings what is enabled up to date.
    void enablingChanged();
};
