/*
 * Carries a wish list record between the catalogue tables and the editor's fields, and decides
 * which controls are enabled and what is written. The usual path is LoadWishBook for a stored
 * book, prepareToShow, edits through fields(), then close, which runs SaveWishBook if a save was
 * requested. Loading has to come before prepareToShow, because the flags it sets tell which dates
 * and year must start at today. The enabling rules are used again during saving, so the value
 * behind a disabled release or order control is stored as empty text.
 */
#include "wishlist/WishBookEditor.h"

#include "core/Dialogs.h"
#include "core/RegionalFormats.h"
#include "editing/BookEditor.h"
#include "editing/CancelConfirmation.h"
#include "editing/StoredDates.h"
#include "store/BlankRecordSweep.h"
#include "store/Catalogue.h"
#include "store/RecordKeys.h"
#include "store/TypedNames.h"
#include "wishlist/WishListRows.h"

#include <QCoreApplication>

namespace {

// These names are passed both when a key is turned into a name and when a typed name is resolved
// on saving, so the two directions stay in step.
const QString kAuthorName = QStringLiteral("Author Name");
const QString kSeriesName = QStringLiteral("Series Name");
const QString kCategoryName = QStringLiteral("Category Name");

// A stored date: read, or invalid when the cell is empty or holds no date.
QDate storedDate(const QString &text)
{
    return text.isEmpty() ? QDate() : ReadStoredDate(text);
}

} // namespace

// Only a reference to the catalogue is kept, so it must outlive the editor.
WishBookEditor::WishBookEditor(Catalogue &catalogue) : m_catalogue(catalogue)
{
    // An empty clock selects the system date, so today() has something to call from the start.
    setClock({});
}

void WishBookEditor::setClock(Clock clock)
{
    // An empty function is replaced here because calling an empty std::function throws.
    m_clock = clock ? std::move(clock) : Clock([] { return QDate::currentDate(); });
}

QDate WishBookEditor::today() const
{
    return m_clock();
}

QString WishBookEditor::caption() const
{
    return m_mode == EditorMode::EditMode ? QCoreApplication::translate("WishList", "Edit Book In Wish List")
                                          : QCoreApplication::translate("WishList", "Add Book To Wish List");
}

QString WishBookEditor::saveButtonText() const
{
    return m_mode == EditorMode::EditMode ? QCoreApplication::translate("WishList", "Save Book")
                                          : QCoreApplication::translate("WishList", "Add Book");
}

const PickList &WishBookEditor::pickList(WishLookup lookup) const
{
    // The enumerator is the array index, so the order of WishLookup and the array's size of four
    // must change together.
    return m_pickLists[size_t(lookup)];
}

void WishBookEditor::fillPickLists()
{
    // The lists are snapshots of the tables: a name added afterwards appears only when they are
    // filled again.
    m_pickLists[size_t(WishLookup::Author)] = NamePickList(m_catalogue.Database_Authors);
    m_pickLists[size_t(WishLookup::Series)] = NamePickList(m_catalogue.Database_Series);
    m_pickLists[size_t(WishLookup::Category)] = NamePickList(m_catalogue.Database_Categories);
    m_pickLists[size_t(WishLookup::Store)] = NamePickList(m_catalogue.Database_Stores);
    m_pickListsFilled = true;
}

int WishBookEditor::recordRow() const
{
    // The row is looked up by key at each use instead of being remembered, so rows that shift
    // meanwhile do no harm. A negative result means no record, which is also the answer for a new
    // book without a key.
    return m_key.isEmpty() ? -1 : m_catalogue.Database_WishList.FirstRowWithValue(WishCol::RecordKey, m_key);
}

