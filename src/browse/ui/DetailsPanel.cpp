/*
 * Shows one book's fields, cover, rating, description and tags, and offers context menus that copy
 * them or ask the window to act on them. ShowBookDetails computes m_details from a catalogue row
 * and fills the controls from it; clear() empties and hides them again, and m_shown tells the two
 * states apart. The text labels are found by field when they are filled and by object name when a
 * menu opens, so those names are part of the logic. Menus are rebuilt each time before they open,
 * and their actions mostly end in a signal. followChanges keeps the shown book current by running
 * ShowBookDetails again.
 */
#include "browse/ui/DetailsPanel.h"

#include "browse/BookThumbnails.h"
#include "catalog/PicturePaths.h"
#include "catalog/RichText.h"
#include "store/Catalogue.h"
#include "store/Lookups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCoverHeight = 247;
constexpr int kStarSize = 16;

// Draws a five-pointed star as ten corners that alternate between an outer and an inner radius, 36
// degrees apart. For size 16 the centre is (8, 8.5), the outer radius 7.5 and the inner 3.375, so
// the top tip lies at (8, 1).
QPixmap starPixmap(int size, const QColor &color)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The lower tips reach less far from the centre than the top one, so the centre sits half a
    // pixel low to balance the star in its square.
    const QPointF centre(size / 2.0, size / 2.0 + 0.5);
    const double outer = size / 2.0 - 0.5;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // The y axis points down, so -90 degrees is the top; even corners are tips and odd ones
        // the notches between them.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.setPen(QPen(color.darker(150), 1));
    painter.setBrush(color);
    painter.drawPath(path);
    return pixmap;
}

} // namespace

// QLabel would ask for the width of its whole text, and one long title could then keep the panel
// from getting narrower. A small fixed width lets the layout shrink the label, and paintEvent
// shortens what no longer fits.
QSize ElidingLabel::minimumSizeHint() const
{
    return QSize(16, QLabel::minimumSizeHint().height());
}

// Replaces QLabel's painting altogether, so the text is drawn as plain text on a single line. Only
// the drawn string is shortened; text() keeps the whole value, which the tooltip, the menus and
// labelText rely on.
void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}

