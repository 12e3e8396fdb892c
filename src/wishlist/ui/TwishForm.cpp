/*
 * Builds the dialog for one wish list book and moves its data between the controls and the fields
 * of m_editor. showFields fills the controls with m_showing set; later edits are read back by
 * readControls, and updateActions then enables buttons and fields by the editor's rules.
 * prepareToShow has to run before the window appears, as it fills the pick lists. Save, Cancel,
 * Delete and Complete Order end in finishClosing, which lets the editor decide how the window
 * closes. Author editing and deletion are functions set from outside, and their buttons stay
 * disabled without them.
 */
#include "wishlist/ui/TwishForm.h"

#include "core/Dialogs.h"
#include "core/RegionalFormats.h"
#include "core/ui/DialogButton.h"
#include "editing/WebAddresses.h"
#include "editing/ui/IsbnField.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"
#include "wishlist/WishListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 5000;

// A QDateEdit has no empty state, so each one is paired with a check box that says whether its
// date counts.
QDateEdit *makeDate(const QString &objectName, QWidget *parent)
{
    auto *date = new QDateEdit(parent);
    date->setObjectName(objectName);
    date->setCalendarPopup(true);
    date->setDisplayFormat(RegionalFormats::current().shortDateFormat());
    return date;
}

} // namespace