void WishBookEditor::LoadWishBook(const QString &key)
{
    // Mode and key are set before the lookup, so a key without a record still leaves the editor in
    // edit mode and a later save appends a record under that key. Fields are not reset first; a
    // fresh editor is expected.
    m_mode = EditorMode::EditMode;
    m_key = key;
    const int row = recordRow();
    if (row < 0)
        return;

    const CatalogTable &wishes = m_catalogue.Database_WishList;
    const auto cell = [&](int col) { return wishes.GetCell(col, row); };
    // The record holds the author's key, while the field shows the name; saving resolves the name
    // back to a key.
    m_fields.author = NameForKey(m_catalogue.Database_Authors, cell(WishCol::Author), kAuthorName);
    m_fields.title = cell(WishCol::Title);
    m_fields.series = cell(WishCol::Series);
    m_fields.category = cell(WishCol::Category);
    m_fields.isbn = cell(WishCol::Isbn);
    m_fields.bookNumber = cell(WishCol::BookNumber);
    m_fields.store = cell(WishCol::OrderedFrom);
    // Only an exact "Y" counts as available; an empty cell or any other text reads as not
    // available.
    m_fields.available = cell(WishCol::Available) == QLatin1String("Y");

    m_fields.orderedDate = storedDate(cell(WishCol::OrderedDate));
    // Text that cannot be read as a date counts as not loaded, just like an empty cell, so
    // prepareToShow puts today there, unticked.
    m_orderedLoaded = m_fields.orderedDate.isValid();
    m_fields.orderedChecked = m_orderedLoaded;
    m_fields.shippedDate = storedDate(cell(WishCol::ShippedDate));
    m_shippedLoaded = m_fields.shippedDate.isValid();
    m_fields.shippedChecked = m_shippedLoaded;

    // Column 5 holds the month name and column 10 the year.
    const QString month = cell(WishCol::ReleaseMonth);
    if (!month.isEmpty()) {
        // Only an entry of the month list can be chosen; any other text chooses none.
        m_fields.releaseMonth = WishMonthNumber(month) > 0 ? month : QString();
        m_fields.releaseUse = true;
    }
    const QString year = cell(WishCol::ReleaseYear);
    if (!year.isEmpty()) {
        // "2024" sets the year and marks it loaded. Text such as "soon" still ticks "Release
        // Date", but leaves the year for prepareToShow to fill with the current one.
        bool ok = false;
        const int number = year.trimmed().toInt(&ok);
        if (ok) {
            m_fields.releaseYear = number;
            m_yearLoaded = true;
        }
        m_fields.releaseUse = true;
    }
}

void WishBookEditor::prepareToShow()
{
    fillPickLists();
    // A loaded date must not be replaced by today, hence the test of the flag and not of the tick,
    // which the user can change.
    if (!m_orderedLoaded) {
        m_fields.orderedDate = today();
        m_fields.orderedChecked = false;
    }
    if (!m_shippedLoaded) {
        m_fields.shippedDate = today();
        m_fields.shippedChecked = false;
    }
    if (!m_yearLoaded)
        m_fields.releaseYear = today().year();
}

WishBookEnabling WishBookEditor::enabling() const
{
    // The order controls form a chain: available enables the store, a filled store enables the
    // ordered date, and a ticked ordered date enables the shipped one. Release controls work the
    // opposite way, so making the book available disables them.
    WishBookEnabling e;
    e.save = !m_fields.title.isEmpty() && !m_fields.author.isEmpty();
    e.editAuthor = !m_fields.author.isEmpty() && FindListIndex(pickList(WishLookup::Author), m_fields.author) >= 0;
    e.releaseUse = !m_fields.available;
    e.releaseDate = e.releaseUse && m_fields.releaseUse;
    e.store = m_fields.available;
    e.ordered = e.store && !m_fields.store.isEmpty();
    e.shipped = e.ordered && m_fields.orderedChecked;
    e.completeOrder = m_fields.available && !m_fields.store.isEmpty();
    e.deleteBook = m_mode == EditorMode::EditMode;
    return e;
}

bool WishBookEditor::keepShippedAfterOrdered()
{
    // Equal dates are left alone, and so is a pair with an invalid date. Ordered 10 March with
    // shipped 8 March gives shipped 10 March and true. The ticks play no part.
    if (!m_fields.orderedDate.isValid() || !m_fields.shippedDate.isValid() ||
        m_fields.shippedDate >= m_fields.orderedDate)
        return false;
    m_fields.shippedDate = m_fields.orderedDate;
    return true;
}

QString WishBookEditor::entryStatus() const
{
    if (!m_fields.store.isEmpty())
        return WishStatus::Ordered;
    return m_fields.available ? WishStatus::Current : WishStatus::Pending;
}

