#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class Catalogue;
class Dialogs;

// The country list of the author editor, in its order: an empty entry, the twelve
// countries shown with a flag, a second empty entry, then the others. The authors
// table stores an entry's text exactly as listed.
const QStringList &WishCountries();
// How many entries after the first empty one show a flag.
inline constexpr int kFlaggedCountries = 12;
// Whether the entry at the index is one of the countries with a flag.
inline bool WishCountryHasFlag(int index)
{
    return index >= 1 && index <= kFlaggedCountries;
}

// The entries of "Author Status": empty, "Incomplete", "Unsorted", "Waiting", "Completed".
const QStringList &WishAuthorStatuses();

// "1 Book", "2 Books", "0 Books".
QString WishBookCountText(int count);

// The address "Visit Website" opens for an author's "URL": only web addresses are
// opened. A bare host ("example.com/books") is taken as http; an address of any other
// scheme (mailto:, file:, javascript:) is refused. Invalid when refused or empty.
QUrl WishWebsiteUrl(const QString &text);

// The author editor's fields as the window shows them.
struct WishAuthorFields
{
    QString name; // "Author Name", shown only
    QString website;
    QString country; // an entry of WishCountries(); a stored text not listed is stored as none
    QString status;  // an entry of WishAuthorStatuses() or any text typed
    bool hidden = false;

    bool operator==(const WishAuthorFields &) const = default;
};

// The rules of the author editor without its window: filling the fields from an
// authors record, the two counts and whether the author may be deleted, what a save
// writes and the questions of deleting and of closing.
class WishAuthorEditor
{
public:
    enum class CloseResult
    {
        Saved,     // the record was saved; the opener rebuilds its view
        Deleted,   // "Delete Author" removed it; the opener rebuilds by itself
        Cancelled, // closed without saving
        KeepOpen   // the cancel question was answered No
    };

    explicit WishAuthorEditor(Catalogue &catalogue);

    // "Edit Author": the window's caption and its save button.
    static QString caption();

    // Fills the fields and counts from the first authors record with the key. A key that
    // names no record leaves the fields empty; the counts are still those of the key.
    void LoadAuthor(const QString &key);
    QString authorKey() const { return m_key; }
    // Whether LoadAuthor found the record.
    bool hasRecord() const { return recordRow() > 0; }

    WishAuthorFields &fields() { return m_fields; }
    const WishAuthorFields &fields() const { return m_fields; }
    // The entry of the country in WishCountries(), the first for none; -1 when the
    // country is not listed.
    int countryIndex() const;

    // Books and wish list books whose "Author" is the key.
    int bookCount() const { return m_bookCount; }
    int wishBookCount() const { return m_wishBookCount; }
    // Only an author that nothing refers to may be deleted.
    bool canDelete() const;
    bool visitWebsiteEnabled() const { return !m_fields.website.isEmpty(); }
    QUrl websiteUrl() const { return WishWebsiteUrl(m_fields.website); }

    // Writes website, status, hidden and country into the first record with the key.
    // Runs once per editor; the name is never changed here.
    void SaveAuthor();
    bool isSaved() const { return m_saved; }

    // Asks, then removes the record (the table's only record is emptied instead). Does
    // nothing while something refers to the author. Returns whether it went.
    bool DeleteAuthor(Dialogs &dialogs);
    bool isDeleted() const { return m_deleted; }

    void requestSave() { m_saveRequested = true; }
    void requestCancel() { m_saveRequested = false; }
    bool saveRequested() const { return m_saveRequested; }

    static QString cancelQuestion();
    // Closing the window: saves when a save was requested, closes at once after a
    // delete, and otherwise asks the cancel question (once).
    CloseResult close(Dialogs &dialogs);

private:
    int recordRow() const;

    Catalogue &m_catalogue;
    QString m_key;
    WishAuthorFields m_fields;
    int m_bookCount = 0;
    int m_wishBookCount = 0;
    bool m_saveRequested = false;
    bool m_saved = false;
    bool m_deleted = false;
    bool m_cancelConfirmed = false;
};
