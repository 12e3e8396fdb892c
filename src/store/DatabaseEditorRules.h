#pragma once

#include "store/Schema.h"

#include <QString>

class Catalogue;
class Dialogs;

// What the database editor's delete and clean buttons do to the live tables. The
// questions and warnings go through the dialogs, so tests answer them in advance.
class DatabaseEditorRules
{
public:
    DatabaseEditorRules(Catalogue &catalogue, Dialogs &dialogs) : m_catalogue(catalogue), m_dialogs(dialogs) {}

    // Deletes the record at the row after the table's guard and question. A row that
    // is not a record row does nothing. Returns whether the record went.
    bool DeleteRecord(TableId table, int row);
    // Asks, then removes every record that no book uses. Only the history and the
    // lookup tables can be cleaned. Returns whether the user agreed.
    bool CleanTable(TableId table);

    // Whether a book (or, for an author, also a wish list entry) refers to the record.
    bool IsInUse(TableId table, int row) const;
    static bool CanClean(TableId table);

    struct Texts
    {
        QString caption;      // of the delete question and the warning
        QString question;     // delete question
        QString warning;      // in-use refusal, empty for tables without a guard
        QString cleanCaption; // empty for tables that cannot be cleaned
        QString cleanQuestion;
    };
    static Texts TextsFor(TableId table);

private:
    Catalogue &m_catalogue;
    Dialogs &m_dialogs;
};