TwishForm::TwishForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_dialogs(dialogs), m_dataDirectory(dataDirectory), m_editor(catalogue),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("TwishForm"));

    // Basic details.
    m_basic = new QGroupBox(tr("Basic Details"), this);
    m_basic->setObjectName(QStringLiteral("Group_BasicDetails"));
    auto *basic = new QFormLayout(m_basic);
    m_title = new QLineEdit(m_basic);
    m_title->setObjectName(QStringLiteral("Field_Title"));
    basic->addRow(tr("Title"), m_title);
    QComboBox *author = makeLookup(WishLookup::Author, QStringLiteral("Field_Author"), m_basic);
    m_editAuthor = makeButton(QStringLiteral("Button_EditAuthor"), tr("Edit Author"), m_basic);
    auto *authorRow = new QHBoxLayout;
    authorRow->addWidget(author, 1);
    authorRow->addWidget(m_editAuthor);
    basic->addRow(tr("Author"), authorRow);
    m_webSearch = makeButton(QStringLiteral("Button_WebSearch"), tr("Google Web Search"), m_basic);
    auto *searchRow = new QHBoxLayout;
    searchRow->addStretch(1);
    searchRow->addWidget(m_webSearch);
    basic->addRow(searchRow);
    basic->addRow(tr("Series"), makeLookup(WishLookup::Series, QStringLiteral("Field_Series"), m_basic));
    m_bookNumber = new QLineEdit(m_basic);
    m_bookNumber->setObjectName(QStringLiteral("Field_BookNumber"));
    basic->addRow(tr("Book #"), m_bookNumber);
    basic->addRow(tr("Category"), makeLookup(WishLookup::Category, QStringLiteral("Field_Category"), m_basic));
    m_isbn = new IsbnField(m_basic);
    m_isbn->setObjectName(QStringLiteral("Field_ISBN"));
    basic->addRow(tr("ISBN"), m_isbn);

    // Order details.
    m_order = new QGroupBox(tr("Order Details"), this);
    m_order->setObjectName(QStringLiteral("Group_OrderDetails"));
    auto *order = new QFormLayout(m_order);
    order->addRow(tr("Store"), makeLookup(WishLookup::Store, QStringLiteral("Field_Store"), m_order));
    m_orderedChecked = new QCheckBox(tr("Ordered"), m_order);
    m_orderedChecked->setObjectName(QStringLiteral("Field_OrderedDateChecked"));
    m_ordered = makeDate(QStringLiteral("Field_OrderedDate"), m_order);
    order->addRow(m_orderedChecked, m_ordered);
    m_shippedChecked = new QCheckBox(tr("Shipped"), m_order);
    m_shippedChecked->setObjectName(QStringLiteral("Field_ShippedDateChecked"));
    m_shipped = makeDate(QStringLiteral("Field_ShippedDate"), m_order);
    order->addRow(m_shippedChecked, m_shipped);

    // Availability details.
    m_availability = new QGroupBox(tr("Availability Details"), this);
    m_availability->setObjectName(QStringLiteral("Group_AvailabilityDetails"));
    auto *availability = new QFormLayout(m_availability);
    m_available = new QCheckBox(tr("Book Is Available"), m_availability);
    m_available->setObjectName(QStringLiteral("Field_Available"));
    availability->addRow(m_available);
    m_releaseUse = new QCheckBox(tr("Release Date"), m_availability);
    m_releaseUse->setObjectName(QStringLiteral("Field_ReleaseUse"));
    m_releaseMonth = new QComboBox(m_availability);
    m_releaseMonth->setObjectName(QStringLiteral("Field_ReleaseMonth"));
    // The blank first entry makes the index equal the month number: showFields turns "March" into
    // 3, which is the entry March, and an unknown name into 0, the blank.
    m_releaseMonth->addItem(QString());
    m_releaseMonth->addItems(WishMonthNames());
    m_releaseYear = new QSpinBox(m_availability);
    m_releaseYear->setObjectName(QStringLiteral("Field_ReleaseYear"));
    m_releaseYear->setRange(kFirstYear, kLastYear);
    auto *releaseRow = new QHBoxLayout;
    releaseRow->addWidget(m_releaseMonth, 1);
    releaseRow->addWidget(m_releaseYear);
    availability->addRow(m_releaseUse, releaseRow);

    m_delete = makeButton(QStringLiteral("Button_DeleteBook"), tr("Delete Book"), this);
    m_completeOrder = makeButton(QStringLiteral("Button_CompleteOrder"), tr("Complete Order"), this);
    m_save = makeButton(QStringLiteral("Button_Save"), m_editor.saveButtonText(), this);
    m_cancel = makeButton(QStringLiteral("Button_Cancel"), tr("Cancel"), this);

    auto *right = new QVBoxLayout;
    right->addWidget(m_order);
    right->addWidget(m_availability);
    right->addStretch(1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(m_basic, 3);
    groups->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_completeOrder);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);

    const auto onChange = [this] { changed(); };
    connect(m_title, &QLineEdit::textChanged, this, onChange);
    connect(m_bookNumber, &QLineEdit::textChanged, this, onChange);
    connect(m_isbn, &IsbnField::isbnChecked, this, onChange);
    connect(m_orderedChecked, &QCheckBox::toggled, this, onChange);
    connect(m_ordered, &QDateEdit::dateChanged, this, onChange);
    // A shipped date before the ordered date moves up to it, as soon as it is set.
    const auto shippedChange = [this] {
        if (m_showing)
            return;
        readControls();
        // With 10 March ordered and 5 March set as shipped, the editor moves its field to 10 March
        // and returns true, and the control has to follow.
        if (m_editor.keepShippedAfterOrdered()) {
            // Keeps the dateChanged signal of this setDate from running the handler again; the
            // field already holds the date.
            m_showing = true;
            m_shipped->setDate(m_editor.fields().shippedDate);
            m_showing = false;
        }
        updateActions();
    };
    connect(m_shippedChecked, &QCheckBox::toggled, this, shippedChange);
    connect(m_shipped, &QDateEdit::dateChanged, this, shippedChange);
    connect(m_available, &QCheckBox::toggled, this, onChange);
    connect(m_releaseUse, &QCheckBox::toggled, this, onChange);
    connect(m_releaseMonth, &QComboBox::currentIndexChanged, this, onChange);
    connect(m_releaseYear, &QSpinBox::valueChanged, this, onChange);

    connect(m_editAuthor, &QPushButton::clicked, this, &TwishForm::Button_EditAuthorClick);
    connect(m_webSearch, &QPushButton::clicked, this, &TwishForm::Button_WebSearchClick);
    connect(m_delete, &QPushButton::clicked, this, &TwishForm::Button_DeleteBookClick);
    connect(m_completeOrder, &QPushButton::clicked, this, &TwishForm::Button_CompleteOrderClick);
    connect(m_save, &QPushButton::clicked, this, &TwishForm::Button_SaveClick);
    connect(m_cancel, &QPushButton::clicked, this, &TwishForm::Button_CancelClick);

    showFields();
}