// Builds the header, the bottom row and the three menus, and ends in the empty state, so both
// parts stay hidden until a book is shown. The group style comes after the last makeGroup call
// because it reaches only the groups registered by then.
DetailsPanel::DetailsPanel(const Catalogue &catalogue, QWidget *parent) : QWidget(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("DetailsPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // Header: title line, the two field groups and the cover on the right.
    Panel_Header = new QWidget(this);
    Panel_Header->setObjectName(QStringLiteral("Panel_Header"));
    auto *headerLayout = new QHBoxLayout(Panel_Header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto *fieldsColumn = new QVBoxLayout;
    headerLayout->addLayout(fieldsColumn, 1);

    auto *titleLine = new QGridLayout;
    // Makes a header label and registers it for ShowBookDetails. The helper itself may capture by
    // reference since it runs only inside the constructor; the menu handler it connects lives on
    // and so captures the label pointer by value.
    const auto headerLabel = [&](DetailsField field, bool bold, Qt::Alignment align) {
        auto *label = new ElidingLabel(Panel_Header);
        // The object name is how fillClipboardMenu and labelText recognise the field later.
        label->setObjectName(DetailsLabelName(field));
        label->setAlignment(align | Qt::AlignVCenter);
        QFont font = label->font();
        font.setBold(bold);
        if (field == DetailsField::Title)
            font.setPointSizeF(font.pointSizeF() * 1.3);
        label->setFont(font);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint &pos) { showMenuAt(label, pos); });
        m_labels.insert(field, label);
        return label;
    };
    titleLine->addWidget(headerLabel(DetailsField::Title, true, Qt::AlignLeft), 0, 0);
    titleLine->addWidget(headerLabel(DetailsField::Series, true, Qt::AlignRight), 0, 1);
    titleLine->addWidget(headerLabel(DetailsField::Author, false, Qt::AlignLeft), 1, 0);
    titleLine->addWidget(headerLabel(DetailsField::Number, false, Qt::AlignRight), 1, 1);
    titleLine->setColumnStretch(0, 3);
    titleLine->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    Button_EditAuthor = new QToolButton(Panel_Header);
    Button_EditAuthor->setObjectName(QStringLiteral("Button_EditAuthor"));
    Button_EditAuthor->setToolTip(tr("Edit Author"));
    Button_EditAuthor->setText(QStringLiteral("A"));
    Button_EditAuthor->setEnabled(false); // until the window offers the author editor
    connect(Button_EditAuthor, &QToolButton::clicked, this, &DetailsPanel::requestEditAuthor);
    Button_EditBook = new QToolButton(Panel_Header);
    Button_EditBook->setObjectName(QStringLiteral("Button_EditBook"));
    Button_EditBook->setToolTip(tr("Edit Book"));
    Button_EditBook->setText(QStringLiteral("E"));
    connect(Button_EditBook, &QToolButton::clicked, this, &DetailsPanel::editBookRequested);
    buttons->addWidget(Button_EditAuthor);
    buttons->addWidget(Button_EditBook);
    buttons->addStretch();
    titleLine->addLayout(buttons, 2, 0);
    fieldsColumn->addLayout(titleLine);

    auto *groupsRow = new QHBoxLayout;
    QGroupBox *basic = makeGroup(tr("Basic Details"), QStringLiteral("Group_BasicDetails"), Panel_Header);
    auto *basicGrid = new QGridLayout(basic);
    addField(basic, basicGrid, 0, tr("Publisher"), DetailsField::Publisher);
    addField(basic, basicGrid, 1, tr("ISBN"), DetailsField::Isbn);
    addField(basic, basicGrid, 2, tr("Binding"), DetailsField::Binding);
    addField(basic, basicGrid, 3, tr("Pages"), DetailsField::Pages);
    addField(basic, basicGrid, 4, tr("Year"), DetailsField::Year);
    basicGrid->addWidget(new QLabel(tr("Read Book"), basic), 5, 0);
    Label_Read = new QCheckBox(basic);
    Label_Read->setObjectName(QStringLiteral("Label_Read"));
    // The box only displays the state. Letting the mouse through and refusing focus keeps the user
    // from toggling it, without the greyed look of a disabled box.
    Label_Read->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label_Read->setFocusPolicy(Qt::NoFocus);
    basicGrid->addWidget(Label_Read, 5, 1);
    // The check box ignores the mouse, so its row catches the right-click.
    basic->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(basic, &QWidget::customContextMenuRequested, this, [this, basic](const QPoint &pos) {
        // The position arrives in the group's coordinates and showMenuAt expects those of its
        // control, hence the mapping. A right click elsewhere on the group opens nothing.
        if (Label_Read->geometry().contains(pos))
            showMenuAt(Label_Read, Label_Read->mapFrom(basic, pos));
    });
    addField(basic, basicGrid, 6, tr("Started Reading"), DetailsField::StartedReading);
    addField(basic, basicGrid, 7, tr("Finished Reading"), DetailsField::FinishedReading);
    basicGrid->addWidget(new QLabel(tr("Rating"), basic), 8, 0);
    Label_Rating = new QLabel(basic);
    Label_Rating->setObjectName(QStringLiteral("Label_Rating"));
    basicGrid->addWidget(Label_Rating, 8, 1);
    basicGrid->setColumnStretch(1, 1);
    groupsRow->addWidget(basic, 1);

    QGroupBox *additional =
        makeGroup(tr("Additional Details"), QStringLiteral("Group_AdditionalDetails"), Panel_Header);
    auto *additionalGrid = new QGridLayout(additional);
    addField(additional, additionalGrid, 0, tr("Store"), DetailsField::Store);
    addField(additional, additionalGrid, 1, tr("Date"), DetailsField::Date);
    addField(additional, additionalGrid, 2, tr("Purchase Price"), DetailsField::PurchasePrice);
    addField(additional, additionalGrid, 3, tr("List Price"), DetailsField::ListPrice);
    addField(additional, additionalGrid, 4, tr("Location"), DetailsField::Location);
    addField(additional, additionalGrid, 5, tr("Category"), DetailsField::Category);
    additionalGrid->setRowStretch(6, 1);
    additionalGrid->setColumnStretch(1, 1);
    groupsRow->addWidget(additional, 1);
    fieldsColumn->addLayout(groupsRow);

    // The cover has a container of its own so that setDisplayImage can hide it as a whole and give
    // its width back to the fields.
    Panel_Header_Image = new QWidget(Panel_Header);
    Panel_Header_Image->setObjectName(QStringLiteral("Panel_Header_Image"));
    auto *imageLayout = new QVBoxLayout(Panel_Header_Image);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    Image_Book = new QLabel(Panel_Header_Image);
    Image_Book->setObjectName(QStringLiteral("Image_Book"));
    Image_Book->setToolTip(tr("View Large Image"));
    Image_Book->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image_Book->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image_Book, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showMenuAt(Image_Book, pos); });
    Image_Book->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the left click is picked up in eventFilter.
    Image_Book->installEventFilter(this);
    imageLayout->addWidget(Image_Book);
    imageLayout->addStretch();
    headerLayout->addWidget(Panel_Header_Image);
    outer->addWidget(Panel_Header);

    // Bottom: description and tags.
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    auto *bottomLayout = new QHBoxLayout(Panel_Bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox *description = makeGroup(tr("Description"), QStringLiteral("Group_Description"), Panel_Bottom);
    auto *descriptionLayout = new QVBoxLayout(description);
    Label_Description = new QTextEdit(description);
    Label_Description->setObjectName(QStringLiteral("Label_Description"));
    Label_Description->setReadOnly(true);
    Label_Description->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget the position is relative to its viewport, which is therefore the
    // widget to map from; the tag list below works the same way.
    connect(Label_Description, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (fillDescriptionMenu())
            m_descMenu->popup(Label_Description->viewport()->mapToGlobal(pos));
    });
    descriptionLayout->addWidget(Label_Description);
    bottomLayout->addWidget(description, 3);

    m_tagsGroup = makeGroup(tr("Tags"), QStringLiteral("Group_Tags"), Panel_Bottom);
    auto *tagsLayout = new QVBoxLayout(m_tagsGroup);
    Label_Tags = new QListWidget(m_tagsGroup);
    Label_Tags->setObjectName(QStringLiteral("Label_Tags"));
    Label_Tags->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label_Tags, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = Label_Tags->indexAt(pos);
        // A click in the blank space beside or below the tags gives an invalid index and opens no
        // menu.
        if (index.isValid() && fillTagsMenu(index.row()))
            m_tagsMenu->popup(Label_Tags->viewport()->mapToGlobal(pos));
    });
    tagsLayout->addWidget(Label_Tags);
    bottomLayout->addWidget(m_tagsGroup, 1);
    outer->addWidget(Panel_Bottom, 1);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("Menu_Clipboard"));
    m_descMenu = new QMenu(this);
    m_descMenu->setObjectName(QStringLiteral("Menu_ClipboardDesc"));
    m_tagsMenu = new QMenu(this);
    m_tagsMenu->setObjectName(QStringLiteral("Menu_ClipboardTags"));

    updateGroupStyle();
    clear();
}

