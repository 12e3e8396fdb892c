/*
 * Builds the author dialog in code and keeps its controls and the fields of m_editor in step.
 * LoadAuthor copies the fields into the controls with m_showing set; after that an edit runs
 * readControls, which copies the controls back, and then updateActions, which asks the editor what
 * is allowed. Save, Cancel, Escape and a successful delete go through the editor and meet in
 * finishClosing, where the editor decides whether the window may close. The photo commands stand
 * outside this path: they write the photo at once, so cancelling does not undo them.
 */
#include "wishlist/ui/TwishAuthorForm.h"

#include "catalog/CoverPictures.h"
#include "core/Dialogs.h"
#include "core/ui/DialogButton.h"
#include "editing/WebAddresses.h"
#include "editing/ui/PictureGroup.h"
#include "wishlist/ui/WishListIcons.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QGroupBox *makeGroup(const QString &title, const QString &objectName, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(objectName);
    return group;
}

} // namespace

// The three std::function members start with the desktop handler and the system clipboard. Their
// users test them first, so setting an empty function switches a command off instead of throwing
// std::bad_function_call.
TwishAuthorForm::TwishAuthorForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
                                 QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_dataDirectory(dataDirectory), m_editor(catalogue),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_clipboardImage([] { return QGuiApplication::clipboard()->image(); }),
      m_clipboardText([] { return QGuiApplication::clipboard()->text(); })
{
    setObjectName(QStringLiteral("TwishAuthorForm"));
    setWindowTitle(WishAuthorEditor::caption());

    // Author details.
    QGroupBox *details = makeGroup(tr("Author Details"), QStringLiteral("Group_AuthorDetails"), this);
    auto *detailsForm = new QFormLayout(details);
    m_name = new QLineEdit(details);
    m_name->setObjectName(QStringLiteral("Field_Name"));
    m_name->setReadOnly(true);
    // Shown only: the typing focus starts in the website field.
    m_name->setFocusPolicy(Qt::ClickFocus);
    detailsForm->addRow(tr("Author Name"), m_name);
    m_website = new QLineEdit(details);
    m_website->setObjectName(QStringLiteral("Field_Website"));
    detailsForm->addRow(tr("Website URL"), m_website);
    m_visitWebsite = makeButton(QStringLiteral("Button_VisitWebsite"), tr("Visit Website"), details);
    m_pasteUrl = makeButton(QStringLiteral("Button_PasteURL"), tr("Paste URL"), details);
    auto *websiteButtons = new QHBoxLayout;
    websiteButtons->addStretch(1);
    websiteButtons->addWidget(m_pasteUrl);
    websiteButtons->addWidget(m_visitWebsite);
    detailsForm->addRow(websiteButtons);
    m_country = new QComboBox(details);
    m_country->setObjectName(QStringLiteral("Field_Country"));
    m_country->setMaxVisibleItems(20);
    const QStringList &countries = WishCountries();
    // The entries keep the order of WishCountries(), because LoadAuthor passes
    // m_editor.countryIndex() straight to the combo box. Sorting them or adding a blank first
    // entry here would select the wrong country.
    for (int i = 0; i < countries.size(); ++i)
        m_country->addItem(WishCountryHasFlag(i) ? WishCountryFlagIcon(countries[i]) : QIcon(), countries[i]);
    detailsForm->addRow(tr("Country"), m_country);
    m_webSearch = makeButton(QStringLiteral("Button_WebSearch"), tr("Google Web Search"), details);
    auto *searchRow = new QHBoxLayout;
    searchRow->addStretch(1);
    searchRow->addWidget(m_webSearch);
    detailsForm->addRow(searchRow);

    // Wish list.
    QGroupBox *wish = makeGroup(tr("Wish List"), QStringLiteral("Group_WishList"), this);
    auto *wishForm = new QFormLayout(wish);
    m_status = new QComboBox(wish);
    m_status->setObjectName(QStringLiteral("Field_Status"));
    m_status->setEditable(true);
    m_status->setInsertPolicy(QComboBox::NoInsert);
    m_status->addItems(WishAuthorStatuses());
    wishForm->addRow(tr("Author Status"), m_status);
    m_hide = new QCheckBox(tr("Hide Author in Wish List"), wish);
    m_hide->setObjectName(QStringLiteral("Field_HideAuthor"));
    wishForm->addRow(m_hide);

    // Database statistics.
    QGroupBox *statistics = makeGroup(tr("Database Statistics"), QStringLiteral("Group_DatabaseStatistics"), this);
    auto *statisticsForm = new QFormLayout(statistics);
    m_bookCount = new QLabel(statistics);
    m_bookCount->setObjectName(QStringLiteral("Label_NumberOfBooks"));
    statisticsForm->addRow(tr("Number of Books"), m_bookCount);
    m_wishCount = new QLabel(statistics);
    m_wishCount->setObjectName(QStringLiteral("Label_WishListBooks"));
    statisticsForm->addRow(tr("Wish List Books"), m_wishCount);

    // Author photo.
    QGroupBox *photo = makeGroup(tr("Author Photo"), QStringLiteral("Group_AuthorPhoto"), this);
    m_picture = new PictureGroup(m_dialogs, m_dataDirectory, photo);
    auto *photoLayout = new QVBoxLayout(photo);
    photoLayout->addWidget(m_picture);

    m_delete = makeButton(QStringLiteral("Button_DeleteAuthor"), tr("Delete Author"), this);
    m_save = makeButton(QStringLiteral("Button_Save"), WishAuthorEditor::caption(), this);
    m_cancel = makeButton(QStringLiteral("Button_Cancel"), tr("Cancel"), this);

    auto *left = new QVBoxLayout;
    left->addWidget(details);
    left->addWidget(wish);
    left->addWidget(statistics);
    left->addStretch(1);
    auto *groups = new QHBoxLayout;
    groups->addLayout(left, 1);
    groups->addWidget(photo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);

    const auto changed = [this] {
        readControls();
        updateActions();
    };
    // Connected only now, when all controls exist and the lists are filled. Adding the first
    // country moves the index from -1 to 0 and emits currentIndexChanged; connected earlier, that
    // would run readControls while m_status and m_hide are still null.
    connect(m_website, &QLineEdit::textChanged, this, changed);
    connect(m_country, &QComboBox::currentIndexChanged, this, changed);
    connect(m_status, &QComboBox::editTextChanged, this, changed);
    connect(m_hide, &QCheckBox::toggled, this, changed);
    connect(m_visitWebsite, &QPushButton::clicked, this, &TwishAuthorForm::Button_VisitWebsiteClick);
    connect(m_pasteUrl, &QPushButton::clicked, this, &TwishAuthorForm::Button_PasteURLClick);
    connect(m_webSearch, &QPushButton::clicked, this, &TwishAuthorForm::Button_WebSearchClick);
    connect(m_delete, &QPushButton::clicked, this, &TwishAuthorForm::Button_DeleteAuthorClick);
    connect(m_save, &QPushButton::clicked, this, &TwishAuthorForm::Button_SaveClick);
    connect(m_cancel, &QPushButton::clicked, this, &TwishAuthorForm::Button_CancelClick);
    connect(m_picture, &PictureGroup::fileChosen, this, &TwishAuthorForm::SetPhotoFromFile);
    connect(m_picture, &PictureGroup::pasteRequested, this, &TwishAuthorForm::Button_PasteImageClick);
    connect(m_picture, &PictureGroup::searchRequested, this, &TwishAuthorForm::Button_ImageSearchClick);
    connect(m_picture, &PictureGroup::removeRequested, this, &TwishAuthorForm::Button_RemoveImageClick);

    LoadAuthor(QString());
}

