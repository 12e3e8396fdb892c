/*
 * Shows one book in a tabbed window and keeps the controls and the BookEditor's fields in step.
 * Data goes in through showFields, which fills the controls while m_showing stops readControls,
 * and comes back through readControls after each change and before a save; the lookup boxes also
 * write their own text straight to the editor. Save, Cancel, Escape and the close box end in
 * finishClosing, where the editor's close result decides whether the window goes. Cover commands
 * stand apart: they change the picture files and the history at once, under the book's key. The
 * pick lists are filled once, at the first show.
 */
#include "editing/ui/TbookForm.h"

#include "catalog/CoverPictures.h"
#include "catalog/History.h"
#include "core/Dialogs.h"
#include "core/RegionalFormats.h"
#include "core/ui/DialogButton.h"
#include "editing/ui/DescriptionEditor.h"
#include "editing/ui/HistoryGrid.h"
#include "editing/ui/IsbnField.h"
#include "editing/ui/PictureGroup.h"
#include "editing/ui/TagTab.h"
#include "editing/ui/WholeNumberValidator.h"
#include "settings/MainWindowSettings.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// "No Rating" is entry 0 and one to five stars are entries 1 to 5, so the list index is the rating
// itself. showFields limits a stored value to 0 to kRatingEntries - 1: a stored 9 shows as five
// stars, and readControls then takes over 5.
constexpr int kRatingEntries = 6;
// QDoubleSpinBox stops at 99.99 by default and cuts larger values down to its maximum, so
// makePrice needs this wider range to show higher prices unchanged.
constexpr double kMaxPrice = 999999999.99;

QLineEdit *makeLine(const QString &objectName, QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(objectName);
    return line;
}

QLineEdit *makeWholeNumber(const QString &objectName, QWidget *parent)
{
    QLineEdit *line = makeLine(objectName, parent);
    // The line edit is the validator's parent: it deletes the validator along with itself, and
    // setStoredWholeNumber can find it with findChild.
    line->setValidator(new WholeNumberValidator(line));
    return line;
}

// The stored text the field's validator lets the user edit from.
void setStoredWholeNumber(QLineEdit *line, const QString &text)
{
    // The validator hears of the stored text first, so it already knows that text when setText
    // puts it into the field and the change signals run.
    if (auto *validator = line->findChild<WholeNumberValidator *>())
        validator->setStoredText(text);
    line->setText(text);
}

} // namespace