// Every group has to be made here: m_groups is the list updateGroupStyle walks, and a group
// missing from it would not follow the scheme colour.
QGroupBox *DetailsPanel::makeGroup(const QString &title, const QString &name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    m_groups.append(group);
    return group;
}

// Adds one row, heading on the left and value on the right, and registers the value label under
// its field. Each field can have one label only, since a second insert would replace the first in
// m_labels.
ElidingLabel *DetailsPanel::addField(QWidget *group, QGridLayout *grid, int row, const QString &heading,
                                     DetailsField field)
{
    grid->addWidget(new QLabel(heading, group), row, 0);
    auto *label = new ElidingLabel(group);
    label->setObjectName(DetailsLabelName(field));
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label](const QPoint &pos) { showMenuAt(label, pos); });
    grid->addWidget(label, row, 1);
    m_labels.insert(field, label);
    return label;
}

void DetailsPanel::setDisplayImage(bool display)
{
    m_displayImage = display;
    Panel_Header_Image->setVisible(display);
}

// The button changes at once; the menu entry reads the flag when the menu is next filled.
void DetailsPanel::setAuthorEditorAvailable(bool available)
{
    m_authorEditor = available;
    Button_EditAuthor->setEnabled(available);
}

// The author comes from the label's full text, even where the display is cut short, and is turned
// into a record key through the authors table.
void DetailsPanel::requestEditAuthor()
{
    emit editAuthorRequested(KeyForName(m_catalogue.Database_Authors, labelText(QStringLiteral("Label_Author")),
                                        QStringLiteral("Author Name")));
}

void DetailsPanel::requestWishList()
{
    emit wishListRequested(labelText(QStringLiteral("Label_Author")));
}

void DetailsPanel::setShowTags(bool show)
{
    m_showTags = show;
    m_tagsGroup->setVisible(show);
}

void DetailsPanel::setSchemeColor(const QColor &color)
{
    m_scheme = color;
    updateGroupStyle();
}