TwishForm::~TwishForm() = default;

// The slot in m_lookups is the enum value, and fillPickLists turns the slot number back into a
// WishLookup. It uses each slot without a null test, so every slot needs its combo box before that
// runs.
QComboBox *TwishForm::makeLookup(WishLookup lookup, const QString &objectName, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(16);
    m_lookups[size_t(lookup)] = combo;
    connect(combo, &QComboBox::editTextChanged, this, [this] { changed(); });
    return combo;
}

void TwishForm::fillPickLists()
{
    // The old value is put back at the end instead of false, so a call from code that has already
    // silenced the controls leaves them silent.
    const bool wasShowing = m_showing;
    m_showing = true;
    for (size_t i = 0; i < m_lookups.size(); ++i) {
        QComboBox *combo = m_lookups[i];
        // Refilling would lose the text: clear() empties it, and the first added entry is then
        // chosen by itself. A book without a series would show the first series of the list if
        // setEditText did not restore the empty text.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(m_editor.pickList(WishLookup(i)).entries());
        combo->setEditText(text);
    }
    m_showing = wasShowing;
}

void TwishForm::showFields()
{
    // Setting the title emits textChanged. Without this flag readControls would then copy the
    // other controls, still showing the old book, over fields not yet shown.
    m_showing = true;
    const WishBookFields &fields = m_editor.fields();
    setWindowTitle(m_editor.caption());
    m_save->setText(m_editor.saveButtonText());
    m_title->setText(fields.title);
    m_bookNumber->setText(fields.bookNumber);
    m_isbn->setText(fields.isbn);
    m_lookups[size_t(WishLookup::Author)]->setEditText(fields.author);
    m_lookups[size_t(WishLookup::Series)]->setEditText(fields.series);
    m_lookups[size_t(WishLookup::Category)]->setEditText(fields.category);
    m_lookups[size_t(WishLookup::Store)]->setEditText(fields.store);
    m_orderedChecked->setChecked(fields.orderedChecked);
    if (fields.orderedDate.isValid())
        m_ordered->setDate(fields.orderedDate);
    m_shippedChecked->setChecked(fields.shippedChecked);
    if (fields.shippedDate.isValid())
        m_shipped->setDate(fields.shippedDate);
    m_available->setChecked(fields.available);
    m_releaseUse->setChecked(fields.releaseUse);
    m_releaseMonth->setCurrentIndex(WishMonthNumber(fields.releaseMonth));
    // A stored year outside the usual range is shown as it is rather than changed.
    if (fields.releaseYear > 0) {
        // The range is set before the value, because a spin box clamps: 1998 gives a range of 1998
        // to 5000 and is kept, where 2000 to 5000 would turn it into 2000. The next usual year
        // brings the range back to 2000 to 5000.
        m_releaseYear->setRange(std::min(kFirstYear, fields.releaseYear), std::max(kLastYear, fields.releaseYear));
        m_releaseYear->setValue(fields.releaseYear);
    }
    m_showing = false;
    // The ISBN field may have removed dashes from the stored text.
    readControls();
    updateActions();
}

