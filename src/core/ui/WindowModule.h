#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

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
        virtual void setPage(const QString &module, QWidget *page) = 0;
        // A titled section of that module's panel, made the first time it is asked for,
        // below the sections already there.
        virtual QVBoxLayout *section(const QString &module, const QString &title) = 0;
        // A flat button at the end of a section, like the navigation bar's other buttons.
        virtual QPushButton *addButton(const QString &module, const QString &section, const QString &objectName,
                                       const QString &caption) = 0;
    };

    using QObject::QObject;

    virtual void mount(Mount &mount) = 0;
    // Brings the enabled state of the module's own controls up to date.
    virtual void updateEnabled() {}
};