// Creates all the pages and buttons before showFields runs, because showFields writes to controls
// on several pages, to the description editor and to m_save. The opener and the clipboard source
// start with the desktop's own and can be replaced by their setters.
TbookForm::TbookForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
                     const BookEditorOptions &options, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_dialogs(dialogs), m_dataDirectory(dataDirectory), m_options(options),
      m_editor(catalogue), m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_clipboard([] { return QGuiApplication::clipboard()->image(); })
{
    setObjectName(QStringLiteral("TbookForm"));
    setWindowTitle(m_editor.caption());

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_tabs->addTab(buildDetailsTab(), tr(" Book Details"));
    m_tabs->addTab(buildEbookTab(), tr(" eBook"));

    m_description = new DescriptionEditor(this);
    m_tabs->addTab(m_description, tr(" Description"));

    m_tagTab = new TagTab(m_editor.tags(), catalogue.Database_Tags, this);
    m_tagTab->setObjectName(QStringLiteral("Tab_Tags"));
    m_tabs->addTab(m_tagTab, tr(" Tags"));

    m_history = new HistoryGrid(this);
    m_history->setObjectName(QStringLiteral("Tab_History"));
    m_tabs->addTab(m_history, tr(" History"));

    m_save = makeButton(QStringLiteral("Button_Save"), m_editor.saveButtonText(), this);
    m_cancel = makeButton(QStringLiteral("Button_Cancel"), tr("Cancel"), this);
    connect(m_save, &QPushButton::clicked, this, &TbookForm::Button_SaveClick);
    connect(m_cancel, &QPushButton::clicked, this, &TbookForm::Button_CancelClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Pages that the options switch off are hidden, not left out, so LoadBook and prepareToShow
    // can refresh the tags and the history without asking for the options.
    m_tabs->setTabVisible(m_tabs->indexOf(m_history), m_options.showHistory);
    m_tabs->setTabVisible(m_tabs->indexOf(m_tagTab), m_options.showTags);
    // The eBook page was added second, right after the book details, and so has index 1. A page
    // inserted before it would need this number changed.
    m_tabs->setTabVisible(1, m_options.showEbook);
    m_importButton->setVisible(m_options.showImport);

    showFields();
    // The typing starts in Title; left to itself the window would give the focus to the tab bar.
    m_title->setFocus();
}

TbookForm::~TbookForm() = default;

// Lays out the groups of the first page and connects the plain controls only at the end; the
// lookup boxes are connected earlier, in makeLookup, while they are still empty.
QWidget *TbookForm::buildDetailsTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Tab_BookDetails"));
    auto *grid = new QGridLayout(page);

    // Basic details.
    auto *basic = new QGroupBox(tr("Basic Details"), page);
    auto *basicForm = new QFormLayout(basic);
    m_title = makeLine(QStringLiteral("Field_Title"), basic);
    basicForm->addRow(tr("Title"), m_title);
    QComboBox *author = makeLookup(LookupField::Author, QStringLiteral("Field_Author"), basic);
    m_editAuthor = makeButton(QStringLiteral("Button_EditAuthor"), tr("Edit Author"), basic);
    auto *authorRow = new QHBoxLayout;
    authorRow->addWidget(author, 1);
    authorRow->addWidget(m_editAuthor);
    basicForm->addRow(tr("Author"), authorRow);
    m_webSearch = makeButton(QStringLiteral("Button_WebSearch"), tr("Google Web Search"), basic);
    m_importButton = makeButton(QStringLiteral("Button_Import"), tr("Import From Amazon"), basic);
    auto *basicButtons = new QHBoxLayout;
    basicButtons->addStretch(1);
    basicButtons->addWidget(m_importButton);
    basicButtons->addWidget(m_webSearch);
    basicForm->addRow(basicButtons);

    // Book details.
    auto *details = new QGroupBox(tr("Book Details"), page);
    auto *detailsForm = new QFormLayout(details);
    m_bookNumber = makeLine(QStringLiteral("Field_BookNumber"), details);
    detailsForm->addRow(tr("Book #"), m_bookNumber);
    detailsForm->addRow(tr("Series"), makeLookup(LookupField::Series, QStringLiteral("Field_Series"), details));
    detailsForm->addRow(tr("Publisher"),
                        makeLookup(LookupField::Publisher, QStringLiteral("Field_Publisher"), details));
    m_isbn = new IsbnField(details);
    m_isbn->setObjectName(QStringLiteral("Field_ISBN"));
    detailsForm->addRow(tr("ISBN"), m_isbn);
    detailsForm->addRow(tr("Binding"), makeLookup(LookupField::Binding, QStringLiteral("Field_Binding"), details));
    m_pages = makeWholeNumber(QStringLiteral("Field_Pages"), details);
    detailsForm->addRow(tr("Pages"), m_pages);
    m_year = makeWholeNumber(QStringLiteral("Field_Year"), details);
    detailsForm->addRow(tr("Year"), m_year);

    // Purchase details.
    auto *purchase = new QGroupBox(tr("Purchase Details"), page);
    auto *purchaseForm = new QFormLayout(purchase);
    purchaseForm->addRow(tr("Store"), makeLookup(LookupField::Store, QStringLiteral("Field_Store"), purchase));
    m_dateChecked = new QCheckBox(purchase);
    m_dateChecked->setObjectName(QStringLiteral("Field_DateChecked"));
    m_date = new QDateEdit(purchase);
    m_date->setObjectName(QStringLiteral("Field_Date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(RegionalFormats::current().shortDateFormat());
    // A stored date that does not read as one is shown as it is, in place of the picker,
    // so that no false date appears; unticking the box lets go of it.
    m_dateText = new QLineEdit(purchase);
    m_dateText->setObjectName(QStringLiteral("Field_DateText"));
    m_dateText->setReadOnly(true);
    m_dateText->setToolTip(tr("The stored purchase date cannot be read as a date and is kept as it is.\n"
                              "Untick the box to clear it, then tick it to pick a date."));
    m_dateText->hide();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateChecked);
    dateRow->addWidget(m_date, 1);
    dateRow->addWidget(m_dateText, 1);
    purchaseForm->addRow(tr("Date"), dateRow);
    m_listPrice = makePrice(QStringLiteral("Field_ListPrice"), purchase);
    purchaseForm->addRow(tr("List Price"), m_listPrice);
    m_purchasePrice = makePrice(QStringLiteral("Field_PurchasePrice"), purchase);
    purchaseForm->addRow(tr("Purchase Price"), m_purchasePrice);

    // Record details.
    auto *record = new QGroupBox(tr("Record Details"), page);
    auto *recordForm = new QFormLayout(record);
    recordForm->addRow(tr("Location"), makeLookup(LookupField::Location, QStringLiteral("Field_Location"), record));
    recordForm->addRow(tr("Category"), makeLookup(LookupField::Category, QStringLiteral("Field_Category"), record));
    m_read = new QCheckBox(tr(" Book Has Been Read"), record);
    m_read->setObjectName(QStringLiteral("Field_Read"));
    recordForm->addRow(QString(), m_read);
    m_rating = new QComboBox(record);
    m_rating->setObjectName(QStringLiteral("Field_Rating"));
    m_rating->addItem(tr("No Rating"));
    for (int stars = 1; stars < kRatingEntries; ++stars)
        m_rating->addItem(QString(stars, QChar(0x2605)));
    recordForm->addRow(tr("Rating"), m_rating);

    // The cover picture and its commands take this place.
    m_cover = new QGroupBox(tr("Cover Image"), page);
    m_cover->setObjectName(QStringLiteral("Group_CoverImage"));
    m_cover->setMinimumSize(180, 240);
    m_picture = new PictureGroup(m_dialogs, m_dataDirectory, m_cover);
    auto *coverLayout = new QVBoxLayout(m_cover);
    coverLayout->addWidget(m_picture);

    // The numbers are row, column, row span and column span. The cover takes the third column over
    // all three rows, and only the first two columns stretch, so extra width goes to the fields.
    grid->addWidget(basic, 0, 0, 1, 2);
    grid->addWidget(m_cover, 0, 2, 3, 1);
    grid->addWidget(details, 1, 0);
    grid->addWidget(purchase, 1, 1);
    grid->addWidget(record, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The editor judges its own fields, so they are read from the controls before the buttons are
    // updated. The connections below must follow the filling of the rating list: its first entry
    // changes the current index, and updateActions would then use m_save before it exists.
    const auto changed = [this] {
        readControls();
        updateActions();
    };
    connect(m_title, &QLineEdit::textChanged, this, changed);
    connect(m_bookNumber, &QLineEdit::textChanged, this, changed);
    connect(m_isbn, &IsbnField::isbnChecked, this, changed);
    connect(m_pages, &QLineEdit::textChanged, this, changed);
    connect(m_year, &QLineEdit::textChanged, this, changed);
    // When the user unticks the box, an unreadable stored date is let go first; only then does
    // changed() let readControls take the picker's date and clear the stored text. While
    // showFields sets the box, m_showing prevents this.
    connect(m_dateChecked, &QCheckBox::toggled, this, [this, changed] {
        if (!m_showing && !m_dateChecked->isChecked())
            showKeptDateText(false);
        m_date->setEnabled(m_dateChecked->isEnabled() && m_dateChecked->isChecked());
        changed();
    });
    connect(m_date, &QDateEdit::dateChanged, this, changed);
    connect(m_listPrice, &QDoubleSpinBox::valueChanged, this, changed);
    connect(m_purchasePrice, &QDoubleSpinBox::valueChanged, this, changed);
    connect(m_read, &QCheckBox::toggled, this, changed);
    connect(m_rating, &QComboBox::currentIndexChanged, this, changed);
    connect(m_webSearch, &QPushButton::clicked, this, &TbookForm::Button_WebSearchClick);
    connect(m_editAuthor, &QPushButton::clicked, this, &TbookForm::Button_EditAuthorClick);
    connect(m_importButton, &QPushButton::clicked, this, &TbookForm::Button_ImportClick);
    connect(m_picture, &PictureGroup::fileChosen, this, &TbookForm::SetCoverFromFile);
    connect(m_picture, &PictureGroup::pasteRequested, this, &TbookForm::Button_PasteImageClick);
    connect(m_picture, &PictureGroup::searchRequested, this, &TbookForm::Button_ImageSearchClick);
    connect(m_picture, &PictureGroup::removeRequested, this, &TbookForm::Button_RemoveImageClick);
    return page;
}

QWidget *TbookForm::buildEbookTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Tab_eBook"));
    auto *layout = new QGridLayout(page);
    m_ebook = makeLine(QStringLiteral("Field_eBook"), page);
    // The path changes only through Browse and Remove File or when showFields runs. No change
    // signal of this field is connected, so each of these also brings the editor's field and the
    // two file buttons up to date.
    m_ebook->setReadOnly(true);
    m_browseEbook = makeButton(QStringLiteral("Button_BrowseFile"), tr("Browse..."), page);
    m_launch = makeButton(QStringLiteral("Button_Launch"), tr("Launch File"), page);
    m_removeFile = makeButton(QStringLiteral("Button_RemoveFile"), tr("Remove File"), page);
    layout->addWidget(new QLabel(tr("eBook File"), page), 0, 0);
    layout->addWidget(m_ebook, 0, 1);
    layout->addWidget(m_browseEbook, 0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_launch);
    buttons->addWidget(m_removeFile);
    buttons->addStretch(1);
    layout->addLayout(buttons, 1, 1, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    connect(m_browseEbook, &QPushButton::clicked, this, &TbookForm::Button_BrowseEbookClick);
    connect(m_launch, &QPushButton::clicked, this, &TbookForm::Button_LaunchClick);
    connect(m_removeFile, &QPushButton::clicked, this, &TbookForm::Button_RemoveFileClick);
    return page;
}

// Creates an editable box in which a name outside the list can be typed; NoInsert keeps such a
// name from being added to the list on Enter. Each change of text goes to the editor at once.
QComboBox *TbookForm::makeLookup(LookupField field, const QString &objectName, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    // Focus events can arrive at the box or at the line edit inside it, so eventFilter watches
    // both.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    // The enum value is the array index, and the loops over m_lookups turn the index back into a
    // LookupField. They use the boxes without a null check, so each of the seven slots must have
    // been filled by a call of this method before showFields runs.
    m_lookups[int(field)] = combo;
    connect(combo, &QComboBox::editTextChanged, this, [this, field](const QString &text) {
        if (m_showing)
            return;
        // lookupText gives access to the editor's own text, so this assignment changes the field
        // itself. The check above matters for fillPickLists: clearing a box empties its text,
        // which would otherwise wipe the stored name before it is put back.
        m_editor.lookupText(field) = text;
        updateActions();
    });
    return combo;
}

// Offers amounts from 0 to kMaxPrice with two decimals, so a negative price cannot be entered. The
// currency sign is only a prefix; value() is the bare number, and readControls makes the stored
// text from it.
QDoubleSpinBox *TbookForm::makePrice(const QString &objectName, QWidget *parent)
{
    auto *price = new QDoubleSpinBox(parent);
    price->setObjectName(objectName);
    const RegionalFormats &formats = RegionalFormats::current();
    price->setLocale(formats.locale());
    price->setGroupSeparatorShown(false);
    price->setDecimals(2);
    price->setRange(0, kMaxPrice);
    price->setPrefix(formats.currencySymbol());
    price->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A click into the field selects the amount, ready to be typed over.
    price->installEventFilter(this);
    return price;
}

// Replaces the entries of each lookup box and then restores the editor's text. Filling an emptied
// box selects its first entry: with the entries "A" and "B" and the stored name "C", the box would
// show "A" without the last step.
void TbookForm::fillPickLists()
{
    // The former state is put back at the end instead of false, so a call from within another
    // filling would not end that one early.
    const bool wasShowing = m_showing;
    m_showing = true;
    for (int i = 0; i < int(m_lookups.size()); ++i) {
        QComboBox *combo = m_lookups[i];
        const auto field = LookupField(i);
        combo->clear();
        combo->addItems(m_editor.pickList(field).entries());
        combo->setEditText(m_editor.lookupText(field));
    }
    m_showing = wasShowing;
}

// Copies the editor's fields into the controls. Without m_showing the first changed control would
// run readControls, which would overwrite the fields not yet shown with the old contents of their
// controls.
void TbookForm::showFields()
{
    m_showing = true;
    const BookFields &fields = m_editor.fields();
    const RegionalFormats &formats = RegionalFormats::current();
    setWindowTitle(m_editor.caption());
    m_save->setText(m_editor.saveButtonText());

    m_title->setText(fields.title);
    m_bookNumber->setText(fields.bookNumber);
    m_isbn->setText(fields.isbn);
    setStoredWholeNumber(m_pages, fields.pages);
    setStoredWholeNumber(m_year, fields.year);
    for (int i = 0; i < int(m_lookups.size()); ++i)
        m_lookups[i]->setEditText(m_editor.lookupText(LookupField(i)));
    // The picker cannot be empty, so a book without a valid date gets the current date there,
    // whether or not the box is ticked.
    m_date->setDate(fields.purchaseDate.isValid() ? fields.purchaseDate : HistoryNow().date());
    // The stored text takes the picker's place only if the box is ticked, the date is invalid and
    // there is some text. With the box ticked and no text the picker appears, and its date is
    // taken over by readControls below.
    showKeptDateText(fields.purchaseDateChecked && !fields.purchaseDate.isValid() &&
                     !fields.purchaseDateText.isEmpty());
    m_dateChecked->setChecked(fields.purchaseDateChecked);
    m_dateChecked->setEnabled(fields.purchaseDateEnabled);
    // The toggled handler cannot be relied on here: it runs only if the tick changed, and then it
    // saw the box's earlier enabled state. The picker is therefore set from both fields.
    m_date->setEnabled(fields.purchaseDateEnabled && fields.purchaseDateChecked);
    m_listPrice->setValue(formats.parsePrice(fields.listPrice));
    m_purchasePrice->setValue(formats.parsePrice(fields.purchasePrice));
    m_read->setChecked(fields.read);
    m_rating->setCurrentIndex(qBound(0, fields.rating, kRatingEntries - 1));
    m_ebook->setText(fields.ebookFile);
    // The description does not take part in readControls; finishClosing fetches it, and only after
    // an edit.
    m_description->setStoredText(fields.description);
    m_showing = false;

    // The ISBN field may have removed dashes from the stored text.
    readControls();
    updateActions();
    updateEbookButtons();
}

// Copies the controls into the editor's fields, apart from the description and the tags. It runs
// after every small change, so values the user has not touched must survive it; the purchase date
// and the prices have their own rules for that.
void TbookForm::readControls()
{
    if (m_showing)
        return;
    BookFields &fields = m_editor.fields();
    const RegionalFormats &formats = RegionalFormats::current();
    fields.title = m_title->text();
    fields.bookNumber = m_bookNumber->text();
    fields.isbn = m_isbn->text();
    fields.pages = m_pages->text();
    fields.year = m_year->text();
    for (int i = 0; i < int(m_lookups.size()); ++i)
        m_editor.lookupText(LookupField(i)) = m_lookups[i]->currentText();
    fields.purchaseDateChecked = m_dateChecked->isChecked();
    // A stored date that did not read as one stays as it was until the user lets go of it.
    if (!m_keepingDateText) {
        // The picker's date is stored even while the box is unticked, so purchaseDate has to be
        // read together with purchaseDateChecked.
        fields.purchaseDate = m_date->date();
        fields.purchaseDateText.clear();
    }
    // Compares the box with the amount the stored text stands for. If that text reads as 12.5 and
    // the box still holds 12.5, the text stays as written; at 13 it is formatted anew. The 1 is
    // added because qFuzzyCompare does not work with values of 0. Its relative tolerance of about
    // 1e-12 comes to 0.001 at kMaxPrice, less than one cent.
    const auto priceText = [&](const QDoubleSpinBox *box, const QString &stored) {
        // An amount left as loaded keeps its stored text.
        return qFuzzyCompare(1 + box->value(), 1 + formats.parsePrice(stored)) ? stored
                                                                               : formats.formatPrice(box->value());
    };
    fields.listPrice = priceText(m_listPrice, fields.listPrice);
    fields.purchasePrice = priceText(m_purchasePrice, fields.purchasePrice);
    fields.read = m_read->isChecked();
    // A combo box without a current entry has index -1, which is stored as no rating.
    fields.rating = m_rating->currentIndex() < 0 ? 0 : m_rating->currentIndex();
    fields.ebookFile = m_ebook->text();
}

// Asks the editor, not the controls, so a handler has to bring the fields up to date before
// calling this.
void TbookForm::updateActions()
{
    m_save->setEnabled(m_editor.canSave());
    m_editAuthor->setEnabled(bool(m_openAuthorEditor) && m_editor.editAuthorEnabled());
    m_importButton->setEnabled(bool(m_import) && m_editor.importEnabled());
}

void TbookForm::updateEbookButtons()
{
    const bool hasFile = !m_ebook->text().isEmpty();
    m_launch->setEnabled(hasFile);
    m_removeFile->setEnabled(hasFile);
}

// The editor loads first, since the fields, the cover path, the tags and the history are all taken
// from it afterwards.
void TbookForm::LoadBook(const QString &key)
{
    m_editor.LoadBook(key);
    showFields();
    m_picture->clearFileName();
    // Cover files are named after the key, so a path is built only from a key that passes this
    // check. Otherwise the preview is emptied, so that the previous book's cover does not stay.
    if (!IsPlainRecordKey(m_editor.bookKey()))
        m_picture->clearPicture();
    else
        showCoverFile(coverPath(m_dataDirectory, m_editor.bookKey(), CoverSize::Large));
    m_tagTab->refresh();
    refreshHistory();
}

// Show events also come when a minimised window is restored, so m_prepared limits the work to the
// first one. The editor prepares itself before the pick lists and fields are read from it.
void TbookForm::prepareToShow()
{
    if (m_prepared)
        return;
    // Set before the work starts, so that a show event arriving during it, for example while an
    // import runs, does not begin it again.
    m_prepared = true;
    m_editor.prepareToShow();
    fillPickLists();
    showFields();
    m_tagTab->refresh();
    // Treats these three fields as if the user had just left them, so new names are red from the
    // start without the focus having been there.
    if (m_editor.CompleteOrderMode) {
        for (const LookupField field : {LookupField::Author, LookupField::Series, LookupField::Store})
            markLookup(field, true);
    }
    // The import comes last, when the controls are filled. It runs only if setImporter was called
    // before the window is first shown.
    if (m_editor.AutoImport && m_import)
        Button_ImportClick();
}

void TbookForm::refreshHistory()
{
    m_history->fill(m_catalogue.Database_History, m_editor.bookKey());
}

void TbookForm::showEvent(QShowEvent *event)
{
    prepareToShow();
    QDialog::showEvent(event);
}

bool TbookForm::isMarkedNew(LookupField field) const
{
    return m_markedNew[int(field)];
}

// Swaps the date picker for the read-only text or back, so one of the two is visible at a time.
// m_keepingDateText also makes readControls leave the stored date and its text alone.
void TbookForm::showKeptDateText(bool keep)
{
    m_keepingDateText = keep;
    m_dateText->setText(keep ? m_editor.fields().purchaseDateText : QString());
    m_dateText->setVisible(keep);
    m_date->setVisible(!keep);
}

void TbookForm::fieldsImported()
{
    showFields();
    for (const LookupField field : {LookupField::Author, LookupField::Publisher, LookupField::Binding})
        markLookup(field, true);
}

// Colours the name red if the field is being left and the editor finds the name new; otherwise it
// turns black. The result is kept in m_markedNew, from which eventFilter knows whether entering
// the field has a mark to remove.
void TbookForm::markLookup(LookupField field, bool leaving)
{
    QComboBox *combo = m_lookups[int(field)];
    const bool red = leaving && m_editor.isNewName(field);
    m_markedNew[int(field)] = red;
    QPalette palette = combo->lineEdit()->palette();
    palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
    combo->lineEdit()->setPalette(palette);
}

// Follows the focus of the lookup boxes and the price fields. It only reacts to the events and
// passes each one on, so the controls still handle them as usual.
bool TbookForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The combo box holds the focus for its line edit; a popup or another window
        // taking the focus for a while is no leaving of the field.
        const bool moved = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        for (int i = 0; i < int(m_lookups.size()); ++i) {
            // A slot is null until makeLookup has filled it, hence the check before lineEdit() is
            // called.
            if (moved && m_lookups[i] && (watched == m_lookups[i] || watched == m_lookups[i]->lineEdit())) {
                const auto field = LookupField(i);
                // Entering turns a coloured text black again; leaving marks a new name.
                if (event->type() == QEvent::FocusOut)
                    markLookup(field, true);
                else if (m_markedNew[i])
                    markLookup(field, false);
                break;
            }
        }
        auto *price = qobject_cast<QDoubleSpinBox *>(watched);
        // Only a mouse click needs this, because a spin box selects its text by itself when
        // reached with Tab. The zero timer fires once the event loop is back, and with the box as
        // its context the call is dropped if the box is gone by then.
        if (price && (price == m_listPrice || price == m_purchasePrice) && event->type() == QEvent::FocusIn &&
            reason == Qt::MouseFocusReason) {
            // After the click has placed the caret, which would undo a selection made now.
            QTimer::singleShot(0, price, &QAbstractSpinBox::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Return without a modifier saves from almost anywhere in the window. The event is accepted even
// when nothing was saved, so QDialog does not go on to press a default button.
void TbookForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QWidget *focus = focusWidget();
        // The new-tag field and everything inside the description editor keep Enter for
        // themselves; a key press that reaches the window from there must not save the book.
        const bool ownEnter = focus && (focus == m_tagTab->nameField() || focus == m_description->textEdit() ||
                                        m_description->isAncestorOf(focus));
        if (!ownEnter && m_save->isEnabled())
            Button_SaveClick();
        event->accept();
        return;
    }
    // Escape takes this way: QDialog answers it with reject(), which runs the cancel command.
    QDialog::keyPressEvent(event);
}

// Reads the controls once more and asks canSave again, since this method can be called without the
// button being enabled. requestSave tells the editor which way to go; the closing itself happens
// in finishClosing.
void TbookForm::Button_SaveClick()
{
    readControls();
    if (!m_editor.canSave())
        return;
    m_editor.requestSave();
    finishClosing();
}

void TbookForm::Button_CancelClick()
{
    m_editor.requestCancel();
    finishClosing();
}

void TbookForm::reject()
{
    // Escape and the close box: the cancel question decides.
    Button_CancelClick();
}

// Common end of save and cancel. On KeepOpen nothing further happens: the window stays and the
// user can go on editing.
void TbookForm::finishClosing()
{
    // Only an edited description is taken from the editor control; an untouched one keeps its
    // stored text exactly, without passing through the control.
    if (m_description->isModified())
        m_editor.fields().description = m_description->storedText();
    switch (m_editor.close(m_dialogs)) {
    case BookEditor::CloseResult::Saved:
        m_savedKey = m_editor.bookKey();
        m_picture->saveBrowseFolder();
        QDialog::done(QDialog::Accepted);
        break;
    case BookEditor::CloseResult::Cancelled:
        m_picture->saveBrowseFolder();
        // Calls done() directly, because reject() is overridden here and would start the cancel
        // command again.
        QDialog::done(QDialog::Rejected);
        break;
    case BookEditor::CloseResult::KeepOpen:
        break;
    }
}

QString TbookForm::webSearchAddress() const
{
    return WebSearchAddress(WebSearchHost(m_dataDirectory), m_title->text(),
                            m_lookups[int(LookupField::Author)]->currentText());
}

void TbookForm::Button_WebSearchClick()
{
    // fromEncoded expects an address that is already percent-encoded, so webSearchAddress has to
    // deliver title and author in that form. toLatin1 would lose any character outside Latin-1.
    if (m_openUrl)
        m_openUrl(QUrl::fromEncoded(webSearchAddress().toLatin1()));
}

void TbookForm::setAuthorEditor(std::function<void(const QString &)> open)
{
    m_openAuthorEditor = std::move(open);
    updateActions();
}

void TbookForm::setImporter(std::function<void()> import)
{
    m_import = std::move(import);
    updateActions();
}

void TbookForm::Button_EditAuthorClick()
{
    if (!m_openAuthorEditor)
        return;
    // The author editor is opened by key, while the field holds a name, so the name is first
    // looked up in the Authors table.
    m_openAuthorEditor(
        KeyForName(m_catalogue.Database_Authors, m_editor.fields().author, QStringLiteral("Author Name")));
}

void TbookForm::Button_ImportClick()
{
    if (!m_import)
        return;
    // Turned off before the import begins; updateActions below enables it again only if the editor
    // still allows an import.
    m_importButton->setEnabled(false);
    m_import();
    updateActions();
    refreshHistory();
}

// Starts the file dialog in the folder of the current file: for /books/a.epub that is /books. A
// cancelled dialog gives an empty name and leaves the present path alone.
void TbookForm::Button_BrowseEbookClick()
{
    const QString current = m_ebook->text();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = m_dialogs.openFileName(tr("eBook File"), folder, tr("All Files (*)"));
    if (chosen.isEmpty())
        return;
    m_ebook->setText(chosen);
    readControls();
    updateEbookButtons();
}

void TbookForm::Button_LaunchClick()
{
    // The path is a file name, not an encoded address; fromLocalFile keeps characters such as #
    // and % as part of the name.
    if (!m_ebook->text().isEmpty() && m_openUrl)
        m_openUrl(QUrl::fromLocalFile(m_ebook->text()));
}

// Takes only the path out of the book; the file itself stays on the disk.
void TbookForm::Button_RemoveFileClick()
{
    m_ebook->clear();
    readControls();
    updateEbookButtons();
}

// Without a file the preview is cleared, so that an earlier picture is not taken for this book's
// cover.
void TbookForm::showCoverFile(const QString &path)
{
    if (QFileInfo::exists(path))
        m_picture->showPictureFile(path);
    else
        m_picture->clearPicture();
}

// Adds the record at once, independent of a later save, and refills the grid so that it appears
// while the window is open.
void TbookForm::recordCoverChange(const QString &newValue)
{
    m_editor.AddHistoryRecord(HistoryType::EditField, HistoryField::CoverImage, QString(), newValue);
    refreshHistory();
}

bool TbookForm::refuseUnnamedCover(const QString &key)
{
    if (IsPlainRecordKey(key))
        return false;
    m_dialogs.warning(tr("Cover Image"), PictureKeyRefusal(key));
    return true;
}

void TbookForm::showCoverWritten(const QString &key, const CoverWriteResult &written)
{
    // The preview is read back from the disk, so it shows what is really stored. After a failed
    // write that is the former original if its file still exists, otherwise nothing.
    showCoverFile(coverPath(m_dataDirectory, key, CoverSize::Original));
    // Only a stored picture is a change; one that could not be read or written is said so.
    if (!written.any())
        m_dialogs.error(tr("Cover Image"), written.error);
}

void TbookForm::SetCoverFromFile(const QString &fileName)
{
    // Files are named after the key, so a new book takes its key before anything is
    // written; the save then stores the book under that key.
    const bool suppressed = m_suppressCoverHistory;
    // Cleared before the first return, so a refused or failed picture uses up the flag too and
    // cannot silence the record of a later change.
    m_suppressCoverHistory = false;
    const QString key = m_editor.ensureBookKey();
    if (refuseUnnamedCover(key))
        return;
    m_picture->setFileName(fileName);
    const CoverWriteResult written = writeCoverFromFile(m_dataDirectory, key, fileName);
    showCoverWritten(key, written);
    if (written.any() && !suppressed)
        recordCoverChange(HistoryValue::ChangedImage);
}

void TbookForm::Button_SelectImageClick()
{
    m_picture->selectFile();
}

// Stores the clipboard picture as the cover. Unlike SetCoverFromFile it neither obeys nor clears
// m_suppressCoverHistory, so a stored paste is recorded in any case.
void TbookForm::Button_PasteImageClick()
{
    const QImage pasted = m_clipboard ? m_clipboard() : QImage();
    // A clipboard without a picture changes nothing: the cover files, the preview and
    // the history stay as they are, rather than recording a change that did not happen.
    if (pasted.isNull())
        return;
    // Asked for only once there is a picture, so an empty paste does not give a new book a key.
    const QString key = m_editor.ensureBookKey();
    if (refuseUnnamedCover(key))
        return;
    // A pasted picture has no file name, so the old name and preview go first; showCoverWritten
    // then fills the preview again.
    m_picture->clearPicture();
    m_picture->clearFileName();
    const CoverWriteResult written = writeCoverFromPicture(m_dataDirectory, key, pasted);
    showCoverWritten(key, written);
    if (written.any())
        recordCoverChange(HistoryValue::ChangedImage);
}

void TbookForm::Button_RemoveImageClick()
{
    // Uses bookKey, not ensureBookKey, because removing a cover is no reason to give a new book a
    // key.
    const QString key = m_editor.bookKey();
    // A new book without a key has no files to remove; the removal is still recorded.
    if (!key.isEmpty() && refuseUnnamedCover(key))
        return;
    if (!key.isEmpty())
        removeCover(m_dataDirectory, key);
    m_picture->clearPicture();
    m_picture->clearFileName();
    recordCoverChange(HistoryValue::RemovedImage);
}

QString TbookForm::imageSearchAddress() const
{
    return ImageSearchAddress(ImageSearchHost(m_dataDirectory),
                              m_title->text() + u' ' + m_lookups[int(LookupField::Author)]->currentText());
}

void TbookForm::Button_ImageSearchClick()
{
    // As with the web search, the address must already be percent-encoded here.
    if (m_openUrl)
        m_openUrl(QUrl::fromEncoded(imageSearchAddress().toLatin1()));
}

// The values are matched by position with showHistory, showTags, showEbook and showImport. All
// four are bool, so a changed order in the struct would still compile and switch the wrong parts
// of the window.
BookEditorOptions BookEditorOptionsFrom(const MainWindowOptions &options)
{
    return {options.showHistory, options.enableTags, options.enableDigital, options.enableAmazon};
}