// Copies the whole set, whichever control changed. Dates are taken even when unticked, because
// Button_CompleteOrderClick passes both on. While showFields or fillPickLists fills the controls,
// nothing is read.
void TwishForm::readControls()
{
    if (m_showing)
        return;
    WishBookFields &fields = m_editor.fields();
    fields.title = m_title->text();
    fields.bookNumber = m_bookNumber->text();
    fields.isbn = m_isbn->text();
    fields.author = m_lookups[size_t(WishLookup::Author)]->currentText();
    fields.series = m_lookups[size_t(WishLookup::Series)]->currentText();
    fields.category = m_lookups[size_t(WishLookup::Category)]->currentText();
    fields.store = m_lookups[size_t(WishLookup::Store)]->currentText();
    fields.orderedChecked = m_orderedChecked->isChecked();
    fields.orderedDate = m_ordered->date();
    fields.shippedChecked = m_shippedChecked->isChecked();
    fields.shippedDate = m_shipped->date();
    fields.available = m_available->isChecked();
    fields.releaseUse = m_releaseUse->isChecked();
    fields.releaseMonth = m_releaseMonth->currentIndex() > 0 ? m_releaseMonth->currentText() : QString();
    fields.releaseYear = m_releaseYear->value();
}

// The editor's answers depend on its fields, so readControls has to run first. Edit Author and
// Delete Book also need their function to be set, and a date control is usable only while its box
// is ticked.
void TwishForm::updateActions()
{
    const WishBookEnabling e = m_editor.enabling();
    m_save->setEnabled(e.save);
    m_editAuthor->setEnabled(e.editAuthor && bool(m_openAuthorEditor));
    m_releaseUse->setEnabled(e.releaseUse);
    m_releaseMonth->setEnabled(e.releaseDate);
    m_releaseYear->setEnabled(e.releaseDate);
    m_lookups[size_t(WishLookup::Store)]->setEnabled(e.store);
    m_orderedChecked->setEnabled(e.ordered);
    m_ordered->setEnabled(e.ordered && m_editor.fields().orderedChecked);
    m_shippedChecked->setEnabled(e.shipped);
    m_shipped->setEnabled(e.shipped && m_editor.fields().shippedChecked);
    m_completeOrder->setEnabled(e.completeOrder);
    m_delete->setEnabled(e.deleteBook && bool(m_deleteCommand));
}

// Returns while controls are being filled, so the buttons are not judged by half-shown data;
// showFields calls updateActions itself at its end.
void TwishForm::changed()
{
    if (m_showing)
        return;
    readControls();
    updateActions();
}

void TwishForm::LoadWishBook(const QString &key)
{
    m_editor.LoadWishBook(key);
    showFields();
}

// Only the first call works, so a window that is hidden and shown again is not prepared twice. The
// editor goes first, because the lists and fields shown here are its own.
void TwishForm::prepareToShow()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_editor.prepareToShow();
    fillPickLists();
    showFields();
}

void TwishForm::showEvent(QShowEvent *event)
{
    prepareToShow();
    QDialog::showEvent(event);
}

// The key is accepted even when Save is disabled, so that QDialog does not answer it by clicking
// its default button.
void TwishForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (m_save->isEnabled())
            Button_SaveClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TwishForm::setAuthorEditor(std::function<void(const QString &)> open)
{
    m_openAuthorEditor = std::move(open);
    updateActions();
}

void TwishForm::setDeleteCommand(std::function<bool()> command)
{
    m_deleteCommand = std::move(command);
    updateActions();
}

// The fields are read and the rule is asked again, so a call that does not come from the enabled
// button cannot save what the editor forbids.
void TwishForm::Button_SaveClick()
{
    readControls();
    if (!m_editor.enabling().save)
        return;
    m_editor.requestSave();
    finishClosing();
}

void TwishForm::Button_CancelClick()
{
    m_editor.requestCancel();
    finishClosing();
}

void TwishForm::reject()
{
    // Escape and the close box: the cancel question decides.
    Button_CancelClick();
}

// The one place that ends the dialog. KeepOpen does nothing, so the user goes on editing.
void TwishForm::finishClosing()
{
    switch (m_editor.close(m_dialogs)) {
    case WishBookEditor::CloseResult::Saved:
        // Taken before done(), so that the key is there when the opener gets Accepted.
        m_savedKey = m_editor.recordKey();
        QDialog::done(QDialog::Accepted);
        break;
    case WishBookEditor::CloseResult::Cancelled:
        QDialog::done(QDialog::Rejected);
        break;
    case WishBookEditor::CloseResult::KeepOpen:
        break;
    }
}

