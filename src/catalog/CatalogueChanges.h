#pragma once

#include "store/Schema.h"

#include <QObject>
#include <QString>

// Tells whoever shows the catalogue that a command changed it, so that each view
// brings itself up to date instead of the window refreshing them one by one.
class CatalogueChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A book command changed this book (added, edited, read, rated, or it was the source
    // of a copy); an empty key: a book was deleted.
    void announceBook(const QString &key) { emit bookChanged(key); }
    // Records of a table changed outside the book commands (the database editor, the
    // browse list's own edits); lists show them when they are next built.
    void announceTable(TableId table) { emit tableChanged(table); }

signals:
    void bookChanged(const QString &key);
    void tableChanged(TableId table);
};
