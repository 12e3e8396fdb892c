/*
 * Builds the bar under the content and keeps its texts, buttons and overlays up to date. The
 * constructor makes the widgets once; after that the window changes what is shown, enabled and
 * written in them. The counts and buttons stand in one horizontal layout, while Working and
 * Panel_Progress are children outside it, placed by hand and raised over the bar. showButtons()
 * follows the shell's state, and followCounts() ties the two catalogue counts to the change
 * signals, so nobody has to ask for them again after an edit.
 */
#include "app/ui/StatusPanel.h"

#include "app/ShellController.h"
#include "browse/BookListController.h"
#include "catalog/CatalogueChanges.h"
#include "store/Catalogue.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The object name matters beyond style sheets: TmainForm::statusButton() finds a button for a
// module by this name, so renaming one breaks that lookup without a compile error.
QToolButton *toolButton(QWidget *parent, const QString &name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QLabel *count(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

StatusPanel::StatusPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Status"));
    setFixedHeight(30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(6);
    // Adds a line at the layout's present end, so the place of the call among the addWidget()
    // calls decides where it stands. The line is also kept in m_separators, through which it is
    // hidden later.
    auto separator = [&] {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        m_separators.append(line);
        layout->addWidget(line);
    };

    Field_CountView = count(this, QStringLiteral("Field_CountView"), tr("0 Books In View"));
    Field_CountTotal = count(this, QStringLiteral("Field_CountTotal"), tr("0 Books In Database"));
    Icon_WishTotal = new QLabel(this);
    Icon_WishTotal->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16));
    Field_WishTotal = count(this, QStringLiteral("Field_WishTotal"), tr("0 Books In Wish List"));
    layout->addWidget(Field_CountView);
    layout->addSpacing(12);
    layout->addWidget(Field_CountTotal);
    layout->addSpacing(12);
    layout->addWidget(Icon_WishTotal);
    layout->addWidget(Field_WishTotal);
    // The stretch takes the spare width, which keeps the counts at the left and pushes whatever is
    // added after it to the right end.
    layout->addStretch(1);

    Working = new QWidget(this);
    Working->setObjectName(QStringLiteral("Working"));
    auto *working = new QHBoxLayout(Working);
    working->setContentsMargins(6, 0, 6, 0);
    auto *left = new QLabel(tr("Working..."), Working);
    QFont bold = left->font();
    bold.setBold(true);
    left->setFont(bold);
    working->addWidget(left);
    working->addSpacing(12);
    working->addWidget(new QLabel(tr("Please Wait While The View Is Generated"), Working));
    // The rule names the panel's object name, so the border is drawn round the panel alone and not
    // round the labels inside it as well.
    Working->setStyleSheet(QStringLiteral("#Working { background: #FFF3C4; border: 1px solid #C8A400; }"));
    Working->setAttribute(Qt::WA_StyledBackground);
    Working->hide(); // laid over the right end of the bar while shown, taking no room

    Panel_Progress = new QWidget(this);
    Panel_Progress->setObjectName(QStringLiteral("Panel_Progress"));
    // The panel lies over the counts and buttons; without a background of its own they would show
    // through between its labels.
    Panel_Progress->setAutoFillBackground(true);
    auto *progress = new QHBoxLayout(Panel_Progress);
    progress->setContentsMargins(6, 2, 6, 2);
    Field_Progress = new QLabel(Panel_Progress);
    Field_Progress->setObjectName(QStringLiteral("Field_Progress"));
    Progress_Catalogue = new QProgressBar(Panel_Progress);
    Progress_Catalogue->setObjectName(QStringLiteral("Progress_Catalogue"));
    // The bar counts in thousandths of the total, whatever the total is, because QProgressBar
    // holds an int and the byte counts are 64 bit.
    Progress_Catalogue->setRange(0, 1000);
    // The text stands beside the bar: drawn inside it, the bar's end ran through the digits.
    Progress_Catalogue->setTextVisible(false);
    Field_ProgressText = new QLabel(Panel_Progress);
    Field_ProgressText->setObjectName(QStringLiteral("Field_ProgressText"));
    progress->addWidget(Field_Progress);
    progress->addWidget(Progress_Catalogue, 1);
    progress->addWidget(Field_ProgressText);
    Panel_Progress->hide(); // laid over the whole bar while shown

    Button_ViewReport =
        toolButton(this, QStringLiteral("Button_ViewReport"), tr("View as Table"), QStyle::SP_FileDialogDetailedView);
    Button_ViewThumbnails = toolButton(this, QStringLiteral("Button_ViewThumbnails"), tr("View as Thumbnails"),
                                       QStyle::SP_FileDialogListView);
    for (QToolButton *b : {Button_ViewReport, Button_ViewThumbnails})
        b->setCheckable(true);
    // Being exclusive, the group unchecks one view button when the other is checked, and a click
    // on the checked one leaves it checked. Thumbnails is checked below so that the pair starts
    // with a choice.
    auto *views = new QButtonGroup(this);
    views->setExclusive(true);
    views->addButton(Button_ViewReport);
    views->addButton(Button_ViewThumbnails);
    Button_ViewThumbnails->setChecked(true);
    layout->addWidget(Button_ViewReport);
    layout->addWidget(Button_ViewThumbnails);
    separator();

    Button_Print = toolButton(this, QStringLiteral("Button_Print"), tr("Print Report"), QStyle::SP_FileIcon);
    Menu_Print = new QMenu(this);
    Menu_Print->setObjectName(QStringLiteral("Menu_Print"));
    Button_Print->setMenu(Menu_Print);
    // With an instant popup a press opens the menu at once and the button has no click action of
    // its own.
    Button_Print->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(Button_Print);
    separator();

    Button_Reading =
        toolButton(this, QStringLiteral("Button_Reading"), tr("Reading Options"), QStyle::SP_FileDialogContentsView);
    Menu_Reading = new QMenu(this);
    Menu_Reading->setObjectName(QStringLiteral("Menu_Reading"));
    Button_Reading->setMenu(Menu_Reading);
    Button_Reading->setPopupMode(QToolButton::InstantPopup);
    Button_Author =
        toolButton(this, QStringLiteral("Button_Author"), tr("Author Information"), QStyle::SP_FileDialogInfoView);
    Button_WishList = toolButton(this, QStringLiteral("Button_WishList"), tr("Wish List"), QStyle::SP_DialogYesButton);
    layout->addWidget(Button_Reading);
    layout->addWidget(Button_Author);
    layout->addWidget(Button_WishList);
}

