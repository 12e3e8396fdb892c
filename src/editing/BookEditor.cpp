/*
 * Holds the state behind the form that adds or edits a book, and writes it back to the catalogue's
 * tables. LoadBook() copies a row into m_fields, turning the keys in lookup columns into names;
 * prepareToShow() then fills the pick lists and settles the purchase date. SaveBook() compares the
 * fields with the row, records differences as history and turns names back into keys. m_lookups
 * ties each lookup field to its column, table and header for both directions. close() either saves
 * or asks before the edits are dropped.
 */
#include "editing/BookEditor.h"

#include "catalog/CoverPictures.h"
#include "catalog/History.h"
#include "core/Dialogs.h"
#include "core/RegionalFormats.h"
#include "editing/CancelConfirmation.h"
#include "editing/StoredDates.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"
#include "store/Schema.h"
#include "store/TypedNames.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Names that differ only in case are ordered by their exact characters, so "Ace" comes before
// "ace" and the sorted order does not depend on the row order.
bool lessIgnoringCase(const QString &a, const QString &b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

// The enumerator's value is the index into both m_lookups and m_pickLists, so those arrays must
// follow the order of the enum.
int indexOfField(LookupField field)
{
    return int(field);
}

// The text of a lookup field within the fields, const or not.
template <typename Fields> auto &textOf(Fields &fields, LookupField field)
{
    // Category leaves the switch for the return at the end, so that a reference is returned on
    // every path.
    switch (field) {
    case LookupField::Series:
        return fields.series;
    case LookupField::Author:
        return fields.author;
    case LookupField::Publisher:
        return fields.publisher;
    case LookupField::Store:
        return fields.store;
    case LookupField::Binding:
        return fields.binding;
    case LookupField::Location:
        return fields.location;
    case LookupField::Category:
        break;
    }
    return fields.category;
}

} // namespace

// Keeps only the ASCII digits: "1,995 p." gives "1995", "007" gives "7", "000" gives "0", and a
// text without digits gives the empty text.
QString WholeNumberText(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    // Leading zeros go, as a number field shows none; "0" stays.
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}

PickList NamePickList(const CatalogTable &table)
{
    QStringList names;
    names.reserve(table.RowCount());
    // Reading starts at row 1, so row 0 never becomes a name.
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString name = table.GetCell(1, row);
        if (!name.isEmpty())
            names.append(name);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    // Added after the sort, so the blank choice is the first entry of the list.
    names.prepend(QString());
    return PickList(names);
}

// The lookup entries point into the catalogue's tables, so the catalogue must outlive the editor.
// A new entry has to stand at the position of its enum value.
BookEditor::BookEditor(Catalogue &catalogue)
    : m_catalogue(catalogue),
      m_lookups{{
          {LookupField::Series, BookCol::Series, &catalogue.Database_Series, QStringLiteral("Series Name")},
          {LookupField::Author, BookCol::Author, &catalogue.Database_Authors, QStringLiteral("Author Name")},
          {LookupField::Publisher, BookCol::Publisher, &catalogue.Database_Publishers,
           QStringLiteral("Publisher Name")},
          {LookupField::Store, BookCol::Store, &catalogue.Database_Stores, QStringLiteral("Store Name")},
          {LookupField::Binding, BookCol::Binding, &catalogue.Database_Bindings, QStringLiteral("Binding Name")},
          {LookupField::Location, BookCol::Location, &catalogue.Database_Locations, QStringLiteral("Location Name")},
          {LookupField::Category, BookCol::Category, &catalogue.Database_Categories, QStringLiteral("Category Name")},
      }}
{
}

QString BookEditor::caption() const
{
    return m_mode == EditorMode::EditMode ? QCoreApplication::translate("BookEditor", "Edit Book")
                                          : QCoreApplication::translate("BookEditor", "Add Book");
}

