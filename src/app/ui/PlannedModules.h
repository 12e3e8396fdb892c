#pragma once

#include "core/ui/WindowModule.h"

class QPushButton;
class QWidget;

// The modules whose subsystems come later. Each is mounted now with the places it will
// fill, so that its subsystem only has to bring the module's contents; commands that
// wait for their subsystem are shown disabled.

// The printed reports; the status bar's print button shows only once it has a menu.
class PrintingModule : public WindowModule
{
    Q_OBJECT

public:
    using WindowModule::WindowModule;
    void mount(Mount &) override {}
};
