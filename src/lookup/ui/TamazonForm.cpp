/*
 * Shows the state of a ResultsController and turns clicks and edits into calls on it. The
 * constructor builds the widgets and connects both directions, the first showEvent() starts the
 * search, and from then on changed() leads to refresh(), which sets the controls from the
 * controller again. Setting a widget from code fires the same signals as the user does, so
 * m_showing is true during such updates and the handlers then pass nothing back. The form keeps no
 * values of its own: what is imported is what the controller holds.
 */
#include "lookup/ui/TamazonForm.h"

#include "editing/WebAddresses.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Size of a list picture in pixels; the icon size, the grid and the placeholder are all derived
// from it, and downloaded pictures are scaled to it.
constexpr int kThumbWidth = 75;
constexpr int kThumbHeight = 124;
constexpr int kWidth = 880;
constexpr int kHeight = 509;
// Also fixes the height of the description controls: 509 - 392 = 117, less the layout spacing of
// 6, leaves 111 pixels for them.
constexpr int kHeightWithoutDescription = 392;

// The placeholder of a result without a picture.
QPixmap placeholder()
{
    // A new pixmap has undefined content, so it is filled before anything is drawn.
    QPixmap pixmap(kThumbWidth, kThumbHeight);
    pixmap.fill(QColor(0xee, 0xee, 0xee));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    // A one-pixel outline covers one pixel more than the given size, so 74 by 123 keeps the right
    // and bottom edges inside the 75 by 124 picture.
    painter.drawRect(0, 0, kThumbWidth - 1, kThumbHeight - 1);
    // A free function has no tr(), so the form's translation context is named here.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QCoreApplication::translate("TamazonForm", "No Image"));
    return pixmap;
}

// A flat push button styled as a link. It stays a real button, so it can be disabled, which the
// style sheet shows in gray without the link colour.
QPushButton *linkButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1a4fa0; text-decoration: underline; border: none; "
                                         "text-align: left; } QPushButton:disabled { color: gray; }"));
    return button;
}

} // namespace

