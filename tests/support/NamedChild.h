#pragma once

#include <QDebug>
#include <QObject>

// A window's child by its object name; a missing one is named in the test's output.
template <typename T> T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}
