#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The quick search of the window's header line as the modules use it: the text and the
// field it holds, the fields it offers, and the request to search (its button, or Enter
// while the button is enabled). The window decides when it shows and is enabled.
class QuickSearch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QString text() const = 0;
    virtual QString field() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void setField(const QString &field) = 0;
    // The field entries; the chosen field stays chosen while it is still offered.
    virtual void setFields(const QStringList &fields) = 0;
    // Where the button toggles (the wish list's search footer), whether it shows down.
    virtual void setButtonDown(bool down) = 0;

signals:
    void searchRequested();
};