// The target is kept as a reference and must outlive the form. The controller is a child of the
// form and is deleted with it.
TamazonForm::TamazonForm(const Setup &setup, LookupImportTarget &target, const QString &author, const QString &title,
                         const QString &isbn, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_target(target), m_author(author), m_title(title), m_isbn(isbn),
      m_controller(new ResultsController(setup.options, setup.services, setup.settingsPath, setup.scratchFolder, this))
{
    setObjectName(QStringLiteral("TamazonForm"));
    setWindowTitle(tr("Import Book From Amazon"));
    // openLink() opens addresses through this function, so replacing it redirects every link of
    // the form.
    m_openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    // The list and the values side by side, the description below them, the status line
    // and the buttons at the bottom: without the description the window is kHeight -
    // kDescriptionHeight high.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(6);
    m_header = new QLabel(tr("Search Results from Amazon"), this);
    m_header->setObjectName(QStringLiteral("Header"));
    QFont headerFont = m_header->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(m_header, 1);
    // value() gives an empty text when the site has no name, where plain indexing would need a
    // valid index.
    auto *site = new QLabel(lookupSiteNames().value(setup.options.countrySite), this);
    site->setObjectName(QStringLiteral("Image_Flag"));
    headerRow->addWidget(site);
    layout->addLayout(headerRow);

    m_thumbnails = new QListWidget(this);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::LeftToRight);
    m_thumbnails->setWrapping(true);
    m_thumbnails->setResizeMode(QListView::Adjust);
    m_thumbnails->setIconSize(QSize(kThumbWidth, kThumbHeight));
    // Each cell is 125 by 164 pixels, which leaves 40 below the picture's height for the caption.
    m_thumbnails->setGridSize(QSize(kThumbWidth + 50, kThumbHeight + 40));
    m_thumbnails->setWordWrap(true);
    m_thumbnails->setMovement(QListView::Static);
    // The fixed width below includes the scroll bar, so the bar always shows and the room for two
    // columns is the same with few or many results.
    m_thumbnails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_thumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two columns of pictures; one row of them at the least.
    m_thumbnails->setFixedWidth(2 * (kThumbWidth + 50) + m_thumbnails->verticalScrollBar()->sizeHint().width() +
                                2 * m_thumbnails->frameWidth() + 4);
    m_thumbnails->setMinimumHeight(kThumbHeight + 40 + 2 * m_thumbnails->frameWidth());

    auto *values = new QGroupBox(tr("Book Details"), this);
    auto *grid = new QGridLayout(values);
    grid->setVerticalSpacing(4);
    // Captions and object names are in the order of ValueField, because the loop index is cast to
    // it when an edit is passed on.
    const QStringList captions = {tr("Title"),   tr("Author"), tr("Publisher"), tr("ISBN"),
                                  tr("Binding"), tr("Pages"),  tr("Year")};
    const QStringList names = {QStringLiteral("Title"), QStringLiteral("Author"),  QStringLiteral("Publisher"),
                               QStringLiteral("ISBN"),  QStringLiteral("Binding"), QStringLiteral("Pages"),
                               QStringLiteral("Year")};
    // Title to ISBN in the left pair of columns, Binding to Year and the cover in the right.
    for (int i = 0; i < kValueFieldCount; ++i) {
        QCheckBox *box = new QCheckBox(captions[i], values);
        box->setObjectName(QStringLiteral("Option_") + names[i]);
        // The boxes are indexed by ImportItem, which runs one ahead of ValueField here: the box of
        // value field 0 is box 1. refresh() relies on the same offset.
        m_boxes[i + 1] = box;
        m_fields[i] = new QLineEdit(values);
        m_fields[i]->setObjectName(QStringLiteral("Field_") + names[i]);
        // The first four fields fill rows 0 to 3 on the left, the rest go to the right: Pages,
        // with i = 5, lands in row 1 with its box in column 2 and its field in column 3. Row 3 on
        // the right stays free for the cover.
        const int row = i % 4;
        const int column = i < 4 ? 0 : 2;
        grid->addWidget(box, row, column);
        grid->addWidget(m_fields[i], row, column + 1);
        // textEdited fires for typing but not for setText(), so this handler needs no m_showing
        // check.
        connect(m_fields[i], &QLineEdit::textEdited, this,
                [this, i](const QString &text) { m_controller->setValue(ValueField(i), text); });
    }
    m_boxes[int(ImportItem::Cover)] = new QCheckBox(tr("Book Cover Image"), values);
    m_boxes[int(ImportItem::Cover)]->setObjectName(QStringLiteral("Option_BookCover"));
    grid->addWidget(m_boxes[int(ImportItem::Cover)], 3, 2);
    m_largeCover = linkButton(tr("Large Cover Image"), QStringLiteral("Link_LargeCover"), values);
    grid->addWidget(m_largeCover, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *links = new QHBoxLayout;
    links->setSpacing(18);
    m_productDetails = linkButton(tr("Product Details"), QStringLiteral("Link_ProductDetails"), values);
    m_searchCovers = linkButton(tr("Search for Covers"), QStringLiteral("Link_SearchCovers"), values);
    m_searchBook = linkButton(tr("Search for Book"), QStringLiteral("Link_SearchBook"), values);
    links->addWidget(m_productDetails);
    links->addWidget(m_searchCovers);
    links->addWidget(m_searchBook);
    links->addStretch(1);
    // The empty row 4 takes the spare height, which keeps the fields together at the top and the
    // links at the bottom.
    grid->setRowStretch(4, 1);
    grid->addLayout(links, 5, 0, 1, 4);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_thumbnails);
    middle->addWidget(values, 1);
    layout->addLayout(middle, 1);

    // One parent widget for the box, the source and the text, so hideDescription() can hide them
    // in one step.
    m_descriptionBox = new QWidget(this);
    m_descriptionBox->setObjectName(QStringLiteral("DescriptionControls"));
    auto *descriptionLayout = new QVBoxLayout(m_descriptionBox);
    descriptionLayout->setContentsMargins(0, 0, 0, 0);
    descriptionLayout->setSpacing(4);
    auto *descriptionRow = new QHBoxLayout;
    m_boxes[int(ImportItem::Description)] = new QCheckBox(tr("Book Description"), m_descriptionBox);
    m_boxes[int(ImportItem::Description)]->setObjectName(QStringLiteral("Option_Description"));
    m_source = new QComboBox(m_descriptionBox);
    m_source->setObjectName(QStringLiteral("Field_Source"));
    // The names must be in the order of DescriptionService, since the chosen index is cast to it.
    m_source->addItems(descriptionServiceNames());
    descriptionRow->addWidget(m_boxes[int(ImportItem::Description)]);
    descriptionRow->addStretch(1);
    descriptionRow->addWidget(m_source);
    descriptionLayout->addLayout(descriptionRow);
    m_description = new QPlainTextEdit(m_descriptionBox);
    m_description->setObjectName(QStringLiteral("Field_Description"));
    descriptionLayout->addWidget(m_description, 1);
    // The description controls take the difference between the two heights, the space
    // between them and the list above included.
    m_descriptionBox->setFixedHeight(kHeight - kHeightWithoutDescription - layout->spacing());
    layout->addWidget(m_descriptionBox);

    m_working = new QLabel(tr("Importing Data From Amazon - Please Wait..."), this);
    m_working->setObjectName(QStringLiteral("Working"));
    // The status line keeps its place while hidden, so showing it moves nothing and it
    // can be painted the moment its text changes.
    QSizePolicy workingPolicy = m_working->sizePolicy();
    workingPolicy.setRetainSizeWhenHidden(true);
    // Ignoring the label's own width keeps a long message from widening the window.
    workingPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    m_working->setSizePolicy(workingPolicy);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_working, 1);
    m_retry = new QPushButton(tr("Retry Download"), this);
    m_retry->setObjectName(QStringLiteral("Button_Retry"));
    m_skip = new QPushButton(tr("Skip Download This Time"), this);
    m_skip->setObjectName(QStringLiteral("Button_Skip"));
    m_import = new QPushButton(tr("Import Book"), this);
    m_import->setObjectName(QStringLiteral("Button_Import"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Button_Cancel"));
    for (QPushButton *button : {m_retry, m_skip, m_import, m_cancel}) {
        // In a dialog, Enter in a field would press an auto-default button; without the property,
        // typing a value cannot start an import or cancel by accident.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(kWidth, kHeight);

    for (int i = 0; i < kImportItemCount; ++i) {
        // toggled also fires when refresh() sets the box. Without the check, that would call
        // setChoice(), whose changed() leads back into refresh().
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_showing)
                m_controller->setChoice(ImportItem(i), on);
        });
    }
    connect(m_source, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing && index >= 0)
            m_controller->setDescriptionSource(DescriptionService(index));
    });
    // textChanged fires for setPlainText() as well, so the check keeps text that came from the
    // controller from being sent back to it.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_controller->setDescription(m_description->toPlainText());
    });
    // The row also changes when refresh() follows the controller's selection; passing that on
    // would select again and start another description fetch.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing)
            m_controller->select(row);
    });
    // A double click imports only when the Import button would be enabled, so it does nothing with
    // no box ticked or while the search runs.
    connect(m_thumbnails, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_controller->importEnabled())
            Button_ImportClick();
    });
    connect(m_largeCover, &QPushButton::clicked, this, [this] {
        if (m_controller->hasSelection())
            openLink(m_controller->results().at(m_controller->selected()).largeImageUrl);
    });
    connect(m_productDetails, &QPushButton::clicked, this, [this] {
        if (m_controller->hasSelection())
            openLink(m_controller->results().at(m_controller->selected()).productUrl);
    });
    connect(m_searchCovers, &QPushButton::clicked, this,
            [this] { openLink(m_controller->imageSearchAddress(m_setup.imageSearchHost)); });
    connect(m_searchBook, &QPushButton::clicked, this,
            [this] { openLink(m_controller->webSearchAddress(m_setup.webSearchHost)); });
    connect(m_import, &QPushButton::clicked, this, &TamazonForm::Button_ImportClick);
    connect(m_cancel, &QPushButton::clicked, this, &TamazonForm::reject);
    connect(m_retry, &QPushButton::clicked, this, &TamazonForm::Button_RetryClick);
    connect(m_skip, &QPushButton::clicked, this, &TamazonForm::Button_SkipClick);

    connect(m_controller, &ResultsController::changed, this, &TamazonForm::refresh);
    connect(m_controller, &ResultsController::statusChanged, this, &TamazonForm::showStatus);
    connect(m_controller, &ResultsController::resultAdded, this, &TamazonForm::addResult);
    connect(m_controller, &ResultsController::thumbnailChanged, this, &TamazonForm::showThumbnail);
    connect(m_controller, &ResultsController::descriptionChanged, this, [this] {
        m_showing = true;
        m_description->setPlainText(m_controller->description());
        m_showing = false;
    });
    // skipDownload() emits this signal too, after switching descriptions off, so the same handler
    // hides the controls after a skip.
    connect(m_controller, &ResultsController::searchEnded, this, [this] {
        if (!m_controller->descriptionsEnabled())
            hideDescription();
    });
    // Accepting directly bypasses reject(): the controller has already closed itself before it
    // emits imported().
    connect(m_controller, &ResultsController::imported, this, &QDialog::accept);
    // Comes last because it touches every widget, and it brings them to the controller's idle
    // state before the form is shown.
    refresh();
}

