#pragma once

#include "store/Lookups.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Catalogue;
class Dialogs;

// The texts and states of the wish book editor's fields, as the window shows them.
struct WishBookFields
{
    QString title;
    QString author;
    QString series;
    QString bookNumber;
    QString category;
    QString isbn;
    QString store; // "Ordered From": a name as typed, never resolved to a key
    QDate orderedDate;
    bool orderedChecked = false; // unchecked means no date
    QDate shippedDate;
    bool shippedChecked = false;
    bool available = false;  // "Book Is Available"
    bool releaseUse = false; // "Release Date"
    QString releaseMonth;    // "January" to "December", or empty for the empty entry
    int releaseYear = 0;     // the year field's number

    bool operator==(const WishBookFields &) const = default;
};

// Which controls of the window are enabled, from the fields.
struct WishBookEnabling
{
    bool save = false;          // title and author both filled
    bool editAuthor = false;    // the author is in the author list
    bool releaseUse = false;    // "Release Date": only while the book is not available
    bool releaseDate = false;   // month and year: while "Release Date" is enabled and ticked
    bool store = false;         // only while the book is available
    bool ordered = false;       // the store is enabled and holds text
    bool shipped = false;       // "Ordered" is enabled and ticked
    bool completeOrder = false; // available and a store typed
    bool deleteBook = false;    // editing a stored book

    bool operator==(const WishBookEnabling &) const = default;
};

// The four pick lists of the editor.
enum class WishLookup
{
    Author,
    Series,
    Category,
    Store
};

// The rules of the wish book editor without its window: filling the fields from a wish
// list record, the pick lists, the enabling of the controls, what a save writes into the
// wish list and the lookup tables, and the question asked when the window closes.
//
// The wish list keeps the author as a key but the series, category and store as the
// names typed; a series or category that is not in its list yet becomes a record of its
// table as well, while the store never does. The release month and year are stored
// swapped: the month name in column 5 ("Release Year"), the year in column 10
// ("Release Month"). No change history is written for the wish list.
class WishBookEditor
{
public:
    using Clock = std::function<QDate()>;

    enum class EditorMode
    {
        AddMode,
        EditMode
    };

    enum class CloseResult
    {
        Saved,     // the record was saved; the opener rebuilds its view
        Cancelled, // closed without saving
        KeepOpen   // the cancel question was answered No
    };

    explicit WishBookEditor(Catalogue &catalogue);

    // Today's date: the date fields of a record without dates and the year field of a
    // new one start there. The system clock unless a test sets another.
    void setClock(Clock clock);
    QDate today() const;

    EditorMode mode() const { return m_mode; }
    // The edited record's key; empty while a new record has none yet.
    QString recordKey() const { return m_key; }
    // "Add Book To Wish List" / "Edit Book In Wish List"; the save button reads "Add
    // Book" / "Save Book".
    QString caption() const;
    QString saveButtonText() const;

    WishBookFields &fields() { return m_fields; }
    const WishBookFields &fields() const { return m_fields; }
    // Whether the record held an ordered or shipped date when it was loaded.
    bool orderedDateLoaded() const { return m_orderedLoaded; }
    bool shippedDateLoaded() const { return m_shippedLoaded; }

    // One empty entry followed by the names of the lookup table, sorted.
    const PickList &pickList(WishLookup lookup) const;
    void fillPickLists();

    // Fills the fields from the first record with the key and switches to editing it. A
    // key that names no record leaves the fields empty.
    void LoadWishBook(const QString &key);
    // What the window does before it shows itself: fills the pick lists; a date not
    // loaded shows today, unchecked; the year field of a record without one starts at
    // this year.
    void prepareToShow();

    WishBookEnabling enabling() const;
    // The shipped date may not lie before the ordered date: it is moved up to it.
    // Returns whether it moved.
    bool keepShippedAfterOrdered();
    // The entry status the record is saved with: "3" while the store field holds text
    // (enabled or not), else "2" while the book is available, else "1".
    QString entryStatus() const;

    // Writes the record into the wish list, adding the new author, series and category
    // names to their tables. Runs once per editor; later calls write nothing. Returns
    // the record's key.
    QString SaveWishBook();
    bool isSaved() const { return m_saved; }

    void requestSave() { m_saveRequested = true; }
    void requestCancel() { m_saveRequested = false; }
    bool saveRequested() const { return m_saveRequested; }
    // The window closes without its question ("Delete Book", "Complete Order").
    void confirmCancel() { m_cancelConfirmed = true; }

    QString cancelQuestion() const;
    // Closing the window: saves when a save was requested; otherwise asks the cancel
    // question (once; a confirmed cancel is not asked again).
    CloseResult close(Dialogs &dialogs);

private:
    int recordRow() const;

    Catalogue &m_catalogue;
    Clock m_clock;
    EditorMode m_mode = EditorMode::AddMode;
    QString m_key;
    WishBookFields m_fields;
    std::array<PickList, 4> m_pickLists;
    bool m_pickListsFilled = false;
    bool m_orderedLoaded = false;
    bool m_shippedLoaded = false;
    bool m_yearLoaded = false;
    bool m_saveRequested = false;
    bool m_saved = false;
    bool m_cancelConfirmed = false;
};
