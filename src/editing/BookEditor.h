#pragma once

#include "editing/TagSelection.h"
#include "store/Lookups.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class Catalogue;
class CatalogTable;
class Dialogs;

// The texts and states of the book editor's fields, as the window shows them.
struct BookFields
{
    QString title;
    QString series;
    QString bookNumber;
    QString author;
    QString publisher;
    QString isbn;
    // Whole numbers or blank as typed; a loaded book's stored text as it is ("1995-96"
    // after an import), which a save keeps while the field still holds it.
    QString year;
    QString pages;
    QString store;
    // The bare amount, without the currency symbol; a loaded book's stored text, which a
    // save keeps while the field still holds it (an imported "N/A").
    QString listPrice;
    QString purchasePrice;
    QDate purchaseDate;
    // The stored text of a purchase date that does not read as a date. While it is set
    // and purchaseDate is invalid, the window shows this text and a save keeps it.
    QString purchaseDateText;
    bool purchaseDateChecked = false; // unchecked means no purchase date
    bool purchaseDateEnabled = true;  // disabled after loading a book without a date
    QString binding;
    QString location;
    QString category;
    bool read = false;
    int rating = 0;      // item of the rating list: 0 no rating, 1 to 5 stars
    QString description; // rich text (RTF markup) as stored
    QString ebookFile;

    bool operator==(const BookFields &) const = default;
};

// The seven fields whose names come from a lookup table.
enum class LookupField
{
    Series,
    Author,
    Publisher,
    Store,
    Binding,
    Location,
    Category
};

// The rules of the book editor without its window: filling the fields from a book,
// the pick lists, what a save writes into the catalogue and which history records it
// leaves, and the questions asked when the window closes. The window keeps the
// fields here in step with its controls and asks its questions through Dialogs.
class BookEditor
{
public:
    enum class EditorMode
    {
        AddMode,
        EditMode
    };

    // What closing the window comes to.
    enum class CloseResult
    {
        Saved,     // the book was saved; the opener refreshes its list
        Cancelled, // editing was cancelled and confirmed
        KeepOpen   // the cancel question was answered No
    };

    explicit BookEditor(Catalogue &catalogue);

    EditorMode mode() const { return m_mode; }
    // The edited book's key; empty while a new book has none yet.
    QString bookKey() const { return m_bookKey; }
    // "Add Book" / "Edit Book"; the save button reads "Add Book" / "Save Book".
    QString caption() const;
    QString saveButtonText() const;

    BookFields &fields() { return m_fields; }
    const BookFields &fields() const { return m_fields; }
    void setFields(const BookFields &fields) { m_fields = fields; }

    // Field texts of the lookup fields by kind.
    QString &lookupText(LookupField field);
    QString lookupText(LookupField field) const;

    // One empty entry followed by every name of the lookup table, sorted.
    const PickList &pickList(LookupField field) const;
    void fillPickLists();

    TagSelection &tags() { return m_tags; }
    const TagSelection &tags() const { return m_tags; }
    QString OriginalTagNames() const { return m_tags.originalNames(); }

    // Web address of the cover taken over from an online lookup.
    QString AmazonImageUrl;
    // Start the online lookup when the window is shown.
    bool AutoImport = false;
    // Opened by the wish list's "Complete Order", with the order's two dates.
    bool CompleteOrderMode = false;
    QDate orderedDate;
    QDate shippedDate;

    // Fills the editor from the book with the key and switches to editing it. A key
    // that names no book leaves the fields empty.
    void LoadBook(const QString &key);

    // What the window does before it shows itself: fills the pick lists, clears a new
    // book's fields that have no pre-filled value, re-enables the purchase date, sets
    // a completed order's purchase date to today and fills the tag list unless
    // LoadBook did.
    void prepareToShow();

    // Writes the book into the books table, adding the typed lookup names that are new
    // and one history record per change. Runs once per editor; later calls write
    // nothing. Returns the book's key.
    QString SaveBook();
    bool isSaved() const { return m_saved; }

    // A key for the book now, for operations that need one before the save (cover
    // images); a new book draws it from the books table.
    QString ensureBookKey();
    // A history record about the edited book, written at once.
    QString AddHistoryRecord(const QString &type, const QString &field = QString(), const QString &oldValue = QString(),
                             const QString &newValue = QString());

    // Reactions while editing.
    bool canSave() const; // title and author both filled
    bool importEnabled() const;
    bool editAuthorEnabled() const;
    // A lookup field's text that is not in its pick list: it becomes a new record when
    // the book is saved, and the field shows it in red.
    bool isNewName(LookupField field) const;

    // Save and cancel actions of the window.
    void requestSave() { m_saveRequested = true; }
    void requestCancel() { m_saveRequested = false; }
    bool saveRequested() const { return m_saveRequested; }

    // The cancel question for the current mode.
    QString cancelQuestion() const;
    // Closing the window: saves when a save was requested; otherwise asks the cancel
    // question (once; a confirmed cancel is not asked again).
    CloseResult close(Dialogs &dialogs);

private:
    struct LookupDef
    {
        LookupField field;
        int column;
        CatalogTable *table;
        QString header;
    };
    const LookupDef &lookup(LookupField field) const;
    int bookRow() const;
    QDate today() const;

    Catalogue &m_catalogue;
    EditorMode m_mode = EditorMode::AddMode;
    QString m_bookKey;
    BookFields m_fields;
    std::array<LookupDef, 7> m_lookups;
    std::array<PickList, 7> m_pickLists;
    TagSelection m_tags;
    bool m_pickListsFilled = false;
    bool m_saveRequested = false;
    bool m_saved = false;
    bool m_cancelConfirmed = false;
};

// A whole-number field's text: the digits of the text, or blank when it has none.
QString WholeNumberText(const QString &text);

// The pick list of a lookup field: one empty entry followed by the name (column 1) of
// every record of the table that has one, sorted without regard to case.
PickList NamePickList(const CatalogTable &table);