// Derives the whole look from the one scheme colour: a gradient from a very light to a less light
// shade, inside a darker border. The top margin leaves room for the title, which is placed in the
// margin above the frame.
void DetailsPanel::updateGroupStyle()
{
    const QString style =
        QStringLiteral("QGroupBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                       " border: 1px solid %3; border-radius: 3px; margin-top: 1.4em; }"
                       " QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; font-weight: bold; }")
            .arg(m_scheme.lighter(185).name(), m_scheme.lighter(135).name(), m_scheme.darker(120).name());
    for (QGroupBox *group : std::as_const(m_groups))
        group->setStyleSheet(style);
}

// Draws five stars side by side, the first ones lit. For 3 stars those at x = 0, 16 and 32 are lit
// and those at 48 and 64 are grey. The bound means 0 still lights one star, so a book without a
// rating must not come here; ShowBookDetails clears the label instead.
QPixmap DetailsPanel::ratingPicture(int stars)
{
    stars = qBound(1, stars, 5);
    QPixmap pixmap(5 * kStarSize, kStarSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPixmap lit = starPixmap(kStarSize, QColor(0xf5, 0xb8, 0x00));
    const QPixmap unlit = starPixmap(kStarSize, QColor(0xdd, 0xdd, 0xdd));
    for (int i = 0; i < 5; ++i)
        painter.drawPixmap(i * kStarSize, 0, i < stars ? lit : unlit);
    return pixmap;
}

// Shows the book again when it changed and clears the panel when it is gone. Each call adds
// another connection, so it should be called once for a given object.
void DetailsPanel::followChanges(const CatalogueChanges &changes)
{
    connect(&changes, &CatalogueChanges::bookChanged, this, [this](const QString &key) {
        const QString shown = m_details.recordKey;
        // An empty key counts as a change that may concern any book, so it passes; a key of
        // another book is ignored, and so is everything while no book is shown.
        if (shown.isEmpty() || (!key.isEmpty() && key != shown))
            return;
        // The book is looked up by key again because its row may have moved since it was shown.
        // Only rows above 0 count as found.
        const int row = m_catalogue.Database_Books.FirstRowWithValue(BookCol::RecordKey, shown);
        if (row > 0)
            ShowBookDetails(row);
        else
            clear();
    });
}

// Fills every control from a row of the books table. m_details is replaced first since all later
// steps read from it, and the two parts are made visible last, once they hold the new book.
void DetailsPanel::ShowBookDetails(int booksRow)
{
    m_details = ComputeBookDetails(m_catalogue, booksRow, m_formats, m_readingLocation);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        it.value()->setText(m_details.text(it.key()));
        // The label may be drawn shortened, so the tooltip carries the whole text.
        it.value()->setToolTip(it.value()->text());
    }
    // Only a plain key names a cover file; another key shows the placeholder.
    m_largeImagePath = coverPath(m_dataDirectory, m_details.recordKey, CoverSize::Large);
    // Works from the path set just above, so the order must stay. The path is kept even if no such
    // file exists, as the menu copies it too.
    showCover();
    // The index counts from 0 and is negative for a book without a rating; index 2 becomes
    // ratingPicture(3).
    const int picture = m_details.ratingPictureIndex();
    if (picture >= 0)
        Label_Rating->setPixmap(ratingPicture(picture + 1));
    else
        Label_Rating->clear();
    Label_Read->setChecked(m_details.read);

    QTextDocument *document = Label_Description->document();
    // Emptying the document first makes sure that nothing of the previous book's description
    // stays.
    document->clear();
    RichText::read(m_details.description, *document);

    // addItems appends, so without this the tags of successive books would pile up.
    Label_Tags->clear();
    Label_Tags->addItems(m_details.tags);

    m_shown = true;
    Panel_Header->show();
    Panel_Bottom->show();
}

bool DetailsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A left click on the shown cover opens the large picture.
    if (watched == Image_Book && event->type() == QEvent::MouseButtonRelease && m_shown &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit largeImageRequested();
    // The event is passed on even after the signal, so the label keeps its normal handling of the
    // mouse.
    return QWidget::eventFilter(watched, event);
}