QString BookEditor::saveButtonText() const
{
    return m_mode == EditorMode::EditMode ? QCoreApplication::translate("BookEditor", "Save Book")
                                          : QCoreApplication::translate("BookEditor", "Add Book");
}

const BookEditor::LookupDef &BookEditor::lookup(LookupField field) const
{
    return m_lookups[indexOfField(field)];
}

QString &BookEditor::lookupText(LookupField field)
{
    return textOf(m_fields, field);
}

QString BookEditor::lookupText(LookupField field) const
{
    return textOf(m_fields, field);
}

const PickList &BookEditor::pickList(LookupField field) const
{
    return m_pickLists[indexOfField(field)];
}

void BookEditor::fillPickLists()
{
    for (const LookupDef &def : m_lookups)
        m_pickLists[indexOfField(def.field)] = NamePickList(*def.table);
    // Tells SaveBook() that the lists exist, so that it judges typed names by the lists already
    // shown and does not rebuild them.
    m_pickListsFilled = true;
}

QDate BookEditor::today() const
{
    return HistoryNow().date();
}

// Searches by key on every call, so no row number is held that could go out of date. The result is
// negative when there is no key or no such row.
int BookEditor::bookRow() const
{
    return m_bookKey.isEmpty() ? -1 : m_catalogue.Database_Books.FirstRowWithValue(BookCol::RecordKey, m_bookKey);
}

// Mode and key are set even when the row is missing. The fields then stay as they were, and
// SaveBook() writes a new row under this key.
void BookEditor::LoadBook(const QString &key)
{
    m_mode = EditorMode::EditMode;
    m_bookKey = key;
    const int row = bookRow();
    if (!m_tags.isFilled())
        m_tags.fill(m_catalogue.Database_Tags);
    if (row < 0)
        return;

    const CatalogTable &books = m_catalogue.Database_Books;
    const auto cell = [&](int col) { return books.GetCell(col, row); };
    const auto name = [&](LookupField field) {
        const LookupDef &def = lookup(field);
        return NameForKey(*def.table, cell(def.column), def.header);
    };

    m_fields.title = cell(BookCol::Title);
    m_fields.author = name(LookupField::Author);
    m_fields.bookNumber = cell(BookCol::BookNumber);
    m_fields.series = name(LookupField::Series);
    m_fields.publisher = name(LookupField::Publisher);
    m_fields.isbn = cell(BookCol::Isbn);
    m_fields.binding = name(LookupField::Binding);
    // Imported values that are not whole numbers are shown and kept as stored.
    m_fields.pages = cell(BookCol::Pages);
    m_fields.year = cell(BookCol::Year);
    m_fields.store = name(LookupField::Store);

    const QString purchaseDate = cell(BookCol::PurchaseDate);
    m_fields.purchaseDateText.clear();
    if (!purchaseDate.isEmpty()) {
        // A text that does not read as a date stays invalid here, and the save keeps it.
        m_fields.purchaseDate = ReadStoredDate(purchaseDate);
        // The raw text is set aside for a date that cannot be read. The date still counts as
        // checked, because SaveBook() clears the cell when it is unchecked.
        if (!m_fields.purchaseDate.isValid())
            m_fields.purchaseDateText = purchaseDate;
        m_fields.purchaseDateChecked = true;
        m_fields.purchaseDateEnabled = true;
    } else {
        // Without a stored date, today is only a suggestion. The disabled state tells
        // prepareToShow() to leave the box unchecked when it enables the field.
        m_fields.purchaseDate = today();
        m_fields.purchaseDateChecked = false;
        m_fields.purchaseDateEnabled = false;
    }

    // An empty cell leaves the field at the value it already has, here and for the purchase price
    // and the read mark.
    if (!cell(BookCol::ListPrice).isEmpty())
        m_fields.listPrice = cell(BookCol::ListPrice);
    if (!cell(BookCol::PurchasePrice).isEmpty())
        m_fields.purchasePrice = cell(BookCol::PurchasePrice);
    m_fields.location = name(LookupField::Location);
    m_fields.category = name(LookupField::Category);
    const QString read = cell(BookCol::Read);
    if (!read.isEmpty())
        m_fields.read = read == QStringLiteral("Y");
    bool ratingOk = false;
    const int rating = cell(BookCol::Rating).toInt(&ratingOk);
    // "4" stays 4, while "7" and "abc" become 0, which SaveBook() stores as an empty cell.
    m_fields.rating = ratingOk && rating >= 0 && rating <= 5 ? rating : 0;

    AmazonImageUrl = cell(BookCol::AmazonImage);
    m_fields.description = cell(BookCol::Description);
    m_tags.loadBook(m_catalogue.Database_Tags, cell(BookCol::Tags));
    m_fields.ebookFile = cell(BookCol::EbookFile);
}