QString WishBookEditor::SaveWishBook()
{
    if (m_saved)
        return m_key;
    // Set before any writing, so a second call returns the key without appending another row.
    m_saved = true;
    // New names are told apart by the lists the window showed.
    if (!m_pickListsFilled)
        fillPickLists();

    const RegionalFormats &formats = RegionalFormats::current();
    const WishBookEnabling e = enabling();
    CatalogTable &wishes = m_catalogue.Database_WishList;
    CatalogTable &authors = m_catalogue.Database_Authors;
    CatalogTable &series = m_catalogue.Database_Series;
    CatalogTable &categories = m_catalogue.Database_Categories;
    // A table that holds only its blank record keeps none ahead of the first real one,
    // which would leave it counted as empty.
    const bool wishesEmpty = wishes.IsEmpty();
    // The state before the save decides which tables are swept at the end, so it is read before
    // any row is added.
    const bool authorsEmpty = authors.IsEmpty();
    const bool seriesEmpty = series.IsEmpty();
    const bool categoriesEmpty = categories.IsEmpty();

    // A record that has gone from the table since it was loaded is written anew under
    // its key rather than losing the edits.
    int row = m_mode == EditorMode::EditMode ? recordRow() : -1;
    if (row < 0)
        row = wishes.AppendRow();
    // A new book gets its key here; an edited one keeps its own, even when its row had to be
    // appended again.
    if (m_key.isEmpty())
        m_key = NewRecordKey(wishes);
    const auto set = [&](int col, const QString &text) { wishes.SetCell(col, row, text); };

    set(WishCol::RecordKey, m_key);
    set(WishCol::Author, ResolveTypedName(authors, kAuthorName, pickList(WishLookup::Author), m_fields.author, true));
    set(WishCol::Title, m_fields.title);
    // Series and category are stored as names; a name new to its table becomes a
    // record there too.
    ResolveTypedName(series, kSeriesName, pickList(WishLookup::Series), m_fields.series);
    set(WishCol::Series, m_fields.series);
    ResolveTypedName(categories, kCategoryName, pickList(WishLookup::Category), m_fields.category);
    set(WishCol::Category, m_fields.category);
    set(WishCol::Isbn, m_fields.isbn);
    set(WishCol::BookNumber, m_fields.bookNumber);

    // Month and year are checked separately: "March" with year 0 stores the month and an empty
    // year.
    const bool release = e.releaseDate;
    set(WishCol::ReleaseMonth,
        release && WishMonthNumber(m_fields.releaseMonth) > 0 ? m_fields.releaseMonth : QString());
    set(WishCol::ReleaseYear, release && m_fields.releaseYear > 0 ? QString::number(m_fields.releaseYear) : QString());

    // The store stays a name as typed: no stores record is made for it.
    set(WishCol::OrderedFrom, e.store ? m_fields.store : QString());
    const auto date = [&](bool enabled, bool checked, QDate value) {
        // A date needs all three conditions. With a store and a ticked shipped date but "Ordered"
        // unticked, e.shipped is false and both date cells become empty.
        return enabled && checked && value.isValid() ? formats.formatDate(value) : QString();
    };
    set(WishCol::OrderedDate, date(e.ordered, m_fields.orderedChecked, m_fields.orderedDate));
    set(WishCol::ShippedDate, date(e.shipped, m_fields.shippedChecked, m_fields.shippedDate));
    set(WishCol::Available, m_fields.available ? QStringLiteral("Y") : QStringLiteral("N"));
    set(WishCol::EntryStatus, entryStatus());

    // Sweeping comes last, once the new rows hold their values; the row number is not used after
    // it.
    if (wishesEmpty)
        SweepBlankRecords(wishes, false);
    if (authorsEmpty)
        SweepBlankRecords(authors, true);
    if (seriesEmpty)
        SweepBlankRecords(series, true);
    if (categoriesEmpty)
        SweepBlankRecords(categories, true);
    return m_key;
}

QString WishBookEditor::cancelQuestion() const
{
    return m_mode == EditorMode::EditMode
               ? QCoreApplication::translate("WishList", "Are you sure you wish to cancel editing the wish list book?")
               : QCoreApplication::translate("WishList",
                                             "Are you sure you wish to cancel adding a new book to the wish list?");
}

WishBookEditor::CloseResult WishBookEditor::close(Dialogs &dialogs)
{
    // A save request outranks a confirmed cancel, so requestCancel must withdraw it before the
    // window can close without writing.
    if (m_saveRequested) {
        SaveWishBook();
        return CloseResult::Saved;
    }
    return ConfirmCancel(m_cancelConfirmed, dialogs, caption(), cancelQuestion()) ? CloseResult::Cancelled
                                                                                  : CloseResult::KeepOpen;
}