// Loads the cover into the label, or a placeholder when there is no usable file. While covers are
// switched off it returns before touching the disk.
void DetailsPanel::showCover()
{
    if (!m_displayImage)
        return;
    Image_Book->clear();
    QPixmap picture;
    // A regular file only: a FIFO or device in the cover's place would block the window.
    if (!m_largeImagePath.isEmpty() && QFileInfo(m_largeImagePath).isFile())
        picture = QPixmap::fromImage(QImageReader(m_largeImagePath).read());
    // One check covers an empty path, a missing file and a picture that cannot be decoded. It has
    // to come before the border, since a painter cannot draw on a null pixmap.
    if (picture.isNull())
        picture = QPixmap::fromImage(placeholderThumbnail(kLargeThumbnailSize));
    if (m_displayBorder) {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        // An outline drawn with a one pixel pen extends one pixel past the rectangle's width and
        // height. For a 100 by 150 picture the rectangle is 99 by 149, which puts the right and
        // bottom lines on the last pixels, 99 and 149.
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        // The painter must let go of the pixmap before the label takes it over.
        painter.end();
        Image_Book->setFixedHeight(picture.height());
    } else {
        // Without a border the label has the same height for every book, whatever the size of the
        // picture; with one it follows the picture.
        Image_Book->setFixedHeight(kCoverHeight);
    }
    Image_Book->setPixmap(picture);
}

// Returns to the state without a book. Resetting m_details empties the record key, which makes
// followChanges ignore later changes, and m_shown = false turns off the cover click and the
// clipboard menu.
void DetailsPanel::clear()
{
    m_details = BookDetails();
    m_largeImagePath.clear();
    for (ElidingLabel *label : std::as_const(m_labels))
        label->clear();
    Label_Rating->clear();
    Label_Read->setChecked(false);
    Label_Description->clear();
    Label_Tags->clear();
    Image_Book->clear();
    m_shown = false;
    Panel_Header->hide();
    Panel_Bottom->hide();
}

// Finds a label by object name and returns its full text, not the shortened one on screen. An
// unknown name gives an empty string, the same as an empty field.
QString DetailsPanel::labelText(const QString &controlName) const
{
    for (const ElidingLabel *label : m_labels)
        if (label->objectName() == controlName)
            return label->text();
    return QString();
}

void DetailsPanel::copyText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

