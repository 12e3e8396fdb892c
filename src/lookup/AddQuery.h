#pragma once

#include <QString>

struct BookFields;
class SettingsFile;

// What the query window of "Add Book From Amazon" holds: the search mode and the text
// of each mode's inputs.
struct AddQuery
{
    enum Mode
    {
        ByIsbn = 0,
        ByAuthorTitle = 1,
        ByKeyword = 2
    };
    int mode = ByIsbn;
    QString isbn; // without dashes, upper case
    QString title;
    QString author;
    QString keyword;

    // "Import From Amazon" is enabled: the ISBN, title and author, or the keyword filled.
    bool importEnabled() const;
    // Puts the query into a new book's fields: the ISBN, title and author, or the
    // keyword as the title.
    void prefill(BookFields &fields) const;

    // The mode kept in the settings ("Amazon", "Add From Mode Integer"): 0, 1, anything
    // else 2.
    static int readMode(const SettingsFile &settings);
    static void writeMode(SettingsFile &settings, int mode);
};