// In edit mode this builds on what LoadBook() set, so it runs after it.
void BookEditor::prepareToShow()
{
    fillPickLists();
    if (m_mode == EditorMode::AddMode) {
        m_fields.pages.clear();
        m_fields.year.clear();
        m_fields.purchaseDate = today();
        m_fields.purchaseDateChecked = false;
        // A new book must not reuse an earlier key; ensureBookKey() makes one when it is first
        // needed.
        m_bookKey.clear();
    }
    if (!m_fields.purchaseDateEnabled) {
        m_fields.purchaseDateChecked = false;
        m_fields.purchaseDateEnabled = true;
    }
    // Comes after the steps above, which may have unchecked the date, so that a completed order
    // ends up with today's date checked.
    if (CompleteOrderMode) {
        // The order is completed today: that is the purchase date to keep.
        m_fields.purchaseDate = today();
        m_fields.purchaseDateChecked = true;
    }
    if (!m_tags.isFilled())
        m_tags.fill(m_catalogue.Database_Tags);
}

// Once made, the key is kept, so the history records and the row of a new book all carry the same
// one.
QString BookEditor::ensureBookKey()
{
    if (m_bookKey.isEmpty())
        m_bookKey = NewRecordKey(m_catalogue.Database_Books);
    return m_bookKey;
}

QString BookEditor::AddHistoryRecord(const QString &type, const QString &field, const QString &oldValue,
                                     const QString &newValue)
{
    // The leading :: selects the free function of the same name; this method only adds the
    // catalogue and the book's key.
    return ::AddHistoryRecord(m_catalogue, ensureBookKey(), type, field, oldValue, newValue);
}