TwishAuthorForm::~TwishAuthorForm() = default;

void TwishAuthorForm::LoadAuthor(const QString &key)
{
    m_editor.LoadAuthor(key);
    const WishAuthorFields &fields = m_editor.fields();
    // The setters below emit the signals connected in the constructor. Without this flag, setting
    // the website would call readControls, which would copy the status, tick and country of the
    // previous author over the fields just loaded.
    m_showing = true;
    m_name->setText(fields.name);
    m_website->setText(fields.website);
    // A status that is no entry is shown as typed.
    const int status = int(WishAuthorStatuses().indexOf(fields.status));
    if (status >= 0)
        m_status->setCurrentIndex(status);
    // Comes after the index, since choosing an entry replaces the edit text. For an unlisted
    // status the index stays on an earlier entry, which is why readControls takes currentText()
    // and not the index.
    m_status->setEditText(fields.status);
    m_hide->setChecked(fields.hidden);
    m_country->setCurrentIndex(m_editor.countryIndex());
    m_bookCount->setText(WishBookCountText(m_editor.bookCount()));
    m_wishCount->setText(WishBookCountText(m_editor.wishBookCount()));
    m_showing = false;
    m_picture->clearFileName();
    m_picture->setEnabled(m_editor.hasRecord());
    showPhoto();
    updateActions();
}

// Disabling leaves the tick as it is, and readControls still reads it, so a hidden author stays
// hidden when saved from here.
void TwishAuthorForm::setWishListShown(bool shown)
{
    m_hide->setEnabled(shown);
}

// The name is left out because its field is read-only. The fields are the editor's own, taken by
// reference, so a write here is at once what the editor works with.
void TwishAuthorForm::readControls()
{
    if (m_showing)
        return;
    WishAuthorFields &fields = m_editor.fields();
    fields.website = m_website->text();
    fields.status = m_status->currentText();
    fields.hidden = m_hide->isChecked();
    fields.country = m_country->currentIndex() >= 0 ? m_country->currentText() : QString();
}