// The override cursor belongs to the whole application, so a form destroyed while busy must take
// its own one back or the wait cursor would remain.
TamazonForm::~TamazonForm()
{
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void TamazonForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again, for instance after being minimized
    // on some platforms; the search runs for the first one only.
    if (m_started)
        return;
    m_started = true;
    m_controller->start(m_author, m_title, m_isbn);
}

void TamazonForm::addResult(int index)
{
    const LookupResult &result = m_controller->results().at(index);
    auto *item = new QListWidgetItem(QIcon(placeholder()), result.caption);
    item->setToolTip(result.caption);
    item->setSizeHint(m_thumbnails->gridSize());
    // Adding an item can change the list's current row, which must not count as a selection by the
    // user.
    m_showing = true;
    m_thumbnails->addItem(item);
    m_showing = false;
}

void TamazonForm::showThumbnail(int index)
{
    // Items are added in the order of the results, so the row number equals the result's index.
    QListWidgetItem *item = m_thumbnails->item(index);
    if (!item)
        return;
    // Empty bytes, sent for a missing or failed picture, and data that cannot be decoded both give
    // a null image, and the placeholder stays.
    const QImage image = QImage::fromData(m_controller->thumbnail(index));
    if (image.isNull())
        return;
    // Stretched to the fixed size without keeping proportions: a picture of 150 by 150 becomes 75
    // by 124.
    item->setIcon(QIcon(
        QPixmap::fromImage(image.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
}

void TamazonForm::hideDescription()
{
    // Both the end of the search and a skip can lead here. The early return keeps a second call
    // from resetting a height the user has changed since.
    if (m_descriptionBox->isHidden())
        return;
    m_descriptionBox->hide();
    // Shrinking by the description's place gives the height without it; the layout may
    // not have caught up with the hidden controls yet, so the height is set as well.
    layout()->activate();
    resize(width(), kHeightWithoutDescription);
}

void TamazonForm::openLink(const QString &address)
{
    // A result without a cover or product page has an empty address, which has no scheme, so its
    // link opens nothing.
    const QUrl url(address);
    // Only web addresses taken from answers are opened.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        m_openUrl(url);
}

void TamazonForm::showValues()
{
    const ImportValues &values = m_controller->values();
    for (int i = 0; i < kValueFieldCount; ++i) {
        // setText() moves the text cursor to the end, so a field that already shows the value is
        // left alone and a refresh during typing does not disturb it.
        if (m_fields[i]->text() != values[i])
            m_fields[i]->setText(values[i]);
    }
}

// Sets every control from the controller rather than only what changed, so it can run at any time
// and in any state, and needs no knowledge of what caused it.
void TamazonForm::refresh()
{
    m_showing = true;
    const ResultsController &c = *m_controller;
    const bool enabled = c.controlsEnabled();
    const bool selected = c.hasSelection();
    for (int i = 0; i < kImportItemCount; ++i) {
        m_boxes[i]->setChecked(c.choices()[i]);
        m_boxes[i]->setEnabled(enabled);
    }
    showValues();
    for (int i = 0; i < kValueFieldCount; ++i) {
        // A field can be edited only while its box is ticked; i + 1 is the box of field i, as in
        // the constructor.
        m_fields[i]->setEnabled(enabled && c.choices()[i + 1]);
        // Without a selected result there are no values to edit, so the fields are read-only even
        // when their boxes are ticked.
        m_fields[i]->setReadOnly(!selected);
    }
    const bool descriptionTicked = c.choices()[int(ImportItem::Description)];
    m_description->setEnabled(enabled && descriptionTicked);
    m_description->setReadOnly(!selected);
    QPalette palette = m_description->palette();
    // The tooltip background marks the description as read-only while nothing is selected; the
    // normal colour comes from the application's palette, not from the widget's changed one.
    palette.setColor(QPalette::Base, selected ? QApplication::palette().color(QPalette::Base)
                                              : QApplication::palette().color(QPalette::ToolTipBase));
    m_description->setPalette(palette);
    m_source->setCurrentIndex(int(c.descriptionSource()));
    m_source->setEnabled(enabled && descriptionTicked);
    m_thumbnails->setEnabled(enabled);
    if (m_thumbnails->currentRow() != c.selected())
        m_thumbnails->setCurrentRow(c.selected());
    m_largeCover->setEnabled(enabled && selected);
    m_productDetails->setEnabled(enabled && selected);
    m_searchCovers->setEnabled(enabled);
    m_searchBook->setEnabled(enabled);
    m_import->setEnabled(c.importEnabled());
    m_retry->setVisible(c.retryOffered());
    m_skip->setVisible(c.retryOffered());
    showStatus();
    // Override cursors stack, and this runs on every change. Acting only when busy differs from
    // m_cursorSet pairs each set with one restore, so going from Searching straight to
    // FetchingDescription adds no second cursor.
    if (c.busy() != m_cursorSet) {
        if (c.busy())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_cursorSet = c.busy();
    }
    m_showing = false;
}

void TamazonForm::showStatus()
{
    const ResultsController &c = *m_controller;
    // isVisibleTo() tells whether the label would show once the form does. isVisible() is false
    // for everything in a form not yet shown and would make the comparison wrong.
    if (m_working->text() == c.status() && m_working->isVisibleTo(this) == c.statusVisible())
        return;
    m_working->setText(c.status());
    m_working->setVisible(c.statusVisible());
    // Painted now: the next step may be a picture decoded or a list entry laid out
    // before the event loop turns again, and each message is to be seen.
    if (m_working->isVisible())
        m_working->repaint();
}

void TamazonForm::Button_ImportClick()
{
    // Returns before the import is done when a cover has to be downloaded; the form closes later,
    // on imported().
    m_controller->importBook(m_target);
}

void TamazonForm::Button_RetryClick()
{
    m_controller->retryDownload();
}

void TamazonForm::Button_SkipClick()
{
    m_controller->skipDownload();
}

// Cancel and Escape both come through here. The controller closes first, which cancels pending
// requests and saves the choices, and its last changed() lets refresh() restore the cursor before
// the dialog ends.
void TamazonForm::reject()
{
    m_controller->close();
    QDialog::reject();
}