QString BookEditor::SaveBook()
{
    // A second call writes nothing, which keeps a new book from being appended twice and its
    // history from being repeated.
    if (m_saved)
        return m_bookKey;
    m_saved = true;

    CatalogTable &books = m_catalogue.Database_Books;
    const RegionalFormats &formats = RegionalFormats::current();
    // Typed names are told apart from new ones by the lists the window showed.
    if (!m_pickListsFilled)
        fillPickLists();

    // A book that has gone from the table since it was loaded is written as a new
    // record under its key rather than losing the edits.
    int row = m_mode == EditorMode::EditMode ? bookRow() : -1;
    const bool newRecord = row < 0;
    if (newRecord)
        row = books.AppendRow();
    // The key has to exist before the row, the history records and the cover file names use it.
    ensureBookKey();

    if (CompleteOrderMode) {
        AddHistoryRecord(HistoryType::WishList, HistoryField::OrderedDate, QString(), formats.formatDate(orderedDate));
        AddHistoryRecord(HistoryType::WishList, HistoryField::ShippedDate, QString(), formats.formatDate(shippedDate));
    }
    // Tests the mode and not newRecord: an edited book whose row had gone gets a new row but no
    // record of being added.
    if (m_mode == EditorMode::AddMode)
        AddHistoryRecord(HistoryType::AddBook);

    books.SetCell(BookCol::RecordKey, row, m_bookKey);

    // "same" only decides whether history is recorded; the cell is written either way. The old
    // value is passed in because the cell is about to be overwritten.
    const auto store = [&](int col, const QString &field, const QString &oldValue, const QString &newValue,
                           const QString &cellText, bool same) {
        if (!same)
            AddHistoryRecord(HistoryType::EditField, field, oldValue, newValue);
        books.SetCell(col, row, cellText);
    };
    const auto plain = [&](int col, const QString &field, const QString &newValue) {
        const QString oldValue = books.GetCell(col, row);
        store(col, field, oldValue, newValue, newValue, oldValue == newValue);
    };
    // History receives the names, the cell receives the key. An empty name gives an empty key
    // without a lookup, and names are compared exactly, so a change of case alone is recorded.
    const auto named = [&](LookupField which, const QString &field) {
        const LookupDef &def = lookup(which);
        const QString text = lookupText(which);
        const QString key = text.isEmpty() ? QString()
                                           : ResolveTypedName(*def.table, def.header, pickList(which), text,
                                                              which == LookupField::Author);
        const QString oldValue = NameForKey(*def.table, books.GetCell(def.column, row), def.header);
        store(def.column, field, oldValue, text, key, oldValue == text);
    };
    // A field that still holds its stored text keeps it: an imported "1995-96" or "N/A"
    // is not rewritten, and not recorded, by a save that did not touch it.
    const auto kept = [&](int col, const QString &text, const auto &convert) {
        // Compares with the raw cell before converting. Without this, WholeNumberText() would turn
        // an untouched "1995-96" into "199596".
        const QString stored = books.GetCell(col, row);
        return text == stored ? stored : convert(text);
    };
    const auto wholeNumber = [&](int col, const QString &field, const QString &text) {
        plain(col, field, kept(col, text, WholeNumberText));
    };
    // Brings typed prices to the stored form: where the decimal separator is a point, "7.5"
    // becomes "7.50". Zero becomes the empty text, and so does a text that is no number, since it
    // reads as 0.
    const auto price = [&](int col, const QString &field, const QString &text) {
        plain(col, field,
              kept(col, text, [&](const QString &typed) { return formats.formatPrice(formats.parsePrice(typed)); }));
    };

    // The order of these calls is also the order in which the changes enter the history.
    plain(BookCol::Title, HistoryField::Title, m_fields.title);
    named(LookupField::Series, HistoryField::Series);
    plain(BookCol::BookNumber, HistoryField::BookNumber, m_fields.bookNumber);
    named(LookupField::Author, HistoryField::Author);
    named(LookupField::Publisher, HistoryField::Publisher);
    plain(BookCol::Isbn, HistoryField::Isbn, m_fields.isbn);
    wholeNumber(BookCol::Year, HistoryField::Year, m_fields.year);
    wholeNumber(BookCol::Pages, HistoryField::Pages, m_fields.pages);
    named(LookupField::Store, HistoryField::Store);
    price(BookCol::ListPrice, HistoryField::ListPrice, m_fields.listPrice);
    price(BookCol::PurchasePrice, HistoryField::PurchasePrice, m_fields.purchasePrice);
    {
        const QString oldValue = books.GetCell(BookCol::PurchaseDate, row);
        // Stays empty when the date is unchecked, which clears the cell and records the removal of
        // a stored date.
        QString newValue;
        if (m_fields.purchaseDateChecked) {
            // A stored text that never read as a date is kept as it is.
            newValue = m_fields.purchaseDate.isValid() ? formats.formatDate(m_fields.purchaseDate) : oldValue;
        }
        // The same date in another spelling is no change; texts that are no dates are
        // compared as texts.
        const QDate oldDate = ReadStoredDate(oldValue, formats);
        const QDate newDate = ReadStoredDate(newValue, formats);
        // Two readable dates are compared as dates, so another spelling adds no history, although
        // the cell still takes the current format.
        const bool same = oldDate.isValid() && newDate.isValid() ? oldDate == newDate : oldValue == newValue;
        store(BookCol::PurchaseDate, HistoryField::PurchaseDate, oldValue, newValue, newValue, same);
    }
    named(LookupField::Binding, HistoryField::Binding);
    named(LookupField::Location, HistoryField::Location);
    named(LookupField::Category, HistoryField::Category);

    books.SetCell(BookCol::AmazonImage, row, AmazonImageUrl);

    // The cell always ends up as "Y" or "N". An empty cell differs from "N", so saving an unread
    // book over one is recorded as a change to No.
    const QString read = m_fields.read ? QStringLiteral("Y") : QStringLiteral("N");
    if (read != books.GetCell(BookCol::Read, row))
        AddHistoryRecord(HistoryType::MarkAsRead, QString(), QString(),
                         m_fields.read ? HistoryValue::Yes : HistoryValue::No);
    books.SetCell(BookCol::Read, row, read);

    // A rating of 0 is written as the empty text, so a book without a rating matches its empty
    // cell and records nothing.
    plain(BookCol::Rating, HistoryField::Rating, m_fields.rating > 0 ? QString::number(m_fields.rating) : QString());

    // Both names follow from the book's key alone, so they are rewritten on each save without a
    // history record.
    books.SetCell(BookCol::LargeImage, row, coverFileName(m_bookKey, CoverSize::Large));
    books.SetCell(BookCol::SmallImage, row, coverFileName(m_bookKey, CoverSize::Small));
    books.SetCell(BookCol::Description, row, m_fields.description);

    if (!m_tags.isFilled())
        m_tags.fill(m_catalogue.Database_Tags);
    // The tags cell is read here, before it is overwritten below, so that the selection can be
    // compared with what was stored.
    const TagSelection::Saved tags = m_tags.save(m_catalogue.Database_Tags, books.GetCell(BookCol::Tags, row));
    if (tags.changed)
        AddHistoryRecord(HistoryType::EditField, HistoryField::Tags, tags.original, tags.names);
    books.SetCell(BookCol::Tags, row, tags.keys);

    plain(BookCol::EbookFile, HistoryField::EbookFile, m_fields.ebookFile);
    return m_bookKey;
}

