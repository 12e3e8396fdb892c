#include "editing/ui/TbookImageForm.h"

#include "catalog/CoverPictures.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Room left around a picture that fills the screen, for the window frame and task bar.
constexpr int kScreenMargin = 80;

} // namespace

TbookImageForm::TbookImageForm(const DataDirectory &dataDirectory, const QString &bookKey, const QString &caption,
                               const QImage &placeholder, QWidget *parent)
    : QDialog(parent), m_caption(caption),
      m_largePath(QDir::toNativeSeparators(QDir::cleanPath(coverPath(dataDirectory, bookKey, CoverSize::Large))))
{
    setObjectName(QStringLiteral("TbookImageForm"));
    // The book's title replaces this once the window is shown.
    setWindowTitle(tr("Book Image"));

    const CoverChoice choice = chooseCoverForViewer(dataDirectory, bookKey);
    m_chosenPath = choice.path;
    m_image = choice.image;
    if (m_image.isNull()) {
        m_image = placeholder;
        m_fromPlaceholder = true;
    }

    // The picture at its own size; one larger than the screen (a photograph) is shrunk to
    // fit it, since a window beyond the screen could not be seen whole or closed by a click.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(kScreenMargin, kScreenMargin) : QSize();
    const bool fits = room.isEmpty() || (m_image.width() <= room.width() && m_image.height() <= room.height());
    const QImage shown = fits ? m_image : m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image_Book"));
    m_picture->setPixmap(QPixmap::fromImage(shown));
    m_picture->setFixedSize(shown.size());
    m_picture->setContextMenuPolicy(Qt::CustomContextMenu);
    m_picture->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_menu = new QMenu(this);
    m_copyImage = m_menu->addAction(tr("&Copy Image to Clipboard"));
    m_copyImage->setObjectName(QStringLiteral("Menu_CopyImage"));
    m_copyPath = m_menu->addAction(tr("&Copy Path to Clipboard"));
    m_copyPath->setObjectName(QStringLiteral("Menu_CopyPath"));
    connect(m_copyImage, &QAction::triggered, this, &TbookImageForm::copyImageToClipboard);
    connect(m_copyPath, &QAction::triggered, this, &TbookImageForm::copyPathToClipboard);
    connect(m_picture, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_picture->mapToGlobal(pos)); });
    adjustSize();
}

void TbookImageForm::centreOver(const QWidget *widget)
{
    if (!widget)
        return;
    adjustSize();
    const QRect frame = widget->frameGeometry();
    QRect mine = frameGeometry();
    mine.moveCenter(frame.center());
    move(mine.topLeft());
}

void TbookImageForm::copyImageToClipboard() const
{
    QGuiApplication::clipboard()->setImage(m_image);
}

void TbookImageForm::copyPathToClipboard() const
{
    QGuiApplication::clipboard()->setText(m_largePath);
}

void TbookImageForm::showEvent(QShowEvent *event)
{
    setWindowTitle(m_caption);
    QDialog::showEvent(event);
}

bool TbookImageForm::eventFilter(QObject *watched, QEvent *event)
{
    // A left click on the picture closes the viewer; the right button opens the menu.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
