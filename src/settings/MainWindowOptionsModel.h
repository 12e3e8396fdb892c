#pragma once

#include "settings/MainWindowSettings.h"

#include <QObject>

// The live options of the main window. The options page edits them; everything else
// reads them here and follows `changed`, so no one else needs the page's controls.
class MainWindowOptionsModel : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowOptionsModel(QObject *parent = nullptr) : QObject(parent) {}

    const MainWindowOptions &values() const { return m_values; }

    // Takes the values and announces them, also when they equal the old ones: whoever
    // sets them means them to take effect. Listeners compare with `previous` to see what
    // changed.
    void setValues(const MainWindowOptions &values)
    {
        const MainWindowOptions previous = m_values;
        m_values = values;
        emit changed(previous);
    }

signals:
    void changed(const MainWindowOptions &previous);

private:
    MainWindowOptions m_values;
};