bool BookEditor::canSave() const
{
    return !m_fields.title.isEmpty() && !m_fields.author.isEmpty();
}

// An ISBN is enough on its own; without one, title and author are both needed.
bool BookEditor::importEnabled() const
{
    return canSave() || !m_fields.isbn.isEmpty();
}

bool BookEditor::editAuthorEnabled() const
{
    // The pick list itself contains a blank entry, so an empty author has to be ruled out
    // separately.
    return !m_fields.author.isEmpty() && FindListIndex(pickList(LookupField::Author), m_fields.author) >= 0;
}

// Judged by the pick lists as last filled, so prepareToShow() must have run for the answer to mean
// anything.
bool BookEditor::isNewName(LookupField field) const
{
    return FindListIndex(pickList(field), lookupText(field)) < 0;
}

QString BookEditor::cancelQuestion() const
{
    return m_mode == EditorMode::EditMode
               ? QCoreApplication::translate("BookEditor", "Are you sure you wish to cancel editing the book?")
               : QCoreApplication::translate("BookEditor", "Are you sure you wish to cancel adding a new book?");
}

// A requested save skips the question. Otherwise the answer decides, and on KeepOpen the caller
// must leave the window open with its fields unchanged.
BookEditor::CloseResult BookEditor::close(Dialogs &dialogs)
{
    if (m_saveRequested) {
        SaveBook();
        return CloseResult::Saved;
    }
    return ConfirmCancel(m_cancelConfirmed, dialogs, caption(), cancelQuestion()) ? CloseResult::Cancelled
                                                                                  : CloseResult::KeepOpen;
}