// The function does the deleting, and true from it is taken to mean that the record is gone. When
// it returns false, the window stays open with its fields unchanged.
void TwishForm::Button_DeleteBookClick()
{
    if (!m_editor.enabling().deleteBook || !m_deleteCommand)
        return;
    if (!m_deleteCommand())
        return;
    // The record is gone: the window closes without saving and without its question.
    m_wishDeleted = true;
    m_editor.requestCancel();
    m_editor.confirmCancel();
    finishClosing();
}

// Turns the wish into a book: its fields are copied into a new TbookForm, that window runs to its
// end, a stored wish is then offered for deletion, and this window closes through the cancel path.
void TwishForm::Button_CompleteOrderClick()
{
    readControls();
    if (!m_editor.enabling().completeOrder)
        return;
    // Freezes what is being copied while the book window is open. Nothing here enables these
    // again, because each path from this point ends in finishClosing.
    for (QWidget *control :
         {static_cast<QWidget *>(m_basic), static_cast<QWidget *>(m_order), static_cast<QWidget *>(m_cancel),
          static_cast<QWidget *>(m_save), static_cast<QWidget *>(m_completeOrder)})
        control->setEnabled(false);

    const WishBookFields &wish = m_editor.fields();
    {
        // The inner block destroys the book window before the wish list record is deleted.
        TbookForm book(m_catalogue, m_dialogs, m_dataDirectory, m_bookOptions, this);
        BookEditor &editor = book.editor();
        BookFields &fields = editor.fields();
        fields.title = wish.title;
        fields.author = wish.author;
        fields.bookNumber = wish.bookNumber;
        fields.series = wish.series;
        fields.store = wish.store;
        fields.category = wish.category;
        fields.isbn = wish.isbn;
        // The dates the two fields hold, ticked or not: an unset field holds today.
        editor.CompleteOrderMode = true;
        editor.orderedDate = wish.orderedDate;
        editor.shippedDate = wish.shippedDate;
        if (m_openAuthorEditor)
            book.setAuthorEditor(m_openAuthorEditor);
        // The values above went to the book's editor, not to its controls, so they have to be
        // shown before the window runs.
        book.showFields();
        // m_runBookEditor can stand in for exec() and must return a dialog result in the same way;
        // with any result but Accepted, m_completedKey keeps its value.
        const int result = m_runBookEditor ? m_runBookEditor(book) : book.exec();
        if (result == QDialog::Accepted)
            m_completedKey = book.savedKey();
    }
    // Saved or not, the book leaves the wish list when the user agrees.
    if (m_editor.mode() == WishBookEditor::EditorMode::EditMode && m_deleteCommand)
        m_wishDeleted = m_deleteCommand();
    // A wish outside EditMode skips the deletion and is dropped here. confirmCancel settles the
    // cancel question beforehand, so the user is not asked again after the book window.
    m_editor.requestCancel();
    m_editor.confirmCancel();
    finishClosing();
}

void TwishForm::Button_EditAuthorClick()
{
    readControls();
    if (!m_editor.enabling().editAuthor || !m_openAuthorEditor)
        return;
    m_openAuthorEditor(
        KeyForName(m_catalogue.Database_Authors, m_editor.fields().author, QStringLiteral("Author Name")));
    // The author may have been deleted there: a save then adds the name anew rather
    // than storing a key that names no one.
    m_editor.fillPickLists();
    fillPickLists();
    // fillPickLists kept the author's text but silenced the controls, so the fields and buttons
    // are brought up to date by this call.
    changed();
}

// Takes title and author from the controls, so a search works on text that is not saved yet.
QString TwishForm::webSearchAddress() const
{
    return WebSearchAddress(WebSearchHost(m_dataDirectory), m_title->text(),
                            m_lookups[size_t(WishLookup::Author)]->currentText());
}

// fromEncoded leaves percent escapes as they are instead of encoding them a second time.
void TwishForm::Button_WebSearchClick()
{
    if (m_openUrl)
        m_openUrl(QUrl::fromEncoded(webSearchAddress().toLatin1()));
}