// Rebuilds m_menu for the control with this object name and returns whether it should open. The
// cover and the read box have entries of their own; any other name must belong to a details field.
// Clearing the menu first also deletes the actions of the previous opening.
bool DetailsPanel::fillClipboardMenu(const QString &controlName)
{
    m_menu->clear();
    m_menuControl = controlName;
    if (!m_shown)
        return false;
    // Adds a named entry and returns its action so that the caller can disable it in the same
    // statement. Handlers run after this method has returned, so they must capture local values by
    // copy.
    const auto add = [this](const QString &caption, const QString &name, auto handler) {
        QAction *action = m_menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    if (controlName == QLatin1String("Image_Book")) {
        add(tr("&Copy Image to Clipboard"), QStringLiteral("Menu_Clipboard_CopyTo"), [this] {
            // Without the file the label shows the placeholder, which is not worth copying, so the
            // entry is enabled only while the cover file exists.
            QApplication::clipboard()->setPixmap(Image_Book->pixmap());
        })->setEnabled(QFile::exists(m_largeImagePath));
        add(tr("&Copy Path to Clipboard"), QStringLiteral("Menu_Clipboard_CopyPathTo"),
            [this] { copyText(m_largeImagePath); });
        add(tr("V&iew Large Image..."), QStringLiteral("Menu_Clipboard_ViewLargeImage"),
            [this] { emit largeImageRequested(); });
        // With web services off the entry is left out; with them on it is there but disabled for a
        // book without an image address.
        if (m_webServices)
            add(tr("&View Amazon Image..."), QStringLiteral("Menu_Clipboard_ViewImage"), [this] {
                emit openAddressRequested(m_details.amazonImage);
            })->setEnabled(!m_details.amazonImage.isEmpty());
        return true;
    }
    if (controlName == QLatin1String("Label_Read")) {
        add(tr("&Start Reading"), QStringLiteral("Menu_Clipboard_StartReading"),
            [this] { emit startReadingRequested(); });
        add(tr("&Finish Reading"), QStringLiteral("Menu_Clipboard_FinishReading"),
            [this] { emit finishReadingRequested(); });
        return true;
    }

    DetailsField field = DetailsField::Title;
    bool found = false;
    // Translates the object name back into its field by comparing it with the name each label was
    // given. The Title set above is only a starting value: if nothing matches, found stays false
    // and no menu opens.
    for (const DetailsField f : AllDetailsFields()) {
        if (DetailsLabelName(f) == controlName) {
            field = f;
            found = true;
        }
    }
    if (!found)
        return false;
    const QString text = labelText(controlName);
    // The rules for which entries a field gets depend on its text as well, so the same label can
    // offer different entries from book to book, or none at all.
    const DetailsMenuEntries entries = DetailsMenuFor(field, text, m_wishListShown);
    if (!entries.opens)
        return false;
    if (entries.copy)
        add(tr("&Copy to Clipboard"), QStringLiteral("Menu_Clipboard_CopyTo"), [this, text] { copyText(text); });
    if (entries.search)
        add(entries.searchCaption, QStringLiteral("Menu_Clipboard_Search"),
            [this, field, text] { emit searchRequested(DetailsSearchField(field), text); });
    const QString choice = DetailsBrowseChoice(field);
    // The three view entries share this handler because they differ only in caption and in the
    // browse choice of their field. The copied text keeps them on the value the menu was opened
    // for, even if another book is shown meanwhile.
    const auto browse = [this, choice, text] { emit browseRequested(choice, text); };
    if (entries.viewAuthor)
        add(tr("&View Author..."), QStringLiteral("Menu_Clipboard_ViewAuthor"), browse);
    // The author window and the wish list are offered once the window has them.
    if (entries.editAuthor)
        add(tr("&Edit Author..."), QStringLiteral("Menu_Clipboard_EditAuthor"), [this, text] {
            // The key is looked up when the entry is chosen, not when the menu opens, so it
            // reflects the authors table at that moment.
            emit editAuthorRequested(KeyForName(m_catalogue.Database_Authors, text, QStringLiteral("Author Name")));
        })->setEnabled(m_authorEditor);
    if (entries.viewWishList)
        add(tr("View &Wish List..."), QStringLiteral("Menu_Clipboard_ViewWishList"), [this, text] {
            // Visibility and enabling are separate here: DetailsMenuFor decides whether the entry
            // is there, and the window's flag whether it can be used.
            emit wishListRequested(text);
        })->setEnabled(m_wishListJump);
    if (entries.viewSeries)
        add(tr("&View Series..."), QStringLiteral("Menu_Clipboard_ViewSeries"), browse);
    if (entries.viewCategory)
        add(tr("&View Category..."), QStringLiteral("Menu_Clipboard_ViewCategory"), browse);
    return true;
}

bool DetailsPanel::fillDescriptionMenu()
{
    m_descMenu->clear();
    // An empty description has nothing to copy, so the menu stays shut.
    if (Label_Description->document()->isEmpty())
        return false;
    QAction *copy = m_descMenu->addAction(tr("&Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("Menu_ClipboardDesc_CopyTo"));
    connect(copy, &QAction::triggered, this, [this] {
        // Copying through the editor keeps the formatting, which copyText would lose. It works on
        // a selection, so the whole text is selected first, replacing any selection the user had
        // made.
        Label_Description->selectAll();
        Label_Description->copy();
        // textCursor() returns a copy, so the cleared selection takes effect only when the cursor
        // is set back.
        QTextCursor cursor = Label_Description->textCursor();
        cursor.clearSelection();
        Label_Description->setTextCursor(cursor);
    });
    return true;
}

bool DetailsPanel::fillTagsMenu(int row)
{
    m_tagsMenu->clear();
    const QListWidgetItem *item = Label_Tags->item(row);
    // The list returns null for a row outside it, so a stale row opens no menu.
    if (!item || item->text().isEmpty())
        return false;
    // The tag under the pointer becomes the current one, so the user can see which tag the menu is
    // about.
    Label_Tags->setCurrentRow(row);
    // The handlers keep the name and not the item, since the items are deleted when the list is
    // refilled.
    const QString name = item->text();
    QAction *copy = m_tagsMenu->addAction(tr("&Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("Menu_ClipboardTags_CopyTo"));
    connect(copy, &QAction::triggered, this, [this, name] { copyText(name); });
    QAction *search = m_tagsMenu->addAction(SearchForCaption(name));
    search->setObjectName(QStringLiteral("Menu_ClipboardTags_Search"));
    connect(search, &QAction::triggered, this, [this, name] { emit searchRequested(QStringLiteral("Tags"), name); });
    return true;
}

// The position must be in the control's own coordinates. The menu opens only if filling it
// succeeded and left at least one entry.
void DetailsPanel::showMenuAt(QWidget *control, const QPoint &pos)
{
    if (fillClipboardMenu(control->objectName()) && !m_menu->isEmpty())
        m_menu->popup(control->mapToGlobal(pos));
}
