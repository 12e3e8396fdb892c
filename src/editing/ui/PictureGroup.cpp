/*
 * Lays out a picture preview, a read-only file name and four buttons, and reports what the user
 * asks for. Paste, search and remove are passed on as signals, while Select File runs the dialog,
 * remembers the folder and emits fileChosen. Choosing a file changes neither the preview nor the
 * name; that takes calls to showPictureFile and setFileName. The remembered folder is stored only
 * when saveBrowseFolder is called.
 */
#include "editing/ui/PictureGroup.h"

#include "catalog/CoverPictures.h"
#include "core/Dialogs.h"
#include "core/ui/DialogButton.h"
#include "editing/ImageBrowsePath.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// The dialogs object is kept by reference and must outlive this widget; the data directory is
// copied.
PictureGroup::PictureGroup(Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_dataDirectory(dataDirectory)
{
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Field_Image"));
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);

    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("Field_FileName"));
    // The name comes from the dialog only.
    m_fileName->setReadOnly(true);
    m_select = makeButton(QStringLiteral("Button_SelectFile"), tr("Select File"), this);
    m_paste = makeButton(QStringLiteral("Button_PasteImage"), tr("Paste Image"), this);
    m_search = makeButton(QStringLiteral("Button_ImageSearch"), tr("Google Image Search"), this);
    m_remove = makeButton(QStringLiteral("Button_RemoveImage"), tr("Remove Image"), this);

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(m_fileName, 1);
    chooser->addWidget(m_select);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addLayout(chooser);
    layout->addWidget(m_paste);
    layout->addWidget(m_search);
    layout->addWidget(m_remove);
    layout->addStretch(1);

    connect(m_select, &QPushButton::clicked, this, &PictureGroup::selectFile);
    connect(m_paste, &QPushButton::clicked, this, &PictureGroup::pasteRequested);
    connect(m_search, &QPushButton::clicked, this, &PictureGroup::searchRequested);
    connect(m_remove, &QPushButton::clicked, this, &PictureGroup::removeRequested);
}

void PictureGroup::showPictureFile(const QString &path)
{
    const QImage read = readPictureToFit(path, kPreviewSize, &m_pictureSize);
    // A failed read goes through clearPicture, so the previous picture and its size disappear
    // together.
    if (read.isNull()) {
        clearPicture();
        return;
    }
    // Scaling would also enlarge, so a picture within both limits skips it. One read as 300 x 230
    // is too wide and becomes 150 x 115.
    const bool fits = read.width() <= kPreviewSize.width() && read.height() <= kPreviewSize.height();
    // Shrunk to fit for display only, so smoothing is welcome here.
    const QImage shown = fits ? read : read.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview->setPixmap(QPixmap::fromImage(shown));
}

void PictureGroup::clearPicture()
{
    m_pictureSize = QSize();
    m_preview->clear();
}

QString PictureGroup::fileName() const
{
    return m_fileName->text();
}

void PictureGroup::setFileName(const QString &name)
{
    m_fileName->setText(name);
}

void PictureGroup::clearFileName()
{
    m_fileName->clear();
}

void PictureGroup::selectFile()
{
    const QString folder = m_lastFolder.isEmpty() ? ReadImageBrowsePath(m_dataDirectory) : m_lastFolder;
    const QString chosen = m_dialogs.openFileName(tr("Select File"), folder,
                                                  tr("All Images (*.bmp *.gif *.png *.jpg *.jpeg);;All Files (*)"));
    // Without a chosen file the remembered folder stays as it was and nothing is emitted.
    if (chosen.isEmpty())
        return;
    // Set before the signal, so that a slot asking for lastFolder already gets the new one.
    m_lastFolder = QFileInfo(chosen).absolutePath();
    emit fileChosen(chosen);
}

void PictureGroup::saveBrowseFolder() const
{
    // Without this check, closing with no file chosen would replace the stored folder with an
    // empty one.
    if (!m_lastFolder.isEmpty())
        WriteImageBrowsePath(m_dataDirectory, m_lastFolder);
}
