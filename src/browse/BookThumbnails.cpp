/*
 * Turns cover files into list-sized images and keeps them in a cache bounded by memory. A request
 * enters at ThumbnailProvider::thumbnail, which answers from the cache or has makeThumbnail load,
 * resample, convert and frame the picture, in that order. A picture that misses the requested size
 * still yields an image, and its caption joins a list of pending warnings. A queued call empties
 * that list, so an event loop must be running unless showPendingWarnings is called directly.
 */
#include "browse/BookThumbnails.h"

#include "catalog/PicturePaths.h"
#include "core/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

QSize ThumbnailOptions::size() const
{
    return small ? kSmallThumbnailSize : kLargeThumbnailSize;
}

QImage placeholderThumbnail(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF5));
    const int w = size.width();
    const int h = size.height();
    // Below 8 pixels either way the plain background is the result; an empty size also leaves
    // here, before a painter is opened on a null image.
    if (w < 8 || h < 8)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A closed book seen from the front: cover, spine band and a title plate.
    const QRect cover(w / 5, h / 6, w * 3 / 5, h * 2 / 3);
    // At 150 x 230 the cover is 90 x 153 at (30, 38), the spine 11 wide, and the page edges start
    // at row 191, just under the cover's last row.
    painter.fillRect(cover, QColor(0x9C, 0xA3, 0xB8));
    painter.fillRect(QRect(cover.left(), cover.top(), std::max(2, cover.width() / 8), cover.height()),
                     QColor(0x6E, 0x76, 0x8F));
    const QRect plate(cover.left() + cover.width() / 4, cover.top() + cover.height() / 5, cover.width() / 2,
                      std::max(2, cover.height() / 8));
    painter.fillRect(plate, QColor(0xE6, 0xE8, 0xEF));
    // Page edges under the cover.
    painter.fillRect(QRect(cover.left() + 2, cover.bottom() + 1, cover.width() - 2, std::max(1, h / 60)),
                     QColor(0xD5, 0xD7, 0xDE));
    return image;
}

QImage resampleThumbnail(const QImage &picture, QSize size)
{
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void drawThumbnailBorder(QImage &picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, w, 1), Qt::black);
    painter.fillRect(QRect(0, h - 1, w, 1), Qt::black);
    painter.fillRect(QRect(0, 0, 1, h), Qt::black);
    painter.fillRect(QRect(w - 1, 0, 1, h), Qt::black);
}

Thumbnail makeThumbnail(const QString &path, const ThumbnailOptions &options,
                        const std::function<QImage(const QImage &, QSize)> &resample)
{
    const QSize size = options.size();
    Thumbnail result;
    QImage picture;
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        picture = reader.read();
        result.fromFile = !picture.isNull();
    }
    // Missing and unreadable files meet here; the placeholder then passes through resampling and
    // framing like a loaded picture.
    if (picture.isNull())
        picture = placeholderThumbnail(size);

    QImage scaled = resample ? resample(picture, size) : resampleThumbnail(picture, size);
    // This placeholder is drawn at the target size and not resampled again. fromFile is reset
    // because the image no longer shows the file.
    if (scaled.size() != size) {
        result.failed = true;
        result.fromFile = false;
        scaled = placeholderThumbnail(size);
    }
    // Pictures with a palette or fewer bits cannot be painted on; frame a true-colour copy.
    const QImage::Format format = scaled.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    result.image = scaled.format() == format ? scaled : scaled.convertToFormat(format);
    // Framing follows resampling, so the line stays one pixel wide at either size.
    if (options.border)
        drawThumbnailBorder(result.image);
    return result;
}

QString thumbnailWarningText(const QString &caption)
{
    return QCoreApplication::translate("BookThumbnails",
                                       "Shelvana has detected an error in the book thumbnail image dimensions for ") +
           caption +
           QCoreApplication::translate(
               "BookThumbnails",
               ". The image has been replaced with a generic thumbnail, but can be changed again in the "
               "Edit Book dialog box.") +
           QStringLiteral("\n\r\n\r") +
           QCoreApplication::translate(
               "BookThumbnails", "This message may continue to reappear until the book thumbnail image is replaced or "
                                 "deleted.");
}

ThumbnailProvider::ThumbnailProvider(QObject *parent) : QObject(parent)
{
    // Costs are kibibytes: room for some 400 large or 1,700 small thumbnails.
    m_cache.setMaxCost(64 * 1024);
}

void ThumbnailProvider::setDataDirectory(const DataDirectory &dataDirectory)
{
    if (dataDirectory == m_dataDirectory)
        return;
    // The cache key holds no folder, so images made from the previous folder have to go.
    m_dataDirectory = dataDirectory;
    m_cache.clear();
}

void ThumbnailProvider::clear()
{
    m_cache.clear();
}

QString ThumbnailProvider::cacheKey(const QString &recordKey, const QString &fileName, const ThumbnailOptions &options)
{
    // The U+001F separators keep "ab" + "c" apart from "a" + "bc". File contents are not part of
    // the key: a picture rewritten under the same name is not noticed while its old image is
    // cached.
    return recordKey + u'\x1f' + fileName + u'\x1f' + QChar(options.small ? u'S' : u'L') +
           QChar(options.border ? u'B' : u'-');
}

bool ThumbnailProvider::isCached(const QString &recordKey, const QString &fileName,
                                 const ThumbnailOptions &options) const
{
    return m_cache.contains(cacheKey(recordKey, fileName, options));
}

QImage ThumbnailProvider::thumbnail(const QString &recordKey, const QString &fileName, const QString &caption,
                                    const ThumbnailOptions &options)
{
    const QString key = cacheKey(recordKey, fileName, options);
    if (const QImage *cached = m_cache.object(key))
        return *cached;

    ++m_made;
    Thumbnail made = makeThumbnail(storedCoverPath(m_dataDirectory, fileName), options, m_resample);
    if (made.failed) {
        // Only the first caption queues a call; later ones join the list that call will show.
        if (m_pendingWarnings.isEmpty())
            QMetaObject::invokeMethod(this, &ThumbnailProvider::showPendingWarnings, Qt::QueuedConnection);
        m_pendingWarnings.append(caption);
    }
    const QImage image = made.image;
    // QCache may delete what it is given at once, so the result is a separate copy. The cost is
    // read from that copy because made.image is moved from in the same call. A large image takes
    // 150 x 230 x 4 = 138,000 bytes, a cost of 134.
    m_cache.insert(key, new QImage(std::move(made.image)), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

void ThumbnailProvider::showPendingWarnings()
{
    // The list is emptied before anything is shown, so a failure during a warning starts a new
    // list and queues its own call. Without dialogs the captions are dropped.
    const QStringList captions = std::exchange(m_pendingWarnings, {});
    if (!m_dialogs)
        return;
    for (const QString &caption : captions)
        m_dialogs->warning(kThumbnailWarningCaption, thumbnailWarningText(caption));
}