// The panel's place is worked out at the moment it is shown, from the bar's size then;
// resizeEvent() does not move it.
void StatusPanel::setWorking(bool on)
{
    if (on) {
        const QSize size = Working->sizeHint();
        // Leaves 4 pixels at the right and centres the panel vertically. In a bar 833 wide a panel
        // 300 wide starts at 529; in a bar narrower than the panel qMax() keeps the left end, with
        // its caption, visible.
        Working->setGeometry(qMax(0, width() - size.width() - 4), (height() - size.height()) / 2, size.width(),
                             size.height());
        Working->raise();
    }
    Working->setVisible(on);
}

// May be called again for every step of one task, since it sets everything anew and shows the
// panel if it was hidden. With 3,000,000 of 12,000,000 bytes the bar stands at 250 and the text is
// "3 of 12 MB"; with 40 of 100 it stands at 400 and the text is "40%".
void StatusPanel::showProgress(const QString &caption, qint64 done, qint64 total)
{
    Field_Progress->setText(caption);
    if (total > 0) {
        // A call without a total leaves the range at 0 to 0, so the range has to be set again
        // before a value means anything.
        Progress_Catalogue->setRange(0, 1000);
        // Multiplying before dividing keeps the share from being cut to 0 by the integer division.
        // The clamp covers a done that is negative or beyond the total, and makes the cast to int
        // lossless.
        Progress_Catalogue->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
        constexpr qint64 kMegabytes = 10'000'000; // from here on the bytes say more than the share
        Progress_Catalogue->setFormat(total < kMegabytes ? QStringLiteral("%p%")
                                                         : tr("%1 of %2 MB")
                                                               .arg(QString::number(double(done) / 1e6, 'f', 0),
                                                                    QString::number(double(total) / 1e6, 'f', 0)));
        // text() fills in the format even though the bar itself does not draw it, so the label
        // shows what the bar would have shown.
        Field_ProgressText->setText(Progress_Catalogue->text());
    } else {
        // An empty range turns the bar into a busy indicator; the label is cleared because there
        // is no share to tell.
        Progress_Catalogue->setRange(0, 0);
        Field_ProgressText->clear();
    }
    Panel_Progress->setGeometry(rect());
    Panel_Progress->raise();
    Panel_Progress->show();
}

void StatusPanel::hideProgress()
{
    Panel_Progress->hide();
}

// No layout holds the progress panel, so it has to be given the bar's new size here or it would
// leave part of the bar uncovered.
void StatusPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Panel_Progress->setGeometry(rect());
}

// Hidden widgets take no room in the layout, so the remaining buttons close up at the right. The
// separators go with the reading, author and wish list buttons, and the first two counts are left
// as they are.
void StatusPanel::showButtons(const ShellState &state)
{
    Button_Print->setVisible(state.printVisible);
    Button_ViewReport->setVisible(state.viewButtonsVisible);
    Button_ViewThumbnails->setVisible(state.viewButtonsVisible);
    Button_Reading->setVisible(state.readingAuthorWishButtonsVisible);
    Button_Author->setVisible(state.readingAuthorWishButtonsVisible);
    Button_WishList->setVisible(state.readingAuthorWishButtonsVisible);
    setSeparatorsVisible(state.readingAuthorWishButtonsVisible);
    Field_WishTotal->setVisible(state.wishListShown);
    Icon_WishTotal->setVisible(state.wishListShown);
}

// A menu without entries keeps the button disabled whatever the caller allows. The menu is looked
// at only during this call, so entries added later need another call to take effect.
void StatusPanel::enablePrint(bool enabled)
{
    Button_Print->setEnabled(enabled && !Menu_Print->isEmpty());
}

void StatusPanel::showViewCount(const QString &text)
{
    Field_CountView->setText(text);
}

void StatusPanel::setSeparatorsVisible(bool visible)
{
    for (QFrame *line : std::as_const(m_separators))
        line->setVisible(visible);
}

void StatusPanel::showCounts(const Catalogue &catalogue)
{
    Field_CountTotal->setText(booksInDatabaseText(catalogue.Database_Books));
    Field_WishTotal->setText(booksInWishListText(catalogue.Database_WishList));
}

// Only connects; the first numbers have to come from a showCounts() call. The catalogue is
// captured by reference and must live as long as changes can send signals. The connections end
// with the panel, which is their context, or with changes.
void StatusPanel::followCounts(const Catalogue &catalogue, const CatalogueChanges &changes)
{
    connect(&changes, &CatalogueChanges::bookChanged, this, [this, &catalogue] { showCounts(catalogue); });
    connect(&changes, &CatalogueChanges::tableChanged, this, [this, &catalogue] { showCounts(catalogue); });
}