// Asks the editor and not the controls, so readControls must run first when a control has changed.
void TwishAuthorForm::updateActions()
{
    m_visitWebsite->setEnabled(m_editor.visitWebsiteEnabled());
    m_delete->setEnabled(m_editor.canDelete());
}

// Reads the disk anew after each load or photo write, so the preview shows what is stored even
// when a write failed. An empty path or a missing file clears it.
void TwishAuthorForm::showPhoto()
{
    const QString path = authorPhotoPath(m_dataDirectory, m_editor.authorKey());
    if (!path.isEmpty() && QFileInfo::exists(path))
        m_picture->showPictureFile(path);
    else
        m_picture->clearPicture();
}

// A plain Return that no child control has used saves, whatever button is the default. Other keys
// go to QDialog, where Escape ends in reject().
void TwishAuthorForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        Button_SaveClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TwishAuthorForm::Button_SaveClick()
{
    readControls();
    m_editor.requestSave();
    finishClosing();
}

void TwishAuthorForm::Button_CancelClick()
{
    m_editor.requestCancel();
    finishClosing();
}

// QDialog::reject() is not called, as it would close the window without asking the editor.
// finishClosing ends with QDialog::done, which does not come back here.
void TwishAuthorForm::reject()
{
    // Escape and the close box: the cancel question decides.
    Button_CancelClick();
}

// KeepOpen returns before anything is changed, so the user can go on editing. Saved gives
// Accepted; a cancel or a deletion gives Rejected, and the opener tells these two apart by
// wasDeleted().
void TwishAuthorForm::finishClosing()
{
    const WishAuthorEditor::CloseResult result = m_editor.close(m_dialogs);
    if (result == WishAuthorEditor::CloseResult::KeepOpen)
        return;
    m_picture->saveBrowseFolder();
    QDialog::done(result == WishAuthorEditor::CloseResult::Saved ? QDialog::Accepted : QDialog::Rejected);
}

void TwishAuthorForm::Button_DeleteAuthorClick()
{
    if (m_editor.DeleteAuthor(m_dialogs))
        finishClosing();
}

void TwishAuthorForm::Button_VisitWebsiteClick()
{
    readControls();
    const QUrl url = m_editor.websiteUrl();
    if (url.isValid() && m_openUrl)
        m_openUrl(url);
}

// setText emits textChanged when the text differs, so the editor's field and the Visit Website
// button follow without further calls. trimmed() drops a space or line break copied along with the
// address.
void TwishAuthorForm::Button_PasteURLClick()
{
    if (m_clipboardText)
        m_website->setText(m_clipboardText().trimmed());
}

QString TwishAuthorForm::webSearchAddress() const
{
    return WebSearchAddress(WebSearchHost(m_dataDirectory), m_name->text());
}

QString TwishAuthorForm::imageSearchAddress() const
{
    return ImageSearchAddress(ImageSearchHost(m_dataDirectory), m_name->text());
}

// QUrl::fromEncoded keeps escapes such as %20 as they are. toLatin1 cannot carry characters beyond
// Latin-1, so the address has to arrive already percent-encoded.
void TwishAuthorForm::Button_WebSearchClick()
{
    if (m_openUrl)
        m_openUrl(QUrl::fromEncoded(webSearchAddress().toLatin1()));
}

void TwishAuthorForm::Button_ImageSearchClick()
{
    if (m_openUrl)
        m_openUrl(QUrl::fromEncoded(imageSearchAddress().toLatin1()));
}

void TwishAuthorForm::SetPhotoFromFile(const QString &fileName)
{
    m_picture->setFileName(fileName);
    const Result written = setAuthorPhotoFromFile(m_dataDirectory, m_editor.authorKey(), fileName);
    if (!written)
        m_dialogs.error(tr("Author Photo"), written.error);
    showPhoto();
}

void TwishAuthorForm::Button_PasteImageClick()
{
    const QImage pasted = m_clipboardImage ? m_clipboardImage() : QImage();
    // A clipboard without a picture changes nothing, rather than emptying the preview of
    // a photo that stays on disk.
    if (pasted.isNull())
        return;
    // The new picture has no file behind it, so the name of an earlier file goes too. showPhoto
    // below fills the preview again from disk.
    m_picture->clearPicture();
    m_picture->clearFileName();
    const Result written = setAuthorPhotoFromPicture(m_dataDirectory, m_editor.authorKey(), pasted);
    if (!written)
        m_dialogs.error(tr("Author Photo"), written.error);
    showPhoto();
}

// The photo is found by the author key, not by the group's file name, so this works right after
// LoadAuthor, when that name is empty.
void TwishAuthorForm::Button_RemoveImageClick()
{
    const Result removed = removeAuthorPhoto(m_dataDirectory, m_editor.authorKey());
    if (!removed)
        m_dialogs.warning(tr("Author Photo"), removed.error);
    m_picture->clearPicture();
    m_picture->clearFileName();
}
